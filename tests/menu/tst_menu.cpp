// The menu's scene loader: at once while the menu is closed; behind a fade, then a slide, while it
// is open, with the new scene pushed aside until the slide brings it back.
#include "TestSupport.h"
#include "core/LearnerMemory.h"

#include "core/GlobalSettings.h"
#include "drawing/Moji.h"
#include "widgets/Counters.h"

#include "lessons/CourseScreens.h"
#include "menu/AppMenu.h"
#include "widgets/AlertDialog.h"

using namespace sseugi;

namespace {
// Fixture course. Hangul: [ㄱ ㄴ] [ㅏ ㅇ ㅣ] [ㄱ]; hiragana: [あ い] [う か]; katakana: [ア カ].
QByteArray record(int phase, int lesson, int character) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": %2,
        "characterIndex": %3, "appPhase": %4, "kanaSet": 2, "progress": [], "locIndex": 0})")
        .arg(SSEUGI_VERSION)
        .arg(lesson)
        .arg(character)
        .arg(phase)
        .toUtf8();
}
QString kanaOf(const QList<CharMenuBtnData>& data) {
    QString s;
    for (const CharMenuBtnData& d : data)
        s += d.Kana;
    return s;
}
QString kanaOf(const PracticeQuestionList& l) {
    QString s;
    for (const auto& q : l)
        s += q->characterData ? q->characterData->kana : q->word->hangul + QLatin1Char(' ');
    return s;
}
QString questionsOf(const QList<PracButtonData>& records, PracticeMode mode) {
    for (const PracButtonData& r : records)
        if (r.Mode == mode)
            return kanaOf(r.Questions);
    return QStringLiteral("missing");
}
} // namespace

using namespace sseugi;
using namespace sseugi::test;

class TstMenu : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void closedMenuLoadsAtOnce();
    void openMenuFadesThenSlidesTheNewSceneBack();
    void sceneCreatedWithTheMenuClosedStaysInPlace();
    void menuButtonOpensWithFreshContentsPushingTheScene();
    void menuData_data();
    void menuData();
    void openBuildsTheButtonsUnderTheirParents();
    void theScriptFollowedShowsBeforeItsFirstLetter();
    void parentsToggleTheirButtons();
    void theRowsModelIsTheMenuInDisplayOrder();
    void openWhileOpenOrSlidingIsIgnored();
    void aCharacterButtonOpensTheLetterForReviewBehindTheFade();
    void resetAsksFirstAndEndsReview_data();
    void resetAsksFirstAndEndsReview();
    void theSeventhLogoTapRevealsTheDeveloperButtons();
    void theReviewEntryTopsTheMenuWhileLettersAreDue();
};

// No clock step comes between the click and the check: with the menu closed the scene has to
// change within the call itself.
void TstMenu::closedMenuLoadsAtOnce() {
    TestApp t;
    AppManager& app = t.start();
    QVERIFY(!app.IsMenuOpen());
    app.OnClickAboutButton();
    QCOMPARE(t.scene(), QStringLiteral("About"));
    QVERIFY(!t.menu().root()->active());
}

void TstMenu::openMenuFadesThenSlidesTheNewSceneBack() {
    TestApp t;
    AppManager& app = t.start();
    AppMenu* menu = &t.menu();
    // The scene a controller would be on when the learner opened the menu from it.
    std::unique_ptr<AppIntroManager> scene;
    connect(&t.scenes(), &SceneManager::sceneLoaded, this, [&](const QString&) {
        scene = std::make_unique<AppIntroManager>();
        scene->init(t.services());
        scene->componentComplete(); // created while the menu is still open
    });
    menu->setOpenForTest();
    QVERIFY(app.IsMenuOpen());

    app.OnClickSettingsButton();
    QCOMPARE(t.scene(), QStringLiteral("AppIntro")); // not yet: the fade comes first
    QVERIFY(menu->touchFilter()->active());
    Clock::step(0.05);
    QVERIFY(menu->fadePanel()->alpha() > 0 && menu->fadePanel()->alpha() < 1);
    Clock::step(0.06);
    QCOMPARE(t.scene(), QStringLiteral("Settings"));
    QVERIFY(scene);
    QCOMPARE(scene->rect()->anchoredX(), SceneController::MenuPushX);
    Clock::step(0.1); // faded out again, the slide begins
    QVERIFY(menu->fadePanel()->alpha() < 0.05);
    QVERIFY(menu->root()->active());
    Clock::step(0.15);
    QVERIFY(scene->rect()->anchoredX() > 0 &&
            scene->rect()->anchoredX() < SceneController::MenuPushX);
    Clock::step(0.2);
    QCOMPARE(scene->rect()->anchoredX(), 0.0);
    QCOMPARE(menu->menuPanel()->anchoredX(), -menu->menuPanel()->size().width());
    QVERIFY(!menu->root()->active());
    QVERIFY(!app.IsMenuOpen());
    disconnect(&t.scenes(), nullptr, this, nullptr);
}

