import QtQuick
import Sseugi

SceneFrame {
    controller: SettingsManager { id: ctrl }
    showSettingsButton: false

    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 60
        anchors.topMargin: 120
        anchors.bottomMargin: parent.height - buttons.y + 30
        // The rows close up on a short window so that all of them stay above the buttons.
        spacing: {
            let rowsHeight = 0;
            for (let i = 0; i < children.length; ++i)
                rowsHeight += children[i].height;
            const gaps = Math.max(1, children.length - 1);
            return Math.max(16, Math.min(48, (height - rowsHeight) / gaps));
        }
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
        LanguageChooser {
            objectName: "languageDropdown"
            width: parent.width
            currentIndex: ctrl.LanguageDropdown
            onActivated: index => ctrl.OnValueChangedLanguageDropdown(index)
        }
        TextLabel {
            width: parent.width
            tag: "SETTINGS_SCRIPT"
            color: Theme.softInk
        }
        ChoiceDropdown {
            objectName: "scriptDropdown"
            width: parent.width
            // In the controller's order; LocIndex makes the names follow the language.
            options: AppManager.LocIndex >= 0 ? [
                { name: AppManager.GetLoc("MENU_HANGUL"), glyph: "한" },
                { name: AppManager.GetLoc("MENU_HIRAGANA"), glyph: "あ" },
                { name: AppManager.GetLoc("MENU_KATAKANA"), glyph: "ア" }
            ] : []
            label: AppManager.LocIndex >= 0 ? AppManager.GetLoc("SETTINGS_SCRIPT") : ""
            // A refused choice leaves the property unchanged, and the box shows it.
            currentIndex: ctrl.ScriptDropdown
            onActivated: index => ctrl.OnValueChangedScriptDropdown(index)
        }
        AppButton {
            objectName: "resetButton"
            tag: "SETTINGS_RESET"
            onClicked: ctrl.OnClickResetDataButton()
        }
        AppButton {
            objectName: "transferButton"
            tag: "SETTINGS_TRANSFER"
            onClicked: ctrl.OnClickTransferButton()
        }
        AppButton {
            objectName: "reminderButton"
            tag: "SETTINGS_REMINDER"
            onClicked: Reminder.openDialog()
        }
        // Which hand writes: the drawing screens keep their controls on the other side.
        SettingsToggle {
            name: "leftHanded"
            tag: "SETTINGS_LEFT_HANDED"
            checked: GlobalSettings.leftHanded
            onToggled: ctrl.OnClickLeftHandedToggle()
        }
        // Each stroke judged on the box's own coordinates, not in the frame of the letter.
        SettingsToggle {
            name: "strictSize"
            tag: "SETTINGS_STRICT_SIZE"
            checked: GlobalSettings.strictSizeAndPlace
            onToggled: ctrl.OnClickStrictSizeToggle()
        }
    }
    Row {
        id: buttons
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
    ProgressFileDialogs { transfer: ctrl.transfer }
}
