/*
 * Passes each settings choice on to the app or the global settings and keeps only the two chooser
 * indexes for the view. Start reads both indexes back from the app, and runs again whenever the
 * store reports a replaced record. The choosers drop out-of-range or unchanged values. Reset and
 * transfer first open an alert, whose callback acts on the index of the pressed button.
 */
#include "menu/SettingsManager.h"

#include "core/AppManager.h"
#include "core/GlobalSettings.h"
#include "core/UserdataStore.h"
#include "widgets/AlertDialog.h"

namespace sseugi {

SettingsManager::SettingsManager(QObject* parent) : SceneController(parent) {
    m_transfer = new ProgressTransfer(this);
}

// Call once: a second call would connect the reload again. Without a store the choosers are not
// refreshed after an import.
void SettingsManager::init(const Services& services) {
    SceneController::init(services);
    m_transfer->init(services);
    // An imported record may follow another script or speak another language.
    if (services.store)
        connect(services.store, &UserdataStore::replaced, this, [this] { Start(); });
}

void SettingsManager::OnClickTransferButton() {
    AppManager* app = this->app();
    AlertDialog::CreateFromTemplate(app->overlay())
        ->Show(app->GetLoc(QStringLiteral("PROGRESS_TRANSFER_TITLE")),
               app->GetLoc(QStringLiteral("PROGRESS_TRANSFER_BODY")),
               QStringList{app->GetLoc(QStringLiteral("POPUP_RESET_CANCEL")),
                           app->GetLoc(QStringLiteral("PROGRESS_IMPORT")),
                           app->GetLoc(QStringLiteral("PROGRESS_EXPORT"))},
               [this](int i) { TransferAlertHandler(i); });
}

// The index follows the order of the texts given to Show: 0 cancels, 1 imports, 2 exports. Cancel
// needs no branch, as other indexes do nothing.
void SettingsManager::TransferAlertHandler(int buttonIndex) {
    if (buttonIndex == 1)
        m_transfer->OnClickImportButton();
    else if (buttonIndex == 2)
        m_transfer->OnClickExportButton();
}

void SettingsManager::Start() {
    // Set without raising the change event, so opening the screen saves nothing.
    m_dropdown = app()->LocIndex();
    emit dropdownChanged();
    m_script = choiceOfScript(app()->userdata().kanaSet);
    emit scriptDropdownChanged();
}

// Inverse of choiceOfScript for 0 to 2; any other index falls back to Hangul.
sseugi::KanaSet SettingsManager::scriptOfChoice(int index) {
    switch (index) {
    case 1:
        return KanaSet::Hiragana;
    case 2:
        return KanaSet::Katakana;
    default:
        return KanaSet::Hangul;
    }
}

int SettingsManager::choiceOfScript(sseugi::KanaSet kanaSet) {
    switch (kanaSet) {
    case KanaSet::Hiragana:
        return 1;
    case KanaSet::Katakana:
        return 2;
    default:
        return 0;
    }
}

void SettingsManager::OnValueChangedScriptDropdown(int value) {
    if (value < 0 || value > 2 || value == m_script)
        return;
    AppManager* app = this->app();
    app->chooseScript(scriptOfChoice(value));
    // The chooser shows the script the course follows now, also when the choice was refused.
    m_script = choiceOfScript(app->userdata().kanaSet);
    // Emitted even when the index is unchanged, so the view can drop a refused pick: with Hangul
    // followed and 2 refused, m_script stays 0 while the view may still show 2.
    emit scriptDropdownChanged();
}

void SettingsManager::OnValueChangedLanguageDropdown(int value) {
    if (value < 0 || value >= LanguageCount || value == m_dropdown)
        return;
    // The index is stored before the app is told, so a repeat of the same value from the view
    // stops at the check above.
    m_dropdown = value;
    emit dropdownChanged();
    chooseLanguage(app(), value);
}

// False covers a null app, an unknown index and the language already spoken; in these cases the
// app is not called.
bool SettingsManager::chooseLanguage(AppManager* app, int value) {
    if (!app || value < 0 || value >= LanguageCount || value == app->LocIndex())
        return false;
    app->OnChangedLanguage(value);
    return true;
}

void SettingsManager::OnClickLeftHandedToggle() {
    GlobalSettings* settings = this->settings();
    settings->setLeftHanded(!settings->leftHanded()); // commits the record
}

void SettingsManager::OnClickStrictSizeToggle() {
    GlobalSettings* settings = this->settings();
    settings->setStrictSizeAndPlace(!settings->strictSizeAndPlace()); // commits the record
}

void SettingsManager::OnClickResetDataButton() {
    AppManager* app = this->app();
    AlertDialog::CreateFromTemplate(app->overlay())
        ->Show(app->GetLoc(QStringLiteral("POPUP_RESET_HEADER")),
               app->GetLoc(QStringLiteral("POPUP_RESET_BODY")),
               QStringList{app->GetLoc(QStringLiteral("POPUP_RESET_CANCEL")),
                           app->GetLoc(QStringLiteral("POPUP_RESET_RESET"))},
               [this](int i) { ResetDataAlertHandler(i); });
}

// Index 0 is the cancel text, listed first in the alert, so it must stay first there.
void SettingsManager::ResetDataAlertHandler(int buttonIndex) {
    if (buttonIndex != 0)
        app()->ResetProgress();
}

void SettingsManager::OnClickNextButton() {
    app()->AppIntroComplete();
}

} // namespace sseugi
