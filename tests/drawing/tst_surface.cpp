// The drawing surface and the judge beside it, as a controller owns them: held strokes, widgets,
// settings and the recognition runs. Most tests run the recognitions in place or step them by hand;
// a few go through the real worker thread.
#include "SurfaceFixtures.h"

#include "core/Content.h"
#include "core/GlobalSettings.h"
#include "drawing/StrokeRecorder.h"
#include "drawing/recogniser/InkFilter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <QThreadPool>

using namespace sseugi;
using namespace sseugi::test;

namespace {

constexpr int Side = 200;
constexpr int Wait = 20000; // generous: a loaded machine may be slow, and a pass returns at once

// A surface that recognises in place, so that every result is in when a stroke's end returns.
JudgedSurface makeSurface(int minLines = 1, int maxLines = 1) {
    JudgedSurface s;
    s->setSize(QSizeF(Side, Side));
    s.judge->setMinLines(minLines);
    s->setMaxLines(maxLines);
    s.judge->setScoreToAccept(0.85f);
    recogniseInPlace(*s.judge);
    return s;
}

QList<QPointF> unitPoints(const DrawingSurface& s, const DrawingSurface::HeldStroke& h) {
    QList<QPointF> out;
    for (const QPointF& p : h.points)
        out << s.toUnitSquare(p);
    return out;
}

} // namespace

class TstSurface : public QObject {
    Q_OBJECT

private slots:

    void pointRule_data();
    void pointRule();
    void tapGivesAOnePointStrokeThatIsRecognised();
    void widgetsShowStrokesInTheUnitSquare();
    void maxLinesRemovesHeldStrokes_data();
    void maxLinesRemovesHeldStrokes();
    void minLinesStopsRecognitionWithoutAnEvent();
    void failedMatchIsRetriedWithTheMostRecentStrokes_data();
    void failedMatchIsRetriedWithTheMostRecentStrokes();
    void clearNotRecognizedLinesKeepsTheMatchedStrokes_data();
    void clearNotRecognizedLinesKeepsTheMatchedStrokes();
    void fixedAreaDecidesWhetherSizeAndPlaceCount_data();
    void fixedAreaDecidesWhetherSizeAndPlaceCount();
    void scoringModeChoosesTheScoreRule_data();
    void scoringModeChoosesTheScoreRule();
    void disabledSurfaceIgnoresInputAndKeepsItsStrokes();
    void disablingMidStrokeEndsItWithoutRecognition();
    void clearLinesEmptiesTheWidgetsAndReusesThem();
    void recheckHeldStrokesUsesTheCurrentPatterns();
    void contentPatternsAreTakenAsTheyAre();
    void strokeEndedDuringARecognitionWaitsItsTurn();
    void requestsWaitingTogetherMergeIntoOne();
    void aWaitingRequestReplacesTheRetries();
    void patternsSetDuringARecognitionWaitForIt();
    void clearLinesDropsTheRunningResult();
    void theWorkerThreadReportsOnTheMainThread();
    void destroyedWhileRecognising();
    void aControllerOwnsASurfaceWithoutQml();
    void theRecorderGetsEveryAttempt();
    void recognitionStrokeIsWhatTheRecogniserSees();
};

void TstSurface::pointRule_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("points");
    // Squared distance of at least 1e-10 (in the surface's pixels) adds a point.
    QTest::newRow("same point") << 0.0 << 1;
    QTest::newRow("below the threshold") << 4e-6 << 1;
    QTest::newRow("above the threshold") << 2e-5 << 3;
    QTest::newRow("a pixel") << 1.0 << 3;
}

void TstSurface::pointRule() {
    QFETCH(double, step);
    QFETCH(int, points);
    auto s = makeSurface();
    const QPointF p(50, 50);
    s->OnBeginDrag(p);
    s->OnDrag(p + QPointF(step, 0));
    s->OnEndDrag(p + QPointF(2 * step, 0));
    QCOMPARE(int(s->heldStrokes().at(0).points.size()), points);
    QCOMPARE(s->lines().at(0)->points().size(), points);
    QVERIFY(!s.judge->recognising());
}

