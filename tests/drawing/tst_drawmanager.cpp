// The drawing phase controller: the prompt and its greys, the guides, every verdict a stroke can
// get, the repetition's score and XP, the dialogs and their answers, and what a new character, a
// stroke drawn too early or a letter of many strokes must not break.
#include "DrawPhaseFixtures.h"

#include "core/GlobalSettings.h"
#include "drawing/recogniser/ThreadWork.h"
#include "platform/Sequence.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <thread>

using namespace sseugi;
using namespace sseugi::test;

Q_DECLARE_METATYPE(sseugi::DrawingError)

namespace {
// Reads a grey back as a whole number from 0 to 255. One channel is enough because greys have
// three equal ones, and rounding removes the small error of storing the fraction.
int grey255(const QColor& c) {
    return int(std::lround(c.redF() * 255));
}
} // namespace

class TstDrawManager : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. Fades, slides and delayed steps then wait for Clock::step, so a
    // test can look just before and just after a moment.
    void initTestCase() { Clock::useManualTime(); }
    void guideGreys_data();
    void guideGreys();
    void promptShowsTheWholeLetterInGreys();
    void passingScores_data();
    void passingScores();
    void eachStrokeGetsItsPassingScore();
    void aGuidedStrokeFadesInWithItsMarker();
    void unguidedRepetitionsHideTheGuide();
    void strokePatternsAreTheStrokesBothWays();
    void verdicts_data();
    void verdicts();
    void aPieceOfTheStrokeIsToldToBeDrawnWhole_data();
    void aPieceOfTheStrokeIsToldToBeDrawnWhole();
    void sizeOrPositionRestoresTheStrokePatterns();
    void aLetterWrittenSmallAndOffCentreIsWellPlaced_data();
    void aLetterWrittenSmallAndOffCentreIsWellPlaced();
    void distancesOfPointEightAreRejected_data();
    void distancesOfPointEightAreRejected();
    void correctStrokeSlidesTheGuideIntoPlace();
    void repetitionScoreAndXp_data();
    void repetitionScoreAndXp();
    void aNewStrokeCancelsThePendingReset();
    void guidedPracticeOffer_data();
    void guidedPracticeOffer();
    void theOfferReturnsAtTheSixthFailure();
    void strokesWhileADialogIsOpenAreNotTaken();
    void completionDialogAndMore();
    void reviewTextsInTheCompletionDialog();
    void withoutTheContinueButton();
    void initKillsWhatThePreviousCharacterLeftPending_data();
    void initKillsWhatThePreviousCharacterLeftPending();
    void theMainThreadOnlyHandsOverPoints_data();
    void theMainThreadOnlyHandsOverPoints();
    void aStrokeWhileAVerdictIsPendingGetsNoVerdict_data();
    void aStrokeWhileAVerdictIsPendingGetsNoVerdict();
    void aLetterOfElevenStrokesCanBeWritten();
    void patternIds_data();
    void patternIds();
    void aTapAndAStrokeOutsideTheBoxAreJudged();
    void theAreaResizedMidStroke();
    void aRefusedStrokeTurnsTheErrorColourAndFades_data();
    void aRefusedStrokeTurnsTheErrorColourAndFades();
    void theArrowHeadPointsTheWayTheStrokeRuns();
    void aTapIsTooShort_data();
    void aTapIsTooShort();
    void theGuideShowsAfterTwoMissesOfOneStroke();
    void undoTakesBackTheLastStroke();
    void undoTakesBackARefusedStrokeAtOnce();
    void clearStartsTheRepetitionAgain();
    void takeBackWaitsForWhatIsUnderWay();
    void resumeGoesOnAtTheRepetitionLeft();
    void eachRepetitionIsAReviewGradedByWhatHappened();
};

// Up to four strokes the grey is 50 * (n - i), so the last stroke gets 50 and each earlier one is
// 50 lighter. From five on the range 200 to 50 is divided evenly: with five strokes the step is
// 150 / 4 = 37.5, with six it is 30.
void TstDrawManager::guideGreys_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<double>>("greys");
    QTest::newRow("1 stroke") << 1 << QList<double>{50};
    QTest::newRow("3 strokes") << 3 << QList<double>{150, 100, 50};
    QTest::newRow("4 strokes") << 4 << QList<double>{200, 150, 100, 50};
    QTest::newRow("5 strokes: the other rule") << 5 << QList<double>{200, 162.5, 125, 87.5, 50};
    QTest::newRow("6 strokes") << 6 << QList<double>{200, 170, 140, 110, 80, 50};
}

void TstDrawManager::guideGreys() {
    QFETCH(int, n);
    QFETCH(QList<double>, greys);
    // guideGrey gives a fraction of one, which is scaled to 255 here to compare with the table.
    for (int i = 0; i < n; ++i)
        QVERIFY2(std::abs(DrawManager::guideGrey(i, n) * 255 - greys[i]) < 1e-9,
                 qPrintable(QString::number(i)));
}

// Init alone brings the prompt: all guides of the letter at once, in their greys, and no
// repetition yet. The counter and the stroke number stay hidden until the Continue button starts
// the first one.
void TstDrawManager::promptShowsTheWholeLetterInGreys() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    QSignalSpy shown(p.dm.get(), &DrawManager::OnShowGuides);
    p.dm->Init(&l.cd);
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 3);
    QList<int> greys;
    for (int i = 0; i < 3; ++i) {
        ReferenceStroke* g = p.dm->guide(i);
        QCOMPARE(g->name(), QStringLiteral("Stroke%1").arg(i));
        QVERIFY(g->active());
        QCOMPARE(g->points(), ThreeStrokes[i]);
        greys << grey255(g->color());
    }
    QCOMPARE(greys, (QList<int>{150, 100, 50}));
    QVERIFY(p.dm->continueButton()->active());
    QVERIFY(!p.dm->strokeNumPanel()->active());
    QVERIFY(!p.dm->completedRepCounter()->active());
    QCOMPARE(p.bubble(), p.loc("DRAW_START_PROMPT"));
    QCOMPARE(p.dm->strokeCountLabel()->text(), QStringLiteral("/3"));
    QCOMPARE(p.dm->completedRepCounter()->counterMax(), 6);
    // Minus one marks the prompt; repetitions count from zero.
    QCOMPARE(p.dm->curRep(), -1);
    QVERIFY(!p.t.settings().FullCharacterRecognition());
    // Strokes before the first repetition are not taken.
    QVERIFY(!p.surface().isEnabled());
    p.draw(ThreeStrokes[0]);
    // The surface is disabled, so the stroke is not merely left unjudged: no ink is kept for it
    // either.
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QCOMPARE(shown.size(), 0);
}

// The score falls in a straight line from 0.87 at 2 points to 0.82 at 20 and is held at those
// values outside the range. Eleven points are halfway: 0.87 - 9 / 18 * 0.05 = 0.845.
void TstDrawManager::passingScores_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<float>("score");
    QTest::newRow("1 point, as 2") << 1 << 0.87f;
    QTest::newRow("2 points") << 2 << 0.87f;
    QTest::newRow("11 points") << 11 << 0.845f;
    QTest::newRow("20 points") << 20 << 0.82f;
    QTest::newRow("35 points, as 20") << 35 << 0.82f;
}

void TstDrawManager::passingScores() {
    QFETCH(int, points);
    QFETCH(float, score);
    QVERIFY2(std::abs(DrawManager::passingScore(points) - score) < 1e-6f,
             qPrintable(QString::number(DrawManager::passingScore(points), 'g', 9)));
}

// The score to reach belongs to the stroke that is due and comes from the number of points in its
// pattern, not from what the learner draws. Each stroke here has a different count, so a score
// left over from the stroke before would show.
void TstDrawManager::eachStrokeGetsItsPassingScore() {
    Phase p;
    // Strokes of 2, 11 and 20 points (the points lie along the same lines).
    QList<Unit> strokes;
    for (int k = 0; k < 3; ++k)
        strokes << densify(ThreeStrokes[k], 1.0); // two points
    // Gives n points spread evenly from the first point to the last, both included. It needs n of
    // at least 2, since it divides by n - 1.
    auto resample = [](const Unit& u, int n) {
        Unit out;
        for (int i = 0; i < n; ++i)
            out << u.first() + (u.last() - u.first()) * (double(i) / (n - 1));
        return out;
    };
    strokes[1] = resample(ThreeStrokes[1], 11);
    strokes[2] = resample(ThreeStrokes[2], 20);
    Letter l(strokes, QStringLiteral("p"));
    p.start(l.cd);
    QList<float> seen;
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(p.dm->curStrokeIndex(), k);
        // Read before the stroke is drawn: the score must already be set when the stroke becomes
        // due.
        seen << p.judge().scoreToAccept();
        p.draw(ThreeStrokes[k]);
        // Long enough for the accepted stroke's guide to slide home and for the next stroke to
        // become due. The tests below step by the same 0.4 s after an accepted stroke.
        Clock::step(0.4);
    }
    QCOMPARE(seen, (QList<float>{DrawManager::passingScore(2), DrawManager::passingScore(11),
                                 DrawManager::passingScore(20)}));
}

