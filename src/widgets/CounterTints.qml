import QtQuick
import Sseugi.Widgets

// The tints of a counter's images, which are settings of the counter in its screen. A controller
// draws its counters when it fills the screen, before the scene's settings can reach them, so the
// tints are set once the scene is complete and the counter is drawn again by setting its value
// (which always redraws it).
QtObject {
    property GraphicalCounter counter
    // Each dot is an indicator, 3:1 or more against the page; the current one is also told
    // apart from those done by its ringed picture.
    property color defaultColor: Theme.pageDot
    property color currentColor: Theme.accentDark
    property color previousColor: Theme.accentDark

    Component.onCompleted: {
        counter.defaultColor = defaultColor
        counter.currentColor = currentColor
        counter.previousColor = previousColor
        counter.CounterValue = counter.CounterValue
    }
}
