import QtQuick
import Sseugi

// The learner's writing area: the surface takes the input and holds the strokes; this draws its
// stroke widgets. Ink colour is the surface's `inkColor` (the template's colour, copied into each
// widget); thickness is a look of this view.
DrawingSurface {
    id: surface
    property real inkThickness: 18

    Repeater {
        model: surface.lines
        delegate: PolylineItem {
            required property var modelData
            required property int index
            objectName: "strokeLine" + index
            anchors.fill: parent
            visible: modelData.active
            points: modelData.points
            color: modelData.color
            thickness: surface.inkThickness
        }
    }
}
