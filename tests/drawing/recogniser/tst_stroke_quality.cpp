// How the drawing phase judges real-looking strokes of the shipped course: what a hand gives must
// pass, what is wrong, reversed or a fragment must not, and the ink filter leaves a clean stroke's
// judgement alone. Also the two pieces the judgement rests on: the ink filter and the fragment
// check.

#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/StrokeGeometry.h"

#include "PhaseJudge.h"

#include <QtTest>

#include <cmath>
#include <map>
#include <memory>

using namespace sseugi::recogniser;
using namespace sseugi::recogniser::quality;

Q_DECLARE_METATYPE(sseugi::recogniser::StrokeLine)

namespace {

const std::vector<Letter>& course() {
    static const std::vector<Letter> letters = [] {
        std::vector<Letter> out;
        LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/Hangul", out);
        return out;
    }();
    return letters;
}

const Letter& letter(const std::string& name) {
    for (const Letter& l : course())
        if (l.name == name)
            return l;
    qFatal("no letter %s in the course", name.c_str());
}

// One judge per letter, kept for the whole run (building one normalises 2n patterns).
Judge& judgeOf(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Judge>> judges;
    auto& j = judges[name];
    if (!j)
        j = std::make_unique<Judge>(letter(name));
    return *j;
}

// Pixel points of a 300 px box (x right, y down), as a pointer reports them, in the unit box.
StrokeLine pixels(std::initializer_list<std::pair<double, double>> pts) {
    StrokeLine s;
    for (const auto& [x, y] : pts)
        s.points.push_back({float(x / BoxPixels), float(1.0 - y / BoxPixels)});
    return s;
}

StrokeLine reversed(StrokeLine s) {
    std::reverse(s.points.begin(), s.points.end());
    return s;
}

StrokeLine drawn(const std::string& name, int stroke, double sigma, std::uint64_t seed) {
    const std::vector<P> path = ToP(letter(name).pattern.strokes[size_t(stroke)]);
    Rng rng(seed);
    return Draw(path, 0, Length(path), sigma, rng);
}

StrokeLine piece(const std::string& name, int stroke, double from, double to, double sigma,
                 std::uint64_t seed) {
    const std::vector<P> path = ToP(letter(name).pattern.strokes[size_t(stroke)]);
    Rng rng(seed);
    return Draw(path, from * Length(path), to * Length(path), sigma, rng, false);
}

StrokeLine line(std::initializer_list<std::pair<double, double>> pts) {
    StrokeLine s;
    for (const auto& [x, y] : pts)
        s.points.push_back({float(x), float(y)});
    return s;
}

double distance(Point a, Point b) {
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}

} // namespace

class TstStrokeQuality : public QObject {
    Q_OBJECT

private slots:
    void aHandsStrokeIsAccepted_data();
    void aHandsStrokeIsAccepted();
    void aWrongReversedOrPartialStrokeIsNotAccepted_data();
    void aWrongReversedOrPartialStrokeIsNotAccepted();
    void aRecordedStrokeIsJudgedAsMeant_data();
    void aRecordedStrokeIsJudgedAsMeant();
    void theInkFilterKeepsACleanStrokesJudgement_data();
    void theInkFilterKeepsACleanStrokesJudgement();
    void theInkFilterCutsHooksAndKeepsEnds();
    void theInkFilterSmoothsAShortTicksPixelSteps();
    void fragmentCheck_data();
    void fragmentCheck();
};

