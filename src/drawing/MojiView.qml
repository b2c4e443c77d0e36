import QtQuick
import Sseugi.Drawing

// A whole character (a Moji or a GestureThumbnail node): one polyline per stroke, each laid over
// the widget's square.
Item {
    id: root
    property PatternLines node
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
        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
        model: root.node ? root.node.lines : [] // qmllint disable type
        // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
        // qmllint disable unqualified
        delegate: PolylineItem {
            // Null once its node is destroyed, which comes before the list that held it changes.
            required property PolylineNode modelData
            width: modelData ? modelData.size.width * root.unit : 0
            height: width
            x: (root.width - width) / 2
            y: (root.height - height) / 2
            visible: modelData ? modelData.active : false
            points: modelData ? modelData.points : []
            color: modelData ? modelData.color : "transparent"
            thickness: root.thickness
        }
        // qmllint enable unqualified
    }
}
