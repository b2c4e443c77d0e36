// The in-place shuffle and the per-thread random generator.
#include "util/Utils.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <thread>

using namespace sseugi;

class TstUtils : public QObject {
    Q_OBJECT

private slots:
    void shuffleEdgeCases();
    void shufflePermutesAndIsFair();
    void eachThreadHasItsOwnGenerator();
};

void TstUtils::shuffleEdgeCases() {
    QList<int> empty, one{7};
    // No generator is made for lists that need no draw; run on a fresh thread to see it.
    bool made = true;
    std::thread([&] {
        Utils::Shuffle(empty);
        Utils::Shuffle(one);
        made = ThreadSafeRandom::HasLocal();
    }).join();
    QVERIFY(!made);
    QVERIFY(empty.isEmpty());
    QCOMPARE(one, QList<int>{7});
}

void TstUtils::shufflePermutesAndIsFair() {
    QList<int> base{1, 2, 2, 3, 4, 5};
    for (int i = 0; i < 50; ++i) {
        QList<int> l = base;
        Utils::Shuffle(l);
        std::sort(l.begin(), l.end());
        QCOMPARE(l, base); // a permutation, duplicates kept
    }
    int swapped = 0;
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        QList<int> pair{0, 1};
        Utils::Shuffle(pair);
        swapped += pair[0];
    }
    // Kept or swapped with probability one half: far outside 6 sigma would be a broken draw.
    QVERIFY2(qAbs(swapped - runs / 2) < 6 * std::sqrt(runs * 0.25),
             qPrintable(QString::number(swapped)));
}

void TstUtils::eachThreadHasItsOwnGenerator() {
    auto* mine = &ThreadSafeRandom::ThisThreadsRandom();
    QCOMPARE(&ThreadSafeRandom::ThisThreadsRandom(), mine);
    quintptr other = 0;
    std::thread([&] { other = quintptr(&ThreadSafeRandom::ThisThreadsRandom()); }).join();
    QVERIFY(other != quintptr(mine));
}

QTEST_MAIN(TstUtils)
#include "tst_utils.moc"
