import QtQuick
import Sseugi

// The learner's writing area, declared by the scene: the surface takes the input and holds the
// strokes; this draws its stroke widgets.
DrawingSurface {
    id: root
    property real inkThickness: 18
    // A screen reader finds the writing area as an element of its own.
    Accessible.role: Accessible.Canvas
    Accessible.name: areaName.text
    LocalisedText { id: areaName; Component.onCompleted: TextTag = "A11Y_DRAWING_AREA" }

    SurfaceInk {
        surface: root
        thickness: root.inkThickness
    }
}
