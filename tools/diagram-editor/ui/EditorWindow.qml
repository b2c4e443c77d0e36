import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import SseugiDiagramEditor

// The tool's one window: the diagram editor and the freehand easel, switched from the top bar.
ApplicationWindow {
    id: window
    required property MojiEditor editor
    required property MojiEasel easel
    // 0: the editor, 1: the easel.
    property int screenIndex: 0
    width: 430
    height: 932
    visible: true
    title: "Sseugi diagram editor"
    color: "#FFF9EF"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            EditorButton {
                objectName: "EditorTab"
                text: "Editor"
                highlighted: window.screenIndex === 0
                Accessible.role: Accessible.PageTab
                onClicked: window.screenIndex = 0
            }
            EditorButton {
                objectName: "EaselTab"
                text: "Easel"
                highlighted: window.screenIndex === 1
                Accessible.role: Accessible.PageTab
                onClicked: window.screenIndex = 1
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: window.editor.folder
                font.pixelSize: 12
                color: "#7A7269"
            }
        }
        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: window.screenIndex
            MojiEditorView { editor: window.editor }
            MojiEaselView { easel: window.easel }
        }
    }
}
