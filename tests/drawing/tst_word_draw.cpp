// A word written block by block in its drawing area, on letters made for the test: each stroke's
// verdict against the block composed from its letters, a letter written in another letter's
// place, the XP its letters earn, and words the area refuses.
#include "LogCapture.h"
#include "SurfaceFixtures.h"
#include "TestSupport.h"

#include "drawing/WordDrawManager.h"
#include "drawing/recogniser/ThreadWork.h"

#include <QThreadPool>
#include <thread>

#include <map>

using namespace sseugi;
using namespace sseugi::test;

namespace {

// ㅇ a loop, ㅣ a bar down, ㄱ a bar across and down, ㅏ a bar down and a tick to the right: no two
// strokes of them alike where a block puts them.
Unit circle() {
    Unit u;
    for (int k = 0; k <= 24; ++k) {
        const double a = M_PI / 2 + 2 * M_PI * k / 24;
        u << QPointF(0.5 + 0.32 * std::cos(a), 0.5 + 0.32 * std::sin(a));
    }
    return u;
}
const std::map<std::string, QList<Unit>> Letters{
    {"ng", {circle()}},
    {"i", {{{0.5, 0.88}, {0.5, 0.12}}}},
    {"g", {{{0.15, 0.8}, {0.8, 0.8}, {0.8, 0.15}}}},
    {"a", {{{0.35, 0.88}, {0.35, 0.12}}, {{0.35, 0.5}, {0.75, 0.5}}}},
    // A tick across the top, then a bar down: in a block the tick is barely longer than a tap.
    {"h", {{{0.45, 0.9}, {0.55, 0.9}}, {{0.5, 0.75}, {0.5, 0.15}}}},
};

struct Area {
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppManager* app = &t.start();
    std::map<std::string, recogniser::StrokePattern> patterns;
    hangul::PatternSource source;
    std::unique_ptr<WordDrawManager> area = std::make_unique<WordDrawManager>();

    Area() {
        for (const auto& [name, strokes] : Letters) {
            recogniser::StrokePattern p;
            p.id = name;
            for (const Unit& s : strokes)
                p.strokes.push_back(line(densify(s, 0.05)));
            patterns[name] = p;
        }
        source.letter = [this](std::string_view name) -> const recogniser::StrokePattern* {
            const auto it = patterns.find(std::string(name));
            return it == patterns.end() ? nullptr : &it->second;
        };
        area->init(t.services());
        area->surface()->setSize(QSizeF(600, 600));
        recogniseInPlace(*area->judge());
    }
    std::vector<hangul::BlockPattern> blocks(const std::u32string& word) {
        std::vector<hangul::BlockPattern> out;
        for (char32_t c : word)
            out.push_back(*hangul::composeBlock(c, source));
        return out;
    }
    bool start(const QString& word) {
        const QList<uint> u = word.toUcs4();
        return area->setWord(word, blocks(std::u32string(u.begin(), u.end())));
    }
    // Stroke k of the current block as the block's pattern has it, in the block's unit square.
    Unit due(int k) const {
        Unit u;
        for (const recogniser::Point& p :
             area->curPattern()->pattern.strokes[std::size_t(k)].points)
            u << QPointF(p.x, p.y);
        return u;
    }
    void draw(const Unit& u) { drag(*area->surface(), u); }
    // Draws the strokes due until the block is written, stepping past each accepted one.
    void writeBlock() {
        const int b = area->curBlock();
        while (area->curBlock() == b && area->curStrokeIndex() >= 0) {
            draw(due(area->curStrokeIndex()));
            Clock::step(0.4);
        }
    }
    // A stroke of the letter `name` drawn into `region` of the block.
    static Unit placed(const std::string& name, int stroke, const hangul::Region& r) {
        Unit u;
        for (const QPointF& p : Letters.at(name)[stroke])
            u << QPointF(r.x + p.x() * r.w, r.y + p.y() * r.h);
        return u;
    }
    QString loc(const char* tag) const { return app->GetLoc(QString::fromLatin1(tag)); }
};

} // namespace

class TstWordDraw : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void aWordIsWrittenBlockByBlock();
    void theMainThreadOnlyHandsOverPoints();
    void eachStrokeGetsTheVerdictOfTheDrawingPhase_data();
    void eachStrokeGetsTheVerdictOfTheDrawingPhase();
    void undoAndClearStayWithinTheBlock();
    void aShortStrokeOfABlockIsNoTap();
    void theAreaRefusesWordsItCannotTake_data();
    void theAreaRefusesWordsItCannotTake();
    void lettersEarnXpByTheDrawingPhasesBands_data();
    void lettersEarnXpByTheDrawingPhasesBands();
};

