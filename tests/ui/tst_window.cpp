// The real window on the offscreen platform, driven by mouse events as a learner would.
#include "TestSupport.h"

#include "core/LocalisedText.h"
#include "core/SceneController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

using namespace sseugi;
using namespace sseugi::test;

class TstWindow : public QObject {
    Q_OBJECT

    // A fixture course, its user file written before the window starts the flow.
    struct WithUserFile {
        TestApp t;
        explicit WithUserFile(const QByteArray& userFile) {
            if (!userFile.isEmpty())
                t.writeUserFile(userFile);
        }
    };
    struct Window : WithUserFile, AppWindow {
        explicit Window(const QByteArray& userFile = {}) : WithUserFile(userFile) {}
    };

private slots:
    void introToFirstLessonWithTheMouse();
    void settingsChangeTheLanguageAndResetKeepsIt();
    void settingsOpenedDuringTheIntroLeadBackToIt();
};

void TstWindow::introToFirstLessonWithTheMouse() {
    Window w;
    w.saveOnFailure("intro");
    QVERIFY(w.window);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.scene(), QStringLiteral("AppIntro"));
    auto pageIndex = [] { return SceneController::current()->property("pageIndex").toInt(); };

    w.click("nextButton");
    w.click("nextButton");
    QCOMPARE(pageIndex(), 2);
    QVERIFY(w.item("page2")->isVisible() && !w.item("page1")->isVisible());

    // A language change relabels the labels of the hidden pages too.
    w.app->OnChangedLanguage(3);
    QStringList titles;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* i) {
        if (i->inherits("QQuickText") && !i->isVisible())
            titles << i->property("text").toString();
        for (QQuickItem* c : i->childItems())
            collect(c);
    };
    collect(w.item("page1"));
    QVERIFY(!w.item("page1")->isVisible());
    QVERIFY2(titles.contains("Comment ça marche"), qPrintable(titles.join('|')));
    w.app->OnChangedLanguage(0);
    w.click("backButton");
    QCOMPARE(pageIndex(), 1);

    w.click("nextButton");
    w.click("nextButton");
    w.click("nextButton"); // the last page's button finishes the intro
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QCOMPARE(w.item("titleLabel")->property("text").toString(), QStringLiteral("Lesson 1"));
    QVERIFY(w.item("bodyLabel")
                ->property("text")
                .toString()
                .contains("Intro of Lessons/Hangul/01-corners.json (en)"));
    QCOMPARE(QJsonDocument::fromJson(w.t.readUserFile()).object().value("appPhase").toInt(), 1);

    w.click("startButton");
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    QCOMPARE(w.app->CurCharacter()->kana, QStringLiteral("ㄱ"));
    QCOMPARE(QJsonDocument::fromJson(w.t.readUserFile()).object().value("appPhase").toInt(), 2);
}

void TstWindow::settingsChangeTheLanguageAndResetKeepsIt() {
    Window w(
        QStringLiteral(
            R"({"$type": "Userdata", "version": "%1", "appPhase": 1, "kanaSet": 2, "locIndex": 0,
        "progress": [{"$type": "CharProg", "exp": 5, "kana": "ㄱ", "lessonSecs": 9}]})")
            .arg(SSEUGI_VERSION)
            .toUtf8());
    w.saveOnFailure("settings");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    LogCapture log;
    w.app->OnClickSettingsButton();
    QCOMPARE(w.scene(), QStringLiteral("Settings"));
    QVERIFY(!log.has("saved userdata")); // opening the screen sets the dropdown without a save
    QObject* dropdown = w.item("languageDropdown");
    QCOMPARE(dropdown->property("currentIndex").toInt(), 0);
    // Choose Italian the way the dropdown reports a choice.
    QVERIFY(QMetaObject::invokeMethod(dropdown, "activated", Q_ARG(int, 1)));
    QCOMPARE(w.app->LocIndex(), 1);
    QCOMPARE(QJsonDocument::fromJson(w.t.readUserFile()).object().value("locIndex").toInt(), 1);
    QVERIFY(log.has("saved userdata"));

    w.click("resetButton");
    QCOMPARE(w.app->overlay()->children().size(), 1);
    w.click("alertButton1"); // the confirming button resets the progress
    QCOMPARE(w.scene(), QStringLiteral("AppIntro"));
    const QJsonObject o = QJsonDocument::fromJson(w.t.readUserFile()).object();
    QCOMPARE(o.value("locIndex").toInt(), 1);
    QCOMPARE(o.value("appPhase").toInt(), 0);
    QCOMPARE(w.app->GetCharExp("ㄱ"), 0);
}

// The gear during the course intro opens the settings; Back returns to the intro without
// finishing it, and the intro can still be finished from the settings with Next.
void TstWindow::settingsOpenedDuringTheIntroLeadBackToIt() {
    Window w;
    w.saveOnFailure("settings-intro");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.scene(), QStringLiteral("AppIntro"));
    w.click("nextButton");
    w.click("settingsButton");
    QCOMPARE(w.scene(), QStringLiteral("Settings"));
    QVERIFY(w.item("nextButton")->isVisible());
    w.click("backButton");
    QCOMPARE(w.scene(), QStringLiteral("AppIntro"));
    QCOMPARE(w.app->appPhaseNumber(), int(AppPhase::AppIntro));

    w.click("settingsButton");
    w.click("nextButton");
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
}

QTEST_MAIN(TstWindow)
#include "tst_window.moc"
