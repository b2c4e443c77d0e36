// Times a stroke of the drawing phase from its release on a real drawing surface to the judged
// verdict on the main thread: the matching on the worker thread, the result's way back through
// the event loop and the drawing phase's judging. A 6-stroke letter is written again and again,
// every stroke right, with a little noise.
// Prints: case=stroke_roundtrip strokes=N median_ms=X p99_ms=Y max_ms=Z
//
// Then what a judge's pattern list costs to set on the course's longest letter (the most points
// in its strokes): the drawing phase's list (each stroke forwards and reversed), set again for
// every stroke due, and the practice test's list of every letter of that script.
// Prints: case=set_patterns letter=ID strokes=N points=P drawing_us=X practice_patterns=M
//         practice_us=Y
//
// Then, on the same letter, the main thread's share of each stroke's judgement in the drawing
// phase and in the practice test (case=main_thread_drawing, case=main_thread_practice; see
// mainThreadCase).
//
//   sseugi-bench-drawing [strokes]   (default 360)

#include "BenchTiming.h"
#include "core/Content.h"
#include "drawing/DrawManager.h"
#include "drawing/DrawingSurface.h"
#include "drawing/StrokeJudge.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

using namespace sseugi;

namespace {

// Six strokes of different directions and places, as a letter of six strokes has.
QList<QList<QPointF>> sixStrokes() {
    return {{{0.15, 0.85}, {0.85, 0.85}}, {{0.3, 0.75}, {0.3, 0.15}},
            {{0.45, 0.7}, {0.85, 0.35}},  {{0.5, 0.5}, {0.9, 0.5}, {0.9, 0.1}},
            {{0.2, 0.1}, {0.8, 0.1}},     {{0.65, 0.65}, {0.55, 0.3}, {0.7, 0.2}}};
}

QList<QPointF> densify(const QList<QPointF>& corners, double step) {
    QList<QPointF> out{corners.first()};
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QPointF a = corners[i - 1], b = corners[i];
        const int n = std::max(1, int(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y()) / step)));
        for (int k = 1; k <= n; ++k)
            out << a + (b - a) * (double(k) / n);
    }
    return out;
}

// A pattern stroke (unit square, y up) as a pointer gives it on a surface: item pixels, y down, a
// sample every few pixels.
QList<QPointF> pointerSamples(const StrokeLine& stroke, const DrawingSurface& surface) {
    QList<QPointF> corners;
    for (const recogniser::Point& p : stroke.points)
        corners << QPointF(p.x, p.y);
    QList<QPointF> out;
    for (const QPointF& u : densify(corners, 3.0 / surface.width()))
        out << QPointF(u.x() * surface.width(), (1.0 - u.y()) * surface.height());
    return out;
}

