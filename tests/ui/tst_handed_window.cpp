// The left-handed setting as a learner meets it, on the shipped course in the real window: one
// toggle at the end of the settings screen, for the mouse, the keyboard and a screen reader, kept
// in the record across a restart; and the drawing screens, whose controls change sides of the
// drawing area the moment it changes, while the area, the letter and its guides stay where they
// are, everything inside the window.
//
// With SSEUGI_HAND_SHOTS set to a folder, a picture of each screen in each hand is saved there.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "core/GlobalSettings.h"
#include "lessons/LessonManagerVela.h"
#include "practice/PracticeManager.h"

#include <QAccessible>
#include <QJsonDocument>
#include <QJsonObject>

using namespace sseugi;
using namespace sseugi::test;

namespace {

QByteArray record(int appPhase, int characterIndex, int loc) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": %2, "appPhase": %3, "kanaSet": 2, "locIndex": %4, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(characterIndex)
        .arg(appPhase)
        .arg(loc)
        .toUtf8();
}

// A learner's data directory with a record and, when given, the settings file an earlier version
// kept beside it.
struct Learner {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    Learner(int appPhase, int characterIndex, int loc, const QByteArray& settings = {}) {
        t.writeUserFile(record(appPhase, characterIndex, loc));
        if (!settings.isEmpty()) {
            QFile f(settingsFile());
            if (f.open(QIODevice::WriteOnly))
                f.write(settings);
        }
    }
    QString settingsFile() const { return t.dataDir() + QStringLiteral("/settings.json"); }
    // The settings section of the record on the disk (the old file is only read, once).
    QJsonObject settings() const {
        return QJsonDocument::fromJson(t.readUserFile()).object().value("settings").toObject();
    }
};

QRectF onScreen(const QQuickItem* it) {
    return it ? it->mapRectToScene(QRectF(0, 0, it->width(), it->height())) : QRectF();
}

struct Screen : AppWindow {
    QString shots = qEnvironmentVariable("SSEUGI_HAND_SHOTS");
    QString prefix;
    Screen(QSize size, const QString& shotPrefix) {
        if (window)
            window->resize(size);
        prefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(shotPrefix);
    }
    QRectF rectOf(const QString& name) const { return onScreen(item(name)); }
    void settle() {
        Clock::step(0.05);
        QCoreApplication::processEvents();
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.5); // bubbles have popped
        QDir().mkpath(shots);
        window->grabWindow().save(shots + QLatin1Char('/') + prefix + name + ".png");
    }
};

// Which side of the drawing area's middle an item lies on: -1 left, 1 right, 0 across it.
int sideOf(const QRectF& r, const QRectF& area) {
    if (r.right() <= area.center().x() + 0.5)
        return -1;
    if (r.left() >= area.center().x() - 0.5)
        return 1;
    return 0;
}

void setHand(AppWindow& w, bool left) {
    w.context.settings().setLeftHanded(left);
    QCoreApplication::processEvents();
    w.polish(); // the places read next are the new hand's
}

} // namespace

class TstHandedWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void theHandIsReadFromTheFile_data();
    void theHandIsReadFromTheFile();
    void theToggleTakesEveryInputAndSurvivesARestart_data();
    void theToggleTakesEveryInputAndSurvivesARestart();
    void theDrawingPhaseKeepsItsControlsFromTheWritingHand_data();
    void theDrawingPhaseKeepsItsControlsFromTheWritingHand();
    void thePracticeTestKeepsItsControlsFromTheWritingHand_data();
    void thePracticeTestKeepsItsControlsFromTheWritingHand();
};

namespace {
void addScreenRows() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    QTest::newRow("360x640, English") << QSize(360, 640) << 0;
    QTest::newRow("360x640, French") << QSize(360, 640) << 3;
    QTest::newRow("430x932, English") << QSize(430, 932) << 0;
    QTest::newRow("430x932, French") << QSize(430, 932) << 3;
}
} // namespace

