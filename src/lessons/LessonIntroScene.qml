import QtQuick
import Sseugi

SceneFrame {
    controller: LessonIntroManager { id: ctrl }
    headerLabel: ctrl.HeaderLabel
    CounterTints { counter: ctrl.LessonProgCounter }

    Column {
        x: 60
        width: parent.width - 120
        spacing: 36
        CounterView {
            anchors.horizontalCenter: parent.horizontalCenter
            counter: ctrl.LessonProgCounter
        }
        RichLabel {
            objectName: "titleLabel"
            width: parent.width
            node: ctrl.TitleLabel
            font.pixelSize: Theme.titleSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        RichLabel {
            objectName: "bodyLabel"
            width: parent.width
            node: ctrl.BodyLabel
            lineHeight: 1.2
        }
    }
    // Letters due come back before the new lesson, if the learner wants them.
    AppButton {
        objectName: "reviewButton"
        visible: ctrl.ReviewLabel.active
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: startButton.top
        anchors.bottomMargin: 32
        width: Math.min(implicitWidth, parent.width - 120)
        text: ctrl.ReviewLabel.text
        accessibleName: ctrl.ReviewLabel.plainText
        onClicked: ctrl.OnClickReviewButton()
    }
    AppButton {
        id: startButton
        objectName: "startButton"
        visible: ctrl.canStart
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        primary: true
        tag: "BTN_START"
        onClicked: ctrl.OnClickStartButton()
    }
}