void TstMenu::sceneCreatedWithTheMenuClosedStaysInPlace() {
    TestApp t;
    t.start();
    AppIntroManager scene;
    scene.init(t.services());
    scene.componentComplete();
    QCOMPARE(scene.rect()->anchoredX(), 0.0);
    QCOMPARE(scene.pageProgCounter()->CounterValue(), 1);
    QCOMPARE(scene.pageProgCounter()->counterMax(), 1); // a paged screen always has a page
}

void TstMenu::menuButtonOpensWithFreshContentsPushingTheScene() {
    TestApp t;
    t.writeUserFile(R"({"$type": "Userdata", "lessonIndex": 1, "characterIndex": 1,
                       "appPhase": 2, "kanaSet": 2, "progress": []})");
    AppManager& app = t.start();
    AppIntroManager scene; // any scene: the menu button is the base controller's
    scene.init(t.services());
    scene.componentComplete();
    scene.OnClickMenuButton();
    const MenuContents& c = t.menu().contents();
    QVERIFY(!c.showBookmark && !c.showBonusLesson && !c.showSkipIntro);
    // Lesson 0 whole and the first character of lesson 1 are reached; kana are not listed.
    QCOMPARE(c.hangulBtnData.size(), app.lessonsOf(KanaSet::Hangul)[0]->characters.size() + 1);
    QCOMPARE(c.hangulBtnData.last().LessonIndex, 1);
    QVERIFY(c.hiraBtnData.isEmpty() && c.kataBtnData.isEmpty());
    QCOMPARE(c.pracBtnData.size(), 7);

    QVERIFY(t.menu().touchFilter()->active()); // touches are swallowed while it slides
    QVERIFY(!app.IsMenuOpen());
    Clock::step(0.15);
    QVERIFY(scene.rect()->anchoredX() > 0 &&
            scene.rect()->anchoredX() < SceneController::MenuPushX);
    Clock::step(0.2);
    QVERIFY(app.IsMenuOpen());
    QVERIFY(!t.menu().touchFilter()->active());
    QCOMPARE(scene.rect()->anchoredX(), SceneController::MenuPushX);
    QCOMPARE(t.menu().menuPanel()->anchoredX(), 0.0);
}

