import QtQuick
import Sseugi.Drawing

// The drawing phase: feedback on top, the stroke number and the repetitions done, the square
// drawing area with the guides under the learner's ink, and the Continue button. Across, the area
// stands on the writing hand's side as tall as the stage allows, and the feedback, the stroke
// number and the buttons are stacked beside it from the bottom up; the room left above them
// (`roomTop` to `roomBottom`) is the scene's, for its keyword or story.
Item {
    id: root
    property DrawManager panel
    // Set by the scene: the panel fills its frame across and lays itself out beside the area.
    property bool across: false
    readonly property real side: 30
    readonly property real areaSide: across ? Math.max(0, Math.min(height - StageLayout.cornerBand - side,
                                                                   width - 520 - 3 * side))
                                            : Math.min(width - 80, height - uprightAreaTop - 160)
    // Upright, the area starts below the feedback and the stroke number. Written out rather than
    // read from the items, which are placed from the area across: no binding runs in a circle
    // while the stage turns.
    readonly property real uprightAreaTop: 190 + 20 + 70 + 10
    // The column beside the area across, and the whole width upright.
    readonly property real columnX: across ? (leftHanded ? areaSide + 2 * side : side) : 40
    readonly property real columnWidth: across ? width - areaSide - 3 * side : width - 80
    readonly property real roomTop: StageLayout.cornerBand
    readonly property real roomBottom: feedback.y - 20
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
    // The controls around the area keep to the side away from the writing hand: the layout is
    // mirrored for a left hand, never the letter, its guides or the learner's ink. Sides are
    // places (x), not anchors: an item anchored on both sides for a moment while the hand
    // changes would keep the stretched width.
    readonly property bool leftHanded: GlobalSettings.leftHanded

    TextLabel { id: areaName; tag: "DRAW_AREA_NAME"; visible: false }
    TextLabel { id: strokeName; tag: "PRACTICE_STROKE"; visible: false }
    TextLabel { id: refusedName; tag: "DRAW_REFUSED_STROKE"; visible: false }

    // A refused stroke turns the theme's error colour.
    Binding {
        target: root.panel
        when: root.panel !== null && root.panel !== undefined
        property: "ErrorStrokeColor"
        value: Theme.error
    }

    DrawingFeedbackView {
        id: feedback
        objectName: "drawingFeedback"
        x: root.columnX
        y: root.across ? info.y - 20 - height : 0
        width: root.columnWidth
        height: 190
        feedback: root.panel ? root.panel.DrawingFeedback : null
    }

    Item {
        id: info
        x: root.across ? root.columnX : area.x
        width: root.across ? root.columnWidth : area.width
        y: root.across ? writingControls.y - 30 - height : 190 + 20
        height: 70
        Row {
            objectName: "strokeNumPanel"
            visible: root.panel ? root.panel.StrokeNumPanel.active : false
            x: root.leftHanded ? parent.width - width : 0
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            // Read as one element, "Stroke 2/3".
            Accessible.role: Accessible.StaticText
            Accessible.name: strokeName.plainText + " " + curStroke.plainText + curTotal.plainText
            RichLabel {
                id: curStroke
                objectName: "curStrokeLabel"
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
        CounterView {
            objectName: "completedRepCounter"
            x: root.leftHanded ? 0 : parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            visible: root.panel ? root.panel.CompletedRepCounter.active : false
            counter: root.panel ? root.panel.CompletedRepCounter : null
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
        objectName: "drawingArea"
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
        Accessible.name: areaName.text
        // A refused stroke on show is named by its verdict.
        Accessible.description: root.panel && root.panel.strokeRefused
                                ? refusedName.plainText + ": " + feedback.verdict : ""
        Accessible.focusable: true

        // Faint centre lines help place a stroke.
        Rectangle { width: 2; height: parent.height - 40; anchors.centerIn: parent; color: Theme.line }
        Rectangle { width: parent.width - 40; height: 2; anchors.centerIn: parent; color: Theme.line }

        Repeater {
            // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
            model: root.panel && !root.promptOpen ? root.panel.GuideStrokesGroup.children : [] // qmllint disable type
            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
            // qmllint disable unqualified
            delegate: Item {
                id: guide
                required property ReferenceStroke modelData
                objectName: "guide" + modelData.name
                width: area.width
                height: area.height
                x: modelData.anchoredPosition.x
                y: -modelData.anchoredPosition.y
                visible: modelData.active
                PolylineItem {
                    anchors.fill: parent
                    points: guide.modelData.points
                    color: guide.modelData.color
                    thickness: 26
                }
                Image {
                    readonly property ImageNode node: guide.modelData.CircleImage
                    visible: node ? node.active : false
                    width: 52
                    height: 52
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
            objectName: "drawingSurfaceHost"
            anchors.fill: parent
            visible: !root.promptOpen
            surface: root.panel ? root.panel.Surface : null
            inkThickness: 22
        }
        // The way the stroke due runs, over a stroke drawn backwards.
        Item {
            id: arrow
            objectName: "directionArrow"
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

    TextLabel { id: replayName; tag: "LES_PLAY"; visible: false }
    TextLabel { id: slowName; tag: "SOUND_SLOW"; visible: false }

    // While a repetition is written: take back the last stroke, start the repetition again, and
    // hear the letter, at its pace or slower. Undo and Clear sit on the free hand's side.
    Row {
        id: writingControls
        objectName: "drawWritingControls"
        // As wide as the screen allows, so that the labels are whole in every language.
        x: root.columnX
        width: root.columnWidth
        y: root.across ? root.height - root.side - height : area.y + area.height + 30
        spacing: 20
        LayoutMirroring.enabled: root.leftHanded
        LayoutMirroring.childrenInherit: true
        visible: root.panel ? root.panel.UndoButton.active && !root.panel.ContinueButton.active
                            : false
        readonly property real soundWidth: 96
        readonly property real slowWidth: 130
        readonly property real textWidth: (width - soundWidth - slowWidth - 3 * spacing) / 2
        AppButton {
            objectName: "drawUndoButton"
            width: writingControls.textWidth
            implicitWidth: writingControls.textWidth
            tag: "DRAW_UNDO"
            enabled: root.panel ? root.panel.UndoButton.interactable : false
            onClicked: root.panel.OnClickUndoButton()
        }
        AppButton {
            objectName: "drawClearButton"
            width: writingControls.textWidth
            implicitWidth: writingControls.textWidth
            tag: "DRAW_CLEAR"
            enabled: root.panel ? root.panel.ClearButton.interactable : false
            onClicked: root.panel.OnClickClearButton()
        }
        SoundButton {
            objectName: "drawReplayButton"
            width: writingControls.soundWidth
            accessibleName: replayName.plainText + ": " + (root.panel ? root.panel.letterName : "")
            onClicked: root.panel.OnClickReplayButton()
        }
        SoundButton {
            objectName: "drawSlowReplayButton"
            width: writingControls.slowWidth
            slow: true
            accessibleName: slowName.plainText + ": " + (root.panel ? root.panel.letterName : "")
            onClicked: root.panel.OnClickSlowReplayButton()
        }
    }

    AppButton {
        id: continueButton
        objectName: "drawContinueButton"
        // Below the area on the free hand's side, where the writing hand does not rest.
        // Across, at the foot of the column, on the side away from the area.
        x: root.across ? (root.leftHanded ? root.columnX + root.columnWidth - width : root.columnX)
                       : root.leftHanded ? area.x + area.width - width : area.x
        y: root.across ? root.height - root.side - height : area.y + area.height + 30
        primary: true
        tag: "BTN_CONTINUE"
        visible: root.panel ? root.panel.ContinueButton.active : false
        activeFocusOnTab: true
        // The one thing to do next takes the keyboard when it appears.
        onVisibleChanged: if (visible) forceActiveFocus()
        Component.onCompleted: if (visible) forceActiveFocus()
        Keys.onReturnPressed: root.panel.OnClickContinueButton()
        Keys.onEnterPressed: root.panel.OnClickContinueButton()
        Keys.onSpacePressed: root.panel.OnClickContinueButton()
        Accessible.onPressAction: root.panel.OnClickContinueButton()
        onClicked: root.panel.OnClickContinueButton()
    }
}
