import QtQuick
import Sseugi.Drawing

// Shows a surface that a controller made and owns: the surface is laid over this item, filling it,
// and its stroke widgets are drawn on it. The surface stays the controller's: when this item goes,
// or is given another surface, it lets the old one go with its strokes as they are.
Item {
    id: root
    property DrawingSurface surface
    property real inkThickness: 18
    // The surface placed here, so that it can be let go when another takes its place.
    property DrawingSurface placedSurface: null

    function place() {
        if (placedSurface && placedSurface !== surface) {
            placedSurface.anchors.fill = undefined
            placedSurface.parent = null
        }
        placedSurface = surface
        if (surface) {
            surface.parent = root
            surface.anchors.fill = root
        }
    }
    onSurfaceChanged: place()
    Component.onCompleted: place()

    SurfaceInk {
        surface: root.surface
        thickness: root.inkThickness
    }
}
