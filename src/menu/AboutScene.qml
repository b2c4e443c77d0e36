import QtQuick
import Sseugi

SceneFrame {
    showSettingsButton: false
    Column {
        anchors.fill: parent
        anchors.margins: 60
        anchors.topMargin: 120
        spacing: 40
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "image://asset/Pictures/icon"
            sourceSize.width: 220
            sourceSize.height: 220
            // The title under it names the app.
            Accessible.ignored: true
        }
        TextLabel {
            width: parent.width
            tag: "ABOUT_TITLE"
            font.pixelSize: Theme.titleSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        TextLabel {
            width: parent.width
            tag: "ABOUT_BODY"
        }
        Text {
            width: parent.width
            text: "v" + AppManager.version
            color: Theme.softInk
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodySize
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
    AppButton {
        objectName: "backButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        tag: "BTN_BACK"
        primary: true
        onClicked: AppManager.ReturnToBookmark()
    }
}
