// The drawing phase's judgement of a stroke within the letter being written: the letter's frame,
// the bands of size and place, both length rules, neighbouring parallel strokes, and letters
// written by people judged as their writers meant them.
#include "PhaseJudge.h"

#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/LetterJudge.h"
#include "drawing/recogniser/StrokeGeometry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <map>

using namespace sseugi::recogniser;
using namespace sseugi::recogniser::quality;

Q_DECLARE_METATYPE(sseugi::recogniser::StrokeLine)
Q_DECLARE_METATYPE(std::vector<sseugi::recogniser::StrokeLine>)
Q_DECLARE_METATYPE(sseugi::recogniser::StrokePattern)

namespace {

// Points every 0.01 along the corners' path, as a pointer would give them (unit square, y up).
StrokeLine path(std::initializer_list<Point> corners) {
    StrokeLine out;
    const std::vector<Point> c(corners);
    out.points.push_back(c.front());
    for (size_t i = 1; i < c.size(); ++i) {
        const float dx = c[i].x - c[i - 1].x, dy = c[i].y - c[i - 1].y;
        const int n = std::max(1, int(std::ceil(std::hypot(dx, dy) / 0.01f)));
        for (int k = 1; k <= n; ++k)
            out.points.push_back({c[i - 1].x + dx * k / n, c[i - 1].y + dy * k / n});
    }
    return out;
}

// The stroke as written in a letter drawn at `scale` about the box's middle and moved by (dx, dy).
StrokeLine placed(const StrokeLine& s, float scale, float dx = 0, float dy = 0) {
    StrokeLine out = s;
    for (Point& p : out.points)
        p = {0.5f + (p.x - 0.5f) * scale + dx, 0.5f + (p.y - 0.5f) * scale + dy};
    return out;
}

StrokeLine reversed(StrokeLine s) {
    std::reverse(s.points.begin(), s.points.end());
    return s;
}

// ㅏ as the course has it, more or less: a long vertical, then a short bar to its right.
const StrokeLine AVertical = path({{0.4f, 0.85f}, {0.4f, 0.15f}});
const StrokeLine ABar = path({{0.4f, 0.5f}, {0.65f, 0.5f}});
// ㅑ: a vertical and two bars, one above the other.
const StrokeLine YaUpper = path({{0.4f, 0.62f}, {0.65f, 0.62f}});
const StrokeLine YaLower = path({{0.4f, 0.38f}, {0.65f, 0.38f}});
// ㅎ's tick over a long bar.
const StrokeLine HTick = path({{0.5f, 0.9f}, {0.5f, 0.8f}});
const StrokeLine HBar = path({{0.2f, 0.7f}, {0.8f, 0.7f}});

// ㅜ: a long bar and a short stem hanging from it; ㅗ: a short stem standing on a long bar; ㅟ: a
// bar, its stem, and a long vertical to their right.
const StrokeLine UBar = path({{0.12f, 0.58f}, {0.88f, 0.58f}});
const StrokeLine UStem = path({{0.5f, 0.58f}, {0.5f, 0.3f}});
const StrokeLine OStem = path({{0.5f, 0.7f}, {0.5f, 0.42f}});
const StrokeLine OBar = path({{0.12f, 0.42f}, {0.88f, 0.42f}});
const StrokeLine WiBar = path({{0.12f, 0.6f}, {0.62f, 0.6f}});
const StrokeLine WiStem = path({{0.37f, 0.6f}, {0.37f, 0.3f}});
const StrokeLine WiLong = path({{0.76f, 0.88f}, {0.76f, 0.12f}});

StrokePattern letterOf(std::vector<StrokeLine> strokes) {
    StrokePattern p;
    p.id = "letter";
    for (StrokeLine& s : strokes) {
        StrokeLine sparse; // a pattern holds a few points, not a pointer's many
        sparse.points = {s.points.front(), s.points.back()};
        p.strokes.push_back(sparse);
    }
    return p;
}

constexpr float Pass = 0.845f;

// The verdict on `drawn` while `expected` is due, after `before` were accepted (all through the
// ink filter as the app gives them, on a 300 px box).
std::string judge(const StrokePattern& letter, const std::vector<StrokeLine>& before,
                  const StrokeLine& drawn, bool strict = false) {
    LetterJudge j(letter);
    std::vector<StrokeLine> accepted;
    for (const StrokeLine& s : before)
        accepted.push_back(FilterInk(s, 1.0f / 300));
    return j.Judge(FilterInk(drawn, 1.0f / 300), int(before.size()), accepted, Pass, strict).id;
}

} // namespace

