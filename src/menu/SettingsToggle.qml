import QtQuick
import Sseugi

// An on/off row of the settings page: its label, and a switch whose knob sits right and whose
// track fills while the setting is on. Pressed by pointer, keyboard or screen reader alike; it
// only tells of the press (toggled), the page's controller changes the setting.
Rectangle {
    id: toggle
    // Names its parts for tests and tools: NAME + "Toggle", "Knob", "FocusRing".
    property string name
    // The interface text of its label.
    property string tag
    property bool checked
    signal toggled()
    objectName: name + "Toggle"
    width: parent.width
    height: 100
    radius: 24
    color: area.pressed ? Theme.line : Theme.card
    border.color: Theme.line
    border.width: 3
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: label.text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onToggleAction: toggle.toggled()
    Accessible.onPressAction: toggle.toggled()
    Keys.onReturnPressed: toggle.toggled()
    Keys.onEnterPressed: toggle.toggled()
    Keys.onSpacePressed: toggle.toggled()

    TextLabel {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: 36
        anchors.right: track.left
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        tag: toggle.tag
        font.pixelSize: Theme.buttonSize
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        // The toggle speaks for its label.
        Accessible.ignored: true
    }
    // A switch: the knob sits right and the track fills when the setting is on.
    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.rightMargin: 28
        anchors.verticalCenter: parent.verticalCenter
        width: 108
        height: 60
        radius: height / 2
        color: toggle.checked ? Theme.accentDark : Theme.card
        border.color: toggle.checked ? Theme.accentDark : Theme.softInk
        border.width: 4
        Accessible.ignored: true
        Rectangle {
            objectName: toggle.name + "Knob"
            width: 40
            height: 40
            radius: height / 2
            anchors.verticalCenter: parent.verticalCenter
            x: toggle.checked ? parent.width - width - 10 : 10
            color: toggle.checked ? Theme.textOnAccentDark : Theme.softInk
        }
    }
    // The keyboard focus, drawn outside the row as on every button.
    Rectangle {
        objectName: toggle.name + "FocusRing"
        anchors.fill: parent
        anchors.margins: -8
        radius: parent.radius + 8
        color: "transparent"
        border.color: Theme.focusRing
        border.width: 5
        visible: toggle.activeFocus
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: toggle.toggled()
    }
}
