// The menu in the real window, on the shipped course: a learner in lesson 2's intro opens it,
// reviews a letter of lesson 1 by writing it and comes back to the bookmark with the review's XP
// recorded; the menu fits the smallest and the largest upright window in two languages, answers
// the keyboard, and reveals the developer menu, whose filter narrows its list.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "debug/DebugMenu.h"
#include "lessons/LessonManager.h"
#include "menu/AppMenu.h"
#include "widgets/Counters.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlProperty>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// A learner at the intro of the second Hangul lesson, with some XP on two letters of the first.
QByteArray atSecondLessonIntro(int loc) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 1,
        "characterIndex": 0, "appPhase": 1, "kanaSet": 2, "locIndex": %2, "progress": [
        {"$type": "CharProg", "kana": "ㅣ", "exp": 260, "lessonSecs": 40},
        {"$type": "CharProg", "kana": "ㅓ", "exp": 45, "lessonSecs": 30}]})")
        .arg(SSEUGI_VERSION)
        .arg(loc)
        .toUtf8();
}

struct AtIntro {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtIntro(int loc) { t.writeUserFile(atSecondLessonIntro(loc)); }
};

struct MenuWindow : AtIntro, AppWindow {
    explicit MenuWindow(int loc = 0) : AtIntro(loc) {}

    AppMenu& menu() { return context.menu(); }
    QJsonObject saved() const { return QJsonDocument::fromJson(t.readUserFile()).object(); }
    void openMenu() {
        click("menuButton");
        Clock::step(AppMenu::SlideSeconds + 0.05);
        QVERIFY(app->IsMenuOpen());
    }
    // Rows come and go as the menu fills and expands; the list lays them out before the next
    // frame, which is before a finger can reach them.
    void tap(const QString& name) {
        if (QQuickItem* list = item(QStringLiteral("menuList")))
            QMetaObject::invokeMethod(list, "forceLayout");
        click(name);
    }
    bool shown(const QString& name) const {
        QQuickItem* it = item(name);
        return it && it->isVisible() && it->height() > 0;
    }
    // Inside the window, as drawn.
    bool onScreen(QQuickItem* it) const {
        const QRectF r = it->mapRectToScene(QRectF(0, 0, it->width(), it->height()));
        return QRectF(0, 0, window->width(), window->height()).adjusted(-1, -1, 1, 1).contains(r);
    }
    DrawManager* drawPanel() const {
        auto* ctrl = qobject_cast<LessonSceneBase*>(SceneController::current());
        return ctrl ? ctrl->DrawManager : nullptr;
    }
    // Each stroke of the letter's pattern drawn with the mouse, six times over.
    void writeLetter() {
        // The lesson shows the letter; the learner asks to write it.
        click("drawButton");
        DrawManager* dm = drawPanel();
        QVERIFY(dm);
        recogniseInPlace(*dm->judge());
        const CharacterData* cd = dm->charData();
        dm->useContinueButton = false;
        click("drawContinueButton");
        for (int rep = 0; rep < 6; ++rep)
            for (int k = 0; k < dm->strokeCount(); ++k) {
                const Unit pts = densify(toQPoints(cd->gesturePattern->strokes[size_t(k)]), 0.03);
                DrawingSurface* s = dm->surface();
                auto at = [&](QPointF u) { return s->mapToScene(itemPoint(*s, u)).toPoint(); };
                QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first()));
                for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                    QTest::mouseMove(window, at(pts[i]));
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last()));
                QVERIFY2(!dm->surface()->isEnabled(), qPrintable(cd->kana));
                Clock::step(k + 1 < dm->strokeCount() ? 0.4 : 1.1);
            }
        QVERIFY(dm->openDialog());
    }
    // Pictures of the menu for a person to look at, when SSEUGI_SHOT_DIR names a folder.
    void save(const QString& name) const {
        const QString dir = qEnvironmentVariable("SSEUGI_SHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        window->grabWindow().save(dir + QLatin1Char('/') + name);
    }
    QString accessibleName(QQuickItem* it) const {
        return QQmlProperty::read(it, "Accessible.name", qmlContext(it)).toString();
    }
};
} // namespace

class TstMenuWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aLearnerReviewsALetterAndReturnsToTheBookmark();
    void theMenuFitsAndAnswersTheKeyboard_data();
    void theMenuFitsAndAnswersTheKeyboard();
};

