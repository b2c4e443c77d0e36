#pragma once

// Plain stroke records the recogniser works on. No Qt here: the recogniser is shared by the app,
// the command-line matcher, the benchmark and the fuzz target.

#include <string>
#include <vector>

namespace sseugi::recogniser {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    friend bool operator==(const Point&, const Point&) = default;
};

// One stroke: its points in writing order. closedLine marks a loop whose end joins its start.
struct StrokeLine {
    std::vector<Point> points;
    bool closedLine = false;
};

// One pattern: strokes in writing order, and whether order and direction must be respected.
struct StrokePattern {
    std::string id;
    std::vector<StrokeLine> strokes;
    bool useLinesOrder = true;
    bool useLinesDirections = true;
};

} // namespace sseugi::recogniser
