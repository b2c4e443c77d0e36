// What the drawing screens answer, in the real window on the shipped course, one row per screen
// (the Hangul and the kana drawing phase) at two phone sizes in English and French: a refused
// stroke drawn in the error colour (read from the rendered pixels) that fades away, the arrow over
// a reversed stroke, a tap answered "too short", Undo and Clear from the keyboard, the guide after
// two misses, the sound buttons and the notice that sound is off, and Back and a visit to the
// settings returning the learner to the repetition and the stage they left.
//
// With SSEUGI_FEEDBACK_SHOTS set to a folder, a picture of each of these moments is saved there.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "core/CoursePosition.h"
#include "lessons/LessonManager.h"
#include "widgets/AudioManager.h"

#include <QAccessible>
#include <QQmlProperty>

using namespace sseugi;
using namespace sseugi::test;

namespace {

// The learner on a letter of two or more strokes: the Hangul ㅏ, the hiragana あ.
QByteArray recordOn(bool kana, int loc) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": %2, "appPhase": 2, "kanaSet": %3, "locIndex": %4, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(kana ? 0 : 1)
        .arg(kana ? 0 : 2)
        .arg(loc)
        .toUtf8();
}

struct Learner {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    Learner(bool kana, int loc) { t.writeUserFile(recordOn(kana, loc)); }
};

QColor themeColour(QQuickItem* any, const char* name) {
    QQmlComponent c(qmlEngine(any));
    c.setData("import QtQuick\nimport Sseugi\nQtObject { property color c: Theme." +
                  QByteArray(name) + " }",
              QUrl());
    std::unique_ptr<QObject> o(c.create());
    return o ? o->property("c").value<QColor>() : QColor();
}

int distance(QRgb a, const QColor& b) {
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) +
           std::abs(qBlue(a) - b.blue());
}

struct Screen : AppWindow {
    QString shots = qEnvironmentVariable("SSEUGI_FEEDBACK_SHOTS");
    QString prefix;
    Screen(QSize size, const QString& name) {
        if (window)
            window->resize(size);
        prefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(name);
    }
    LessonSceneBase* lesson() const {
        return qobject_cast<LessonSceneBase*>(SceneController::current());
    }
    DrawManager* dm() const { return lesson() ? lesson()->DrawManager : nullptr; }
    // Steps the clock a little and renders, so that positioners have placed what just showed.
    void settle() {
        Clock::step(0.05);
        QCoreApplication::processEvents();
        window->grabWindow();
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        window->grabWindow().save(shots + QLatin1Char('/') + prefix + name + ".png");
    }
    QPoint at(QPointF u) const {
        DrawingSurface* s = dm()->surface();
        return s->mapToScene(itemPoint(*s, u)).toPoint();
    }
    Unit stroke(int k, bool backwards = false) const {
        Unit u = toQPoints(dm()->charData()->gesturePattern->strokes[size_t(k)]);
        if (backwards)
            std::reverse(u.begin(), u.end());
        return u;
    }
    void draw(const Unit& u) {
        const Unit pts = densify(u, 0.03);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first()));
        for (qsizetype i = 1; i < pts.size(); ++i)
            QTest::mouseMove(window, at(pts[i]));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last()));
        QCoreApplication::processEvents();
    }
    void tap(QPointF u) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(u));
        QCoreApplication::processEvents();
    }
    // Opens the drawing phase and starts its first repetition.
    void startDrawing() {
        click(QStringLiteral("drawButton"));
        settle();
        recogniseInPlace(*dm()->judge());
        click(QStringLiteral("drawContinueButton"));
        Clock::step(0.6);
        QCoreApplication::processEvents();
    }
    // Writes the rest of the repetition right and presses Continue.
    void finishRepetition() {
        const int rep = dm()->curRep();
        while (dm()->curRep() == rep && dm()->curStrokeIndex() >= 0) {
            const int k = dm()->curStrokeIndex();
            draw(stroke(k));
            Clock::step(k + 1 < dm()->strokeCount() ? 0.4 : 1.1);
            QCoreApplication::processEvents();
            if (k + 1 == dm()->strokeCount())
                break;
        }
        click(QStringLiteral("drawContinueButton"));
        settle();
    }
    QString bubble() const { return dm()->drawingFeedback()->feedbackLabel()->text(); }
    QString miss(const char* tag) const {
        return QStringLiteral("<sprite name=\"exclamation\">") + app->GetLoc(QLatin1String(tag));
    }
    QString name(QQuickItem* it) const {
        return QQmlProperty::read(it, "Accessible.name", qmlContext(it)).toString();
    }
    // Tabs until the named item has the keyboard's focus; false if it never comes.
    bool tabTo(const QString& objectName) {
        QQuickItem* target = item(objectName);
        for (int i = 0; i < 40 && target && window->activeFocusItem() != target; ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        return target && window->activeFocusItem() == target;
    }
};

