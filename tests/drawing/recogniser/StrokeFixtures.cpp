/*
 * Builds random patterns and imitates a hand drawing them. A pattern is a list of strokes of
 * random shapes; a drawing walks the same strokes again with new point counts and jitter, a
 * possible reversal and shuffle, and a final scale and offset. The randomness comes from the one
 * generator the caller passes by reference, so adding, dropping or moving a single draw changes
 * what is generated after it for the same seed.
 */
#include "StrokeFixtures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sseugi::recogniser::fixtures {

// Keeping the top 24 bits and multiplying by 2^-24 makes each result exact in a float, so the
// largest is 16777215/16777216 and rounding cannot produce 1.
float Rng::Uniform() {
    return static_cast<float>(_engine() >> 8) * (1.0f / 16777216.0f);
}

int Rng::Below(int n) {
    return static_cast<int>(_engine() % static_cast<std::uint32_t>(n));
}

namespace {

Point Lerp(Point a, Point b, double f) {
    return {static_cast<float>(a.x + (b.x - a.x) * f), static_cast<float>(a.y + (b.y - a.y) * f)};
}

Point RandomPoint(Rng& rng, float margin) {
    return {rng.Range(margin, 1.0f - margin), rng.Range(margin, 1.0f - margin)};
}

} // namespace

// Needs at least two points, since the loop reads points[k + 1]. With corners at path lengths 0, 1
// and 4 and count 5, the steps fall at 0, 1, 2, 3 and 4; the step at 2 lies a third of the way
// along the second leg.
std::vector<Point> Respaced(const std::vector<Point>& points, int count) {
    std::vector<double> d(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
        d[k] = d[k - 1] + std::hypot(double(points[k].x) - points[k - 1].x,
                                     double(points[k].y) - points[k - 1].y);
    std::vector<Point> out;
    std::size_t k = 0;
    for (int j = 0; j < count; ++j) {
        const double at = d.back() * j / std::max(count - 1, 1);
        // Stopping at k + 2 keeps k + 1 a valid index even if rounding puts the last step past the
        // end.
        while (k + 2 < points.size() && d[k + 1] < at)
            ++k;
        // Repeated points make a leg of length 0; the fraction is then 0 instead of 0/0.
        const double span = d[k + 1] - d[k];
        out.push_back(Lerp(points[k], points[k + 1], span > 0 ? (at - d[k]) / span : 0.0));
    }
    return out;
}

StrokeLine Line(Point from, Point to, int pointCount) {
    StrokeLine line;
    for (int i = 0; i < pointCount; ++i)
        line.points.push_back(Lerp(from, to, double(i) / (pointCount - 1)));
    return line;
}

StrokeLine GridStroke(Rng& rng, float loopShare) {
    StrokeLine stroke;
    const int count = 2 + rng.Below(3);
    for (int i = 0; i < count; ++i)
        stroke.points.push_back({0.25f * float(rng.Below(5)), 0.25f * float(rng.Below(5))});
    stroke.closedLine = rng.Chance(loopShare);
    return stroke;
}

StrokeLine MakeStroke(Rng& rng, Shape shape, int pointCount) {
    StrokeLine stroke;
    switch (shape) {
    case Shape::Line:
        stroke = Line(RandomPoint(rng, 0.1f), RandomPoint(rng, 0.1f), pointCount);
        break;
    case Shape::Curve: {
        const Point a = RandomPoint(rng, 0.1f), b = RandomPoint(rng, 0.0f),
                    c = RandomPoint(rng, 0.1f);
        for (int i = 0; i < pointCount; ++i) {
            const double t = double(i) / (pointCount - 1);
            const double u = 1 - t;
            stroke.points.push_back(
                {static_cast<float>(u * u * a.x + 2 * u * t * b.x + t * t * c.x),
                 static_cast<float>(u * u * a.y + 2 * u * t * b.y + t * t * c.y)});
        }
        break;
    }
    case Shape::Hook: {
        const std::vector<Point> corners{RandomPoint(rng, 0.1f), RandomPoint(rng, 0.1f),
                                         RandomPoint(rng, 0.1f)};
        stroke.points = Respaced(corners, pointCount);
        break;
    }
    case Shape::Loop: {
        // A centre between 0.3 and 0.7 with radii up to 0.25 keeps the ellipse between 0.05 and
        // 0.95.
        const Point centre = RandomPoint(rng, 0.3f);
        const float rx = rng.Range(0.1f, 0.25f), ry = rng.Range(0.1f, 0.25f);
        const double start = rng.Range(0.0f, 6.2831853f);
        const double turn = rng.Chance(0.5f) ? 1.0 : -1.0;
        for (int i = 0; i < pointCount; ++i) {
            const double a = start + turn * 2 * std::numbers::pi * i / pointCount;
            stroke.points.push_back({static_cast<float>(centre.x + rx * std::cos(a)),
                                     static_cast<float>(centre.y + ry * std::sin(a))});
        }
        stroke.closedLine = true;
        break;
    }
    }
    return stroke;
}

StrokePattern MakePattern(Rng& rng, const std::string& id, int strokeCount, float loopShare,
                          bool useLinesOrder, bool useLinesDirections) {
    StrokePattern pattern;
    pattern.id = id;
    pattern.useLinesOrder = useLinesOrder;
    pattern.useLinesDirections = useLinesDirections;
    for (int i = 0; i < strokeCount; ++i) {
        // Below(3) reaches the first three shapes, so loops come from loopShare alone; this relies
        // on Loop being last in the enum.
        const Shape shape = rng.Chance(loopShare) ? Shape::Loop : static_cast<Shape>(rng.Below(3));
        pattern.strokes.push_back(MakeStroke(rng, shape, 2 + rng.Below(30)));
    }
    return pattern;
}

std::vector<StrokeLine> Draw(Rng& rng, const StrokePattern& pattern, const DrawingStyle& style) {
    std::vector<StrokeLine> drawing;
    for (const StrokeLine& source : pattern.strokes) {
        std::vector<Point> path = source.points;
        // A loop of points 0 1 2 3 started at 2 becomes 2 3 0 1 2; reversing it afterwards keeps
        // the same start.
        if (source.closedLine && !path.empty()) {
            const int start = rng.Below(static_cast<int>(path.size()));
            std::rotate(path.begin(), path.begin() + start, path.end());
            path.push_back(path.front());
        }
        if (rng.Chance(style.reverseShare))
            std::reverse(path.begin(), path.end());
        StrokeLine stroke;
        stroke.points = path.size() > 1 ? Respaced(path, 8 + rng.Below(60)) : path;
        // Jitter is added before scaling, so a drawing at half size also shakes half as much.
        for (Point& p : stroke.points) {
            p.x = (p.x + rng.Range(-style.noise, style.noise)) * style.scale + style.offset.x;
            p.y = (p.y + rng.Range(-style.noise, style.noise)) * style.scale + style.offset.y;
        }
        drawing.push_back(std::move(stroke));
    }
    if (style.shuffle) {
        for (std::size_t i = drawing.size(); i > 1; --i)
            std::swap(drawing[i - 1], drawing[static_cast<std::size_t>(rng.Below(int(i)))]);
    }
    return drawing;
}

} // namespace sseugi::recogniser::fixtures
