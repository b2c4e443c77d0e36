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
            Accessible.name: AppManager.LocIndex >= 0 ? AppManager.GetLoc("SETTINGS_LANGUAGE") : ""
        }
        TextLabel {
            width: parent.width
            tag: "SETTINGS_SCRIPT"
            color: Theme.softInk
        }
        ComboBox {
            id: scriptChooser
            objectName: "scriptDropdown"
            width: parent.width
            height: 100
            font.family: Theme.fontFamily
            font.pixelSize: Theme.buttonSize
            // In the controller's order; LocIndex makes the names follow the language.
            model: AppManager.LocIndex >= 0 ? [AppManager.GetLoc("MENU_HANGUL"),
                                               AppManager.GetLoc("MENU_HIRAGANA"),
                                               AppManager.GetLoc("MENU_KATAKANA")] : []
            currentIndex: ctrl.ScriptDropdown
            onActivated: index => {
                ctrl.OnValueChangedScriptDropdown(index)
                // A refused choice leaves the property unchanged; show it again.
                currentIndex = Qt.binding(() => ctrl.ScriptDropdown)
            }
            Accessible.name: AppManager.LocIndex >= 0 ? AppManager.GetLoc("SETTINGS_SCRIPT") : ""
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
            // Back to where the learner was, the course intro included: leaving the settings
            // never finishes the intro; Next does.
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