void addRows() {
    QTest::addColumn<bool>("kana");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    for (bool kana : {false, true})
        for (QSize size : {QSize(360, 640), QSize(430, 932)})
            for (int loc : {0, 3})
                QTest::addRow("%s %dx%d %s", kana ? "kana drawing" : "Hangul drawing", size.width(),
                              size.height(), loc == 0 ? "English" : "French")
                    << kana << size << loc;
}

#define OPEN_SCREEN()                                                                              \
    QFETCH(bool, kana);                                                                            \
    QFETCH(QSize, size);                                                                           \
    QFETCH(int, loc);                                                                              \
    Learner l(kana, loc);                                                                          \
    Screen w(size, QString(kana ? "kana" : "hangul") + (loc == 0 ? "-en" : "-fr"));                \
    w.saveOnFailure(QStringLiteral("feedback"));                                                   \
    QVERIFY(w.exposed());                                                                          \
    w.settle();                                                                                    \
    QVERIFY(w.lesson())

} // namespace

class TstFeedbackWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    // First, so that the run's one silence notice is seen.
    void theLettersSoundAgainAndSilenceIsSaidOnce_data() { addRows(); }
    void theLettersSoundAgainAndSilenceIsSaidOnce();
    void aRefusedStrokeIsDrawnInTheErrorColourAndFades_data() { addRows(); }
    void aRefusedStrokeIsDrawnInTheErrorColourAndFades();
    void undoAndClearFromTheKeyboard_data() { addRows(); }
    void undoAndClearFromTheKeyboard();
    void theGuideComesAfterTwoMisses_data() { addRows(); }
    void theGuideComesAfterTwoMisses();
    void backAndSettingsKeepThePlace_data() { addRows(); }
    void backAndSettingsKeepThePlace();
};

void TstFeedbackWindow::aRefusedStrokeIsDrawnInTheErrorColourAndFades() {
    OPEN_SCREEN();
    w.startDrawing();
    DrawManager* dm = w.dm();
    QCOMPARE(dm->curRep(), 0);
    const QColor error = themeColour(w.item("drawingArea"), "error");
    QVERIFY(error.isValid());
    // Another stroke than the one due: refused, drawn in the error colour on the screen.
    const Unit other = w.stroke(1);
    w.draw(other);
    QVERIFY(w.bubble().startsWith(QStringLiteral("<sprite name=\"exclamation\">")));
    QVERIFY(dm->strokeRefused());
    w.settle();
    QQuickItem* area = w.item("drawingArea");
    QVERIFY(QQmlProperty::read(area, "Accessible.description", qmlContext(area))
                .toString()
                .startsWith(w.app->GetLoc("DRAW_REFUSED_STROKE")));
    const QPoint onInk = w.at(other[0] + (other[1] - other[0]) * 0.5);
    const qreal dpr = w.window->devicePixelRatio();
    auto pixel = [&] {
        const QImage img = w.window->grabWindow();
        return img.pixel(int(onInk.x() * dpr), int(onInk.y() * dpr));
    };
    QVERIFY2(distance(pixel(), error) < 60, qPrintable(QColor(pixel()).name()));
    w.shot("refused-stroke");
    // Faded before the pause ends: the area shows its own card again.
    Clock::step(DrawManager::RefusedFadeAt + DrawManager::RefusedFadeSeconds + 0.05);
    QCoreApplication::processEvents();
    QVERIFY2(distance(pixel(), error) > 200, qPrintable(QColor(pixel()).name()));
    Clock::step(3.1);
    QCoreApplication::processEvents();
    // The stroke due backwards: the arrow shows the way it runs, over the refused stroke.
    w.draw(w.stroke(0, true));
    QCOMPARE(w.bubble(), w.miss("DRAW_MISS_DIRECTION"));
    w.settle();
    QQuickItem* arrow = w.item("directionArrow");
    QVERIFY(arrow && arrow->isVisible());
    w.shot("refused-direction");
    Clock::step(3.1);
    QCoreApplication::processEvents();
    QVERIFY(!arrow->isVisible());
    // A tap is too short, wherever it falls.
    w.tap({0.5, 0.5});
    QCOMPARE(w.bubble(), w.miss("DRAW_MISS_TOO_SHORT"));
    w.settle();
    w.shot("too-short");
    Clock::step(3.1);
    // The right stroke is taken in ink.
    w.draw(w.stroke(0));
    QVERIFY(!dm->surface()->isEnabled());
    QVERIFY(!dm->strokeRefused());
}

