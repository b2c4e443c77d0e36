import QtQuick
import Sseugi.Drawing

// A word's drawing area: the feedback bubble, a row of small boxes for the word's blocks (the
// ones written show the learner's strokes), the large box where the block due is written, and
// Undo, Clear and the word's sound below it. Across, the box stands on the writing hand's side as
// tall as the stage allows and the rest is stacked beside it from the bottom up; the room left
// above them (`roomTop` to `roomBottom`) is the scene's. The box keeps the size the judgement is
// tuned to wherever the screen allows it.
Item {
    id: root
    property WordDrawManager panel
    // Set by the scene: the panel fills its frame across and lays itself out beside the box.
    property bool across: false
    // What the sound button plays, for its name; no button without it.
    property string soundName: ""
    signal replayClicked()
    // The owner lets the learner pass the word by: a Skip button joins Undo and Clear.
    property bool skippable: false
    signal skipClicked()
    readonly property bool leftHanded: GlobalSettings.leftHanded
    readonly property real side: 30
    // Upright the parts stand in a column: feedback, the blocks, the box, the buttons. The sums are
    // written out rather than read from the items, which are placed from the box across: no
    // binding runs in a circle while the stage turns.
    readonly property real feedbackHeight: 160
    readonly property real smallBox: 104
    readonly property real controlsHeight: 100
    readonly property real uprightBoxTop: feedbackHeight + 10 + smallBox + 24
    readonly property real boxSide: across
        ? Math.max(200, Math.min(height - StageLayout.cornerBand - side, width - 520 - 3 * side))
        : Math.max(200, Math.min(width - 80, height - uprightBoxTop - 24 - controlsHeight - 10))
    readonly property real columnX: across ? (leftHanded ? boxSide + 2 * side : side) : 20
    readonly property real columnWidth: across ? width - boxSide - 3 * side : width - 40
    readonly property real controlsTop: across ? height - side - controlsHeight
                                               : uprightBoxTop + boxSide + 24
    readonly property real blocksTop: across ? controlsTop - 24 - smallBox : feedbackHeight + 10
    readonly property real feedbackTop: across ? blocksTop - 10 - feedbackHeight : 0
    readonly property real roomTop: StageLayout.cornerBand
    readonly property real roomBottom: feedbackTop - 20
    // Where the buttons stand, for the owner's own button once the word is written (they go).
    readonly property real controlsX: columnX
    readonly property real controlsY: controlsTop
    readonly property real controlsWidth: columnWidth
    readonly property bool wordWritten: panel ? panel.blockCount > 0 && !panel.writing : false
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
    TextLabel { id: skipName; tag: "WORDS_SKIP_WORD"; visible: false }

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

    DrawingFeedbackView {
        id: feedback
        objectName: "wordFeedback"
        x: root.columnX
        y: root.feedbackTop
        width: root.columnWidth
        height: root.feedbackHeight
        feedback: root.panel ? root.panel.DrawingFeedback : null
    }

    Row {
        id: blocksRow
        objectName: "wordBlocks"
        readonly property real box: root.smallBox
        x: root.columnX + (root.columnWidth - width) / 2
        y: root.blocksTop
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
        // Across, on the writing hand's side.
        x: root.across ? (root.leftHanded ? root.side : root.width - width - root.side)
                       : (root.width - width) / 2
        y: root.across ? root.height - height - root.side : root.uprightBoxTop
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

    // Undo and Clear on the free hand's side (and Skip when the owner offers it), the word's sound
    // beside them.
    Row {
        id: controls
        objectName: "wordControls"
        x: root.columnX
        width: root.columnWidth
        height: root.controlsHeight
        y: root.controlsTop
        spacing: 20
        visible: !root.wordWritten
        LayoutMirroring.enabled: root.leftHanded
        LayoutMirroring.childrenInherit: true
        readonly property real soundWidth: root.soundName !== "" ? 96 : 0
        // Skip takes what its short label needs; Undo and Clear share the rest.
        readonly property real skipWidth: root.skippable ? skipLabel.implicitWidth + 56 : 0
        readonly property real textWidth:
            (width - soundWidth - skipWidth - (root.skippable ? 3 : 2) * spacing) / 2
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
        TextLabel {
            id: skipLabel
            visible: false
            tag: "BTN_SKIP"
            font.pixelSize: Theme.buttonSize
        }
        AppButton {
            objectName: "wordSkipButton"
            visible: root.skippable
            width: controls.skipWidth
            implicitWidth: controls.skipWidth
            // "Skip" where the row is narrow; a screen reader hears what it passes.
            tag: "BTN_SKIP"
            accessibleName: skipName.plainText
            onClicked: root.skipClicked()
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
