// The practice quiz in the real window, on the shipped course: from the outro of the first Hangul
// lesson the learner practises the lesson with the mouse, draws letters right, one in the wrong
// order and then gives up on it, passes one and answers it at the end, and leaves; the record
// holds exactly the XP the end panel showed. Run at the smallest and the largest phone window, in
// two languages; with SSEUGI_PRACTICE_SHOTS set to a folder, every screen is saved there.
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "practice/PracticeManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

using namespace sseugi;
using namespace sseugi::test;

namespace {
QByteArray atOutroOfLessonOne(int loc) {
    return QStringLiteral(R"({"$type": "Userdata", "version": "%1", "lessonIndex": 0,
        "characterIndex": 5, "appPhase": 3, "kanaSet": 2, "locIndex": %2, "progress": []})")
        .arg(SSEUGI_VERSION)
        .arg(loc)
        .toUtf8();
}

struct AtOutro {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    explicit AtOutro(int loc) { t.writeUserFile(atOutroOfLessonOne(loc)); }
};

struct PracticeWindow : AtOutro, AppWindow {
    QRandomGenerator noise{20261224};
    QString shots = qEnvironmentVariable("SSEUGI_PRACTICE_SHOTS");
    QString shotPrefix;

    explicit PracticeWindow(int loc) : AtOutro(loc) {}
    PracticeManager* ctrl() const {
        return qobject_cast<PracticeManager*>(SceneController::current());
    }
    PracticeDrawManager* test() const { return ctrl()->practiceDrawManager(); }
    const CharacterData* asked() const {
        return ctrl()->questions().value(ctrl()->questionIndex())->characterData;
    }
    QString bubble() const { return test()->drawingFeedback()->feedbackLabel()->text(); }
    void settle() { Clock::step(0.05); }
    // One stroke through the window with the mouse, each point a little off the line.
    void stroke(const Unit& unit) {
        DrawingSurface* s = test()->surface();
        const Unit pts = densify(unit, 0.03);
        auto at = [&](QPointF u, bool jitter) {
            if (jitter)
                u += QPointF((noise.generateDouble() - 0.5) * 0.01,
                             (noise.generateDouble() - 0.5) * 0.01);
            return s->mapToScene(itemPoint(*s, u)).toPoint();
        };
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at(pts.first(), false));
        for (qsizetype i = 1; i + 1 < pts.size(); ++i)
            QTest::mouseMove(window, at(pts[i], true));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at(pts.last(), false));
    }
    QList<Unit> strokesOf(const CharacterData* cd) const {
        QList<Unit> out;
        for (const StrokeLine& l : cd->gesturePattern->strokes)
            out << Unit(l.points.begin(), l.points.end());
        return out;
    }
    void drawRight() {
        for (const Unit& u : strokesOf(asked()))
            stroke(u);
    }
    void drawSwapped() {
        QList<Unit> s = strokesOf(asked());
        std::reverse(s.begin(), s.end());
        for (const Unit& u : s)
            stroke(u);
    }
    QRectF rectOf(const QString& name) const {
        QQuickItem* it = item(name);
        return it ? it->mapRectToScene(QRectF(0, 0, it->width(), it->height())) : QRectF();
    }
    AlertDialog* topDialog() const {
        const QList<Node*> c = app->overlay()->children();
        return c.isEmpty() ? nullptr : qobject_cast<AlertDialog*>(c.last());
    }
    void shot(const QString& name) {
        if (shots.isEmpty())
            return;
        Clock::step(0.4); // the bubble has popped
        QDir().mkpath(shots);
        window->grabWindow().save(shots + QLatin1Char('/') + shotPrefix + name + ".png");
    }
};

} // namespace

class TstPracticeWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aLearnerPractisesTheFirstLesson_data();
    void aLearnerPractisesTheFirstLesson();
};

void TstPracticeWindow::aLearnerPractisesTheFirstLesson_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("loc");
    QTest::newRow("360x640, English") << QSize(360, 640) << 0;
    QTest::newRow("430x932, English") << QSize(430, 932) << 0;
    QTest::newRow("360x640, French") << QSize(360, 640) << 3;
    QTest::newRow("430x932, French") << QSize(430, 932) << 3;
}

