// The fast recogniser against the plain reference over generated drawings, and the behaviours
// the app's thresholds rely on.

#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeGeometry.h"

#include "PhaseJudge.h"
#include "ReferenceRecogniser.h"
#include "StrokeFixtures.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

using namespace sseugi::recogniser;
using fixtures::DrawingStyle;
using fixtures::Line;
using fixtures::Rng;

using Patterns = std::vector<StrokePattern>;
using Strokes = std::vector<StrokeLine>;

// Runs the recogniser over generated strokes, hand-built shapes and the course's letters, and
// holds its answers against a second implementation or against values worked out by hand. Qt Test
// calls a _data method to fill a table, then runs the method of the same name once for each row. A
// test builds a pattern list, hands it to SetPatterns and only then calls Recognise, since the
// recogniser answers from the list it was last given. ExpectAgreement is the common check. The
// randomised tests share one recogniser, so its cache passes from row to row, while the hand-built
// cases create their own.
Q_DECLARE_METATYPE(Patterns)
Q_DECLARE_METATYPE(Strokes)
Q_DECLARE_METATYPE(sseugi::recogniser::Point)

namespace {

// Separates a real measurement from NaN or infinity in any of the three distances. A matched
// result has to pass this; an unmatched one need not.
bool Finite(const MatchScore& s) {
    return std::isfinite(s.positionDistance) && std::isfinite(s.curvatureDistance) &&
           std::isfinite(s.angleDistance);
}

// Nine significant digits are enough to tell any two different floats apart, so a mismatch of a
// single bit still shows in the failure text.
QString Describe(int index, const MatchScore& s) {
    return QStringLiteral("pattern %1 (%2, %3, %4)")
        .arg(index)
        .arg(double(s.positionDistance), 0, 'g', 9)
        .arg(double(s.curvatureDistance), 0, 'g', 9)
        .arg(double(s.angleDistance), 0, 'g', 9);
}

// Fast and reference must agree on the pattern and on every bit of the three distances: the fast
// version evaluates the same float operations in the same order, only fewer times.
// likeliest: the pattern compared first, which must change nothing.
void ExpectAgreement(Recogniser& fast, const Patterns& patterns, const Strokes& query,
                     bool normaliseScale, bool full, int likeliest = -1) {
    // A QVERIFY that fails in here returns from this helper only, not from the test that called
    // it. Callers that loop therefore look at QTest::currentTestFailed() afterwards and stop, or
    // one fault would be followed by many more reports.
    const MatchResult got = fast.Recognise(query, normaliseScale, full, likeliest);
    const reference::Result want = reference::Recognise(patterns, query, normaliseScale, full);
    // Comparing the bits is stricter than ==: it tells 0.0 from -0.0. It would also accept two
    // NaNs with the same bits, which is why NaN is ruled out separately below.
    const bool same = got.patternIndex == want.patternIndex &&
                      std::bit_cast<std::uint32_t>(got.score.positionDistance) ==
                          std::bit_cast<std::uint32_t>(want.score.positionDistance) &&
                      std::bit_cast<std::uint32_t>(got.score.curvatureDistance) ==
                          std::bit_cast<std::uint32_t>(want.score.curvatureDistance) &&
                      std::bit_cast<std::uint32_t>(got.score.angleDistance) ==
                          std::bit_cast<std::uint32_t>(want.score.angleDistance);
    // The two descriptions go through one arg() call with two arguments, which fills both places
    // in a single pass. The numbers that follow are then put in one at a time.
    QVERIFY2(same,
             qPrintable(QStringLiteral("fast %1, reference %2 (scale %3, full %4, likeliest %5)")
                            .arg(Describe(got.patternIndex, got.score),
                                 Describe(want.patternIndex, want.score))
                            .arg(normaliseScale)
                            .arg(full)
                            .arg(likeliest)));
    QVERIFY(Finite(got.score) || !got.matched());
    // Asked of unmatched results too: their worst distances must still give a usable score,
    // because a NaN would make every later comparison with a threshold false.
    QVERIFY(!std::isnan(got.score.score(full)));
    if (got.matched()) {
        // The pointer must lead into the recogniser's own list, not into the caller's vector, and
        // must belong to the same entry as the index.
        QCOMPARE(got.pattern, &fast.Patterns()[std::size_t(got.patternIndex)]);
    } else {
        // No match has one fixed form, index -1 with the worst distance, so that callers need not
        // tell several kinds of failure apart.
        QCOMPARE(got.patternIndex, -1);
        QVERIFY(got.score.positionDistance == WorstDistance);
    }
}

// Order and direction are fixed unless a test loosens them, so a test that leaves both flags out
// asks for the strict comparison.
StrokePattern Pattern(const std::string& id, Strokes strokes, bool order = true,
                      bool directions = true) {
    StrokePattern p;
    p.id = id;
    p.strokes = std::move(strokes);
    p.useLinesOrder = order;
    p.useLinesDirections = directions;
    return p;
}

// Points are spread evenly from startDegrees, counter-clockwise with y upwards, and the last one
// stops a step short of the first: 24 points lie 15 degrees apart and end at 345. closeBack
// repeats the first point exactly, as a finger returning to its start would, while closed only
// sets the flag and adds no point. A pattern loop uses the flag, a drawn loop the extra point.
StrokeLine Circle(Point centre, float radius, float startDegrees, int count, bool closeBack,
                  bool closed) {
    StrokeLine s;
    for (int i = 0; i < count; ++i) {
        const double a = (startDegrees + 360.0 * i / count) * std::numbers::pi / 180.0;
        s.points.push_back({static_cast<float>(centre.x + radius * std::cos(a)),
                            static_cast<float>(centre.y + radius * std::sin(a))});
    }
    if (closeBack)
        s.points.push_back(s.points.front());
    s.closedLine = closed;
    return s;
}

// A falling arc of 21 points from (0.2, 0.8) to (0.8, 0.1), passing (0.5, 0.625) halfway. It has
// no symmetry between its two ends, so reversing it gives a clearly different stroke.
StrokeLine Curve() {
    StrokeLine s;
    for (int i = 0; i <= 20; ++i) {
        const float t = float(i) / 20.0f;
        s.points.push_back({0.2f + 0.6f * t, 0.8f - 0.7f * t * t});
    }
    return s;
}

// Runs right, then down and slightly back to the left, with segments of unequal length, so evenly
// spaced samples do not fall on the given points alone.
StrokeLine Hook() {
    StrokeLine s;
    s.points = {{0.2f, 0.7f}, {0.8f, 0.7f}, {0.8f, 0.6f}, {0.7f, 0.1f}};
    return s;
}

// Anything leaves open whether a pattern matches, and then only the general rules are checked: no
// NaN, finite distances when matched, and agreement with the reference. The winner column is read
// for Match alone.
enum class Expect { Anything, NoMatch, Match };

} // namespace

