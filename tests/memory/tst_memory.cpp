// The memory model against worked values of the published FSRS-5 formulas with their default
// weights (computed apart from this code), the grade of an attempt, and the due queue.
#include "memory/Memory.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace sseugi::memory;

Q_DECLARE_METATYPE(sseugi::memory::Grade)

class TstMemory : public QObject {
    Q_OBJECT

private slots:
    void firstReview_data();
    void firstReview();
    void secondReview_data();
    void secondReview();
    void forgettingCurve_data();
    void forgettingCurve();
    void clockSetBackCountsAsNoTime();
    void nothingDividesByZeroOrOverflows();
    void gradeOfAnAttempt_data();
    void gradeOfAnAttempt();
    void dueQueueMostOverdueFirst();
    void clockSetBackKeepsDueCardsDue();
};

namespace {
constexpr Seconds T0 = 1767225600; // 2026-01-01 00:00 UTC
constexpr double Eps = 1e-6;

Seconds days(double d) {
    return Seconds(std::llround(d * SecondsPerDay));
}
} // namespace

// A card never reviewed: its stability is the grade's own weight, its difficulty
// w4 - e^(w5 (G - 1)) + 1, and it falls due after its stability in days (90 % retention).
void TstMemory::firstReview_data() {
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::newRow("again") << Grade::Again << 0.40255 << 7.1949;
    QTest::newRow("hard") << Grade::Hard << 1.18385 << 6.488305268471453;
    QTest::newRow("good") << Grade::Good << 3.173 << 5.282434422319005;
    QTest::newRow("easy") << Grade::Easy << 15.69105 << 3.2245015893713678;
}

void TstMemory::firstReview() {
    QFETCH(Grade, grade);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    const CardState s = review(CardState{}, grade, T0);
    QVERIFY(std::abs(s.stability - stability) < Eps);
    QVERIFY(std::abs(s.difficulty - difficulty) < Eps);
    QCOMPARE(s.reps, 1);
    QCOMPARE(s.lapses, 0); // a first Again is not a lapse: nothing was known yet
    QCOMPARE(s.lastReview, T0);
    QCOMPARE(s.due, T0 + days(stability));
}

// A card first graded Good (S 3.173, D 5.2824), reviewed again after some days with a grade.
void TstMemory::secondReview_data() {
    QTest::addColumn<double>("afterDays");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("difficulty");
    QTest::addColumn<int>("lapses");
    QTest::newRow("good when due")
        << 3.173 << Grade::Good << 11.131259853438268 << 5.272967931287446 << 0;
    QTest::newRow("lapse when due")
        << 3.173 << Grade::Again << 1.0668778273752988 << 6.796932579932991 << 1;
    QTest::newRow("hard after 10 days")
        << 10.0 << Grade::Hard << 7.970345678379021 << 6.0349502556102195 << 0;
    QTest::newRow("easy after 10 days")
        << 10.0 << Grade::Easy << 65.1302531715663 << 4.510985606964673 << 0;
    QTest::newRow("good after a long delay")
        << 100.0 << Grade::Good << 73.57354044653606 << 5.272967931287446 << 0;
    QTest::newRow("lapse after a long delay")
        << 100.0 << Grade::Again << 2.253917374345206 << 6.796932579932991 << 1;
    // Under a day apart: the short-term rule S e^(w17 (G - 3 + w18)),.
    QTest::newRow("good the same day")
        << 0.0 << Grade::Good << 4.466858064362218 << 5.272967931287446 << 0;
    QTest::newRow("again the same day")
        << 0.5 << Grade::Again << 1.589763507266002 << 6.796932579932991 << 1;
}

void TstMemory::secondReview() {
    QFETCH(double, afterDays);
    QFETCH(Grade, grade);
    QFETCH(double, stability);
    QFETCH(double, difficulty);
    QFETCH(int, lapses);
    const CardState first = review(CardState{}, Grade::Good, T0);
    const Seconds at = T0 + days(afterDays);
    const CardState s = review(first, grade, at);
    QVERIFY2(std::abs(s.stability - stability) < 1e-4, qPrintable(QString::number(s.stability)));
    QVERIFY2(std::abs(s.difficulty - difficulty) < Eps, qPrintable(QString::number(s.difficulty)));
    QCOMPARE(s.reps, 2);
    QCOMPARE(s.lapses, lapses);
    QCOMPARE(s.lastReview, at);
    QCOMPARE(s.due, at + days(s.stability));
}

void TstMemory::forgettingCurve_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("recall");
    QTest::newRow("just reviewed") << 0.0 << 3.173 << 1.0;
    QTest::newRow("at its stability") << 3.173 << 3.173 << 0.9;
    QTest::newRow("ten days") << 10.0 << 3.173 << 0.7582588166545682;
    QTest::newRow("clock set back") << -5.0 << 3.173 << 1.0;
    QTest::newRow("never reviewed") << 4.0 << 0.0 << 0.0;
}

void TstMemory::forgettingCurve() {
    QFETCH(double, elapsed);
    QFETCH(double, stability);
    QFETCH(double, recall);
    QVERIFY(std::abs(retrievability(elapsed, stability) - recall) < Eps);
    if (stability > 0) // at 90 % the interval is the stability, and recall then is 90 %
        QVERIFY(std::abs(retrievability(intervalDays(stability, 0.9), stability) - 0.9) < Eps);
}