void TstSurface::tapGivesAOnePointStrokeThatIsRecognised() {
    auto s = makeSurface();
    s.judge->setPatterns({pattern("line", {Horizontal}), pattern("dot", {{{0.5, 0.5}}})});
    QSignalSpy started(s.get(), &DrawingSurface::strokeStarted);
    QSignalSpy ended(s.get(), &DrawingSurface::strokeEnded);
    Results results(*s.judge);
    // The stroke has ended before its recognition starts.
    qsizetype resultsAtEnd = -1;
    connect(s.get(), &DrawingSurface::strokeEnded, s.get(),
            [&] { resultsAtEnd = results.all.size(); });
    const QPointF centre = itemPoint(*s, {0.5, 0.5});
    s->OnBeginDrag(centre);
    QCOMPARE(started.size(), 1);
    QCOMPARE(ended.size(), 0);
    s->OnEndDrag(centre);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(resultsAtEnd, 0);
    QCOMPARE(int(s->heldStrokes().at(0).points.size()), 1);
    QCOMPARE(results.ids(), QStringList{"dot"});
    QCOMPARE(results.all[0].patternIndex(), 1);
    QCOMPARE(results.all[0].score(), 1.0f);
}

void TstSurface::widgetsShowStrokesInTheUnitSquare() {
    JudgedSurface s;
    recogniseInPlace(*s.judge);
    s->setSize(QSizeF(400, 200)); // not square: each axis is scaled by its own side
    s->OnBeginDrag({100, 50});
    s->OnDrag({400, 200});
    s->OnDrag({-30, 260}); // outside the rectangle: held as drawn, shown clamped
    s->OnEndDrag({200, 100});
    const QList<QPointF> shown = s->lines().at(0)->points();
    QCOMPARE(shown, (QList<QPointF>{{0.25, 0.75}, {1, 0}, {0, 0}, {0.5, 0.5}}));
    QCOMPARE(s->heldStrokes().at(0).points.at(2), QPointF(-30, 260));
    QVERIFY(s->lines().at(0)->active());
    QVERIFY(!s->lineTemplate()->active());
    QCOMPARE(s->lines().at(0)->parentNode(), s->lineTemplate()->parentNode());
    QVERIFY(!s.judge->recognising());

    // A new size (a phone turned, the area laid out again) carries the held strokes along: the
    // drawing keeps its place in the unit square, on the screen and for the judge.
    s->setSize(QSizeF(200, 400));
    QCOMPARE(s->lines().at(0)->points(), shown);
    QCOMPARE(s->heldStrokes().at(0).points.at(0), QPointF(50, 100));
    QCOMPARE(s.judge->recognitionStroke(s->heldStrokes().at(0)).points.front().x, 0.25f);
    // A stroke drawn after it lies beside the earlier one in the same frame.
    s->OnBeginDrag({50, 300});
    s->OnDrag({150, 300});
    s->OnEndDrag({150, 300});
    QVERIFY(!s->heldStrokes().empty());
    QCOMPARE(s->lines().at(qsizetype(s->heldStrokes().size()) - 1)->points().first(),
             QPointF(0.25, 0.25));
}

void TstSurface::maxLinesRemovesHeldStrokes_data() {
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("strategy");
    QTest::addColumn<QList<int>>("heldAfterEachStart");
    QTest::newRow("one, remove old") << 1 << int(DrawingSurface::RemoveOld) << QList<int>{1, 1, 1};
    QTest::newRow("two, remove old")
        << 2 << int(DrawingSurface::RemoveOld) << QList<int>{1, 2, 2, 2};
    QTest::newRow("two, clear all") << 2 << int(DrawingSurface::ClearAll) << QList<int>{1, 2, 1, 2};
    QTest::newRow("no limit") << 0 << int(DrawingSurface::RemoveOld) << QList<int>{1, 2, 3};
}

void TstSurface::maxLinesRemovesHeldStrokes() {
    QFETCH(int, maxLines);
    QFETCH(int, strategy);
    QFETCH(QList<int>, heldAfterEachStart);
    auto s = makeSurface(1, maxLines);
    s->setRemoveStrategy(DrawingSurface::RemoveStrategy(strategy));
    QList<Unit> drawn;
    for (int i = 0; i < heldAfterEachStart.size(); ++i) {
        const Unit u = scaled(Horizontal, 1.0, {0, 0.1 * i - 0.3});
        drawn << u;
        const Unit pts = densify(u);
        s->OnBeginDrag(itemPoint(*s, pts.first()));
        QCOMPARE(s->heldStrokeCount(), heldAfterEachStart[i]);
        for (const QPointF& p : pts)
            s->OnDrag(itemPoint(*s, p));
        s->OnEndDrag(itemPoint(*s, pts.last()));
        QVERIFY(!s.judge->recognising());
    }
    // The held strokes are the most recent ones, shown in order; spare widgets are empty.
    const int held = heldAfterEachStart.last();
    QCOMPARE(s->heldStrokeCount(), held);
    for (int i = 0; i < held; ++i) {
        const auto& h = s->heldStrokes()[size_t(i)];
        QCOMPARE(unitPoints(*s, h), s->lines()[i]->points());
        QCOMPARE(s->lines()[i]->points().first(), drawn[drawn.size() - held + i].first());
    }
    for (int i = held; i < s->lines().size(); ++i)
        QVERIFY(s->lines()[i]->points().isEmpty());
}