// In a guided repetition the guides appear one at a time, so the group goes from the whole letter
// at the prompt to a single guide, which starts fully transparent.
void TstDrawManager::aGuidedStrokeFadesInWithItsMarker() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    QSignalSpy shown(p.dm.get(), &DrawManager::OnShowGuides);
    p.start(l.cd);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 1);
    ReferenceStroke* g = p.dm->guide(0);
    // The colour is compared without its alpha, which is still being animated.
    QCOMPARE(g->color().rgb(), p.dm->CurStrokeColor.rgb());
    QCOMPARE(g->color().alphaF(), 0.0f);
    QVERIFY(g->isAnimating());
    QVERIFY(g->CircleImage()->active());
    Clock::step(0.25);
    // The fade is under way at 0.25 s and must be over by 0.55 s.
    QVERIFY(g->color().alphaF() > 0.2f && g->color().alphaF() < 1.0f);
    Clock::step(0.3);
    QCOMPARE(g->color().alphaF(), 1.0f);
    QCOMPARE(p.dm->curStrokeLabel()->text(), QStringLiteral("1"));
    QVERIFY(p.dm->strokeNumPanel()->active());
    QVERIFY(p.dm->IsLearning());
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::InfoFace));
    QCOMPARE(p.bubble(), p.loc("DRAW_REP0"));
    QVERIFY(p.surface().isEnabled());
}

// Repetitions 0 to 2 are guided and 3 is the first from memory. The signal to hide the guides
// comes once, on that change, and the guide of the due stroke is still created but kept inactive.
void TstDrawManager::unguidedRepetitionsHideTheGuide() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"), KanaSet::Hangul, QString());
    QSignalSpy hidden(p.dm.get(), &DrawManager::OnHideGuides);
    QStringList infos;
    p.start(l.cd);
    for (int rep = 0; rep < 3; ++rep) {
        // The instruction is collected at the start of the repetition, before any stroke replaces
        // it with a verdict.
        infos << p.bubble();
        p.nextRepetition(ThreeStrokes);
    }
    QCOMPARE(p.dm->curRep(), 3);
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!p.dm->IsLearning());
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 3);
    // An inactive guide still counts as a child, so hiding is checked through active() and not
    // through the number of guides.
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 1);
    QVERIFY(!p.dm->guide(0)->active());
    // The instruction of each repetition, without a keyword.
    infos << p.bubble();
    QCOMPARE(infos, (QStringList{p.loc("DRAW_REP0"), p.loc("DRAW_REP1_NO_KEYWORD"),
                                 p.loc("DRAW_REP2"), p.loc("DRAW_REP3")}));
    // Once drawn right, the guide shows where the stroke belongs.
    p.draw(ThreeStrokes[0]);
    QVERIFY(p.dm->guide(0)->active());
}

// Each stroke k gives two patterns, at 2k as it is and at 2k + 1 with its points reversed. That is
// how a stroke drawn backwards is recognised as such and not just refused.
void TstDrawManager::strokePatternsAreTheStrokesBothWays() {
    Letter l(ThreeStrokes, QStringLiteral("x"));
    // Switched off on the letter to show that the stroke patterns switch it on regardless. Without
    // direction the forward and the reversed pattern could not be told apart.
    l.pattern.useLinesDirections = false;
    const std::vector<recogniser::StrokePattern> ps = DrawManager::strokePatterns(l.pattern);
    QStringList ids;
    for (const recogniser::StrokePattern& s : ps) {
        ids << QString::fromStdString(s.id);
        QCOMPARE(int(s.strokes.size()), 1);
        QVERIFY(s.useLinesDirections);
    }
    QCOMPARE(ids, (QStringList{"0_OK", "0_DirNG", "1_OK", "1_DirNG", "2_OK", "2_DirNG"}));
    // Index 3 is the reversed second stroke, so its ends are exchanged. Index 4 is the third
    // stroke the right way round.
    QCOMPARE(toQPointF(ps[3].strokes[0].points.front()), ThreeStrokes[1].last());
    QCOMPARE(toQPointF(ps[3].strokes[0].points.back()), ThreeStrokes[1].first());
    QCOMPARE(toQPointF(ps[4].strokes[0].points.front()), ThreeStrokes[2].first());
}

// The columns are the index of the stroke due, what is drawn in its place, the text and the face
// expected, and the number put into the text. That number counts from one: drawing the stroke with
// index 2 is reported as stroke 3. It is empty where the text names no stroke.
void TstDrawManager::verdicts_data() {
    QTest::addColumn<int>("expected");
    QTest::addColumn<Unit>("drawn");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("number");
    QTest::newRow("right stroke backwards")
        << 1 << reversed(ThreeStrokes[1]) << "DRAW_MISS_DIRECTION" << 8 << "";
    QTest::newRow("stroke 2 instead of 1: shown as stroke 3")
        << 1 << ThreeStrokes[2] << "DRAW_MISS_STROKE" << 5 << "3";
    QTest::newRow("stroke 2 backwards instead of 1")
        << 1 << reversed(ThreeStrokes[2]) << "DRAW_MISS_STROKE_DIR" << 6 << "3";
    QTest::newRow("stroke 0 instead of 2")
        << 2 << ThreeStrokes[0] << "DRAW_MISS_STROKE" << 5 << "1";
    // The shape is right but halved and moved by (0.5, 0.45), so matching in the fixed area fails
    // while the check of the shape alone succeeds.
    QTest::newRow("half size in a corner")
        << 1 << scaled(ThreeStrokes[1], 0.5, {0.5, 0.45}) << "DRAW_MISS_SIZEPOS" << 8 << "";
    QTest::newRow("a scribble") << 0 << Scribble << "DRAW_MISS_NO_MATCH" << 7 << "";
}

// A piece lying on the expected stroke can score like the whole of it (the points of both are
// spread evenly along them): it is answered as the right shape at the wrong size.
// A piece lying on a short stroke can score like the whole of it: it is answered as the right
// shape at the wrong size. The letter is the course's ㅏ: a post, then a short bar of twenty points
// each (a passing score of 0.82), where a third of the bar matches well enough to pass.
void TstDrawManager::aPieceOfTheStrokeIsToldToBeDrawnWhole_data() {
    // The piece is given as fractions of the bar, which is 0.26 long: from 0.4 to 0.6 is a piece
    // of 0.052, and from 0.3 to 0.55 one of 0.065. The whole bar is the control and must be taken.
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the middle fifth of the bar") << 0.4 << 0.6 << false;
    QTest::newRow("a quarter of the bar") << 0.3 << 0.55 << false;
    QTest::newRow("the whole bar") << 0.0 << 1.0 << true;
}

void TstDrawManager::aPieceOfTheStrokeIsToldToBeDrawnWhole() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, taken);
    // Gives n even points between the fractions s0 and s1 of the line from a to b; n must be at
    // least 2.
    auto along = [](QPointF a, QPointF b, double s0, double s1, int n) {
        Unit u;
        for (int i = 0; i < n; ++i) {
            const double t = s0 + (s1 - s0) * i / (n - 1);
            u << a + (b - a) * t;
        }
        return u;
    };
    const Unit post = along({0.42, 0.88}, {0.42, 0.12}, 0, 1, 20);
    Phase p;
    Letter l({post, along({0.42, 0.52}, {0.68, 0.52}, 0, 1, 20)}, QStringLiteral("ㅏ"));
    p.start(l.cd);
    p.draw(post);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    // Drawn with 12 points where the pattern has 20, so that the verdict does not rest on equal
    // point counts.
    p.draw(along({0.42, 0.52}, {0.68, 0.52}, from, to, 12));
    if (taken) {
        QVERIFY(p.dm->strokeScores()[1] > 0.82f);
        // The checks below are about a refusal and do not apply to the whole bar.
        return;
    }
    QCOMPARE(p.bubble(),
             QStringLiteral("<sprite name=\"exclamation\">") + p.app->GetLoc("DRAW_MISS_SIZEPOS"));
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    // A refused stroke leaves no score behind, so it cannot enter the mean of the repetition.
    QCOMPARE(p.dm->strokeScores()[1], 0.0f);
}

