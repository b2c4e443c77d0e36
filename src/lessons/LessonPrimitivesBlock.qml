import QtQuick
import Sseugi

// The primitives block of the lesson's view: the text, a line per primitive and the diagram.
Rectangle {
    id: root
    property PrimitivesPanel panel
    visible: panel ? panel.active : false
    height: column.height + 40
    radius: 24
    color: Theme.card
    border.color: Theme.line
    border.width: 3
    TextLabel { id: piecesName; tag: "LES_STAGE_PRIMS"; visible: false }
    Column {
        id: column
        x: 24
        y: 20
        width: parent.width - 48
        spacing: 14
        RichLabel { objectName: "primitivesLabel"; width: parent.width; node: root.panel.PrimitivesLabel }
        Row {
            width: parent.width
            spacing: 20
            PrimsDiagramView {
                id: diagram
                width: 200
                node: root.panel.PrimsDiagram
                accessibleName: piecesName.plainText
            }
            Column {
                width: parent.width - diagram.width - 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Repeater {
                    // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                    model: root.panel.PrimsListLabels // qmllint disable type
                    delegate: RichLabel {
                        required property LabelNode modelData
                        width: parent ? parent.width : 0
                        visible: modelData.active && modelData.text !== ""
                        node: modelData
                    }
                }
            }
        }
    }
}
