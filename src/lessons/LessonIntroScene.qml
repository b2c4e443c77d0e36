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
    AppButton {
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