// Brings the letter to the stroke under test by drawing the ones before it correctly, then draws
// the row's stroke once and checks text, face and state together.
void TstDrawManager::verdicts() {
    QFETCH(int, expected);
    QFETCH(Unit, drawn);
    QFETCH(QString, tag);
    QFETCH(int, face);
    QFETCH(QString, number);
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    for (int k = 0; k < expected; ++k) {
        p.draw(ThreeStrokes[k]);
        Clock::step(0.4);
    }
    QCOMPARE(p.dm->curStrokeIndex(), expected);
    p.draw(drawn);
    QString text = p.app->GetLoc(tag);
    if (!number.isEmpty()) {
        // The placeholder must be in the text. Without this check a text that lost it would pass
        // unchanged and name no stroke.
        QVERIFY(text.contains("<NUM>"));
        text.replace("<NUM>", number);
    }
    QCOMPARE(p.bubble(), QStringLiteral("<sprite name=\"exclamation\">") + text);
    QCOMPARE(p.feedback().spriteIndex(), face);
    QVERIFY(p.feedback().speechBubble()->active());
    // A wrong stroke never ends the stroke: it may be drawn again at once.
    QCOMPARE(p.dm->curStrokeIndex(), expected);
    QCOMPARE(p.dm->curConsecFailures(), 1);
    // No waiting after a refusal, unlike after an accepted stroke: the surface stays enabled while
    // the bubble is still up.
    QVERIFY(p.surface().isEnabled());
    // Three seconds later the bubble and the stroke go.
    Clock::step(3.05);
    // The delay is three seconds, and the step goes just past it. One reset takes the bubble, the
    // ink and the face together.
    QVERIFY(!p.feedback().speechBubble()->active());
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::RestingFace));
}

// Telling a wrong size from a wrong shape takes a second check, free of size and place. Afterwards
// the recogniser must be back on the fixed area with the two patterns of each stroke, or the next
// stroke would be judged against the wrong set.
void TstDrawManager::sizeOrPositionRestoresTheStrokePatterns() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    p.draw(scaled(ThreeStrokes[0], 0.5, {0.4, 0.0}));
    QCOMPARE(p.bubble(), "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_SIZEPOS"));
    QVERIFY(p.judge().fixedArea());
    QStringList ids;
    for (const auto& s : p.judge().recognizer().Patterns())
        ids << QString::fromStdString(s.id);
    QCOMPARE(ids, (QStringList{"0_OK", "0_DirNG", "1_OK", "1_DirNG", "2_OK", "2_DirNG"}));
    // And the right stroke is taken next.
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    // Taken straight after the refusal, which it could not be if the judge had kept the state of
    // the second check.
    QCOMPARE(p.dm->curStrokeIndex(), 1);
}

// The letter written at 0.8 of its size, its middle 0.15 right of the box's and 0.05 below it,
// stroke after stroke: taken in the
// frame of the letter, each stroke judged against the ones already accepted; with "Strict size
// and place" its first stroke is a size or position error, as the fixed area has it.
void TstDrawManager::aLetterWrittenSmallAndOffCentreIsWellPlaced_data() {
    QTest::addColumn<bool>("strict");
    QTest::newRow("the letter's frame") << false;
    QTest::newRow("strict size and place") << true;
}

// Without strict placing, the first accepted stroke sets the frame for the rest, so a stroke in
// its usual place in the box is then wrong for this letter. With it, the first small stroke is
// refused already.
void TstDrawManager::aLetterWrittenSmallAndOffCentreIsWellPlaced() {
    QFETCH(bool, strict);
    Phase p;
    GlobalSettings* gs = &p.t.settings();
    gs->setStrictSizeAndPlace(strict);
    // A failing check returns from the test at once. The destructor puts the setting back on that
    // path too, so it does not carry over into later tests.
    struct Reset {
        GlobalSettings* gs;
        ~Reset() { gs->setStrictSizeAndPlace(false); }
    } reset{gs};
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // A point u goes to 0.8 * u plus the offset. The middle (0.5, 0.5) lands on (0.65, 0.45),
    // which is 0.15 to the right and 0.05 below.
    auto small = [](const Unit& u) { return scaled(u, 0.8, {0.25, 0.05}); };
    p.draw(small(ThreeStrokes[0]));
    Clock::step(0.4);
    if (strict) {
        QCOMPARE(p.bubble(), "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_SIZEPOS"));
        QCOMPARE(p.dm->curStrokeIndex(), 0);
        // The rest of the test needs an accepted first stroke.
        return;
    }
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    // The second stroke drawn in the box's own place is out of place in this letter.
    p.draw(ThreeStrokes[1]);
    QCOMPARE(p.bubble(), "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_SIZEPOS"));
    // Lets the refusal's three-second reset pass before the same stroke is drawn again in the
    // letter's own frame.
    Clock::step(3.1);
    p.draw(small(ThreeStrokes[1]));
    Clock::step(0.4);
    p.draw(small(ThreeStrokes[2]));
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::SuccessFace));
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
}

// The two rows are the ends of the range of passing scores. A similarity of 0.8 lies below both,
// so no number of points makes it acceptable.
void TstDrawManager::distancesOfPointEightAreRejected_data() {
    QTest::addColumn<int>("points");
    QTest::newRow("2-point stroke, passing 0.87") << 2;
    QTest::newRow("20-point stroke, passing 0.82") << 20;
}

void TstDrawManager::distancesOfPointEightAreRejected() {
    QFETCH(int, points);
    Phase p;
    Unit stroke;
    for (int i = 0; i < points; ++i)
        stroke << ThreeStrokes[0].first() + (ThreeStrokes[0].last() - ThreeStrokes[0].first()) *
                                                (double(i) / (points - 1));
    Letter l({stroke, ThreeStrokes[1]}, QStringLiteral("q"));
    p.start(l.cd);
    // (5, 10, 2.5): similarities 0.9, 0.8, 0.95, and the worst counts.
    p.forced = recogniser::MatchScore{5, 10, 2.5};
    p.draw(ThreeStrokes[0]);
    QCOMPARE(p.bubble(), "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_NO_MATCH"));
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    // Back to real matching: the same stroke now passes, which shows that the forced distances
    // alone had refused it.
    p.forced.reset();
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
}

// Follows one accepted stroke through its steps: the guide jumps to where the stroke was drawn,
// slides home while the surface is disabled, takes its grey, and only some time later the next
// stroke becomes due.
void TstDrawManager::correctStrokeSlidesTheGuideIntoPlace() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // Lets the guide's fade-in finish, so that the slide is looked at on its own.
    Clock::step(0.6);
    const QColor ink =
        p.surface().lines().value(0) ? p.surface().lines()[0]->color() : p.surface().inkColor();
    p.draw(scaled(ThreeStrokes[0], 1.0, {0.03, -0.02}));
    ReferenceStroke* g = p.dm->guide(0);
    // The guide starts where the learner drew it...
    QVERIFY(std::abs(g->anchoredPosition().x() - 18) < 1e-6);
    QVERIFY(std::abs(g->anchoredPosition().y() + 12) < 1e-6);
    QVERIFY(!p.surface().isEnabled());
    QVERIFY(p.dm->strokeScores()[0] >= DrawManager::passingScore(2));
    // ... a stroke drawn meanwhile is not taken ...
    Clock::step(0.1);
    p.draw(ThreeStrokes[1]);
    // ... and after a quarter second it is in its place, in its grey, the ink gone.
    Clock::step(0.17);
    QCOMPARE(g->anchoredPosition(), QPointF(0, 0));
    // The grey of the first of three strokes, 50 * 3 = 150, as in the prompt.
    QCOMPARE(grey255(g->color()), 150);
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QCOMPARE(p.surface().lines()[0]->color(), ink);
    // At 0.27 s the guide is in place but the index has not moved. It moves by 0.37 s, and the
    // surface is enabled again with it.
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    Clock::step(0.1);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    QVERIFY(p.surface().isEnabled());
    QCOMPARE(p.dm->curStrokeLabel()->text(), QStringLiteral("2"));
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 2);
}

// The similarities are averaged and shown as a whole per cent. The last row has a mean of 0.9467,
// which rounds to 95 and earns the same 4 XP as a perfect repetition. In the second row 6.5 gives
// 0.87, exactly the passing score of a two-point stroke, which must still be accepted.
void TstDrawManager::repetitionScoreAndXp_data() {
    QTest::addColumn<QList<float>>("distances");
    QTest::addColumn<int>("xp");
    QTest::addColumn<QString>("rank");
    // Similarity 1 - d / 50 per stroke; the repetition scores their mean.
    QTest::newRow("0.9, 0.88, 0.95: 91 %") << QList<float>{5, 6, 2.5} << 3 << "DRAW_GOOD_RANK2";
    QTest::newRow("0.87, 0.87, 0.88: 87 %") << QList<float>{6.5, 6.5, 6} << 2 << "DRAW_GOOD_RANK3";
    QTest::newRow("perfect") << QList<float>{0, 0, 0} << 4 << "DRAW_GOOD_RANK1";
    QTest::newRow("0.95, 0.95, 0.94: 95 %") << QList<float>{2.5, 2.5, 3} << 4 << "DRAW_GOOD_RANK1";
}

