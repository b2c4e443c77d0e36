import QtQuick
import Sseugi

// A label that shows the interface text of a tag and follows language changes.
Text {
    id: root
    property alias tag: loc.TextTag
    text: loc.text
    textFormat: Text.StyledText
    color: Theme.ink
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    wrapMode: Text.WordWrap
    LocalisedText { id: loc }
}