void TstSurface::minLinesStopsRecognitionWithoutAnEvent() {
    auto s = makeSurface(2, 2);
    s.judge->setPatterns({pattern("cross", {Horizontal, Vertical})});
    const auto attempts = HeldAttempts::install(*s.judge);
    QSignalSpy ended(s.get(), &DrawingSurface::strokeEnded);
    Results results(*s.judge);
    drag(*s, Horizontal);
    QCOMPARE(ended.size(), 1);
    // Nothing was handed over, so nothing can report later.
    QVERIFY(!s.judge->recognising());
    QCOMPARE(attempts->count(), 0);
    QCOMPARE(results.all.size(), 0);

    drag(*s, Vertical);
    QCOMPARE(attempts->count(), 1);
    attempts->runAll();
    QCOMPARE(results.ids(), QStringList{"cross"});
    QCOMPARE(attempts->run, 1);
    QVERIFY(!s.judge->recognising());
}

void TstSurface::failedMatchIsRetriedWithTheMostRecentStrokes_data() {
    QTest::addColumn<int>("minLines");
    QTest::addColumn<QList<QList<Unit>>>("patterns");
    QTest::addColumn<QStringList>("results");
    // Drawn: Vertical, Corner, Horizontal. "-" is the empty result of a failed attempt.
    QTest::newRow("nothing fits") << 1
                                  << QList<QList<Unit>>{{Horizontal, Horizontal, Horizontal,
                                                         Horizontal}}
                                  << QStringList{"-", "-", "-"};
    QTest::newRow("the last stroke fits")
        << 1 << QList<QList<Unit>>{{Horizontal}} << QStringList{"-", "-", "p0"};
    QTest::newRow("the last two fit")
        << 1 << QList<QList<Unit>>{{Vertical}, {Corner, Horizontal}} << QStringList{"-", "p1"};
    QTest::newRow("all three fit")
        << 1 << QList<QList<Unit>>{{Vertical, Corner, Horizontal}} << QStringList{"p0"};
    QTest::newRow("minLines 2 stops before one")
        << 2 << QList<QList<Unit>>{{Horizontal}} << QStringList{"-", "-"};
}

void TstSurface::failedMatchIsRetriedWithTheMostRecentStrokes() {
    QFETCH(int, minLines);
    QFETCH(QList<QList<Unit>>, patterns);
    QFETCH(QStringList, results);
    auto s = makeSurface(minLines, 3);
    std::vector<recogniser::StrokePattern> list;
    for (const QList<Unit>& p : patterns)
        list.push_back(pattern("p" + std::to_string(list.size()), p));
    s.judge->setPatterns(std::move(list));
    Results got(*s.judge);
    drag(*s, Vertical);
    drag(*s, Corner);
    QVERIFY(!s.judge->recognising());
    got.all.clear();
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), results);
    for (const RecognitionResult& r : got.all)
        if (!r.matched()) // the empty result: no pattern and the worst distances
            QCOMPARE(r.positionDistance(), recogniser::WorstDistance);
    QCOMPARE(s->heldStrokeCount(), 3); // clearNotRecognizedLines is off
}

void TstSurface::clearNotRecognizedLinesKeepsTheMatchedStrokes_data() {
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("held");
    QTest::newRow("on") << true << 2;
    QTest::newRow("off") << false << 3;
}

void TstSurface::clearNotRecognizedLinesKeepsTheMatchedStrokes() {
    QFETCH(bool, clear);
    QFETCH(int, held);
    auto s = makeSurface(1, 3);
    s.judge->setClearNotRecognizedLines(clear);
    s.judge->setPatterns({pattern("pair", {Corner, Horizontal})});
    Results got(*s.judge);
    drag(*s, Vertical);
    drag(*s, Corner);
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids().last(), QStringLiteral("pair"));
    QCOMPARE(s->heldStrokeCount(), held);
    // What is left are the last strokes, and the widgets show exactly them.
    QCOMPARE(s->lines()[held - 1]->points().first(), densify(Horizontal).first());
    QCOMPARE(s->lines()[held - 2]->points().first(), densify(Corner).first());
    for (int i = held; i < s->lines().size(); ++i)
        QVERIFY(s->lines()[i]->points().isEmpty());
}

