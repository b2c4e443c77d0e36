import QtQuick
import Sseugi

// A rounded button for mouse and touch; `primary` draws it in the accent colour.
Rectangle {
    id: root
    property alias tag: label.tag
    property alias text: label.text
    property bool primary: false
    signal clicked()

    implicitWidth: Math.max(220, label.implicitWidth + 80)
    implicitHeight: 96
    radius: height / 2
    color: !enabled ? Theme.line : primary ? (area.pressed ? Theme.accentDark : Theme.accent)
                                          : (area.pressed ? Theme.line : Theme.card)
    border.color: primary ? "transparent" : Theme.line
    border.width: 3
    opacity: enabled ? 1 : 0.6
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    TextLabel {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 40)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        font.pixelSize: Theme.buttonSize
        font.bold: root.primary
        color: root.primary ? "white" : Theme.ink
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
