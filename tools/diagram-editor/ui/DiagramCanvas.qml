import QtQuick
import QtQuick.Shapes
import SseugiDiagramEditor

// The square drawing area: an optional reference character behind, the strokes and the
// control points of a diagram screen, and the pointer (mouse, touch or pen) forwarded to it in
// view coordinates.
Rectangle {
    id: root
    property DiagramScreen screen
    property string reference
    property string accessibleName
    property string accessibleDescription
    signal pressedAt(real x, real y)
    signal draggedTo(real x, real y)
    signal releasedAt(real x, real y)

    color: "white"
    border.color: "#CFC4B4"
    border.width: 1
    clip: true
    activeFocusOnTab: true
    Accessible.role: Accessible.Canvas
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        color: "transparent"
        border.color: root.activeFocus ? "#FBAE17" : "transparent"
        border.width: 2
    }
    Text {
        objectName: "ReferenceText"
        anchors.centerIn: parent
        text: root.reference
        color: "#DDD4C6"
        font.family: "Noto Sans CJK KR"
        font.pixelSize: root.height * 0.8
        Accessible.ignored: true
    }
    // Each stroke is one polyline of the stroke's width with round caps and joins: the union of
    // the discs at its points and the bars between them, without seams. A stroke of one point is
    // its disc.
    Repeater {
        model: root.screen.strokes
        delegate: Item {
            id: stroke
            required property var modelData
            readonly property real w: modelData.width * root.width
            anchors.fill: parent
            Shape {
                anchors.fill: parent
                visible: stroke.modelData.points.length > 1
                ShapePath {
                    strokeWidth: stroke.w
                    strokeColor: stroke.modelData.color
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    PathPolyline {
                        path: stroke.modelData.points.map(
                                  p => Qt.point(p.x * root.width, p.y * root.height))
                    }
                }
            }
            Rectangle {
                visible: stroke.modelData.points.length === 1
                width: stroke.w
                height: stroke.w
                radius: stroke.w / 2
                color: stroke.modelData.color
                x: visible ? stroke.modelData.points[0].x * root.width - stroke.w / 2 : 0
                y: visible ? stroke.modelData.points[0].y * root.height - stroke.w / 2 : 0
            }
        }
    }
    Repeater {
        model: root.screen.points
        delegate: Rectangle {
            required property var modelData
            width: modelData.selected ? 16 : 11
            height: width
            radius: width / 2
            color: modelData.color
            border.color: "white"
            border.width: 2
            x: modelData.x * root.width - width / 2
            y: modelData.y * root.height - height / 2
        }
    }
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            root.forceActiveFocus()
            root.pressedAt(mouse.x, mouse.y)
        }
        onPositionChanged: mouse => {
            if (pressed)
                root.draggedTo(mouse.x, mouse.y)
        }
        onReleased: mouse => root.releasedAt(mouse.x, mouse.y)
    }
}
