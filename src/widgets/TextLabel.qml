import QtQuick
import Sseugi.Widgets

// A label that shows the interface text of a tag and follows language changes.
Text {
    id: root
    property alias tag: loc.TextTag
    // What a screen reader says: the tag's text without markup, or a text given in its place.
    readonly property string plainText: loc.TextTag !== "" ? loc.plainText
                                                          : text.replace(/<[^>]*>/g, "")
    text: loc.displayText
    // Styled text elides, as a button's label must; only full rich text indents the wrapped lines
    // of a bullet list.
    textFormat: loc.displayText.indexOf("<ul>") >= 0 ? Text.RichText : Text.StyledText
    color: Theme.ink
    font.family: Theme.fontFamily
    font.pixelSize: Theme.bodySize
    wrapMode: Text.WordWrap
    Accessible.name: plainText
    LocalisedText { id: loc }
}