void TstStrokeQuality::aHandsStrokeIsAccepted_data() {
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<int>("stroke");
    QTest::addColumn<StrokeLine>("drawnStroke");
    // Written by hand in pixels: the ticks of ㅎ and ㅊ (36 px long) with the flick of a pen at an
    // end, which alone used to turn them down.
    QTest::newRow("h tick, hook at the end") << "h" << 0
                                             << pixels({{150, 24},
                                                        {150, 26},
                                                        {151, 30},
                                                        {151, 35},
                                                        {150, 41},
                                                        {150, 47},
                                                        {150, 53},
                                                        {150, 58},
                                                        {150, 60},
                                                        {153, 62},
                                                        {156, 63}});
    QTest::newRow("h tick, hook at the start, lifted short") << "h" << 0
                                                             << pixels({{146, 22},
                                                                        {148, 23},
                                                                        {150, 25},
                                                                        {150, 29},
                                                                        {151, 35},
                                                                        {151, 42},
                                                                        {150, 48},
                                                                        {150, 54},
                                                                        {150, 57}});
    QTest::newRow("ch tick, overshooting, slightly slanted") << "ch" << 0
                                                             << pixels({{140, 22},
                                                                        {141, 26},
                                                                        {141, 31},
                                                                        {142, 37},
                                                                        {142, 43},
                                                                        {142, 49},
                                                                        {143, 55},
                                                                        {143, 61},
                                                                        {143, 65}});
    // Drawn by the input model at the noise of a steady hand, a few per kind of stroke.
    struct Row {
        const char* letter;
        int stroke;
        const char* kind;
    };
    const Row rows[] = {{"h", 0, "tick"},        {"ch", 0, "tick"},        {"a", 1, "short line"},
                        {"oe", 0, "short line"}, {"wae", 3, "short line"}, {"i", 0, "long line"},
                        {"eu", 0, "long line"},  {"g", 0, "corner"},       {"ch", 1, "corner"},
                        {"s", 0, "curve"},       {"h", 2, "loop"},         {"ng", 0, "loop"}};
    for (const Row& r : rows)
        for (std::uint64_t seed = 1; seed <= 3; ++seed)
            QTest::addRow("%s %s %d, hand %d", r.kind, r.letter, r.stroke, int(seed))
                << r.letter << r.stroke << drawn(r.letter, r.stroke, 0.005, seed);
}

void TstStrokeQuality::aHandsStrokeIsAccepted() {
    QFETCH(QString, letterName);
    QFETCH(int, stroke);
    QFETCH(StrokeLine, drawnStroke);
    float score = 0;
    const std::string verdict = judgeOf(letterName.toStdString())(drawnStroke, stroke, score);
    QVERIFY2(verdict == std::to_string(stroke) + "_OK",
             qPrintable(
                 QStringLiteral("%1 (score %2)").arg(QString::fromStdString(verdict)).arg(score)));
}

void TstStrokeQuality::aWrongReversedOrPartialStrokeIsNotAccepted_data() {
    // A fragment is the right shape at the wrong size when the free-shape check finds it, else
    // nothing; never the stroke.
    const QStringList NotAccepted{"SizePos", "NoMatch"};
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<int>("expected");
    QTest::addColumn<StrokeLine>("drawnStroke");
    QTest::addColumn<QStringList>("verdicts"); // any of these
    for (std::uint64_t seed = 1; seed <= 2; ++seed) {
        const int s = int(seed);
        QTest::addRow("h: the bar while the tick is due, hand %d", s)
            << "h" << 0 << drawn("h", 1, 0.005, seed) << QStringList{"1_OK"};
        QTest::addRow("h: the loop while the bar is due, hand %d", s)
            << "h" << 1 << drawn("h", 2, 0.005, seed) << QStringList{"2_OK"};
        QTest::addRow("ch: the right leg while the tick is due, hand %d", s)
            << "ch" << 0 << drawn("ch", 2, 0.005, seed) << QStringList{"2_OK"};
        QTest::addRow("ae: the second post while the first is due, hand %d", s)
            << "ae" << 0 << drawn("ae", 2, 0.005, seed) << QStringList{"2_OK"};
        QTest::addRow("pp: a short bar of the right half, hand %d", s)
            << "pp" << 2 << drawn("pp", 6, 0.005, seed) << QStringList{"6_OK"};
        QTest::addRow("h tick reversed, hand %d", s)
            << "h" << 0 << reversed(drawn("h", 0, 0.005, seed)) << QStringList{"0_DirNG"};
        QTest::addRow("ch tick reversed, hand %d", s)
            << "ch" << 0 << reversed(drawn("ch", 0, 0.005, seed)) << QStringList{"0_DirNG"};
        QTest::addRow("g corner reversed, hand %d", s)
            << "g" << 0 << reversed(drawn("g", 0, 0.005, seed)) << QStringList{"0_DirNG"};
        QTest::addRow("i post reversed, hand %d", s)
            << "i" << 0 << reversed(drawn("i", 0, 0.005, seed)) << QStringList{"0_DirNG"};
        // A fifth of a stroke, lying on it: the right shape at the wrong size.
        QTest::addRow("i: a fifth of the post, hand %d", s)
            << "i" << 0 << piece("i", 0, 0.4, 0.6, 0.005, seed) << NotAccepted;
        QTest::addRow("eu: a fifth of the bar at its start, hand %d", s)
            << "eu" << 0 << piece("eu", 0, 0.0, 0.2, 0.005, seed) << NotAccepted;
        QTest::addRow("g: a fifth of the corner's arm, hand %d", s)
            << "g" << 0 << piece("g", 0, 0.05, 0.25, 0.005, seed) << NotAccepted;
        QTest::addRow("h: a fifth of the tick, hand %d", s)
            << "h" << 0 << piece("h", 0, 0.4, 0.6, 0.005, seed) << NotAccepted;
    }
    // Clean fragments: the rule is what turns them down, not their noise.
    QTest::newRow("i: the middle fifth of the post, clean")
        << "i" << 0 << piece("i", 0, 0.4, 0.6, 0.0, 1) << NotAccepted;
    QTest::newRow("a: a quarter of the short bar, clean")
        << "a" << 1 << piece("a", 1, 0.0, 0.25, 0.0, 1) << NotAccepted;
}