void TstFeedbackWindow::undoAndClearFromTheKeyboard() {
    OPEN_SCREEN();
    w.startDrawing();
    DrawManager* dm = w.dm();
    QQuickItem* undo = w.item("drawUndoButton");
    QQuickItem* clear = w.item("drawClearButton");
    QVERIFY(undo && undo->isVisible() && clear && clear->isVisible());
    QCOMPARE(w.name(undo), w.app->GetLoc("DRAW_UNDO"));
    QCOMPARE(w.name(clear), w.app->GetLoc("DRAW_CLEAR"));
    QVERIFY(!undo->isEnabled());
    // Both lie inside the window, below the drawing area.
    const QRectF win(0, 0, size.width(), size.height());
    for (QQuickItem* b : {undo, clear}) {
        const QRectF r = b->mapRectToScene(QRectF(0, 0, b->width(), b->height()));
        QVERIFY2(win.contains(r), qPrintable(b->objectName()));
    }
    w.draw(w.stroke(0));
    Clock::step(0.4);
    QCoreApplication::processEvents();
    QCOMPARE(dm->curStrokeIndex(), 1);
    QVERIFY(undo->isEnabled());
    QVERIFY(w.tabTo("drawUndoButton"));
    w.shot("undo-focused");
    QTest::keyClick(w.window, Qt::Key_Space);
    QCOMPARE(dm->curStrokeIndex(), 0);
    w.draw(w.stroke(0));
    Clock::step(0.4);
    QCoreApplication::processEvents();
    QCOMPARE(dm->curStrokeIndex(), 1);
    QVERIFY(w.tabTo("drawClearButton"));
    QTest::keyClick(w.window, Qt::Key_Return);
    QCOMPARE(dm->curStrokeIndex(), 0);
    QCOMPARE(dm->curRep(), 0);
    QCOMPARE(dm->guideStrokesGroup()->children().size(), 1);
    w.settle();
    w.shot("cleared");
}

void TstFeedbackWindow::theGuideComesAfterTwoMisses() {
    OPEN_SCREEN();
    w.startDrawing();
    DrawManager* dm = w.dm();
    while (dm->curRep() < DrawManager::GuidedReps)
        w.finishRepetition();
    QCOMPARE(dm->curRep(), DrawManager::GuidedReps);
    Clock::step(0.6);
    QQuickItem* guide = w.item("guideStroke0");
    QVERIFY(guide && !guide->isVisible());
    const Unit wrong = w.stroke(1);
    w.draw(wrong);
    QCOMPARE(dm->curConsecFailures(), 1);
    QVERIFY(!guide->isVisible());
    Clock::step(3.1);
    w.draw(wrong);
    QCOMPARE(dm->curConsecFailures(), 2);
    Clock::step(0.6);
    QCoreApplication::processEvents();
    QVERIFY(guide->isVisible());
    w.shot("guide-after-two-misses");
}