void TstDrawManager::repetitionScoreAndXp() {
    QFETCH(QList<float>, distances);
    QFETCH(int, xp);
    QFETCH(QString, rank);
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    QSignalSpy counter(p.dm->completedRepCounter(), &GraphicalCounter::redrawn);
    for (int k = 0; k < 3; ++k) {
        // Sets the distance the matcher reports for the coming stroke, so the score does not
        // depend on how the stroke was drawn.
        p.distance = distances[k];
        p.draw(ThreeStrokes[k]);
        Clock::step(0.4);
    }
    // Known as soon as the last stroke is accepted, before the Continue button appears.
    QCOMPARE(p.dm->expTotalGained(), xp);
    QCOMPARE(p.bubble(), QStringLiteral("<sprite name=\"tick\">") + p.app->GetLoc(rank) + " +" +
                             QString::number(xp) + " XP");
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::SuccessFace));
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
    // Every guide ends in the darkest grey; the Continue prompt comes at one second.
    Clock::step(0.2);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(grey255(p.dm->guide(k)->color()), 50);
    // About 0.6 s after the last stroke the button is still hidden; half a second later the
    // one-second wait is over.
    QVERIFY(!p.dm->continueButton()->active());
    Clock::step(0.5);
    QVERIFY(p.dm->continueButton()->active());
    QCOMPARE(p.bubble(), p.loc("DRAW_CONTINUE_PROMPT"));
    QVERIFY(!p.surface().isEnabled());
    // Nothing is recorded before the completion dialog.
    QCOMPARE(p.app->GetCharExp(QStringLiteral("x")), 0);
}

// A refused stroke leaves a clear waiting for three seconds. Starting the next stroke must cancel
// it, or it would wipe the ink while the learner is still drawing.
void TstDrawManager::aNewStrokeCancelsThePendingReset() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    p.draw(ThreeStrokes[2]);
    QVERIFY(p.feedback().speechBubble()->active());
    Clock::step(1.0);
    const QPointF start = itemPoint(p.surface(), ThreeStrokes[0].first());
    // Only the beginning of the stroke is sent, to keep it in progress while the clock passes the
    // time of the old clear.
    p.surface().OnBeginDrag(start);
    QVERIFY(!p.feedback().speechBubble()->active());
    QCOMPARE(p.surface().heldStrokeCount(), 1); // the one-stroke limit removed the wrong one
    Clock::step(3.0);
    // The stroke being drawn is still there: the clear never came.
    QVERIFY(p.surface().strokeInProgress());
    QCOMPARE(p.surface().heldStrokeCount(), 1);
    const Unit rest = densify(ThreeStrokes[0]);
    // The stroke is then finished along the pattern and must be accepted, so what was drawn during
    // the wait did it no harm.
    for (const QPointF& u : rest)
        p.surface().OnDrag(itemPoint(p.surface(), u));
    p.surface().OnEndDrag(itemPoint(p.surface(), rest.last()));
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
}

// Three misses in a row bring the offer, but only in repetitions from memory. In a guided one the
// misses simply add up.
void TstDrawManager::guidedPracticeOffer_data() {
    QTest::addColumn<int>("rep");
    QTest::addColumn<int>("answer"); // -1: no offer expected
    QTest::newRow("guided repetition 1: no offer") << 1 << -1;
    QTest::newRow("repetition 3, no") << 3 << 0;
    QTest::newRow("repetition 3, yes") << 3 << 1;
}

void TstDrawManager::guidedPracticeOffer() {
    QFETCH(int, rep);
    QFETCH(int, answer);
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    while (p.dm->curRep() < rep)
        p.nextRepetition(ThreeStrokes);
    const int xpBefore = p.dm->expTotalGained();
    // One right stroke first, so the index is 1. After "no" it stays there and after "yes" it
    // returns to 0, which tells the two answers apart.
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    // No clock step between the misses: a refused stroke may be followed by another at once.
    for (int i = 0; i < 3; ++i)
        p.draw(ThreeStrokes[2]);
    if (answer < 0) {
        QVERIFY(!p.dialog());
        QCOMPARE(p.dm->curConsecFailures(), 3);
        return;
    }
    QVERIFY(p.dialog());
    QCOMPARE(p.dialog()->headerText()->text(), p.loc("POPUP_DRAW_GUIDE_HEADER"));
    QCOMPARE(p.dialog()->bodyLabel()->text(), p.loc("POPUP_DRAW_GUIDE_BODY"));
    QCOMPARE(p.dialog()->buttonCount(), 2);
    // The count starts again when the dialog opens, whatever the answer will be.
    QCOMPARE(p.dm->curConsecFailures(), 0);
    QSignalSpy shown(p.dm.get(), &DrawManager::OnShowGuides);
    p.press(answer);
    if (answer == 0) {
        QCOMPARE(p.dm->curRep(), rep);
        QCOMPARE(p.dm->curStrokeIndex(), 1);
        QCOMPARE(shown.size(), 0);
        QVERIFY(p.surface().isEnabled());
    } else {
        // "Yes" goes back to the first guided repetition and its first stroke, with the guides
        // shown again and the ink cleared. The XP earned so far are kept, as checked below.
        QCOMPARE(p.dm->curRep(), 0);
        QCOMPARE(p.dm->curStrokeIndex(), 0);
        QCOMPARE(shown.size(), 1);
        QVERIFY(p.dm->guide(0)->active());
        QCOMPARE(p.surface().heldStrokeCount(), 0);
    }
    QCOMPARE(p.dm->expTotalGained(), xpBefore);
    // The reset the last wrong stroke left is gone with the answer "yes"; with "no" it clears.
    Clock::step(3.1);
    // Past the three seconds of the last refusal the repetition is still the one the answer led
    // to.
    QCOMPARE(p.dm->curRep(), answer == 0 ? rep : 0);
}

// Each offer sets the count back to zero, so misses 3 and 6 bring one and the seventh leaves the
// count at 1.
void TstDrawManager::theOfferReturnsAtTheSixthFailure() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    while (p.dm->curRep() < 4)
        p.nextRepetition(ThreeStrokes);
    int offers = 0;
    for (int i = 0; i < 7; ++i) {
        p.draw(ThreeStrokes[1]);
        if (p.dialog()) {
            ++offers;
            // The dialog has to be answered before the next stroke, since none is taken while it
            // is open.
            p.press(0);
        }
    }
    QCOMPARE(offers, 2);
    QCOMPARE(p.dm->curConsecFailures(), 1);
}

// The wait clears the refused strokes first. A held count of zero afterwards then means that the
// new stroke left no ink, and the unchanged index and failures that it was not judged.
void TstDrawManager::strokesWhileADialogIsOpenAreNotTaken() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    while (p.dm->curRep() < 3)
        p.nextRepetition(ThreeStrokes);
    for (int i = 0; i < 3; ++i)
        p.draw(ThreeStrokes[1]);
    QVERIFY(p.dialog());
    Clock::step(3.1);
    p.draw(ThreeStrokes[0]);
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QCOMPARE(p.dm->curConsecFailures(), 0);
}