void TstMenuWindow::aLearnerReviewsALetterAndReturnsToTheBookmark() {
    MenuWindow w;
    w.saveOnFailure("menu-review");
    QVERIFY(w.exposed());
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    const QByteArray before = w.t.readUserFile();

    w.openMenu();
    // Lesson 1 is listed whole under Hangul, lesson 2 not yet; the kana are not listed.
    QVERIFY(w.shown("HangulButton"));
    QVERIFY(!w.shown("HiraganaButton") && !w.shown("KatakanaButton"));
    QVERIFY(!w.shown("char_ㅏ"));
    w.tap("HangulButton");
    const auto* first = w.app->lessonsOf(KanaSet::Hangul)[0];
    for (const CharacterData* cd : first->characters)
        QVERIFY2(w.shown("char_" + cd->kana), qPrintable(cd->kana));
    for (const CharacterData* cd : w.app->lessonsOf(KanaSet::Hangul)[1]->characters)
        QVERIFY2(!w.item("char_" + cd->kana) || !w.shown("char_" + cd->kana), qPrintable(cd->kana));
    QCOMPARE(w.accessibleName(w.item("char_ㅏ")), QStringLiteral("ㅏ a"));
    QVERIFY(!w.shown("BookmarkButton")); // not reviewing yet

    // The letter opens for review in the lesson scene, behind the fade; then the menu slides out.
    w.tap("char_ㅏ");
    QVERIFY(w.menu().touchFilter()->active());
    Clock::step(AppMenu::FadeSeconds + 0.02);
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    Clock::step(AppMenu::FadeSeconds + AppMenu::SlideSeconds + 0.05);
    QVERIFY(!w.app->IsMenuOpen());
    QVERIFY(!w.menu().root()->active());
    QVERIFY(w.app->IsReviewing());
    QCOMPARE(w.app->CurCharacter()->kana, QStringLiteral("ㅏ"));
    QCOMPARE(w.t.readUserFile(), before); // the bookmark stays

    w.writeLetter();
    const int gained = w.drawPanel()->expTotalGained();
    QVERIFY(gained > 0);
    w.click("alertButton1");
    // Finishing a letter in review returns to the bookmark.
    QTRY_COMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QVERIFY(!w.app->IsReviewing());
    QCOMPARE(w.t.savedExp(QStringLiteral("ㅏ")), gained);
    const QJsonObject o = w.saved();
    QCOMPARE(o.value("lessonIndex").toInt(), 1);
    QCOMPARE(o.value("characterIndex").toInt(), 0);
    QCOMPARE(o.value("appPhase").toInt(), 1);

    // The menu shows the new XP; a second review is left through the menu's bookmark button.
    w.openMenu();
    w.tap("HangulButton");
    auto bar = [&](const QString& kana) -> ProgBar* {
        for (CharacterMenuButton* b : w.menu().charButtons(KanaSet::Hangul))
            if (b->kana() == kana)
                return b->progBar();
        return nullptr;
    };
    QVERIFY(bar("ㅏ"));
    QCOMPARE(bar("ㅏ")->value(), float(gained));
    QCOMPARE(bar("ㅣ")->level(), 2); // 260 XP at 100 a level
    w.tap("char_ㅣ");
    Clock::step(2 * AppMenu::FadeSeconds + AppMenu::SlideSeconds + 0.1);
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    QCOMPARE(w.app->CurCharacter()->kana, QStringLiteral("ㅣ"));
    w.openMenu();
    QVERIFY(w.shown("BookmarkButton"));
    w.tap("BookmarkButton");
    Clock::step(2 * AppMenu::FadeSeconds + AppMenu::SlideSeconds + 0.1);
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QVERIFY(!w.app->IsReviewing());
    QVERIFY(!w.app->IsMenuOpen());
    QCOMPARE(w.saved().value("lessonIndex").toInt(), 1);
    QCOMPARE(w.t.savedExp(QStringLiteral("ㅏ")), gained);
}

void TstMenuWindow::theMenuFitsAndAnswersTheKeyboard_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    QTest::newRow("360x640 English") << QSize(360, 640) << 0;
    QTest::newRow("430x932 English") << QSize(430, 932) << 0;
    QTest::newRow("360x640 French") << QSize(360, 640) << 3;
    QTest::newRow("430x932 French") << QSize(430, 932) << 3;
}

