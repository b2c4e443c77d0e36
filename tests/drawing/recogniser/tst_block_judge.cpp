// A syllable block judged in two stages, its stroke's own letter first and the whole block only
// for a stroke its letter refuses, against the block judged whole as one letter, on the course's
// own letters and position variants; the part of a letter's judge the first stage is; and the
// frame of the accepted strokes, fitted again when one of them changed.
#include "core/PatternFolder.h"
#include "drawing/recogniser/BlockJudge.h"
#include "drawing/recogniser/LetterJudge.h"
#include "hangul/Syllable.h"

#include <QTest>
#include <algorithm>
#include <bit>
#include <cstdint>

using namespace sseugi;
using namespace sseugi::recogniser;

namespace {

struct Course {
    std::map<std::string, StrokePattern> letters =
        readPatternFolder(QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul"));
    std::map<std::string, StrokePattern> variants = readPatternFolder(
        QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/Hangul/Variants"), "Variants/");
    hangul::PatternSource source = hangul::folderSource(letters, variants);

    hangul::BlockPattern block(char32_t syllable) const {
        return *hangul::composeBlock(syllable, source);
    }
};

const Course& course() {
    static const Course c;
    return c;
}

std::vector<int> letterStarts(const hangul::BlockPattern& b) {
    std::vector<int> out;
    for (const hangul::BlockStrokes& l : b.letters)
        out.push_back(l.firstStroke);
    return out;
}

// The block as a learner writes it a little small and off the middle (`small`), so that the frame
// the accepted strokes set is not the identity, or on the spot. The strict judgement has no frame
// and takes the box's own coordinates: written small, a stroke there may lie nearer the one due
// and still match another letter's stroke better.
StrokeLine written(StrokeLine s, bool small, bool reversed = false) {
    if (small)
        for (Point& p : s.points)
            p = {0.9f * p.x + 0.04f, 0.9f * p.y + 0.02f};
    if (reversed)
        std::reverse(s.points.begin(), s.points.end());
    return s;
}

std::vector<LetterSize> letterSizes(const hangul::BlockPattern& b) {
    std::vector<LetterSize> out;
    for (const hangul::BlockStrokes& l : b.letters) {
        const hangul::Region& r = b.block.letters[std::size_t(l.letter)].region;
        out.push_back({float(r.w), float(r.h)});
    }
    return out;
}

// The first `share` of a stroke's length, drawn on it.
StrokeLine piece(const StrokeLine& s, double share) {
    double whole = 0;
    for (std::size_t k = 1; k < s.points.size(); ++k)
        whole += std::hypot(s.points[k].x - s.points[k - 1].x, s.points[k].y - s.points[k - 1].y);
    StrokeLine out;
    double left = share * whole;
    out.points.push_back(s.points.front());
    for (std::size_t k = 1; k < s.points.size() && left > 0; ++k) {
        const Point a = s.points[k - 1], b = s.points[k];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double f = len > left ? left / len : 1.0;
        out.points.push_back({float(a.x + (b.x - a.x) * f), float(a.y + (b.y - a.y) * f)});
        left -= len;
    }
    return out;
}

std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

QString describe(const StrokeVerdict& v) {
    return QStringLiteral("%1 (%2)")
        .arg(QString::fromStdString(v.id))
        .arg(double(v.score), 0, 'g', 9);
}

// Every stroke of the block drawn, forwards and backwards, while each stroke is due with the
// strokes before it accepted: the verdicts of `judge` against those of the block judged whole.
// Returns the first difference, or nothing.
template <typename Judge>
QString firstDifference(Judge& judge, const StrokePattern& block, bool strict, bool small) {
    LetterJudge whole(block);
    whole.setEndAllowances(judge.whole().endAllowances());
    const int n = int(block.strokes.size());
    for (int due = 0; due < n; ++due) {
        std::vector<StrokeLine> accepted;
        for (int k = 0; k < due; ++k)
            accepted.push_back(written(block.strokes[std::size_t(k)], small));
        for (int drawn = 0; drawn < n; ++drawn)
            for (bool reversed : {false, true}) {
                const StrokeLine s = written(block.strokes[std::size_t(drawn)], small, reversed);
                const float pass = 0.8f;
                const StrokeVerdict want = whole.Judge(s, due, accepted, pass, strict);
                const StrokeVerdict got = judge.Judge(s, due, accepted, pass, strict);
                if (got.id != want.id || (want.accepted() && bits(got.score) != bits(want.score)))
                    return QStringLiteral("stroke %1 due, stroke %2%3 drawn: %4, whole %5")
                        .arg(due)
                        .arg(drawn)
                        .arg(reversed ? QStringLiteral(" reversed") : QString())
                        .arg(describe(got), describe(want));
            }
    }
    return {};
}

} // namespace

class TestBlockJudge : public QObject {
    Q_OBJECT

private slots:
    void twoStagesNameWhatTheWholeBlockNames_data();
    void twoStagesNameWhatTheWholeBlockNames();
    void lettersOutOfOrderLeaveTheBlockWhole_data();
    void lettersOutOfOrderLeaveTheBlockWhole();
    void aPartAnswersForItsOwnStrokesOnly();
    void aShortStrokeIsMeasuredInItsLettersBox_data();
    void aShortStrokeIsMeasuredInItsLettersBox();
    void theFrameFollowsAChangedStroke();
};

void TestBlockJudge::twoStagesNameWhatTheWholeBlockNames_data() {
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("small");
    // Each shape of block, clusters, loops (ㅇ ㅎ) and letters from position variants.
    for (const char* s : {"가", "고", "과", "각", "곡", "곽", "닭", "읽", "값", "뷁", "한", "않",
                          "꽃", "싸", "찌", "친", "이", "의"}) {
        QTest::addRow("%s", s) << QString::fromUtf8(s) << false << true;
        QTest::addRow("%s strict", s) << QString::fromUtf8(s) << true << false;
        // Written small, ㅂ's lowest bar of 뷁 lies nearer ㅜ's bar and matches its own better.
        QTest::addRow("%s strict, written small", s) << QString::fromUtf8(s) << true << true;
    }
}

// The right stroke is taken as the whole block takes it, and every other stroke, of its own
// letter or another, reversed or not, gets the whole block's verdict: the first stage only ever
// takes the stroke due, and what it refuses is named by the second.
void TestBlockJudge::twoStagesNameWhatTheWholeBlockNames() {
    QFETCH(QString, syllable);
    QFETCH(bool, strict);
    QFETCH(bool, small);
    const hangul::BlockPattern b = course().block(char32_t(syllable.toUcs4().front()));
    // Each letter's place given, as the words' area gives it.
    BlockJudge judge(b.pattern, letterStarts(b), letterSizes(b));
    QCOMPARE(judge.letterCount(), int(b.letters.size()));
    const QString diff = firstDifference(judge, b.pattern, strict, small);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestBlockJudge::lettersOutOfOrderLeaveTheBlockWhole_data() {
    QTest::addColumn<std::vector<int>>("starts");
    QTest::addColumn<int>("letters");
    QTest::newRow("none") << std::vector<int>{} << 1;
    QTest::newRow("not from the first stroke") << std::vector<int>{2, 5} << 1;
    QTest::newRow("a letter twice") << std::vector<int>{0, 0, 4} << 2;
    QTest::newRow("going back") << std::vector<int>{0, 6, 3} << 2;
    QTest::newRow("past the last stroke") << std::vector<int>{0, 4, 99} << 2;
}

// Starts that do not describe the block's letters are left out, never read past the block's
// strokes: at worst the block is judged whole, with the whole block's verdicts.
void TestBlockJudge::lettersOutOfOrderLeaveTheBlockWhole() {
    QFETCH(std::vector<int>, starts);
    QFETCH(int, letters);
    const hangul::BlockPattern b = course().block(U'뷁');
    BlockJudge judge(b.pattern, starts);
    QCOMPARE(judge.letterCount(), letters);
    const QString diff = firstDifference(judge, b.pattern, false, true);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestBlockJudge::aPartAnswersForItsOwnStrokesOnly() {
    const hangul::BlockPattern b = course().block(U'뷁'); // ㅂ 0-3, ㅞ 4-8, ㄹ 9-11, ㄱ 12
    LetterJudge whole(b.pattern);
    LetterJudge we(whole, 4, 5);
    std::vector<std::string> ids;
    for (const StrokePattern& p : we.strokePatterns())
        ids.push_back(p.id);
    QCOMPARE(ids, (std::vector<std::string>{"4_OK", "4_DirNG", "5_OK", "5_DirNG", "6_OK", "6_DirNG",
                                            "7_OK", "7_DirNG", "8_OK", "8_DirNG"}));
    std::vector<StrokeLine> accepted(b.pattern.strokes.begin(), b.pattern.strokes.begin() + 6);
    // Its own stroke by the whole's number; a stroke due outside it is not its to judge.
    QCOMPARE(we.Judge(b.pattern.strokes[6], 6, accepted, 0.8f, false).id, std::string("6_OK"));
    accepted.resize(2);
    QVERIFY(!we.Judge(b.pattern.strokes[2], 2, accepted, 0.8f, false).accepted());
    // Out of range, clamped to the letter's strokes.
    LetterJudge beyond(whole, 12, 5);
    QCOMPARE(beyond.strokePatterns().size(), std::size_t(2));
}

void TestBlockJudge::aShortStrokeIsMeasuredInItsLettersBox_data() {
    QTest::addColumn<double>("share");
    QTest::addColumn<bool>("taken");
    // ㅏ's bar of 가 is a third as long as the bar of ㅏ written alone.
    QTest::newRow("a bar drawn a little under half its length") << 0.48 << true;
    QTest::newRow("a fifth of a bar") << 0.2 << false;
}

// A piece of ㅏ's short bar in 가 is judged as the same share of the bar of ㅏ written alone: the
// fragment check leaves out at its ends what it leaves out in the letter's own box, and both
// stages agree. With the box's allowance, the block's bar drawn a little under half its length
// lost a sixth of its path at each end and was a fragment of itself.
void TestBlockJudge::aShortStrokeIsMeasuredInItsLettersBox() {
    QFETCH(double, share);
    QFETCH(bool, taken);
    const hangul::BlockPattern b = course().block(U'가');
    const StrokePattern& a = course().letters.at("a");
    const int bar = b.letters[1].firstStroke + 1;
    LetterJudge alone(a);
    const StrokeVerdict inLetter =
        alone.Judge(piece(a.strokes[1], share), 1, {a.strokes[0]}, 0.8f, false);
    QCOMPARE(inLetter.id, std::string(taken ? "1_OK" : "1_PosNG"));

    BlockJudge judge(b.pattern, letterStarts(b), letterSizes(b));
    const std::vector<StrokeLine> before(b.pattern.strokes.begin(),
                                         b.pattern.strokes.begin() + bar);
    const StrokeLine drawn = piece(b.pattern.strokes[std::size_t(bar)], share);
    const std::string want = std::to_string(bar) + (taken ? "_OK" : "_PosNG");
    QCOMPARE(judge.Judge(drawn, bar, before, 0.8f, false).id, want);
    LetterJudge whole(b.pattern);
    whole.setEndAllowances(judge.whole().endAllowances());
    QCOMPARE(whole.Judge(drawn, bar, before, 0.8f, false).id, want);
    if (taken) {
        BlockJudge boxAllowance(b.pattern, letterStarts(b));
        QCOMPARE(boxAllowance.Judge(drawn, bar, before, 0.8f, false).id,
                 std::to_string(bar) + "_PosNG");
    }
}

// The frame of the accepted strokes is kept from one judgement to the next; a stroke that
// changed (taken back and written again) or a shorter list (Clear) must be fitted afresh: the
// verdicts, to the bit, of a judge that never saw the earlier strokes.
void TestBlockJudge::theFrameFollowsAChangedStroke() {
    const StrokePattern& b = course().letters.at("b"); // ㅂ, four strokes
    LetterJudge reused(b);
    auto moved = [&](int k, float dx, float scale) {
        StrokeLine s = b.strokes[std::size_t(k)];
        for (Point& p : s.points)
            p = {scale * p.x + dx, scale * p.y};
        return s;
    };
    const StrokeLine due = moved(3, 0.05f, 0.85f);
    const std::vector<std::vector<StrokeLine>> pages{
        {moved(0, 0.0f, 1.0f), moved(1, 0.0f, 1.0f), moved(2, 0.0f, 1.0f)},
        {moved(0, 0.05f, 0.85f), moved(1, 0.0f, 1.0f), moved(2, 0.0f, 1.0f)},
        {moved(0, 0.05f, 0.85f), moved(1, 0.05f, 0.85f), moved(2, 0.05f, 0.85f)},
        {moved(0, 0.05f, 0.85f)},
        {moved(0, 0.05f, 0.85f), moved(1, 0.05f, 0.85f), moved(2, 0.05f, 0.85f)},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int expected = int(pages[i].size());
        const StrokeLine drawn = expected == 3 ? due : moved(expected, 0.05f, 0.85f);
        LetterJudge fresh(b);
        const StrokeVerdict want = fresh.Judge(drawn, expected, pages[i], 0.8f, false);
        const StrokeVerdict got = reused.Judge(drawn, expected, pages[i], 0.8f, false);
        QCOMPARE(got.id, want.id);
        QCOMPARE(bits(got.score), bits(want.score));
        QCOMPARE(bits(got.match.score.positionDistance), bits(want.match.score.positionDistance));
    }
}

QTEST_GUILESS_MAIN(TestBlockJudge)
#include "tst_block_judge.moc"