void TstWordDraw::aWordIsWrittenBlockByBlock() {
    Area a;
    QSignalSpy blocks(a.area.get(), &WordDrawManager::blockDone);
    QSignalSpy done(a.area.get(), &WordDrawManager::wordDone);
    QVERIFY(a.start(QStringLiteral("아이")));
    QCOMPARE(a.area->blockCount(), 2);
    QCOMPARE(a.area->block(0)->blockState(), int(WordBlock::Current));
    QCOMPARE(a.area->block(1)->blockState(), int(WordBlock::Upcoming));
    QCOMPARE(a.area->curBlockText(), QStringLiteral("아"));
    // The block's strokes in writing order: ㅇ's, then ㅏ's.
    QCOMPARE(a.area->curPattern()->pattern.strokes.size(), std::size_t(3));
    a.writeBlock();
    QCOMPARE(blocks.count(), 1);
    QCOMPARE(a.area->block(0)->blockState(), int(WordBlock::Written));
    // Shown small above the area as written, one line per stroke.
    QCOMPARE(a.area->block(0)->children().size(), 3);
    QCOMPARE(a.area->blockXp().size(), std::size_t(2));
    QCOMPARE(a.area->blockXp()[0].jamo, QStringLiteral("ㅇ"));
    QCOMPARE(a.area->blockXp()[1].jamo, QStringLiteral("ㅏ"));
    // The next block takes the box after a pause; no stroke is taken meanwhile.
    QVERIFY(!a.area->accepting());
    Clock::step(WordDrawManager::BlockPauseSeconds + 0.1);
    QCOMPARE(a.area->curBlock(), 1);
    QCOMPARE(a.area->curBlockText(), QStringLiteral("이"));
    QCOMPARE(a.area->block(1)->blockState(), int(WordBlock::Current));
    a.writeBlock();
    QCOMPARE(done.count(), 1);
    QVERIFY(!a.area->writing());
    // Written at once along the guides: traced, nothing retried.
    QVERIFY(a.area->attempt().guided);
    QCOMPARE(a.area->attempt().retriedStrokes, 0);
    QVERIFY(!a.area->attempt().hintUsed);
    int xp = 0;
    for (const WordDrawManager::LetterXp& l : a.area->blockXp())
        xp += l.xp;
    QVERIFY(done.first().first().toInt() > xp); // the whole word, not its last block
}

void TstWordDraw::eachStrokeGetsTheVerdictOfTheDrawingPhase_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("written");   // strokes drawn right before the one judged
    QTest::addColumn<QString>("drawn"); // what is drawn instead of the stroke due
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("says");
    QTest::newRow("ㅇ backwards") << "아" << 0 << "reversed" << int(DrawingError::ErrorDirection)
                                  << "DRAW_MISS_DIRECTION";
    // ㅏ's bar while ㅇ is due: another letter's stroke, named by its letter.
    QTest::newRow("the vowel before the initial")
        << "아" << 0 << "a0" << int(DrawingError::ErrorStroke) << "WORD_MISS_OTHER_LETTER";
    // ㅏ's tick while its bar is due: the letter's own order, by the letter's stroke number.
    QTest::newRow("a letter's strokes out of order")
        << "아" << 1 << "a1" << int(DrawingError::ErrorStroke) << "DRAW_MISS_STROKE";
    // ㄱ written where the vowel goes: a position error that says where ㄱ belongs.
    QTest::newRow("the initial in the vowel's place")
        << "가" << 0 << "g-right" << int(DrawingError::SizeOrPosition) << "WORD_MISS_PLACE";
    QTest::newRow("ㅣ in the initial's place")
        << "이" << 1 << "i-left" << int(DrawingError::SizeOrPosition) << "WORD_MISS_PLACE";
    QTest::newRow("a scribble") << "이" << 0 << "scribble" << int(DrawingError::ErrorNoMatch)
                                << "DRAW_MISS_NO_MATCH";
    QTest::newRow("a tap") << "이" << 0 << "tap" << int(DrawingError::TooShort)
                           << "DRAW_MISS_TOO_SHORT";
}