void TstHandedWindow::theHandIsReadFromTheFile_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("leftHanded");
    QTest::addColumn<bool>("placeKept");
    const QByteArray place = R"("scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0,
        "appPhase": 2}})";
    QTest::newRow("no file: a first run") << QByteArray() << false << false;
    QTest::newRow("a file from before the setting") << "{" + place + "}" << false << true;
    QTest::newRow("left") << "{" + place + R"(, "leftHanded": true})" << true << true;
    QTest::newRow("right") << "{" + place + R"(, "leftHanded": false})" << false << true;
    QTest::newRow("a hand that is not true or false")
        << "{" + place + R"(, "leftHanded": "yes"})" << false << true;
    QTest::newRow("a number for a hand") << "{" + place + R"(, "leftHanded": 1})" << false << true;
    QTest::newRow("not JSON") << QByteArray(R"({"leftHanded": true)") << false << false;
}

// Start-up reads the hand with the kept places, and an earlier run's hand never lingers.
void TstHandedWindow::theHandIsReadFromTheFile() {
    QFETCH(QByteArray, settings);
    QFETCH(bool, leftHanded);
    QFETCH(bool, placeKept);
    Learner l(1, 0, 0, settings);
    // Each start makes its settings afresh: nothing an earlier run had in memory can linger.
    l.t.start();
    QCOMPARE(l.t.settings().leftHanded(), leftHanded);
    QCOMPARE(l.t.settings().savedPosition(KanaSet::Hiragana).has_value(), placeKept);
}

void TstHandedWindow::theToggleTakesEveryInputAndSurvivesARestart_data() {
    addScreenRows();
}

void TstHandedWindow::theToggleTakesEveryInputAndSurvivesARestart() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    // A settings file from before the setting existed: right-handed, its kept place intact.
    Learner l(
        1, 0, loc,
        R"({"scripts": {"Hiragana": {"lessonIndex": 1, "characterIndex": 0, "appPhase": 2}}})");
    const QString name = loc == 0 ? QStringLiteral("Left-handed") : QStringLiteral("Gaucher");
    {
        Screen w(size, loc == 0 ? "en" : "fr");
        w.saveOnFailure(QStringLiteral("handed-toggle"));
        QVERIFY(w.exposed());
        QVERIFY(!w.context.settings().leftHanded());
        w.app->OnClickSettingsButton();
        QTRY_VERIFY(w.item("leftHandedToggle") && w.item("leftHandedToggle")->isVisible());
        w.settle();
        QQuickItem* toggle = w.item("leftHandedToggle");

        // The last row of the column, whole inside the window and clear of the buttons below.
        const QRectF win(QPointF(0, 0), QSizeF(size));
        const QRectF row = onScreen(toggle);
        QVERIFY(win.contains(row));
        QVERIFY(row.top() > w.rectOf("reminderButton").bottom());
        QVERIFY2(row.bottom() < w.rectOf("backButton").top(),
                 qPrintable(
                     QStringLiteral("%1 %2").arg(row.bottom()).arg(w.rectOf("backButton").top())));
        w.shot("settings-right");

        // A screen reader finds a check box named in the learner's language, where it is drawn.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(toggle);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::CheckBox);
        QCOMPARE(a->text(QAccessible::Name), name);
        QVERIFY(a->state().checkable);
        QVERIFY(a->state().focusable);
        QVERIFY(!a->state().checked);
        QVERIFY(std::abs(a->rect().width() - row.width()) <= 1);
        QVERIFY(std::abs(a->rect().height() - row.height()) <= 1);

        // The keyboard reaches it by Tab and shows where it is.
        QQuickItem* ring = w.item("leftHandedFocusRing");
        QVERIFY(ring && !ring->isVisible());
        for (int i = 0; i < 20 && w.window->activeFocusItem() != toggle; ++i)
            QTest::keyClick(w.window, Qt::Key_Tab);
        QCOMPARE(w.window->activeFocusItem(), toggle);
        QVERIFY(ring->isVisible());

        // Each way of pressing turns it over, says so, and writes the file at once, keeping the
        // kept place beside it.
        struct Press {
            const char* how;
            std::function<void()> press;
        };
        const Press presses[] = {
            {"Space", [&] { QTest::keyClick(w.window, Qt::Key_Space); }},
            {"Return", [&] { QTest::keyClick(w.window, Qt::Key_Return); }},
            {"Enter", [&] { QTest::keyClick(w.window, Qt::Key_Enter); }},
            {"a click", [&] { w.click("leftHandedToggle"); }},
            {"a tap",
             [&] {
                 const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
                 const QPoint p = row.center().toPoint();
                 QTest::touchEvent(w.window, screen.get()).press(0, p);
                 QTest::touchEvent(w.window, screen.get()).release(0, p);
             }},
            {"the screen reader's toggle",
             [&] {
                 QVERIFY(a->actionInterface());
                 a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
             }},
            {"the screen reader's press",
             [&] {
                 QVERIFY(a->actionInterface());
                 a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
             }},
        };
        bool expected = false;
        for (const Press& p : presses) {
            p.press();
            w.settle();
            expected = !expected;
            QVERIFY2(w.context.settings().leftHanded() == expected, p.how);
            QVERIFY2(a->state().checked == expected, p.how);
            const QJsonObject file = l.settings();
            QVERIFY2(file.value("leftHanded").toBool(!expected) == expected, p.how);
            QVERIFY2(file.value("scripts").toObject().contains("Hiragana"), p.how);
        }
        QVERIFY(w.context.settings().leftHanded());
        w.shot("settings-left");
    }

    // A restart reads the hand from the file, not from what the last run had in memory; a
    // reset of the progress forgets the kept places but not the hand.
    {
        Screen w(size, loc == 0 ? "en" : "fr");
        w.saveOnFailure(QStringLiteral("handed-restart"));
        QVERIFY(w.exposed());
        QVERIFY(w.context.settings().leftHanded());
        w.app->OnClickSettingsButton();
        QTRY_VERIFY(w.item("leftHandedToggle") && w.item("leftHandedToggle")->isVisible());
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.item("leftHandedToggle"));
        QVERIFY(a && a->state().checked);
        w.app->ResetProgress();
        QVERIFY(w.context.settings().leftHanded());
        QVERIFY(l.settings().value("leftHanded").toBool());
        QVERIFY(l.settings().value("scripts").toObject().isEmpty());
    }
}