// What the menu lists, as the learner's position and the review give it. "review" is empty (none),
// "practice" (a practice entry, which has no position of its own) or "script lesson character".
void TstMenu::menuData_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("lesson");
    QTest::addColumn<int>("character");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("review");
    QTest::addColumn<QString>("hangul");
    QTest::addColumn<QString>("kana"); // hiragana then katakana buttons
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("all");
    QTest::newRow("course intro: nothing") << 0 << 0 << 0 << false << ""
                                           << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "";
    // The course intro takes precedence over debug mode, which would otherwise list every lesson.
    QTest::newRow("course intro in debug mode: nothing") << 0 << 0 << 0 << true << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "";
    // In phase 1 the lesson has not begun, so none of its own letters are listed and the current
    // list is empty.
    QTest::newRow("lesson intro: the lessons before") << 1 << 1 << 0 << false << ""
                                                      << "ㄱㄴ"
                                                      << ""
                                                      << ""
                                                      << "ㄱㄴ"
                                                      << "ㄱㄴ";
    // Character index 2 is the letter being learned, ㅣ. Only the letters at indexes 0 and 1 count
    // as reached.
    QTest::newRow("lesson: up to the letter before") << 2 << 1 << 2 << false << ""
                                                     << "ㄱㄴㅏㅇ"
                                                     << ""
                                                     << "ㅏㅇ"
                                                     << "ㄱㄴ"
                                                     << "ㄱㄴㅏㅇ";
    // The same position as the row above except for the phase: in phase 3 the letter at the
    // current index counts as well.
    QTest::newRow("outro on: the whole lesson") << 3 << 1 << 2 << false << ""
                                                << "ㄱㄴㅏㅇㅣ"
                                                << ""
                                                << "ㅏㅇㅣ"
                                                << "ㄱㄴ"
                                                << "ㄱㄴㅏㅇㅣ";
    // Previous means only the lesson directly before, here ㅏㅇㅣ without lesson 0. ㄱ appears twice
    // in the full list because lessons 0 and 2 both teach it and repeats are kept.
    QTest::newRow("last lesson's outro: everything reached") << 3 << 2 << 0 << false << ""
                                                             << "ㄱㄴㅏㅇㅣㄱ"
                                                             << ""
                                                             << "ㄱ"
                                                             << "ㅏㅇㅣ"
                                                             << "ㄱㄴㅏㅇㅣㄱ";
    // Debug mode widens only the letter buttons. The practice lists still follow the learner's
    // position, which has reached only ㄱ.
    QTest::newRow("debug mode: every lesson of every script") << 2 << 0 << 1 << true << ""
                                                              << "ㄱㄴㅏㅇㅣㄱ"
                                                              << "あいうかアカ"
                                                              << "ㄱ"
                                                              << ""
                                                              << "ㄱ";
    // A review index of a longer lesson lies past this lesson's letters: the bookmark's counts.
    QTest::newRow("reviewing a later letter of a longer lesson") << 2 << 0 << 1 << false << "2 1 2"
                                                                 << "ㄱ"
                                                                 << ""
                                                                 << "ㄱ"
                                                                 << ""
                                                                 << "ㄱ";
    // Reviewing a kana letter, or after a practice entry, the practice lists stay the bookmark's.
    QTest::newRow("reviewing a kana letter") << 2 << 1 << 1 << false << "0 1 0"
                                             << "ㄱㄴㅏ"
                                             << ""
                                             << "ㅏ"
                                             << "ㄱㄴ"
                                             << "ㄱㄴㅏ";
    QTest::newRow("after a practice entry") << 2 << 1 << 1 << false << "practice"
                                            << "ㄱㄴㅏ"
                                            << ""
                                            << "ㅏ"
                                            << "ㄱㄴ"
                                            << "ㄱㄴㅏ";
}

void TstMenu::menuData() {
    QFETCH(int, phase);
    QFETCH(int, lesson);
    QFETCH(int, character);
    QFETCH(bool, debug);
    QFETCH(QString, review);
    QFETCH(QString, hangul);
    QFETCH(QString, kana);
    QFETCH(QString, current);
    QFETCH(QString, previous);
    QFETCH(QString, all);
    TestApp t;
    t.writeUserFile(record(phase, lesson, character));
    AppManager& app = t.start();
    app.setDebugMode(debug);
    if (review == QLatin1String("practice")) {
        app.OnClickPracticeButton({});
    } else if (!review.isEmpty()) {
        const QStringList p = review.split(' ');
        CharMenuBtnData d;
        d.KanaSet = KanaSet(p[0].toInt());
        d.LessonIndex = p[1].toInt();
        d.CharacterIndex = p[2].toInt();
        app.GotoLesson(d);
        QVERIFY(app.IsReviewing());
    }
    const MenuContents c = app.menuContents();
    QCOMPARE(kanaOf(c.hangulBtnData), hangul);
    QCOMPARE(kanaOf(c.hiraBtnData) + kanaOf(c.kataBtnData), kana);
    for (const CharMenuBtnData& d : c.hangulBtnData) {
        const CharacterData* cd =
            app.lessonsOf(KanaSet::Hangul)[d.LessonIndex]->characters[d.CharacterIndex];
        QCOMPARE(cd->kana, d.Kana);
        QCOMPARE(d.GesturePattern, cd->gesturePattern);
        QCOMPARE(d.Romaji, cd->romaja);
    }
    QCOMPARE(c.pracBtnData.size(), 7);
    QCOMPARE(questionsOf(c.pracBtnData, PracticeMode::Current), current);
    QCOMPARE(questionsOf(c.pracBtnData, PracticeMode::Previous), previous);
    QCOMPARE(questionsOf(c.pracBtnData, PracticeMode::Hangul), all);
    // The fixture's one example word needs ㅜ, which it never teaches: no word to write.
    for (PracticeMode m :
         {PracticeMode::Hiragana, PracticeMode::Katakana, PracticeMode::Both, PracticeMode::Words})
        QCOMPARE(questionsOf(c.pracBtnData, m), QString());
}

