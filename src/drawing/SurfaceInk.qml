import QtQuick
import Sseugi.Drawing

// The stroke widgets of a drawing surface, each drawn as a polyline over the whole of the item this
// is placed in, which has the surface's size. Ink colour is the surface's `inkColor` (the template's
// colour, copied into each widget); thickness is a look of the view.
Repeater {
    id: ink
    property DrawingSurface surface
    property real thickness: 18

    // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
    model: surface ? surface.lines : [] // qmllint disable type
    // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
    // qmllint disable unqualified
    delegate: PolylineItem {
        // Null once its node is destroyed, which comes before the list that held it changes.
        required property PolylineNode modelData
        required property int index
        objectName: "strokeLine" + index
        anchors.fill: parent
        visible: modelData ? modelData.active : false
        points: modelData ? modelData.points : []
        color: modelData ? modelData.color : "transparent"
        thickness: ink.thickness
    }
    // qmllint enable unqualified
}
