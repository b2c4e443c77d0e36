import QtQuick
import Sseugi

// The developer menu's look: a dim area that closes it, a panel with a filter field and the list
// of entries. The entries and what they do are the menu's and its host's.
Item {
    id: root
    readonly property DebugMenu menu: DebugMenu
    visible: menu.overlay.active

    TextLabel { id: filterName; tag: "DEV_FILTER"; visible: false }

    MouseArea {
        objectName: "debugFilterArea"
        anchors.fill: parent
        visible: root.menu.filter.active
        onClicked: root.menu.OnClickFilter()
        Rectangle { anchors.fill: parent; color: "#99000000" }
    }

    Rectangle {
        objectName: "debugOverlay"
        anchors.fill: parent
        anchors.margins: 40
        anchors.topMargin: 120
        anchors.bottomMargin: 120
        radius: 24
        color: Theme.card
        // Taps on the panel stay on it.
        MouseArea { anchors.fill: parent }

        Rectangle {
            id: field
            x: 24
            y: 24
            width: parent.width - 48
            height: 88
            radius: 16
            border.color: input.activeFocus ? Theme.accent : Theme.line
            border.width: 3
            TextInput {
                id: input
                objectName: "debugFilterInput"
                anchors.fill: parent
                anchors.margins: 20
                verticalAlignment: TextInput.AlignVCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySize
                color: Theme.ink
                clip: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: filterName.text
                text: root.menu.filterText
                onTextEdited: root.menu.filterText = text
            }
            Text {
                anchors.fill: input
                verticalAlignment: Text.AlignVCenter
                visible: input.text.length === 0
                text: filterName.text
                color: Theme.softInk
                font: input.font
            }
        }

        ListView {
            id: list
            objectName: "debugList"
            anchors.top: field.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            width: parent.width
            clip: true
            // Entries are made and removed while the menu is hidden; bound only while it shows,
            // the list is built once per opening instead of once per entry.
            model: root.menu.overlay.active ? root.menu.rows : null
            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
            // qmllint disable unqualified
            delegate: Rectangle {
                id: row
                required property Node node
                required property string name
                required property string label
                required property bool shown
                objectName: name
                width: list.width
                visible: shown
                height: visible ? 84 : 0
                color: area.pressed ? Theme.line : activeFocus ? "#FFF1D6" : "transparent"
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: labelText.text
                Accessible.onPressAction: node.click()
                Keys.onReturnPressed: node.click()
                Keys.onEnterPressed: node.click()
                Keys.onSpacePressed: node.click()
                // A plain text, not a rich label: the list holds a few hundred entries and none
                // has links, whose handlers would be made and run for every row.
                Text {
                    id: labelText
                    x: 32
                    width: parent.width - 64
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.label
                    textFormat: Text.StyledText
                    color: Theme.ink
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySize
                    elide: Text.ElideRight
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    onClicked: row.node.click()
                }
            }
            // qmllint enable unqualified
        }
    }
}
