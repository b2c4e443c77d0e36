// Prints what the diagram editor's model costs: rasterising one stroke at 128 x 128 cells for
// strokes of a few to many points, a freehand stroke on the easel, where every drag adds a
// point and redraws the stroke's pieces, and loading a file of many two-point strokes: reading
// it (refused past a letter's strokes), building the model from it at once, and building it
// stroke by stroke as an author's edits would.
#include "model/CanvasFrame.h"
#include "model/MojiDiagram.h"

#include "model/Json.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <sys/resource.h>

using namespace sseugi::Prototype;

namespace {

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// An S-shaped stroke of n points across the canvas.
void addCurve(MojiDiagram& d, int n) {
    for (int k = 0; k < n; ++k) {
        const double t = n > 1 ? double(k) / (n - 1) : 0.5;
        d.AddPoint({float(100 + 800 * t), float(500 + 300 * std::sin(6.28 * t))});
    }
}

// n strokes of two points each, in the layout the editor saves.
MojiDiagramJson twoPointStrokes(int n) {
    MojiDiagramJson d{size_t(n)};
    for (int i = 0; i < n; ++i) {
        const float t = float(i % 997) / 997.0f - 0.5f;
        d.strokes[size_t(i)].points = {{t, -0.3f}, {-t, 0.3f}};
    }
    return d;
}

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void loadFigures() {
    std::printf("\n%-34s %10s %12s %10s\n", "load, two-point strokes", "strokes", "ms", "MB text");
    for (int n : {1000, 10000, 100000}) {
        const MojiDiagramJson norm = twoPointStrokes(n);
        std::string text;
        {
            MojiDiagram d;
            d.Init(CanvasCentre, CanvasSize, 0.08f, true);
            d.AddNormalizedStrokes(norm);
            text = d.ConvertToJson();
        }
        auto start = std::chrono::steady_clock::now();
        std::string why;
        const bool read = MojiDiagram::ParseJson(text, &why).has_value();
        std::printf("read the file%-21s %10d %12.1f %10.1f\n", read ? "" : " (refused)", n,
                    millisSince(start), double(text.size()) / 1e6);
        start = std::chrono::steady_clock::now();
        const bool parsed = parseJson(text, &why).has_value();
        std::printf("parse the JSON alone%-14s %10d %12.1f\n", parsed ? "" : " (failed)", n,
                    millisSince(start));
        start = std::chrono::steady_clock::now();
        MojiDiagram d;
        d.Init(CanvasCentre, CanvasSize, 0.08f, true);
        d.AddNormalizedStrokes(norm);
        std::printf("build the model at once            %10d %12.1f\n", d.strokeCount(),
                    millisSince(start));
        if (n > 10000)
            continue;
        start = std::chrono::steady_clock::now();
        MojiDiagram e;
        e.Init(CanvasCentre, CanvasSize, 0.08f, true);
        for (const MojiStrokeJson& s : norm.strokes) {
            e.AddStroke();
            for (Vec2 p : s.points)
                e.AddPoint(e.DenormalizePositionInRect(p));
        }
        std::printf("build it stroke by stroke          %10d %12.1f\n", e.strokeCount(),
                    millisSince(start));
    }
    std::printf("peak memory of the whole run: %.0f MB\n", double(peakKilobytes()) / 1024.0);
}

} // namespace

int main() {
    std::printf("%-34s %10s %12s\n", "case", "runs", "ms per run");
    for (int points : {2, 20, 100, 400}) {
        MojiDiagram d;
        d.Init(CanvasCentre, CanvasSize, 0.08f, true);
        addCurve(d, points);
        const int runs = points <= 20 ? 200 : 20;
        long set = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i)
            set += d.GenerateBitmapOfStroke(0)[size_t(64 * 128 + 64)];
        std::printf("bitmap, %3d points, R = 128       %10d %12.3f%s\n", points, runs,
                    millisSince(start) / runs, set < 0 ? "!" : "");
    }
    for (int points : {50, 200, 800}) {
        const int runs = 10;
        const auto start = std::chrono::steady_clock::now();
        size_t pieces = 0;
        for (int i = 0; i < runs; ++i) {
            MojiDiagram d;
            d.Init(CanvasCentre, CanvasSize, 0.1f, false);
            addCurve(d, points);
            pieces += d.strokes()[0].lines().size();
        }
        std::printf("easel stroke of %3d drag points    %10d %12.3f (%zu pieces)\n", points, runs,
                    millisSince(start) / runs, pieces / runs);
    }
    loadFigures();
    return 0;
}
