import QtQuick
import Sseugi

// A button of the practice screen that stands for a controller's node: shown while the node is
// active, pressable while it is interactable, and shaken when the node's scale punches. It takes
// the keyboard's focus in turn and answers Return, Enter and Space.
AppButton {
    id: root
    property Node node
    visible: node ? node.active : false
    enabled: node ? node.interactable : false
    scale: node ? node.scaleX : 1
    Accessible.focusable: visible && enabled
    Accessible.onPressAction: root.press()
    Keys.onReturnPressed: root.press()
    Keys.onEnterPressed: root.press()
    Keys.onSpacePressed: root.press()
    onClicked: root.press()

    function press() {
        if (node && node.active && node.interactable)
            node.click()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: height / 2
        color: "transparent"
        border.color: Theme.accentDark
        border.width: 4
        visible: root.activeFocus
    }
}
