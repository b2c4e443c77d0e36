import QtQuick
import Sseugi

// The practice drawing test: feedback on top, the stroke number and the start-over button, then
// the square drawing area as large as the space allows, with the answer laid over the ink.
// Across, the area stands on the writing hand's side as tall as the stage allows, and the feedback
// and the stroke number start at `columnTop` in the column beside it.
Item {
    id: root
    property PracticeDrawManager panel
    // Set by the scene: the panel fills its frame across and lays itself out beside the area.
    property bool across: false
    property real columnTop: 0
    readonly property real side: 30
    readonly property bool leftHanded: GlobalSettings.leftHanded
    readonly property real areaSide: across ? Math.max(0, Math.min(height - StageLayout.cornerBand - side,
                                                                   width - 560 - 3 * side))
                                            : Math.min(width - 40, height - uprightAreaTop)
    // Upright, the area starts below the feedback and the stroke number. Written out rather than
    // read from the items, which are placed from the area across: no binding runs in a circle
    // while the stage turns.
    readonly property real uprightAreaTop: 150 + 6 + 84 + 6
    readonly property real columnX: across ? (leftHanded ? areaSide + 2 * side : side) : 30
    readonly property real columnWidth: across ? width - areaSide - 3 * side : width - 60
    visible: panel ? panel.active : false
    // Under a modal prompt the strokes are not drawn: the software renderer repaints them over
    // the prompt's card otherwise. No stroke is taken then anyway.
    readonly property bool promptOpen: {
        const c = AppManager.overlay.children
        for (let i = 0; i < c.length; ++i)
            if (c[i].active)
                return true
        return false
    }

    TextLabel { id: areaName; tag: "DRAW_AREA_NAME"; visible: false }
    TextLabel { id: strokeName; tag: "PRACTICE_STROKE"; visible: false }
    TextLabel { id: replayName; tag: "LES_PLAY"; visible: false }
    TextLabel { id: slowName; tag: "SOUND_SLOW"; visible: false }
    TextLabel { id: blockName; tag: "PRACTICE_WORD_BLOCK"; visible: false }
    TextLabel { id: writtenBlockName; tag: "WORD_BLOCK_NAME"; visible: false }
    TextLabel { id: writtenName; tag: "WORD_BLOCK_WRITTEN"; visible: false }
    readonly property bool wordMode: panel ? panel.wordMode : false
    function blockLabel(i) {
        return blockName.plainText.replace("<NUM>", i + 1).replace("<COUNT>", panel ? panel.blockCount : 0)
    }

    DrawingFeedbackView {
        id: feedback
        objectName: "practiceFeedback"
        x: root.columnX
        y: root.across ? root.columnTop : 0
        width: root.columnWidth
        height: 150
        feedback: root.panel ? root.panel.DrawingFeedback : null
    }

    Item {
        id: info
        x: root.across ? root.columnX : area.x
        width: root.across ? root.columnWidth : area.width
        y: feedback.y + feedback.height + 6
        height: 84
        Row {
            id: strokeCounter
            objectName: "strokeCounter"
            // Mirrored for a left hand, with the start-over button.
            x: GlobalSettings.leftHanded ? parent.width - width : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: strokeName.plainText + " " + curStroke.plainText + curTotal.plainText
            RichLabel {
                id: curStroke
                objectName: "practiceCurStroke"
                Accessible.ignored: true
                node: root.panel ? root.panel.CurStrokeLabel : null
                font.pixelSize: Theme.titleSize
                font.bold: true
                wrapMode: Text.NoWrap
                transform: Scale { id: punch; origin.y: curStroke.height; yScale: 1 }
            }
            RichLabel {
                id: curTotal
                Accessible.ignored: true
                node: root.panel ? root.panel.StrokeCountLabel : null
                anchors.baseline: curStroke.baseline
                color: Theme.softInk
                wrapMode: Text.NoWrap
            }
        }
        // Hear the letter asked again, at its pace or slower, beside the stroke number.
        Row {
            objectName: "practiceSoundButtons"
            x: GlobalSettings.leftHanded ? parent.width - width - strokeCounter.width - 16
                                         : strokeCounter.width + 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            visible: root.panel ? root.panel.letterName !== "" : false
            SoundButton {
                objectName: "practiceReplayButton"
                implicitHeight: 80
                accessibleName: replayName.plainText + ": " + (root.panel ? root.panel.letterName : "")
                onClicked: root.panel.OnClickReplayButton()
            }
            SoundButton {
                objectName: "practiceSlowReplayButton"
                // A word's recording has no slow reading.
                visible: !root.wordMode
                implicitHeight: 80
                implicitWidth: 130
                slow: true
                accessibleName: slowName.plainText + ": " + (root.panel ? root.panel.letterName : "")
                onClicked: root.panel.OnClickSlowReplayButton()
            }
        }
        // A word's blocks, small: those written show their syllable, the one in the area is
        // outlined, those to come are empty; none gives away what is still to write.
        Row {
            id: blockStrip
            objectName: "practiceWordBlocks"
            visible: root.wordMode
            readonly property real boxSide: 72
            x: GlobalSettings.leftHanded ? parent.width - width - strokeCounter.width - 16 - 80 - 16
                                         : strokeCounter.width + 16 + 80 + 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Repeater {
                model: root.panel ? root.panel.wordBlocks : []
                // Qt 6.4's linter calls this file's ids unqualified inside a delegate.
                // qmllint disable unqualified
                delegate: Rectangle {
                    id: smallBox
                    required property var modelData
                    required property int index
                    objectName: "practiceWordBlock" + index
                    width: blockStrip.boxSide
                    height: width
                    radius: 10
                    color: Theme.card
                    border.color: modelData.current && !modelData.written ? Theme.accentDark : Theme.softInk
                    border.width: modelData.current && !modelData.written ? 4 : 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.written
                                     ? writtenBlockName.plainText.replace("<NUM>", index + 1)
                                           .replace("<COUNT>", root.panel.blockCount)
                                           .replace("<BLOCK>", modelData.text) + ", " + writtenName.plainText
                                     : root.blockLabel(index)
                    Text {
                        anchors.centerIn: parent
                        visible: smallBox.modelData.written
                        text: smallBox.modelData.text
                        color: Theme.ink
                        font.pixelSize: 46
                        Accessible.ignored: true
                    }
                }
                // qmllint enable unqualified
            }
        }
        QuizButton {
            objectName: "resetButton"
            x: GlobalSettings.leftHanded ? 0 : parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: 80
            node: root.panel ? root.panel.ResetButton : null
            tag: "PRACTICE_RESET"
        }
    }
    NumberAnimation {
        id: punchAnim
        target: punch
        property: "yScale"
        from: 2
        to: 1
        duration: 300
    }
    Connections {
        target: root.panel
        function onStrokeNumberShown() { punchAnim.restart() }
    }

    Rectangle {
        id: area
        objectName: "practiceArea"
        width: root.areaSide
        height: width
        x: root.across ? (root.leftHanded ? root.side : root.width - width - root.side)
                       : (root.width - width) / 2
        y: root.across ? root.height - height - root.side : root.uprightAreaTop
        radius: 24
        color: Theme.card
        border.color: Theme.line
        border.width: 3
        activeFocusOnTab: true
        Accessible.role: Accessible.Canvas
        // A word's box is named by the block it holds, not by its syllable: that is the answer.
        Accessible.name: root.wordMode ? root.blockLabel(root.panel.blockIndex) : areaName.text
        Accessible.focusable: true

        // Faint centre lines help place a stroke.
        Rectangle { width: 2; height: parent.height - 40; anchors.centerIn: parent; color: Theme.line }
        Rectangle { width: parent.width - 40; height: 2; anchors.centerIn: parent; color: Theme.line }

        DrawingSurfaceHost {
            objectName: "practiceSurfaceHost"
            anchors.fill: parent
            visible: !root.promptOpen
            surface: root.panel ? root.panel.Surface : null
            inkThickness: 22
        }
        // The answer lies over the learner's strokes and takes no input.
        Repeater {
            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
            model: root.panel && !root.promptOpen ? root.panel.GuideStrokesGroup.children : [] // qmllint disable type
            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
            // qmllint disable unqualified
            delegate: Item {
                id: guide
                required property ReferenceStroke modelData
                objectName: "answer" + modelData.name
                width: area.width
                height: area.height
                x: modelData.anchoredPosition.x
                y: -modelData.anchoredPosition.y
                visible: modelData.active
                PolylineItem {
                    anchors.fill: parent
                    points: guide.modelData.points
                    color: guide.modelData.color
                    thickness: 24
                }
            }
            // qmllint enable unqualified
        }
    }
}