// QFETCH can only carry types known to the meta-type system. The macro has to stand at global
// scope and after the enum, hence its place below the unnamed namespace.
Q_DECLARE_METATYPE(Expect)

class TestRecogniser : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: a slot called x_data supplies the rows for x and is not run
    // as a test itself. Renaming one without the other would leave the test without its columns.
    void agreesWithReference_data();
    void agreesWithReference();
    void agreesOnGridDrawings_data();
    void agreesOnGridDrawings();
    void agreesOnTheCoursesLetters_data();
    void agreesOnTheCoursesLetters();
    void cacheFollowsPatternListAndScaleMode();
    void scoreRule_data();
    void scoreRule();
    void identicalStrokesScoreOne_data();
    void identicalStrokesScoreOne();
    void backwardsStraightStroke_data();
    void backwardsStraightStroke();
    void directionTieKeepsReversed_data();
    void directionTieKeepsReversed();
    void strokeCountMustMatch_data();
    void strokeCountMustMatch();
    void freeModeIgnoresSizeAndPlace_data();
    void freeModeIgnoresSizeAndPlace();
    void closedLoopFromAnyStart_data();
    void closedLoopFromAnyStart();
    void tiesKeepEarlierPattern_data();
    void tiesKeepEarlierPattern();
    void theLikeliestFirstChangesNothing_data();
    void theLikeliestFirstChangesNothing();
    void degenerateInput_data();
    void degenerateInput();

private:
    Recogniser _shared; // one recogniser for all generated rows: its cache must follow each list
};

// The value streamed into a row must have exactly the type of its column, which is why the seeds
// are unsigned and the loop shares carry an f. The row's flags apply to all the patterns generated
// for it.
void TestRecogniser::agreesWithReference_data() {
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("patterns");
    QTest::addColumn<float>("loopShare");
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("directions");
    QTest::addColumn<bool>("ties");
    QTest::addColumn<int>("drawings");

    // The drawing phase: one stroke against the forward and reversed patterns of every stroke.
    for (uint seed : {11u, 12u, 13u})
        QTest::addRow("one stroke vs 20, seed %u", seed)
            << seed << 1 << 20 << 0.15f << true << true << false << 6;
    // Small characters in every combination of the two flags, with and without loops.
    uint seed = 100;
    // These loops give 3 x 2 x 2 x 2 = 24 rows. The seed is raised before use, so they take 101 to
    // 124 and the tie rows go on from 125. Adding a row in the middle changes the drawings of the
    // generated rows after it.
    for (int strokes : {2, 3, 4})
        for (bool order : {true, false})
            for (bool directions : {true, false})
                for (float loops : {0.0f, strokes < 4 ? 0.4f : 0.25f})
                    QTest::addRow("%d strokes, %s order, %s direction, loops %.2f", strokes,
                                  order ? "fixed" : "any", directions ? "fixed" : "any",
                                  double(loops))
                        << ++seed << strokes << 3 << loops << order << directions << false << 4;
    // Ties: a duplicate of the drawn pattern later in the list, and a stroke repeated in the
    // pattern and in the drawing, so that several orders and patterns score exactly the same.
    for (int strokes : {2, 3, 5})
        for (bool directions : {true, false})
            QTest::addRow("ties, %d strokes, %s direction", strokes, directions ? "fixed" : "any")
                << ++seed << strokes << 2 << (strokes < 5 ? 0.3f : 0.0f) << false << directions
                << true << 3;
    // Larger characters in any order (the plain search over every order is slow, so these have
    // no loops and few drawings).
    for (int strokes : {5, 6})
        for (bool directions : {true, false})
            QTest::addRow("%d strokes any order, %s direction", strokes,
                          directions ? "fixed" : "any")
                << ++seed << strokes << 2 << 0.0f << false << directions << false << 1;
    // Seven strokes can be paired in 5040 orders and eight in 40320, so one pattern and one
    // drawing must do. The seeds are written out and do not depend on how many rows stand above.
    QTest::addRow("7 strokes any order, any direction")
        << 701u << 7 << 1 << 0.0f << false << false << false << 1;
    QTest::addRow("8 strokes any order, fixed direction")
        << 801u << 8 << 1 << 0.0f << false << true << false << 1;
}

