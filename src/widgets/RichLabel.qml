import QtQuick
import Sseugi.Widgets

// Shows a label node: its rich text converted for Qt, its colour and whether it is active. A tap
// on a link opens what it stands for; links "v", "c" and "rainbow" are coloured every frame.
Text {
    id: root
    property LabelNode node
    // What a screen reader says: the node's text without markup. A label that holds only a
    // picture says nothing, and leaves the tree.
    readonly property string plainText: node ? node.plainText
                                             : textFormat === Text.PlainText ? text : ""
    Accessible.name: plainText
    Accessible.ignored: plainText.trim() === ""
    visible: node ? node.active : false
    text: colours.active ? colours.displayText : node ? node.displayText : ""
    // A text with no markup (no tag, no entity, nothing HTML would fold: a tab, a line break, a
    // run of spaces or spaces at its ends) is laid out as plain text, which looks the same: a rich
    // text makes a whole document for its label, and a lesson page holds dozens of labels.
    textFormat: /[<&\t\n\r]|\s\s|^\s|\s$/.test(text) ? Text.RichText : Text.PlainText
    color: node ? node.shownColor : Theme.ink
    font.bold: node ? node.bold : false
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    wrapMode: Text.WordWrap
    onLinkActivated: (link) => links.OnClickLink(link)

    LinkColourEffect {
        id: colours
        textComponent: root.node
    }
    // A rainbow link's glyphs, moving. Made only for a label that has one: a screen holds many
    // labels, and few of them a rainbow.
    Loader {
        anchors.fill: parent
        active: colours.hasRainbow
        // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
        // qmllint disable unqualified
        sourceComponent: LinkWaveText {
            effect: colours
            font: root.font
            horizontalAlignment: root.horizontalAlignment
        }
        // qmllint enable unqualified
    }
    TextLinkHandler {
        id: links
    }
    HoverHandler {
        enabled: root.hoveredLink.length > 0
        cursorShape: Qt.PointingHandCursor
    }
}