class TstLetterJudge : public QObject {
    Q_OBJECT

private slots:
    void theLetterFrame_data();
    void theLetterFrame();
    void strokeLengthBothWays_data();
    void strokeLengthBothWays();
    void aStemRunsOnFromItsBar_data();
    void aStemRunsOnFromItsBar();
    void onItsSideOfTheEarlierStrokes_data();
    void onItsSideOfTheEarlierStrokes();
    void aSlantIsNotDrawnUpright_data();
    void aSlantIsNotDrawnUpright();
    void theCoursesStems_data();
    void theCoursesStems();
    void parallelStrokesByTheirPlace_data();
    void parallelStrokesByTheirPlace();
    void aShortDotCoversItsStroke();
    void peoplesLettersAreJudgedAsMeant_data();
    void peoplesLettersAreJudgedAsMeant();
};

// ㅏ written whole: the first stroke with the band's tolerance, the second in the frame the first
// set. What is right in proportion is taken wherever and however large it is written within
// reason; what is out of proportion, out of place or far outside is a size or position error
// naming the stroke; strict judges on the box's own coordinates.
void TstLetterJudge::theLetterFrame_data() {
    QTest::addColumn<StrokeLine>("first");
    QTest::addColumn<StrokeLine>("second");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("firstVerdict");
    QTest::addColumn<QString>("secondVerdict");
    QTest::newRow("on its spot") << AVertical << ABar << false << "0_OK"
                                 << "1_OK";
    QTest::newRow("small") << placed(AVertical, 0.75f) << placed(ABar, 0.75f) << false << "0_OK"
                           << "1_OK";
    QTest::newRow("offset") << placed(AVertical, 1, 0.1f, -0.1f) << placed(ABar, 1, 0.1f, -0.1f)
                            << false << "0_OK"
                            << "1_OK";
    QTest::newRow("small and offset") << placed(AVertical, 0.8f, -0.1f, 0.08f)
                                      << placed(ABar, 0.8f, -0.1f, 0.08f) << false << "0_OK"
                                      << "1_OK";
    QTest::newRow("large") << placed(AVertical, 1.2f) << placed(ABar, 1.2f) << false << "0_OK"
                           << "1_OK";
    // Out of proportion: the bar twice as long against the vertical, or far from it.
    QTest::newRow("second far too long")
        << placed(AVertical, 0.8f) << placed(path({{0.4f, 0.5f}, {0.9f, 0.5f}}), 0.8f) << false
        << "0_OK"
        << "1_PosNG";
    QTest::newRow("second in the wrong place")
        << AVertical << path({{0.6f, 0.25f}, {0.85f, 0.25f}}) << false << "0_OK"
        << "1_PosNG";
    QTest::newRow("second twice the size of the first")
        << placed(AVertical, 0.6f) << placed(ABar, 1.2f) << false << "0_OK"
        << "1_PosNG";
    // Far outside the letter's box: a third of the size in a corner.
    QTest::newRow("first far outside")
        << placed(AVertical, 0.3f, -0.35f, -0.3f) << ABar << false << "0_PosNG"
        << "";
    // The fixed area: the small letter is not on its spot.
    QTest::newRow("strict, small and offset")
        << placed(AVertical, 0.7f, 0.14f, -0.1f) << placed(ABar, 0.7f, 0.14f, -0.1f) << true
        << "0_PosNG"
        << "";
    QTest::newRow("small and offset, in the frame")
        << placed(AVertical, 0.7f, 0.14f, -0.1f) << placed(ABar, 0.7f, 0.14f, -0.1f) << false
        << "0_OK"
        << "1_OK";
    QTest::newRow("strict, on its spot") << AVertical << ABar << true << "0_OK"
                                         << "1_OK";
}

void TstLetterJudge::theLetterFrame() {
    QFETCH(StrokeLine, first);
    QFETCH(StrokeLine, second);
    QFETCH(bool, strict);
    QFETCH(QString, firstVerdict);
    QFETCH(QString, secondVerdict);
    const StrokePattern a = letterOf({AVertical, ABar});
    QCOMPARE(QString::fromStdString(judge(a, {}, first, strict)), firstVerdict);
    if (!secondVerdict.isEmpty())
        QCOMPARE(QString::fromStdString(judge(a, {first}, second, strict)), secondVerdict);
}

