// A learner takes lesson 1 of the Hangul course in the real window: from the lesson intro through
// every letter, its stages by Next and six repetitions drawn along its strokes by mouse or touch,
// to the lesson outro, whose tiles and time are what user.dat holds.
//
// With SSEUGI_SHOT_DIR set, the path saves a picture of every stage popup and of the drawing phase
// of its first letter there, and the story's check a picture of each place it scrolls to.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "lessons/CourseScreens.h"
#include "lessons/LessonManager.h"
#include "lessons/LessonManagerVela.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointingDevice>
#include <QQmlProperty>
#include <QRandomGenerator>

using namespace sseugi;
using namespace sseugi::test;

namespace {
// Lesson 0, letter 0 and appPhase 1 put the app in the first lesson's intro. The progress list is
// empty, so the XP and seconds a test finds later were all earned during that test.
QByteArray atLessonIntro(int locIndex) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": 0, "appPhase": 1, "kanaSet": 2, "locIndex": %2, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(locIndex)
        .toUtf8();
}

// The file is written in the constructor body, after TestApp exists. Anything that opens the app
// must be constructed after this object, or it starts without the prepared user file.
struct AtIntro {
    TestApp t;
    AtIntro(int locIndex, const QString& content) : t(content) {
        t.writeUserFile(atLessonIntro(locIndex));
    }
};

struct Window : AtIntro, AppWindow {
    // The fixed seed gives the same wobble on every run, so a failing stroke can be reproduced.
    QRandomGenerator noise{20261224};
    QPointingDevice* touch = QTest::createTouchDevice();
    QString shots = qEnvironmentVariable("SSEUGI_SHOT_DIR");
    QString shotPrefix;

    explicit Window(int locIndex, const QString& content = QStringLiteral(SSEUGI_CONTENT_DIR))
        : AtIntro(locIndex, content) {}
    LessonManagerVela* lesson() const {
        return qobject_cast<LessonManagerVela*>(SceneController::current());
    }
    QPoint at(QPointF u, bool jitter) {
        DrawingSurface* s = lesson()->DrawManager->surface();
        if (jitter)
            u += QPointF((noise.generateDouble() - 0.5) * 0.012,
                         (noise.generateDouble() - 0.5) * 0.012);
        return s->mapToScene(itemPoint(*s, u)).toPoint();
    }
    // A stroke of the letter drawn along its points, each a little off the line.
    void draw(const CharacterData* cd, int k, bool byTouch) {
        const Unit pts = densify(toQPoints(cd->gesturePattern->strokes[size_t(k)]), 0.03);
        if (byTouch) {
            QTest::touchEvent(window, touch).press(0, at(pts.first(), false));
            for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                QTest::touchEvent(window, touch).move(0, at(pts[i], true));
            QTest::touchEvent(window, touch).release(0, at(pts.last(), false));
        } else {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
            for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                QTest::mouseMove(window, at(pts[i], true));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
        }
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.5);
        QDir().mkpath(shots);
        window->grabWindow().save(shots + "/" + shotPrefix + name + ".png");
    }
    QString accessibleName(QQuickItem* it) const {
        return QQmlProperty::read(it, "Accessible.name", qmlContext(it)).toString();
    }
};

// Whether a line is cut through its glyphs at the edge between rows `inside` and `outside`: some
// column has ink (a channel off `paper` by 40 or more) on the edge's inner row as the view shows
// it, and on its outer row as the view's content lies when nothing clips it.
bool cutAcross(const QImage& shown, const QImage& unclipped, int inside, int outside, int x0,
               int x1, QColor paper) {
    const auto ink = [&](const QImage& img, int x, int y) {
        const QColor c = img.pixelColor(x, y);
        return std::max({std::abs(c.red() - paper.red()), std::abs(c.green() - paper.green()),
                         std::abs(c.blue() - paper.blue())}) >= 40;
    };
    for (int x = std::max(0, x0); x < std::min(shown.width(), x1); ++x)
        if (ink(shown, x, inside) && ink(unclipped, x, outside))
            return true;
    return false;
}

