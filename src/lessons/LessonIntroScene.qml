import QtQuick
import Sseugi

// The lesson's intro: where the lesson stands in the course, its title, its words and Start (and
// the letters due, when there are). Across, the counter and the title stand in the square on the
// left; the words scroll in the column beside it, above the buttons.
SceneFrame {
    id: frame
    controller: LessonIntroManager { id: ctrl }
    headerLabel: ctrl.HeaderLabel
    laysOutAcross: true
    CounterTints { counter: ctrl.LessonProgCounter }

    CounterView {
        id: counter
        x: frame.across ? frame.leadX + (frame.leadSide - width) / 2 : StageLayout.centred(parent.width, width)
        // The content area starts under the header; across, the square starts under the corner
        // buttons.
        y: frame.across ? StageLayout.cornerBand - parent.y : 0
        counter: ctrl.LessonProgCounter
    }
    RichLabel {
        id: title
        objectName: "titleLabel"
        x: frame.across ? frame.leadX + 30 : 60
        y: counter.y + counter.height + 36
        width: frame.across ? frame.leadSide - 60 : parent.width - 120
        node: ctrl.TitleLabel
        font.pixelSize: Theme.titleSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
    }
    Flickable {
        id: bodyView
        objectName: "bodyView"
        readonly property real startY: frame.across ? counter.y : title.y + title.height + 36
        x: frame.across ? frame.restX : 60
        y: startY
        width: frame.across ? Math.min(frame.readableWidth, frame.restWidth) : parent.width - 120
        // Upright the words run on as they always have; across they scroll above the buttons.
        height: frame.across ? Math.max(0, buttonsTop - 30 - startY) : body.height
        readonly property real buttonsTop: reviewButton.visible ? reviewButton.y : startButton.y
        contentWidth: width
        contentHeight: body.height
        clip: frame.across
        interactive: frame.across && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        FocusInView { flickable: bodyView; blocks: bodyBlocks }
        Column {
            id: bodyBlocks
            width: parent.width
            RichLabel {
                id: body
                objectName: "bodyLabel"
                width: parent.width
                node: ctrl.BodyLabel
                lineHeight: 1.2
            }
        }
    }
    // Letters due come back before the new lesson, if the learner wants them.
    AppButton {
        id: reviewButton
        objectName: "reviewButton"
        visible: ctrl.ReviewLabel.active
        x: (frame.across ? frame.restX + (frame.restWidth - width) / 2 : StageLayout.centred(parent.width, width))
        y: startButton.y - 32 - height
        width: Math.min(implicitWidth, (frame.across ? frame.restWidth : parent.width - 120))
        text: ctrl.ReviewLabel.text
        accessibleName: ctrl.ReviewLabel.plainText
        onClicked: ctrl.OnClickReviewButton()
    }
    AppButton {
        id: startButton
        objectName: "startButton"
        visible: ctrl.canStart
        x: (frame.across ? frame.restX + (frame.restWidth - width) / 2 : StageLayout.centred(parent.width, width))
        y: parent.height - height - (frame.across ? 40 : 80)
        primary: true
        tag: "BTN_START"
        onClicked: ctrl.OnClickStartButton()
    }
}