// Goes through the dialog twice: first answered with "more", which practises again from memory,
// then with "done", which ends the phase. The XP must be credited once for each round.
void TstDrawManager::completionDialogAndMore() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("ㄱ")); // a character of the course's record
    p.start(l.cd);
    QSignalSpy complete(p.dm.get(), &DrawManager::OnPhaseComplete);
    for (int rep = 0; rep < 6; ++rep)
        p.nextRepetition(ThreeStrokes);
    QCOMPARE(p.dm->curRep(), 6);
    QVERIFY(p.dialog());
    const int first = p.dm->expTotalGained();
    // The bounds are one and four XP for each of the six repetitions.
    QVERIFY(first >= 6 && first <= 24);
    QCOMPARE(p.dialog()->headerText()->text(), p.loc("POPUP_DRAW_DONE_TITLE"));
    QCOMPARE(p.dialog()->drawingCompletePanel()->bodyLabel()->text(),
             p.loc("POPUP_DRAW_DONE_BODY").replace("<CHAR>", l.cd.romaji));
    QCOMPARE(p.dialog()->buttonPanel()->child("0")->childAs<LabelNode>("Caption")->text(),
             "<nobr>" + p.loc("POPUP_DRAW_DONE_MORE") + "</nobr>");
    // The XP are credited when the dialog opens, not when it is answered.
    QCOMPARE(p.app->GetCharExp(l.cd.kana), first);
    QVERIFY(!p.surface().isEnabled());

    // "more": three unguided repetitions, the counter at 3 of 6.
    p.press(0);
    QCOMPARE(p.dm->curRep(), 3);
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 3);
    // The tally restarts at zero after it was credited. If it went on from the first round, that
    // round would be added to the character twice.
    QCOMPARE(p.dm->expTotalGained(), 0);
    QVERIFY(!p.dm->IsLearning());
    Clock::step(0.1);
    p.distance = 0; // perfect strokes: 4 XP a repetition
    for (int rep = 3; rep < 6; ++rep)
        p.nextRepetition(ThreeStrokes);
    QVERIFY(p.dialog());
    // Three perfect repetitions at 4 XP each.
    QCOMPARE(p.dm->expTotalGained(), 12);
    QCOMPARE(p.dialog()->drawingCompletePanel()->gainLabel()->text(), QStringLiteral("+12 XP"));
    QCOMPARE(p.app->GetCharExp(l.cd.kana), first + 12);
    // Neither the first dialog, answered with "more", nor the second one opening completes the
    // phase; the "done" button does.
    QCOMPARE(complete.size(), 0);
    p.press(1);
    QCOMPARE(complete.size(), 1);
    QVERIFY(!p.dialog());
    // The record on disk holds the same.
    const QJsonArray progress =
        QJsonDocument::fromJson(p.t.readUserFile()).object().value("progress").toArray();
    // Stays at -1 when the file has no entry for the character, so a missing record fails the
    // comparison instead of passing as zero.
    int saved = -1;
    for (const QJsonValue& v : progress)
        if (v.toObject().value("kana").toString() == l.cd.kana)
            saved = v.toObject().value("exp").toInt();
    QCOMPARE(saved, first + 12);
}

// Entering by a menu entry that names only a letter set starts a review, and the completion dialog
// then has its own title, body and button text. A letter of one stroke keeps the six repetitions
// short.
void TstDrawManager::reviewTextsInTheCompletionDialog() {
    Phase p;
    CharMenuBtnData entry;
    entry.KanaSet = KanaSet::Hangul;
    p.app->GotoLesson(entry);
    QVERIFY(p.app->IsReviewing());
    Letter l({ThreeStrokes[0]}, QStringLiteral("ㅣ"));
    p.start(l.cd);
    for (int rep = 0; rep < 6; ++rep)
        p.nextRepetition({ThreeStrokes[0]});
    QVERIFY(p.dialog());
    QCOMPARE(p.dialog()->headerText()->text(), p.loc("POPUP_DRAW_REVDONE_TITLE"));
    QCOMPARE(p.dialog()->drawingCompletePanel()->bodyLabel()->text(),
             p.loc("POPUP_DRAW_REVDONE_BODY"));
    QCOMPARE(p.dialog()->buttonPanel()->child("1")->childAs<LabelNode>("Caption")->text(),
             "<nobr>" + p.loc("POPUP_DRAW_REVDONE_DONE") + "</nobr>");
}

// With the button switched off, the next repetition starts by itself one second after the last
// stroke, and the sixth one opens the dialog in the same way.
void TstDrawManager::withoutTheContinueButton() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    // Set before the start, so that it holds from the first repetition on.
    p.dm->useContinueButton = false;
    p.start(l.cd);
    for (int rep = 0; rep < 6; ++rep) {
        QCOMPARE(p.dm->curRep(), rep);
        for (int k = 0; k < 3; ++k) {
            p.draw(ThreeStrokes[k]);
            // After the first two strokes the usual wait; after the last one 0.95 s, just short of
            // the second at which the step comes. The 0.1 s below carries the clock past it.
            Clock::step(k < 2 ? 0.4 : 0.95);
        }
        // Nothing yet at 0.95 s; the next repetition (or the dialog) at 1 s.
        QCOMPARE(p.dm->curRep(), rep);
        QVERIFY(!p.dialog());
        Clock::step(0.1);
        QVERIFY(!p.dm->continueButton()->active());
    }
    QVERIFY(p.dialog());
}

void TstDrawManager::initKillsWhatThePreviousCharacterLeftPending_data() {
    QTest::addColumn<QString>("pending");
    QTest::newRow("the next-stroke step") << "next";
    QTest::newRow("the continue step") << "continue";
    QTest::newRow("the wrong-stroke reset") << "reset";
    QTest::newRow("the guide's fade") << "fade";
}

// Each row leaves a different step waiting on the first letter and then sets a second one. If the
// step still ran, it would move the index, clear the prompt or change the guides of a letter it
// does not belong to.
void TstDrawManager::initKillsWhatThePreviousCharacterLeftPending() {
    QFETCH(QString, pending);
    Phase p;
    Letter first(ThreeStrokes, QStringLiteral("x"));
    Letter second({ThreeStrokes[1], ThreeStrokes[2]}, QStringLiteral("y"));
    // The automatic step after the last stroke exists only without the button, so the flag is
    // turned off for that row.
    p.dm->useContinueButton = pending != "continue";
    p.start(first.cd);
    if (pending == "next") {
        p.draw(ThreeStrokes[0]);
    } else if (pending == "continue") {
        p.draw(ThreeStrokes[0]);
        Clock::step(0.4);
        p.draw(ThreeStrokes[1]);
        Clock::step(0.4);
        p.draw(ThreeStrokes[2]);
        // Halfway through the one-second wait, so the step is still to come when the new letter is
        // set.
        Clock::step(0.5);
    } else if (pending == "reset") {
        p.draw(ThreeStrokes[2]);
    }
    // For "fade" nothing was drawn: the first guide's fade, begun with the repetition, is what is
    // still running here.
    p.dm->Init(&second.cd);
    QCOMPARE(p.dm->curStrokeIndex(), -1);
    QVERIFY(!p.surface().isEnabled());
    // Longer than the longest delay, the three seconds of a refusal, so whatever had survived
    // would have run by now.
    Clock::step(4.0);
    QCOMPARE(p.dm->curRep(), -1);
    QCOMPARE(p.dm->curStrokeIndex(), -1);
    QVERIFY(!p.surface().isEnabled());
    QVERIFY(p.feedback().speechBubble()->active());
    QCOMPARE(p.bubble(), p.loc("DRAW_START_PROMPT"));
    QVERIFY(p.dm->continueButton()->active());
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 2);
    // The greys of a letter with two strokes, 50 * 2 and 50 * 1. The full alpha below shows that
    // the interrupted fade did not carry over to the new guides.
    QCOMPARE(grey255(p.dm->guide(0)->color()), 100);
    QCOMPARE(grey255(p.dm->guide(1)->color()), 50);
    QCOMPARE(p.dm->guide(0)->color().alphaF(), 1.0f);
    // The new character starts cleanly.
    p.dm->OnClickContinueButton();
    QCOMPARE(p.dm->curRep(), 0);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    p.draw(ThreeStrokes[1]);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
}

// The rows cover the three ways an attempt can end, since each leaves the controller in a
// different state once the verdict is in.
void TstDrawManager::aStrokeWhileAVerdictIsPendingGetsNoVerdict_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("stepsBefore"); // attempts run before the second stroke
    QTest::newRow("a correct stroke's recognition") << "correct" << 0;
    QTest::newRow("a wrong stroke's recognition") << "wrong" << 0;
    // The free-shape check is part of the one attempt.
    QTest::newRow("a stroke nothing matches") << "scribble" << 0;
}

void TstDrawManager::aStrokeWhileAVerdictIsPendingGetsNoVerdict() {
    QFETCH(QString, first);
    QFETCH(int, stepsBefore);
    Phase p(false);
    // The attempts are held until the test runs them, which keeps the first verdict open while the
    // second stroke is drawn.
    auto held = HeldAttempts::install(p.judge());
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    const Unit stroke = first == "correct" ? ThreeStrokes[0]
                        : first == "wrong" ? ThreeStrokes[2]
                                           : Scribble;
    p.draw(stroke);
    for (int i = 0; i < stepsBefore; ++i)
        QVERIFY(held->step());
    QVERIFY(held->count() > 0);
    QSignalSpy started(&p.surface(), &DrawingSurface::strokeStarted);
    p.draw(stroke);
    // The second stroke is turned away at the surface: it does not even start, so it can neither
    // remove the first one's ink nor queue an attempt.
    QCOMPARE(started.size(), 0);
    held->runAll();
    Clock::step(0.4);
    if (first == "correct") {
        QCOMPARE(p.dm->curStrokeIndex(), 1);
        // One accepted stroke has added one guide. A second verdict on the same stroke would have
        // moved the letter on twice.
        QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 2);
    } else {
        QCOMPARE(p.dm->curStrokeIndex(), 0);
        QCOMPARE(p.dm->curConsecFailures(), 1);
        QVERIFY(p.surface().isEnabled());
    }
    // Two strokes drawn, one attempt run.
    QCOMPARE(held->run, 1);
}

