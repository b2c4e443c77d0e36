#pragma once

// Small shapes in the unit square (x right, y up) and helpers that draw them on a surface.
#include "drawing/DrawingSurface.h"
#include "drawing/StrokeJudge.h"
#include "drawing/recogniser/ThreadWork.h"

#include <QList>
#include <QPointF>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sseugi::test {

using Unit = QList<QPointF>;

inline const Unit Horizontal{{0.2, 0.5}, {0.8, 0.5}};
inline const Unit Vertical{{0.3, 0.8}, {0.3, 0.2}};
inline const Unit Corner{{0.2, 0.8}, {0.2, 0.2}, {0.8, 0.2}};

// The corners of a path with points every `step` along each segment, as a hand would give them.
inline Unit densify(const Unit& corners, double step = 0.02) {
    Unit out;
    if (corners.isEmpty())
        return out;
    out << corners.first();
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QPointF a = corners[i - 1], b = corners[i];
        const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
        const int n = std::max(1, int(std::ceil(len / step)));
        for (int k = 1; k <= n; ++k)
            out << a + (b - a) * (double(k) / n);
    }
    return out;
}

inline Unit scaled(const Unit& u, double factor, QPointF offset = {}) {
    Unit out;
    for (const QPointF& p : u)
        out << p * factor + offset;
    return out;
}

inline recogniser::StrokeLine line(const Unit& u) {
    recogniser::StrokeLine l;
    for (const QPointF& p : u)
        l.points.push_back({float(p.x()), float(p.y())});
    return l;
}

inline recogniser::StrokePattern pattern(const std::string& id, const QList<Unit>& strokes) {
    recogniser::StrokePattern p;
    p.id = id;
    for (const Unit& s : strokes)
        p.strokes.push_back(line(densify(s)));
    return p;
}

// A unit-square point in the surface's own coordinates (pixels, y down).
inline QPointF itemPoint(const DrawingSurface& s, QPointF u) {
    return {u.x() * s.width(), (1.0 - u.y()) * s.height()};
}

// Draws one stroke through the surface's drag entry points.
inline void drag(DrawingSurface& s, const Unit& u) {
    const Unit pts = densify(u);
    s.OnBeginDrag(itemPoint(s, pts.first()));
    for (qsizetype i = 1; i < pts.size(); ++i)
        s.OnDrag(itemPoint(s, pts[i]));
    s.OnEndDrag(itemPoint(s, pts.last()));
}

// Runs every attempt in place: by the time a stroke's end (or a recheck) returns, the judge has
// raised every result it leads to.
inline void recogniseInPlace(StrokeJudge& s) {
    s.setRecognitionExecutor(
        [](RecognitionJob job, RecognitionDelivery deliver) { deliver(job()); });
}

// Holds every attempt the judge hands over until the test runs it, on the main thread.
struct HeldAttempts {
    struct Held {
        RecognitionJob job;
        RecognitionDelivery deliver;
    };
    std::deque<Held> waiting;
    int most = 0; // the most attempts ever held at once
    int run = 0;

    static std::shared_ptr<HeldAttempts> install(StrokeJudge& s) {
        auto held = std::make_shared<HeldAttempts>();
        s.setRecognitionExecutor([held](RecognitionJob job, RecognitionDelivery deliver) {
            held->waiting.push_back({std::move(job), std::move(deliver)});
            held->most = std::max(held->most, int(held->waiting.size()));
        });
        return held;
    }
    int count() const { return int(waiting.size()); }
    // Runs the oldest held attempt and delivers its result; false if none is held.
    bool step() {
        if (waiting.empty())
            return false;
        Held h = std::move(waiting.front());
        waiting.pop_front();
        ++run;
        h.deliver(h.job());
        return true;
    }
    // Runs attempts, the ones their results lead to included, until none is held.
    void runAll() {
        while (step()) {
        }
    }
};

// Holds the matching on the real worker thread until the test lets it go, and records how many
// were held at once.
struct WorkerGate {
    QSemaphore entered; // one for every job that reached the gate
    QSemaphore permits;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> passed{0};

