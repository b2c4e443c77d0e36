#pragma once

// Generated characters and drawings for the recogniser tests and the benchmark. Everything comes
// from a seeded Mersenne twister with our own mapping to floats, so a seed gives the same strokes
// on every machine and with every standard library.

#include "drawing/recogniser/StrokeRecords.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sseugi::recogniser::fixtures {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : _engine(seed) {}
    float Uniform(); // [0, 1)
    float Range(float low, float high) { return low + (high - low) * Uniform(); }
    int Below(int n); // [0, n)
    bool Chance(float p) { return Uniform() < p; }

private:
    std::mt19937 _engine;
};

enum class Shape { Line, Curve, Hook, Loop };

// A stroke of the given shape inside the unit square, with pointCount points; a Loop is an ellipse
// marked closedLine whose last point stops short of its first.
StrokeLine MakeStroke(Rng& rng, Shape shape, int pointCount);

// A character of strokeCount strokes; each stroke is a loop with probability loopShare.
StrokePattern MakePattern(Rng& rng, const std::string& id, int strokeCount, float loopShare,
                          bool useLinesOrder, bool useLinesDirections);

struct DrawingStyle {
    float noise = 0.01f;       // jitter of every point
    bool shuffle = false;      // strokes in a random order
    float reverseShare = 0.0f; // probability of drawing a stroke backwards
    float scale = 1.0f;        // the drawing scaled about the origin ...
    Point offset{0.0f, 0.0f};  // ... then moved
};

// A learner's drawing of the pattern: every stroke with its own number of points and jitter; a
// loop drawn as an open stroke that starts at a random point of the loop and goes once round.
std::vector<StrokeLine> Draw(Rng& rng, const StrokePattern& pattern, const DrawingStyle& style);

// A polyline through the given points, walked at evenly spaced steps (count points).
std::vector<Point> Respaced(const std::vector<Point>& points, int count);

StrokeLine Line(Point from, Point to, int pointCount = 2);

// A stroke of 2 to 4 points on a 5 x 5 grid of quarter steps, a loop with probability loopShare.
// Grid strokes are often symmetric or alike, so their comparisons tie exactly far more often than
// those of free-hand strokes do.
StrokeLine GridStroke(Rng& rng, float loopShare);

} // namespace sseugi::recogniser::fixtures