// Adds up lessonSecs for the entries whose kana belongs to the lesson and ignores other letters.
// Entries of 40 and 30 seconds give 70; a missing field, or a file that doesn't parse, adds 0.
int savedSecsOfLesson(const QByteArray& userFile, const LessonData* lesson) {
    const QJsonObject o = QJsonDocument::fromJson(userFile).object();
    int total = 0;
    for (const QJsonValue& v : o.value("progress").toArray())
        for (const CharacterData* c : lesson->characters)
            if (v.toObject().value("kana").toString() == c->kana)
                total += v.toObject().value("lessonSecs").toInt();
    return total;
}
} // namespace

class TstLessonWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aLearnerTakesTheFirstLesson_data();
    void aLearnerTakesTheFirstLesson();
    void aKanaLetterInReviewDocksTheDrawingPhase_data();
    void aKanaLetterInReviewDocksTheDrawingPhase();
    void aLetterWrittenWithMistakesAndTheKeyboard();
    void theStoryShowsWholeLines_data();
    void theStoryShowsWholeLines();
};

// Both window sizes meet both kinds of pointer, while English is paired with the mouse and French
// with touch. A failure in the French rows alone can therefore come from the text or from touch
// input.
void TstLessonWindow::aLearnerTakesTheFirstLesson_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<bool>("byTouch");
    QTest::newRow("small phone, English, mouse") << QSize(360, 640) << 0 << false;
    QTest::newRow("large phone, French, touch") << QSize(430, 932) << 3 << true;
    QTest::newRow("small phone, French, touch") << QSize(360, 640) << 3 << true;
    QTest::newRow("large phone, English, mouse") << QSize(430, 932) << 0 << false;
}

