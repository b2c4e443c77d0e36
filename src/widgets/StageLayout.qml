pragma Singleton
import QtQuick

// How the stage is laid out in the window: upright (750 design units wide, as tall as the window
// makes it) or across (750 tall, as wide as the window makes it). A window turns the stage across
// when it is wider than tall and the upright column would be drawn too small to read, as on a
// phone held sideways; a wide desktop window keeps its upright column. Only a scene whose frame
// says it lays itself out across (`SceneFrame.laysOutAcross`) gets an across stage: any other
// keeps the upright column, shrunk, rather than being stretched.
QtObject {
    // Written by the window: whether the window asks for an across stage.
    property bool windowAcross: false
    // Written by the scene frame shown: whether its scene lays itself out across.
    property bool sceneAcross: false
    readonly property bool across: windowAcross && sceneAcross
    // Below this many window pixels a design unit, the upright column's body text is under 12 px.
    readonly property real readableFit: 0.4
    // The widest an across stage grows, in design units (a 2.4:1 window).
    readonly property real maxAcrossWidth: 1800
    // The room the corner buttons take at the top of an across stage, where nothing else goes.
    readonly property real cornerBand: 144
    // Where an item of width `inner` starts to stand in the middle of `outer`, to the pixel where
    // a centring anchor puts it: a place written as a binding that stands where the anchor put it
    // before keeps the upright screens as they were.
    function centred(outer: real, inner: real): real {
        const half = w => Math.floor(w) % 2 ? (w + 1) / 2 : w / 2
        return half(outer) - half(inner)
    }
}