// The main thread's share of the judgement: a letter drawn on a real surface and judged by its
// judge, the attempt's job run in place and timed apart, so that what is left of the stroke's end
// is the main thread's (the points handed over, the query, the result taken back), less what the
// stroke's end costs a surface without a judge (surface_us, its ink). The drawing phase judges
// each stroke as it ends; the practice test the whole letter at once, in its frame, as its
// strictest check does. "Before" adds what the main thread used to do besides: the practice
// test's ink filter (StrokeJudge::recognitionStroke, its code as it ran there). Each figure is the
// median over the repetitions, so that a machine busy with other work shows what a stroke costs.
// Prints: case=main_thread_drawing letter=ID strokes=N surface_us=S main_us=X job_us=Y
//         first_job_us=Z
//         case=main_thread_practice letter=ID strokes=N main_us=X before_main_us=B
//         drawing_job_us=Y
// main and before_main per stroke; job per stroke in the drawing phase, first_job the first
// stroke's once the letter was set (its patterns prepared ahead), drawing_job the practice test's
// one judgement of the whole letter.
void mainThreadCase(const StrokePattern& letter) {
    constexpr int Repetitions = 200;
    const int n = int(letter.strokes.size());
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const auto us = [](bench::Clock::duration d) { return bench::Milliseconds(d) * 1000.0; };
    DrawingSurface surface;
    surface.setSize(QSizeF(600, 600));
    StrokeJudge judge(surface);
    double jobUs = 0; // the last job's
    judge.setRecognitionExecutor([&](RecognitionJob job, RecognitionDelivery deliver) {
        const auto t0 = bench::Clock::now();
        const recogniser::MatchResult m = job();
        jobUs = us(bench::Clock::now() - t0);
        deliver(m);
    });
    std::vector<QList<QPointF>> samples;
    for (const StrokeLine& s : letter.strokes)
        samples.push_back(pointerSamples(s, surface));
    // Draws stroke k and returns the time of its end, the judgement it starts included.
    auto drawStroke = [&](DrawingSurface& on, int k) {
        const QList<QPointF>& pts = samples[size_t(k)];
        on.OnBeginDrag(pts.first());
        for (qsizetype i = 1; i + 1 < pts.size(); ++i)
            on.OnDrag(pts[i]);
        const auto t0 = bench::Clock::now();
        on.OnEndDrag(pts.last());
        return us(bench::Clock::now() - t0);
    };
    // Spins rather than sleeps, so the main thread comes to the first stroke as warm as to the
    // others, as it does after the seconds a learner takes before it.
    auto waitForThePool = [] {
        while (QThreadPool::globalInstance()->activeThreadCount() > 0)
            std::this_thread::yield();
    };
    std::vector<double> bare;
    {
        DrawingSurface alone;
        alone.setSize(surface.size());
        alone.setMaxLines(1);
        for (int r = 0; r < Repetitions; ++r)
            for (int k = 0; k < n; ++k) {
                bare.push_back(drawStroke(alone, k));
                alone.ClearLines();
            }
    }
    const double surfaceUs = median(bare);

    // The drawing phase: each stroke judged as it ends, in the frame of the strokes before it.
    std::vector<double> mainUs, jobs, firstJobs;
    surface.setMaxLines(1);
    judge.setMinLines(1);
    for (int r = 0; r < Repetitions; ++r) {
        judge.setLetter(letter); // a new letter's judge, prepared ahead on the pool
        waitForThePool();
        std::vector<StrokeLine> accepted;
        for (int k = 0; k < n; ++k) {
            judge.setLetterStroke(k, accepted, false);
            const double total = drawStroke(surface, k);
            mainUs.push_back(total - jobUs - surfaceUs);
            jobs.push_back(jobUs);
            if (k == 0)
                firstJobs.push_back(jobUs);
            accepted.push_back(judge.lastJudgedStroke());
            surface.ClearLines();
        }
    }
    std::printf("case=main_thread_drawing letter=%s strokes=%d surface_us=%.2f main_us=%.2f "
                "job_us=%.2f first_job_us=%.2f\n",
                letter.id.c_str(), n, surfaceUs, median(mainUs), median(jobs), median(firstJobs));
    judge.clearLetter();

    // The practice test's strictest check: the whole letter at once, in its frame.
    mainUs.clear();
    jobs.clear();
    std::vector<double> beforeUs;
    surface.setMaxLines(n);
    judge.setMinLines(n);
    judge.setFixedArea(true);
    judge.setFullCharacterRecognition(true);
    judge.setScoreToAccept(0.8f);
    std::vector<float> scores;
    for (const StrokeLine& s : letter.strokes)
        scores.push_back(DrawManager::passingScore(int(s.points.size())));
    StrokePattern other = letter; // another letter in between, so each repetition starts afresh
    other.id += "_other";
    for (int r = 0; r < Repetitions; ++r) {
        judge.setDrawingFrame(r % 2 ? other : letter, true, scores);
        judge.setPatterns(std::vector<recogniser::StrokePattern>{r % 2 ? other : letter});
        judge.preparePatternsAhead();
        waitForThePool();
        for (int k = 0; k + 1 < n; ++k)
            drawStroke(surface, k);
        const double total = drawStroke(surface, n - 1);
        const double main = (total - jobUs - surfaceUs) / n;
        const auto t0 = bench::Clock::now();
        for (const HeldStroke& h : surface.heldStrokes()) {
            volatile size_t k = judge.recognitionStroke(h).points.size();
            (void)k;
        }
        const double filter = us(bench::Clock::now() - t0) / n;
        mainUs.push_back(main);
        beforeUs.push_back(main + filter);
        jobs.push_back(jobUs);
        surface.ClearLines();
    }
    std::printf("case=main_thread_practice letter=%s strokes=%d main_us=%.2f before_main_us=%.2f "
                "drawing_job_us=%.2f\n",
                letter.id.c_str(), n, median(mainUs), median(beforeUs), median(jobs));
}

