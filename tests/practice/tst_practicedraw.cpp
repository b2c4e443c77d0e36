// The practice drawing test on crafted letters: each verdict of the test phases from a drawing, the
// answer shown over the ink, reset and give up, the prompts by attempt count, and the windows in
// which no stroke may reach a drawing (the pause after a miss, a recheck, a passed question).
#include "PracticeFixtures.h"

#include "drawing/DrawManager.h"
#include "drawing/recogniser/ThreadWork.h"

#include <QThreadPool>
#include <thread>

using namespace sseugi;
using namespace sseugi::test;

namespace {
Unit reversed(Unit u) {
    std::reverse(u.begin(), u.end());
    return u;
}

QList<Unit> scaledAll(const QList<Unit>& strokes, double f, QPointF offset) {
    QList<Unit> out;
    for (const Unit& u : strokes)
        out << scaled(u, f, offset);
    return out;
}

// The drawing test alone, asking the first of T, L and I.
// "Strict size and place" set for one test and off again after it, also when the test fails.
struct StrictSizeAndPlace {
    GlobalSettings& settings;
    StrictSizeAndPlace(GlobalSettings& s, bool on) : settings(s) {
        settings.setStrictSizeAndPlace(on);
    }
    ~StrictSizeAndPlace() { settings.setStrictSizeAndPlace(false); }
};

struct Test {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppManager* app = &t.start();
    std::deque<Letter> letters;
    PracticeQuestionList questions;
    PracticeDrawManager dm;
    // Matched attempts score as a perfect drawing when set.
    bool perfect = false;

    Test() {
        letters.emplace_back(TShape, QStringLiteral("T"));
        letters.emplace_back(LShape, QStringLiteral("L"));
        letters.emplace_back(IShape, QStringLiteral("I"));
        questions = questionsOf(letters);
        dm.init(t.services());
        dm.surface()->setSize(QSizeF(600, 600));
        dm.judge()->setRecognitionExecutor([this](RecognitionJob job, RecognitionDelivery deliver) {
            recogniser::MatchResult m = job();
            if (perfect && m.matched())
                m.score = {0, 0, 0};
            deliver(m);
        });
        dm.Init(questions, 0);
    }
    DrawingSurface& surface() { return *dm.surface(); }
    StrokeJudge& judge() { return *dm.judge(); }
    PracticeQuestion& q() { return *questions[0]; }
    const CharacterData& cd() { return *q().characterData; }
    QString bubble() const { return dm.drawingFeedback()->feedbackLabel()->text(); }
    QString loc(const char* tag) const { return app->GetLoc(QString::fromLatin1(tag)); }
    QString miss(const char* tag) const {
        return QStringLiteral("<sprite name=\"exclamation\">") + loc(tag);
    }
    QString prompt(const char* tag) const {
        return QStringLiteral("<sprite name=\"brush\">") + loc(tag);
    }
};
} // namespace

class TstPracticeDraw : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void eachPhaseGivesItsVerdict_data();
    void eachPhaseGivesItsVerdict();
    void sizeAndPlaceInTheLettersFrame_data();
    void sizeAndPlaceInTheLettersFrame();
    void theAnswerSlidesOverTheInk();
    void givingUpShowsTheLetterOnceAndForGood();
    void resetStartsTheDrawingAgain();
    void promptsGrowWithTheAttempts_data();
    void promptsGrowWithTheAttempts();
    void thePromptsCloseLeavesLaterTexts_data();
    void thePromptsCloseLeavesLaterTexts();
    void aStrokeInThePauseStartsANewDrawing();
    void aMissInThePauseGetsAPauseOfItsOwn();
    void noStrokeIsTakenWhileADrawingIsJudged();
    void aOneStrokeLetterIsJudgedAtOnce();
    void theMainThreadOnlyHandsOverPoints_data();
    void theMainThreadOnlyHandsOverPoints();
};

