import QtQuick
import Sseugi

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
