import QtQuick
import Sseugi.Widgets

// A rounded button for mouse, touch, keyboard and screen readers; `primary` draws it in the accent
// colour.
Rectangle {
    id: root
    property alias tag: label.tag
    property alias text: label.text
    property bool primary: false
    // What a screen reader says; a button that shows a symbol names what it does here.
    property string accessibleName: label.plainText
    signal clicked()

    function press() {
        if (enabled)
            clicked()
    }

    implicitWidth: Math.max(220, label.implicitWidth + 80)
    implicitHeight: 96
    radius: height / 2
    color: !enabled ? Theme.line : primary ? (area.pressed ? Theme.accentPressed : Theme.accent)
                                          : (area.pressed ? Theme.line : Theme.card)
    border.color: primary ? "transparent" : Theme.line
    border.width: 3
    opacity: enabled ? 1 : 0.6
    // Tab passes over a hidden or disabled button by itself. Bound to the button's visibility,
    // this would turn false while a button that hides as it is pressed still has the focus, which
    // Qt Quick refuses with a warning.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: press()
    Keys.onReturnPressed: press()
    Keys.onEnterPressed: press()
    Keys.onSpacePressed: press()

    TextLabel {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 40)
        horizontalAlignment: Text.AlignHCenter
        // A label longer than its button is set smaller to fit, down to three quarters of its
        // size, and cut short only beyond that: an elided label can still run its last letters
        // a pixel past the button's padding.
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.round(Theme.buttonSize * 0.75)
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        font.pixelSize: Theme.buttonSize
        font.bold: root.primary
        color: root.primary ? Theme.textOnAccent : Theme.ink
        // The button speaks for its label.
        Accessible.ignored: true
    }
    // The keyboard focus, drawn outside the button so that it shows on every fill.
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
        onClicked: root.clicked()
    }
}