void TstMenuWindow::theMenuFitsAndAnswersTheKeyboard() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    const QString tag =
        QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(loc == 0 ? "en" : "fr");
    MenuWindow w(loc);
    w.saveOnFailure("menu-" + tag);
    w.window->resize(size);
    QVERIFY(w.exposed());
    QTRY_COMPARE(w.window->size(), size);
    QCOMPARE(w.accessibleName(w.item("menuButton")), w.app->GetLoc("BTN_MENU"));
    w.openMenu();
    QQuickItem* panel = w.item("menuPanel");
    QVERIFY(panel && w.onScreen(panel));

    // The keyboard presses a row: Return on the script's row expands it, as a click does.
    QQuickItem* hangul = w.item("HangulButton");
    QVERIFY(hangul);
    QCOMPARE(w.accessibleName(hangul), w.app->GetLoc("MENU_HANGUL"));
    QCOMPARE(QQmlProperty::read(hangul, "Accessible.role", qmlContext(hangul)).toInt(),
             int(QAccessible::Button));
    hangul->forceActiveFocus();
    QTest::keyClick(w.window, Qt::Key_Return);
    QVERIFY(w.menu().hangulButton()->IsExpanded());
    QVERIFY(w.shown("char_ㅏ"));
    hangul->forceActiveFocus();
    QTest::keyClick(w.window, Qt::Key_Space);
    QVERIFY(!w.menu().hangulButton()->IsExpanded());
    QVERIFY(!w.shown("char_ㅏ"));
    w.tap("HangulButton");
    w.tap("PracticeParentButton");
    // Lesson 1 done, lesson 2 not begun: its own list is empty, the other two are not.
    QVERIFY(!w.shown("PracticeCurrentButton"));
    QVERIFY(w.shown("PracticePreviousButton") && w.shown("PracticeHangulButton"));
    w.save("menu-open-" + tag + ".png");

    // Every row of the first screenful is inside the window.
    for (const QString& name : {"HangulButton", "char_ㅣ", "char_ㅏ", "char_ㅓ"}) {
        QQuickItem* row = w.item(name);
        QVERIFY2(row && row->isVisible() && w.onScreen(row), qPrintable(name));
    }
    auto* flick = w.item("menuScroll");
    QVERIFY(flick);
    auto scrollToEnd = [&] {
        QMetaObject::invokeMethod(w.item("menuList"), "forceLayout");
        QQmlProperty::write(
            flick, "contentY",
            std::max(0.0, QQmlProperty::read(flick, "contentHeight").toDouble() - flick->height()));
    };
    // Scrolled to the end, the last rows are in view and none of their texts is cut short.
    scrollToEnd();
    for (const QString& name : {"PracticePreviousButton", "PracticeHangulButton", "AboutButton",
                                "SettingsButton", "ContactButton", "FAQButton", "ResetButton"}) {
        QQuickItem* row = w.item(name);
        QVERIFY2(row && row->isVisible(), qPrintable(name));
        const QRectF inFlick = row->mapRectToItem(flick, QRectF(0, 0, row->width(), row->height()));
        QVERIFY2(inFlick.top() >= -1 && inFlick.bottom() <= flick->height() + 1, qPrintable(name));
        int texts = 0;
        for (QQuickItem* c : row->childItems())
            for (QQuickItem* label : c->childItems())
                if (label->isVisible() && label->property("truncated").isValid()) {
                    QVERIFY2(!label->property("truncated").toBool(), qPrintable(name));
                    QVERIFY2(!label->property("text").toString().endsWith('?'), qPrintable(name));
                    ++texts;
                }
        QVERIFY2(texts > 0, qPrintable(name));
    }
    w.save("menu-scrolled-" + tag + ".png");

    // The logo's seventh tap reveals the developer buttons; their menu lists and filters.
    QVERIFY(!w.shown("DeveloperMenuButton"));
    for (int i = 0; i < AppMenu::RevealTapCount - 1; ++i)
        w.tap("menuLogo");
    QVERIFY(!w.shown("DeveloperMenuButton"));
    w.tap("menuLogo");
    QVERIFY(w.shown("DeveloperMenuButton"));
    scrollToEnd();
    w.tap("DeveloperMenuButton");
    DebugMenu& dev = w.context.debugMenu();
    QVERIFY(dev.isOpen() && w.shown("debugOverlay"));
    const qsizetype all = dev.visibleEntries().size();
    QVERIFY(all > 20);
    w.click("debugFilterInput");
    // Case does not matter; the course's lessons are left, each once.
    for (char c : QByteArray("lesson HANGUL"))
        QTest::keyClick(w.window, c);
    QCOMPARE(dev.filterText(), QStringLiteral("lesson HANGUL"));
    const QList<Node*> left = dev.visibleEntries();
    QVERIFY(!left.isEmpty());
    QCOMPARE(left.size(), w.app->lessonsOf(KanaSet::Hangul).size());
    const QString firstLeft = left.first()->name();
    w.save("debug-filtered-" + tag + ".png");
    // The first entry left jumps the course to that lesson's intro; the menus close.
    QMetaObject::invokeMethod(w.item("debugList"), "forceLayout");
    w.click(firstLeft);
    QVERIFY(!dev.isOpen());
    Clock::step(2 * AppMenu::FadeSeconds + AppMenu::SlideSeconds + 0.1);
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QCOMPARE(w.app->KanaSet(), KanaSet::Hangul);
    QCOMPARE(w.app->LessonIndex(), 0); // from lesson 2's intro to lesson 1's
    QVERIFY(!w.app->IsMenuOpen());
}

QTEST_MAIN(TstMenuWindow)
#include "tst_menu_window.moc"
