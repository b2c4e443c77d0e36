import QtQuick
import Sseugi

// One row of the menu: a node's button for mouse, touch, keyboard and screen readers. The row
// presses its node; what the press does is the menu's.
Rectangle {
    id: root
    property MenuEntry node
    // The row's name for screen readers, in the learner's language.
    property string accessibleName
    property real indent: 0
    default property alias content: row.data

    visible: node ? node.active : false
    width: parent ? parent.width : 650
    height: visible ? 112 : 0
    color: area.pressed ? Theme.line : activeFocus ? "#FFF1D6" : "transparent"
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: node.click()
    Keys.onReturnPressed: node.click()
    Keys.onEnterPressed: node.click()
    Keys.onSpacePressed: node.click()

    Row {
        id: row
        x: 40 + root.indent
        width: root.width - x - 32
        height: parent.height
        spacing: 24
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: 40
        width: parent.width - 80
        height: 2
        color: Theme.line
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.node.click()
    }
}
