#pragma once

#include "core/MenuHost.h"
#include "menu/MenuButtons.h"
#include "menu/MenuListModel.h"
#include "platform/Node.h"
#include "platform/QmlSingleton.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace sseugi {

class AppManager;
class SceneManager;

// The slide-in menu and the scene loader that covers a scene change with a short fade while the
// menu is open. One lives for the whole run, beside the app flow controller, which reaches it as
// its MenuHost.
class AppMenu : public QObject, public MenuHost, public QmlSingleton<AppMenu> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(sseugi::Node* root READ root CONSTANT)
    Q_PROPERTY(sseugi::Node* menuPanel READ menuPanel CONSTANT)
    Q_PROPERTY(sseugi::ImageNode* fadePanel READ fadePanel CONSTANT)
    Q_PROPERTY(sseugi::Node* touchFilter READ touchFilter CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY openChanged)
    Q_PROPERTY(sseugi::Node* ContentRT READ contentRT CONSTANT)
    // The rows the view shows: ContentRT's buttons, one row each, in order.
    Q_PROPERTY(sseugi::MenuListModel* rows READ rows CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* VersionLabel READ versionLabel CONSTANT)

public:
    // Not default-constructible, so that QML takes the app's through create().
    AppMenu(AppManager* app, SceneManager& scenes, QObject* parent = nullptr);
    ~AppMenu() override;

    static constexpr double FadeSeconds = 0.1;
    static constexpr double SlideSeconds = 0.3;
    // Taps on the logo that reveal the developer buttons.
    static constexpr int RevealTapCount = 7;

    bool IsOpen() const override { return _isOpen; }
    // Fills the menu with these contents and slides it in, pushing the scene aside. While the
    // menu is open or sliding this does nothing: restarting would snap the panel back to the
    // left edge.
    void Open(const MenuContents& contents) override;
    const MenuContents& contents() const { return m_contents; }
    Q_INVOKABLE void Hide();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void OnClickCloseButton() { Close(); }
    Q_INVOKABLE void LoadScene(const QString& sceneName) override;
    // A slide or a fade is running (the touch filter is up).
    bool isAnimating() const { return m_animating; }

    // The parents' handlers; each parent's own toggle runs after them.
    Q_INVOKABLE void OnClickHiraganaButton() { toggleCharButtons(_hiraCharBtns); }
    Q_INVOKABLE void OnClickKatakanaButton() { toggleCharButtons(_kataCharBtns); }
    Q_INVOKABLE void OnClickHangulButton() { toggleCharButtons(_hangulCharBtns); }
    Q_INVOKABLE void OnClickPracticeButton();
    Q_INVOKABLE void OnClickWordsButton();
    Q_INVOKABLE void OnClickResetDataButton();
    void ResetDataAlertHandler(int buttonIndex);
    Q_INVOKABLE void OnClickAppLogo();

    void ClearCharButtons();
    void CreateCharButtons(const QList<CharMenuBtnData>& btnData, sseugi::KanaSet kanaSet);
    void UpdatePracButtons(const QList<PracButtonData>& pracBtnData);
    // The words written, one button each under their parent, which shows only when there are any.
    void UpdateWordButtons(const QList<WrittenWord>& words);
    // What a word's button plays its recording through.
    void setAudio(AudioManager* audio) { m_audio = audio; }

    Node* root() const { return m_root; }
    Node* menuPanel() const { return _menuPanel; }
    ImageNode* fadePanel() const { return _fadePanel; }
    Node* touchFilter() const { return _touchFilter; }
    Node* contentRT() const { return ContentRT; }
    MenuListModel* rows() const { return m_rows; }
    LabelNode* versionLabel() const { return VersionLabel; }
    ReviewMenuButton* reviewButton() const { return ReviewButton; }
    MenuEntry* bookmarkButton() const { return BookmarkButton; }
    MenuEntry* bonusLessonButton() const { return BonusLessonButton; }
    MenuEntry* skipIntroButton() const { return SkipIntroButton; }
    MenuEntry* aboutButton() const { return AboutButton; }
    KanaSetMenuButton* hiraganaButton() const { return HiraganaButton; }
    KanaSetMenuButton* katakanaButton() const { return KatakanaButton; }
    KanaSetMenuButton* hangulButton() const { return HangulButton; }
    ParentMenuButton* practiceParentButton() const { return PracticeParentButton; }
    const QList<PracticeMenuButton*>& practiceButtons() const { return PracticeButtons; }
    ParentMenuButton* wordsParentButton() const { return WordsParentButton; }
    const QList<WordMenuButton*>& wordButtons() const { return m_wordButtons; }
    const QList<MenuEntry*>& debugButtons() const { return DebugButtons; }
    // The developer button that opens the developer menu; app/ connects it.
    MenuEntry* developerMenuButton() const { return DebugButtons.first(); }
    const QList<CharacterMenuButton*>& charButtons(sseugi::KanaSet kanaSet) const;
    int consecutiveIconTapCount() const { return consecutiveIconTaps; }
    // Test and menu-opening support: the state after the opening slide has finished.
    void setOpenForTest();

signals:
    void openChanged();

private:
    // The panel slides in (or out) over SlideSeconds, the scene with it; then done runs.
    void slide(bool open, std::function<void()> done);
    void toggleCharButtons(const QList<CharacterMenuButton*>& buttons);
    MenuEntry* entry(const QString& name, const QString& tag, void (AppManager::*handler)());

    AppManager* m_app = nullptr;
    SceneManager& m_scenes;
    MenuContents m_contents;
    Node* m_root = nullptr;
    Node* _menuPanel = nullptr;
    ImageNode* _fadePanel = nullptr;
    Node* _touchFilter = nullptr;
    ReviewMenuButton* ReviewButton = nullptr;
    Node* ContentRT = nullptr;
    MenuListModel* m_rows = nullptr;
    LabelNode* VersionLabel = nullptr;
    MenuEntry* BookmarkButton = nullptr;
    MenuEntry* BonusLessonButton = nullptr;
    MenuEntry* SkipIntroButton = nullptr;
    MenuEntry* AboutButton = nullptr;
    KanaSetMenuButton* HiraganaButton = nullptr;
    KanaSetMenuButton* KatakanaButton = nullptr;
    KanaSetMenuButton* HangulButton = nullptr;
    ParentMenuButton* PracticeParentButton = nullptr;
    CharacterMenuButton* CharacterButtonTemplate = nullptr;
    QList<PracticeMenuButton*> PracticeButtons;
    ParentMenuButton* WordsParentButton = nullptr;
    QList<WordMenuButton*> m_wordButtons;
    AudioManager* m_audio = nullptr;
    QList<MenuEntry*> DebugButtons;
    QList<CharacterMenuButton*> _hiraCharBtns;
    QList<CharacterMenuButton*> _kataCharBtns;
    QList<CharacterMenuButton*> _hangulCharBtns;
    bool _isOpen = false;
    bool m_animating = false;
    int consecutiveIconTaps = 0;
};

} // namespace sseugi