void TstLessonWindow::aLearnerTakesTheFirstLesson() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QFETCH(bool, byTouch);
    // Nothing on the way may trip a view: the walk's log holds no QML warning or error.
    QmlWarnings qml;
    Window w(locIndex);
    w.saveOnFailure("lesson-" + QString::number(size.width()) + "-" + QString::number(locIndex));
    w.shotPrefix = QStringLiteral("%1x%2-%3-")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(locIndex == 0 ? "en" : "fr");
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    w.click("startButton");
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));

    const LessonData* lesson = w.app->CurLesson();
    QVERIFY(lesson && lesson->characters.size() == 6);
    for (int letter = 0; letter < lesson->characters.size(); ++letter) {
        LessonManagerVela* ctrl = w.lesson();
        QVERIFY(ctrl);
        const CharacterData* cd = w.app->CurCharacter();
        QCOMPARE(cd, lesson->characters[letter]);
        QCOMPARE(ctrl->charData(), cd);
        QCOMPARE(ctrl->LessonProgCounter->CounterValue(), letter + 1);
        QCOMPARE(w.item("jamoLabel")->property("text").toString().contains(cd->kana), true);
        // The stages by Next; every popup fits the window.
        const QList<LessonStage*> stages = ctrl->stages();
        QVERIFY(stages.size() >= 2);
        for (qsizetype i = 0; i < stages.size(); ++i) {
            QCOMPARE(ctrl->currentStage(), stages[i]);
            QQuickItem* popup = w.item(stages[i]
                                           ->name()
                                           .replace("Stage", "Popup")
                                           .replace(0, 1, stages[i]->name().at(0).toLower()));
            QVERIFY2(popup && popup->isVisible(), qPrintable(stages[i]->name()));
            const QRectF r = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
            QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(r));
            if (letter == 0 || (letter == 1 && i > 0))
                w.shot(QStringLiteral("letter%1-%2").arg(letter + 1).arg(stages[i]->name()));
            QQuickItem* next = w.item("lessonNextButton");
            QCOMPARE(w.accessibleName(next), w.app->GetLoc("BTN_NEXT"));
            w.click("lessonNextButton");
        }
        // The drawing phase under the story panel; the stage buttons are gone.
        QVERIFY(w.item("drawPanel")->isVisible());
        QVERIFY(w.item("drawPhaseStoryPanel")->isVisible());
        QVERIFY(!w.item("lessonScrollView")->isVisible());
        QVERIFY(!w.item("lessonNextButton")->isVisible() && !w.item("drawButton")->isVisible());
        DrawManager* dm = ctrl->DrawManager;
        recogniseInPlace(*dm->judge());
        QQuickItem* area = w.item("drawingArea");
        const QRectF areaOnScreen =
            area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        QVERIFY2(areaOnScreen.width() >= 280, qPrintable(QString::number(areaOnScreen.width())));
        QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(areaOnScreen));
        QCOMPARE(w.accessibleName(area), w.app->GetLoc("DRAW_AREA_NAME"));
        QCOMPARE(QQmlProperty::read(area, "Accessible.role", qmlContext(area)).toInt(),
                 int(QAccessible::Canvas));
        if (letter == 0)
            w.shot("letter1-drawing-prompt");

        int shownXp = 0;
        for (int rep = 0; rep < 6; ++rep) {
            QVERIFY(w.item("drawContinueButton")->isVisible());
            w.click("drawContinueButton");
            QCOMPARE(dm->curRep(), rep);
            Clock::step(0.6);
            if (letter == 0 && (rep == 0 || rep == 3))
                w.shot(QStringLiteral("letter1-drawing-rep%1").arg(rep + 1));
            for (int k = 0; k < dm->strokeCount(); ++k) {
                w.draw(cd, k, byTouch);
                QVERIFY2(dm->curStrokeIndex() == k && !dm->surface()->isEnabled(),
                         qPrintable(dm->drawingFeedback()->feedbackLabel()->text()));
                Clock::step(k + 1 < dm->strokeCount() ? 0.4 : 1.1);
            }
        }
        // The last repetition's Continue opens the completion dialog.
        w.click("drawContinueButton");
        shownXp = dm->expTotalGained();
        QVERIFY(shownXp > 0);
        QVERIFY(dm->openDialog());
        Clock::step(2);
        if (letter == 0)
            w.shot("letter1-complete");
        // The last letter's dialog goes on to the lesson's end, the others to the next letter.
        const bool last = letter + 1 == lesson->characters.size();
        Node* goOn = dm->openDialog()->buttonPanel()->child(QStringLiteral("1"));
        QVERIFY(goOn);
        QCOMPARE(goOn->childAs<LabelNode>(QStringLiteral("Caption"))->plainText(),
                 w.app->GetLoc(last ? "POPUP_DRAW_DONE_LAST" : "POPUP_DRAW_DONE_DONE"));
        // Escape takes the dismissing choice, going on, as the button does.
        if (letter == 0)
            QTest::keyClick(w.window, Qt::Key_Escape);
        else
            w.click("alertButton1");
        QCOMPARE(w.app->GetCharExp(cd->kana), shownXp);
        if (letter + 1 < lesson->characters.size()) {
            // The next letter in the same scene, from its first stage.
            QCOMPARE(w.scene(), QStringLiteral("Lesson"));
            QCOMPARE(w.lesson(), ctrl);
            QVERIFY(w.item("lessonScrollView")->isVisible());
            QVERIFY(w.item("charIntroPopup")->isVisible());
        }
    }

    QTRY_COMPARE(w.scene(), QStringLiteral("LessonOutro"));
    const QByteArray saved = w.t.readUserFile();
    // A tile for every letter, and the time user.dat holds for them.
    int tiles = 0;
    std::function<void(QQuickItem*)> count = [&](QQuickItem* i) {
        tiles += i->objectName() == "tile" && i->isVisible() ? 1 : 0;
        for (QQuickItem* c : i->childItems())
            count(c);
    };
    count(w.item("mojiPanel"));
    QCOMPARE(tiles, int(lesson->characters.size()));
    const int secs = savedSecsOfLesson(saved, lesson);
    QVERIFY(secs > 0);
    QCOMPARE(w.item("timeLabel")->property("text").toString(),
             FormatLessonTime(secs, &w.context.localisation()));
    const QJsonObject o = QJsonDocument::fromJson(saved).object();
    QCOMPARE(o.value("appPhase").toInt(), int(AppPhase::LessonOutro));
    for (const CharacterData* c : lesson->characters)
        QVERIFY2(w.app->GetCharExp(c->kana) > 0, qPrintable(c->kana));
    w.shot("outro");
    QVERIFY2(qml.lines().isEmpty(), qPrintable(qml.lines().join('\n')));
}