// A piece of a stroke and a stroke far longer than the one due are both the right shape at the
// wrong size, never the stroke; a stroke a little long or short is the stroke.
void TstLetterJudge::strokeLengthBothWays_data() {
    QTest::addColumn<StrokeLine>("drawn");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("the tick") << HTick << "0_OK";
    QTest::newRow("the tick a little long") << path({{0.5f, 0.92f}, {0.5f, 0.79f}}) << "0_OK";
    QTest::newRow("a long bar down in the tick's place")
        << path({{0.5f, 0.98f}, {0.5f, 0.62f}}) << "0_PosNG";
    QTest::newRow("a fifth of the tick") << path({{0.5f, 0.86f}, {0.5f, 0.84f}}) << "0_PosNG";
    QTest::newRow("the tick reversed") << reversed(HTick) << "0_DirNG";
}

void TstLetterJudge::strokeLengthBothWays() {
    QFETCH(StrokeLine, drawn);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(judge(letterOf({HTick, HBar}), {}, drawn)), verdict);
}

// A vowel's short stem may run on away from its bar, as people write ㅜ and ㅗ alone, up to
// StemStretch; where it meets the bar still counts, and so does its direction. Drawn short, it
// still hangs from its bar. The bar before it
// tells the letter's width, not its height, and a long stem accepted first does not make the
// letter large for the bar after it.
void TstLetterJudge::aStemRunsOnFromItsBar_data() {
    QTest::addColumn<StrokePattern>("letter");
    QTest::addColumn<std::vector<StrokeLine>>("before");
    QTest::addColumn<StrokeLine>("drawn");
    QTest::addColumn<QString>("verdict");
    const StrokePattern u = letterOf({UBar, UStem}), o = letterOf({OStem, OBar}),
                        wi = letterOf({WiBar, WiStem, WiLong});
    const std::vector<StrokeLine> bar{UBar};
    QTest::newRow("u: the stem") << u << bar << UStem << "1_OK";
    QTest::newRow("u: the stem twice as long")
        << u << bar << path({{0.5f, 0.58f}, {0.5f, 0.02f}}) << "1_OK";
    QTest::newRow("u: small and offset, the stem twice as long")
        << u << std::vector<StrokeLine>{placed(UBar, 0.8f, 0.05f, 0.1f)}
        << placed(path({{0.5f, 0.58f}, {0.5f, 0.02f}}), 0.8f, 0.05f, 0.1f) << "1_OK";
    QTest::newRow("u: the stem three times as long")
        << u << std::vector<StrokeLine>{placed(UBar, 0.6f)}
        << placed(path({{0.5f, 0.58f}, {0.5f, -0.26f}}), 0.6f) << "1_PosNG";
    QTest::newRow("u: twice as long, drawn up to the bar")
        << u << bar << path({{0.5f, 0.02f}, {0.5f, 0.58f}}) << "1_DirNG";
    QTest::newRow("u: a long vertical across the bar")
        << u << bar << path({{0.5f, 0.88f}, {0.5f, 0.12f}}) << "1_PosNG";
    QTest::newRow("u: twice as long, off to the bar's end")
        << u << bar << path({{0.8f, 0.58f}, {0.8f, 0.02f}}) << "1_PosNG";
    // A short piece lower down is no stem, though long enough not to be a fragment of it.
    QTest::newRow("u: the stem drawn short from the bar")
        << u << bar << path({{0.5f, 0.58f}, {0.5f, 0.43f}}) << "1_OK";
    QTest::newRow("u: the stem whole, a little below the bar")
        << u << bar << path({{0.5f, 0.52f}, {0.5f, 0.24f}}) << "1_OK";
    QTest::newRow("u: a short piece of the stem, clear of the bar")
        << u << bar << path({{0.5f, 0.48f}, {0.5f, 0.33f}}) << "1_PosNG";
    QTest::newRow("u: small and offset, a short piece clear of the bar")
        << u << std::vector<StrokeLine>{placed(UBar, 0.8f, 0.05f, 0.1f)}
        << placed(path({{0.5f, 0.48f}, {0.5f, 0.33f}}), 0.8f, 0.05f, 0.1f) << "1_PosNG";
    QTest::newRow("o: the stem twice as long, first")
        << o << std::vector<StrokeLine>{} << path({{0.5f, 0.98f}, {0.5f, 0.42f}}) << "0_OK";
    QTest::newRow("o: the bar after a long stem")
        << o << std::vector<StrokeLine>{path({{0.5f, 0.98f}, {0.5f, 0.42f}})} << OBar << "1_OK";
    QTest::newRow("wi: the stem twice as long")
        << wi << std::vector<StrokeLine>{WiBar} << path({{0.37f, 0.6f}, {0.37f, 0.0f}}) << "1_OK";
    QTest::newRow("wi: the long vertical while the stem is due")
        << wi << std::vector<StrokeLine>{WiBar} << WiLong << "2_OK";
}

