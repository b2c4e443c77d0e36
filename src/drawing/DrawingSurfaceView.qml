import QtQuick
import Sseugi.Drawing

// The learner's writing area, declared by the scene: the surface takes the input and holds the
// strokes; this draws its stroke widgets.
DrawingSurface {
    id: root
    property real inkThickness: 18

    SurfaceInk {
        surface: root
        thickness: root.inkThickness
    }
}