void TstHandedWindow::theDrawingPhaseKeepsItsControlsFromTheWritingHand_data() {
    addScreenRows();
}

void TstHandedWindow::theDrawingPhaseKeepsItsControlsFromTheWritingHand() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    Learner l(1, 0, loc);
    Screen w(size, loc == 0 ? "en" : "fr");
    w.saveOnFailure(QStringLiteral("handed-lesson"));
    QVERIFY(w.exposed());
    w.click("startButton");
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    w.click("drawButton");
    for (int i = 0; i < 20 && !w.item("drawingArea")->isVisible(); ++i)
        w.settle();
    QVERIFY(w.item("drawingArea")->isVisible());
    auto* lesson = qobject_cast<LessonManagerVela*>(SceneController::current());
    QVERIFY(lesson);
    const QRectF win(QPointF(0, 0), QSizeF(size));
    const QRectF area = w.rectOf("drawingArea");
    QVERIFY(win.contains(area));

    // The prompt's Continue lies under the area, on the side the writing hand leaves free.
    for (const bool left : {false, true, false}) {
        setHand(w, left);
        const QRectF next = w.rectOf("drawContinueButton");
        QVERIFY(w.item("drawContinueButton")->isVisible());
        QVERIFY(win.contains(next));
        QVERIFY(next.top() >= area.bottom());
        QCOMPARE(sideOf(next, area), left ? 1 : -1);
        QCOMPARE(w.rectOf("drawingArea"), area);
        w.shot(left ? "lesson-prompt-left" : "lesson-prompt-right");
    }

    // Writing: the stroke number and the repetitions done sit above the area, each on its own
    // side, and change sides with the hand; the area and the letter's guides do not move.
    w.click("drawContinueButton");
    Clock::step(0.6);
    QCoreApplication::processEvents();
    QVERIFY(w.item("strokeNumPanel")->isVisible());
    QVERIFY(w.item("completedRepCounter")->isVisible());
    QQuickItem* guide = w.item("guideStroke0");
    QVERIFY(guide);
    const QRectF guideAt = onScreen(guide);
    for (const bool left : {false, true}) {
        setHand(w, left);
        const QRectF number = w.rectOf("strokeNumPanel");
        const QRectF reps = w.rectOf("completedRepCounter");
        QVERIFY(win.contains(number) && win.contains(reps));
        QVERIFY(number.bottom() <= area.top() + 1 && reps.bottom() <= area.top() + 1);
        QVERIFY(!number.intersects(reps));
        QCOMPARE(sideOf(number, area), left ? 1 : -1);
        QCOMPARE(sideOf(reps, area), left ? -1 : 1);
        QCOMPARE(w.rectOf("drawingArea"), area);
        QCOMPARE(onScreen(guide), guideAt);
        w.shot(left ? "lesson-left" : "lesson-right");
    }
}