void TstLetterJudge::aStemRunsOnFromItsBar() {
    QFETCH(StrokePattern, letter);
    QFETCH(std::vector<StrokeLine>, before);
    QFETCH(StrokeLine, drawn);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(judge(letter, before, drawn)), verdict);
}

// A stroke that lies beside an earlier one must be drawn on its side of it, however near: ㅏ's bar
// left of its vertical is ㅓ's, not a ㅏ written a little off.
void TstLetterJudge::onItsSideOfTheEarlierStrokes_data() {
    QTest::addColumn<StrokePattern>("letter");
    QTest::addColumn<std::vector<StrokeLine>>("before");
    QTest::addColumn<StrokeLine>("drawn");
    QTest::addColumn<QString>("verdict");
    const StrokePattern a = letterOf({AVertical, ABar}), u = letterOf({UBar, UStem});
    const StrokeLine leftBar = path({{0.2f, 0.5f}, {0.46f, 0.5f}});
    QTest::newRow("a: the bar right of the vertical")
        << a << std::vector<StrokeLine>{AVertical} << ABar << "1_OK";
    QTest::newRow("a: the bar a little right, short")
        << a << std::vector<StrokeLine>{AVertical} << path({{0.43f, 0.5f}, {0.6f, 0.5f}}) << "1_OK";
    QTest::newRow("a: the bar left of the vertical")
        << a << std::vector<StrokeLine>{AVertical} << leftBar << "1_PosNG";
    QTest::newRow("a: small and offset, the bar left of the vertical")
        << a << std::vector<StrokeLine>{placed(AVertical, 0.8f, 0.1f, -0.05f)}
        << placed(leftBar, 0.8f, 0.1f, -0.05f) << "1_PosNG";
    // A bar springs from its vertical: left open by a little, as people leave it, it is the bar;
    // floating clear of it, it is out of place.
    QTest::newRow("a: the bar a little clear of the vertical")
        << a << std::vector<StrokeLine>{AVertical} << path({{0.47f, 0.5f}, {0.7f, 0.5f}}) << "1_OK";
    QTest::newRow("a: the bar floating clear of the vertical")
        << a << std::vector<StrokeLine>{AVertical} << path({{0.58f, 0.5f}, {0.8f, 0.5f}})
        << "1_PosNG";
    // ㅘ's long vertical stays clear of its ㅗ: through the bar's end, as a bar run on a little
    // past it, it is still the vertical; cutting through the bar, it is out of place.
    const StrokeLine waStem = path({{0.34f, 0.64f}, {0.34f, 0.42f}}),
                     waBar = path({{0.12f, 0.42f}, {0.58f, 0.42f}});
    const StrokePattern wa = letterOf({waStem, waBar, path({{0.66f, 0.88f}, {0.66f, 0.12f}}),
                                       path({{0.66f, 0.56f}, {0.88f, 0.56f}})});
    QTest::newRow("wa: the long vertical a little left")
        << wa << std::vector<StrokeLine>{waStem, waBar} << path({{0.6f, 0.88f}, {0.6f, 0.12f}})
        << "2_OK";
    QTest::newRow("wa: the long vertical through the bar's end")
        << wa << std::vector<StrokeLine>{waStem, waBar} << path({{0.55f, 0.88f}, {0.55f, 0.12f}})
        << "2_OK";
    QTest::newRow("wa: the long vertical cutting through the bar")
        << wa << std::vector<StrokeLine>{waStem, waBar} << path({{0.46f, 0.88f}, {0.46f, 0.12f}})
        << "2_PosNG";
    QTest::newRow("u: the stem above the bar")
        << u << std::vector<StrokeLine>{UBar} << path({{0.5f, 0.8f}, {0.5f, 0.54f}}) << "1_PosNG";
}