void TstSurface::fixedAreaDecidesWhetherSizeAndPlaceCount_data() {
    QTest::addColumn<bool>("fixedArea");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("matched");
    QTest::newRow("free, half size in a corner") << false << 0.5 << true;
    QTest::newRow("fixed, half size in a corner") << true << 0.5 << false;
    QTest::newRow("fixed, full size") << true << 1.0 << true;
    QTest::newRow("free, full size") << false << 1.0 << true;
}

void TstSurface::fixedAreaDecidesWhetherSizeAndPlaceCount() {
    QFETCH(bool, fixedArea);
    QFETCH(double, scale);
    QFETCH(bool, matched);
    auto s = makeSurface();
    s.judge->setFixedArea(fixedArea);
    s.judge->setPatterns({pattern("corner", {Corner})});
    Results got(*s.judge);
    drag(*s, scaled(Corner, scale)); // shrinks towards the bottom-left corner
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.all.size(), 1);
    QCOMPARE(got.all[0].matched(), matched);
    if (matched) // in free mode size and place are gone altogether
        QVERIFY2(got.all[0].positionDistance() < 0.5,
                 qPrintable(QString::number(got.all[0].positionDistance())));
}

void TstSurface::scoringModeChoosesTheScoreRule_data() {
    QTest::addColumn<bool>("fullCharacter");
    QTest::newRow("stroke by stroke: the worst aspect counts") << false;
    QTest::newRow("whole character: position weighs most") << true;
}

void TstSurface::scoringModeChoosesTheScoreRule() {
    QFETCH(bool, fullCharacter);
    // A wavy line along the pattern's line: close in position, far in curvature.
    Unit wavy;
    for (int i = 0; i <= 60; ++i)
        wavy << QPointF(0.2 + 0.01 * i, 0.5 + 0.05 * std::sin(i * 0.9));
    auto s = makeSurface();
    // What the recogniser is given: the samples after the ink filter, in the unit square.
    recogniser::StrokeLine drawn;
    for (const QPointF& p : wavy) {
        const QPointF at = itemPoint(*s, p);
        drawn.points.push_back({float(at.x()), float(at.y())});
    }
    drawn = recogniser::FilterInk(drawn, 1.0f);
    for (recogniser::Point& p : drawn.points) {
        const QPointF u = s->toUnitSquare(QPointF(p.x, p.y));
        p = {float(u.x()), float(u.y())};
    }
    recogniser::Recogniser oracle;
    oracle.SetPatterns({pattern("line", {Horizontal})});
    std::vector<recogniser::StrokeLine> q{drawn};
    const float strokeScore = oracle.Recognise(q, false, false).score.score(false);
    const float wholeScore = oracle.Recognise(q, false, true).score.score(true);
    QVERIFY2(wholeScore - strokeScore > 0.02f,
             qPrintable(QStringLiteral("%1 %2").arg(strokeScore).arg(wholeScore)));

    s.judge->setPatterns({pattern("line", {Horizontal})});
    s.judge->setScoreToAccept((strokeScore + wholeScore) / 2);
    s.judge->setFullCharacterRecognition(fullCharacter);
    Results got(*s.judge);
    s->OnBeginDrag(itemPoint(*s, wavy.first()));
    for (const QPointF& p : wavy)
        s->OnDrag(itemPoint(*s, p));
    s->OnEndDrag(itemPoint(*s, wavy.last()));
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.all.size(), 1);
    QCOMPARE(got.all[0].matched(), fullCharacter);
    if (fullCharacter)
        QVERIFY(qAbs(got.all[0].score() - wholeScore) < 1e-3f);
}

