pragma Singleton
import QtQuick

// The look shared by every screen. Screens are authored for a phone held upright, in design
// units of 750 × 1334, and scaled to the window.
QtObject {
    readonly property real designWidth: 750
    readonly property real designHeight: 1334
    readonly property color background: "#FFF9EF"
    readonly property color card: "#FFFFFF"
    readonly property color ink: "#333333"
    readonly property color softInk: "#7A7269"
    readonly property color accent: "#FBAE17"
    readonly property color accentDark: "#D98C00"
    readonly property color line: "#EADFCF"
    readonly property string fontFamily: "Noto Sans CJK KR"
    readonly property real titleSize: 52
    readonly property real headerSize: 34
    readonly property real bodySize: 30
    readonly property real buttonSize: 32
}