// From the eleventh stroke on the index has two digits, so a pattern id read by its first
// character alone would take stroke 10 for stroke 1.
void TstDrawManager::aLetterOfElevenStrokesCanBeWritten() {
    Phase p;
    const QList<Unit> strokes = fanStrokes(11);
    Letter l(strokes, QStringLiteral("f"));
    p.start(l.cd);
    for (int k = 0; k < 10; ++k) {
        p.draw(strokes[k]);
        Clock::step(0.4);
    }
    QCOMPARE(p.dm->curStrokeIndex(), 10);
    QCOMPARE(p.dm->curStrokeLabel()->text(), QStringLiteral("11"));
    p.draw(strokes[10]);
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::SuccessFace));
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
    // And stroke 10 drawn when stroke 1 is expected is named as the eleventh.
    Clock::step(1.1);
    p.dm->OnClickContinueButton();
    p.draw(strokes[0]);
    Clock::step(0.4);
    p.draw(strokes[10]);
    QCOMPARE(p.bubble(),
             "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_STROKE").replace("<NUM>", "11"));
}

// An id is a stroke index, an underscore and a suffix. Here -1 stands for an id that must not
// parse: "hangul_a" has no number before the underscore, and "_OK" has nothing there at all.
void TstDrawManager::patternIds_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("stroke");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("0_OK") << "0_OK" << 0 << "OK";
    QTest::newRow("9_DirNG") << "9_DirNG" << 9 << "DirNG";
    QTest::newRow("10_OK") << "10_OK" << 10 << "OK";
    QTest::newRow("12_PosNG") << "12_PosNG" << 12 << "PosNG";
    QTest::newRow("no bar") << "hangul_a" << -1 << "";
    QTest::newRow("no index") << "_OK" << -1 << "";
}

void TstDrawManager::patternIds() {
    QFETCH(QString, id);
    QFETCH(int, stroke);
    QFETCH(QString, suffix);
    const auto parsed = DrawManager::parsePatternId(id);
    // A failed parse gives an empty optional and not a special index, so the rows with -1 have no
    // suffix to compare.
    QCOMPARE(parsed.has_value(), stroke >= 0);
    if (parsed) {
        QCOMPARE(parsed->stroke, stroke);
        QCOMPARE(parsed->suffix, suffix);
    }
}

// Neither a stroke without movement nor one wholly outside may be dropped silently: each gets a
// verdict, counts as a failure and leaves the surface ready for the next.
void TstDrawManager::aTapAndAStrokeOutsideTheBoxAreJudged() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    const QPointF centre = itemPoint(p.surface(), {0.5, 0.5});
    p.surface().OnBeginDrag(centre);
    p.surface().OnEndDrag(centre);
    QCOMPARE(p.dm->curConsecFailures(), 1);
    QCOMPARE(p.feedback().spriteIndex(), int(DrawingFeedback::NoMatchFace));
    // Outside the box the points are held to its edge.
    p.surface().OnBeginDrag({-200, -300});
    p.surface().OnDrag({-100, -310});
    p.surface().OnEndDrag({-50, -320});
    QCOMPARE(p.dm->curConsecFailures(), 2);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QVERIFY(p.surface().isEnabled());
}

// The two halves are sent in different sizes, 600 and then 400, as itemPoint converts with the
// size the surface has at that moment. Whether the stroke still matches is left open; the state
// afterwards must agree with either verdict.
void TstDrawManager::theAreaResizedMidStroke() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    const Unit pts = densify(ThreeStrokes[0]);
    const qsizetype half = pts.size() / 2;
    p.surface().OnBeginDrag(itemPoint(p.surface(), pts.first()));
    for (qsizetype i = 1; i < half; ++i)
        p.surface().OnDrag(itemPoint(p.surface(), pts[i]));
    // The window turns: the area shrinks, and the rest of the stroke comes in the new size.
    p.surface().setSize(QSizeF(400, 400));
    for (qsizetype i = half; i < pts.size(); ++i)
        p.surface().OnDrag(itemPoint(p.surface(), pts[i]));
    p.surface().OnEndDrag(itemPoint(p.surface(), pts.last()));
    // One verdict, whatever it is, and the slide is measured in the new size.
    const bool taken = !p.surface().isEnabled();
    QCOMPARE(p.dm->curConsecFailures(), taken ? 0 : 1);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), taken ? 1 : 0);
    // Wherever the slide started, it ends with the guide in its own place.
    QCOMPARE(p.dm->guide(0)->anchoredPosition(), QPointF(0, 0));
    QVERIFY(p.surface().isEnabled());
}

// Every refusal shows in the error colour and fades before the pause ends; only the right stroke
// drawn backwards brings the arrow, along the stroke due and pointing its way.
void TstDrawManager::aRefusedStrokeTurnsTheErrorColourAndFades_data() {
    QTest::addColumn<int>("expected");
    QTest::addColumn<Unit>("drawn");
    QTest::addColumn<bool>("arrow");
    QTest::newRow("right stroke backwards") << 1 << reversed(ThreeStrokes[1]) << true;
    QTest::newRow("another stroke") << 1 << ThreeStrokes[2] << false;
    QTest::newRow("another stroke backwards") << 1 << reversed(ThreeStrokes[2]) << false;
    QTest::newRow("a scribble") << 0 << Scribble << false;
}

// Follows the refused line from the error colour through its fade to the clear, and then checks
// that the next stroke does not inherit its colour or its transparency.
void TstDrawManager::aRefusedStrokeTurnsTheErrorColourAndFades() {
    QFETCH(int, expected);
    QFETCH(Unit, drawn);
    QFETCH(bool, arrow);
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    for (int k = 0; k < expected; ++k) {
        p.draw(ThreeStrokes[k]);
        Clock::step(0.4);
    }
    const QColor ink = p.surface().inkColor();
    // If the two colours were the same, the checks below would pass without any change of colour.
    QVERIFY(ink.rgb() != p.dm->ErrorStrokeColor.rgb());
    p.draw(drawn);
    // value(0) gives null when there is no line, so the check below fails cleanly.
    PolylineNode* line = p.surface().lines().value(0);
    QVERIFY(line);
    QVERIFY(p.dm->strokeRefused());
    QCOMPARE(line->color().rgb(), p.dm->ErrorStrokeColor.rgb());
    QCOMPARE(line->color().alphaF(), 1.0f);
    QCOMPARE(p.dm->directionArrow()->active(), arrow);
    if (arrow) {
        const QList<QPointF> due = toQPoints(l.pattern.strokes[size_t(expected)]);
        // The arrow follows the stroke as the letter has it, not as it was drawn, so it shows the
        // learner the way to go.
        QCOMPARE(p.dm->directionArrow()->points(), due);
        // The head is a line of three points with its tip in the middle, and the tip sits on the
        // end of the stroke.
        QCOMPARE(p.dm->directionArrowHead()->points().value(1), due.last());
    }
    // Still red and whole a moment later, fading before the pause is over, gone with it.
    Clock::step(DrawManager::RefusedFadeAt - 0.1);
    // The time until the fade is counted from the refusal; 0.1 s before it the line is still
    // opaque. The next steps look at the middle of the fade and just past its end.
    QCOMPARE(line->color().alphaF(), 1.0f);
    Clock::step(0.1 + DrawManager::RefusedFadeSeconds / 2);
    QVERIFY(line->color().alphaF() > 0.05f && line->color().alphaF() < 0.95f);
    Clock::step(DrawManager::RefusedFadeSeconds / 2 + 0.05);
    QCOMPARE(line->color().alphaF(), 0.0f);
    Clock::step(3.0);
    // The faded line is invisible but still held until the reset comes, which then also hides the
    // arrow.
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QVERIFY(!p.dm->strokeRefused());
    QVERIFY(!p.dm->directionArrow()->active());
    // The next stroke is drawn in ink again, and taken.
    QCOMPARE(line->color(), ink);
    p.draw(ThreeStrokes[expected]);
    QCOMPARE(p.surface().lines().value(0)->color().rgb(), ink.rgb());
    // A disabled surface means that the stroke was accepted and its guide is sliding.
    QVERIFY(!p.surface().isEnabled());
    QCOMPARE(p.dm->strokeScores()[size_t(expected)] > 0, true);
}