void TestRecogniser::agreesWithReference() {
    QFETCH(uint, seed);
    QFETCH(int, strokes);
    QFETCH(int, patterns);
    QFETCH(float, loopShare);
    QFETCH(bool, order);
    QFETCH(bool, directions);
    QFETCH(bool, ties);
    QFETCH(int, drawings);

    // The generator starts afresh from the row's seed, so a row gives the same drawings when run
    // alone. Within a row each random call shifts all those after it: adding or moving one changes
    // the data.
    Rng rng(seed);
    for (int d = 0; d < drawings; ++d) {
        Patterns list;
        for (int p = 0; p < patterns; ++p) {
            // Now and then a pattern with another stroke count, which must be skipped.
            const int count = (p > 0 && rng.Chance(0.2f)) ? strokes + 1 : strokes;
            // The first pattern never gets the extra stroke, so the list always holds at least one
            // entry with the drawing's stroke count. The choice of the source below leans on this.
            list.push_back(fixtures::MakePattern(rng, "p" + std::to_string(p), count, loopShare,
                                                 order, directions));
        }
        // An entry with one stroke too many cannot be the thing drawn, as the drawing would then
        // have the wrong count for the row. Entry 0 is the fallback because its count is always
        // right.
        int source = rng.Below(patterns);
        if (list[std::size_t(source)].strokes.size() != std::size_t(strokes))
            source = 0;
        if (ties) {
            // The repeated stroke goes in before the twin is copied, so both entries stay
            // identical. push_back may move the list's storage and leave this reference dangling;
            // nothing uses it afterwards, and the drawn pattern is looked up again by index
            // further down.
            StrokePattern& drawn = list[std::size_t(source)];
            drawn.strokes.back() = drawn.strokes.front();
            StrokePattern twin = drawn;
            twin.id += "-twin";
            list.push_back(twin);
        }
        DrawingStyle style;
        style.noise = rng.Range(0.0f, 0.05f);
        // Free order always gets a shuffled drawing. With fixed order one drawing in five is
        // shuffled as well, so that the strict comparison also meets strokes in the wrong places;
        // the reversed share below does the same for direction.
        style.shuffle = !order || rng.Chance(0.2f);
        style.reverseShare = directions ? 0.1f : 0.5f;
        if (rng.Chance(0.3f)) {
            style.scale = rng.Range(0.3f, 1.5f);
            // Braces evaluate their parts from left to right, so x takes the first random number
            // and y the second on every compiler. Function arguments would give no such promise.
            style.offset = {rng.Range(-0.5f, 0.5f), rng.Range(-0.5f, 0.5f)};
        }
        const StrokePattern& drawnPattern = list[std::size_t(source)];
        // Mostly a drawing of one of the patterns; sometimes of something else entirely.
        Strokes query =
            rng.Chance(0.15f)
                ? fixtures::Draw(
                      rng, fixtures::MakePattern(rng, "x", strokes, loopShare, true, true), style)
                : fixtures::Draw(rng, drawnPattern, style);
        if (ties && strokes > 1)
            query[1] = query[0]; // two drawn strokes alike: orders that swap them tie exactly

        // The new list reaches a recogniser still holding what it prepared for the previous
        // drawing. An entry kept from there would show as a disagreement in the next line.
        _shared.SetPatterns(list);
        const bool normaliseScale = rng.Chance(0.5f);
        const bool full = rng.Chance(0.5f);
        ExpectAgreement(_shared, list, query, normaliseScale, full);
        if (QTest::currentTestFailed())
            return;
        // The same list again in the other scale mode and with the other rule: the cached
        // patterns must follow the mode, and the rule decides every comparison.
        if (strokes <= 3) {
            // The first call used one scale mode, this one uses the other and the next goes back,
            // so the cache is switched in both directions on an unchanged list. The limit of three
            // strokes is there because each call also runs the plain search again.
            ExpectAgreement(_shared, list, query, !normaliseScale, !full);
            ExpectAgreement(_shared, list, query, normaliseScale, full);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

void TestRecogniser::agreesOnGridDrawings_data() {
    QTest::addColumn<uint>("firstSeed");
    QTest::addColumn<int>("cases");
    // Four rows of 200 seeds make 800 cases. The ranges do not overlap: 1 to 200, 201 to 400, and
    // so on.
    for (uint first : {1u, 201u, 401u, 601u})
        QTest::addRow("seeds %u to %u", first, first + 199) << first << 200;
}

// Coarse drawings of one or two strokes on a grid: exact ties between a stroke and its reverse,
// between the start points of a loop, between orders and between patterns are common here, and
// each must be broken as the plain algorithm breaks it.
void TestRecogniser::agreesOnGridDrawings() {
    QFETCH(uint, firstSeed);
    QFETCH(int, cases);
    for (uint seed = firstSeed; seed < firstSeed + uint(cases); ++seed) {
        // Each case has a generator of its own, so the seed named in the warning is enough to
        // rebuild that one case without running those before it.
        Rng rng(seed);
        const int strokes = 1 + rng.Below(2);
        Patterns list;
        // The two patterns roll their flags separately, so one list can mix a pattern of fixed
        // order or direction with a free one, and the search has to follow each entry's own flags.
        for (int p = 0; p < 2; ++p) {
            StrokePattern pattern;
            pattern.id = "grid" + std::to_string(p);
            pattern.useLinesOrder = rng.Chance(0.5f);
            pattern.useLinesDirections = rng.Chance(0.4f);
            for (int i = 0; i < strokes; ++i)
                pattern.strokes.push_back(fixtures::GridStroke(rng, 0.4f));
            list.push_back(pattern);
        }
        Strokes query;
        for (int i = 0; i < strokes; ++i) {
            // The stroke is a copy, so clearing its flag and reversing it leave the pattern as it
            // was. Half the strokes are taken straight from the first pattern, which is what makes
            // perfect scores and exact ties frequent.
            StrokeLine stroke = rng.Chance(0.5f) ? list[0].strokes[std::size_t(i)]
                                                 : fixtures::GridStroke(rng, 0.0f);
            // The loop flag belongs to the pattern. A drawing copied from a loop has to arrive as
            // an open stroke, so that the loop handling is set off by the pattern alone.
            stroke.closedLine = false;
            if (rng.Chance(0.3f))
                std::reverse(stroke.points.begin(), stroke.points.end());
            query.push_back(stroke);
        }
        const bool normaliseScale = rng.Chance(0.5f);
        const bool full = rng.Chance(0.5f);
        _shared.SetPatterns(list);
        ExpectAgreement(_shared, list, query, normaliseScale, full);
        if (QTest::currentTestFailed()) {
            qWarning("grid drawing of seed %u", seed);
            return;
        }
    }
}

// The variants column sets how many times each stroke is drawn again with fresh random numbers.
// Every variant means 2 x 3 x 2 = 12 comparisons per stroke: two noise levels, three paths and two
// scale modes. Hangul's three variants make 36.
void TestRecogniser::agreesOnTheCoursesLetters_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("variants");
    // The Hangul letters hold the course's loops (ㅇ, the circle of ㅎ), where the start search
    // is cut shortest; the kana's curves and ticks are open strokes against many patterns.
    QTest::newRow("Hangul") << "Hangul" << 3;
    QTest::newRow("Katakana") << "Katakana" << 1;
    QTest::newRow("Hiragana") << "Hiragana" << 1;
}

// The drawing phase's query on the course's own letters: one hand-drawn stroke, forwards, backwards
// and as a neighbour of the stroke due, against the letter's 2n one-stroke patterns, in the fixed
// area and in free shape. The search that gives up what cannot win must land on the same pattern,
// start and bits as the plain one.
void TestRecogniser::agreesOnTheCoursesLetters() {
    QFETCH(QString, script);
    QFETCH(int, variants);
    using namespace quality;
    std::vector<Letter> letters;
    // If the patterns cannot be loaded the row fails here. Without this check an empty list of
    // letters would run no comparison and pass.
    QVERIFY(LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/" + script.toStdString(), letters));
    for (std::size_t li = 0; li < letters.size(); ++li) {
        const StrokePattern& letter = letters[li].pattern;
        // Stroke i fills two neighbouring entries, 2i as written and 2i + 1 reversed. A letter of
        // three strokes gives six patterns. Pattern() keeps the direction fixed, so the reversed
        // entry alone stands for drawing the stroke the wrong way round.
        Patterns list;
        for (std::size_t i = 0; i < letter.strokes.size(); ++i)
            for (bool backwards : {false, true}) {
                StrokeLine s = letter.strokes[i];
                if (backwards)
                    std::reverse(s.points.begin(), s.points.end());
                list.push_back(Pattern(std::to_string(i) + (backwards ? "_DirNG" : "_OK"), {s}));
            }
        Recogniser fast;
        fast.SetPatterns(list);
        // The qualification is needed: with both namespaces visible here, a bare Rng would be
        // ambiguous between this one and fixtures::Rng. Seeding by letter makes a letter's
        // drawings independent of those before it.
        quality::Rng rng(li + 1);
        for (std::size_t i = 0; i < letter.strokes.size(); ++i) {
            const std::vector<P> path = ToP(letter.strokes[i]);
            const std::vector<P> back(path.rbegin(), path.rend());
            // The index wraps, so the last stroke's neighbour is the first. In a letter of a
            // single stroke the neighbour is that stroke itself.
            const std::vector<P> neighbour = ToP(letter.strokes[(i + 1) % letter.strokes.size()]);
            for (int v = 0; v < variants; ++v)
                for (double sigma : {0.0025, 0.01})
                    for (const std::vector<P>* drawn : {&path, &back, &neighbour}) {
                        const Strokes query{quality::Draw(*drawn, 0, Length(*drawn), sigma, rng)};
                        for (bool normaliseScale : {false, true}) {
                            // The last argument picks the stroke rule, as one stroke is judged
                            // here and not a whole character. Both scale modes are asked of the
                            // same recogniser and drawing, which switches its prepared patterns
                            // back and forth.
                            ExpectAgreement(fast, list, query, normaliseScale, false);
                            if (QTest::currentTestFailed()) {
                                qWarning("%s stroke %zu", letters[li].name.c_str(), i);
                                return;
                            }
                        }
                    }
        }
    }
}

void TestRecogniser::cacheFollowsPatternListAndScaleMode() {
    // Where size counts the short pattern fits the short drawing; in free mode every diagonal
    // normalises alike and the earlier, long one wins. Patterns normalised for one mode must not
    // be reused in the other.
    const StrokeLine drawn = Line({0.40f, 0.40f}, {0.46f, 0.46f});
    // The drawn diagonal runs from 0.40 to 0.46. The short pattern differs from it by 0.01 at one
    // end, the long one by 0.40 and 0.54, so fixed size and place leave no doubt. Once scaled,
    // both patterns are the same diagonal.
    const Patterns first{Pattern("long", {Line({0.0f, 0.0f}, {1.0f, 1.0f})}),
                         Pattern("short", {Line({0.40f, 0.40f}, {0.45f, 0.45f})})};
    Recogniser r;
    r.SetPatterns(first);
    // Going through the modes twice also covers the return to a mode used before, where stale
    // patterns would give the other name.
    for (bool normaliseScale : {false, true, false, true}) {
        const MatchResult m = r.Recognise({drawn}, normaliseScale, false);
        QVERIFY(m.matched());
        QCOMPARE(m.pattern->id, std::string(normaliseScale ? "long" : "short"));
        ExpectAgreement(r, first, {drawn}, normaliseScale, false);
    }
    // A new list of the same length: nothing of the old one may survive.
    const Patterns second{Pattern("copy", {drawn}),
                          Pattern("flat", {Line({0.0f, 0.5f}, {1.0f, 0.5f})})};
    r.SetPatterns(second);
    for (bool normaliseScale : {false, true}) {
        const MatchResult m = r.Recognise({drawn}, normaliseScale, false);
        QVERIFY(m.matched());
        QCOMPARE(m.pattern->id, std::string("copy"));
        // The result must point at the new list's entry. The list has as many entries as the old
        // one, so its length alone cannot reveal that it was replaced.
        QCOMPARE(m.pattern, &r.Patterns()[0]);
        QVERIFY(m.score.positionDistance == 0.0f);
        ExpectAgreement(r, second, {drawn}, normaliseScale, true);
    }
}

// The expected values follow from one similarity per distance, 1 - d / 50 and not below 0. The
// stroke rule takes the smallest, the character rule (4 x position + curvature + angle) / 6. For
// 5, 10 and 2.5 the similarities are 0.9, 0.8 and 0.95: the smallest is 0.8, and (3.6 + 0.8 +
// 0.95) / 6 = 0.891667.
void TestRecogniser::scoreRule_data() {
    QTest::addColumn<float>("position");
    QTest::addColumn<float>("curvature");
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("strokeRule");
    QTest::addColumn<float>("characterRule");

    QTest::newRow("5, 10, 2.5") << 5.0f << 10.0f << 2.5f << 0.8f << 0.891667f;
    QTest::newRow("identical") << 0.0f << 0.0f << 0.0f << 1.0f << 1.0f;
    // A position distance of 60 would give -0.2 and is held at 0. The character rule then keeps
    // the other two: (0 + 1 + 1) / 6 = 0.333333.
    QTest::newRow("position beyond 50") << 60.0f << 0.0f << 0.0f << 0.0f << 0.333333f;
    QTest::newRow("angle reversed") << 0.0f << 0.0f << 50.0f << 0.0f << 0.833333f;
    QTest::newRow("curvature worst") << 0.0f << 101.0f << 0.0f << 0.0f << 0.833333f;
    QTest::newRow("all half") << 25.0f << 25.0f << 25.0f << 0.5f << 0.5f;
    QTest::newRow("position weighs four") << 10.0f << 40.0f << 40.0f << 0.2f << 0.6f;
    QTest::newRow("worst") << WorstDistance << WorstDistance << WorstDistance << 0.0f << 0.0f;
}

void TestRecogniser::scoreRule() {
    QFETCH(float, position);
    QFETCH(float, curvature);
    QFETCH(float, angle);
    QFETCH(float, strokeRule);
    QFETCH(float, characterRule);
    const MatchScore s{position, curvature, angle};
    // The table's values are rounded to six places, so they need a tolerance. The reference's
    // score below is compared exactly, as both must come to the same float.
    QVERIFY2(std::fabs(s.score(false) - strokeRule) < 1e-5f,
             qPrintable(QString::number(s.score(false))));
    QVERIFY2(std::fabs(s.score(true) - characterRule) < 1e-5f,
             qPrintable(QString::number(s.score(true))));
    QVERIFY(reference::Score(s, false) == s.score(false));
    QVERIFY(reference::Score(s, true) == s.score(true));
}

void TestRecogniser::identicalStrokesScoreOne_data() {
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("directions");

    QTest::newRow("line") << Strokes{Line({0.1f, 0.2f}, {0.9f, 0.7f}, 5)} << true << true;
    QTest::newRow("curve") << Strokes{Curve()} << true << true;
    QTest::newRow("hook, direction free") << Strokes{Hook()} << true << false;
    QTest::newRow("three strokes, any order and direction")
        << Strokes{Curve(), Hook(), Line({0.5f, 0.0f}, {0.5f, 1.0f})} << false << false;
    // A single point has no length and no extent, so there is nothing to sample along and, in free
    // mode, no size to scale by. It must still match itself perfectly.
    QTest::newRow("tap on a dot") << Strokes{StrokeLine{{{0.3f, 0.6f}}, false}} << true << true;
}

void TestRecogniser::identicalStrokesScoreOne() {
    QFETCH(Strokes, strokes);
    QFETCH(bool, order);
    QFETCH(bool, directions);
    Recogniser r;
    r.SetPatterns({Pattern("same", strokes, order, directions)});
    for (bool normaliseScale : {false, true})
        for (bool full : {false, true}) {
            const MatchResult m = r.Recognise(strokes, normaliseScale, full);
            QVERIFY(m.matched());
            // Exact zeros are asked for, not small values: the pattern and the drawing hold the
            // same points, so the same arithmetic on both sides must leave no difference at all.
            QVERIFY2(m.score.positionDistance == 0.0f && m.score.curvatureDistance == 0.0f &&
                         m.score.angleDistance == 0.0f,
                     qPrintable(Describe(m.patternIndex, m.score)));
            QVERIFY(m.score.score(full) == 1.0f);
        }
}

void TestRecogniser::backwardsStraightStroke_data() {
    QTest::addColumn<Point>("from");
    QTest::addColumn<Point>("to");
    QTest::addColumn<bool>("normaliseScale");

    QTest::newRow("across the square") << Point{0.0f, 0.5f} << Point{1.0f, 0.5f} << false;
    QTest::newRow("down the square") << Point{0.5f, 1.0f} << Point{0.5f, 0.0f} << false;
    QTest::newRow("diagonal") << Point{0.0f, 0.0f} << Point{1.0f, 1.0f} << false;
    QTest::newRow("half across") << Point{0.25f, 0.4f} << Point{0.75f, 0.4f} << false;
    QTest::newRow("half across, free mode") << Point{0.25f, 0.4f} << Point{0.75f, 0.4f} << true;
}

void TestRecogniser::backwardsStraightStroke() {
    QFETCH(Point, from);
    QFETCH(Point, to);
    QFETCH(bool, normaliseScale);
    // In free mode the line fills the square; else its own length counts.
    const float length = normaliseScale ? 1.0f : std::hypot(to.x - from.x, to.y - from.y);
    // The same segment with its ends swapped, and built with another count than the pattern. How
    // finely a stroke was recorded must not affect the distances.
    const Strokes backwards{Line(to, from, 7)};

    Recogniser r;
    r.SetPatterns({Pattern("line", {Line(from, to, 3)}, true, true)});
    const MatchResult strict = r.Recognise(backwards, normaliseScale, false);
    // The angle similarity is 0 for a stroke drawn the wrong way, and the stroke rule takes the
    // smallest of the three, so the score is 0. Only a score above that counts as a match.
    QVERIFY(!strict.matched()); // every similarity but curvature is 0: no better than nothing
    // The distances are read under the character rule, because there the perfect curvature alone
    // gives 1/6 and the pattern is still reported. The stroke rule would return no match and so
    // nothing to measure.
    const reference::Result scored =
        reference::Recognise(r.Patterns(), backwards, normaliseScale, true);
    QCOMPARE(scored.patternIndex, 0);
    // Every chord points the other way: half a turn per point.
    QVERIFY2(std::fabs(scored.score.angleDistance - 50.5f) < 0.01f,
             qPrintable(QString::number(scored.score.angleDistance)));
    // Point i lies |1 - 2i/100| of the length from its partner: 51 lengths over √2 in all.
    const float position = 51.0f * length / 1.4142135f;
    QVERIFY2(std::fabs(scored.score.positionDistance - position) < 0.01f,
             qPrintable(QString::number(scored.score.positionDistance)));
    QVERIFY(scored.score.curvatureDistance < 1e-3f);
    ExpectAgreement(r, r.Patterns(), backwards, normaliseScale, true);

    // The same line with its direction left free. Now the pattern may be turned round, and the
    // distances that were large above must nearly vanish under either rule.
    r.SetPatterns({Pattern("line", {Line(from, to, 3)}, true, false)});
    for (bool full : {false, true}) {
        const MatchResult loose = r.Recognise(backwards, normaliseScale, full);
        QVERIFY(loose.matched());
        QVERIFY2(loose.score.score(full) > 0.9999f,
                 qPrintable(QString::number(loose.score.score(full))));
        QVERIFY(loose.score.positionDistance < 1e-3f);
        QVERIFY(loose.score.angleDistance < 1e-3f);
    }
}

void TestRecogniser::directionTieKeepsReversed_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<float>("position");
    // A short upward stroke against a short rightward pattern starting at the same point: the
    // chords are a quarter turn off whichever way the pattern runs, exactly, and curvature is 0,
    // so under the stroke rule both directions score the angle similarity and tie; the reversed
    // pattern, whose points lie farther away, is kept. Under the character rule position counts
    // and the forward pattern wins.
    QTest::newRow("stroke rule, tie") << false << 1.16196f;
    // Forwards, sample i of both strokes is 0.02 x i / 100 along its line, and after the division
    // by √2 the 101 distances add up to 0.02 x 50.5 = 1.01. That scores about 0.9024 against
    // 0.9003 for the reversed pattern.
    QTest::newRow("character rule") << true << 1.01f;
}

void TestRecogniser::directionTieKeepsReversed() {
    QFETCH(bool, full);
    QFETCH(float, position);
    Recogniser r;
    r.SetPatterns({Pattern("flat", {Line({0.5f, 0.5f}, {0.52f, 0.5f}, 3)}, true, false)});
    const Strokes up{Line({0.5f, 0.5f}, {0.5f, 0.52f}, 4)};
    const MatchResult m = r.Recognise(up, false, full);
    QVERIFY(m.matched());
    // 101 samples at a quarter turn each make 25.25. The value is exact, since both strokes run
    // along the axes, and the tie depends on it being the same float in both directions.
    QVERIFY(m.score.angleDistance == 25.25f);
    QVERIFY(m.score.curvatureDistance == 0.0f);
    QVERIFY2(std::fabs(m.score.positionDistance - position) < 1e-4f,
             qPrintable(Describe(m.patternIndex, m.score)));
    ExpectAgreement(r, r.Patterns(), up, false, full);
}

void TestRecogniser::strokeCountMustMatch_data() {
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("directions");
    QTest::addColumn<bool>("normaliseScale");
    for (bool order : {true, false})
        for (bool directions : {true, false})
            for (bool normaliseScale : {false, true})
                QTest::addRow("%s order, %s direction, %s", order ? "fixed" : "any",
                              directions ? "fixed" : "any", normaliseScale ? "free" : "fixed area")
                    << order << directions << normaliseScale;
}

void TestRecogniser::strokeCountMustMatch() {
    QFETCH(bool, order);
    QFETCH(bool, directions);
    QFETCH(bool, normaliseScale);
    const StrokeLine first = Curve();
    // The two-stroke pattern contains the drawn stroke unchanged, so a search that compared only
    // the strokes present on both sides would report a perfect fit.
    const StrokePattern two = Pattern("two", {first, Hook()}, order, directions);
    const StrokePattern one = Pattern("one", {first}, order, directions);

    Recogniser r;
    r.SetPatterns({two});
    for (bool full : {false, true}) {
        const MatchResult m = r.Recognise({first}, normaliseScale, full);
        QVERIFY(!m.matched());
        QCOMPARE(m.patternIndex, -1);
        QVERIFY(m.score.positionDistance == WorstDistance);
        QVERIFY(m.score.curvatureDistance == WorstDistance);
        QVERIFY(m.score.angleDistance == WorstDistance);
        QVERIFY(m.score.score(full) == 0.0f);
    }
    // Nor does a one-stroke pattern match two strokes.
    r.SetPatterns({one});
    QVERIFY(!r.Recognise({first, Hook()}, normaliseScale, false).matched());
    // With a one-stroke pattern after it, that one wins.
    r.SetPatterns({two, one});
    const MatchResult m = r.Recognise({first}, normaliseScale, false);
    // The index counts places in the list as given. The skipped two-stroke pattern keeps place 0,
    // so the match is 1 and not 0.
    QCOMPARE(m.patternIndex, 1);
    QCOMPARE(m.pattern->id, std::string("one"));
    QVERIFY(m.score.score(false) == 1.0f);
}

// corner is where the drawing's lower left ends up after scaling. A scale of 0.25 at (0.3, 0.7)
// covers 0.3 to 0.55 across and 0.7 to 0.95 up; twice the size from -0.5 reaches 1.5 and leaves
// the square on all sides.
void TestRecogniser::freeModeIgnoresSizeAndPlace_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<Point>("corner");
    QTest::newRow("half, bottom left") << 0.5f << Point{0.0f, 0.0f};
    QTest::newRow("half, top right") << 0.5f << Point{0.5f, 0.5f};
    QTest::newRow("half, bottom right") << 0.5f << Point{0.5f, 0.0f};
    QTest::newRow("quarter, near the top") << 0.25f << Point{0.3f, 0.7f};
    QTest::newRow("twice, off the area") << 2.0f << Point{-0.5f, -0.5f};
}

void TestRecogniser::freeModeIgnoresSizeAndPlace() {
    QFETCH(float, scale);
    QFETCH(Point, corner);
    // A character that fills the square, and the same drawn smaller (or larger) elsewhere.
    const Strokes full{Line({0.0f, 1.0f}, {1.0f, 1.0f}, 4), Line({0.5f, 1.0f}, {0.5f, 0.0f}, 3),
                       Circle({0.5f, 0.5f}, 0.3f, 90.0f, 16, true, false)};
    Strokes moved = full;
    for (StrokeLine& s : moved)
        for (Point& p : s.points)
            p = {p.x * scale + corner.x, p.y * scale + corner.y};

    std::vector<Polyline> a, b;
    // Normalisation is checked by itself first, sample by sample, so a failure here can be told
    // from one in the search. The small tolerance allows for rounding, as the moved points went
    // through a multiplication and an addition.
    QVERIFY(NormaliseStrokes(full, true, a));
    QVERIFY(NormaliseStrokes(moved, true, b));
    QCOMPARE(a.size(), b.size());
    for (std::size_t s = 0; s < a.size(); ++s)
        for (int i = 0; i < SampleCount; ++i) {
            QVERIFY(std::fabs(a[s][i].x - b[s][i].x) < 1e-5f);
            QVERIFY(std::fabs(a[s][i].y - b[s][i].y) < 1e-5f);
        }

    Recogniser r;
    r.SetPatterns({Pattern("char", full)});
    const MatchResult freeMode = r.Recognise(moved, true, true);
    QVERIFY(freeMode.matched());
    QVERIFY2(freeMode.score.score(true) > 0.999f,
             qPrintable(QString::number(freeMode.score.score(true))));
    // Where size and place count, the same drawing is far off.
    const MatchResult fixedArea = r.Recognise(moved, false, true);
    // Either outcome is accepted, no match or a clearly lower score. What matters is that the
    // fixed area does not give the near-perfect result of free mode.
    QVERIFY(!fixedArea.matched() || fixedArea.score.score(true) < 0.9f);
}

// Apart from 0 and 90 degrees at most, the starts are not all at a point of the pattern, whose
// points lie every 15 degrees: 50 and 275 fall between two of them. The fit then has to be good
// without being exact.
void TestRecogniser::closedLoopFromAnyStart_data() {
    QTest::addColumn<float>("start");
    QTest::addColumn<bool>("backwards");
    for (float start : {0.0f, 50.0f, 90.0f, 180.0f, 275.0f})
        QTest::addRow("started at %.0f degrees", double(start)) << start << false;
    QTest::newRow("started at 120 degrees, drawn the other way") << 120.0f << true;
}

void TestRecogniser::closedLoopFromAnyStart() {
    QFETCH(float, start);
    QFETCH(bool, backwards);
    // The pattern has 24 points and leaves the last gap to its closed flag. The drawing has 40
    // points and repeats its first, so the two share neither point count nor spacing.
    const StrokeLine loop = Circle({0.5f, 0.5f}, 0.35f, 0.0f, 24, false, true);
    // The learner's finger goes once round and comes back to where it started.
    StrokeLine drawn = Circle({0.5f, 0.5f}, 0.35f, start, 40, true, false);
    if (backwards)
        std::reverse(drawn.points.begin(), drawn.points.end());

    Recogniser r;
    // The direction is left free only for the reversed drawing. The other rows keep it fixed, so
    // there the start search must succeed without turning the loop round.
    r.SetPatterns({Pattern("loop", {loop}, true, !backwards)});
    const MatchResult closed = r.Recognise({drawn}, false, false);
    QVERIFY(closed.matched());
    QVERIFY2(closed.score.score(false) > 0.95f,
             qPrintable(QString::number(closed.score.score(false))));
    ExpectAgreement(r, r.Patterns(), {drawn}, false, false);

    // Compared as an open stroke, only a drawing started at the pattern's start fits.
    StrokeLine open = loop;
    // The points stay the same and only the flag goes. The path now ends at 345 degrees while the
    // drawing returns to its start, which is why even the best case is asked for 0.9 and not 0.95.
    open.closedLine = false;
    r.SetPatterns({Pattern("open", {open}, true, !backwards)});
    const MatchResult asOpen = r.Recognise({drawn}, false, false);
    if (start == 0.0f && !backwards)
        QVERIFY(asOpen.matched() && asOpen.score.score(false) > 0.9f);
    else
        QVERIFY(!asOpen.matched() || asOpen.score.score(false) < 0.7f);
}

void TestRecogniser::tiesKeepEarlierPattern_data() {
    QTest::addColumn<Patterns>("patterns");
    QTest::addColumn<Strokes>("query");
    QTest::addColumn<bool>("normaliseScale");
    QTest::addColumn<QString>("winner");

    const StrokeLine curve = Curve();
    // Each row names the expected winner by id. Where two entries score the same it is the one
    // listed first, so the swapped row below must give the other name for the same drawing.
    QTest::newRow("identical twins")
        << Patterns{Pattern("a", {curve}), Pattern("b", {curve})} << Strokes{curve} << false << "a";
    QTest::newRow("twins after another")
        << Patterns{Pattern("hook", {Hook()}), Pattern("a", {curve}), Pattern("b", {curve})}
        << Strokes{curve} << false << "a";
    // In free mode every straight stroke of the same direction normalises alike, wherever it is.
    const StrokeLine low = Line({0.2f, 0.3f}, {0.8f, 0.3f});
    const StrokeLine high = Line({0.2f, 0.6f}, {0.8f, 0.6f});
    const StrokeLine drawn = Line({0.1f, 0.58f}, {0.7f, 0.57f}, 9);
    QTest::newRow("parallel strokes, free mode")
        << Patterns{Pattern("low", {low}), Pattern("high", {high})} << Strokes{drawn} << true
        << "low";
    QTest::newRow("parallel strokes swapped, free mode")
        << Patterns{Pattern("high", {high}), Pattern("low", {low})} << Strokes{drawn} << true
        << "high";
    // The drawing lies at a height of about 0.58, close to high at 0.6 and far from low at 0.3.
    // With place counted there is no tie, and the later pattern has to win.
    QTest::newRow("parallel strokes, fixed area")
        << Patterns{Pattern("low", {low}), Pattern("high", {high})} << Strokes{drawn} << false
        << "high";
    // The strokes are drawn in the opposite order to both patterns, so each twin first has to be
    // rearranged to fit. The tie between them must still go to the earlier one.
    QTest::newRow("twin two-stroke patterns in any order")
        << Patterns{Pattern("a", {curve, Hook()}, false, false),
                    Pattern("b", {curve, Hook()}, false, false)}
        << Strokes{Hook(), curve} << false << "a";
}

void TestRecogniser::tiesKeepEarlierPattern() {
    QFETCH(Patterns, patterns);
    QFETCH(Strokes, query);
    QFETCH(bool, normaliseScale);
    QFETCH(QString, winner);
    Recogniser r;
    r.SetPatterns(patterns);
    for (bool full : {false, true}) {
        const MatchResult m = r.Recognise(query, normaliseScale, full);
        QVERIFY(m.matched());
        QCOMPARE(QString::fromStdString(m.pattern->id), winner);
        // Whichever pattern is compared first, the earlier twin keeps the tie.
        for (int likeliest = -1; likeliest <= int(patterns.size()); ++likeliest)
            ExpectAgreement(r, patterns, query, normaliseScale, full, likeliest);
    }
}

void TestRecogniser::theLikeliestFirstChangesNothing_data() {
    QTest::addColumn<uint>("firstSeed");
    QTest::addColumn<int>("cases");
    for (uint first : {1u, 301u})
        QTest::addRow("seeds %u to %u", first, first + 299) << first << 300;
}

// One drawn stroke against a list of one-stroke patterns, as a letter's judge asks (each stroke
// as written and reversed, twins among them so that exact ties come up), with every pattern in
// turn compared first: the result is the plain search's to the bit.
void TestRecogniser::theLikeliestFirstChangesNothing() {
    QFETCH(uint, firstSeed);
    QFETCH(int, cases);
    for (uint seed = firstSeed; seed < firstSeed + uint(cases); ++seed) {
        Rng rng(seed);
        Patterns list;
        // Between two and seven patterns. The number is also the upper end of the hint loop below,
        // so each case is asked with every index of its list.
        const int count = 2 + rng.Below(6);
        for (int p = 0; p < count; ++p) {
            StrokePattern pattern;
            pattern.id = "grid" + std::to_string(p);
            pattern.useLinesDirections = rng.Chance(0.7f);
            // The test on p comes first, since the first pattern has no earlier one to copy. A
            // twin shares the stroke but has rolled its own direction flag, so two equal strokes
            // may be searched differently.
            pattern.strokes = {p > 0 && rng.Chance(0.25f)
                                   ? list[std::size_t(rng.Below(p))].strokes[0]
                                   : fixtures::GridStroke(rng, 0.3f)};
            list.push_back(pattern);
        }
        StrokeLine stroke = rng.Chance(0.6f) ? list[std::size_t(rng.Below(count))].strokes[0]
                                             : fixtures::GridStroke(rng, 0.0f);
        stroke.closedLine = false;
        if (rng.Chance(0.3f))
            std::reverse(stroke.points.begin(), stroke.points.end());
        const bool normaliseScale = rng.Chance(0.3f);
        const bool full = rng.Chance(0.5f);
        _shared.SetPatterns(list);
        // The search without a hint is checked against the reference once. Its result then stands
        // in for the reference in the loop below, which saves running the plain search again for
        // each hint.
        ExpectAgreement(_shared, list, {stroke}, normaliseScale, full);
        const MatchResult plain = _shared.Recognise({stroke}, normaliseScale, full);
        // The last value equals the list's length and so names no entry. It must be harmless, like
        // a hint left over from a longer list.
        for (int likeliest = 0; likeliest <= count; ++likeliest) {
            const MatchResult got = _shared.Recognise({stroke}, normaliseScale, full, likeliest);
            const bool same = got.patternIndex == plain.patternIndex &&
                              std::bit_cast<std::uint32_t>(got.score.score(full)) ==
                                  std::bit_cast<std::uint32_t>(plain.score.score(full)) &&
                              std::bit_cast<std::uint32_t>(got.score.positionDistance) ==
                                  std::bit_cast<std::uint32_t>(plain.score.positionDistance);
            // QFAIL leaves the test at the first difference, so its message carries the seed
            // itself. The check after the loop covers a failure inside ExpectAgreement, which does
            // not end the test.
            if (!same)
                QFAIL(qPrintable(QStringLiteral("seed %1, likeliest %2: %3, plain %4")
                                     .arg(seed)
                                     .arg(likeliest)
                                     .arg(Describe(got.patternIndex, got.score),
                                          Describe(plain.patternIndex, plain.score))));
        }
        if (QTest::currentTestFailed()) {
            qWarning("grid stroke of seed %u", seed);
            return;
        }
    }
}

void TestRecogniser::degenerateInput_data() {
    QTest::addColumn<Patterns>("patterns");
    QTest::addColumn<Strokes>("query");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<int>("winner");

    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const StrokeLine line = Line({0.2f, 0.2f}, {0.8f, 0.6f});
    const StrokeLine tap{{{0.3f, 0.3f}}, false};
    const StrokeLine empty{};
    // One line with fixed order and free direction serves as the pattern in most rows, so a
    // drawing may fit it either way round.
    const Patterns lines{Pattern("line", {line}, true, false)};

    QTest::newRow("empty query") << lines << Strokes{} << Expect::NoMatch << -1;
    QTest::newRow("empty pattern list") << Patterns{} << Strokes{line} << Expect::NoMatch << -1;
    QTest::newRow("tap on a dot pattern")
        << Patterns{Pattern("dot", {tap})} << Strokes{tap} << Expect::Match << 0;
    QTest::newRow("tap against a line") << lines << Strokes{tap} << Expect::Anything << 0;
    QTest::newRow("closed tap") << Patterns{Pattern("ring", {StrokeLine{{{0.3f, 0.3f}}, true}})}
                                << Strokes{tap} << Expect::Match << 0;
    QTest::newRow("repeated points")
        << lines << Strokes{StrokeLine{{{0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.4f}}, false}}
        << Expect::Anything << 0;
    // The repeated points add segments of zero length. Without them the stroke passes (0.2, 0.2),
    // (0.5, 0.4) and (0.8, 0.6), which all lie on the pattern's line, so a full match is due.
    QTest::newRow("repeated points inside a stroke")
        << lines
        << Strokes{StrokeLine{
               {{0.2f, 0.2f}, {0.2f, 0.2f}, {0.5f, 0.4f}, {0.5f, 0.4f}, {0.8f, 0.6f}}, false}}
        << Expect::Match << 0;
    QTest::newRow("pattern stroke of one point")
        << Patterns{Pattern("dot", {tap}, false, false)} << Strokes{line} << Expect::Anything << 0;
    QTest::newRow("zero-length closed pattern stroke")
        << Patterns{Pattern("ring", {StrokeLine{{{0.5f, 0.5f}, {0.5f, 0.5f}}, true}}, true, false)}
        << Strokes{line} << Expect::Anything << 0;
    QTest::newRow("coordinates outside the square")
        << Patterns{Pattern("far", {Line({-3.0f, 5.0f}, {7.0f, -2.0f})}, true, false)}
        << Strokes{Line({-2.0f, 4.0f}, {6.0f, -1.0f}, 5)} << Expect::Anything << 0;
    // 3e38 is close to the largest float, so the height of this stroke, 6e38, overflows to
    // infinity, and so does the square of its width. The distances reported must still not be NaN.
    QTest::newRow("huge coordinates")
        << lines << Strokes{StrokeLine{{{-1e30f, 3e38f}, {1e30f, -3e38f}, {0.5f, 0.5f}}, false}}
        << Expect::Anything << 0;
    // The opposite extreme: these values are near or below the smallest normal float, and their
    // squares vanish to 0. A length or size computed from them may be 0 although the points
    // differ.
    QTest::newRow("tiny drawing") << lines
                                  << Strokes{StrokeLine{
                                         {{1e-38f, 0.0f}, {2e-38f, 1e-45f}, {3e-38f, 0.0f}}, false}}
                                  << Expect::Anything << 0;
    // Once the three points holding a NaN or an infinity are gone, (0.2, 0.2) and (0.8, 0.6)
    // remain, which is exactly the pattern. One bad coordinate is enough to drop the whole point.
    QTest::newRow("non-finite points are dropped")
        << lines
        << Strokes{StrokeLine{{{nan, 0.1f}, {0.2f, 0.2f}, {inf, 0.3f}, {0.8f, 0.6f}, {0.5f, -inf}},
                              false}}
        << Expect::Match << 0;
    QTest::newRow("stroke of only non-finite points")
        << lines << Strokes{StrokeLine{{{nan, nan}, {inf, 0.0f}}, false}} << Expect::NoMatch << -1;
    // The stroke counts agree here, two and two, so counting alone does not reject the pair. The
    // empty stroke itself must prevent the match, even with order and direction free.
    QTest::newRow("empty stroke in the query")
        << Patterns{Pattern("two", {line, line}, false, false)} << Strokes{line, empty}
        << Expect::NoMatch << -1;
    // The skipped entry keeps its place in the list, so the expected winner is index 1. An
    // unusable pattern must neither match nor stop the search.
    QTest::newRow("pattern with an empty stroke is skipped")
        << Patterns{Pattern("broken", {empty}), Pattern("line", {line})} << Strokes{line}
        << Expect::Match << 1;
    QTest::newRow("pattern without strokes is skipped")
        << Patterns{Pattern("none", {}, false, false), Pattern("line", {line})} << Strokes{line}
        << Expect::Match << 1;
}

void TestRecogniser::degenerateInput() {
    QFETCH(Patterns, patterns);
    QFETCH(Strokes, query);
    QFETCH(Expect, expect);
    QFETCH(int, winner);
    Recogniser r;
    r.SetPatterns(patterns);
    // Each row runs under all four combinations of scale mode and rule, so an expected outcome in
    // the table has to hold for every one of them.
    for (bool normaliseScale : {false, true})
        for (bool full : {false, true}) {
            const MatchResult m = r.Recognise(query, normaliseScale, full);
            QVERIFY(!std::isnan(m.score.score(full)));
            // Asked whatever the row expects: odd input may end without a match, but a pattern
            // that is reported must come with distances that can be used.
            if (m.matched())
                QVERIFY(Finite(m.score));
            if (expect == Expect::NoMatch)
                QVERIFY(!m.matched());
            if (expect == Expect::Match) {
                QVERIFY(m.matched());
                QCOMPARE(m.patternIndex, winner);
                QVERIFY(m.score.score(full) > 0.99f);
            }
            ExpectAgreement(r, patterns, query, normaliseScale, full);
            if (QTest::currentTestFailed())
                return;
        }
}

// This main creates no application object, which is enough for tests without an event loop or a
// window. The moc file has to be included after the class because a Q_OBJECT class defined in a
// .cpp has its generated code compiled along with it.
QTEST_APPLESS_MAIN(TestRecogniser)
#include "tst_recogniser.moc"
