import QtQuick
import Sseugi

// The settings in one column upright. Across, right of the menu button, the rows run on into a
// second column once the first is full: the language and the course beside the buttons and the
// toggles.
SceneFrame {
    id: frame
    controller: SettingsManager { id: ctrl }
    showSettingsButton: false
    laysOutAcross: true

    Flow {
        id: column
        flow: Flow.TopToBottom
        x: frame.across ? 24 + 96 + 24 : 60
        y: frame.across ? 40 : 120
        width: parent.width - x - 60
        // Upright the rows never run on into a second column; across they do, at the buttons.
        readonly property real room: frame.across ? parent.height - y - 40
                                                  : parent.height - y - (parent.height - buttons.y + 30)
        height: frame.across ? room : Math.max(room, childrenRect.height + 1)
        readonly property real cellWidth: frame.across ? (width - 60) / 2 : width
        // The rows close up on a short window so that all of them stay above the buttons.
        spacing: {
            if (frame.across)
                return 22;
            let rowsHeight = 0;
            let rows = 0;
            for (let i = 0; i < children.length; ++i) {
                if (!children[i].visible)
                    continue;
                rowsHeight += children[i].height;
                ++rows;
            }
            const gaps = Math.max(1, rows - 1);
            return Math.max(16, Math.min(48, (room - rowsHeight) / gaps));
        }
        TextLabel {
            width: column.cellWidth
            tag: "SETTINGS_TITLE"
            font.pixelSize: Theme.titleSize
            font.bold: true
        }
        TextLabel {
            width: column.cellWidth
            tag: "SETTINGS_LANGUAGE"
            color: Theme.softInk
        }
        LanguageChooser {
            objectName: "languageDropdown"
            width: column.cellWidth
            currentIndex: ctrl.LanguageDropdown
            onActivated: index => ctrl.OnValueChangedLanguageDropdown(index)
        }
        TextLabel {
            width: column.cellWidth
            tag: "SETTINGS_SCRIPT"
            color: Theme.softInk
        }
        ChoiceDropdown {
            id: scriptChooser
            objectName: "scriptDropdown"
            width: column.cellWidth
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
        // Across, the first column ends with the course, and Back and Next stand under it: this
        // fills the rest of that column so the buttons and toggles run on into the second.
        Item {
            id: columnBreak
            visible: frame.across
            width: column.cellWidth
            height: Math.max(0, column.room - scriptChooser.y - scriptChooser.height - column.spacing)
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
            width: column.cellWidth
            tag: "SETTINGS_LEFT_HANDED"
            checked: GlobalSettings.leftHanded
            onToggled: ctrl.OnClickLeftHandedToggle()
        }
        // Each stroke judged on the box's own coordinates, not in the frame of the letter.
        SettingsToggle {
            name: "strictSize"
            width: column.cellWidth
            tag: "SETTINGS_STRICT_SIZE"
            checked: GlobalSettings.strictSizeAndPlace
            onToggled: ctrl.OnClickStrictSizeToggle()
        }
    }
    Row {
        id: buttons
        // Across, under the first column.
        x: frame.across ? column.x : (parent.width - width) / 2
        y: frame.across ? column.y + scriptChooser.y + scriptChooser.height + 40
                        : parent.height - height - 80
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
