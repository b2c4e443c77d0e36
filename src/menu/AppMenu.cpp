/*
 * Builds the sliding menu once, refills it at each accepted Open, and drives its slide, its fade
 * and its scene changes. The constructor lays out the buttons under ContentRT; Open sets their
 * state from a MenuContents, rebuilds the letter and word buttons, collapses the parents and calls
 * slide, which ends in a callback. LoadScene hides a scene change behind the fade panel and then
 * closes the menu. The flags _isOpen and m_animating tie these together: Open and Close refuse to
 * start while a slide or fade runs, so a sequence must lower m_animating at its end or the menu
 * stays stuck.
 */
#include "menu/AppMenu.h"

#include "core/AppManager.h"
#include "core/SceneController.h"
#include "core/SceneNames.h"
#include "platform/Node.h"
#include "platform/Paths.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "widgets/AlertDialog.h"

#include <QPointer>

namespace sseugi {

AppMenu::AppMenu(AppManager* app, SceneManager& scenes, QObject* parent)
    : QObject(parent), m_app(app), m_scenes(scenes) {
    setObjectName(QStringLiteral("AppMenu"));
    m_root = new Node(QStringLiteral("AppMenu"));
    // The root has no parent node, so the QObject parent set here is what ties its lifetime to the
    // menu.
    m_root->setParent(this);
    _menuPanel = new Node(QStringLiteral("MenuPanel"), m_root);
    _menuPanel->setSize({650, 1334});
    _fadePanel = new ImageNode(QStringLiteral("FadePanel"), m_root);
    _fadePanel->setColor(QColor::fromRgbF(1, 1, 1, 0));
    _touchFilter = new Node(QStringLiteral("TouchFilter"), m_root);
    _touchFilter->hide();

    // A hidden prototype that CreateCharButtons copies for each letter. It hangs under the root
    // and not under ContentRT, so it does not count as a sibling of the real buttons.
    CharacterButtonTemplate = new CharacterMenuButton(QStringLiteral("CharacterButton"), m_root);
    CharacterButtonTemplate->setApp(m_app);
    CharacterButtonTemplate->setSize({650, 150});
    CharacterButtonTemplate->hide();

    // The buttons in display order: the course first, then the scripts and practice, then the
    // pages; the developer buttons last, hidden until revealed.
    ContentRT = new Node(QStringLiteral("ContentRT"), _menuPanel);
    m_rows = new MenuListModel(this);
    m_rows->setSource(ContentRT);
    // Letters due for review come first: they are what the learner is about to forget.
    ReviewButton = new ReviewMenuButton(QStringLiteral("ReviewButton"), ContentRT);
    ReviewButton->hide();
    // The receiver is the menu, so the connection ends with it. The captured pointer is null when
    // the menu was built without an app, and the click then does nothing.
    connect(ReviewButton, &Node::clicked, this, [app = m_app] {
        if (app)
            app->ReviewDueLetters();
    });
    BookmarkButton = entry(QStringLiteral("BookmarkButton"), QStringLiteral("MENU_BOOKMARK"),
                           &AppManager::ReturnToBookmark);
    SkipIntroButton = entry(QStringLiteral("SkipIntroButton"), QStringLiteral("MENU_SKIP_INTRO"),
                            &AppManager::OnClickSkipIntroButton);
    BonusLessonButton = entry(QStringLiteral("BonusLessonButton"), QStringLiteral("MENU_BONUS"),
                              &AppManager::OnClickBonusLessonButton);
    HangulButton = new KanaSetMenuButton(KanaSet::Hangul, QStringLiteral("HangulButton"),
                                         QStringLiteral("MENU_HANGUL"), ContentRT);
    HiraganaButton = new KanaSetMenuButton(KanaSet::Hiragana, QStringLiteral("HiraganaButton"),
                                           QStringLiteral("MENU_HIRAGANA"), ContentRT);
    KatakanaButton = new KanaSetMenuButton(KanaSet::Katakana, QStringLiteral("KatakanaButton"),
                                           QStringLiteral("MENU_KATAKANA"), ContentRT);
    connect(HangulButton, &Node::clicked, this, &AppMenu::OnClickHangulButton);
    connect(HiraganaButton, &Node::clicked, this, &AppMenu::OnClickHiraganaButton);
    connect(KatakanaButton, &Node::clicked, this, &AppMenu::OnClickKatakanaButton);
    PracticeParentButton = new ParentMenuButton(QStringLiteral("PracticeParentButton"),
                                                QStringLiteral("MENU_PRACTICE"), ContentRT);
    connect(PracticeParentButton, &Node::clicked, this, &AppMenu::OnClickPracticeButton);
    // The modes whose lists can fill; the kana modes never hold a question.
    const struct {
        // The names and tags are plain char pointers because QStringLiteral needs a literal on the
        // spot; the loop below converts them with fromLatin1.
        PracticeMode mode;
        const char* name;
        const char* tag;
    } modes[] = {{PracticeMode::Current, "PracticeCurrentButton", "MENU_PRACTICE_CURRENT"},
                 {PracticeMode::Previous, "PracticePreviousButton", "MENU_PRACTICE_PREVIOUS"},
                 {PracticeMode::Hangul, "PracticeHangulButton", "MENU_PRACTICE_HANGUL"},
                 {PracticeMode::Words, "PracticeWordsButton", "MENU_PRACTICE_WORDS"}};
    for (const auto& m : modes) {
        auto* b = new PracticeMenuButton(m.mode, QString::fromLatin1(m.name),
                                         QString::fromLatin1(m.tag), ContentRT);
        // These buttons call the app themselves when clicked, so they need the pointer that
        // entry() would otherwise capture.
        b->setApp(m_app);
        PracticeButtons << b;
    }
    WordsParentButton = new ParentMenuButton(QStringLiteral("WordsParentButton"),
                                             QStringLiteral("MENU_WORDS_WRITTEN"), ContentRT);
    // Stays hidden until UpdateWordButtons gets at least one word.
    WordsParentButton->hide();
    connect(WordsParentButton, &Node::clicked, this, &AppMenu::OnClickWordsButton);
    entry(QStringLiteral("ProgressButton"), QStringLiteral("MENU_PROGRESS"),
          &AppManager::OnClickProgressButton);
    // Kept in a member because Open hides it on the About scene.
    AboutButton = entry(QStringLiteral("AboutButton"), QStringLiteral("MENU_ABOUT"),
                        &AppManager::OnClickAboutButton);
    entry(QStringLiteral("SettingsButton"), QStringLiteral("MENU_SETTINGS"),
          &AppManager::OnClickSettingsButton);
    entry(QStringLiteral("ContactButton"), QStringLiteral("MENU_CONTACT"),
          &AppManager::OnClickContactButton);
    entry(QStringLiteral("FAQButton"), QStringLiteral("MENU_FAQ"), &AppManager::OnClickFAQButton);
    // No handler goes in, because a reset must pass through the confirmation dialog before it
    // reaches the app.
    MenuEntry* reset = entry(QStringLiteral("ResetButton"), QStringLiteral("MENU_RESET"), nullptr);
    connect(reset, &Node::clicked, this, &AppMenu::OnClickResetDataButton);
    // The developer menu button must stay first in the list: developerMenuButton() returns
    // DebugButtons.first().
    DebugButtons << entry(QStringLiteral("DeveloperMenuButton"), QStringLiteral("MENU_DEV_MENU"),
                          nullptr)
                 << entry(QStringLiteral("SaveUserdataButton"), QStringLiteral("MENU_DEV_SAVE"),
                          &AppManager::OnClickMenuSaveUserdata);
    for (MenuEntry* b : DebugButtons)
        b->hide();
    // The parents' own toggles go after the handlers above, which read the state before it.
    for (ParentMenuButton* p :
         {static_cast<ParentMenuButton*>(HangulButton),
          static_cast<ParentMenuButton*>(HiraganaButton),
          static_cast<ParentMenuButton*>(KatakanaButton), PracticeParentButton, WordsParentButton})
        p->connectToggle();

    VersionLabel = new LabelNode(QStringLiteral("VersionLabel"), _menuPanel);
    VersionLabel->setText(QStringLiteral("v") + Paths::appVersion());
    // Ends the construction in the closed state, so the first Open finds _isOpen false and the
    // root hidden.
    Hide();
}

AppMenu::~AppMenu() = default;

// Adds a plain button to ContentRT, so the order of the calls in the constructor sets the order on
// screen. A null handler leaves the click unconnected for the caller to wire.
MenuEntry* AppMenu::entry(const QString& name, const QString& tag, void (AppManager::*handler)()) {
    auto* e = new MenuEntry(name, tag, ContentRT);
    if (handler)
        connect(e, &Node::clicked, this, [app = m_app, handler] {
            if (app)
                (app->*handler)();
        });
    return e;
}

// Any value other than Hangul and Hiragana gives the katakana list, the same fallback that
// CreateCharButtons uses.
const QList<CharacterMenuButton*>& AppMenu::charButtons(sseugi::KanaSet kanaSet) const {
    switch (kanaSet) {
    case KanaSet::Hangul:
        return _hangulCharBtns;
    case KanaSet::Hiragana:
        return _hiraCharBtns;
    default:
        return _kataCharBtns;
    }
}

// Closes at once, without a slide, and is also the last step of Close. openChanged goes out even
// when the menu was closed already, as it is when the constructor calls this.
void AppMenu::Hide() {
    m_root->hide();
    _isOpen = false;
    emit openChanged();
}

// Reaches the open state without a sequence: m_contents and the buttons keep what they had, and
// the scene is not pushed aside.
void AppMenu::setOpenForTest() {
    m_root->show();
    _menuPanel->setAnchoredPosition({0, 0});
    _touchFilter->hide();
    _isOpen = true;
    emit openChanged();
}

void AppMenu::slide(bool open, std::function<void()> done) {
    m_animating = true;
    _touchFilter->show();
    const double w = _menuPanel->size().width();
    // The start position is set outright, whatever it was before: with a width of 650, opening
    // runs from -650 to 0 and closing from 0 to -650.
    _menuPanel->setAnchoredPosition({open ? -w : 0, 0});
    auto* seq = new Sequence(this);
    Node* panel = _menuPanel;
    seq->append([panel] { return panel->anchoredX(); },
                [panel](double x) { panel->setAnchoredX(x); }, open ? 0 : -w, SlideSeconds);
    // The scene moves with the panel: pushed aside as it comes in, back as it goes.
    if (SceneController* sc = SceneController::current()) {
        // Guarded because the scene's node may be destroyed while the slide still runs; the getter
        // then gives 0 and the setter does nothing.
        QPointer<Node> rect = sc->rect();
        seq->insert(
            0, [rect] { return rect ? rect->anchoredX() : 0.0; },
            [rect](double x) {
                if (rect)
                    rect->setAnchoredX(x);
            },
            open ? SceneController::MenuPushX : 0, SlideSeconds);
    }
    // The flag falls before done runs, so that done may start another animation. done is moved
    // into the callback because it must outlive this call.
    seq->appendCallback([this, done = std::move(done)] {
        m_animating = false;
        done();
    });
    seq->play();
}

void AppMenu::Open(const MenuContents& contents) {
    // Both flags are needed: during the opening slide _isOpen is still false, and only m_animating
    // stops a second call.
    if (_isOpen || m_animating)
        return;
    m_contents = contents;
    AppManager* app = m_app;
    ReviewButton->setText(contents.reviewText);
    ReviewButton->setActive(!contents.reviewText.isEmpty());
    BookmarkButton->setActive(contents.showBookmark);
    BonusLessonButton->setActive(contents.showBonusLesson);
    SkipIntroButton->setActive(contents.showSkipIntro);
    AboutButton->setActive(m_scenes.activeScene() != SceneNames::About);
    auto exp = [app](sseugi::KanaSet ks) { return app ? app->GetKanaSetExp(ks) : 0; };
    // A script shows once it has letters reached, and the script followed always: a learner who
    // has just chosen it sees it, with its progress, before its first letter.
    const auto shown = [app](sseugi::KanaSet ks, const QList<CharMenuBtnData>& letters) {
        // For example, with hiragana followed and no letters in any list, only hiragana shows; one
        // katakana letter adds katakana.
        return !letters.isEmpty() || (app && app->KanaSet() == ks);
    };
    HiraganaButton->Init(exp(KanaSet::Hiragana), shown(KanaSet::Hiragana, contents.hiraBtnData));
    KatakanaButton->Init(exp(KanaSet::Katakana), shown(KanaSet::Katakana, contents.kataBtnData));
    HangulButton->Init(exp(KanaSet::Hangul), shown(KanaSet::Hangul, contents.hangulBtnData));
    // The old buttons go first, since CreateCharButtons only appends to the lists and would
    // otherwise leave two buttons for one letter.
    ClearCharButtons();
    CreateCharButtons(contents.kataBtnData, KanaSet::Katakana);
    CreateCharButtons(contents.hiraBtnData, KanaSet::Hiragana);
    CreateCharButtons(contents.hangulBtnData, KanaSet::Hangul);
    UpdatePracButtons(contents.pracBtnData);
    UpdateWordButtons(contents.wordsWritten);
    // The buttons under the parents were just hidden, so the parents must read collapsed as well.
    // A practice or words parent left expanded from last time would take its next click as a
    // collapse and show nothing.
    for (ParentMenuButton* p :
         {static_cast<ParentMenuButton*>(HiraganaButton),
          static_cast<ParentMenuButton*>(KatakanaButton),
          static_cast<ParentMenuButton*>(HangulButton), PracticeParentButton, WordsParentButton})
        p->setIsExpanded(false);

    m_root->show();
    // _isOpen rises only when the panel has arrived. Until then the touch filter is up and
    // LoadScene takes its direct path.
    slide(true, [this] {
        _touchFilter->hide();
        _isOpen = true;
        emit openChanged();
    });
}

void AppMenu::Close() {
    if (m_animating)
        return; // the running slide or fade ends in its own state
    // _isOpen stays true until the panel is out, and Hide then clears it. The touch filter is left
    // shown under the hidden root; the next opening lowers it at its end.
    slide(false, [this] { Hide(); });
}

void AppMenu::LoadScene(const QString& sceneName) {
    // Only an open menu gets the fade; otherwise the load is asked for within this call.
    if (!_isOpen) {
        m_scenes.load(sceneName);
        return;
    }
    m_animating = true;
    _touchFilter->show();
    _fadePanel->setAlpha(0);
    _fadePanel->show();
    ImageNode* fade = _fadePanel;
    // The steps run one after another: 0.1 s to opaque white, the load while the panel covers the
    // screen, 0.1 s back to clear, then the 0.3 s closing slide. sceneName is captured by value,
    // because the caller's string may be gone when the callback runs.
    auto* seq = new Sequence(this);
    seq->append([fade] { return fade->alpha(); }, [fade](double a) { fade->setAlpha(a); }, 1,
                FadeSeconds)
        .appendCallback([this, sceneName] { m_scenes.load(sceneName); })
        .append([fade] { return fade->alpha(); }, [fade](double a) { fade->setAlpha(a); }, 0,
                FadeSeconds)
        .appendCallback([this] {
            // Must come before Close, which returns at once while m_animating is set and would
            // leave the menu open under its touch filter.
            m_animating = false;
            Close();
        })
        .play();
}

// takeLast removes the pointer before the button is destroyed, so the lists hold no dead button at
// any point.
void AppMenu::ClearCharButtons() {
    for (QList<CharacterMenuButton*>* list : {&_hiraCharBtns, &_kataCharBtns, &_hangulCharBtns})
        while (!list->isEmpty())
            list->takeLast()->destroy();
}

void AppMenu::CreateCharButtons(const QList<CharMenuBtnData>& btnData, sseugi::KanaSet kanaSet) {
    QList<CharacterMenuButton*>* list = &_kataCharBtns;
    KanaSetMenuButton* parent = KatakanaButton;
    if (kanaSet == KanaSet::Hangul) {
        list = &_hangulCharBtns;
        parent = HangulButton;
    } else if (kanaSet == KanaSet::Hiragana) {
        list = &_hiraCharBtns;
        parent = HiraganaButton;
    }
    // Letters go straight below their parent: with the parent at index 5, three letters take 6, 7
    // and 8. The index is read on every call, because buttons added or removed since may have
    // moved the parent.
    int position = parent->GetIndexInScrollView() + 1;
    for (const CharMenuBtnData& record : btnData) {
        CharacterMenuButton* b = CharacterMenuButton::copyOf(*CharacterButtonTemplate, ContentRT);
        b->Init(record);
        // Starts hidden to match the collapsed parent, whose click shows it.
        b->hide();
        b->setSiblingIndex(position++);
        *list << b;
    }
}

void AppMenu::UpdatePracButtons(const QList<PracButtonData>& pracBtnData) {
    qsizetype sum = 0;
    for (PracticeMenuButton* button : PracticeButtons) {
        auto record =
            std::find_if(pracBtnData.begin(), pracBtnData.end(),
                         [&](const PracButtonData& d) { return d.Mode == button->PracticeMode(); });
        // A mode without a record gets an empty list, which also wipes the questions left from the
        // last opening.
        const PracticeQuestionList questions =
            record == pracBtnData.end() ? PracticeQuestionList{} : record->Questions;
        button->SetQuestions(questions);
        button->Hide();
        sum += questions.size();
    }
    // The parent follows the total: lists of 3, 0, 0 and 2 give 5 and show it, while four empty
    // ones hide it.
    PracticeParentButton->setActive(sum > 0);
}

// Flips each button by itself instead of asking the parent. This stays in step only because the
// letters start hidden under a collapsed parent; code that shows or hides one alone would break
// that.
void AppMenu::toggleCharButtons(const QList<CharacterMenuButton*>& buttons) {
    for (CharacterMenuButton* b : buttons)
        b->setActive(!b->active());
}

void AppMenu::OnClickPracticeButton() {
    // False here means that the click is opening the parent, and ParentToggled then shows the
    // buttons that have questions.
    const bool wasExpanded = PracticeParentButton->IsExpanded();
    for (PracticeMenuButton* b : PracticeButtons)
        b->ParentToggled(wasExpanded);
}

// Rebuilds the buttons from nothing on each call. A button takes m_audio as it is now, so a later
// setAudio reaches only the buttons built after it.
void AppMenu::UpdateWordButtons(const QList<WrittenWord>& words) {
    while (!m_wordButtons.isEmpty())
        m_wordButtons.takeLast()->destroy();
    int position = WordsParentButton->siblingIndex() + 1;
    for (const WrittenWord& w : words) {
        // Whole before it joins the rows, so that its row sees its kind.
        auto* b = new WordMenuButton(w, m_audio);
        b->hide();
        b->setParentNode(ContentRT);
        b->setSiblingIndex(position++);
        m_wordButtons << b;
    }
    WordsParentButton->setActive(!words.isEmpty());
}

void AppMenu::OnClickWordsButton() {
    // Unlike the letters, the words take their state from the parent, so a click sets them all
    // alike.
    const bool wasExpanded = WordsParentButton->IsExpanded();
    for (WordMenuButton* b : m_wordButtons)
        b->setActive(!wasExpanded);
}

void AppMenu::OnClickResetDataButton() {
    AppManager* app = m_app;
    if (!app)
        return;
    // The dialog answers through a callback that may run after the menu is gone.
    QPointer<AppMenu> self(this);
    AlertDialog::CreateFromTemplate(app->overlay())
        ->Show(app->GetLoc(QStringLiteral("POPUP_RESET_HEADER")),
               app->GetLoc(QStringLiteral("POPUP_RESET_BODY")),
               QStringList{app->GetLoc(QStringLiteral("POPUP_RESET_CANCEL")),
                           app->GetLoc(QStringLiteral("POPUP_RESET_RESET"))},
               [self](int buttonIndex) {
                   if (self)
                       self->ResetDataAlertHandler(buttonIndex);
               });
}

// The index follows the order of the labels given to the dialog: 0 cancels, and any other value
// resets. Cancel must therefore stay first in that list.
void AppMenu::ResetDataAlertHandler(int buttonIndex) {
    if (buttonIndex != 0 && m_app)
        m_app->ResetUserdata();
}

// The taps need not be close together or uninterrupted, whatever the counter's name suggests:
// nothing here measures time.
void AppMenu::OnClickAppLogo() {
    // Only the tap that reaches the count reveals; the count is never reset while the app runs.
    if (++consecutiveIconTaps == RevealTapCount)
        for (MenuEntry* b : DebugButtons)
            b->show();
}

} // namespace sseugi
