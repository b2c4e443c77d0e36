pragma Singleton
import QtQuick

// The look shared by every screen. Screens are authored for a phone held upright, in design
// units of 750 × 1334, and scaled to the window.
//
// Every text and icon colour is paired with the backgrounds it is drawn on so that it stays
// readable (4.5:1 for text, 3:1 for icons and the parts of controls); tst_theme checks the pairs.
// The bright orange is a fill: text on it is the dark `textOnAccent`, and orange text, icons and
// bars use the deeper `accentDark`.
QtObject {
    readonly property real designWidth: 750
    readonly property real designHeight: 1334
    // The widest a stage grows in a landscape window, in design units.
    readonly property real maxStageWidth: 1000
    readonly property color background: "#FFF9EF"
    readonly property color card: "#FFFFFF"
    readonly property color ink: "#333333"
    readonly property color softInk: "#675F57"
    readonly property color accent: "#FBAE17"
    // A pressed primary button.
    readonly property color accentPressed: "#E59A10"
    readonly property color textOnAccent: "#2B2118"
    // Orange text (headers), icons, bars and borders that must stand out.
    readonly property color accentDark: "#A35A00"
    readonly property color textOnAccentDark: "#FFFFFF"
    // Separators, tracks and the pressed plain button; never text.
    readonly property color line: "#EADFCF"
    // A paged screen's dots: the other pages and the page shown, each an indicator that must
    // stand out from the page.
    readonly property color pageDot: "#8C8279"
    readonly property color pageDotCurrent: accentDark
    // A refused stroke, its direction arrow and the missed letters: the error colour.
    readonly property color error: "#B3261E"
    // How well a letter is known (the Progress screen's tiles and legend): each state's fill,
    // which its letter (ink) reads on, and the mark drawn on it, which stands out from the fill.
    readonly property color notSeenFill: card
    readonly property color notSeenMark: pageDot
    readonly property color learningFill: "#FFEBC2"
    readonly property color learningMark: accentDark
    readonly property color dueFill: "#FBE1DE"
    readonly property color dueMark: error
    readonly property color knownFill: "#DDF1E1"
    readonly property color knownMark: "#1E6B34"
    // A chart's bars and line, on a card.
    readonly property color chartInk: accentDark
    readonly property color chartArea: "#FBE3C4"
    // The keyboard focus ring.
    readonly property color focusRing: "#1F5FBF"
    readonly property string fontFamily: "Noto Sans CJK KR"
    readonly property real titleSize: 52
    readonly property real headerSize: 34
    readonly property real bodySize: 30
    readonly property real buttonSize: 32
}