// No pointer column here: this test opens the drawing phase and checks its layout but draws
// nothing.
void TstLessonWindow::aKanaLetterInReviewDocksTheDrawingPhase_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    QTest::newRow("small phone, English") << QSize(360, 640) << 0;
    QTest::newRow("large phone, French") << QSize(430, 932) << 3;
}

// A hiragana letter opened from the menu: the plain lesson, its drawing phase docked below the
// view, which scrolls to the keyword; the bookmark button leads back to the course.
void TstLessonWindow::aKanaLetterInReviewDocksTheDrawingPhase() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    // The fixture course, which has kana lessons.
    Window w(locIndex, QStringLiteral(SSEUGI_TEST_DATA "/course"));
    w.saveOnFailure("kana-" + QString::number(size.width()));
    w.shotPrefix = QStringLiteral("%1x%2-%3-")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(locIndex == 0 ? "en" : "fr");
    w.window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    CharMenuBtnData entry;
    entry.KanaSet = KanaSet::Hiragana;
    w.app->GotoLesson(entry);
    Clock::step(0.5); // the menu's fade in and out around the scene change
    QCOMPARE(w.scene(), QStringLiteral("Lesson"));
    auto* ctrl = qobject_cast<LessonManager*>(SceneController::current());
    QVERIFY(ctrl);
    QVERIFY(w.item("lessonPlainView"));
    QQuickItem* bookmark = w.item("bookmarkButton");
    QVERIFY(bookmark && bookmark->isVisible());
    QCOMPARE(w.accessibleName(bookmark), w.app->GetLoc("MENU_BOOKMARK"));
    QVERIFY(!w.item("progressPanel")->isVisible());
    QVERIFY(w.item("keywordLabel")->isVisible());
    w.shot("kana-review");

    w.click("drawButton");
    QQuickItem* scroll = w.item("lessonScrollView");
    QQuickItem* panel = w.item("drawPanel");
    QVERIFY(panel->isVisible() && scroll->isVisible());
    const QRectF s = scroll->mapRectToScene(QRectF(0, 0, scroll->width(), scroll->height()));
    const QRectF d = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    QVERIFY2(qAbs(s.bottom() - d.top()) < 1,
             qPrintable(QStringLiteral("%1 %2").arg(s.bottom()).arg(d.top())));
    QVERIFY(!w.item("drawButton")->isVisible());
    QQuickItem* area = w.item("drawingArea");
    const QRectF a = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    QVERIFY(a.width() >= 280);
    QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(a));
    w.shot("kana-drawing");

    ctrl->OnClickBookmarkButton();
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("LessonIntro"));
    QVERIFY(!w.app->IsReviewing());
}

