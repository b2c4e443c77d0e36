// What the Progress screen shows, from crafted records: how well each letter is known, XP per day,
// letters learned over time, the streak and the time spent writing; with the clock set back too.
#include "core/ProgressSummary.h"

#include <QTest>
#include <QTimeZone>

using namespace sseugi;

class TstProgressSummary : public QObject {
    Q_OBJECT

private slots:
    void knowledgeOfALetter_data();
    void knowledgeOfALetter();
    void xpPerDayAddsEachDaysReviews();
    void learnedOverTimeCountsEachLetterFromItsFirstReview();
    void streak_data();
    void streak();
    void firstTryAccuracyAndTime();
};

namespace {
// Noon of a day of December 2026, local time: day 31 is "today" in these tests.
QDateTime at(int day, int hour = 12) {
    return QDateTime(QDate(2026, 12, 1).addDays(day - 1), QTime(hour, 0));
}
const QDateTime Now = at(31, 18);

ReviewFact review(int day, const char* kana, int xp = 10, bool firstTry = true) {
    return {at(day), QString::fromUtf8(kana), xp, firstTry};
}
} // namespace

void TstProgressSummary::knowledgeOfALetter_data() {
    QTest::addColumn<int>("exp");
    QTest::addColumn<int>("secs");
    QTest::addColumn<int>("reviews");
    QTest::addColumn<bool>("hasMemory");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<int>("knowledge");
    const QDateTime none;
    QTest::newRow("never touched")
        << 0 << 0 << 0 << false << none << false << int(Knowledge::NotSeen);
    QTest::newRow("only time in its lesson")
        << 0 << 30 << 0 << false << none << false << int(Knowledge::Learning);
    QTest::newRow("some XP, no model yet")
        << 40 << 0 << 0 << false << none << false << int(Knowledge::Learning);
    QTest::newRow("a full bar of XP, no model yet")
        << KnownExp << 0 << 0 << false << none << false << int(Knowledge::Known);
    QTest::newRow("reviewed, no XP yet")
        << 0 << 0 << 1 << false << none << false << int(Knowledge::Learning);
    QTest::newRow("the model: still learning, due tomorrow")
        << 40 << 0 << 2 << true << at(32) << false << int(Knowledge::Learning);
    QTest::newRow("the model: settled, due in a week")
        << 300 << 0 << 6 << true << at(38) << true << int(Knowledge::Known);
    // The model's word wins over a full bar: a letter known once is due again.
    QTest::newRow("the model: settled but due an hour ago")
        << 300 << 0 << 6 << true << Now.addSecs(-3600) << true << int(Knowledge::Due);
    QTest::newRow("the model: due long before a clock set back")
        << 300 << 0 << 6 << true << at(1) << true << int(Knowledge::Due);
    QTest::newRow("the model: due this very moment")
        << 10 << 0 << 1 << true << Now << false << int(Knowledge::Due);
}

void TstProgressSummary::knowledgeOfALetter() {
    QFETCH(int, exp);
    QFETCH(int, secs);
    QFETCH(int, reviews);
    QFETCH(bool, hasMemory);
    QFETCH(QDateTime, due);
    QFETCH(bool, settled);
    QFETCH(int, knowledge);
    ProgressInput in;
    in.progress << CharProg{exp, QStringLiteral("ㄱ"), secs}
                << CharProg{500, QStringLiteral("ㄴ"), 0};
    for (int i = 0; i < reviews; ++i)
        in.reviews << review(20 + i, "ㄱ");
    if (hasMemory)
        in.memory.insert(QStringLiteral("ㄱ"), MemoryFact{due, settled});
    const ProgressSummary s(in, Now);
    const LetterStanding st = s.standing(QStringLiteral("ㄱ"));
    QCOMPARE(int(st.knowledge), knowledge);
    QCOMPARE(st.exp, exp);
    QCOMPARE(st.reviews, reviews);
    QCOMPARE(st.nextDue, hasMemory ? due : QDateTime());
    // A letter the record does not name is not seen, whatever the others are.
    QCOMPARE(int(s.standing(QStringLiteral("ㅏ")).knowledge), int(Knowledge::NotSeen));
}