void TstHandedWindow::thePracticeTestKeepsItsControlsFromTheWritingHand_data() {
    addScreenRows();
}

void TstHandedWindow::thePracticeTestKeepsItsControlsFromTheWritingHand() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    Learner l(3, 5, loc); // the outro of the first lesson, which offers its practice
    Screen w(size, loc == 0 ? "en" : "fr");
    w.saveOnFailure(QStringLiteral("handed-practice"));
    QVERIFY(w.exposed());
    w.settle();
    w.click("practiceButton");
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("Practice"));
    auto* ctrl = qobject_cast<PracticeManager*>(SceneController::current());
    QVERIFY(ctrl);
    PracticeDrawManager* test = ctrl->practiceDrawManager();
    recogniseInPlace(*test->judge());
    // A letter of two strokes, so that the start-over button shows between them.
    auto asked = [&] { return ctrl->questions().value(ctrl->questionIndex())->characterData; };
    for (int i = 0; i < 6 && asked()->gesturePattern->strokes.size() < 2; ++i) {
        w.click("passButton");
        w.settle();
        // A passed letter is shown before the next question.
        w.click("continueButton");
        w.settle();
    }
    QVERIFY(asked()->gesturePattern->strokes.size() >= 2);
    const StrokeLine& first = asked()->gesturePattern->strokes.front();
    const Unit pts = densify(toQPoints(first), 0.03);
    DrawingSurface* s = test->surface();
    auto at = [&](QPointF u) { return s->mapToScene(itemPoint(*s, u)).toPoint(); };
    QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, at(pts.first()));
    for (qsizetype i = 1; i < pts.size(); ++i)
        QTest::mouseMove(w.window, at(pts[i]));
    QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, at(pts.last()));
    w.settle();
    QVERIFY(w.item("resetButton")->isVisible());

    const QRectF win(QPointF(0, 0), QSizeF(size));
    const QRectF area = w.rectOf("practiceArea");
    QVERIFY(win.contains(area));
    const QList<QPointF> ink = s->lines().at(0)->points();
    for (const bool left : {false, true, false, true}) {
        setHand(w, left);
        // Beside the area, above it: the stroke counter and the start-over button.
        const QRectF counter = w.rectOf("strokeCounter");
        const QRectF reset = w.rectOf("resetButton");
        QVERIFY(win.contains(counter) && win.contains(reset));
        QVERIFY(reset.bottom() <= area.top() + 1 && counter.bottom() <= area.top() + 1);
        QVERIFY(!counter.intersects(reset));
        QCOMPARE(sideOf(reset, area), left ? -1 : 1);
        QCOMPARE(sideOf(counter, area), left ? 1 : -1);
        // Under it, the rows of hints and of pass and give up, mirrored.
        const QRectF keyword = w.rectOf("hintKeywordButton");
        const QRectF story = w.rectOf("hintStoryButton");
        const QRectF pass = w.rectOf("passButton");
        const QRectF giveUp = w.rectOf("giveUpButton");
        for (const QRectF& r : {keyword, story, pass, giveUp}) {
            QVERIFY(win.contains(r));
            QVERIFY(r.top() >= area.bottom());
        }
        QVERIFY(!keyword.intersects(story) && !pass.intersects(giveUp));
        QCOMPARE(sideOf(keyword, area), left ? 1 : -1);
        QCOMPARE(sideOf(story, area), left ? -1 : 1);
        QCOMPARE(sideOf(pass, area), left ? 1 : -1);
        QCOMPARE(sideOf(giveUp, area), left ? -1 : 1);
        // The area and the learner's ink stay as drawn.
        QCOMPARE(w.rectOf("practiceArea"), area);
        QCOMPARE(s->lines().at(0)->points(), ink);
        w.shot(left ? "practice-left" : "practice-right");
    }
}

QTEST_MAIN(TstHandedWindow)
#include "tst_handed_window.moc"
