// The lesson scene as the drawing phase of the current character: a learner writes a letter of
// the shipped course with the mouse in the real window, errs twice on the way, finishes the six
// repetitions and presses "done"; the XP the dialog showed is what the record holds.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "app/AppRunner.h"
#include "lessons/DrawingLessonManager.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// A learner in the first Hangul lesson, at its second letter (ㅏ, two strokes).
QByteArray atLetter(int characterIndex) {
    // Progress starts empty, so a letter's recorded XP after a test is what that test earned. The
    // first arg() fills %1 with the version and the second fills %2 with the letter's index.
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": %2, "appPhase": 2, "kanaSet": 2, "locIndex": 0, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(characterIndex)
        .toUtf8();
}

// The shipped course at a letter of its first lesson, in the real window.
struct AtLetter {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtLetter(int characterIndex) { t.writeUserFile(atLetter(characterIndex)); }
};

// Bases are constructed in the order listed, so the user file is written before AppWindow's
// constructor runs. With the two swapped, AppWindow would be built while the bookmark was not yet
// there.
struct LessonWindow : AtLetter, AppWindow {
    // A fixed seed gives the same wobble on each run, so a verdict or a score does not change from
    // one run to the next.
    QRandomGenerator noise{20261224};

    explicit LessonWindow(int characterIndex) : AtLetter(characterIndex) {}
    // Looked up afresh on each call, and null when the current scene is not the drawing lesson.
    // draw() and bubble() use the result unchecked, so they belong only where that scene is
    // showing.
    DrawManager* panel() const {
        auto* ctrl = qobject_cast<DrawingLessonManager*>(SceneController::current());
        return ctrl ? ctrl->drawPanel() : nullptr;
    }
    // A stroke of the pattern drawn with the mouse, every point a little off the line.
    void draw(const Unit& unit) {
        DrawingSurface* s = panel()->surface();
        const Unit pts = densify(unit, 0.03);
        // Maps a unit-square point to whole window pixels. Jitter shifts each axis by at most
        // 0.006 of the square: on a side of 300 pixels that would be 1.8 pixels, enough to look
        // hand-drawn without changing the stroke's shape.
        auto at = [&](QPointF u, bool jitter) {
            if (jitter)
                u += QPointF((noise.generateDouble() - 0.5) * 0.012,
                             (noise.generateDouble() - 0.5) * 0.012);
            return s->mapToScene(itemPoint(*s, u)).toPoint();
        };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
        // Stops one short of the end: the last point is reached by the release alone, and like the
        // press it carries no jitter, so a stroke starts and ends exactly where the pattern does.
        for (qsizetype i = 1; i + 1 < pts.size(); ++i)
            QTest::mouseMove(window, at(pts[i], true));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
    }
    QString bubble() const { return panel()->drawingFeedback()->feedbackLabel()->text(); }
    void save(const QString& name) const {
        const QString dir = QDir::currentPath() + QStringLiteral("/drawing");
        QDir().mkpath(dir);
        window->grabWindow().save(dir + QLatin1Char('/') + name);
    }
};

// Works on a copy, so reversing leaves the course's pattern as it was. Backwards gives the same
// line drawn from its end, which differs from the right stroke in direction only. k counts from
// zero and must be below the pattern's stroke count.
Unit strokeOf(const CharacterData* cd, int k, bool backwards = false) {
    const std::vector<QPointF>& p = cd->gesturePattern->strokes[size_t(k)].points;
    Unit u(p.begin(), p.end());
    if (backwards)
        std::reverse(u.begin(), u.end());
    return u;
}
} // namespace

class TstDrawingLesson : public QObject {
    Q_OBJECT

private slots:
    // Set once, before the first test: from here on the tests pass the waits between strokes with
    // Clock::step instead of sleeping through them.
    void initTestCase() { Clock::useManualTime(); }
    void finishingCompletesTheCharacter_data();
    void finishingCompletesTheCharacter();
    void aLearnerWritesALetterInTheWindow();
    void theLastLetterOpensTheOutro();
};

