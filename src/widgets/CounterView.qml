import QtQuick
import Sseugi.Widgets

// A graphical counter: one tinted image per position, spacers between them.
Row {
    id: root
    property var counter
    spacing: 0
    height: 28
    // Read as one element, "2 / 5"; the pictures themselves say nothing.
    Accessible.role: Accessible.ProgressBar
    Accessible.name: counter ? counter.CounterValue + " / " + counter.CounterMax : ""
    Repeater {
        model: root.counter ? root.counter.images : []
        delegate: Item {
            readonly property bool isImage: modelData.picture !== undefined
            width: isImage ? modelData.size.width : root.height * 0.5
            height: root.height
            Image {
                anchors.fill: parent
                visible: parent.isImage
                source: parent.isImage ? modelData.picture + "?tint=" + String(modelData.color).substring(1) : ""
                sourceSize: Qt.size(width, height)
                Accessible.ignored: true
            }
        }
    }
}
