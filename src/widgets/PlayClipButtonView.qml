import QtQuick
import Sseugi

// The look of a clip button: a round play button, dimmed while its clips play.
Rectangle {
    id: root
    // A PlayClipButton or PlayHangulClipButton.
    property var clipButton
    readonly property var node: clipButton ? clipButton.button : null
    readonly property bool unlocked: node ? node.interactable : false

    visible: node ? node.active : false
    implicitWidth: 96
    implicitHeight: 96
    radius: width / 2
    color: area.pressed ? Theme.line : Theme.card
    border.color: Theme.line
    border.width: 3
    opacity: unlocked ? 1 : 0.4
    Accessible.role: Accessible.Button
    Accessible.name: "play"

    Image {
        anchors.centerIn: parent
        width: parent.width * 0.5
        height: width
        source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accent).substring(1)
        sourceSize: Qt.size(width, height)
    }
    MouseArea {
        id: area
        objectName: "playClipButton"
        anchors.fill: parent
        enabled: root.unlocked
        onClicked: root.node.click()
    }
}