void TstDrawingLesson::finishingCompletesTheCharacter_data() {
    QTest::addColumn<int>("characterIndex");
    QTest::addColumn<bool>("review");
    QTest::addColumn<QString>("scene");
    QTest::addColumn<int>("nextIndex"); // the bookmark afterwards
    QTest::newRow("a letter of the lesson: the next one, same scene")
        << 1 << false << "Lesson" << 2;
    // Letter 5 has no successor in the lesson, so the bookmark stays at 5 while the scene changes.
    QTest::newRow("the lesson's last letter: the outro") << 5 << false << "LessonOutro" << 5;
    // The bookmark is at 1 and letter 3 is the one reviewed, so an advance from either (to 2 or to
    // 4) would show up as a wrong index.
    QTest::newRow("in review: back to the bookmark, which stays") << 3 << true << "Lesson" << 1;
}

void TstDrawingLesson::finishingCompletesTheCharacter() {
    QFETCH(int, characterIndex);
    QFETCH(bool, review);
    QFETCH(QString, scene);
    QFETCH(int, nextIndex);
    TestApp t(QStringLiteral(SSEUGI_CONTENT_DIR));
    // In review the file holds the bookmark, not the letter under test; that one is entered
    // through GotoLesson below.
    t.writeUserFile(atLetter(review ? 1 : characterIndex));
    AppManager& app = t.start();
    if (review) {
        CharMenuBtnData entry;
        entry.KanaSet = KanaSet::Hangul;
        entry.CharacterIndex = characterIndex;
        app.GotoLesson(entry);
        QVERIFY(app.IsReviewing());
    }
    // Kept from before the completion, since CurCharacter() may give another letter afterwards.
    const CharacterData* first = app.CurCharacter();
    DrawingLessonManager ctrl;
    // Made in C++ and not by a QML engine, the controller gets no componentComplete() call unless
    // the test makes it.
    ctrl.componentComplete();
    DrawManager* dm = ctrl.drawPanel();
    QCOMPARE(dm->charData(), first);
    QVERIFY(dm->active());
    // Ends the phase directly, with no stroke drawn and no XP earned, which is why the letter's XP
    // must still be 0 at the end.
    dm->OnPhaseComplete();
    QCOMPARE(t.scene(), scene);
    QCOMPARE(app.IsReviewing(), false);
    QCOMPARE(app.CharacterIndex(), nextIndex);
    if (scene == QStringLiteral("Lesson") && !review) {
        // The panel starts over for the new letter.
        QCOMPARE(dm->charData(), app.CurCharacter());
        QVERIFY(dm->charData() != first);
        // -1 stands for a panel still at its prompt; the first repetition is 0.
        QCOMPARE(dm->curRep(), -1);
        QVERIFY(dm->continueButton()->active());
    }
    // Nothing but the position is recorded here.
    QCOMPARE(app.GetCharExp(first->kana), 0);
}

