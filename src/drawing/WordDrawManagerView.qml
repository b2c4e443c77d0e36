import QtQuick
import Sseugi.Drawing

// A word's drawing area: the feedback bubble, a row of small boxes for the word's blocks (the
// ones written show the learner's strokes), the large box where the block due is written, and
// Undo, Clear and the word's sound below it. Upright the parts stand in a column; across, the
// large box takes the left and the rest stands beside it. The box keeps the size the judgement
// is tuned to wherever the screen allows it.
Item {
    id: root
    property WordDrawManager panel
    // What the sound button plays, for its name; no button without it.
    property string soundName: ""
    signal replayClicked()
    // Where the buttons stand, for the owner's own button once the word is written (they go).
    readonly property real controlsX: controls.x
    readonly property real controlsY: controls.y
    readonly property real controlsWidth: controls.width
    readonly property bool wordWritten: panel ? panel.blockCount > 0 && !panel.writing : false
    readonly property bool across: width > height * 1.15
    readonly property bool leftHanded: GlobalSettings.leftHanded
    // The large box: as wide as the column allows, never taller than the room left for it.
    readonly property real boxSide: across
        ? Math.max(200, Math.min(height - 40, width * 0.55))
        : Math.max(200, Math.min(width - 80, height - feedback.height - blocksRow.height - controls.height - 90))
    readonly property bool promptOpen: {
        const c = AppManager.overlay.children
        for (let i = 0; i < c.length; ++i)
            if (c[i].active)
                return true
        return false
    }

    TextLabel { id: blockName; tag: "WORD_BLOCK_NAME"; visible: false }
    TextLabel { id: writtenName; tag: "WORD_BLOCK_WRITTEN"; visible: false }
    TextLabel { id: refusedName; tag: "DRAW_REFUSED_STROKE"; visible: false }
    TextLabel { id: replayName; tag: "LES_PLAY_EXAMPLE"; visible: false }

    // "Block 2 of 3: 이", in the learner's language.
    function blockLabel(i, text) {
        return blockName.plainText.replace("<NUM>", String(i + 1))
                                  .replace("<COUNT>", String(root.panel ? root.panel.blockCount : 0))
                                  .replace("<BLOCK>", text)
    }

    Binding {
        target: root.panel
        when: root.panel !== null && root.panel !== undefined
        property: "ErrorStrokeColor"
        value: Theme.error
    }

    // The column beside the box across, or the whole width upright.
    Item {
        id: side
        x: root.across ? (root.leftHanded ? 0 : area.x + area.width + 30) : 0
        width: root.across ? root.width - area.width - 50 : root.width
        height: root.height
    }

    DrawingFeedbackView {
        id: feedback
        objectName: "wordFeedback"
        x: side.x + 20
        y: 0
        width: side.width - 40
        height: root.across ? 170 : 160
        feedback: root.panel ? root.panel.DrawingFeedback : null
    }

    Row {
        id: blocksRow
        objectName: "wordBlocks"
        readonly property real box: 104
        x: side.x + (side.width - width) / 2
        anchors.top: feedback.bottom
        anchors.topMargin: 10
        height: box
        spacing: 16
        Repeater {
            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
            model: root.panel ? root.panel.BlocksGroup.children : [] // qmllint disable type
            // qmllint disable unqualified
            delegate: Rectangle {
                id: small
                required property WordBlock modelData
                // The node goes before its delegate when the word changes.
                readonly property int blockState: modelData ? modelData.blockState : 0
                readonly property bool current: blockState === 1
                objectName: "wordBlock" + (modelData ? modelData.index : "")
                width: blocksRow.box
                height: blocksRow.box
                radius: 14
                color: Theme.card
                border.color: current ? Theme.accentDark : Theme.softInk
                border.width: current ? 6 : 2
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData
                                 ? root.blockLabel(modelData.index, modelData.text)
                                   + (blockState === 2 ? ", " + writtenName.plainText : "")
                                 : ""
                Repeater {
                    model: small.modelData ? small.modelData.children : [] // qmllint disable type
                    delegate: PolylineItem {
                        required property PolylineNode modelData
                        anchors.fill: parent
                        points: modelData ? modelData.points : []
                        color: modelData ? modelData.color : "transparent"
                        thickness: 6
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    Rectangle {
        id: area
        objectName: "wordDrawingArea"
        width: root.boxSide
        height: width
        x: root.across ? (root.leftHanded ? root.width - width - 20 : 20) : (root.width - width) / 2
        y: root.across ? (root.height - height) / 2 : blocksRow.y + blocksRow.height + 24
        radius: 24
        color: Theme.card
        border.color: Theme.line
        border.width: 3
        activeFocusOnTab: true
        Accessible.role: Accessible.Canvas
        Accessible.name: root.panel && root.panel.writing
                         ? root.blockLabel(root.panel.curBlock, root.panel.curBlockText) : ""
        Accessible.description: root.panel && root.panel.strokeRefused
                                ? refusedName.plainText + ": " + feedback.verdict : ""
        Accessible.focusable: true

        // The letters' places in the block, faint, for a learner new to blocks; they fade away
        // once the owner no longer asks for them.
        Item {
            id: outline
            objectName: "regionOutline"
            anchors.fill: parent
            opacity: root.panel && root.panel.showRegions ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 1200 } }
            Accessible.ignored: true
            Repeater {
                model: root.panel ? root.panel.regions : []
                delegate: Rectangle {
                    required property var modelData
                    x: modelData.x * outline.width
                    y: (1 - modelData.y - modelData.h) * outline.height
                    width: modelData.w * outline.width
                    height: modelData.h * outline.height
                    radius: 10
                    color: "transparent"
                    border.color: Theme.line
                    border.width: 4
                }
            }
        }

        Repeater {
            model: root.panel && !root.promptOpen ? root.panel.GuideStrokesGroup.children : [] // qmllint disable type
            // qmllint disable unqualified
            delegate: Item {
                id: guide
                required property ReferenceStroke modelData
                objectName: "wordGuide" + (modelData ? modelData.name : "")
                width: area.width
                height: area.height
                visible: modelData ? modelData.active : false
                PolylineItem {
                    anchors.fill: parent
                    points: guide.modelData ? guide.modelData.points : []
                    color: guide.modelData ? guide.modelData.color : "transparent"
                    thickness: 18
                }
                Image {
                    readonly property ImageNode node: guide.modelData ? guide.modelData.CircleImage : null
                    visible: node ? node.active : false
                    width: 40
                    height: 40
                    x: parent.width / 2 + (node ? node.anchoredPosition.x : 0) - width / 2
                    y: parent.height / 2 - (node ? node.anchoredPosition.y : 0) - height / 2
                    source: node ? node.picture + "?tint=" + String(Theme.accentDark).substring(1) : ""
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    Accessible.ignored: true
                }
            }
            // qmllint enable unqualified
        }
        DrawingSurfaceHost {
            objectName: "wordSurfaceHost"
            anchors.fill: parent
            visible: !root.promptOpen
            surface: root.panel ? root.panel.Surface : null
            inkThickness: 16
        }
        Item {
            id: arrow
            readonly property PolylineNode node: root.panel ? root.panel.DirectionArrow : null
            anchors.fill: parent
            visible: node ? node.active && !root.promptOpen : false
            Accessible.ignored: true
            PolylineItem {
                anchors.fill: parent
                points: arrow.node ? arrow.node.points : []
                color: Theme.error
                thickness: 8
            }
            PolylineItem {
                anchors.fill: parent
                points: root.panel ? root.panel.DirectionArrowHead.points : []
                color: Theme.error
                thickness: 12
            }
        }
    }

    // Undo and Clear on the free hand's side, the word's sound beside them.
    Row {
        id: controls
        objectName: "wordControls"
        x: side.x + 20
        width: side.width - 40
        height: 100
        y: root.across ? feedback.height + blocksRow.height + 50 : area.y + area.height + 24
        spacing: 20
        visible: !root.wordWritten
        LayoutMirroring.enabled: root.leftHanded
        LayoutMirroring.childrenInherit: true
        readonly property real soundWidth: root.soundName !== "" ? 96 : 0
        readonly property real textWidth: (width - soundWidth - 2 * spacing) / 2
        AppButton {
            objectName: "wordUndoButton"
            width: controls.textWidth
            implicitWidth: controls.textWidth
            tag: "DRAW_UNDO"
            enabled: root.panel ? root.panel.UndoButton.interactable : false
            onClicked: root.panel.OnClickUndoButton()
        }
        AppButton {
            objectName: "wordClearButton"
            width: controls.textWidth
            implicitWidth: controls.textWidth
            tag: "DRAW_CLEAR"
            enabled: root.panel ? root.panel.ClearButton.interactable : false
            onClicked: root.panel.OnClickClearButton()
        }
        SoundButton {
            objectName: "wordReplayButton"
            visible: root.soundName !== ""
            width: controls.soundWidth
            accessibleName: replayName.plainText + ": " + root.soundName
            onClicked: root.replayClicked()
        }
    }
}