void TstProgressSummary::xpPerDayAddsEachDaysReviews() {
    ProgressInput in;
    in.reviews << review(1, "ㄱ", 500) // before the 30 days
               << review(2, "ㄱ", 7)   // the first of the 30 days
               << review(20, "ㄱ", 30) << review(20, "ㄴ", 12) << review(31, "ㄱ", 5) // today
               << review(35, "ㄴ", 900)  // after today: a clock set back since
               << review(25, "ㄴ", -40); // never less than nothing
    // Late in the evening and early in the morning are the days they are in local time.
    in.reviews << ReviewFact{at(20, 23).addSecs(59 * 60), QStringLiteral("ㄷ"), 1, true}
               << ReviewFact{at(21, 0), QStringLiteral("ㄷ"), 2, true};
    const ProgressSummary s(in, Now);
    const QList<int> xp = s.xpPerDay();
    QCOMPARE(xp.size(), ChartDays);
    QList<int> expected(ChartDays, 0);
    expected[0] = 7;
    expected[18] = 30 + 12 + 1;
    expected[19] = 2;
    expected[29] = 5;
    QCOMPARE(xp, expected);
    QCOMPARE(s.xpPerDay(3), (QList<int>{0, 0, 5}));
}

void TstProgressSummary::learnedOverTimeCountsEachLetterFromItsFirstReview() {
    ProgressInput in;
    QCOMPARE(ProgressSummary(in, Now).learnedOverTime(), QList<int>{});
    QVERIFY(!ProgressSummary(in, Now).firstDay().isValid());
    in.reviews << review(28, "ㄱ") << review(28, "ㄱ") << review(29, "ㄴ") << review(31, "ㄱ")
               << review(31, "ㅏ")
               // Reviewed first after today (a clock set back): counted today, not lost.
               << review(40, "ㅣ");
    const ProgressSummary s(in, Now);
    QCOMPARE(s.firstDay(), at(28).date());
    QCOMPARE(s.learnedOverTime(), (QList<int>{1, 2, 2, 4}));
}

void TstProgressSummary::streak_data() {
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<int>("streak");
    QTest::newRow("no writing") << QList<int>{} << 0;
    QTest::newRow("today only") << QList<int>{31} << 1;
    QTest::newRow("three days up to today") << QList<int>{29, 30, 31} << 3;
    // Today is not over: yesterday's streak still stands.
    QTest::newRow("up to yesterday") << QList<int>{28, 29, 30} << 3;
    QTest::newRow("broken the day before yesterday") << QList<int>{27, 28, 29} << 0;
    QTest::newRow("a gap") << QList<int>{25, 26, 28, 29, 30, 31} << 4;
    QTest::newRow("many reviews a day count once") << QList<int>{31, 31, 31, 30} << 2;
    QTest::newRow("reviews after today do not count") << QList<int>{32, 33} << 0;
    QTest::newRow("across the month") << QList<int>{29, 30, 31, 32} << 3;
}

void TstProgressSummary::streak() {
    QFETCH(QList<int>, days);
    QFETCH(int, streak);
    ProgressInput in;
    for (int d : days)
        in.reviews << review(d, "ㄱ");
    QCOMPARE(ProgressSummary(in, Now).streakDays(), streak);
}

void TstProgressSummary::firstTryAccuracyAndTime() {
    ProgressInput in;
    in.progress << CharProg{10, QStringLiteral("ㄱ"), 3600}
                << CharProg{0, QStringLiteral("ㄴ"), 125} << CharProg{0, QStringLiteral("ㅏ"), -5};
    in.reviews << review(30, "ㄱ", 1, true) << review(30, "ㄱ", 1, false)
               << review(31, "ㄱ", 1, true) << review(31, "ㄴ", 1, false);
    const ProgressSummary s(in, Now);
    QCOMPARE(s.standing(QStringLiteral("ㄱ")).reviews, 3);
    QCOMPARE(s.standing(QStringLiteral("ㄱ")).firstTryReviews, 2);
    QCOMPARE(s.standing(QStringLiteral("ㄴ")).firstTryReviews, 0);
    // A negative time (a damaged record) counts as none.
    QCOMPARE(s.writingSeconds(), qint64(3725));
}

QTEST_GUILESS_MAIN(TstProgressSummary)
#include "tst_progress_summary.moc"