void TstLetterJudge::onItsSideOfTheEarlierStrokes() {
    QFETCH(StrokePattern, letter);
    QFETCH(std::vector<StrokeLine>, before);
    QFETCH(StrokeLine, drawn);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(judge(letter, before, drawn)), verdict);
}

// ㅅ's legs slant about 27 degrees off the vertical, all the recogniser's tolerance for a turned
// line: a vertical in a leg's place is another stroke, while a leg written steeper than its
// pattern, as people do, is still that leg.
void TstLetterJudge::aSlantIsNotDrawnUpright_data() {
    QTest::addColumn<StrokePattern>("letter");
    QTest::addColumn<std::vector<StrokeLine>>("before");
    QTest::addColumn<StrokeLine>("drawn");
    QTest::addColumn<QString>("verdict");
    const StrokeLine left = path({{0.5f, 0.85f}, {0.15f, 0.15f}});
    const StrokeLine right = path({{0.36f, 0.57f}, {0.85f, 0.15f}});
    const StrokePattern s = letterOf({left, right});
    QTest::newRow("the left leg") << s << std::vector<StrokeLine>{} << left << "0_OK";
    QTest::newRow("the left leg, twice as steep")
        << s << std::vector<StrokeLine>{} << path({{0.42f, 0.85f}, {0.24f, 0.15f}}) << "0_OK";
    QTest::newRow("a vertical for the left leg")
        << s << std::vector<StrokeLine>{} << path({{0.33f, 0.85f}, {0.33f, 0.15f}}) << "";
    QTest::newRow("the right leg, steeper")
        << s << std::vector<StrokeLine>{left} << path({{0.4f, 0.57f}, {0.8f, 0.15f}}) << "1_OK";
    // The other way round: a vertical stands upright, so ㅅ's leg, which leans 27 degrees, is
    // not ㅏ's vertical, while a vertical leaning as people lean theirs still is. ㅍ's
    // legs, held between its bars, may lean in toward each other, as people write them.
    const StrokePattern a = letterOf({AVertical, ABar});
    QTest::newRow("a: the vertical leaning 14 degrees")
        << a << std::vector<StrokeLine>{} << path({{0.49f, 0.85f}, {0.31f, 0.15f}}) << "0_OK";
    QTest::newRow("a: a leg of s for the vertical")
        << a << std::vector<StrokeLine>{} << path({{0.57f, 0.85f}, {0.22f, 0.15f}}) << "";
    const StrokeLine pTop = path({{0.18f, 0.76f}, {0.82f, 0.76f}});
    const StrokePattern p =
        letterOf({pTop, path({{0.36f, 0.76f}, {0.36f, 0.26f}}),
                  path({{0.64f, 0.76f}, {0.64f, 0.26f}}), path({{0.14f, 0.26f}, {0.86f, 0.26f}})});
    QTest::newRow("p: the left leg leaning in 25 degrees")
        << p << std::vector<StrokeLine>{pTop} << path({{0.25f, 0.76f}, {0.47f, 0.28f}}) << "1_OK";
    // ㅈ's first stroke, a bar and a slant, ends below where it starts only by its shape's
    // chance: it is no vertical, and written with its slant a little steeper, so that its ends
    // lean apart, it is still that stroke.
    StrokePattern j = letterOf({path({{0.5f, 0.5f}, {0.8f, 0.15f}})});
    StrokeLine barAndSlant; // its corner kept, as the course's pattern has it
    barAndSlant.points = {{0.2f, 0.8f}, {0.75f, 0.8f}, {0.2f, 0.15f}};
    j.strokes.insert(j.strokes.begin(), barAndSlant);
    QTest::newRow("j: the bar and slant, its slant steeper")
        << j << std::vector<StrokeLine>{} << path({{0.2f, 0.8f}, {0.75f, 0.8f}, {0.48f, 0.15f}})
        << "0_OK";
}

void TstLetterJudge::aSlantIsNotDrawnUpright() {
    QFETCH(StrokePattern, letter);
    QFETCH(std::vector<StrokeLine>, before);
    QFETCH(StrokeLine, drawn);
    QFETCH(QString, verdict);
    QCOMPARE(QString::fromStdString(judge(letter, before, drawn)), verdict);
}