void TstStrokeQuality::aWrongReversedOrPartialStrokeIsNotAccepted() {
    QFETCH(QString, letterName);
    QFETCH(int, expected);
    QFETCH(StrokeLine, drawnStroke);
    QFETCH(QStringList, verdicts);
    float score = 0;
    const QString got =
        QString::fromStdString(judgeOf(letterName.toStdString())(drawnStroke, expected, score));
    QVERIFY2(verdicts.contains(got), qPrintable(got));
}

// Strokes written on the real window with the pointer, as the stroke recorder kept them: each
// correct one is accepted as its stroke, each reversed one is judged reversed, and no piece of a
// stroke is accepted as the stroke due.
void TstStrokeQuality::aRecordedStrokeIsJudgedAsMeant_data() {
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<int>("expected");
    QTest::addColumn<StrokeLine>("drawnStroke");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<int>("stroke");
    QTest::addColumn<double>("boxPixels");
    std::vector<RecordedStroke> recorded;
    std::string error;
    if (!LoadRecorded(SSEUGI_TEST_DATA "/strokes/recorded.jsonl", recorded, &error))
        qFatal("%s", error.c_str());
    QVERIFY(recorded.size() >= 20);
    int row = 0;
    for (const RecordedStroke& r : recorded)
        QTest::addRow("%d: %s stroke %d %s", ++row, r.pattern.c_str(), r.stroke, r.meant.c_str())
            << QString::fromStdString(r.pattern) << r.expected << r.drawn
            << QString::fromStdString(r.meant) << r.stroke << r.boxPixels;
}

void TstStrokeQuality::aRecordedStrokeIsJudgedAsMeant() {
    QFETCH(QString, letterName);
    QFETCH(int, expected);
    QFETCH(StrokeLine, drawnStroke);
    QFETCH(QString, meant);
    QFETCH(int, stroke);
    QFETCH(double, boxPixels);
    float score = 0;
    const QString got = QString::fromStdString(
        judgeOf(letterName.toStdString())(drawnStroke, expected, score, boxPixels));
    const QString why = QStringLiteral("%1 (score %2)").arg(got).arg(score);
    if (meant == QLatin1String("correct"))
        QVERIFY2(got == QStringLiteral("%1_OK").arg(stroke), qPrintable(why));
    else if (meant == QLatin1String("reversed"))
        QVERIFY2(got == QStringLiteral("%1_DirNG").arg(stroke), qPrintable(why));
    else
        QVERIFY2(got != QStringLiteral("%1_OK").arg(expected), qPrintable(why));
}

void TstStrokeQuality::theInkFilterKeepsACleanStrokesJudgement_data() {
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<int>("stroke");
    for (const Letter& l : course())
        for (size_t i = 0; i < l.pattern.strokes.size(); ++i)
            QTest::addRow("%s %d", l.name.c_str(), int(i))
                << QString::fromStdString(l.name) << int(i);
}

