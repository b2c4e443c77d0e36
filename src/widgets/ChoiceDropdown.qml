import QtQuick
import QtQuick.Window
import Sseugi.Widgets

// A dropdown in the look of AppButton. Its open list is drawn on the stage itself, inside the
// scaled scene: a list in the window's own overlay would come out at the window's scale and run
// past the edge of a small phone. The list opens below the box, or above it where there is no
// room below, and always stays inside the stage.
//
// Each option is {name, icon, glyph}: its name as shown and read out, and before it a picture
// (icon, an image URL) or a letter in a tile (glyph).
Rectangle {
    id: root
    property var options: []
    property int currentIndex: 0
    // What the choice is about ("Language"), said before the chosen option.
    property string label
    readonly property int count: options ? options.length : 0
    readonly property string displayText: currentIndex >= 0 && currentIndex < count
                                          ? options[currentIndex].name : ""
    readonly property bool open: sheet.visible
    // The open list, for a caller that checks where it is drawn.
    readonly property Item popup: list
    // The learner picked an option (also the one already chosen).
    signal activated(int index)

    // An option as the box and the list show it: the picture or the letter, then the name.
    component OptionFace: Item {
        id: face
        property var option: null
        implicitHeight: 64
        Item {
            id: badge
            width: 72
            height: 56
            anchors.verticalCenter: parent.verticalCenter
            Image {
                id: picture
                anchors.centerIn: parent
                width: 72
                height: 48
                visible: face.option !== null && !!face.option.icon
                source: visible ? face.option.icon : ""
                sourceSize.width: Math.round(width * 2)
                sourceSize.height: Math.round(height * 2)
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
            // A thin frame, so that a flag with white at its edge does not melt into the card.
            Rectangle {
                anchors.fill: picture
                visible: picture.visible
                color: "transparent"
                border.color: Theme.line
                border.width: 2
            }
            Rectangle {
                anchors.centerIn: parent
                width: 56
                height: 56
                radius: 14
                visible: face.option !== null && !!face.option.glyph
                color: Theme.accent
                Text {
                    anchors.centerIn: parent
                    text: parent.visible ? face.option.glyph : ""
                    color: Theme.textOnAccent
                    font.family: Theme.fontFamily
                    font.pixelSize: 34
                    font.bold: true
                    Accessible.ignored: true
                }
            }
        }
        Text {
            anchors.left: badge.right
            anchors.leftMargin: 24
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: face.option ? face.option.name : ""
            color: Theme.ink
            font.family: Theme.fontFamily
            font.pixelSize: Theme.buttonSize
            elide: Text.ElideRight
            // The control around it speaks for it.
            Accessible.ignored: true
        }
    }

    // From the keyboard (or a screen reader) the list takes the focus on the option chosen and
    // gives it back to the box when it closes; opened by a tap it leaves the focus where it was.
    function openList(byKeyboard) {
        if (!enabled || count === 0)
            return
        sheet.returnFocus = byKeyboard ? root : Window.activeFocusItem
        sheet.parent = stageOf(root)
        sheet.visible = true
        if (byKeyboard)
            focusEntry(currentIndex)
        else
            sheet.forceActiveFocus()
    }
    function focusEntry(index) {
        sheet.returnFocus = root
        entries.itemAt(((index % count) + count) % count).forceActiveFocus()
    }
    function close() {
        if (!sheet.visible)
            return
        // Moved before the list hides, so that no hidden entry keeps it.
        if (sheet.returnFocus)
            sheet.returnFocus.forceActiveFocus()
        else
            sheet.focus = false
        sheet.visible = false
        sheet.parent = root
    }
    function choose(index) {
        close()
        activated(index)
    }
    // The item under the window's own: the scaled stage every scene is drawn on.
    function stageOf(item) {
        let p = item
        while (p.parent && p.parent.parent)
            p = p.parent
        return p
    }
    function step(by) {
        const next = currentIndex + by
        if (next >= 0 && next < count)
            activated(next)
    }

    implicitWidth: 500
    implicitHeight: 96
    radius: height / 2
    color: area.pressed || open ? Theme.line : Theme.card
    border.color: Theme.line
    border.width: 3
    opacity: enabled ? 1 : 0.6
    activeFocusOnTab: visible && enabled
    Accessible.role: Accessible.ComboBox
    Accessible.name: label.length > 0 ? label + ": " + displayText : displayText
    Accessible.focusable: true
    Accessible.onPressAction: openList(true)
    Keys.onReturnPressed: openList(true)
    Keys.onEnterPressed: openList(true)
    Keys.onSpacePressed: openList(true)
    // As a closed combo box does: the arrows step through the options without opening the list.
    Keys.onDownPressed: step(1)
    Keys.onUpPressed: step(-1)

    OptionFace {
        anchors.left: parent.left
        anchors.right: arrow.left
        anchors.leftMargin: 36
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        option: root.displayText.length > 0 ? root.options[root.currentIndex] : null
    }
    // A chevron that points down while the list is shut and up while it is open.
    Item {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 34
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        rotation: root.open ? 180 : 0
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                x: modelData > 0 ? 1 : 14
                y: 15
                width: 22
                height: 7
                radius: 3.5
                color: Theme.accentDark
                rotation: modelData
                antialiasing: true
            }
        }
    }
    // The keyboard focus, as AppButton draws it.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -8
        radius: height / 2
        color: "transparent"
        border.color: Theme.focusRing
        border.width: 5
        visible: root.activeFocus
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: root.enabled
        onClicked: root.open ? root.close() : root.openList(false)
    }

    // The open list and, under it, the rest of the stage, where a tap closes the list.
    Item {
        id: sheet
        visible: false
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        z: 1000
        // Where the box is on the stage, taken when the list opens and when the stage resizes:
        // nothing under the list moves while it is open.
        property point boxAt: Qt.point(0, 0)
        function place() {
            if (parent)
                boxAt = root.mapToItem(parent, 0, 0)
        }
        onVisibleChanged: if (visible) place()
        onWidthChanged: place()
        onHeightChanged: place()
        property Item returnFocus: null
        // Opened by a tap, the list still answers the keys: Escape closes it, the arrows and Tab
        // walk into it.
        Keys.onEscapePressed: root.close()
        Keys.onDownPressed: root.focusEntry(root.currentIndex)
        Keys.onUpPressed: root.focusEntry(root.currentIndex)
        Keys.onTabPressed: root.focusEntry(root.currentIndex)
        Keys.onBacktabPressed: root.focusEntry(root.currentIndex)

        MouseArea {
            anchors.fill: parent
            onClicked: root.close()
            // Wheel and drags beside the list go nowhere while it is open.
            onWheel: wheel => wheel.accepted = true
        }

        // A soft edge under the list, lifting it off the screen below.
        Rectangle {
            x: list.x
            y: list.y + 8
            width: list.width
            height: list.height
            radius: list.radius
            color: Theme.line
        }
        Rectangle {
            id: list
            objectName: root.objectName + "List"
            readonly property real margin: 24
            readonly property real below: sheet.boxAt.y + root.height + 12
            readonly property real above: sheet.boxAt.y - 12 - height
            width: Math.min(root.width, sheet.width - 2 * margin)
            height: column.height + 24
            x: Math.max(margin, Math.min(sheet.boxAt.x, sheet.width - margin - width))
            y: below + height <= sheet.height - margin ? below
                                                       : Math.max(margin, above)
            radius: 48
            color: Theme.card
            border.color: Theme.line
            border.width: 3
            Accessible.role: Accessible.List
            Accessible.name: root.label

            Column {
                id: column
                x: 12
                y: 12
                width: parent.width - 24
                Repeater {
                    id: entries
                    model: root.options
                    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
                    // qmllint disable unqualified
                    delegate: Rectangle {
                        id: entry
                        required property var modelData
                        required property int index
                        readonly property bool chosen: index === root.currentIndex
                        objectName: root.objectName + "Option" + index
                        width: column.width
                        height: 96
                        radius: height / 2
                        color: entryArea.pressed ? Theme.line
                                                 : chosen ? Theme.background : Theme.card
                        border.color: chosen ? Theme.accentDark : "transparent"
                        border.width: 3
                        activeFocusOnTab: sheet.visible
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.name
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        Accessible.focusable: true
                        Accessible.onPressAction: root.choose(index)
                        Keys.onReturnPressed: root.choose(index)
                        Keys.onEnterPressed: root.choose(index)
                        Keys.onSpacePressed: root.choose(index)
                        Keys.onEscapePressed: root.close()
                        Keys.onDownPressed: root.focusEntry(index + 1)
                        Keys.onUpPressed: root.focusEntry(index - 1)
                        // Tab stays in the open list, as in any list that holds the focus.
                        Keys.onTabPressed: root.focusEntry(index + 1)
                        Keys.onBacktabPressed: root.focusEntry(index - 1)

                        OptionFace {
                            anchors.left: parent.left
                            anchors.right: tick.left
                            anchors.leftMargin: 24
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            option: entry.modelData
                        }
                        Image {
                            id: tick
                            anchors.right: parent.right
                            anchors.rightMargin: 28
                            anchors.verticalCenter: parent.verticalCenter
                            width: 40
                            height: 40
                            visible: entry.chosen
                            source: "image://asset/Sprites/tick?tint=A35A00"
                            sourceSize.width: Math.round(width)
                            sourceSize.height: Math.round(height)
                            Accessible.ignored: true
                        }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 2
                            radius: height / 2
                            color: "transparent"
                            border.color: Theme.focusRing
                            border.width: 5
                            visible: entry.activeFocus
                        }
                        MouseArea {
                            id: entryArea
                            anchors.fill: parent
                            onClicked: root.choose(entry.index)
                        }
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }
}
