import QtQuick
import Sseugi.Widgets

// The look of a clip button: a round play button, dimmed while its clips play.
Rectangle {
    id: root
    // A PlayClipButton or PlayHangulClipButton.
    property ClipButtonBase clipButton
    readonly property Node node: clipButton ? clipButton.button : null
    readonly property bool unlocked: node ? node.interactable : false

    visible: node ? node.active : false
    implicitWidth: 96
    implicitHeight: 96
    radius: width / 2
    color: area.pressed ? Theme.line : Theme.card
    border.color: Theme.line
    border.width: 3
    opacity: unlocked ? 1 : 0.4
    // What it plays, when the scene names it; else just that it plays.
    property string clipName
    Accessible.role: Accessible.Button
    Accessible.name: clipName ? playName.text + " " + clipName : playName.text
    // Disabled while locked, so that keyboard and screen reader see it as the touch does.
    enabled: unlocked
    Accessible.focusable: true
    Accessible.onPressAction: if (unlocked) node.click()
    activeFocusOnTab: true
    Keys.onReturnPressed: if (unlocked) node.click()
    Keys.onEnterPressed: if (unlocked) node.click()
    Keys.onSpacePressed: if (unlocked) node.click()
    LocalisedText { id: playName; Component.onCompleted: TextTag = "A11Y_PLAY" }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -8
        radius: width / 2
        color: "transparent"
        border.color: Theme.focusRing
        border.width: 5
        visible: root.activeFocus
    }

    Image {
        anchors.centerIn: parent
        width: parent.width * 0.5
        height: width
        source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accentDark).substring(1)
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        objectName: "playClipButton"
        anchors.fill: parent
        enabled: root.unlocked
        onClicked: root.node.click()
    }
}
