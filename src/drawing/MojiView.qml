import QtQuick
import Sseugi.Drawing

// A whole character (a Moji or a GestureThumbnail node): one polyline per stroke, each laid over
// the widget's square.
Item {
    id: root
    property var node
    // Pixels per node unit.
    readonly property real unit: node && node.size.width > 0 ? width / node.size.width : 1
    property real thickness: width * 0.07
    implicitWidth: node ? node.size.width : 200
    implicitHeight: width
    visible: node ? node.active : false
    // A letter shown on its own is a picture a screen reader names; beside a label that already
    // says it, it stays out of the tree.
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
}