// Every stroke of the course drawn cleanly at pointer density (a sample every 2 px): the filtered
// stroke gets the verdict of the raw one, its score within 0.01, and its ends stay put.
void TstStrokeQuality::theInkFilterKeepsACleanStrokesJudgement() {
    QFETCH(QString, letterName);
    QFETCH(int, stroke);
    const Letter& l = letter(letterName.toStdString());
    const std::vector<P> path = ToP(l.pattern.strokes[size_t(stroke)]);
    const double len = Length(path);
    const int samples = std::max(2, int(len * BoxPixels / 2));
    Rng unused(0);
    const StrokeLine dense = Draw(path, 0, len, 0.0, unused);
    StrokeLine clean;
    for (int k = 0; k <= samples; ++k)
        clean.points.push_back(dense.points[size_t(k * (int(dense.points.size()) - 1) / samples)]);

    Judge raw(l, true), filtered(l, false);
    float rawScore = 0, filteredScore = 0;
    const std::string rawVerdict = raw(clean, stroke, rawScore);
    const std::string filteredVerdict = filtered(clean, stroke, filteredScore);
    QCOMPARE(QString::fromStdString(rawVerdict), QStringLiteral("%1_OK").arg(stroke));
    QCOMPARE(QString::fromStdString(filteredVerdict), QString::fromStdString(rawVerdict));
    QVERIFY2(std::fabs(filteredScore - rawScore) <= 0.01f,
             qPrintable(QStringLiteral("%1 -> %2").arg(rawScore).arg(filteredScore)));

    const StrokeLine out = FilterInk(clean, float(1.0 / BoxPixels));
    const double px = 1.0 / BoxPixels;
    QVERIFY(distance(out.points.front(), clean.points.front()) < 0.5 * px);
    QVERIFY(distance(out.points.back(), clean.points.back()) < 0.5 * px);
}

void TstStrokeQuality::theInkFilterCutsHooksAndKeepsEnds() {
    // A straight stroke, in pixels, stays straight and keeps its ends.
    StrokeLine straight;
    for (int i = 0; i <= 40; ++i)
        straight.points.push_back({float(20 + 3 * i), float(50 + i)});
    const StrokeLine s = FilterInk(straight, 1.0f);
    QVERIFY(distance(s.points.front(), straight.points.front()) < 1e-3);
    QVERIFY(distance(s.points.back(), straight.points.back()) < 1e-3);
    for (const Point& p : s.points) // on the line y = 50 + (x - 20) / 3
        QVERIFY2(std::fabs(p.y - (50 + (p.x - 20) / 3)) < 1e-3, qPrintable(QString::number(p.x)));

    // The same stroke landing with a 4 px flick sideways and lifting with a 4 px one back: both go,
    // and the ends come back to the stroke's own ends within a pixel.
    StrokeLine hooked = straight;
    hooked.points.insert(hooked.points.begin(), {{17.0f, 54.0f}, {18.5f, 52.0f}});
    hooked.points.push_back({139.0f, 91.5f});
    hooked.points.push_back({138.0f, 93.0f});
    const StrokeLine h = FilterInk(hooked, 1.0f);
    QVERIFY2(distance(h.points.front(), straight.points.front()) <= 1.0,
             qPrintable(QStringLiteral("%1 %2").arg(h.points.front().x).arg(h.points.front().y)));
    QVERIFY2(distance(h.points.back(), straight.points.back()) <= 1.0,
             qPrintable(QStringLiteral("%1 %2").arg(h.points.back().x).arg(h.points.back().y)));

    // A sharp corner a long way from the ends is no hook: it stays where it was.
    StrokeLine corner;
    for (int i = 0; i <= 30; ++i)
        corner.points.push_back({50.0f, float(20 + 2 * i)});
    for (int i = 1; i <= 30; ++i)
        corner.points.push_back({float(50 + 2 * i), 80.0f});
    const StrokeLine c = FilterInk(corner, 1.0f);
    double nearest = 1e9;
    for (const Point& p : c.points)
        nearest = std::min(nearest, distance(p, {50.0f, 80.0f}));
    QVERIFY2(nearest < 1.5, qPrintable(QString::number(nearest)));
    QVERIFY(distance(c.points.front(), corner.points.front()) < 1e-3);
    QVERIFY(distance(c.points.back(), corner.points.back()) < 1e-3);

    // Too short to tell a hook from the stroke: left as drawn.
    const StrokeLine dot = line({{10, 10}, {11, 12}, {13, 12}});
    const StrokeLine d = FilterInk(dot, 1.0f);
    QCOMPARE(d.points.size(), dot.points.size());
    for (size_t i = 0; i < d.points.size(); ++i)
        QCOMPARE(d.points[i], dot.points[i]);
}

