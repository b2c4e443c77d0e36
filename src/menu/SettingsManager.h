#pragma once

#include "core/Content.h"
#include "core/SceneController.h"
#include "progress/ProgressTransfer.h"

namespace sseugi {

// The "Settings" scene: the language dropdown, the script chooser, the progress reset, the
// left-handed toggle and the next button.
class SettingsManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    // The dropdown's index; the view shows it and reports the learner's choice.
    Q_PROPERTY(int LanguageDropdown READ languageDropdown NOTIFY dropdownChanged)
    // The script chooser's index: 0 Hangul (the default course), 1 Hiragana, 2 Katakana.
    Q_PROPERTY(int ScriptDropdown READ scriptDropdown NOTIFY scriptDropdownChanged)
    // The export and import of the learner's progress, as the Progress screen offers them.
    Q_PROPERTY(sseugi::ProgressTransfer* transfer READ transfer CONSTANT)

public:
    explicit SettingsManager(QObject* parent = nullptr);
    void init(const Services& services) override;
    ProgressTransfer* transfer() const { return m_transfer; }
    // Asks whether to export or import the progress, then opens that file dialog.
    Q_INVOKABLE void OnClickTransferButton();
    void TransferAlertHandler(int buttonIndex);

    int languageDropdown() const { return m_dropdown; }
    // The dropdown's change event, raised by the view when the learner picks a language.
    Q_INVOKABLE void OnValueChangedLanguageDropdown(int value);
    // The learner's choice of language, wherever it is offered: the interface speaks it at once
    // and the record keeps it. A language the app does not have, or the one spoken, changes
    // nothing. True when the language changed.
    static bool chooseLanguage(AppManager* app, int value);
    int scriptDropdown() const { return m_script; }
    // The chooser's change event: the course turns to that script (AppManager::chooseScript).
    // A script that cannot be chosen leaves the chooser on the script followed.
    Q_INVOKABLE void OnValueChangedScriptDropdown(int value);
    static sseugi::KanaSet scriptOfChoice(int index);
    static int choiceOfScript(sseugi::KanaSet kanaSet);
    // The left-handed toggle: turns the setting over and keeps it in the settings file.
    Q_INVOKABLE void OnClickLeftHandedToggle();
    // The drawing phase's fixed-area judgement on or off, saved at once.
    Q_INVOKABLE void OnClickStrictSizeToggle();
    Q_INVOKABLE void OnClickResetDataButton();
    void ResetDataAlertHandler(int buttonIndex);
    Q_INVOKABLE void OnClickNextButton();

signals:
    void dropdownChanged();
    void scriptDropdownChanged();

protected:
    void Start() override;

private:
    int m_dropdown = 0;
    int m_script = 0;
    ProgressTransfer* m_transfer = nullptr;
};

} // namespace sseugi