void TstSurface::disabledSurfaceIgnoresInputAndKeepsItsStrokes() {
    auto s = makeSurface(1, 2);
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    const QList<QPointF> shown = s->lines()[0]->points();
    s->setEnabled(false);
    QSignalSpy started(s.get(), &DrawingSurface::strokeStarted);
    QSignalSpy ended(s.get(), &DrawingSurface::strokeEnded);
    QSignalSpy recognised(s.judge.get(), &StrokeJudge::recognised);
    drag(*s, Vertical);
    QCOMPARE(started.size(), 0);
    QCOMPARE(ended.size(), 0);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(recognised.size(), 0);
    QCOMPARE(s->heldStrokeCount(), 1);
    QCOMPARE(s->lines()[0]->points(), shown);

    s->setEnabled(true);
    drag(*s, Vertical);
    QCOMPARE(s->heldStrokeCount(), 2);
    QCOMPARE(recognised.size(), 2); // both strokes, then the last alone
}

void TstSurface::disablingMidStrokeEndsItWithoutRecognition() {
    auto s = makeSurface(1, 2);
    QSignalSpy ended(s.get(), &DrawingSurface::strokeEnded);
    s->OnBeginDrag(itemPoint(*s, {0.2, 0.5}));
    s->OnDrag(itemPoint(*s, {0.5, 0.5}));
    s->setEnabled(false);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!s->strokeInProgress());
    QVERIFY(!s.judge->recognising());
    s->OnDrag(itemPoint(*s, {0.8, 0.5}));
    s->OnEndDrag(itemPoint(*s, {0.8, 0.5}));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(int(s->heldStrokes()[0].points.size()), 2); // kept as far as it went, and shown
    QCOMPARE(s->lines()[0]->points().size(), 2);
}

void TstSurface::clearLinesEmptiesTheWidgetsAndReusesThem() {
    auto s = makeSurface(1, 3);
    drag(*s, Vertical);
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    const QList<PolylineNode*> widgets = s->lines();
    QCOMPARE(widgets.size(), 2);
    QSignalSpy linesChanged(s.get(), &DrawingSurface::linesChanged);
    const int siblings = int(s->lineTemplate()->parentNode()->children().size());

    s->ClearLines();
    QCOMPARE(s->heldStrokeCount(), 0);
    QCOMPARE(s->lines(), widgets);
    for (PolylineNode* w : widgets)
        QVERIFY(w->points().isEmpty());

    drag(*s, Corner);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(s->lines(), widgets);
    QCOMPARE(widgets[0]->points().first(), densify(Corner).first());
    QVERIFY(widgets[1]->points().isEmpty());
    QCOMPARE(int(s->lineTemplate()->parentNode()->children().size()), siblings);
    QCOMPARE(linesChanged.size(), 0);

    // A third stroke needs one more copy of the template, and QML hears of it once.
    drag(*s, Vertical);
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(s->lines().size(), 3);
    QCOMPARE(linesChanged.size(), 1);
}

void TstSurface::recheckHeldStrokesUsesTheCurrentPatterns() {
    auto s = makeSurface();
    Results got(*s.judge);
    drag(*s, Horizontal);
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), QStringList{"-"});

    QSignalSpy ended(s.get(), &DrawingSurface::strokeEnded);
    s.judge->setPatterns({pattern("line", {Horizontal})});
    const size_t points = s->heldStrokes()[0].points.size();
    s.judge->RecheckHeldStrokes();
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), (QStringList{"-", "line"}));
    QCOMPARE(ended.size(), 0);
    QCOMPARE(s->heldStrokes()[0].points.size(), points);

    s->ClearLines();
    s.judge->RecheckHeldStrokes(); // nothing held: no attempt, no event
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.all.size(), 2);
}

void TstSurface::contentPatternsAreTakenAsTheyAre() {
    StrokePattern p;
    p.id = "ㄱ";
    p.useLinesDirections = false;
    p.strokes.push_back({{{0.8f, 0.5f}, {0.2f, 0.5f}}, false});
    auto s = makeSurface();
    s.judge->setPatterns(QList<const StrokePattern*>{&p, nullptr});
    QCOMPARE(s.judge->recognizer().Patterns().size(), size_t(1));
    QCOMPARE(s.judge->recognizer().Patterns()[0].strokes[0].points[1].x, 0.2f);
    QCOMPARE(s.judge->recognizer().Patterns()[0].id, std::string("ㄱ"));
    QVERIFY(!s.judge->recognizer().Patterns()[0].useLinesDirections);
    Results got(*s.judge);
    drag(*s, Horizontal); // drawn the other way: direction is free in this pattern
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), QStringList{QStringLiteral("ㄱ")});
}

