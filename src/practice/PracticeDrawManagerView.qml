import QtQuick
import Sseugi

// The practice drawing test: feedback on top, the stroke number and the start-over button, then
// the square drawing area as large as the space allows, with the answer laid over the ink.
Item {
    id: root
    property PracticeDrawManager panel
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

    DrawingFeedbackView {
        id: feedback
        objectName: "practiceFeedback"
        x: 30
        y: 0
        width: parent.width - 60
        height: 150
        feedback: root.panel ? root.panel.DrawingFeedback : null
    }

    Item {
        id: info
        x: area.x
        width: area.width
        anchors.top: feedback.bottom
        anchors.topMargin: 6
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
                implicitHeight: 80
                implicitWidth: 130
                slow: true
                accessibleName: slowName.plainText + ": " + (root.panel ? root.panel.letterName : "")
                onClicked: root.panel.OnClickSlowReplayButton()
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
        width: Math.min(root.width - 40, root.height - y)
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: info.bottom
        anchors.topMargin: 6
        radius: 24
        color: Theme.card
        border.color: Theme.line
        border.width: 3
        activeFocusOnTab: true
        Accessible.role: Accessible.Canvas
        Accessible.name: areaName.text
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
