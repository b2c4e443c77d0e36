import QtQuick
import Sseugi

// Shows a label node: its rich text converted for Qt, its colour and whether it is active.
Text {
    property var node
    visible: node ? node.active : false
    text: node ? node.displayText : ""
    textFormat: Text.RichText
    color: node ? node.color : Theme.ink
    font.bold: node ? node.bold : false
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    wrapMode: Text.WordWrap
}