void TstSurface::strokeEndedDuringARecognitionWaitsItsTurn() {
    auto s = makeSurface(1, 2);
    s.judge->setPatterns({pattern("h", {Horizontal}), pattern("v", {Vertical})});
    const auto attempts = HeldAttempts::install(*s.judge);
    Results got(*s.judge);

    drag(*s, Horizontal);
    QCOMPARE(attempts->count(), 1);
    drag(*s, Vertical); // ends while the first stroke is still being matched
    QVERIFY(s.judge->recognising());
    QCOMPARE(attempts->count(), 1);
    QCOMPARE(got.all.size(), 0);

    QVERIFY(attempts->step());
    QCOMPARE(got.ids(), QStringList{"h"});
    QVERIFY(s.judge->recognising()); // the waiting request has started
    attempts->runAll();
    QVERIFY(!s.judge->recognising());
    // First the running attempt (Horizontal alone), then the waiting request over both strokes,
    // retried with the last one.
    QCOMPARE(got.ids(), (QStringList{"h", "-", "v"}));
    QCOMPARE(attempts->most, 1);
    QCOMPARE(attempts->run, 3);
}

void TstSurface::requestsWaitingTogetherMergeIntoOne() {
    auto s = makeSurface(1, 3);
    s.judge->setPatterns({pattern("h", {Horizontal})});
    const auto attempts = HeldAttempts::install(*s.judge);
    Results got(*s.judge);
    drag(*s, Horizontal);
    // Two strokes and a recheck while the first attempt is held: one recognition follows, over all
    // three strokes, and its retries; then nothing more.
    drag(*s, Vertical);
    drag(*s, Corner);
    s.judge->RecheckHeldStrokes();
    QCOMPARE(attempts->count(), 1);
    attempts->runAll();
    QCOMPARE(got.ids(), (QStringList{"h", "-", "-", "-"}));
    QCOMPARE(attempts->most, 1);
    QVERIFY(!s.judge->recognising());
}

void TstSurface::aWaitingRequestReplacesTheRetries() {
    auto s = makeSurface(1, 3);
    s.judge->setPatterns({pattern("h", {Horizontal})});
    drag(*s, Vertical);
    const auto attempts = HeldAttempts::install(*s.judge);
    Results got(*s.judge);
    drag(*s, Corner); // Vertical and Corner together, held
    drag(*s, Horizontal);
    QVERIFY(attempts->step());
    QCOMPARE(got.ids(), QStringList{"-"});
    // Corner alone is not tried: the waiting request over all three strokes comes instead.
    attempts->runAll();
    QCOMPARE(got.ids(), (QStringList{"-", "-", "-", "h"}));
    QCOMPARE(attempts->run, 4);
}

void TstSurface::patternsSetDuringARecognitionWaitForIt() {
    auto s = makeSurface();
    s.judge->setPatterns({pattern("h", {Horizontal})});
    const auto attempts = HeldAttempts::install(*s.judge);
    Results got(*s.judge);
    // A listener that replaces the list while the result is delivered, as the drawing phase does.
    QString seenByLater;
    connect(s.judge.get(), &StrokeJudge::recognised, s.get(),
            [&](const RecognitionResult&) { s.judge->setPatterns({pattern("v", {Vertical})}); });
    connect(s.judge.get(), &StrokeJudge::recognised, s.get(), [&](const RecognitionResult& r) {
        seenByLater = r.match().pattern ? QString::fromStdString(r.match().pattern->id) : QString();
    });

    drag(*s, Horizontal);
    QCOMPARE(attempts->count(), 1);
    s.judge->setPatterns({pattern("x", {Corner})});
    QCOMPARE(s.judge->recognizer().Patterns()[0].id,
             std::string("h")); // the job reads the old list
    attempts->runAll();
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), QStringList{"h"});
    QCOMPARE(seenByLater, QStringLiteral("h")); // still valid for every listener
    QCOMPARE(s.judge->recognizer().Patterns()[0].id,
             std::string("v")); // the listener's list, the latest
}

void TstSurface::clearLinesDropsTheRunningResult() {
    auto s = makeSurface(1, 2);
    s.judge->setPatterns({pattern("h", {Horizontal}), pattern("v", {Vertical})});
    const auto attempts = HeldAttempts::install(*s.judge);
    Results got(*s.judge);
    drag(*s, Horizontal);
    QCOMPARE(attempts->count(), 1);
    s->ClearLines();
    drag(*s, Vertical);
    attempts->runAll();
    QVERIFY(!s.judge->recognising());
    QCOMPARE(got.ids(), QStringList{"v"});
    QCOMPARE(attempts->run, 2); // the dropped attempt ran, and its result went nowhere
}

