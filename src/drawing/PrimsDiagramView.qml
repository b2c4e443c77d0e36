import QtQuick
import Sseugi.Drawing

// The primitive diagram: the whole strokes, the primitives' segments over them, and the direction
// marker on top of every line.
Item {
    id: root
    property var node
    readonly property real unit: node && node.size.width > 0 ? width / node.size.width : 1
    property real thickness: width * 0.07
    implicitWidth: node ? node.size.width : 200
    implicitHeight: width
    visible: node ? node.active : false
    // Named by the scene when it stands on its own; its lines and marker say nothing.
    property string accessibleName
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleName
    Accessible.ignored: accessibleName === ""

    Repeater {
        model: root.node ? root.node.lines : []
        delegate: PolylineItem {
            required property var modelData
            width: modelData.size.width * root.unit
            height: width
            x: (root.width - width) / 2
            y: (root.height - height) / 2
            visible: modelData.active
            points: modelData.points
            color: modelData.color
            thickness: root.thickness
        }
    }
    DiagramImage {
        node: root.node ? root.node.DirectionImage : null
        unit: root.unit
    }
}