void TstWordDraw::eachStrokeGetsTheVerdictOfTheDrawingPhase() {
    QFETCH(QString, word);
    QFETCH(int, written);
    QFETCH(QString, drawn);
    QFETCH(int, error);
    QFETCH(QString, says);
    Area a;
    QVERIFY(a.start(word));
    for (int k = 0; k < written; ++k) {
        a.draw(a.due(k));
        Clock::step(0.4);
    }
    QCOMPARE(a.area->curStrokeIndex(), written);
    const hangul::Block& block = a.area->curPattern()->block;
    auto regionOf = [&](hangul::Role role) {
        for (const hangul::PlacedLetter& l : block.letters)
            if (l.role == role)
                return l.region;
        return hangul::Region{};
    };
    Unit u;
    if (drawn == "reversed") {
        u = a.due(written);
        std::reverse(u.begin(), u.end());
    } else if (drawn == "a0" || drawn == "a1") {
        u = Area::placed("a", drawn == "a0" ? 0 : 1, regionOf(hangul::Role::Vowel));
    } else if (drawn == "g-right" || drawn == "i-left") {
        // The stroke due as it should be, but its middle where the other letter goes.
        const hangul::Region r =
            regionOf(drawn == "g-right" ? hangul::Role::Vowel : hangul::Role::Initial);
        u = a.due(written);
        QRectF box;
        for (const QPointF& p : u)
            box |= QRectF(p, QSizeF(1e-9, 1e-9));
        const QPointF to(r.x + r.w / 2, r.y + r.h / 2);
        for (QPointF& p : u)
            p += to - box.center();
    } else if (drawn == "scribble") {
        u = {{0.1, 0.1}, {0.9, 0.3}, {0.1, 0.5}, {0.9, 0.7}, {0.1, 0.9}};
    } else {
        u = {{0.5, 0.5}, {0.505, 0.5}};
    }
    a.draw(u);
    QVERIFY(a.area->strokeRefused());
    QCOMPARE(int(a.area->lastError().drawingError), error);
    QCOMPARE(a.area->curStrokeIndex(), written); // the stroke due is still due
    QCOMPARE(a.area->attempt().retriedStrokes, 1);
    const QString text = a.area->lastErrorText();
    const QString template_ = a.loc(says.toLatin1().constData());
    if (says == "WORD_MISS_PLACE") {
        // The letter and its place, in the learner's words.
        const hangul::PlacedLetter& due = block.letters[written == 0 ? 0 : 1];
        const char32_t j = due.jamo;
        QVERIFY2(text.contains(QString::fromUcs4(&j, 1)), qPrintable(text));
        const QString place =
            due.place == hangul::Place::TopLeft ? "WORD_PLACE_TOP_LEFT" : "WORD_PLACE_RIGHT";
        QVERIFY2(text.contains(a.loc(place.toLatin1().constData())), qPrintable(text));
    } else if (says == "WORD_MISS_OTHER_LETTER") {
        QCOMPARE(text, QString(template_).replace("<OTHER>", "ㅏ").replace("<LETTER>", "ㅇ"));
    } else if (says == "DRAW_MISS_STROKE") {
        QCOMPARE(text, QString(template_).replace("<NUM>", "2")); // ㅏ's second stroke
    } else {
        QCOMPARE(text, template_);
    }
    // The pause takes the refused stroke away; the stroke due is then written as usual.
    Clock::step(WordDrawManager::RefusedPauseSeconds + 0.1);
    QVERIFY(!a.area->strokeRefused());
    QCOMPARE(a.area->surface()->heldStrokes().size(), std::size_t(0));
    a.draw(a.due(written));
    QVERIFY(!a.area->strokeRefused());
    Clock::step(0.4);
    QVERIFY(a.area->curStrokeIndex() > written || a.area->curStrokeIndex() == -1);
}

void TstWordDraw::undoAndClearStayWithinTheBlock() {
    Area a;
    QVERIFY(a.start(QStringLiteral("아이")));
    QVERIFY(!a.area->undoButton()->interactable()); // nothing to take back yet
    a.draw(a.due(0));
    Clock::step(0.4);
    a.draw(a.due(1));
    Clock::step(0.4);
    QCOMPARE(a.area->curStrokeIndex(), 2);
    QVERIFY(a.area->undoButton()->interactable());
    a.area->OnClickUndoButton();
    QCOMPARE(a.area->curStrokeIndex(), 1);
    a.area->OnClickClearButton();
    QCOMPARE(a.area->curStrokeIndex(), 0);
    QCOMPARE(a.area->curBlock(), 0);
    // A refused stroke on show goes with Undo, and the stroke due stays due.
    a.draw({{0.5, 0.5}, {0.505, 0.5}});
    QVERIFY(a.area->strokeRefused());
    a.area->OnClickUndoButton();
    QVERIFY(!a.area->strokeRefused());
    QCOMPARE(a.area->curStrokeIndex(), 0);
    a.writeBlock();
    Clock::step(WordDrawManager::BlockPauseSeconds + 0.1);
    // A new block: nothing of it to take back, and the written block stays written.
    QCOMPARE(a.area->curBlock(), 1);
    QVERIFY(!a.area->undoButton()->interactable());
    a.area->OnClickClearButton();
    QCOMPARE(a.area->curBlock(), 1);
    QCOMPARE(a.area->block(0)->blockState(), int(WordBlock::Written));
}