void TstSurface::theWorkerThreadReportsOnTheMainThread() {
    auto s = makeSurface(1, 2);
    s.judge->setRecognitionExecutor({}); // back to the worker thread
    s.judge->setPatterns({pattern("h", {Horizontal})});
    Results got(*s.judge);
    QThread* reportedOn = nullptr;
    connect(s.judge.get(), &StrokeJudge::recognised, s.get(),
            [&](const RecognitionResult&) { reportedOn = QThread::currentThread(); });
    QSignalSpy recognised(s.judge.get(), &StrokeJudge::recognised);

    drag(*s, Vertical);
    drag(*s, Horizontal); // waits for the first, then is tried whole and with its last stroke
    // The result comes back as a queued call: nothing can have arrived before the event loop runs.
    QVERIFY(s.judge->recognising());
    QCOMPARE(got.all.size(), 0);
    while (got.all.size() < 3)
        QVERIFY(recognised.wait(Wait));
    QCOMPARE(got.ids(), (QStringList{"-", "-", "h"}));
    QCOMPARE(reportedOn, QThread::currentThread());
    QVERIFY(!s.judge->recognising());
}

void TstSurface::destroyedWhileRecognising() {
    std::shared_ptr<WorkerGate> gate;
    {
        auto s = makeSurface();
        // Many patterns, so that the worker still has work to do after the surface is gone.
        std::vector<recogniser::StrokePattern> many;
        for (int i = 0; i < 200; ++i)
            many.push_back(pattern("p" + std::to_string(i), {scaled(Corner, 1.0, {0.001 * i, 0})}));
        s.judge->setPatterns(std::move(many));
        gate = WorkerGate::install(*s.judge);
        drag(*s, Corner);
        QVERIFY(gate->waitForJob(Wait));
    } // destroyed here, with the worker held
    gate->permits.release(1);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(gate->passed.load(), 1);

    // A new surface recognises on the worker as usual afterwards.
    auto s = makeSurface();
    s.judge->setRecognitionExecutor({});
    s.judge->setPatterns({pattern("h", {Horizontal})});
    QSignalSpy recognised(s.judge.get(), &StrokeJudge::recognised);
    Results got(*s.judge);
    drag(*s, Horizontal);
    QVERIFY(recognised.wait(Wait));
    QCOMPARE(got.ids(), QStringList{"h"});
}

void TstSurface::aControllerOwnsASurfaceWithoutQml() {
    // As the drawing phase owns its surface: made and parented in C++, never seen by QML.
    auto owner = std::make_unique<QObject>();
    auto* s = new DrawingSurface;
    s->setParent(owner.get());
    auto* judge = new StrokeJudge(*s, owner.get());
    QPointer<DrawingSurface> alive(s);
    QPointer<StrokeJudge> judgeAlive(judge);
    s->setSize(QSizeF(Side, Side));
    judge->setMinLines(1);
    s->setMaxLines(1);
    recogniseInPlace(*judge);
    QVERIFY(!qmlEngine(s));
    QVERIFY(!s->window());

    // The owner judges each result and loads the patterns of the next stroke, as the drawing
    // phase does: first the horizontal stroke, then the vertical one.
    QStringList judged;
    connect(judge, &StrokeJudge::recognised, owner.get(), [&](const RecognitionResult& r) {
        judged << (r.matched() ? r.patternId() : QStringLiteral("-"));
        if (r.matched() && r.patternId() == QStringLiteral("h"))
            judge->setPatterns(
                {pattern("v", {Vertical}), pattern("v reversed", {{{0.3, 0.2}, {0.3, 0.8}}})});
    });
    int started = 0;
    connect(s, &DrawingSurface::strokeStarted, owner.get(), [&] { ++started; });
    judge->setPatterns({pattern("h", {Horizontal})});

    drag(*s, Vertical);
    drag(*s, Horizontal);
    drag(*s, Vertical);
    QCOMPARE(started, 3);
    QCOMPARE(judged, (QStringList{"-", "h", "v"}));
    QCOMPARE(s->heldStrokeCount(), 1);
    QCOMPARE(s->lines().at(0)->points().first(), densify(Vertical).first());

    owner.reset(); // the surface and its judge go with their owner
    QVERIFY(!alive);
    QVERIFY(!judgeAlive);
}