void TstDrawingLesson::aLearnerWritesALetterInTheWindow() {
    LessonWindow w(1);
    QVERIFY(w.window && QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.t.scene(), QStringLiteral("Lesson"));
    DrawManager* dm = w.panel();
    QVERIFY(dm);
    // With recognition in place the verdict is there when draw() returns, so the bubble can be
    // read on the next line.
    recogniseInPlace(*dm->surface());
    const CharacterData* cd = w.app->CurCharacter();
    QCOMPARE(cd->kana, QStringLiteral("ㅏ"));
    QCOMPARE(dm->strokeCount(), 2);
    QCOMPARE(w.bubble(), w.app->GetLoc("DRAW_START_PROMPT"));
    w.save("prompt.png");

    // The drawing area is an element of its own for assistive tools, where it is drawn.
    QQuickItem* area = w.item("drawingArea");
    QVERIFY(area);
    // Accessible is an attached type, so its name is resolved through the item's own QML context;
    // without the context the property would not be found.
    QCOMPARE(QQmlProperty::read(area, "Accessible.name", qmlContext(area)).toString(),
             w.app->GetLoc("DRAW_AREA_NAME"));
    QCOMPARE(QQmlProperty::read(area, "Accessible.role", qmlContext(area)).toInt(),
             int(QAccessible::Canvas));
    QVERIFY(QQmlProperty::read(area, "activeFocusOnTab", qmlContext(area)).toBool());
    QQuickItem* cont = w.item("drawContinueButton");
    QCOMPARE(QQmlProperty::read(cont, "Accessible.name", qmlContext(cont)).toString(),
             w.app->GetLoc("BTN_CONTINUE"));
    const QRectF areaOnScreen = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const QRectF surfaceOnScreen = dm->surface()->mapRectToScene(
        QRectF(0, 0, dm->surface()->width(), dm->surface()->height()));
    QCOMPARE(surfaceOnScreen, areaOnScreen);
    QVERIFY(QRectF(0, 0, w.window->width(), w.window->height()).contains(areaOnScreen));

    // The keyboard reaches the Continue button: Return starts the first repetition.
    QTRY_VERIFY(cont->hasActiveFocus());
    QTest::keyClick(w.window, Qt::Key_Return);
    QCOMPARE(dm->curRep(), 0);
    Clock::step(0.6);
    w.save("guided.png");

    int shownXp = 0;
    // Set inside the two branches that err on purpose and checked after the loop, so the test
    // cannot pass with either mistake left out.
    bool wrongDirection = false, wrongStroke = false;
    for (int rep = 0; rep < 6; ++rep) {
        QCOMPARE(dm->curRep(), rep);
        for (int k = 0; k < 2; ++k) {
            if (rep == 0 && k == 0) {
                // The right line drawn from its end: refused for its direction, after which the
                // same stroke is still the one expected.
                w.draw(strokeOf(cd, 0, true));
                QCOMPARE(w.bubble(),
                         "<sprite name=\"exclamation\">" + w.app->GetLoc("DRAW_MISS_DIRECTION"));
                QVERIFY(w.item("speechBubble")->isVisible());
                Clock::step(0.35);
                w.save("wrong-direction.png");
                wrongDirection = true;
                Clock::step(2.8);
            }
            // In the fifth repetition the second stroke is drawn where the first is due. The
            // message counts strokes from one, so index 1 appears as "2".
            if (rep == 4 && k == 0) {
                w.draw(strokeOf(cd, 1));
                QCOMPARE(w.bubble(), "<sprite name=\"exclamation\">" +
                                         w.app->GetLoc("DRAW_MISS_STROKE").replace("<NUM>", "2"));
                wrongStroke = true;
                Clock::step(0.5);
            }
            w.draw(strokeOf(cd, k));
            // An accepted stroke leaves its own index current and the surface disabled; the next
            // one can be drawn only after the clock has been stepped.
            QVERIFY2(dm->curStrokeIndex() == k && !dm->surface()->isEnabled(),
                     qPrintable(w.bubble()));
            if (k == 1) {
                // The repetition's rank and XP, as the bubble shows them.
                QVERIFY2(w.bubble().endsWith(" XP"), qPrintable(w.bubble()));
                // Takes what follows the last plus sign, up to the first space: "+15 XP" gives "15
                // XP" and then 15. Text that is no number would add 0 and make the totals below
                // differ.
                shownXp += w.bubble().section('+', -1).section(' ', 0, 0).toInt();
            }
            Clock::step(k == 0 ? 0.4 : 1.1);
        }
        QVERIFY(w.item("drawContinueButton")->isVisible());
        if (rep == 5)
            w.save("last-repetition.png");
        w.click("drawContinueButton");
    }
    QVERIFY(wrongDirection && wrongStroke);
    QCOMPARE(dm->expTotalGained(), shownXp);

    // The completion dialog shows the sum, and has recorded it.
    QVERIFY(dm->openDialog());
    Clock::step(0.5);
    QQuickItem* gain = w.item("drawingCompleteGain");
    QVERIFY(gain && gain->isVisible());
    const QString gainText = gain->property("text").toString();
    QCOMPARE(gainText, QStringLiteral("+%1 XP").arg(shownXp));
    // The named item lies inside the button; the accessible name and the focus belong to its
    // parent.
    QQuickItem* done = w.item("alertButton1")->parentItem();
    QCOMPARE(QQmlProperty::read(done, "Accessible.name", qmlContext(done)).toString(),
             w.app->GetLoc("POPUP_DRAW_DONE_DONE"));
    Clock::step(2);
    w.save("complete.png");
    // Tab moves the focus onto the dialog's buttons, and Return presses the one it is on.
    for (int i = 0; i < 8 && w.window->activeFocusItem() != done; ++i)
        QTest::keyClick(w.window, Qt::Key_Tab);
    // The loop gives up after eight Tabs, so a button that focus cannot reach fails here instead
    // of hanging the test.
    QCOMPARE(w.window->activeFocusItem(), done);
    QTest::keyClick(w.window, Qt::Key_Return);

    const QJsonObject saved = QJsonDocument::fromJson(w.t.readUserFile()).object();
    // Stays -1 when the letter has no entry in the file, which no sum of shown XP can equal.
    int exp = -1;
    for (const QJsonValue& v : saved.value("progress").toArray())
        if (v.toObject().value("kana").toString() == QStringLiteral("ㅏ"))
            exp = v.toObject().value("exp").toInt();
    QCOMPARE(exp, shownXp);
    // On to the next letter of the lesson, in the same scene, ready to start.
    QCOMPARE(saved.value("characterIndex").toInt(), 2);
    QCOMPARE(w.t.scene(), QStringLiteral("Lesson"));
    QCOMPARE(dm->charData(), w.app->CurCharacter());
    QCOMPARE(dm->curRep(), -1);
    QVERIFY(w.item("drawContinueButton")->isVisible());
    // The dialog may be either gone or merely hidden; both count as closed.
    QVERIFY(!w.item("drawingCompletePanel") || !w.item("drawingCompletePanel")->isVisible());
}