void TstPracticeDraw::eachPhaseGivesItsVerdict_data() {
    QTest::addColumn<QList<Unit>>("drawing");
    QTest::addColumn<bool>("perfect");
    QTest::addColumn<QString>("tag"); // empty: taken as correct
    const QList<Unit>& T = TShape;
    QTest::newRow("right strokes in order, direction, size and place") << T << false << "";
    QTest::newRow("the letter at half size in a corner")
        << scaledAll(T, 0.5, {0.0, -0.05}) << false << "DRAW_TEST_MISS_SIZEPOS";
    QTest::newRow("its two strokes swapped")
        << QList<Unit>{T[1], T[0]} << false << "DRAW_TEST_MISS_ORDERDIR";
    QTest::newRow("one stroke drawn backwards")
        << QList<Unit>{reversed(T[0]), T[1]} << false << "DRAW_TEST_MISS_ORDERDIR";
    QTest::newRow("swapped and at half size")
        << scaledAll(QList<Unit>{T[1], T[0]}, 0.5, {0.5, 0.45}) << false
        << "DRAW_TEST_MISS_ORDERDIR";
    QTest::newRow("another letter of the quiz") << LShape << false << "DRAW_TEST_MISS_WRONG";
    QTest::newRow("a scribble") << QList<Unit>{{{0.1, 0.1}, {0.9, 0.3}, {0.1, 0.5}, {0.9, 0.7}},
                                               {{0.8, 0.9}, {0.7, 0.15}, {0.35, 0.6}}}
                                << false << "DRAW_MISS_NO_MATCH";
    // A third of the bar scores like the whole bar here; it is the right shape too small.
    QTest::newRow("a piece of the bar that scores as the whole")
        << QList<Unit>{{{0.2, 0.8}, {0.35, 0.8}}, T[1]} << true << "DRAW_TEST_MISS_SIZEPOS";
}

void TstPracticeDraw::eachPhaseGivesItsVerdict() {
    QFETCH(QList<Unit>, drawing);
    QFETCH(bool, perfect);
    QFETCH(QString, tag);
    Test x;
    x.perfect = perfect;
    QSignalSpy shown(&x.dm, &PracticeDrawManager::OnShowAnswer);
    drawLetter(x.surface(), drawing);
    if (tag.isEmpty()) {
        QCOMPARE(x.q().state, QuestionState::Correct);
        QCOMPARE(shown.size(), 1);
        QVERIFY(x.q().matchScore >= PracticeDrawManager::ScoreToAccept);
        QCOMPARE(x.q().expGain,
                 DrawingFeedback::experience(DrawingFeedback::percentage(x.q().matchScore)));
        QCOMPARE(x.q().attemptCount, 0);
        QVERIFY(!x.surface().isEnabled());
        return;
    }
    QString expected = x.miss(tag.toLatin1().constData());
    if (tag == QLatin1String("DRAW_TEST_MISS_WRONG"))
        expected.replace(QStringLiteral("<CHAR>"), QStringLiteral("L / ja-L"));
    QCOMPARE(x.bubble(), expected);
    QCOMPARE(x.q().state, QuestionState::Unseen);
    QCOMPARE(x.q().attemptCount, 1);
    QCOMPARE(shown.size(), 0);
    QCOMPARE(x.dm.testPhase(), TestPhase::CorrectPosDirOrder); // the next drawing starts afresh
    QVERIFY(x.surface().isEnabled());
    // The strokes stay beside the message for the pause, then the prompt of the next attempt.
    Clock::step(2.9);
    QCOMPARE(x.surface().heldStrokeCount(), 2);
    Clock::step(0.2);
    QCOMPARE(x.surface().heldStrokeCount(), 0);
    QCOMPARE(x.bubble(), x.prompt("DRAW_PROMPT_TRY2"));
}

