import QtQuick
import Sseugi

// The lesson of a kana character: the view with the two-coloured keyword, the stage popups over
// it, and the drawing phase docked below.
SceneFrame {
    id: frame
    objectName: "lessonPlainView"
    controller: LessonManager { id: ctrl }
    laysOutAcross: true
    // Across, the view keeps to the room above the drawing panel's column while the panel shows.
    readonly property bool besideDrawing: across && ctrl.DrawManager.active
    CounterTints { counter: ctrl.LessonProgCounter }
    CounterTints { counter: ctrl.DrawManager.CompletedRepCounter }
    readonly property real drawHeight: 1040

    LessonScrollArea {
        id: scroll
        objectName: "lessonScrollView"
        x: frame.besideDrawing ? drawPanel.columnX : ctrl.ScrollView.offsetLeft
        y: 130
        // Across, a stage card stands beside the view instead of over its foot.
        width: frame.besideDrawing ? drawPanel.columnWidth
               : (frame.across && stagePopups.visible && stagePopups.cardShown ? stagePopups.x - 20
                                                                               : parent.width) - x
        // The view ends where the buttons' band or a stage card begins: nothing is drawn over a
        // text it shows, and what lies below scrolls up into sight whole.
        height: Math.max(0, Math.min(frame.besideDrawing ? drawPanel.roomBottom
                                                         : parent.height - ctrl.ScrollView.offsetBottom,
                                     band.visible ? band.y : parent.height,
                                     stagePopups.visible && !frame.across
                                     ? stagePopups.y + stagePopups.coverTop - 20
                                     : parent.height) - y)
        pageHeight: parent.height - y - ctrl.ScrollView.offsetBottom
        view: ctrl.ScrollView
        targets: [{ item: romajiPanel, node: ctrl.RomajiPanel },
                  { item: keywordPanel, node: ctrl.KeywordPanel }]

        LessonHeaderBlock { width: parent.width; ctrl: ctrl }
        LessonThumbnails { width: parent.width; ctrl: ctrl }
        Row {
            id: romajiPanel
            objectName: "romajiPanel"
            spacing: 24
            RichLabel {
                objectName: "romajiLabel"
                node: ctrl.RomajiLabel
                font.pixelSize: 80
                font.bold: true
                wrapMode: Text.NoWrap
            }
            LessonButton {
                objectName: "kanaSpeechButton"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 96
                // What it plays: the character's sound.
                Accessible.name: playName.plainText + ": " + ctrl.RomajiLabel.plainText
                Image {
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    source: "image://asset/Pictures/UI/play?tint=" + String(Theme.accentDark).substring(1)
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    Accessible.ignored: true
                }
                onClicked: ctrl.OnClickKanaSpeechButton()
                TextLabel { id: playName; tag: "LES_PLAY"; visible: false }
            }
        }
        Item {
            id: keywordPanel
            width: parent.width
            height: keywordLabel.height
            visible: ctrl.KeywordPanel.active
            RichLabel {
                id: keywordLabel
                objectName: "keywordLabel"
                width: parent.width
                node: ctrl.KeywordLabel
                font.pixelSize: Theme.titleSize
                font.bold: true
            }
        }
        RichLabel { objectName: "finalStoryLabel"; width: parent.width; node: ctrl.FinalStoryLabel }
        RichLabel { objectName: "storyLabel"; width: parent.width; node: ctrl.StoryLabel }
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
    }

    LessonStagePopups {
        id: stagePopups
        objectName: "stagePopups"
        x: frame.across ? parent.width / 2 : 30
        y: scroll.y
        width: frame.across ? parent.width / 2 - 30 : parent.width - 60
        height: buttons.y - 20 - y
        // Over the narrow band the docked drawing panel leaves, a popup would hide the keyword
        // the view scrolled to; the stages wait there until the drawing phase is over.
        visible: !ctrl.DrawManager.active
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
