import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import SseugiDiagramEditor

// The diagram editor's screen: the canvas above the controls on an upright window, beside them
// on a wide one.
Item {
    id: root
    required property MojiEditor editor
    readonly property bool wide: width > height * 1.1
    readonly property real side: wide ? Math.min(height, width * 0.62)
                                      : Math.min(width, height * 0.53)

    DiagramCanvas {
        id: canvas
        objectName: "MojiCanvas"
        width: root.side
        height: root.side
        x: root.wide ? 0 : (root.width - width) / 2
        screen: root.editor
        reference: root.editor.referenceText
        accessibleName: "Diagram canvas. Click or tap to place a point and drag to move it; " +
                        "with the keyboard, Return adds a point and the arrow keys move it."
        accessibleDescription: root.editor.selection
        onPressedAt: (x, y) => root.editor.EventPointerDownOnCanvas(x, y, width)
        onDraggedTo: (x, y) => root.editor.EventDragOnCanvas(x, y, width)
        Keys.onReturnPressed: root.editor.addPointFromKeyboard()
        Keys.onEnterPressed: root.editor.addPointFromKeyboard()
        Keys.onSpacePressed: root.editor.addPointFromKeyboard()
        Keys.onLeftPressed: ev => root.editor.nudgeCurrentPoint(ev.modifiers & Qt.ShiftModifier ? -1 : -10, 0)
        Keys.onRightPressed: ev => root.editor.nudgeCurrentPoint(ev.modifiers & Qt.ShiftModifier ? 1 : 10, 0)
        Keys.onUpPressed: ev => root.editor.nudgeCurrentPoint(0, ev.modifiers & Qt.ShiftModifier ? 1 : 10)
        Keys.onDownPressed: ev => root.editor.nudgeCurrentPoint(0, ev.modifiers & Qt.ShiftModifier ? -1 : -10)
        Keys.onDeletePressed: root.editor.EventOnClickDeletePointButton()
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
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: controls
            width: panel.width - 8
            x: 4
            spacing: 4

            Label {
                objectName: "SelectionText"
                text: root.editor.selection
                font.pixelSize: 13
                color: "#7A7269"
            }
            GridLayout {
                Layout.fillWidth: true
                columns: root.wide ? 1 : 2
                columnSpacing: 6
                rowSpacing: 2
                LabeledField {
                    Layout.fillWidth: true
                    label: "Name"
                    fieldName: "FilenameInputField"
                    text: root.editor.fileName
                    field.onTextEdited: root.editor.fileName = field.text
                }
                LabeledField {
                    Layout.fillWidth: true
                    label: "Reference"
                    fieldName: "ReferenceInputField"
                    text: root.editor.referenceText
                    onEdited: t => root.editor.EventOnEndEditReferenceChar(t)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                LabeledField {
                    id: widthField
                    Layout.preferredWidth: 120
                    label: "Width"
                    fieldName: "WidthInputField"
                    text: root.editor.widthText
                    field.inputMethodHints: Qt.ImhFormattedNumbersOnly
                    onEdited: t => {
                        root.editor.EventOnEndEditWidth(t)
                        widthField.text = root.editor.widthText
                    }
                }
                Connections {
                    target: root.editor
                    function onWidthChanged() { widthField.text = root.editor.widthText }
                }
                Slider {
                    objectName: "WidthSlider"
                    Layout.fillWidth: true
                    from: 0.01
                    to: 1
                    stepSize: 0.005
                    value: root.editor.strokeWidth
                    Accessible.role: Accessible.Slider
                    Accessible.name: "Stroke width"
                    onMoved: root.editor.EventOnValueChangedWidthSlider(value)
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 4
                EditorButton { objectName: "PrevPointButton"; text: "◀ Point"; Accessible.name: "Previous point"; onClicked: root.editor.EventOnClickPrevPointButton() }
                EditorButton { objectName: "NextPointButton"; text: "Point ▶"; Accessible.name: "Next point"; onClicked: root.editor.EventOnClickNextPointButton() }
                EditorButton { objectName: "DeletePointButton"; text: "Delete point"; onClicked: root.editor.EventOnClickDeletePointButton() }
                EditorButton { objectName: "AddStrokeButton"; text: "New stroke"; onClicked: root.editor.EventOnClickAddStrokeButton() }
                EditorButton { objectName: "ClearButton"; text: "Clear"; onClicked: root.editor.EventOnClickClearButton() }
                EditorButton { objectName: "SaveButton"; text: "Save"; highlighted: true; onClicked: root.editor.EventOnClickSaveButton() }
                EditorButton { objectName: "LoadButton"; text: "Load"; onClicked: root.editor.EventOnClickLoadButton() }
                EditorButton { objectName: "CreateBitmapButton"; text: "Export bitmaps"; onClicked: root.editor.EventOnClickCreateBitmap() }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                LabeledField {
                    Layout.fillWidth: true
                    label: "Pattern"
                    fieldName: "PatternInputField"
                    text: root.editor.patternName
                    field.placeholderText: "Hangul/a"
                    field.onTextEdited: root.editor.patternName = field.text
                }
                EditorButton { objectName: "ImportPatternButton"; text: "Import"; Accessible.name: "Import pattern"; onClicked: root.editor.EventOnClickImportPatternButton() }
                EditorButton { objectName: "ExportPatternButton"; text: "Export"; Accessible.name: "Export pattern"; onClicked: root.editor.EventOnClickExportPatternButton() }
            }
            Label {
                objectName: "MessageText"
                Layout.fillWidth: true
                text: root.editor.message
                wrapMode: Text.Wrap
                font.pixelSize: 13
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
