import QtQuick
import Sseugi.Drawing

// The stroke-order diagram: a row of square panels as tall as the view, each with its number, the
// strokes written so far and its own stroke on top with a start circle and an end arrowhead.
Item {
    id: root
    property StrokeDiagram node
    readonly property real unit: node && node.panelSize > 0 ? height / node.panelSize : 1
    property real thickness: height * 0.06
    property color panelColor: Theme.card
    property color borderColor: Theme.line
    property color numberColor: Theme.softInk
    implicitHeight: node ? node.panelSize : 150
    implicitWidth: {
        let w = 0
        const parts = node ? node.parts : []
        for (let i = 0; i < parts.length; ++i)
            w = Math.max(w, (parts[i].anchoredPosition.x + parts[i].size.width) * unit)
        return w
    }
    visible: node ? node.active : false
    // One picture for a screen reader: the panels' numbers are part of it.
    property string accessibleName
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleName
    Accessible.ignored: accessibleName === ""

    Repeater {
        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
        model: root.node ? root.node.parts : [] // qmllint disable type
        // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
        // qmllint disable unqualified
        delegate: Rectangle {
            id: panel
            // Null once its node is destroyed, which comes before the list that held it changes.
            required property SODPart modelData
            readonly property SODPart part: modelData
            // A panel's anchored position is its offset along the row, y up.
            x: part ? part.anchoredPosition.x * root.unit : 0
            y: part ? -part.anchoredPosition.y * root.unit : 0
            width: part ? part.size.width * root.unit : 0
            height: part ? part.size.height * root.unit : 0
            visible: part ? part.active : false
            color: root.panelColor
            border.color: root.borderColor
            border.width: Math.max(1, width * 0.015)
            radius: width * 0.08

            Repeater {
                // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                model: panel.part ? panel.part.lines : [] // qmllint disable type
                delegate: PolylineItem {
                    id: line
                    // Null once its node is destroyed, which comes before the list that held it changes.
                    required property SODStroke modelData
                    width: modelData ? modelData.size.width * root.unit : 0
                    height: width
                    x: (panel.width - width) / 2
                    y: (panel.height - height) / 2
                    visible: modelData ? modelData.active : false
                    points: modelData ? modelData.points : []
                    color: modelData ? modelData.color : "transparent"
                    thickness: root.thickness
                    DiagramImage { node: line.modelData ? line.modelData.CircleImage : null; unit: root.unit }
                    DiagramImage { node: line.modelData ? line.modelData.ArrowHeadImage : null; unit: root.unit }
                }
            }
            // The number on a chip of the panel's colour, so that a stroke passing under it does
            // not hide it.
            Rectangle {
                x: panel.width * 0.04
                y: panel.height * 0.04
                width: number.implicitWidth + panel.width * 0.06
                height: number.implicitHeight
                radius: height / 2
                color: root.panelColor
                opacity: 0.85
                visible: number.visible
            }
            RichLabel {
                id: number
                node: panel.part ? panel.part.StrokeNumLabel : null
                x: panel.width * 0.07
                y: panel.height * 0.04
                color: root.numberColor
                Accessible.ignored: true
                font.bold: true
                font.pixelSize: panel.height * 0.15
                wrapMode: Text.NoWrap
            }
        }
        // qmllint enable unqualified
    }
}
