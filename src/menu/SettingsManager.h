#pragma once

#include "core/SceneController.h"

namespace sseugi {

// The "Settings" scene: the language dropdown, the progress reset and the next button.
class SettingsManager : public SceneController {
    Q_OBJECT
    QML_ELEMENT
    // The dropdown's index; the view shows it and reports the learner's choice.
    Q_PROPERTY(int LanguageDropdown READ languageDropdown NOTIFY dropdownChanged)

public:
    using SceneController::SceneController;

    int languageDropdown() const { return m_dropdown; }
    // The dropdown's change event, raised by the view when the learner picks a language.
    Q_INVOKABLE void OnValueChangedLanguageDropdown(int value);
    Q_INVOKABLE void OnClickResetDataButton();
    void ResetDataAlertHandler(int buttonIndex);
    Q_INVOKABLE void OnClickNextButton();

signals:
    void dropdownChanged();

protected:
    void Start() override;

private:
    int m_dropdown = 0;
};

} // namespace sseugi
