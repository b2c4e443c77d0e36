// Prints what the diagram editor's model costs: rasterising one stroke at 128 x 128 cells for
// strokes of a few to many points, and a freehand stroke on the easel, where every drag adds a
// point and redraws the stroke's pieces.
#include "model/CanvasFrame.h"
#include "model/MojiDiagram.h"

#include <chrono>
#include <cmath>
#include <cstdio>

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
    return 0;
}
