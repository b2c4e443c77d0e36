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
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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