void TstDrawManager::theArrowHeadPointsTheWayTheStrokeRuns() {
    // Down the left: the head's tip at the end, both wings above it and either side of it.
    const QList<QPointF> down{{0.3, 0.8}, {0.3, 0.5}, {0.3, 0.2}};
    const QList<QPointF> head = DrawManager::arrowHead(down);
    QCOMPARE(head.size(), 3);
    QCOMPARE(head[1], QPointF(0.3, 0.2));
    for (const QPointF& wing : {head[0], head[2]}) {
        // The stroke runs down, so wings that trail behind the tip are above it, each
        // ArrowHeadLength away.
        QVERIFY(wing.y() > 0.2);
        QVERIFY(std::abs(std::hypot(wing.x() - 0.3, wing.y() - 0.2) -
                         DrawManager::ArrowHeadLength) < 1e-9);
    }
    // A negative product means that one wing is left of the tip and the other right of it.
    QVERIFY((head[0].x() - 0.3) * (head[2].x() - 0.3) < 0);
    // A last point that hooks back does not turn the head: it follows the last stretch.
    const QList<QPointF> hooked{{0.2, 0.5}, {0.5, 0.5}, {0.8, 0.5}, {0.801, 0.501}};
    const QList<QPointF> h = DrawManager::arrowHead(hooked);
    QVERIFY(h[0].x() < 0.801 && h[2].x() < 0.801);
    // A single point has no direction, so there is no head to draw.
    QVERIFY(DrawManager::arrowHead({{0.5, 0.5}}).isEmpty());
}

// A tap, or a stroke too small to be any stroke, is told it is too short, wherever it lands, even
// on another stroke's start.
void TstDrawManager::aTapIsTooShort_data() {
    // The second tap lands where another stroke begins and the flick lies along the right stroke,
    // so both could be taken for a position or a shape. The length has to be judged first.
    QTest::addColumn<Unit>("drawn");
    QTest::newRow("a tap in the middle") << Unit{{0.5, 0.5}};
    QTest::newRow("a tap on the start of stroke 2") << Unit{{0.5, 0.55}};
    QTest::newRow("a flick of a few pixels along stroke 1") << Unit{{0.2, 0.75}, {0.23, 0.75}};
}

void TstDrawManager::aTapIsTooShort() {
    QFETCH(Unit, drawn);
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // A single point is sent as a press and a release at the same spot, without any drag between
    // them.
    if (drawn.size() == 1) {
        const QPointF at = itemPoint(p.surface(), drawn.first());
        p.surface().OnBeginDrag(at);
        p.surface().OnEndDrag(at);
    } else {
        p.draw(drawn);
    }
    QCOMPARE(p.bubble(),
             QStringLiteral("<sprite name=\"exclamation\">") + p.loc("DRAW_MISS_TOO_SHORT"));
    QCOMPARE(p.dm->curConsecFailures(), 1);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QVERIFY(p.surface().isEnabled());
}

// The guide returns for one stroke after two misses, earlier than the offer of guided practice at
// three, and does not stay for the next stroke.
void TstDrawManager::theGuideShowsAfterTwoMissesOfOneStroke() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // Goes on to the first repetition without guides, where the guide of the due stroke is hidden
    // until it is needed.
    while (p.dm->curRep() < DrawManager::GuidedReps)
        p.nextRepetition(ThreeStrokes);
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    ReferenceStroke* g = p.dm->guide(1);
    QVERIFY(g && !g->active());
    // The first miss is another stroke and the second the right one backwards: both count,
    // whatever the reason for the refusal. The wait between them does not reset the count.
    p.draw(ThreeStrokes[2]);
    QVERIFY(!g->active());
    Clock::step(3.1);
    QVERIFY(!g->active());
    p.draw(reversed(ThreeStrokes[1]));
    // The second miss in a row: the guide of the stroke due fades in with its marker.
    QVERIFY(g->active());
    QVERIFY(g->CircleImage()->active());
    Clock::step(0.6);
    QCOMPARE(g->color().alphaF(), 1.0f);
    QCOMPARE(g->color().rgb(), p.dm->CurStrokeColor.rgb());
    // The next stroke is again from memory.
    p.draw(ThreeStrokes[1]);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 2);
    // Accepting the stroke ends the help, so the guide of the third stroke is hidden again.
    QVERIFY(!p.dm->guide(2)->active());
}

// Undo makes the last accepted stroke due again within the same repetition. Index, label, guides,
// score and the patterns the judge expects must all go back together.
void TstDrawManager::undoTakesBackTheLastStroke() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // Nothing to take back before the first stroke.
    QVERIFY(p.dm->undoButton()->active() && !p.dm->undoButton()->interactable());
    QVERIFY(!p.dm->clearButton()->interactable());
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    p.draw(ThreeStrokes[1]);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 2);
    QVERIFY(p.dm->undoButton()->interactable());
    p.dm->undoButton()->click();
    // Stroke 2 is due again, with its guide and marker, and stroke 1 still in place.
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    QCOMPARE(p.dm->curStrokeLabel()->text(), QStringLiteral("2"));
    // The guide of the third stroke, which was due, is gone; the first stroke's guide and that of
    // the stroke now due remain.
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 2);
    QCOMPARE(p.dm->guide(1)->color().rgb(), p.dm->CurStrokeColor.rgb());
    QVERIFY(p.dm->guide(1)->CircleImage()->active());
    // The score is cleared, so the stroke taken back does not count towards the repetition.
    QCOMPARE(p.dm->strokeScores()[1], 0.0f);
    // It takes stroke 2 and refuses stroke 3.
    p.draw(ThreeStrokes[2]);
    // A stroke that would have been right before the undo is refused now, so the judge follows the
    // index.
    QCOMPARE(p.dm->curConsecFailures(), 1);
    Clock::step(3.1);
    p.draw(ThreeStrokes[1]);
    Clock::step(0.4);
    QCOMPARE(p.dm->curStrokeIndex(), 2);
    p.dm->undoButton()->click();
    p.dm->undoButton()->click();
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    // Two presses in a row go back to the first stroke, where the button turns off again. The
    // repetition itself does not change.
    QVERIFY(!p.dm->undoButton()->interactable());
    QCOMPARE(p.dm->curRep(), 0);
    p.finishRepetition(ThreeStrokes);
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
}

// With a refused stroke on the surface, undo takes that one away and leaves the index alone,
// instead of going back to an accepted stroke.
void TstDrawManager::undoTakesBackARefusedStrokeAtOnce() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    p.draw(ThreeStrokes[2]);
    QVERIFY(p.dm->strokeRefused());
    QVERIFY(p.dm->undoButton()->interactable());
    p.dm->undoButton()->click();
    QCOMPARE(p.surface().heldStrokeCount(), 0);
    QVERIFY(!p.feedback().speechBubble()->active());
    QVERIFY(!p.dm->strokeRefused());
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QCOMPARE(p.surface().lines().value(0)->color(), p.surface().inkColor());
    // The pending clear went with it: a stroke drawn now is not wiped under the learner.
    p.draw(ThreeStrokes[0]);
    // Past the three seconds of the old refusal, so its clear would have come by now.
    Clock::step(3.1);
    QCOMPARE(p.dm->curStrokeIndex(), 1);
}

// Clear goes back to the first stroke of the current repetition. The repetitions already finished
// and their XP are kept.
void TstDrawManager::clearStartsTheRepetitionAgain() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    p.nextRepetition(ThreeStrokes);
    QCOMPARE(p.dm->curRep(), 1);
    const int xp = p.dm->expTotalGained();
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    p.draw(ThreeStrokes[1]);
    Clock::step(0.4);
    QSignalSpy shown(p.dm.get(), &DrawManager::OnShowGuides);
    p.dm->clearButton()->click();
    QCOMPARE(p.dm->curRep(), 1);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
    QCOMPARE(p.dm->guideStrokesGroup()->children().size(), 1);
    QCOMPARE(p.dm->expTotalGained(), xp);
    QCOMPARE(shown.size(), 1);
    // The instruction of the repetition is shown again in place of the last verdict.
    QCOMPARE(p.bubble(), p.loc("DRAW_REP1_KEYWORD"));
    p.finishRepetition(ThreeStrokes);
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 2);
}