// Which strokes of the course's letters are stems, and at which end they meet their bar: the
// stems of the vowels with a bar, never a tick above a bar (ㅎ), a vertical closed by bars at both
// ends (ㅍ) or one standing on a shorter bar (ㅂ).
void TstLetterJudge::theCoursesStems_data() {
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<QString>("stems");
    QTest::newRow("ㅜ") << "u"
                        << "-S";
    QTest::newRow("ㅠ") << "yu"
                        << "-SS";
    QTest::newRow("ㅗ") << "o"
                        << "E-";
    QTest::newRow("ㅛ") << "yo"
                        << "EE-";
    QTest::newRow("ㅚ") << "oe"
                        << "E--";
    QTest::newRow("ㅟ") << "wi"
                        << "-S-";
    QTest::newRow("ㅞ") << "we"
                        << "-S---";
    QTest::newRow("ㅏ") << "a"
                        << "--";
    QTest::newRow("ㅎ") << "h"
                        << "---";
    QTest::newRow("ㅊ") << "ch"
                        << "---";
    QTest::newRow("ㅍ") << "p"
                        << "----";
    QTest::newRow("ㅂ") << "b"
                        << "----";
    QTest::newRow("ㅁ") << "m"
                        << "---";
}

void TstLetterJudge::theCoursesStems() {
    QFETCH(QString, letterName);
    QFETCH(QString, stems);
    std::vector<Letter> course;
    QVERIFY(LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/Hangul", course));
    for (const Letter& l : course) {
        if (l.name != letterName.toStdString())
            continue;
        QString got;
        for (StemEnd e : StemEndsOf(l.pattern))
            got += e == StemEnd::Start ? 'S' : e == StemEnd::End ? 'E' : '-';
        QCOMPARE(got, stems);
        return;
    }
    QFAIL("no such letter");
}

// ㅑ's two bars run alike: whichever is drawn, its place in the letter's frame tells which it is,
// however small or off centre the letter.
void TstLetterJudge::parallelStrokesByTheirPlace_data() {
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::newRow("on its spot") << 1.0f << 0.0f << 0.0f;
    QTest::newRow("small") << 0.75f << 0.0f << 0.0f;
    QTest::newRow("small, low") << 0.8f << 0.05f << -0.1f;
    QTest::newRow("large, high") << 1.15f << -0.05f << 0.08f;
}

void TstLetterJudge::parallelStrokesByTheirPlace() {
    QFETCH(float, scale);
    QFETCH(float, dx);
    QFETCH(float, dy);
    const StrokePattern ya = letterOf({AVertical, YaUpper, YaLower});
    const StrokeLine vertical = placed(AVertical, scale, dx, dy);
    const StrokeLine upper = placed(YaUpper, scale, dx, dy);
    const StrokeLine lower = placed(YaLower, scale, dx, dy);
    QCOMPARE(judge(ya, {vertical}, upper), std::string("1_OK"));
    QCOMPARE(judge(ya, {vertical}, lower), std::string("2_OK")); // the lower one, not the upper
    QCOMPARE(judge(ya, {vertical, upper}, lower), std::string("2_OK"));
    QCOMPARE(judge(ya, {vertical, upper}, upper), std::string("1_OK"));
    // The course's ㄹ: its middle bar against the bars of the strokes before and after it, runs
    // of strokes that turn a corner. Down where the lower corner's bar goes it is not the middle
    // bar; a little low, it still is.
    static std::vector<Letter> course;
    if (course.empty())
        QVERIFY(LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/Hangul", course));
    const auto r =
        std::find_if(course.begin(), course.end(), [](const Letter& l) { return l.name == "r"; });
    QVERIFY(r != course.end());
    FramedJudge rJudge(*r);
    const StrokeLine turn =
        placed(path({{0.22f, 0.85f}, {0.76f, 0.85f}, {0.76f, 0.52f}}), scale, dx, dy);
    auto middleBar = [&](float y, float from, float to) {
        float score = 0;
        return rJudge(placed(path({{from, y}, {to, y}}), scale, dx, dy), 1, {turn}, score);
    };
    QCOMPARE(middleBar(0.52f, 0.24f, 0.76f), std::string("1_OK"));
    QCOMPARE(middleBar(0.44f, 0.24f, 0.76f), std::string("1_OK"));
    QVERIFY(middleBar(0.26f, 0.14f, 0.86f) != "1_OK");
}

// A dot of three samples lies along the whole of its short stroke: the covered share is measured
// along its path, not at its few samples.
void TstLetterJudge::aShortDotCoversItsStroke() {
    StrokeLine dot;
    dot.points = {{0.5f, 0.52f}, {0.5f, 0.51f}, {0.5f, 0.5f}};
    StrokeLine expected;
    expected.points = {{0.5f, 0.52f}, {0.5f, 0.5f}};
    QVERIFY2(CoveredShare(dot, expected) > 0.9,
             qPrintable(QString::number(CoveredShare(dot, expected))));
    QVERIFY(!IsFragmentOf(dot, expected));
}

// Letters written by people (tests/data/strokes/people.jsonl), the hardest letters of the course:
// every stroke of a letter written in the standard order and direction is accepted with the
// writer's strokes before it on the page; a stroke written where another was due is not taken for
// the one due, and a reversed stroke is never accepted as a stroke drawn forwards.
void TstLetterJudge::peoplesLettersAreJudgedAsMeant_data() {
    QTest::addColumn<QString>("letterName");
    QTest::addColumn<int>("due");
    QTest::addColumn<QString>("meant");
    QTest::addColumn<StrokeLine>("drawn");
    QTest::addColumn<std::vector<StrokeLine>>("before");
    QTest::addColumn<double>("boxPixels");
    QFile f(QStringLiteral(SSEUGI_TEST_DATA "/strokes/people.jsonl"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    struct Row {
        QJsonObject o;
        StrokeLine drawn;
    };
    std::vector<Row> rows;
    std::map<std::pair<QString, int>, std::map<int, StrokeLine>> written;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine().trimmed();
        if (line.isEmpty())
            continue;
        Row r{QJsonDocument::fromJson(line).object(), {}};
        for (const QJsonValue& pv : r.o.value("strokes").toArray().last().toArray())
            r.drawn.points.push_back(
                {float(pv.toArray().at(0).toDouble()), float(pv.toArray().at(1).toDouble())});
        // A stroke written out of order still shows where its writer put it in the letter.
        const QString meant = r.o.value("meant").toString();
        auto& mine = written[{r.o.value("pattern").toString(), r.o.value("writer").toInt()}];
        const int stroke = r.o.value("stroke").toInt();
        if (meant == QLatin1String("correct") ||
            (meant == QLatin1String("other") && !mine.count(stroke)))
            mine[stroke] = r.drawn;
        rows.push_back(std::move(r));
    }
    QVERIFY(rows.size() >= 30);
    for (const Row& r : rows) {
        const QString pattern = r.o.value("pattern").toString();
        const int writer = r.o.value("writer").toInt(), due = r.o.value("strokeIndex").toInt();
        const QString meant = r.o.value("meant").toString();
        std::vector<StrokeLine> before;
        const auto& mine = written[{pattern, writer}];
        for (int k = 0; k < due && mine.count(k); ++k)
            before.push_back(mine.at(k));
        QTest::addRow("%s writer %d stroke %d due %d %s", qPrintable(pattern), writer,
                      r.o.value("stroke").toInt(), due, qPrintable(meant))
            << pattern << due << meant << r.drawn << before << r.o.value("boxPixels").toDouble();
    }
}

void TstLetterJudge::peoplesLettersAreJudgedAsMeant() {
    QFETCH(QString, letterName);
    QFETCH(int, due);
    QFETCH(QString, meant);
    QFETCH(StrokeLine, drawn);
    QFETCH(std::vector<StrokeLine>, before);
    QFETCH(double, boxPixels);
    static std::vector<Letter> course;
    if (course.empty())
        QVERIFY(LoadPatterns(SSEUGI_CONTENT_DIR "/Patterns/Hangul", course));
    const Letter* letter = nullptr;
    for (const Letter& l : course)
        if (l.name == letterName.toStdString())
            letter = &l;
    QVERIFY(letter);
    FramedJudge judge(*letter);
    float score = 0;
    const QString got = QString::fromStdString(judge(drawn, due, before, score, boxPixels));
    const QString why = QStringLiteral("%1 (score %2)").arg(got).arg(score);
    if (meant == QLatin1String("correct"))
        QVERIFY2(got == QStringLiteral("%1_OK").arg(due), qPrintable(why));
    else if (meant == QLatin1String("other"))
        QVERIFY2(got != QStringLiteral("%1_OK").arg(due), qPrintable(why));
    else
        QVERIFY2(!got.endsWith(QLatin1String("_OK")), qPrintable(why));
}

QTEST_APPLESS_MAIN(TstLetterJudge)
#include "tst_letter_judge.moc"
