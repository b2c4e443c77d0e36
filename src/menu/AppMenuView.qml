import QtQuick
import Sseugi

// The menu's look: the sliding panel with the logo, the close button, every button of the menu in
// its order and the version. What each button does, and which are shown, is the menu's.
Item {
    id: root
    readonly property AppMenu menu: AppMenu
    visible: AppMenu.root.active

    TextLabel { id: closeText; tag: "BTN_CLOSE"; visible: false }
    TextLabel { id: logoText; tag: "APP_NAME"; visible: false }

    Rectangle {
        id: panel
        objectName: "menuPanel"
        x: root.menu.menuPanel.anchoredX
        width: root.menu.menuPanel.size.width
        height: root.height
        color: Theme.card
        border.color: Theme.line
        border.width: 2

        // The header and the version cover what scrolls under them.
        Rectangle {
            id: top
            z: 1
            x: 2
            y: 2
            width: parent.width - 4
            height: 198
            color: Theme.card
            Image {
                id: logo
                objectName: "menuLogo"
                x: 40
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 120
                source: "image://asset/Pictures/icon"
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                Accessible.role: Accessible.Graphic
                Accessible.name: logoText.text
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.menu.OnClickAppLogo()
                }
            }
            Text {
                anchors.left: logo.right
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: logoText.text
                Accessible.role: Accessible.Heading
                Accessible.name: logoText.plainText
                color: Theme.accentDark
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleSize
                font.bold: true
            }
            AppButton {
                objectName: "menuCloseButton"
                anchors.right: parent.right
                anchors.rightMargin: 32
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 96
                text: "✕"
                accessibleName: closeText.plainText
                onClicked: root.menu.OnClickCloseButton()
            }
        }

        Flickable {
            id: scroll
            objectName: "menuScroll"
            anchors.top: top.bottom
            anchors.bottom: version.top
            anchors.bottomMargin: 12
            width: parent.width
            clip: true
            contentHeight: list.height
            boundsBehavior: Flickable.StopAtBounds
            FocusInView { flickable: scroll }

            Column {
                id: list
                objectName: "menuList"
                width: scroll.width
                Repeater {
                    model: root.menu.rows
                    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
                    // qmllint disable unqualified
                    delegate: Loader {
                        id: slot
                        required property MenuEntry node
                        required property string kind
                        required property bool shown
                        width: list.width
                        visible: shown
                        sourceComponent: kind === "character" ? characterRow
                                       : kind === "script" ? scriptRow
                                       : kind === "parent" ? parentRow
                                       : kind === "practice" ? practiceRow
                                       : kind === "review" ? reviewRow
                                       : kind === "word" ? wordRow
                                       : entryRow
                        onLoaded: (item as MenuRow).node = node
                    }
                    // qmllint enable unqualified
                }
            }
        }

        Rectangle {
            z: 1
            x: 2
            width: parent.width - 4
            anchors.top: scroll.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            color: Theme.card
        }

        Text {
            id: version
            z: 2
            objectName: "menuVersion"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            x: 40
            text: root.menu.VersionLabel.text
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            color: Theme.softInk
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize * 0.8
        }
    }

    Component {
        id: entryRow
        MenuRow {
            id: r
            objectName: node ? node.name : ""
            accessibleName: label.plainText
            TextLabel {
                id: label
                tag: r.node && r.node.tag ? r.node.tag : ""
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                font.pixelSize: Theme.buttonSize
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
        }
    }

    Component {
        id: reviewRow
        MenuRow {
            id: r
            readonly property ReviewMenuButton button: node as ReviewMenuButton
            objectName: node ? node.name : ""
            accessibleName: button ? button.text : ""
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                radius: 10
                color: Theme.accent
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44
                text: r.button ? r.button.text : ""
                textFormat: Text.PlainText
                color: Theme.accentDark
                font.family: Theme.fontFamily
                font.pixelSize: Theme.buttonSize
                font.bold: true
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
    }

    Component {
        id: parentRow
        MenuRow {
            id: r
            readonly property ParentMenuButton button: node as ParentMenuButton
            objectName: node ? node.name : ""
            accessibleName: label.plainText
            Accessible.checkable: true
            Accessible.checked: button ? button.IsExpanded : false
            TextLabel {
                id: label
                tag: r.node && r.node.tag ? r.node.tag : ""
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - arrow.width - 24
                font.pixelSize: Theme.buttonSize
                font.bold: true
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            MenuArrow { id: arrow; button: r.button }
        }
    }

    Component {
        id: scriptRow
        MenuRow {
            id: r
            readonly property KanaSetMenuButton button: node as KanaSetMenuButton
            objectName: node ? node.name : ""
            accessibleName: label.plainText
            Accessible.checkable: true
            Accessible.checked: button ? button.IsExpanded : false
            TextLabel {
                id: label
                tag: r.node && r.node.tag ? r.node.tag : ""
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: 190
                font.pixelSize: Theme.buttonSize
                font.bold: true
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            ProgBarView {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - label.width - arrow.width - 48
                height: 52
                label: label.plainText
                bar: r.button ? r.button.ProgBar : null
            }
            MenuArrow { id: arrow; button: r.button }
        }
    }

    Component {
        id: characterRow
        MenuRow {
            id: r
            readonly property CharacterMenuButton button: node as CharacterMenuButton
            objectName: button ? "char_" + button.kana : ""
            indent: 40
            height: visible ? 136 : 0
            accessibleName: button ? button.kana + " " + button.RomajiLabel.plainText : ""
            MojiView {
                id: glyph
                // Strokes are drawn over everything, not cut at the list's edges: a letter is
                // shown only while it lies wholly inside the list.
                readonly property real glyphTop: (r.parent ? r.parent.y : 0) + (r.height - height) / 2
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
                // qmllint disable unqualified
                visible: glyph.node !== null && glyph.node.active && glyphTop >= scroll.contentY
                         && glyphTop + height <= scroll.contentY + scroll.height
                // qmllint enable unqualified
                anchors.verticalCenter: parent.verticalCenter
                width: 104
                node: r.button ? r.button.Moji : null
                thickness: 8
            }
            RichLabel {
                id: romaji
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: 100
                node: r.button ? r.button.RomajiLabel : null
                color: Theme.ink
                font.pixelSize: Theme.buttonSize
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
            ProgBarView {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 104 - romaji.width - 48
                height: 44
                label: r.accessibleName
                bar: r.button ? r.button.ProgBar : null
            }
        }
    }

    Component {
        id: practiceRow
        MenuRow {
            id: r
            readonly property PracticeMenuButton button: node as PracticeMenuButton
            objectName: node ? node.name : ""
            indent: 40
            // "This lesson, letters: 6".
            accessibleName: label.plainText + ", " + countName.plainText.replace("<NUM>", count.plainText)
            TextLabel { id: countName; tag: "A11Y_LETTER_COUNT"; visible: false }
            TextLabel {
                id: label
                tag: r.node && r.node.tag ? r.node.tag : ""
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - count.width - 24
                font.pixelSize: Theme.buttonSize
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            RichLabel {
                id: count
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                node: r.button ? r.button.QuCountLabel : null
                color: Theme.accentDark
                font.pixelSize: Theme.buttonSize
                wrapMode: Text.NoWrap
            }
        }
    }

    Component {
        id: wordRow
        MenuRow {
            id: r
            readonly property WordMenuButton button: node as WordMenuButton
            objectName: node ? node.name : ""
            indent: 40
            // "고기 gogi · meat, Hear the example": what the row says and what a press does.
            accessibleName: (button ? button.WordLabel.plainText : "") + ", " + playName.plainText
            TextLabel { id: playName; tag: "LES_PLAY_EXAMPLE"; visible: false }
            RichLabel {
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                node: r.button ? r.button.WordLabel : null
                font.pixelSize: Theme.buttonSize
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
        }
    }
}