// Between a right stroke and the next, between repetitions and under a dialog nothing is taken
// back: the step under way would race it.
void TstDrawManager::takeBackWaitsForWhatIsUnderWay() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    p.draw(ThreeStrokes[0]);
    QVERIFY(!p.dm->undoButton()->interactable() && !p.dm->clearButton()->interactable());
    // The handlers are called directly, past the disabled buttons, because they must refuse by
    // themselves as well.
    p.dm->OnClickUndoButton();
    p.dm->OnClickClearButton();
    Clock::step(0.4);
    // The step that was under way finished as if nothing had been pressed.
    QCOMPARE(p.dm->curStrokeIndex(), 1);
    p.finishRepetition(ThreeStrokes);
    QVERIFY(p.dm->continueButton()->active());
    QVERIFY(!p.dm->undoButton()->interactable());
    p.dm->OnClickUndoButton();
    // A finished repetition cannot be reopened while the Continue button is waiting.
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 1);
    p.dm->OnClickContinueButton();
    while (p.dm->curRep() < DrawManager::GuidedReps)
        p.nextRepetition(ThreeStrokes);
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    // Misses up to the limit bring the dialog, and both buttons are off while it is open.
    for (int i = 0; i < DrawManager::MaxConsecFailures; ++i)
        p.draw(ThreeStrokes[2]);
    QVERIFY(p.dialog());
    QVERIFY(!p.dm->undoButton()->interactable() && !p.dm->clearButton()->interactable());
    p.press(0);
    // After "no" the letter goes on with its first stroke accepted, so there is something to take
    // back again.
    QVERIFY(p.dm->undoButton()->interactable());
}

void TstDrawManager::resumeGoesOnAtTheRepetitionLeft() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    // Takes the letter, the repetition to go on with and the XP earned so far. It goes straight to
    // the first stroke of that repetition, without the prompt.
    p.dm->Resume(&l.cd, 4, 7);
    QCOMPARE(p.dm->curRep(), 4);
    QCOMPARE(p.dm->curStrokeIndex(), 0);
    QCOMPARE(p.dm->completedRepCounter()->CounterValue(), 4);
    QVERIFY(p.dm->completedRepCounter()->active());
    QVERIFY(p.dm->strokeNumPanel()->active());
    QVERIFY(!p.dm->continueButton()->active());
    // Repetition 4 is one from memory, so its guide is hidden just as if the learner had got there
    // by drawing.
    QVERIFY(!p.dm->guide(0)->active());
    QCOMPARE(p.dm->expTotalGained(), 7);
    QVERIFY(p.dm->isUnderway(&l.cd));
    // Resumed at the prompt, nothing has started.
    p.dm->Resume(&l.cd, -1, 0);
    QCOMPARE(p.dm->curRep(), -1);
    QVERIFY(p.dm->continueButton()->active());
    QVERIFY(!p.dm->isUnderway(&l.cd));
}

// The main thread hands each stroke's raw points to the worker and takes its verdict back: the ink
// filter and the letter's judgement run on the worker, and the letter's patterns were prepared
// there ahead, when the letter was set, so not even the first stroke prepares any.
void TstDrawManager::theMainThreadOnlyHandsOverPoints_data() {
    // The rows cover the judgement in the letter's frame, the strict one, and a refusal that needs
    // the check of the shape as well, since each does different work.
    QTest::addColumn<QList<Unit>>("strokes");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<int>("reached"); // the stroke due after them
    const QList<Unit> two = ThreeStrokes.mid(0, 2);
    QTest::newRow("two strokes taken in the letter's frame") << two << false << 2;
    QTest::newRow("two strokes taken, strict") << two << true << 2;
    QTest::newRow("the first stroke too small")
        << QList<Unit>{scaled(ThreeStrokes[0], 0.5, {0.4, 0.0})} << false << 0;
}

void TstDrawManager::theMainThreadOnlyHandsOverPoints() {
    QFETCH(QList<Unit>, strokes);
    QFETCH(bool, strict);
    QFETCH(int, reached);
    Phase p(false);
    GlobalSettings* gs = &p.t.settings();
    gs->setStrictSizeAndPlace(strict);
    struct Reset {
        GlobalSettings* gs;
        ~Reset() { gs->setStrictSizeAndPlace(false); }
    } reset{gs};
    // Installed before the letter is set, so that the attempts are already recorded when the first
    // stroke comes.
    const auto attempts = WorkerAttempts::install(p.judge());
    Letter l(ThreeStrokes, QStringLiteral("x"));
    p.start(l.cd);
    // What was handed to the thread pool when the letter was set is done before the first stroke.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));

    const std::thread::id main = std::this_thread::get_id();
    // Taken after the letter has been set up, so the comparison at the end covers what this thread
    // does for the strokes and not the preparation.
    const recogniser::ThreadWork before = recogniser::WorkOnThisThread();
    for (qsizetype i = 0; i < strokes.size(); ++i) {
        p.draw(strokes[i]);
        // The worker runs in real time, which the manual clock does not govern, so the test waits
        // here for the recorded work before it steps the clock.
        QTRY_COMPARE(qsizetype(attempts->work.size()), i + 1);
        Clock::step(0.4);
    }
    QCOMPARE(p.dm->curStrokeIndex(), reached);
    if (reached == 0)
        QCOMPARE(p.bubble(), "<sprite name=\"exclamation\">" + p.loc("DRAW_MISS_SIZEPOS"));

    // Compares the work counted on this thread with the snapshot and checks the threads on which
    // the attempts ran.
    verifyJudgedOffTheMainThread(before, attempts->work, main);
}

QTEST_MAIN(TstDrawManager)
// Each repetition ends in a review of the letter, graded from what happened in it: traced over the
// guides (Hard), started again (Hard, not first try), from memory at once (Good), a stroke missed
// once (Hard), a stroke missed until more guided practice was offered (Again). They wait in memory
// for the commit the completion dialog makes.
void TstDrawManager::eachRepetitionIsAReviewGradedByWhatHappened() {
    Phase p;
    Letter l(ThreeStrokes, QStringLiteral("x"));
    // A reference to the live log, so it grows while the test draws and need not be fetched again.
    const QList<memory::Review>& log = p.app->record().reviewLog();
    p.start(l.cd);
    p.nextRepetition(ThreeStrokes);
    p.draw(ThreeStrokes[0]);
    Clock::step(0.4);
    // Clearing after one right stroke is not a miss, but the repetition no longer counts as a
    // first try.
    p.dm->clearButton()->click();
    p.nextRepetition(ThreeStrokes);
    p.nextRepetition(ThreeStrokes);
    QCOMPARE(log.size(), 3);
    p.nextRepetition(ThreeStrokes);
    // One miss in a repetition from memory. The wait after it lets the refused stroke go before
    // the letter is drawn in full.
    p.draw(Scribble);
    Clock::step(3.1);
    p.nextRepetition(ThreeStrokes);
    // Three misses open the offer. The grade is settled by that and stays so although the learner
    // declines and finishes the letter.
    for (int i = 0; i < 3; ++i)
        p.draw(ThreeStrokes[2]);
    p.press(0); // no more guided practice: the repetition goes on
    Clock::step(3.1);
    p.finishRepetition(ThreeStrokes);
    // All six reviews are in the record by now, but not committed yet.
    QVERIFY(p.app->record().hasUncommittedChanges());

    using G = memory::Grade;
    QCOMPARE(log.size(), 6);
    // Repetitions 0 to 2 are guided and give Hard however well they are drawn; only the one
    // started again loses its first try. From repetition 3 on the grade depends on the misses:
    // none is Good, one is Hard, three are Again.
    const QList<G> grades{G::Hard, G::Hard, G::Hard, G::Good, G::Hard, G::Again};
    const QList<bool> firstTries{true, false, true, true, false, false};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(log[i].grade, grades[i]);
        QCOMPARE(log[i].firstTry, firstTries[i]);
        QCOMPARE(log[i].key, (memory::CardKey{memory::Kind::Letter, "Hangul", "x"}));
        QVERIFY(log[i].xp > 0);
    }
    const memory::Card* card = p.app->record().card(log[0].key);
    QVERIFY(card);
    QCOMPARE(card->state.reps, 6);
    // The single Again is the one lapse; the Hard grades do not count as lapses.
    QCOMPARE(card->state.lapses, 1);
    int xp = 0;
    for (const memory::Review& r : log)
        xp += r.xp;
    // The XP of the reviews add up to the controller's tally, so both keep the same account of the
    // six repetitions.
    QCOMPARE(xp, p.dm->expTotalGained());
    p.dm->OnClickContinueButton(); // the completion dialog credits the XP and commits
    QVERIFY(p.dialog());
    QVERIFY(!p.app->record().hasUncommittedChanges());
}

#include "tst_drawmanager.moc"