// Two surfaces, one recorder: each attempt becomes one record with the raw samples in the unit
// square, the pattern list, the best match and the verdict, and nothing is recorded once the
// recorder is gone.
void TstSurface::theRecorderGetsEveryAttempt() {
    QList<QJsonObject> records;
    StrokeRecorder::set([&records](const QJsonObject& r) { records << r; });
    struct Reset {
        ~Reset() { StrokeRecorder::set({}); }
    } reset;

    auto s = makeSurface();
    s.judge->setPatterns(
        {pattern("0_OK", {Horizontal}), pattern("0_DirNG", {{{0.8, 0.5}, {0.2, 0.5}}})});
    s.judge->setRecordingContext(QStringLiteral("hangul_h"), 1);
    Results got(*s.judge);
    drag(*s, Horizontal);
    auto other = makeSurface(1, 2);
    other.judge->setPatterns({pattern("corner", {Corner})});
    other.judge->setScoreToAccept(0.99f);
    drag(*other, Vertical); // nothing near enough: recorded with its best match, not accepted

    QCOMPARE(records.size(), 2);
    const QJsonObject first = records[0];
    QCOMPARE(first.value("letter").toString(), QStringLiteral("hangul_h"));
    QCOMPARE(first.value("strokeIndex").toInt(), 1);
    QCOMPARE(first.value("fixedArea").toBool(), true);
    QCOMPARE(first.value("patterns").toArray(), (QJsonArray{"0_OK", "0_DirNG"}));
    QCOMPARE(first.value("best").toString(), QStringLiteral("0_OK"));
    QCOMPARE(first.value("verdict").toString(), QStringLiteral("0_OK"));
    QCOMPARE(got.all.size(), 1);
    QVERIFY(qAbs(first.value("score").toDouble() - got.all[0].score()) < 1e-4);
    const QJsonArray strokes = first.value("strokes").toArray();
    QCOMPARE(strokes.size(), 1);
    const QJsonArray points = strokes[0].toArray();
    QCOMPARE(qsizetype(points.size()), qsizetype(s->heldStrokes()[0].points.size()));
    const QPointF start = densify(Horizontal).first();
    QVERIFY(qAbs(points[0].toArray()[0].toDouble() - start.x()) < 1e-4);
    QVERIFY(qAbs(points[0].toArray()[1].toDouble() - start.y()) < 1e-4);

    const QJsonObject second = records[1];
    QCOMPARE(second.value("letter").toString(), QString());
    QCOMPARE(second.value("strokeIndex").toInt(), -1);
    QCOMPARE(second.value("best").toString(), QStringLiteral("corner"));
    QVERIFY(second.value("verdict").isNull());
    QVERIFY(second.value("score").toDouble() < 0.99);

    StrokeRecorder::set({});
    drag(*s, Horizontal);
    QCOMPARE(records.size(), 2);
}

// A judge that checks a stroke against its pattern (a fragment, say) reads the stroke the
// recogniser was given: same distances to the bit, hook gone.
void TstSurface::recognitionStrokeIsWhatTheRecogniserSees() {
    auto s = makeSurface();
    s.judge->setPatterns({pattern("line", {Horizontal})});
    s.judge->setScoreToAccept(0.0f);
    Results got(*s.judge);
    Unit hooked{{0.195, 0.515}, {0.2, 0.507}};
    hooked << densify(Horizontal, 0.01);
    s->OnBeginDrag(itemPoint(*s, hooked.first()));
    for (const QPointF& p : hooked)
        s->OnDrag(itemPoint(*s, p + QPointF(0, 0.003 * std::sin(p.x() * 40))));
    s->OnEndDrag(itemPoint(*s, hooked.last()));
    QCOMPARE(got.all.size(), 1);

    const recogniser::StrokeLine seen = s.judge->recognitionStroke(s->heldStrokes()[0]);
    QVERIFY2(
        std::hypot(seen.points.front().x - 0.2, seen.points.front().y - 0.5) < 0.01,
        qPrintable(QStringLiteral("%1 %2").arg(seen.points.front().x).arg(seen.points.front().y)));
    recogniser::Recogniser oracle;
    oracle.SetPatterns({pattern("line", {Horizontal})});
    const recogniser::MatchResult r = oracle.Recognise({seen}, false, false);
    QCOMPARE(r.score.positionDistance, got.all[0].positionDistance());
    QCOMPARE(r.score.curvatureDistance, got.all[0].curvatureDistance());
    QCOMPARE(r.score.angleDistance, got.all[0].angleDistance());
}

QTEST_MAIN(TstSurface)
#include "tst_surface.moc"
