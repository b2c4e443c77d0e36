import QtQuick
import Sseugi.Widgets

// A graphical counter: one tinted image per position, spacers between them.
Row {
    id: root
    property GraphicalCounter counter
    spacing: 0
    height: 28
    // Read as one element, "2 / 5"; the pictures themselves say nothing.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: counter ? counter.shownValue + " / " + counter.shownMax : ""
    Repeater {
        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
        model: root.counter ? root.counter.images : [] // qmllint disable type
        // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
        // qmllint disable unqualified
        delegate: Item {
            id: cell
            // An image or a spacer.
            required property var modelData
            readonly property bool isImage: modelData.picture !== undefined
            width: isImage ? modelData.size.width : root.height * 0.5
            height: root.height
            Image {
                anchors.fill: parent
                visible: cell.isImage
                source: cell.isImage ? cell.modelData.picture + "?tint=" + String(cell.modelData.color).substring(1) : ""
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                Accessible.ignored: true
            }
        }
        // qmllint enable unqualified
    }
}