// ㅏ (two strokes) from the draw button: a stroke drawn backwards and one out of order are
// answered, Return starts the repetitions, the XP the bubbles showed is what the dialog shows and
// the record holds, and the keyboard reaches the dialog's button.
void TstLessonWindow::aLetterWrittenWithMistakesAndTheKeyboard() {
    AtIntro at(0, QStringLiteral(SSEUGI_CONTENT_DIR));
    at.t.writeUserFile(QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": 1, "appPhase": 2, "kanaSet": 2, "locIndex": 0, "progress": []})")
                           .arg(SSEUGI_VERSION)
                           .toUtf8());
    AppWindow win;
    QVERIFY(win.window && QTest::qWaitForWindowExposed(win.window));
    win.saveOnFailure("mistakes");
    auto* ctrl = qobject_cast<LessonManagerVela*>(SceneController::current());
    QVERIFY(ctrl);
    const CharacterData* cd = win.app->CurCharacter();
    QCOMPARE(cd->kana, QStringLiteral("ㅏ"));
    win.click("drawButton");
    DrawManager* dm = ctrl->DrawManager;
    recogniseInPlace(*dm->judge());
    QCOMPARE(dm->strokeCount(), 2);
    auto bubble = [&] { return dm->drawingFeedback()->feedbackLabel()->text(); };
    QCOMPARE(bubble(), win.app->GetLoc("DRAW_START_PROMPT"));
    QQuickItem* area = win.item("drawingArea");
    const QRectF areaOnScreen = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    const QRectF surfaceOnScreen = dm->surface()->mapRectToScene(
        QRectF(0, 0, dm->surface()->width(), dm->surface()->height()));
    QCOMPARE(surfaceOnScreen, areaOnScreen);
    QVERIFY(QQmlProperty::read(area, "activeFocusOnTab", qmlContext(area)).toBool());
    QQuickItem* cont = win.item("drawContinueButton");
    QCOMPARE(QQmlProperty::read(cont, "Accessible.name", qmlContext(cont)).toString(),
             win.app->GetLoc("BTN_CONTINUE"));
    // The keyboard reaches the Continue button: Return starts the first repetition.
    QTRY_VERIFY(cont->hasActiveFocus());
    QTest::keyClick(win.window, Qt::Key_Return);
    QCOMPARE(dm->curRep(), 0);
    Clock::step(0.6);

    QRandomGenerator noise(20261224);
    auto draw = [&](int k, bool backwards) {
        Unit u = toQPoints(cd->gesturePattern->strokes[size_t(k)]);
        if (backwards)
            std::reverse(u.begin(), u.end());
        const Unit pts = densify(u, 0.03);
        auto at = [&](QPointF q, bool jitter) {
            if (jitter)
                q += QPointF((noise.generateDouble() - 0.5) * 0.012,
                             (noise.generateDouble() - 0.5) * 0.012);
            return dm->surface()->mapToScene(itemPoint(*dm->surface(), q)).toPoint();
        };
        QTest::mousePress(win.window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
        for (qsizetype i = 1; i + 1 < pts.size(); ++i)
            QTest::mouseMove(win.window, at(pts[i], true));
        QTest::mouseRelease(win.window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
    };
    int shownXp = 0;
    bool wrongDirection = false, wrongStroke = false;
    for (int rep = 0; rep < 6; ++rep) {
        QCOMPARE(dm->curRep(), rep);
        for (int k = 0; k < 2; ++k) {
            if (rep == 0 && k == 0) {
                draw(0, true);
                QCOMPARE(bubble(),
                         "<sprite name=\"exclamation\">" + win.app->GetLoc("DRAW_MISS_DIRECTION"));
                QVERIFY(win.item("speechBubble")->isVisible());
                wrongDirection = true;
                Clock::step(3.15);
            }
            if (rep == 4 && k == 0) {
                draw(1, false);
                QCOMPARE(bubble(), "<sprite name=\"exclamation\">" +
                                       win.app->GetLoc("DRAW_MISS_STROKE").replace("<NUM>", "2"));
                wrongStroke = true;
                Clock::step(0.5);
            }
            draw(k, false);
            QVERIFY2(dm->curStrokeIndex() == k && !dm->surface()->isEnabled(),
                     qPrintable(bubble()));
            if (k == 1) {
                QVERIFY2(bubble().endsWith(" XP"), qPrintable(bubble()));
                shownXp += bubble().section('+', -1).section(' ', 0, 0).toInt();
            }
            Clock::step(k == 0 ? 0.4 : 1.1);
        }
        win.click("drawContinueButton");
    }
    QVERIFY(wrongDirection && wrongStroke);
    QCOMPARE(dm->expTotalGained(), shownXp);
    QVERIFY(dm->openDialog());
    Clock::step(2);
    QCOMPARE(win.item("drawingCompleteGain")->property("text").toString(),
             QStringLiteral("+%1 XP").arg(shownXp));
    QQuickItem* done = win.item("alertButton1")->parentItem();
    QCOMPARE(QQmlProperty::read(done, "Accessible.name", qmlContext(done)).toString(),
             win.app->GetLoc("POPUP_DRAW_DONE_DONE"));
    // Tab moves the focus onto the dialog's buttons, and Return presses the one it is on.
    for (int i = 0; i < 12 && win.window->activeFocusItem() != done; ++i)
        QTest::keyClick(win.window, Qt::Key_Tab);
    QCOMPARE(win.window->activeFocusItem(), done);
    QTest::keyClick(win.window, Qt::Key_Return);
    QCOMPARE(win.app->GetCharExp(QStringLiteral("ㅏ")), shownXp);
    QCOMPARE(QJsonDocument::fromJson(at.t.readUserFile()).object().value("characterIndex").toInt(),
             2);
    QCOMPARE(ctrl->charData(), win.app->CurCharacter());
}

void TstLessonWindow::theStoryShowsWholeLines_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("locIndex");
    for (const QSize size : {QSize(360, 640), QSize(640, 360), QSize(430, 932), QSize(932, 430)})
        for (const int loc : {0, 3})
            QTest::addRow("%dx%d, %s", size.width(), size.height(), loc ? "French" : "English")
                << size << loc;
}

