import QtQuick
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
            objectName: "reminderButton"
            tag: "SETTINGS_REMINDER"
            onClicked: Reminder.openDialog()
        }
        // Which hand writes: the drawing screens keep their controls on the other side.
        Rectangle {
            id: handToggle
            objectName: "leftHandedToggle"
            readonly property bool checked: GlobalSettings.leftHanded
            width: parent.width
            height: 100
            radius: 24
            color: handArea.pressed ? Theme.line : Theme.card
            border.color: Theme.line
            border.width: 3
            activeFocusOnTab: true
            Accessible.role: Accessible.CheckBox
            Accessible.name: handLabel.text
            Accessible.checkable: true
            Accessible.checked: checked
            Accessible.focusable: true
            Accessible.onToggleAction: ctrl.OnClickLeftHandedToggle()
            Accessible.onPressAction: ctrl.OnClickLeftHandedToggle()
            Keys.onReturnPressed: ctrl.OnClickLeftHandedToggle()
            Keys.onEnterPressed: ctrl.OnClickLeftHandedToggle()
            Keys.onSpacePressed: ctrl.OnClickLeftHandedToggle()

            TextLabel {
                id: handLabel
                anchors.left: parent.left
                anchors.leftMargin: 36
                anchors.right: handTrack.left
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                tag: "SETTINGS_LEFT_HANDED"
                font.pixelSize: Theme.buttonSize
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
                // The toggle speaks for its label.
                Accessible.ignored: true
            }
            // A switch: the knob sits right and the track fills when the setting is on.
            Rectangle {
                id: handTrack
                anchors.right: parent.right
                anchors.rightMargin: 28
                anchors.verticalCenter: parent.verticalCenter
                width: 108
                height: 60
                radius: height / 2
                color: handToggle.checked ? Theme.accentDark : Theme.card
                border.color: handToggle.checked ? Theme.accentDark : Theme.softInk
                border.width: 4
                Accessible.ignored: true
                Rectangle {
                    objectName: "leftHandedKnob"
                    width: 40
                    height: 40
                    radius: height / 2
                    anchors.verticalCenter: parent.verticalCenter
                    x: handToggle.checked ? parent.width - width - 10 : 10
                    color: handToggle.checked ? Theme.textOnAccentDark : Theme.softInk
                }
            }
            // The keyboard focus, drawn outside the row as on every button.
            Rectangle {
                objectName: "leftHandedFocusRing"
                anchors.fill: parent
                anchors.margins: -8
                radius: parent.radius + 8
                color: "transparent"
                border.color: Theme.focusRing
                border.width: 5
                visible: handToggle.activeFocus
            }
            MouseArea {
                id: handArea
                anchors.fill: parent
                onClicked: ctrl.OnClickLeftHandedToggle()
            }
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