// Size and place are judged in the frame the learner's own letter sets, as a teacher judges them:
// a well-formed T written small, large or off centre is taken as written and earns the top band;
// one far too small in a corner, or with its stem out of its place against the bar, is a size or
// position error. "Strict size and place" judges on the box's own coordinates, where the same
// small letter off centre earns less.
void TstPracticeDraw::sizeAndPlaceInTheLettersFrame_data() {
    QTest::addColumn<QList<Unit>>("drawing");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("tag"); // empty: taken as correct, earning `xp`
    QTest::addColumn<int>("xp");
    // The T at `f` of its size about the box's middle, moved by (dx, dy).
    auto about = [](double f, double dx, double dy) {
        return scaledAll(TShape, f, {0.5 * (1 - f) + dx, 0.5 * (1 - f) + dy});
    };
    const QList<Unit> smallOff = about(0.7, 0.12, 0.02);
    QTest::newRow("on its spot") << TShape << false << "" << 4;
    QTest::newRow("on its spot, strict") << TShape << true << "" << 4;
    QTest::newRow("small and off centre") << smallOff << false << "" << 4;
    QTest::newRow("small and off centre, strict") << smallOff << true << "" << 2;
    QTest::newRow("large and high") << about(1.2, 0, 0.05) << false << "" << 4;
    QTest::newRow("a third of the size in a corner")
        << about(0.35, -0.3, -0.3) << false << "DRAW_TEST_MISS_SIZEPOS" << 0;
    QTest::newRow("the stem far right of the bar's middle")
        << QList<Unit>{TShape[0], {{0.78, 0.8}, {0.78, 0.2}}} << false << "DRAW_TEST_MISS_SIZEPOS"
        << 0;
    QTest::newRow("small, off centre and its strokes swapped")
        << smallOff.mid(1) + smallOff.mid(0, 1) << false << "DRAW_TEST_MISS_ORDERDIR" << 0;
}

void TstPracticeDraw::sizeAndPlaceInTheLettersFrame() {
    QFETCH(QList<Unit>, drawing);
    QFETCH(bool, strict);
    QFETCH(QString, tag);
    QFETCH(int, xp);
    Test x;
    const StrictSizeAndPlace held(x.t.settings(), strict);
    x.dm.Init(x.questions, 0);
    drawLetter(x.surface(), drawing);
    if (tag.isEmpty()) {
        QCOMPARE(x.q().state, QuestionState::Correct);
        QCOMPARE(x.q().expGain, xp);
        return;
    }
    QCOMPARE(x.bubble(), x.miss(tag.toLatin1().constData()));
    QCOMPARE(x.q().state, QuestionState::Unseen);
}