// A learner who has just chosen Katakana, at the intro of its first lesson, sees Katakana and
// its bar in the menu, beside the Hangul they left.
void TstMenu::theScriptFollowedShowsBeforeItsFirstLetter() {
    TestApp t;
    t.writeUserFile(record(1, 0, 0));
    AppManager& app = t.start();
    app.SetCharExp("ㄱ", 120);
    QVERIFY(app.chooseScript(KanaSet::Katakana));
    AppMenu& menu = t.menu();
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(app.IsMenuOpen());
    QVERIFY(menu.charButtons(KanaSet::Katakana).isEmpty());
    QVERIFY(menu.katakanaButton()->active());
    QVERIFY(!menu.hiraganaButton()->active());
    QCOMPARE(
        menu.katakanaButton()->progBar()->level(),
        menu.katakanaButton()->progBar()->GetLevel(float(app.GetKanaSetExp(KanaSet::Katakana))));
}

void TstMenu::openBuildsTheButtonsUnderTheirParents() {
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    app.SetCharExp("ㄴ", 250);
    AppMenu& menu = t.menu();
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(app.IsMenuOpen());
    // The Hangul letters sit right below their parent, in course order, hidden until expanded.
    const auto& hangul = menu.charButtons(KanaSet::Hangul);
    QCOMPARE(hangul.size(), 4);
    const int parentAt = menu.hangulButton()->GetIndexInScrollView();
    for (int i = 0; i < hangul.size(); ++i) {
        QCOMPARE(hangul[i]->siblingIndex(), parentAt + 1 + i);
        QVERIFY(!hangul[i]->active());
        QCOMPARE(hangul[i]->parentNode(), menu.contentRT());
    }
    QCOMPARE(hangul[1]->kana(), QStringLiteral("ㄴ"));
    QCOMPARE(hangul[1]->romajiLabel()->text(), QStringLiteral("n"));
    QCOMPARE(hangul[1]->progBar()->level(), 2); // 100 XP a level
    QCOMPARE(hangul[1]->kanaMoji()->GesturePattern(), hangul[1]->data().GesturePattern);
    QVERIFY(!hangul[1]->kanaMoji()->strokes().isEmpty());
    // The script's bar holds its XP at 200 a level.
    QVERIFY(menu.hangulButton()->active());
    QCOMPARE(menu.hangulButton()->progBar()->level(), 1);
    QVERIFY(!menu.hiraganaButton()->active() && !menu.katakanaButton()->active());
    // Practice: the parent shows, its buttons wait for it; each counts its questions in bold.
    QVERIFY(menu.practiceParentButton()->active());
    for (PracticeMenuButton* b : menu.practiceButtons())
        QVERIFY(!b->active());
    QCOMPARE(menu.practiceButtons()[0]->quCountLabel()->text(), QStringLiteral("<b>2</b>"));
    QVERIFY(!menu.bookmarkButton()->active() && !menu.skipIntroButton()->active() &&
            !menu.bonusLessonButton()->active());
    QVERIFY(menu.aboutButton()->active());
    QVERIFY(menu.versionLabel()->text().startsWith('v'));

    // Opened again from About, after the course moved on: rebuilt from scratch.
    menu.Close();
    Clock::step(0.4);
    app.CharacterComplete(); // the lesson's last letter: on to its outro
    t.scenes().load(QStringLiteral("About"));
    app.OnClickMenuButton();
    Clock::step(0.4);
    QCOMPARE(menu.charButtons(KanaSet::Hangul).size(), 5);
    QVERIFY(!menu.aboutButton()->active());
    QVERIFY(menu.bookmarkButton()->active()); // on About the bookmark leads back
    int characterButtons = 0;
    for (Node* n : menu.contentRT()->children())
        characterButtons += qobject_cast<CharacterMenuButton*>(n) != nullptr;
    QCOMPARE(characterButtons, 5); // the old ones are gone
}

