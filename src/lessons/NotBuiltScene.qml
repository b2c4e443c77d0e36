import QtQuick
import Sseugi

// An honest placeholder for screens that are not built yet.
SceneFrame {
    // Settings and about are the screen's own buttons.
    showSettingsButton: false
    Column {
        anchors.centerIn: parent
        width: parent.width - 120
        spacing: 40
        Text {
            width: parent.width
            text: SceneManager.activeScene
            color: Theme.softInk
            font.family: Theme.fontFamily
            font.pixelSize: Theme.headerSize
            horizontalAlignment: Text.AlignHCenter
        }
        TextLabel {
            width: parent.width
            tag: "NOT_BUILT_TITLE"
            font.pixelSize: Theme.titleSize
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        TextLabel {
            width: parent.width
            tag: "NOT_BUILT_BODY"
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30
            AppButton { tag: "MENU_SETTINGS"; onClicked: AppManager.OnClickSettingsButton() }
            AppButton { tag: "MENU_ABOUT"; onClicked: AppManager.OnClickAboutButton() }
        }
    }
}