void TstFeedbackWindow::theLettersSoundAgainAndSilenceIsSaidOnce() {
    OPEN_SCREEN();
    AudioManager* audio = &w.context.audio();
    // Not said yet in this run: the first sound asked for says it (only without an output).
    const bool sayNow = !audio->hasOutput() && !audio->silenceNoticeGiven();
    w.startDrawing();
    const CharacterData* cd = w.dm()->charData();
    for (const char* button : {"drawReplayButton", "drawSlowReplayButton"}) {
        QQuickItem* b = w.item(QString::fromLatin1(button));
        QVERIFY2(b && b->isVisible(), button);
        // Named by what it plays, the letter with it.
        QVERIFY2(w.name(b).contains(cd->kana) && w.name(b).contains(cd->romaji),
                 qPrintable(w.name(b)));
        Clock::step(0.1);
        w.click(QString::fromLatin1(button));
        QVERIFY2(audio->playingPath().endsWith(QLatin1Char('/') + cd->romaji), button);
    }
    QQuickItem* slow = w.item("drawSlowReplayButton");
    QVERIFY(w.name(slow).startsWith(w.app->GetLoc("SOUND_SLOW")));
    QQuickItem* notice = w.item("silenceNotice");
    QVERIFY(notice);
    QCOMPARE(notice->isVisible(), sayNow);
    if (sayNow) {
        QCOMPARE(w.name(notice), w.app->GetLoc("SOUND_OFF_NOTICE"));
        const QRectF r = notice->mapRectToScene(QRectF(0, 0, notice->width(), notice->height()));
        QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(r));
        w.shot("sound-off");
        // Under it the buttons still take a press.
        w.click("drawReplayButton");
        QVERIFY(audio->playingPath().endsWith(QLatin1Char('/') + cd->romaji));
    }
    Clock::step(AudioManager::SilenceNoticeSeconds + 0.1);
    QCoreApplication::processEvents();
    QVERIFY(!notice->isVisible());
    w.click("drawReplayButton");
    QCoreApplication::processEvents();
    QVERIFY(!notice->isVisible());
}

void TstFeedbackWindow::backAndSettingsKeepThePlace() {
    OPEN_SCREEN();
    LessonSceneBase* before = w.lesson();
    const CharacterData* cd = before->charData();
    // Two stages on, then the drawing phase with a repetition done.
    for (int i = 0; i < 2 && before->NextButton->active(); ++i) {
        w.click("lessonNextButton");
        w.settle();
    }
    const int stage = before->curStageIndex();
    QVERIFY(stage > 0);
    w.startDrawing();
    w.finishRepetition();
    QCOMPARE(w.dm()->curRep(), 1);
    QCOMPARE(w.dm()->completedRepCounter()->CounterValue(), 1);
    if (!kana) {
        // Back to the letter's page and Draw again: still at 1 of 6.
        w.click("drawPhaseBackButton");
        w.settle();
        QVERIFY(!w.item("drawPanel")->isVisible());
        w.click("drawButton");
        w.settle();
        QCOMPARE(w.dm()->curRep(), 1);
        QCOMPARE(w.dm()->completedRepCounter()->CounterValue(), 1);
        QVERIFY(!w.item("drawContinueButton")->isVisible());
    }
    // To the settings and back: the same letter, its stage and its repetition.
    w.app->OnClickSettingsButton();
    w.settle();
    QCOMPARE(l.t.scene(), QStringLiteral("Settings"));
    w.click("backButton");
    w.settle();
    QCOMPARE(l.t.scene(), QStringLiteral("Lesson"));
    LessonSceneBase* after = w.lesson();
    QVERIFY(after);
    QCOMPARE(after->charData(), cd);
    QCOMPARE(after->curStageIndex(), stage);
    QVERIFY(w.item("drawPanel")->isVisible());
    QCOMPARE(w.dm()->curRep(), 1);
    QCOMPARE(w.dm()->completedRepCounter()->CounterValue(), 1);
    w.shot("back-from-settings");
    // And it goes on from there.
    recogniseInPlace(*w.dm()->judge());
    w.draw(w.stroke(0));
    QVERIFY(!w.dm()->surface()->isEnabled());
}

QTEST_MAIN(TstFeedbackWindow)
#include "tst_feedback_window.moc"