// The view lays out the rows model: a row per button in display order, each with its button's
// kind and tag, shown as the button shows, also as parents expand and the menu is rebuilt.
void TstMenu::theRowsModelIsTheMenuInDisplayOrder() {
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    AppMenu& menu = t.menu();
    MenuListModel* rows = menu.rows();
    auto check = [&] {
        const QList<Node*> buttons = menu.contentRT()->children();
        QCOMPARE(rows->rowCount(), buttons.size());
        for (int i = 0; i < buttons.size(); ++i) {
            auto* b = qobject_cast<MenuEntry*>(buttons[i]);
            QVERIFY(b);
            const QModelIndex at = rows->index(i);
            QCOMPARE(rows->data(at, NodeListModel::NodeRole).value<Node*>(), b);
            QCOMPARE(rows->data(at, MenuListModel::KindRole).toString(), b->kind());
            QCOMPARE(rows->data(at, MenuListModel::TagRole).toString(), b->tag());
            QCOMPARE(rows->data(at, NodeListModel::ShownRole).toBool(), b->active());
        }
    };
    auto kinds = [rows] {
        QStringList out;
        for (int i = 0; i < rows->rowCount(); ++i)
            out << rows->data(rows->index(i), MenuListModel::KindRole).toString();
        return out.join(' ');
    };
    app.OnClickMenuButton();
    Clock::step(0.4);
    check();
    // The Review entry (shown only while letters are due), the Hangul parent and its four
    // letters, then the other scripts, practice (its lists of letters and of words), the words
    // written (none yet: the parent alone, hidden) and the pages (progress, about, settings,
    // contact, questions, reset, the two developer entries).
    QCOMPARE(kinds(), QStringLiteral("review entry entry entry script character character character "
                                     "character script script parent practice practice practice "
                                     "practice parent entry entry entry entry entry entry entry "
                                     "entry"));
    QVERIFY(!menu.wordsParentButton()->active());
    QCOMPARE(rows->data(rows->index(rows->rowOf(menu.hangulButton())), MenuListModel::TagRole)
                 .toString(),
             QStringLiteral("MENU_HANGUL"));
    menu.hangulButton()->click();
    check();
    menu.practiceParentButton()->click();
    check();
    menu.Close();
    Clock::step(0.4);
    app.CharacterComplete();
    app.OnClickMenuButton();
    Clock::step(0.4);
    check();
    QCOMPARE(kinds().count(QStringLiteral("character")), 5);
    // A word written: its row follows the words' parent, folded until the parent opens.
    menu.Close();
    Clock::step(0.4);
    app.record().addWordWritten(QStringLiteral("가구"));
    app.OnClickMenuButton();
    Clock::step(0.4);
    check();
    QVERIFY(kinds().contains(QStringLiteral("practice parent word entry")));
    QVERIFY(menu.wordsParentButton()->active());
    QCOMPARE(menu.wordButtons().size(), 1);
    QVERIFY(!menu.wordButtons().first()->active());
    menu.wordsParentButton()->click();
    check();
    QVERIFY(menu.wordButtons().first()->active());
    QCOMPARE(menu.wordButtons().first()->wordLabel()->text(),
             QStringLiteral("가구 gagu · furniture (en)"));
}

void TstMenu::parentsToggleTheirButtons() {
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    AppMenu& menu = t.menu();
    app.OnClickMenuButton();
    Clock::step(0.4);
    KanaSetMenuButton* hangul = menu.hangulButton();
    hangul->click();
    QVERIFY(hangul->IsExpanded());
    QCOMPARE(hangul->expandImage()->rotation(), -90.0);
    for (CharacterMenuButton* b : menu.charButtons(KanaSet::Hangul))
        QVERIFY(b->active());
    hangul->click();
    QVERIFY(!hangul->IsExpanded());
    QCOMPARE(hangul->expandImage()->rotation(), 0.0);
    for (CharacterMenuButton* b : menu.charButtons(KanaSet::Hangul))
        QVERIFY(!b->active());

    // The practice parent shows only the modes with questions, and hides them all again.
    ParentMenuButton* practice = menu.practiceParentButton();
    practice->click();
    QVERIFY(practice->IsExpanded());
    for (PracticeMenuButton* b : menu.practiceButtons())
        QCOMPARE(b->active(), b->charCount() > 0);
    QVERIFY(menu.practiceButtons()[0]->active()); // this lesson's first two letters
    practice->click();
    for (PracticeMenuButton* b : menu.practiceButtons())
        QVERIFY(!b->active());

    // Opening again collapses every parent.
    hangul->click();
    practice->click();
    menu.Close();
    Clock::step(0.4);
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(!hangul->IsExpanded() && !practice->IsExpanded());
    QCOMPARE(hangul->expandImage()->rotation(), 0.0);

    // A practice button hands its questions over.
    practice->click();
    PracticeMenuButton* current = menu.practiceButtons()[0];
    current->click();
    QVERIFY(app.IsReviewing());
    QCOMPARE(t.settings().PracticeQuestions().size(), 2);
}