// A review dated before the last one (the clock set back) counts as one made at once after it:
// the same card as a same-day review, nothing negative, and due after the review's own time.
void TstMemory::clockSetBackCountsAsNoTime() {
    const CardState first = review(CardState{}, Grade::Good, T0);
    const CardState back = review(first, Grade::Good, T0 - days(30));
    const CardState sameDay = review(first, Grade::Good, T0);
    QCOMPARE(back.stability, sameDay.stability);
    QCOMPARE(back.difficulty, sameDay.difficulty);
    QCOMPARE(back.lastReview, T0 - days(30));
    QCOMPARE(back.due, T0 - days(30) + days(back.stability));
    QVERIFY(retrievability(back, T0 - days(60)) == 1.0);
}

// A card read from a damaged record: no stability, a difficulty out of range, times at the ends
// of the range. Every figure stays finite and in range.
void TstMemory::nothingDividesByZeroOrOverflows() {
    CardState broken;
    broken.reps = 3;
    broken.stability = 0;
    broken.difficulty = 1e300;
    broken.lastReview = std::numeric_limits<Seconds>::min();
    for (Grade g : {Grade::Again, Grade::Hard, Grade::Good, Grade::Easy}) {
        const CardState s = review(broken, g, std::numeric_limits<Seconds>::max() - 10);
        QVERIFY(std::isfinite(s.stability) && s.stability >= MinStability &&
                s.stability <= MaxStability);
        QVERIFY(s.difficulty >= MinDifficulty && s.difficulty <= MaxDifficulty);
        QVERIFY(s.due >= s.lastReview); // saturates instead of wrapping round
    }
    CardState nan = broken;
    nan.stability = std::nan("");
    nan.difficulty = std::nan("");
    const CardState s = review(nan, Grade::Good, T0);
    QVERIFY(std::isfinite(s.stability) && std::isfinite(s.difficulty));
    QVERIFY(std::isfinite(intervalDays(0, 1.0)) && intervalDays(0, 1.0) > 0);
    QCOMPARE(retrievability(-1e308, 0.0), 0.0);
}

void TstMemory::gradeOfAnAttempt_data() {
    QTest::addColumn<bool>("gaveUp");
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<bool>("hint");
    QTest::addColumn<bool>("guided");
    QTest::addColumn<int>("retried");
    QTest::addColumn<Grade>("grade");
    QTest::addColumn<bool>("firstTry");
    QTest::newRow("every stroke right at once")
        << false << false << false << false << 0 << Grade::Good << true;
    QTest::newRow("traced over the guides")
        << false << false << false << true << 0 << Grade::Hard << true;
    QTest::newRow("a stroke retried")
        << false << false << false << false << 1 << Grade::Hard << false;
    QTest::newRow("a hint opened") << false << false << true << false << 0 << Grade::Hard << false;
    QTest::newRow("stuck at one stroke")
        << false << true << true << false << 3 << Grade::Again << false;
    QTest::newRow("given up") << true << false << false << false << 0 << Grade::Again << false;
}

void TstMemory::gradeOfAnAttempt() {
    QFETCH(bool, gaveUp);
    QFETCH(bool, stalled);
    QFETCH(bool, hint);
    QFETCH(bool, guided);
    QFETCH(int, retried);
    QFETCH(Grade, grade);
    QFETCH(bool, firstTry);
    Attempt a;
    a.gaveUp = gaveUp;
    a.stalled = stalled;
    a.hintUsed = hint;
    a.guided = guided;
    a.retriedStrokes = retried;
    QCOMPARE(gradeOf(a), grade);
    QCOMPARE(sseugi::memory::firstTry(a), firstTry);
}

namespace {
Card card(const char* text, Seconds last, Seconds due, double stability = 2) {
    Card c;
    c.key = {Kind::Letter, "Hangul", text};
    c.state.reps = 1;
    c.state.stability = stability;
    c.state.difficulty = 5;
    c.state.lastReview = last;
    c.state.due = due;
    return c;
}
} // namespace

void TstMemory::dueQueueMostOverdueFirst() {
    std::vector<Card> cards = {
        card("ㄱ", T0 - days(5), T0 - days(1)),
        card("ㄴ", T0 - days(9), T0 - days(4)),
        card("ㄷ", T0 - days(1), T0 + days(2)),      // not due yet
        card("ㄹ", T0 - days(3), T0),                // due this very second
        Card{{Kind::Letter, "Hangul", "ㅁ"}, {}},    // never reviewed: new, not due
        card("ㅂ", T0 - days(8), T0 - days(4), 0.5), // as overdue as ㄴ, but less likely recalled
    };
    const std::vector<std::size_t> q = dueQueue(cards, T0);
    QCOMPARE(q, (std::vector<std::size_t>{5, 1, 0, 3}));
    QCOMPARE(dueCount(cards, T0), std::size_t(4));
    // A day earlier ㄹ was not due yet (nor was ㄷ reviewed, so the moment judged is the clock's).
    cards.erase(cards.begin() + 2);
    QCOMPARE(dueQueue(cards, T0 - days(1)), (std::vector<std::size_t>{4, 1, 0}));
    QVERIFY(dueQueue({}, T0).empty());
}

// The clock set back a year after ㄱ fell due: ㄱ is still due, since the latest review the cards
// know of (ㄴ's, today) is later than the clock.
void TstMemory::clockSetBackKeepsDueCardsDue() {
    std::vector<Card> cards = {card("ㄱ", T0 - days(5), T0 - days(1)),
                               card("ㄴ", T0, T0 + days(3))};
    const Seconds yearAgo = T0 - days(365);
    QCOMPARE(dueQueue(cards, yearAgo), (std::vector<std::size_t>{0}));
    QCOMPARE(dueCount(cards, yearAgo), std::size_t(1));
}

QTEST_APPLESS_MAIN(TstMemory)
#include "tst_memory.moc"
