import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import SseugiDiagramEditor

// The easel's screen: freehand strokes on the canvas, the last stroke's bitmap beside the
// controls, and a reference to compare it with.
Item {
    id: root
    required property MojiEasel easel
    readonly property bool wide: width > height * 1.1
    readonly property real side: wide ? Math.min(height, width * 0.62)
                                      : Math.min(width, height * 0.56)

    DiagramCanvas {
        id: canvas
        objectName: "Easel"
        width: root.side
        height: root.side
        x: root.wide ? 0 : (root.width - width) / 2
        screen: root.easel
        accessibleName: "Easel. Draw a stroke with the mouse, a finger or a pen."
        accessibleDescription: root.easel.strokeCount + " strokes"
        onPressedAt: (x, y) => root.easel.EventPointerDownOnCanvas(x, y, width)
        onDraggedTo: (x, y) => root.easel.EventDragOnCanvas(x, y, width)
        onReleasedAt: (x, y) => root.easel.EventPointerUpOnCanvas(x, y, width)
    }

    Flickable {
        id: panel
        x: root.wide ? root.side + 8 : 0
        y: root.wide ? 0 : root.side + 4
        width: root.wide ? root.width - root.side - 8 : root.width
        height: root.wide ? root.height : root.height - root.side - 4
        contentHeight: controls.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: controls
            width: panel.width - 8
            x: 4
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                EditorButton { objectName: "EaselClearButton"; text: "Clear"; onClicked: root.easel.EventOnClickClearButton() }
                EditorButton { objectName: "DeleteStrokeButton"; text: "Delete stroke"; onClicked: root.easel.EventOnClickDeleteStrokeButton() }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                LabeledField {
                    Layout.fillWidth: true
                    label: "Reference"
                    fieldName: "ReferenceNameField"
                    text: root.easel.referenceName
                    field.onTextEdited: root.easel.referenceName = field.text
                }
                EditorButton { objectName: "LoadReferenceButton"; text: "Load"; Accessible.name: "Load reference bitmaps"; onClicked: root.easel.EventOnClickLoadReferenceButton() }
            }
            RowLayout {
                spacing: 8
                Rectangle {
                    width: 68
                    height: 68
                    color: "white"
                    border.color: "#CFC4B4"
                    Image {
                        objectName: "BitmapPreview"
                        anchors.fill: parent
                        anchors.margins: 2
                        source: root.easel.bitmapPreview
                        smooth: false
                        Accessible.role: Accessible.Graphic
                        Accessible.name: "Bitmap of the last stroke"
                    }
                }
                Label {
                    objectName: "EaselMessageText"
                    Layout.fillWidth: true
                    text: root.easel.message !== "" ? root.easel.message
                                                    : "Draw a stroke: its bitmap shows here."
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }
    }
}