void TstMenu::openWhileOpenOrSlidingIsIgnored() {
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    AppMenu& menu = t.menu();
    AppIntroManager scene;
    scene.init(t.services());
    scene.componentComplete();
    app.OnClickMenuButton();
    Clock::step(0.15);
    const double halfway = menu.menuPanel()->anchoredX();
    QVERIFY(halfway > -menu.menuPanel()->size().width() && halfway < 0);
    CharacterMenuButton* first = menu.charButtons(KanaSet::Hangul).first();
    app.OnClickMenuButton(); // a second tap mid-slide
    QCOMPARE(menu.menuPanel()->anchoredX(), halfway);
    QCOMPARE(menu.charButtons(KanaSet::Hangul).first(), first); // not rebuilt
    Clock::step(0.2);
    QVERIFY(app.IsMenuOpen());
    QCOMPARE(scene.rect()->anchoredX(), SceneController::MenuPushX);
    app.OnClickMenuButton(); // and once open
    QCOMPARE(menu.menuPanel()->anchoredX(), 0.0);
    QVERIFY(!menu.touchFilter()->active());
    QVERIFY(app.IsMenuOpen());

    // Closing slides both back over the same time, touches swallowed meanwhile.
    menu.OnClickCloseButton();
    QVERIFY(menu.touchFilter()->active());
    Clock::step(0.15);
    QVERIFY(scene.rect()->anchoredX() > 0 &&
            scene.rect()->anchoredX() < SceneController::MenuPushX);
    Clock::step(0.2);
    QCOMPARE(scene.rect()->anchoredX(), 0.0);
    QVERIFY(!menu.root()->active() && !app.IsMenuOpen());
}

void TstMenu::aCharacterButtonOpensTheLetterForReviewBehindTheFade() {
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    AppMenu& menu = t.menu();
    const QByteArray before = t.readUserFile();
    app.OnClickMenuButton();
    Clock::step(0.4);
    menu.hangulButton()->click();
    menu.charButtons(KanaSet::Hangul)[1]->click(); // ㄴ of lesson 0
    QVERIFY(menu.touchFilter()->active());
    QCOMPARE(t.scene(), QStringLiteral("Lesson"));
    // Already the review position; the scene changes once the fade has covered it.
    QVERIFY(app.IsReviewing());
    QCOMPARE(app.CurCharacter()->kana, QStringLiteral("ㄴ"));
    const int loads = t.scenes().loadCount();
    Clock::step(0.05);
    QCOMPARE(t.scenes().loadCount(), loads);
    Clock::step(0.06);
    QCOMPARE(t.scenes().loadCount(), loads + 1);
    Clock::step(0.1 + 0.3 + 0.1);
    QVERIFY(!app.IsMenuOpen() && !menu.root()->active());
    QCOMPARE(t.readUserFile(), before);
    // The bookmark button, shown while reviewing, returns to the course.
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(menu.bookmarkButton()->active());
    menu.bookmarkButton()->click();
    Clock::step(0.6);
    QVERIFY(!app.IsReviewing());
    QCOMPARE(app.CurCharacter()->kana, QStringLiteral("ㅣ"));
}

// The number is the index of the dialog's button: 0 cancels and 1 confirms.
void TstMenu::resetAsksFirstAndEndsReview_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("reset");
    QTest::newRow("cancel keeps everything") << 0 << false;
    QTest::newRow("reset starts over") << 1 << true;
}

