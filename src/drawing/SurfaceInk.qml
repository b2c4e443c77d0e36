import QtQuick
import Sseugi.Drawing

// The stroke widgets of a drawing surface, each drawn as a polyline over the whole of the item this
// is placed in, which has the surface's size. Ink colour is the surface's `inkColor` (the template's
// colour, copied into each widget); thickness is a look of the view.
Repeater {
    id: ink
    property DrawingSurface surface
    property real thickness: 18

    model: surface ? surface.lines : []
    delegate: PolylineItem {
        required property var modelData
        required property int index
        objectName: "strokeLine" + index
        anchors.fill: parent
        visible: modelData.active
        points: modelData.points
        color: modelData.color
        thickness: ink.thickness
    }
}
