import QtQuick
import QtQuick.Controls
import Sseugi

SceneFrame {
    controller: SettingsManager { id: ctrl }
    showSettingsButton: false

    Column {
        anchors.fill: parent
        anchors.margins: 60
        anchors.topMargin: 120
        spacing: 48
        TextLabel {
            width: parent.width
            tag: "SETTINGS_TITLE"
            font.pixelSize: Theme.titleSize
            font.bold: true
        }
        TextLabel {
            width: parent.width
            tag: "SETTINGS_LANGUAGE"
            color: Theme.softInk
        }
        ComboBox {
            id: dropdown
            objectName: "languageDropdown"
            width: parent.width
            height: 100
            font.family: Theme.fontFamily
            font.pixelSize: Theme.buttonSize
            // Each language is named in its own language.
            model: ["English", "Italiano", "Português (Brasil)", "Français", "Español"]
            currentIndex: ctrl.LanguageDropdown
            onActivated: index => ctrl.OnValueChangedLanguageDropdown(index)
        }
        AppButton {
            objectName: "resetButton"
            tag: "SETTINGS_RESET"
            onClicked: ctrl.OnClickResetDataButton()
        }
        AppButton {
            objectName: "reminderButton"
            tag: "SETTINGS_REMINDER"
            onClicked: Reminder.openDialog()
        }
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        spacing: 30
        AppButton {
            objectName: "backButton"
            visible: AppManager.appPhase !== 0
            tag: "BTN_BACK"
            onClicked: AppManager.ReturnToBookmark()
        }
        AppButton {
            objectName: "nextButton"
            // Settings is part of the course intro until the first lesson starts.
            visible: AppManager.appPhase === 0
            tag: "BTN_NEXT"
            primary: true
            onClicked: ctrl.OnClickNextButton()
        }
    }
}