void TstMenu::resetAsksFirstAndEndsReview() {
    QFETCH(int, button);
    QFETCH(bool, reset);
    TestApp t;
    t.writeUserFile(record(2, 1, 2));
    AppManager& app = t.start();
    // Gives the reset something to erase, so that the two rows end with different XP values.
    app.SetCharExp("ㄱ", 30);
    AppMenu& menu = t.menu();
    // The script is left at the default value of the struct; only the lesson and the character are
    // set.
    CharMenuBtnData d;
    d.LessonIndex = 1;
    d.CharacterIndex = 2;
    app.GotoLesson(d); // reviewing ㅣ
    app.OnClickMenuButton();
    Clock::step(0.4);
    // The dialog is recognised by the overlay having one child more, and as the newest it is the
    // last child.
    const int dialogsBefore = int(app.overlay()->children().size());
    menu.OnClickResetDataButton();
    QCOMPARE(int(app.overlay()->children().size()), dialogsBefore + 1);
    auto* dialog = qobject_cast<AlertDialog*>(app.overlay()->children().last());
    QVERIFY(dialog);
    QCOMPARE(dialog->headerText()->text(), app.GetLoc("POPUP_RESET_HEADER"));
    QCOMPARE(dialog->buttonCount(), 2);
    // The handler is called directly with the button's index, without a click on the dialog.
    menu.ResetDataAlertHandler(button);
    // Long enough for the scene change behind the fade and for the slide to finish.
    Clock::step(0.6);
    QCOMPARE(app.GetCharExp("ㄱ"), reset ? 0 : 30);
    QCOMPARE(app.IsReviewing(), !reset);
    if (reset) {
        QCOMPARE(t.scene(), QStringLiteral("AppIntro"));
        // The next lesson opens at the course position, not a stale review one.
        app.AppIntroComplete();
        // Completing the course intro and the lesson intro leads into the first lesson. Had the
        // review position survived, the current letter would still be ㅣ and not ㄱ.
        app.LessonIntroComplete();
        QCOMPARE(app.LessonIndex(), 0);
        QCOMPARE(app.CharacterIndex(), 0);
        QCOMPARE(app.CurCharacter()->kana, QStringLiteral("ㄱ"));
    }
}

void TstMenu::theSeventhLogoTapRevealsTheDeveloperButtons() {
    TestApp t;
    t.start();
    AppMenu& menu = t.menu();
    // True as soon as one button shows, so the loop below also catches a reveal of only some of
    // them.
    auto anyShown = [&] {
        return std::any_of(menu.debugButtons().begin(), menu.debugButtons().end(),
                           [](Node* b) { return b->active(); });
    };
    // Makes one tap fewer than RevealTapCount, and nothing may show after any of them. The tap
    // after the loop is the one that reveals the buttons.
    for (int tap = 1; tap < AppMenu::RevealTapCount; ++tap) {
        menu.OnClickAppLogo();
        // The message names the tap at which a button showed too early.
        QVERIFY2(!anyShown(), qPrintable(QString::number(tap)));
    }
    menu.OnClickAppLogo();
    for (Node* b : menu.debugButtons())
        QVERIFY(b->active());
    // Later taps change nothing, and the count carries over to the next opening.
    menu.OnClickAppLogo();
    t.app->OnClickMenuButton();
    Clock::step(0.4);
    for (Node* b : menu.debugButtons())
        QVERIFY(b->active());
    // One tap was made after the reveal, and opening the menu did not set the count back to 0.
    QCOMPARE(menu.consecutiveIconTapCount(), AppMenu::RevealTapCount + 1);
}

QTEST_GUILESS_MAIN(TstMenu)
// A letter reviewed today is not due: no Review entry. A month later it is: the entry comes first
// in the menu with its count, and opens the review quiz of it.
void TstMenu::theReviewEntryTopsTheMenuWhileLettersAreDue() {
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1767225600, Qt::UTC);
    Clock::setNow(t0);
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    t.writeUserFile(record(1, 0, 0));
    AppManager& app = t.start();
    const CharacterData* cd = app.lessonsOf(KanaSet::Hangul).value(0)->characters.value(0);
    QVERIFY(cd);
    t.context->memory().reviewLetter(*cd, memory::Attempt{}, 5);
    AppMenu& menu = t.menu();
    QCOMPARE(menu.contentRT()->children().value(0), menu.reviewButton());
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(!menu.reviewButton()->active());
    menu.Close();
    Clock::step(0.4);

    Clock::setNow(t0.addDays(30));
    app.OnClickMenuButton();
    Clock::step(0.4);
    QVERIFY(menu.reviewButton()->active());
    QCOMPARE(menu.reviewButton()->text(), QStringLiteral("1 letter to review"));
    QCOMPARE(menu.reviewButton()->kind(), QStringLiteral("review"));
    menu.reviewButton()->click();
    Clock::step(1);
    QCOMPARE(t.scene(), QStringLiteral("Practice"));
    QVERIFY(app.IsReviewing());
    QVERIFY(t.settings().PracticeInOrder());
    QCOMPARE(t.settings().PracticeQuestions().size(), 1);
    QCOMPARE(t.settings().PracticeQuestions().first()->characterData, cd);
}

#include "tst_menu.moc"