void TstDrawingLesson::theLastLetterOpensTheOutro() {
    LessonWindow w(5); // ㅜ, the lesson's last letter
    QVERIFY(w.window && QTest::qWaitForWindowExposed(w.window));
    DrawManager* dm = w.panel();
    QVERIFY(dm);
    recogniseInPlace(*dm->surface());
    const CharacterData* cd = w.app->CurCharacter();
    QVERIFY(cd);
    QCOMPARE(dm->charData(), cd);
    QCOMPARE(w.bubble(), w.app->GetLoc("DRAW_START_PROMPT"));
    // From here a finished repetition leads to the next by the clock alone, so the loop below has
    // no click in it. The first repetition is still started from the prompt's button.
    dm->useContinueButton = false;
    w.click("drawContinueButton");
    QCOMPARE(dm->curRep(), 0);
    for (int rep = 0; rep < 6; ++rep)
        for (int k = 0; k < dm->strokeCount(); ++k) {
            w.draw(strokeOf(cd, k));
            QVERIFY2(!dm->surface()->isEnabled(), qPrintable(w.bubble()));
            // The longer step follows a repetition's last stroke and has to carry the panel into
            // the next repetition, or after the sixth into the dialog.
            Clock::step(k + 1 < dm->strokeCount() ? 0.4 : 1.1);
        }
    QVERIFY(dm->openDialog());
    // Read before the click, because "done" leaves the scene that this panel belongs to.
    const int gained = dm->expTotalGained();
    w.click("alertButton1");
    QTRY_COMPARE(w.t.scene(), QStringLiteral("LessonOutro"));
    // The record began empty, so the letter's whole XP must equal this one session's gain.
    QCOMPARE(w.app->GetCharExp(cd->kana), gained);
}

QTEST_MAIN(TstDrawingLesson)
#include "tst_drawinglesson.moc"