void TstWordDraw::aShortStrokeOfABlockIsNoTap() {
    Area a;
    QVERIFY(a.start(QStringLiteral("하")));
    // ㅎ's tick in the initial's region of 하: 0.054 of the box. Drawn a little short (0.7 of it,
    // under the letter's tap size of 0.04) about its own middle, it is judged, not called a tap.
    Unit tick = a.due(0);
    QRectF box;
    for (const QPointF& p : tick)
        box |= QRectF(p, QSizeF(1e-9, 1e-9));
    QVERIFY(box.width() < 0.06);
    for (QPointF& p : tick)
        p = box.center() + (p - box.center()) * 0.7;
    a.draw(tick);
    QVERIFY2(!a.area->strokeRefused() || a.area->lastError().drawingError != DrawingError::TooShort,
             qPrintable(a.area->lastErrorText()));
    Clock::step(WordDrawManager::RefusedPauseSeconds + 0.1);
    // A real tap still is one.
    const int due = a.area->curStrokeIndex();
    a.draw({box.center(), box.center() + QPointF(0.004, 0)});
    QVERIFY(a.area->strokeRefused());
    QCOMPARE(a.area->lastError().drawingError, DrawingError::TooShort);
    QCOMPARE(a.area->curStrokeIndex(), due);
}

void TstWordDraw::theAreaRefusesWordsItCannotTake_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("blocks");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("five blocks") << "아이아이아" << 5;
    QTest::newRow("fewer blocks than syllables") << "아이" << 1;
}

void TstWordDraw::theAreaRefusesWordsItCannotTake() {
    QFETCH(QString, word);
    QFETCH(int, blocks);
    Area a;
    QVERIFY(a.start(QStringLiteral("이")));
    std::vector<hangul::BlockPattern> b;
    for (int i = 0; i < blocks; ++i)
        b.push_back(*hangul::composeBlock(U'이', a.source));
    LogCapture log;
    QVERIFY(!a.area->setWord(word, std::move(b)));
    QVERIFY(log.lines().join('\n').contains("word not written"));
    // What was being written goes on.
    QCOMPARE(a.area->word(), QStringLiteral("이"));
    QVERIFY(a.area->writing());
}

void TstWordDraw::lettersEarnXpByTheDrawingPhasesBands_data() {
    QTest::addColumn<QList<float>>("scores");
    QTest::addColumn<int>("xp");
    QTest::newRow("below 85") << QList<float>{0.84f, 0.85f} << 1;
    QTest::newRow("85") << QList<float>{0.85f} << 2;
    QTest::newRow("mean 88") << QList<float>{0.9f, 0.8f, 0.95f} << 2;
    QTest::newRow("90") << QList<float>{0.9f, 0.9f} << 3;
    QTest::newRow("95 and more") << QList<float>{0.95f, 1.0f} << 4;
}

void TstWordDraw::lettersEarnXpByTheDrawingPhasesBands() {
    QFETCH(QList<float>, scores);
    QFETCH(int, xp);
    QCOMPARE(WordDrawManager::letterExperience(std::vector<float>(scores.begin(), scores.end())),
             xp);
}

// As in the drawing phase: the main thread hands each stroke of the block over and takes its
// verdict back; the filter and the block's judgement run on the worker, and the block's patterns
// were prepared there ahead, when the block took the area, so its first stroke prepares none.
void TstWordDraw::theMainThreadOnlyHandsOverPoints() {
    Area a;
    const auto attempts = WorkerAttempts::install(*a.area->judge());
    QVERIFY(a.start(QStringLiteral("아이")));
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));

    const std::thread::id main = std::this_thread::get_id();
    const recogniser::ThreadWork before = recogniser::WorkOnThisThread();
    QSignalSpy blocks(a.area.get(), &WordDrawManager::blockDone);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(a.area->curStrokeIndex(), k);
        a.draw(a.due(k));
        QTRY_COMPARE(int(attempts->work.size()), k + 1);
        Clock::step(0.4);
    }
    QCOMPARE(blocks.count(), 1);

    verifyJudgedOffTheMainThread(before, attempts->work, main);
}

QTEST_MAIN(TstWordDraw)
#include "tst_word_draw.moc"