// The course's letter with the most points, and the judge's list set from it.
void setPatternsCase() {
    Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));
    ContentStore store;
    const StrokePattern* longest = nullptr;
    size_t longestPoints = 0;
    QString script;
    for (const char* folder : {"Patterns/Hangul", "Patterns/Hiragana", "Patterns/Katakana"})
        for (const QString& path :
             Assets::listAll(QString::fromLatin1(folder), QStringLiteral(".json")))
            if (const StrokePattern* p = store.pattern(path)) {
                size_t points = 0;
                for (const auto& s : p->strokes)
                    points += s.points.size();
                if (points > longestPoints) {
                    longest = p;
                    longestPoints = points;
                    script = QString::fromLatin1(folder);
                }
            }
    if (!longest) {
        std::fprintf(stderr, "no pattern under %s\n", SSEUGI_CONTENT_DIR);
        return;
    }
    QList<const StrokePattern*> sameScript;
    for (const QString& path : Assets::listAll(script, QStringLiteral(".json")))
        if (const StrokePattern* p = store.pattern(path))
            sameScript << p;

    DrawingSurface surface;
    StrokeJudge judge(surface);
    const double drawingMs =
        bench::TimePerCall(300, [&] { judge.setPatterns(DrawManager::strokePatterns(*longest)); });
    const double practiceMs = bench::TimePerCall(300, [&] { judge.setPatterns(sameScript); });
    std::printf("case=set_patterns letter=%s strokes=%zu points=%zu drawing_us=%.2f "
                "practice_patterns=%lld practice_us=%.2f\n",
                longest->id.c_str(), longest->strokes.size(), longestPoints, drawingMs * 1000.0,
                qlonglong(sameScript.size()), practiceMs * 1000.0);
    mainThreadCase(*longest);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The judging's log lines would be timed with it.
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.debug=false\nsseugi.info=false"));
    const int wanted = argc > 1 ? std::max(1, std::atoi(argv[1])) : 360;
    // The phase's own pauses pass by hand; the worker and the event loop run in real time.
    Clock::useManualTime();

    StrokePattern pattern;
    pattern.id = "bench_six";
    for (const QList<QPointF>& s : sixStrokes()) {
        StrokeLine l;
        for (const QPointF& p : densify(s, 0.1))
            l.points.push_back({float(p.x()), float(p.y())});
        pattern.strokes.push_back(l);
    }
    CharacterData cd;
    cd.kana = QStringLiteral("six");
    cd.romaji = QStringLiteral("six");
    cd.kanaSet = KanaSet::Hangul;
    cd.gesturePattern = &pattern;

    DrawManager dm(QStringLiteral("DrawPanel"));
    DrawingSurface* surface = dm.surface();
    surface->setSize(QSizeF(600, 600));

    QEventLoop loop;
    bool judged = false;
    // Connected after the phase's own listener, so it runs once the stroke has been judged.
    QObject::connect(dm.judge(), &StrokeJudge::recognised, &dm, [&] {
        judged = true;
        loop.quit();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, &QEventLoop::quit);

    QRandomGenerator noise(7);
    auto at = [&](QPointF u, bool jitter) {
        if (jitter)
            u += QPointF((noise.generateDouble() - 0.5) * 0.01,
                         (noise.generateDouble() - 0.5) * 0.01);
        return QPointF(u.x() * surface->width(), (1.0 - u.y()) * surface->height());
    };

    std::vector<double> ms;
    int failures = 0;
    const QList<QList<QPointF>> strokes = sixStrokes();
    while (int(ms.size()) < wanted) {
        dm.Init(&cd);
        dm.OnClickContinueButton();
        for (int k = 0; k < int(strokes.size()) && int(ms.size()) < wanted; ++k) {
            const QList<QPointF> pts = densify(strokes[k], 0.02);
            surface->OnBeginDrag(at(pts.first(), false));
            for (qsizetype i = 1; i + 1 < pts.size(); ++i)
                surface->OnDrag(at(pts[i], true));
            judged = false;
            const auto t0 = std::chrono::steady_clock::now();
            surface->OnEndDrag(at(pts.last(), false));
            if (!judged) {
                watchdog.start(2000);
                loop.exec();
                watchdog.stop();
            }
            const auto t1 = std::chrono::steady_clock::now();
            if (!judged || dm.curStrokeIndex() != k || surface->isEnabled()) {
                ++failures; // not judged right: the stroke is drawn again
                Clock::step(3.1);
                --k;
                if (failures > 50) {
                    std::fprintf(stderr, "strokes keep failing\n");
                    return 1;
                }
                continue;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            Clock::step(0.4);
        }
    }
    std::sort(ms.begin(), ms.end());
    const auto pick = [&](double q) {
        return ms[std::min(ms.size() - 1, size_t(std::ceil(q * double(ms.size()))) - 1)];
    };
    std::printf("case=stroke_roundtrip strokes=%zu patterns=%zu median_ms=%.3f p99_ms=%.3f "
                "max_ms=%.3f retried=%d\n",
                ms.size(), pattern.strokes.size() * 2, pick(0.5), pick(0.99), ms.back(), failures);
    setPatternsCase();
    return 0;
}
