import QtQuick
import Sseugi

// The lesson of a Hangul letter: the letter with its part of speech, sound, pronunciation, story,
// pieces, stroke order, spoken examples and advanced notes in one view, the stage popups over it;
// drawing hides the view and shows the keyword and story above the drawing panel.
SceneFrame {
    id: frame
    objectName: "lessonVelaView"
    controller: LessonManagerVela { id: ctrl }
    laysOutAcross: true
    CounterTints { counter: ctrl.LessonProgCounter }
    CounterTints { counter: ctrl.DrawManager.CompletedRepCounter }
    readonly property real drawHeight: 1040

    LessonScrollArea {
        id: scroll
        objectName: "lessonScrollView"
        x: ctrl.ScrollView.offsetLeft
        y: 130
        // Across, a stage card stands beside the view instead of over its foot.
        width: (frame.across && stagePopups.visible && stagePopups.cardShown ? stagePopups.x - 20
                                                                      : parent.width) - x
        // The view ends where the buttons' band or a stage card begins: nothing is drawn over a
        // text it shows, and what lies below scrolls up into sight whole.
        height: Math.max(0, Math.min(parent.height - ctrl.ScrollView.offsetBottom,
                                     band.visible ? band.y : parent.height,
                                     stagePopups.visible && !frame.across
                                     ? stagePopups.y + stagePopups.coverTop - 20
                                     : parent.height) - y)
        pageHeight: parent.height - y - ctrl.ScrollView.offsetBottom
        view: ctrl.ScrollView
        targets: [{ item: romajiPanel, node: ctrl.RomajiPanel }]

        LessonHeaderBlock { width: parent.width; ctrl: ctrl }
        LessonThumbnails { width: parent.width; ctrl: ctrl }
        Row {
            id: romajiPanel
            objectName: "romajiPanel"
            width: parent.width
            spacing: 28
            RichLabel {
                objectName: "jamoLabel"
                node: ctrl.JamoLabel
                font.pixelSize: 120
                wrapMode: Text.NoWrap
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Row {
                    spacing: 20
                    RichLabel {
                        objectName: "romajiLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        node: ctrl.RomajiLabel
                        font.pixelSize: 64
                        font.bold: true
                        wrapMode: Text.NoWrap
                    }
                    LessonButton {
                        objectName: "kanaSpeechButton"
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: 96
                        // What it plays: the letter's sound.
                        Accessible.name: playName.plainText + ": " + ctrl.JamoLabel.plainText + " "
                                         + ctrl.RomajiLabel.plainText
                        onClicked: ctrl.OnClickKanaSpeechButton()
                        Image {
                            anchors.centerIn: parent
                            width: 48
                            height: 48
                            source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accentDark).substring(1)
                            sourceSize.width: Math.round(width)
                            sourceSize.height: Math.round(height)
                            Accessible.ignored: true
                        }
                        TextLabel { id: playName; tag: "LES_PLAY"; visible: false }
                    }
                }
                RichLabel {
                    objectName: "partOfSpeechLabel"
                    node: ctrl.PartOfSpeechLabel
                    font.bold: true
                    wrapMode: Text.NoWrap
                }
            }
        }
        Item {
            width: parent.width
            height: keywordLabel.height
            visible: ctrl.KeywordPanel.active
            RichLabel { id: keywordLabel; width: parent.width; node: ctrl.KeywordLabel; font.pixelSize: Theme.titleSize }
        }
        TextLabel { tag: "LES_PRONUNCIATION"; color: Theme.softInk }
        RichLabel { objectName: "pronunciationLabel"; width: parent.width; node: ctrl.PronunciationLabel }
        RichLabel { objectName: "finalStoryLabel"; width: parent.width; node: ctrl.FinalStoryLabel }
        TextLabel { tag: "STORY_TITLE"; color: Theme.softInk }
        RichLabel { objectName: "storyLabel"; width: parent.width; node: ctrl.StoryLabel }
        // The rest of the page lies below the fold and under the first stage's card: it is made
        // once the first frame is on screen, and the first frame does not wait for it. It takes
        // its place in the page's column as it was written there.
        Loader {
            id: pageRest
            objectName: "lessonPageRest"
            width: parent.width
            active: false
            Connections {
                target: pageRest.Window.window
                enabled: !pageRest.active
                // After the frame's own handlers, which time the frame. Qt 6.4's linter does not see
                // Qt.callLater as a method.
                function onFrameSwapped() {
                    Qt.callLater(() => { pageRest.active = true }) // qmllint disable type
                }
            }
            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
            // qmllint disable unqualified
            sourceComponent: Column {
                width: pageRest.width
                spacing: 28
                LessonPrimitivesBlock { width: parent.width; panel: ctrl.PrimitivesPanel }
                TextLabel { id: strokeOrderTitle; tag: "LES_STROKE_ORDER"; color: Theme.softInk }
                Flickable {
                    width: parent.width
                    height: 150
                    contentWidth: sod.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true
                    StrokeDiagramView { id: sod; height: 150; node: ctrl.StrokeDiagram; accessibleName: strokeOrderTitle.plainText }
                }
                TextLabel {
                    tag: "LES_EXAMPLES"
                    color: Theme.softInk
                    visible: examples.count > 0
                }
                Column {
                    objectName: "spokenExamples"
                    width: parent.width
                    spacing: 20
                    Repeater {
                        id: examples
                        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                        model: ctrl.SpokenExamplesGroup.children // qmllint disable type
                        delegate: SpokenExampleView {
                            required property SpokenExamplesPanel modelData
                            width: parent ? parent.width : 0
                            panel: modelData
                        }
                    }
                }
                RichLabel {
                    objectName: "advancedHeader"
                    visible: ctrl.AdvancedHeaderPanel.active
                    text: advancedTitle.text
                    textFormat: Text.PlainText
                    color: Theme.softInk
                    TextLabel { id: advancedTitle; tag: "LES_ADVANCED"; visible: false }
                }
                Column {
                    objectName: "advancedPanels"
                    width: parent.width
                    spacing: 20
                    Repeater {
                        // Qt 6.4's tools do not see a list of nodes (QList<Node*>) as a QML list.
                        model: ctrl.AdvancedGroup.children // qmllint disable type
                        delegate: Rectangle {
                            id: advanced
                            required property SimpleHeadBodyPanel modelData
                            objectName: "advancedPanel"
                            width: parent ? parent.width : 0
                            height: visible ? note.height + 40 : 0
                            visible: modelData.active
                            radius: 24
                            color: Theme.card
                            border.color: Theme.line
                            border.width: 3
                            Column {
                                id: note
                                x: 24
                                y: 20
                                width: parent.width - 48
                                spacing: 10
                                RichLabel { width: parent.width; node: advanced.modelData.HeadLabel; font.bold: true }
                                RichLabel { width: parent.width; node: advanced.modelData.BodyLabel }
                            }
                        }
                    }
                }
            }
            // qmllint enable unqualified
        }
    }

    LessonStagePopups {
        id: stagePopups
        objectName: "stagePopups"
        x: frame.across ? parent.width / 2 : 30
        y: scroll.y
        width: frame.across ? parent.width / 2 - 30 : parent.width - 60
        height: buttons.y - 20 - y
        visible: scroll.visible
        ctrl: ctrl
    }

    Rectangle {
        // The buttons' band, below the view and the stage cards.
        id: band
        visible: buttons.visibleChildren.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.height - buttons.y + 20
        color: Theme.background
    }
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 30
        spacing: 30
        LessonButton {
            objectName: "drawButton"
            visible: ctrl.DrawButton.active
            tag: "LES_DRAW"
            onClicked: ctrl.OnClickDrawButton()
        }
        LessonButton {
            objectName: "lessonNextButton"
            visible: ctrl.NextButton.active
            primary: true
            tag: "BTN_NEXT"
            onClicked: ctrl.OnClickNextButton()
        }
    }

    // The keyword and story above the drawing panel, with the way back to the view.
    Item {
        id: storyPanel
        objectName: "drawPhaseStoryPanel"
        readonly property DrawPhaseStoryPanel node: ctrl.DrawPhaseStoryPanel
        visible: node.active
        // Above the docked drawing panel upright, and in the room above its column across. Both
        // follow the panel as laid out now, so that a turn in the middle of the phase keeps the
        // story whole.
        x: frame.across ? drawPanel.columnX : 30
        y: 130
        width: frame.across ? drawPanel.columnWidth : parent.width - 60
        height: Math.max(0, (frame.across ? drawPanel.roomBottom : drawPanel.y - 10) - y)
        // Made the first time the phase opens, and kept: the page's first frame does not wait for a
        // story that shows only while the learner draws. Its node is filled from the start.
        Loader {
            anchors.fill: parent
            active: false
            readonly property bool wanted: storyPanel.node.active
            onWantedChanged: if (wanted) active = true
            Component.onCompleted: if (wanted) active = true
            // Qt 6.4's linter calls this file's ids unqualified inside a delegate or inline component.
            // qmllint disable unqualified
            sourceComponent: Item {
                LessonButton {
                    id: backButton
                    objectName: "drawPhaseBackButton"
                    implicitWidth: 96
                    Accessible.name: backName.text
                    onClicked: ctrl.OnClickDrawPhaseBackButton()
                    Image {
                        anchors.centerIn: parent
                        width: 44
                        height: 44
                        source: "image://asset/Pictures/UI/back?tint=333333"
                        sourceSize.width: Math.round(width)
                        sourceSize.height: Math.round(height)
                        Accessible.ignored: true
                    }
                    TextLabel { id: backName; tag: "BTN_BACK"; visible: false }
                }
                Flickable {
                    id: storyFlick
                    objectName: "drawPhaseStory"
                    anchors.left: backButton.right
                    anchors.leftMargin: 20
                    anchors.right: storyBar.left
                    anchors.rightMargin: 8
                    anchors.top: parent.top
                    // Opened, the view ends on the foot of the last whole line that fits: a line
                    // cut through its glyphs reads as broken.
                    height: storyView.height <= parent.height || storyView.footAbove(parent.height) <= 0
                            ? parent.height : storyView.footAbove(parent.height)
                    contentWidth: width
                    contentHeight: storyView.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // While scrolled, an edge may cut a line: the part of it shown fades out
                    // towards the edge.
                    readonly property var footCut: contentY + height >= contentHeight - 0.5 ? null
                                                   : storyView.lineCut(contentY + height)
                    readonly property var headCut: contentY <= 0.5 ? null : storyView.lineCut(contentY)
                    readonly property real footShown: footCut ? contentY + height - footCut.top : 0
                    readonly property real headShown: headCut ? headCut.foot - contentY : 0
                    // The story keeps its whole height here, however little room the panel has:
                    // the view scrolls it.
                    DrawPhaseStoryPanelView {
                        id: storyView
                        width: parent.width
                        panel: storyPanel.node
                    }
                }
                Rectangle {
                    anchors.left: storyFlick.left
                    anchors.right: storyFlick.right
                    anchors.bottom: storyFlick.bottom
                    height: storyFlick.footShown
                    visible: height > 0
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0) }
                        GradientStop { position: 1; color: Theme.background }
                    }
                }
                Rectangle {
                    anchors.left: storyFlick.left
                    anchors.right: storyFlick.right
                    anchors.top: storyFlick.top
                    height: storyFlick.headShown
                    visible: height > 0
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.background }
                        GradientStop { position: 1; color: Qt.rgba(Theme.background.r, Theme.background.g, Theme.background.b, 0) }
                    }
                }
                // Where the shown part lies in the whole story, when it does not fit.
                Rectangle {
                    id: storyBar
                    anchors.right: parent.right
                    width: 8
                    radius: 4
                    visible: storyFlick.contentHeight > storyFlick.height + 1
                    color: Theme.pageDot
                    y: storyFlick.visibleArea.yPosition * storyFlick.height
                    height: storyFlick.visibleArea.heightRatio * storyFlick.height
                }
            }
            // qmllint enable unqualified
        }
    }

    LessonDrawPanel {
        id: drawPanel
        objectName: "drawPanelLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: frame.across ? parent.height : frame.drawHeight
        across: frame.across
        panel: ctrl.DrawManager
    }
}
