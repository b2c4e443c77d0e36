// sseugi-bench-memory: what the memory model and the review log cost.
//
//   case=due_queue       the due queue of 10,000 letters' cards (memory::dueQueue)   goal 5 ms
//   case=record_load     UserdataStore::Load of a record with 10,000 reviews         goal 50 ms
//   case=record_save     a record with 10,000 reviews serialised and written whole,
//                        synced (the writer thread's work of one commit)             goal 50 ms
//   case=record_commit   UserdataStore::Save on the calling thread, and the first review after
//                        it (the log is shared with the commit until then)
//
//   sseugi-bench-memory [--write-record FILE]
//       with --write-record, writes the record of 10,000 reviews to FILE and exits (for
//       sseugi-bench-start: the first frame with a full log)

#include "BenchTiming.h"
#include "core/UserdataStore.h"
#include "memory/Memory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <string>

using namespace sseugi;
using sseugi::bench::TimePerCall;

namespace {

constexpr double DueGoalMs = 5;
constexpr double RecordGoalMs = 50;

void print(const char* name, double ms, double goal) {
    std::printf("case=%s ms=%.3f", name, ms);
    if (goal > 0)
        std::printf(" goal_ms=%.0f %s", goal, ms <= goal ? "met" : "missed");
    std::printf("\n");
}

std::vector<memory::Card> cards(int n, memory::Seconds now) {
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<double> days(0.0, 400.0);
    std::vector<memory::Card> out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        memory::Card c{{memory::Kind::Letter, "Hangul", "letter " + std::to_string(i)}, {}};
        const memory::Seconds last = now - memory::Seconds(days(rng) * memory::SecondsPerDay);
        c.state = memory::review({}, memory::Grade::Good, last);
        c.state = memory::review(c.state, memory::Grade(1 + i % 4),
                                 last + memory::Seconds(days(rng) * 3600));
        out.push_back(std::move(c));
    }
    return out;
}

// A learner's record after 10,000 reviews of the course's 200-odd letters: the full log.
Userdata fullRecord(memory::Seconds now) {
    Userdata u;
    u.version = QStringLiteral(SSEUGI_VERSION);
    u.appPhase = AppPhase::LessonIntro;
    u.lessonIndex = 3;
    QList<CharProg> progress;
    for (int i = 0; i < 200; ++i)
        progress << CharProg{i * 7, QStringLiteral("letter %1").arg(i), i * 11};
    u.progress = progress;
    QHash<int, qsizetype> cardOf;
    const int reviews = int(memory::MaxLoggedReviews);
    for (int i = 0; i < reviews; ++i) {
        const int letter = (i * 37) % 200;
        const memory::Seconds at = now - memory::Seconds(reviews - i) * 600;
        const memory::CardKey key{memory::Kind::Letter, "Hangul",
                                  "letter " + std::to_string(letter)};
        const memory::Grade g = memory::Grade(1 + (i * 7) % 4);
        if (!cardOf.contains(letter)) {
            cardOf.insert(letter, u.cards.size());
            u.cards << memory::Card{key, {}};
        }
        memory::CardState& s = u.cards[cardOf.value(letter)].state;
        s = memory::review(s, g, at);
        u.reviews << memory::Review{at, key, g, g >= memory::Grade::Good, 10};
    }
    return u;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.*=false\nsseugi=false"));
    const memory::Seconds now = QDateTime::currentSecsSinceEpoch();
    if (argc > 2 && std::strcmp(argv[1], "--write-record") == 0) {
        QString error;
        const QString path = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!UserdataFile::write(path, fullRecord(now), &error)) {
            std::fprintf(stderr, "sseugi-bench-memory: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("wrote a record of %d reviews to %s\n", int(memory::MaxLoggedReviews), argv[2]);
        return 0;
    }

    const std::vector<memory::Card> deck = cards(10000, now);
    std::size_t due = 0;
    const double queueMs = TimePerCall(300, [&] { due = memory::dueQueue(deck, now).size(); });
    std::printf("case=due_queue cards=%zu due=%zu\n", deck.size(), due);
    print("due_queue", queueMs, DueGoalMs);

    QTemporaryDir tmp;
    const QString path = QDir(tmp.path()).filePath(QStringLiteral("user.dat"));
    const Userdata u = fullRecord(now);
    const QByteArray bytes = UserdataFile::serialize(u);
    std::printf("case=record reviews=%lld cards=%lld bytes=%lld\n", qlonglong(u.reviews.size()),
                qlonglong(u.cards.size()), qlonglong(bytes.size()));
    QString error;
    if (!UserdataFile::write(path, bytes, &error)) {
        std::fprintf(stderr, "sseugi-bench-memory: %s\n", qPrintable(error));
        return 1;
    }

    UserdataStore store;
    store.setFilepath(path);
    const double loadMs = TimePerCall(1000, [&] { store.Load(); });
    if (store.reviewLog().size() != u.reviews.size()) {
        std::fprintf(stderr, "sseugi-bench-memory: the record did not load whole\n");
        return 1;
    }
    print("record_load", loadMs, RecordGoalMs);
    print("record_parse_only", TimePerCall(500, [&] { UserdataFile::deserialize(bytes, nullptr); }),
          0);

    print("record_serialise_only", TimePerCall(500, [&] { UserdataFile::serialize(u); }), 0);
    const double saveMs =
        TimePerCall(1000, [&] { UserdataFile::write(path, UserdataFile::serialize(u), nullptr); });
    print("record_save", saveMs, RecordGoalMs);

    // The main thread's share: the commit, then the first review, which copies the shared log.
    double commitMs = 0, firstReviewMs = 0;
    const int rounds = 20;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = bench::Clock::now();
        store.Save();
        const auto t1 = bench::Clock::now();
        const memory::CardKey key{memory::Kind::Letter, "Hangul", "letter 1"};
        store.addReview(memory::Review{now, key, memory::Grade::Good, true, 1},
                        memory::review(store.card(key)->state, memory::Grade::Good, now));
        const auto t2 = bench::Clock::now();
        commitMs += bench::Milliseconds(t1 - t0);
        firstReviewMs += bench::Milliseconds(t2 - t1);
        store.Flush();
    }
    print("record_commit", commitMs / rounds, 0);
    print("record_first_review_after_commit", firstReviewMs / rounds, 0);
    return 0;
}
