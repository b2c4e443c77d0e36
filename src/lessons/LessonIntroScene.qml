import QtQuick
import Sseugi

Rectangle {
    id: root
    color: Theme.background
    x: ctrl.rect.anchoredX
    LessonIntroManager { id: ctrl
        lessonCounter.defaultColor: Theme.line
        lessonCounter.currentColor: Theme.accent
        lessonCounter.previousColor: Theme.accentDark
    }

    Column {
        x: 60
        y: 120
        width: parent.width - 120
        spacing: 36
        RichLabel {
            width: parent.width
            node: ctrl.HeaderLabel
            color: Theme.accentDark
            font.pixelSize: Theme.headerSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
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
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        primary: true
        tag: "BTN_START"
        onClicked: ctrl.OnClickStartButton()
    }
    AppButton {
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        implicitWidth: 96
        text: "⚙"
        onClicked: AppManager.OnClickSettingsButton()
    }
}