// A tick of a small letter in a syllable block is some 30 px long: drawn slanting, the pixel grid
// turns it into a staircase of 3 px steps, as large against the recogniser's chords as a long
// bar's wobble. The smoothing is never narrower than a pixel, so the steps go.
void TstStrokeQuality::theInkFilterSmoothsAShortTicksPixelSteps() {
    StrokeLine stairs;
    for (int x = 0; x <= 30; ++x)
        stairs.points.push_back({float(100 + x), float(100 + std::round(x / 3.0))});
    const StrokeLine s = FilterInk(stairs, 1.0f);
    const Point a = stairs.points.front(), b = stairs.points.back();
    double worst = 0; // from the chord between the stroke's ends, in pixels
    for (const Point& p : s.points)
        worst = std::max(
            worst, std::fabs(double(b.y - a.y) * (p.x - a.x) - double(b.x - a.x) * (p.y - a.y)) /
                       distance(a, b));
    QVERIFY2(worst < 0.1, qPrintable(QString::number(worst)));
}

void TstStrokeQuality::fragmentCheck_data() {
    QTest::addColumn<StrokeLine>("drawnStroke");
    QTest::addColumn<StrokeLine>("expected");
    QTest::addColumn<bool>("fragment");
    const StrokeLine bar = line({{0.2, 0.5}, {0.8, 0.5}});
    StrokeLine loop;
    for (int i = 0; i < 24; ++i)
        loop.points.push_back(
            {float(0.5 + 0.3 * std::cos(i * Pi / 12)), float(0.5 + 0.3 * std::sin(i * Pi / 12))});
    loop.closedLine = true;
    auto arc = [](double from, double to) {
        StrokeLine s;
        for (int i = 0; i <= 20; ++i) {
            const double a = (from + (to - from) * i / 20) * 2 * Pi;
            s.points.push_back({float(0.5 + 0.3 * std::cos(a)), float(0.5 + 0.3 * std::sin(a))});
        }
        return s;
    };
    QTest::newRow("a fifth of the bar") << line({{0.44, 0.5}, {0.56, 0.5}}) << bar << true;
    QTest::newRow("the whole bar") << line({{0.2, 0.5}, {0.8, 0.5}}) << bar << false;
    QTest::newRow("the bar drawn a little short and off")
        << line({{0.25, 0.53}, {0.74, 0.52}}) << bar << false;
    QTest::newRow("two fifths of the bar") << line({{0.3, 0.5}, {0.54, 0.5}}) << bar << false;
    // The short bar of ㅏ in a syllable block is a tenth of the box: drawn three fifths of its
    // length, as a hand's ends fall short, it is the bar; a fifth of it is not.
    const StrokeLine tick = line({{0.45, 0.5}, {0.55, 0.5}});
    QTest::newRow("a short bar drawn three fifths of its length")
        << line({{0.47, 0.5}, {0.53, 0.5}}) << tick << false;
    QTest::newRow("a fifth of a short bar") << line({{0.49, 0.5}, {0.51, 0.5}}) << tick << true;
    // Length that tremor adds does not make a fragment whole: a fifth of the bar that zigzags
    // over twice its length still lies along a fifth.
    StrokeLine zigzag;
    for (int i = 0; i <= 12; ++i)
        zigzag.points.push_back({float(0.44 + 0.01 * i), float(0.5 + (i % 2 ? 0.012 : -0.012))});
    QTest::newRow("a fifth of the bar, shaking") << zigzag << bar << true;
    QTest::newRow("a fifth of the loop") << arc(0.3, 0.5) << loop << true;
    QTest::newRow("a fifth of the loop across its start") << arc(-0.1, 0.1) << loop << true;
    QTest::newRow("the whole loop") << arc(0.0, 0.98) << loop << false;
}

void TstStrokeQuality::fragmentCheck() {
    QFETCH(StrokeLine, drawnStroke);
    QFETCH(StrokeLine, expected);
    QFETCH(bool, fragment);
    QCOMPARE(IsFragmentOf(drawnStroke, expected), fragment);
}

QTEST_GUILESS_MAIN(TstStrokeQuality)
#include "tst_stroke_quality.moc"