// The letter's story above the drawing area, where it is taller than its room: opened, the view
// ends on a whole line; scrolled anywhere, an edge that cuts a line shows no ink of it, and the
// story's end scrolls into sight. A screen reader reads it whole, wherever it is scrolled to.
void TstLessonWindow::theStoryShowsWholeLines() {
    QFETCH(QSize, size);
    QFETCH(int, locIndex);
    QmlWarnings qml;
    Window w(locIndex);
    w.saveOnFailure(
        QStringLiteral("story-%1x%2-%3").arg(size.width()).arg(size.height()).arg(locIndex));
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.click("startButton");
    QTRY_COMPARE(w.scene(), QStringLiteral("Lesson"));
    w.click("drawButton");
    Clock::step(0.6);
    w.polish();
    QQuickItem* view = w.item("drawPhaseStory");
    QQuickItem* story = w.item("drawPhaseStoryLabel");
    QVERIFY(view && view->isVisible() && story);
    const QString whole = QQmlProperty::read(story, "plainText").toString();
    QVERIFY(whole.size() > 20);
    const qreal most = view->property("contentHeight").toReal() - view->height();
    // The edges of the view on the screen: the last rows wholly inside them and the first wholly
    // outside (a row the edge crosses is neither), and the paper beside the view.
    const QRectF r = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    const int top = int(std::ceil(r.top())), above = int(std::floor(r.top())) - 1;
    const int foot = int(std::floor(r.bottom())) - 1, below = int(std::ceil(r.bottom()));
    const int x0 = int(std::ceil(r.left())), x1 = int(std::floor(r.right()));
    for (const qreal part : {0.0, 0.23, 0.5, 0.77, 1.0}) {
        view->setProperty("contentY", std::max<qreal>(0, most) * part);
        const QImage shown = w.window->grabWindow();
        if (!w.shots.isEmpty() && QDir().mkpath(w.shots))
            shown.save(QStringLiteral("%1/story-%2x%3-%4-%5.png")
                           .arg(w.shots)
                           .arg(size.width())
                           .arg(size.height())
                           .arg(locIndex ? "fr" : "en")
                           .arg(int(part * 100)));
        view->setClip(false);
        const QImage unclipped = w.window->grabWindow();
        view->setClip(true);
        const QColor paper = shown.pixelColor(x0 - 3, foot);
        const QString at = QStringLiteral("scrolled %1 of %2").arg(part).arg(most);
        QVERIFY2(!cutAcross(shown, unclipped, foot, below, x0, x1, paper), qPrintable(at));
        QVERIFY2(!cutAcross(shown, unclipped, top, above, x0, x1, paper), qPrintable(at));
        QCOMPARE(w.accessibleName(story), whole);
        if (most <= 0)
            break;
    }
    // The last line, scrolled to, lies inside the view.
    if (most > 0)
        QCOMPARE(view->property("contentY").toReal() + view->height(),
                 view->property("contentHeight").toReal());
    QVERIFY2(qml.lines().isEmpty(), qPrintable(qml.lines().join('\n')));
}

// The class is declared in this .cpp, so its moc output has to be included after it, or the test
// slots would have no meta-object code to link against.
QTEST_MAIN(TstLessonWindow)
#include "tst_lesson_window.moc"