void TstPracticeDraw::theAnswerSlidesOverTheInk() {
    Test x;
    QSignalSpy dismissed(&x.dm, &PracticeDrawManager::OnDismissAnswer);
    const QPointF off(0.04, -0.03);
    drawLetter(x.surface(), scaledAll(TShape, 1.0, off));
    QCOMPARE(x.q().state, QuestionState::Correct);
    const QList<Node*> answer = x.dm.guideStrokesGroup()->children();
    QCOMPARE(answer.size(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* g = qobject_cast<PolylineNode*>(answer[i]);
        QCOMPARE(g->name(), QStringLiteral("Stroke%1").arg(i));
        // Each stroke starts where the learner drew it (the ink is stored in the unit square).
        QVERIFY(std::abs(g->anchoredPosition().x() - 600 * off.x()) < 6);
        QVERIFY(std::abs(g->anchoredPosition().y() - 600 * off.y()) < 6);
    }
    QVERIFY(!x.dm.continueButton()->active());
    Clock::step(0.3);
    for (int i = 0; i < 2; ++i) {
        auto* g = qobject_cast<PolylineNode*>(answer[i]);
        QCOMPARE(g->anchoredPosition(), QPointF(0, 0));
        QCOMPARE(g->color(), QColor(Qt::black));
        QCOMPARE(x.surface().lines()[i]->color().alphaF(), 0.0f);
    }
    Clock::step(1.0);
    QVERIFY(x.dm.continueButton()->active());
    QCOMPARE(x.bubble(), x.loc("DRAW_CONTINUE_PROMPT"));
    x.dm.continueButton()->click();
    x.dm.continueButton()->click(); // once hidden, a second press does nothing
    QCOMPARE(dismissed.size(), 1);
}

void TstPracticeDraw::givingUpShowsTheLetterOnceAndForGood() {
    Test x;
    QSignalSpy shown(&x.dm, &PracticeDrawManager::OnShowAnswer);
    drag(x.surface(), TShape[0]); // half a drawing held
    x.dm.OnClickGiveUpButton();
    QCOMPARE(x.q().state, QuestionState::GaveUp);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(x.surface().heldStrokeCount(), 0);
    QVERIFY(x.dm.continueButton()->active());
    // It says which letter it was, and writes it stroke after stroke.
    QCOMPARE(x.bubble(),
             PracticeDrawManager::answerText(&x.t.context->localisation(),
                                             QStringLiteral("PRACTICE_GAVE_UP_ANSWER"), x.cd()));
    QVERIFY(x.bubble().contains(x.cd().kana) && x.bubble().contains(x.cd().displayName()));
    const QList<Node*> answer = x.dm.guideStrokesGroup()->children();
    QCOMPARE(answer.size(), 2);
    auto alpha = [&](int i) { return qobject_cast<PolylineNode*>(answer[i])->color().alphaF(); };
    QCOMPARE(alpha(0), 0.0f);
    Clock::step(PracticeDrawManager::AnswerStrokeSeconds);
    QCOMPARE(alpha(0), 1.0f);
    QVERIFY(alpha(1) < 0.05f);
    Clock::step(PracticeDrawManager::AnswerStrokeSeconds);
    for (int i = 0; i < 2; ++i) {
        const float g = float(DrawManager::guideGrey(i, 2));
        QCOMPARE(qobject_cast<PolylineNode*>(answer[i])->color(), QColor::fromRgbF(g, g, g, 1));
    }
    // Tracing the letter shown earns nothing, and a second give-up shows nothing more.
    drawLetter(x.surface(), TShape);
    x.dm.OnClickGiveUpButton();
    QCOMPARE(x.q().state, QuestionState::GaveUp);
    QCOMPARE(x.q().expGain, 0);
    QCOMPARE(x.q().matchScore, 0.0f);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(x.dm.guideStrokesGroup()->children().size(), 2);
}

void TstPracticeDraw::resetStartsTheDrawingAgain() {
    Test x;
    QVERIFY(!x.dm.resetButton()->active());
    drag(x.surface(), TShape[0]);
    QVERIFY(x.dm.resetButton()->active());
    QCOMPARE(x.dm.curStrokeLabel()->text(), QStringLiteral("2"));
    QCOMPARE(x.dm.strokeCountLabel()->text(), QStringLiteral("/2"));
    x.dm.resetButton()->click();
    QCOMPARE(x.surface().heldStrokeCount(), 0);
    QCOMPARE(x.dm.curStrokeLabel()->text(), QStringLiteral("1"));
    QCOMPARE(x.q().attemptCount, 1);
    QVERIFY(!x.dm.resetButton()->active());
    // The drawing after a reset is a whole new one.
    drawLetter(x.surface(), TShape);
    QCOMPARE(x.q().state, QuestionState::Correct);
}

void TstPracticeDraw::promptsGrowWithTheAttempts_data() {
    QTest::addColumn<int>("resets");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("shaken"); // the quiz's node that shakes, or none
    QTest::newRow("first try") << 0 << "DRAW_PROMPT_TRY1"
                               << "";
    QTest::newRow("second: the hints") << 1 << "DRAW_PROMPT_TRY2"
                                       << "HintPanel";
    QTest::newRow("third: pass") << 2 << "DRAW_PROMPT_TRY3"
                                 << "PassButton";
    QTest::newRow("fourth: give up") << 3 << "DRAW_PROMPT_TRY4"
                                     << "GiveUpButton";
    QTest::newRow("fifth: give up still") << 4 << "DRAW_PROMPT_TRY4"
                                          << "GiveUpButton";
}

void TstPracticeDraw::promptsGrowWithTheAttempts() {
    QFETCH(int, resets);
    QFETCH(QString, tag);
    QFETCH(QString, shaken);
    Test x;
    Node hints(QStringLiteral("HintPanel")), pass(QStringLiteral("PassButton")),
        giveUp(QStringLiteral("GiveUpButton"));
    x.dm.setQuizButtons(&hints, &pass, &giveUp);
    for (int i = 0; i < resets; ++i) {
        if (i > 0)
            Clock::step(1.0); // every earlier shake has died away
        drag(x.surface(), TShape[0]);
        x.dm.OnClickResetButton();
    }
    QCOMPARE(x.q().attemptCount, resets);
    QCOMPARE(x.bubble(), x.prompt(tag.toLatin1().constData()));
    // The most each node swells over the first vibrations.
    QMap<QString, double> most;
    for (int k = 0; k < 25; ++k) {
        Clock::step(0.004);
        for (Node* n : {&hints, &pass, &giveUp})
            most[n->name()] = std::max(most.value(n->name(), 1.0), n->scaleX());
    }
    for (Node* n : {&hints, &pass, &giveUp}) {
        if (n->name() == shaken)
            QVERIFY2(most[n->name()] > 1.05, qPrintable(n->name()));
        else
            QCOMPARE(most[n->name()], 1.0);
    }
    Clock::step(0.6);
    for (Node* n : {&hints, &pass, &giveUp})
        QCOMPARE(n->scaleX(), 1.0);
}

void TstPracticeDraw::thePromptsCloseLeavesLaterTexts_data() {
    QTest::addColumn<QList<Unit>>("drawing"); // drawn 0.5 s after the prompt; none: nothing drawn
    QTest::addColumn<QString>("after");       // the tag the bubble shows at 2.1 s, "" for hidden
    QTest::newRow("nothing drawn: the prompt closes") << QList<Unit>{} << "";
    QTest::newRow("a correct answer's Continue stays") << TShape << "DRAW_CONTINUE_PROMPT";
    QTest::newRow("a miss stays") << QList<Unit>{TShape[1], TShape[0]} << "DRAW_TEST_MISS_ORDERDIR";
}

void TstPracticeDraw::thePromptsCloseLeavesLaterTexts() {
    QFETCH(QList<Unit>, drawing);
    QFETCH(QString, after);
    Test x;
    QCOMPARE(x.bubble(), x.prompt("DRAW_PROMPT_TRY1"));
    Clock::step(0.5);
    drawLetter(x.surface(), drawing);
    Clock::step(1.6);
    const bool visible = x.dm.drawingFeedback()->speechBubble()->active();
    if (after.isEmpty()) {
        QVERIFY(!visible);
        return;
    }
    QVERIFY(visible);
    QVERIFY(x.bubble().endsWith(x.loc(after.toLatin1().constData())));
}

void TstPracticeDraw::aStrokeInThePauseStartsANewDrawing() {
    Test x;
    drawLetter(x.surface(), {TShape[1], TShape[0]});
    QCOMPARE(x.q().attemptCount, 1);
    Clock::step(1.0);
    // The first stroke of the new drawing takes none of the missed one with it: it is not
    // judged as half of a drawing.
    drag(x.surface(), TShape[0]);
    QCOMPARE(x.surface().heldStrokeCount(), 1);
    QCOMPARE(x.q().attemptCount, 1);
    QCOMPARE(x.dm.curStrokeIndex(), 1);
    drag(x.surface(), TShape[1]);
    QCOMPARE(x.q().state, QuestionState::Correct);
    QCOMPARE(x.q().attemptCount, 1);
    // The killed pause does not clear the answer later.
    Clock::step(3.0);
    QCOMPARE(x.dm.guideStrokesGroup()->children().size(), 2);
    QVERIFY(x.dm.continueButton()->active());
}

void TstPracticeDraw::aMissInThePauseGetsAPauseOfItsOwn() {
    Test x;
    const QList<Unit> swapped{TShape[1], TShape[0]};
    drawLetter(x.surface(), swapped);
    Clock::step(2.0);
    drawLetter(x.surface(), LShape);
    QCOMPARE(x.q().attemptCount, 2);
    const QString second = x.bubble();
    // 3 s after the first miss, 1 s after the second: the second's strokes and words stay.
    Clock::step(1.5);
    QCOMPARE(x.bubble(), second);
    QCOMPARE(x.surface().heldStrokeCount(), 2);
    Clock::step(1.6);
    QCOMPARE(x.surface().heldStrokeCount(), 0);
    QCOMPARE(x.bubble(), x.prompt("DRAW_PROMPT_TRY3"));
}

void TstPracticeDraw::noStrokeIsTakenWhileADrawingIsJudged() {
    Test x;
    auto held = HeldAttempts::install(x.judge());
    drawLetter(x.surface(), {TShape[1], TShape[0]});
    QCOMPARE(held->count(), 1);
    int judged = 0;
    while (held->count() > 0) {
        // Between the checks of one drawing, a finger on the surface adds nothing to it.
        drag(x.surface(), TShape[0]);
        QCOMPARE(x.surface().heldStrokeCount(), 2);
        held->step();
        ++judged;
    }
    QCOMPARE(judged, 3); // strict, free shape, any order: matched
    QCOMPARE(x.bubble(), x.miss("DRAW_TEST_MISS_ORDERDIR"));
    QCOMPARE(x.q().attemptCount, 1);
    QVERIFY(x.surface().isEnabled());
}

void TstPracticeDraw::aOneStrokeLetterIsJudgedAtOnce() {
    Test x;
    x.dm.Init(x.questions, 2);
    QCOMPARE(x.dm.strokeCountLabel()->text(), QStringLiteral("/1"));
    drag(x.surface(), IShape[0]);
    QCOMPARE(x.questions[2]->state, QuestionState::Correct);
    QVERIFY(!x.dm.resetButton()->active());
    // The next question starts clean, with the letter's own patterns.
    x.dm.Init(x.questions, 0);
    QCOMPARE(x.surface().heldStrokeCount(), 0);
    QVERIFY(x.dm.guideStrokesGroup()->children().isEmpty());
    QVERIFY(!x.dm.continueButton()->active());
    drawLetter(x.surface(), TShape);
    QCOMPARE(x.questions[0]->state, QuestionState::Correct);
}

// The main thread hands the drawing's raw points to the worker and takes its verdict back: the ink
// filter, the frame, the fragment check and every check after the first run on the worker, and
// the patterns the first check compares with were prepared there ahead, when the question was set.
// Each row is judged as the in-place rows above judge it.
void TstPracticeDraw::theMainThreadOnlyHandsOverPoints_data() {
    QTest::addColumn<QList<Unit>>("drawing");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("perfect");
    QTest::addColumn<QString>("tag"); // empty: taken as correct
    QTest::addColumn<int>("checks");  // the attempts the drawing takes
    const QList<Unit>& T = TShape;
    const QList<Unit> piece{{{0.2, 0.8}, {0.35, 0.8}}, T[1]};
    QTest::newRow("taken in the letter's frame") << T << false << false << "" << 1;
    QTest::newRow("taken, strict") << T << true << false << "" << 1;
    QTest::newRow("a piece of the bar, in the frame")
        << piece << false << true << "DRAW_TEST_MISS_SIZEPOS" << 1;
    QTest::newRow("a piece of the bar, strict")
        << piece << true << true << "DRAW_TEST_MISS_SIZEPOS" << 1;
    QTest::newRow("swapped: the looser checks too")
        << QList<Unit>{T[1], T[0]} << false << false << "DRAW_TEST_MISS_ORDERDIR" << 3;
}

void TstPracticeDraw::theMainThreadOnlyHandsOverPoints() {
    QFETCH(QList<Unit>, drawing);
    QFETCH(bool, strict);
    QFETCH(bool, perfect);
    QFETCH(QString, tag);
    QFETCH(int, checks);
    Test x;
    const StrictSizeAndPlace held(x.t.settings(), strict);
    const auto attempts = WorkerAttempts::install(x.judge(), [perfect](recogniser::MatchResult& m) {
        if (perfect && m.matched())
            m.score = {0, 0, 0};
    });
    x.dm.Init(x.questions, 0);
    // What was handed to the thread pool when the question was set is done before the first stroke.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));

    const std::thread::id main = std::this_thread::get_id();
    const recogniser::ThreadWork before = recogniser::WorkOnThisThread();
    drawLetter(x.surface(), drawing);
    if (tag.isEmpty())
        QTRY_COMPARE(x.q().state, QuestionState::Correct);
    else
        QTRY_COMPARE(x.bubble(), x.miss(tag.toLatin1().constData()));

    const recogniser::ThreadWork& after = recogniser::WorkOnThisThread();
    QCOMPARE(after.inkFiltered, before.inkFiltered);
    QCOMPARE(after.patternsPrepared, before.patternsPrepared);
    QCOMPARE(int(attempts->work.size()), checks);
    for (const AttemptWork& w : attempts->work) {
        QVERIFY(w.ranOn != std::thread::id());
        QVERIFY(w.ranOn != main);
        QCOMPARE(w.inkFiltered, std::uint64_t(drawing.size()));
    }
    const AttemptWork& first = attempts->work.front();
    QCOMPARE(first.patternsPrepared, std::uint64_t(0));
    if (!strict) { // the letter's judge of the frame, prepared ahead on the pool
        QVERIFY(first.preparedAheadOn != std::thread::id());
        QVERIFY(first.preparedAheadOn != main);
    }
}

QTEST_MAIN(TstPracticeDraw)
#include "tst_practicedraw.moc"
