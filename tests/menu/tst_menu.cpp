// The menu's scene loader: at once while the menu is closed; behind a fade, then a slide, while it
// is open, with the new scene pushed aside until the slide brings it back.
#include "TestSupport.h"

#include "lessons/CourseScreens.h"
#include "menu/AppMenu.h"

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
};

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
    connect(SceneManager::instance(), &SceneManager::sceneLoaded, this, [&](const QString&) {
        scene = std::make_unique<AppIntroManager>();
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
    disconnect(SceneManager::instance(), nullptr, this, nullptr);
}

void TstMenu::sceneCreatedWithTheMenuClosedStaysInPlace() {
    TestApp t;
    t.start();
    AppIntroManager scene;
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
    scene.componentComplete();
    scene.OnClickMenuButton();
    const MenuContents& c = t.menu().contents();
    QVERIFY(!c.showBookmark && !c.showBonusLesson && !c.showSkipIntro);
    // Lesson 0 whole and the first character of lesson 1 are reached; kana are not listed.
    QCOMPARE(c.hangulBtnData.size(), app.lessonsOf(KanaSet::Hangul)[0]->characters.size() + 1);
    QCOMPARE(c.hangulBtnData.last().LessonIndex, 1);
    QVERIFY(c.hiraBtnData.isEmpty() && c.kataBtnData.isEmpty());
    QCOMPARE(c.pracBtnData.size(), 6);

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

QTEST_GUILESS_MAIN(TstMenu)
#include "tst_menu.moc"