void TstPracticeWindow::aLearnerPractisesTheFirstLesson() {
    QFETCH(QSize, size);
    QFETCH(int, loc);
    PracticeWindow w(loc);
    w.saveOnFailure(QStringLiteral("practice-window"));
    w.shotPrefix = QStringLiteral("%1x%2-%3-").arg(size.width()).arg(size.height()).arg(loc);
    QVERIFY(w.window);
    w.window->resize(size);
    QVERIFY(w.exposed());
    w.settle();
    QCOMPARE(w.scene(), QStringLiteral("LessonOutro"));
    w.click(QStringLiteral("practiceButton"));
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("Practice"));
    QVERIFY(w.ctrl());
    QCOMPARE(w.ctrl()->questionCount(), 6);
    // The matching runs in place, so that each drawing is judged by the time the mouse lifts.
    recogniseInPlace(*w.test()->judge());

    // The screen fits the window: the drawing area is most of its width, and the hints and the
    // pass and give-up buttons lie under it, inside the window.
    const QRectF win(0, 0, size.width(), size.height());
    const QRectF area = w.rectOf(QStringLiteral("practiceArea"));
    QVERIFY(win.contains(area));
    QVERIFY2(area.width() > 0.75 * size.width(), qPrintable(QString::number(area.width())));
    for (const char* name :
         {"hintKeywordButton", "hintStoryButton", "passButton", "giveUpButton"}) {
        const QRectF r = w.rectOf(QString::fromLatin1(name));
        QVERIFY2(win.contains(r) && r.top() >= area.bottom(), name);
    }
    w.shot(QStringLiteral("1-question"));

    // Each hint opens over the screen and closes with its one button.
    const struct {
        const char* button;
        const char* shot;
    } hints[] = {{"hintKeywordButton", "2-hint-keyword"},
                 {"hintPrimitivesButton", "3-hint-shapes"},
                 {"hintStoryButton", "4-hint-story"}};
    for (const auto& h : hints) {
        if (!w.item(QString::fromLatin1(h.button))->isEnabled())
            continue;
        w.click(QString::fromLatin1(h.button));
        w.settle();
        QVERIFY(w.topDialog());
        w.shot(QString::fromLatin1(h.shot));
        w.click(QStringLiteral("alertButton0"));
        w.settle();
        QVERIFY(!w.topDialog());
    }

    bool wrongOrderDone = false, passDone = false, answerShot = false;
    QMap<QString, int> earned;
    int correct = 0;
    for (int guard = 0; guard < 12 && !w.topDialog(); ++guard) {
        const CharacterData* cd = w.asked();
        const std::shared_ptr<PracticeQuestion> q =
            w.ctrl()->questions()[w.ctrl()->questionIndex()];
        const bool comeBack = q->state == QuestionState::Passed;
        if (!wrongOrderDone && cd->gesturePattern->strokes.size() == 2) {
            wrongOrderDone = true;
            w.drawSwapped();
            QCOMPARE(w.bubble(), QStringLiteral("<sprite name=\"exclamation\">") +
                                     w.app->GetLoc(QStringLiteral("DRAW_TEST_MISS_ORDERDIR")));
            QCOMPARE(q->attemptCount, 1);
            w.shot(QStringLiteral("5-wrong-order"));
            Clock::step(3.1);
            QCOMPARE(w.bubble(), QStringLiteral("<sprite name=\"brush\">") +
                                     w.app->GetLoc(QStringLiteral("DRAW_PROMPT_TRY2")));
            w.shot(QStringLiteral("6-prompt-try2"));
            w.click(QStringLiteral("giveUpButton"));
            w.settle();
            QCOMPARE(q->state, QuestionState::GaveUp);
            QVERIFY(!w.item(QStringLiteral("passButton"))->isVisible());
            w.shot(QStringLiteral("7-given-up"));
        } else if (!comeBack && !passDone && w.item(QStringLiteral("passButton"))->isVisible()) {
            passDone = true;
            w.click(QStringLiteral("passButton"));
            w.settle();
            QCOMPARE(q->state, QuestionState::Passed);
            // Pass says what the letter was and writes it, stroke by stroke, before going on.
            QCOMPARE(w.bubble(), PracticeDrawManager::answerText(&w.context.localisation(),
                                     QStringLiteral("PRACTICE_PASSED_ANSWER"), *cd));
            Clock::step(2.0);
            w.settle();
            QCOMPARE(w.ctrl()->practiceDrawManager()->guideStrokesGroup()->children().size(),
                     qsizetype(cd->gesturePattern->strokes.size()));
            w.shot(QStringLiteral("7b-passed"));
            QVERIFY(w.item(QStringLiteral("continueButton"))->isVisible());
            w.click(QStringLiteral("continueButton"));
            w.settle();
            QVERIFY(w.asked() != cd);
            continue;
        } else {
            w.drawRight();
            QCOMPARE(q->state, QuestionState::Correct);
            earned[cd->kana] = q->expGain;
            correct += 1;
            Clock::step(0.3);
            if (!answerShot) {
                answerShot = true;
                w.shot(QStringLiteral("8-answer"));
            }
            Clock::step(1.0);
        }
        QVERIFY(w.item(QStringLiteral("continueButton"))->isVisible());
        w.click(QStringLiteral("continueButton"));
        w.settle();
    }
    QVERIFY(wrongOrderDone && passDone);
    QCOMPARE(correct, 5);

    AlertDialog* end = w.topDialog();
    QVERIFY(end);
    PracticeCompletePanel* panel = end->practiceCompletePanel();
    QVERIFY(panel->active());
    int total = 0;
    for (int e : std::as_const(earned))
        total += e;
    QCOMPARE(panel->percentLabel()->text(), QStringLiteral("83%"));
    QVERIFY(panel->scoreLabel()->text().endsWith(QStringLiteral(" 5/6")));
    QCOMPARE(panel->gainLabel()->text(), QStringLiteral("+%1 XP").arg(total));
    QVERIFY(w.item(QStringLiteral("practiceCompletePanel"))->isVisible());
    QVERIFY(win.contains(w.rectOf(QStringLiteral("alertCard"))));
    Clock::step(5.0); // the bars have moved
    w.shot(QStringLiteral("9-end-panel"));

    w.click(QStringLiteral("alertButton1"));
    Clock::step(0.5);
    QCOMPARE(w.scene(), QStringLiteral("LessonOutro"));
    QVERIFY(!w.app->IsReviewing());
    // The record holds what the panel showed, letter by letter, and nothing else was added.
    int saved = 0;
    for (const CharacterData* cd : w.app->lessonsOf(KanaSet::Hangul).first()->characters) {
        QCOMPARE(w.t.savedExp(cd->kana), earned.value(cd->kana));
        saved += w.t.savedExp(cd->kana);
    }
    QCOMPARE(saved, total);
    QCOMPARE(w.app->GetKanaSetExp(KanaSet::Hangul), total);
}

QTEST_MAIN(TstPracticeWindow)
#include "tst_practice_window.moc"