    static std::shared_ptr<WorkerGate> install(StrokeJudge& s) {
        auto g = std::make_shared<WorkerGate>();
        s.setRecognitionExecutor([g, worker = RecognitionRunner::workerThread(&s)](
                                     RecognitionJob job, RecognitionDelivery deliver) {
            worker(
                [g, job = std::move(job)] {
                    g->pass();
                    return job();
                },
                std::move(deliver));
        });
        return g;
    }
    // Waits for a job to reach the gate on the worker.
    bool waitForJob(int ms) { return entered.tryAcquire(1, ms); }

private:
    void pass() {
        const int now = ++inside;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        entered.release();
        permits.acquire();
        --inside;
        ++passed;
    }
};

// Runs every attempt on the real worker thread, as the app does, and keeps what each one's job
// did (StrokeJudge::lastAttemptWork) as its result comes back to the main thread; `adjust`, when
// given, changes each result on the worker before it comes back.
struct WorkerAttempts {
    std::vector<AttemptWork> work;

    static std::shared_ptr<WorkerAttempts>
    install(StrokeJudge& s, std::function<void(recogniser::MatchResult&)> adjust = {}) {
        auto w = std::make_shared<WorkerAttempts>();
        s.setRecognitionExecutor([w, judge = QPointer<StrokeJudge>(&s), adjust,
                                  worker = RecognitionRunner::workerThread(&s)](
                                     RecognitionJob job, RecognitionDelivery deliver) {
            worker(
                [job = std::move(job), adjust] {
                    recogniser::MatchResult m = job();
                    if (adjust)
                        adjust(m);
                    return m;
                },
                [w, judge, deliver = std::move(deliver)](const recogniser::MatchResult& m) {
                    if (judge)
                        w->work.push_back(judge->lastAttemptWork());
                    deliver(m);
                });
        });
        return w;
    }
};

// Holds the drawing phase's promise for a run of one-stroke attempts: the main thread (`main`,
// whose counts were `before`) filtered and prepared nothing, each attempt ran and filtered its
// stroke on a worker, and the first found its patterns prepared ahead there.
inline void verifyJudgedOffTheMainThread(const recogniser::ThreadWork& before,
                                         const std::vector<AttemptWork>& work,
                                         std::thread::id main) {
    const recogniser::ThreadWork& after = recogniser::WorkOnThisThread();
    QCOMPARE(after.inkFiltered, before.inkFiltered);
    QCOMPARE(after.patternsPrepared, before.patternsPrepared);
    QVERIFY(!work.empty());
    for (const AttemptWork& w : work) {
        QVERIFY(w.ranOn != std::thread::id());
        QVERIFY(w.ranOn != main);
        QCOMPARE(w.inkFiltered, std::uint64_t(1));
        QVERIFY(w.preparedAheadOn != std::thread::id());
        QVERIFY(w.preparedAheadOn != main);
    }
    QCOMPARE(work.front().patternsPrepared, std::uint64_t(0));
}

// Waits for the judge's recognitions to end, on the signal that tells of it.
inline bool waitUntilIdle(StrokeJudge& s, int ms) {
    QSignalSpy changed(&s, &StrokeJudge::recognisingChanged);
    while (s.recognising())
        if (!changed.wait(ms))
            return false;
    return true;
}

// The recognised results a judge raised, in order.
struct Results {
    QList<RecognitionResult> all;
    explicit Results(StrokeJudge& s) {
        QObject::connect(&s, &StrokeJudge::recognised, &s,
                         [this](const RecognitionResult& r) { all << r; });
    }
    QStringList ids() const {
        QStringList out;
        for (const RecognitionResult& r : all)
            out << (r.matched() ? r.patternId() : QStringLiteral("-"));
        return out;
    }
};

// A surface with the judge beside it, as a controller owns them; the judge goes first.
struct JudgedSurface {
    std::unique_ptr<DrawingSurface> surface = std::make_unique<DrawingSurface>();
    std::unique_ptr<StrokeJudge> judge = std::make_unique<StrokeJudge>(*surface);

    DrawingSurface* operator->() const { return surface.get(); }
    DrawingSurface& operator*() const { return *surface; }
    DrawingSurface* get() const { return surface.get(); }
};

} // namespace sseugi::test
