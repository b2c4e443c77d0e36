#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sseugi::recogniser {

Polyline SanitisePoints(const std::vector<Point>& points) {
    Polyline out;
    out.reserve(points.size());
    for (const Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        out.push_back({std::clamp(p.x, -CoordinateLimit, CoordinateLimit),
                       std::clamp(p.y, -CoordinateLimit, CoordinateLimit)});
    }
    return out;
}

Polyline Resample(const Polyline& points) {
    Polyline out(SampleCount, points.front());
    const std::size_t n = points.size();

    std::vector<float> t(n, 0.0f);
    float length = 0.0f;
    for (std::size_t k = 1; k < n; ++k) {
        const float dx = points[k].x - points[k - 1].x;
        const float dy = points[k].y - points[k - 1].y;
        length += std::sqrt(dx * dx + dy * dy);
        t[k] = length;
    }

    if (n < 2 || !(length > 0.0f)) {
        // No segment to walk along: the first point stands for the first half, the last for the
        // rest.
        for (int j = 0; j < SampleCount; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(SampleIntervals);
            out[j] = u > 0.5f ? points.back() : points.front();
        }
        return out;
    }

    for (std::size_t k = 1; k < n; ++k)
        t[k] = t[k] / length;

    // The parameters t are non-decreasing and end at exactly 1, so the first segment that holds u
    // is the first one whose end reaches u, and it never lies before the previous sample's one.
    std::size_t k = 0;
    for (int j = 0; j < SampleCount; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(SampleIntervals);
        while (k + 2 < n && t[k + 1] < u)
            ++k;
        const float span = t[k + 1] - t[k];
        const float f = span == 0.0f ? 0.0f : (u - t[k]) / span;
        const Point a = points[k];
        const Point b = points[k + 1];
        out[j] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }
    return out;
}

bool NormaliseStrokes(const std::vector<StrokeLine>& strokes, bool normaliseScale,
                      std::vector<Polyline>& out) {
    out.clear();
    std::vector<Polyline> work;
    work.reserve(strokes.size());
    for (const StrokeLine& stroke : strokes) {
        Polyline points = SanitisePoints(stroke.points);
        if (points.empty())
            return false;
        if (stroke.closedLine) {
            const Point first = points.front();
            const Point last = points.back();
            points.push_back({last.x + (first.x - last.x) * ClosingFraction,
                              last.y + (first.y - last.y) * ClosingFraction});
        }
        work.push_back(std::move(points));
    }

    if (normaliseScale && !work.empty()) {
        float minX = work.front().front().x, maxX = minX;
        float minY = work.front().front().y, maxY = minY;
        for (const Polyline& points : work) {
            for (const Point& p : points) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
        const float side = std::max(maxX - minX, maxY - minY);
        const float cornerX = (minX + maxX) * 0.5f - side * 0.5f;
        const float cornerY = (minY + maxY) * 0.5f - side * 0.5f;
        for (Polyline& points : work) {
            for (Point& p : points) {
                if (side > 0.0f) {
                    p.x = std::clamp((p.x - cornerX) / side, 0.0f, 1.0f);
                    p.y = std::clamp((p.y - cornerY) / side, 0.0f, 1.0f);
                } else {
                    p = {0.5f, 0.5f};
                }
            }
        }
    }

    out.reserve(work.size());
    for (const Polyline& points : work)
        out.push_back(Resample(points));
    return true;
}

float ChordDirection(Point from, Point to) {
    float degrees = std::atan2(to.y - from.y, to.x - from.x) * DegreesPerRadian;
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

float WrapDegrees(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees <= -180.0f)
        degrees += 360.0f;
    return degrees;
}

void ChordDirections(const Point* points, int count, int evaluated, float* out) {
    const int last = count - 1;
    for (int i = 0; i < evaluated; ++i)
        out[i] = ChordDirection(points[std::max(i - ChordSpan, 0)],
                                points[std::min(i + ChordSpan, last)]);
}

void TurningAngles(const Point* points, int count, int evaluated, float* out) {
    const int last = count - 1;
    for (int i = 0; i < evaluated; ++i) {
        if (i < ChordSpan || i > last - ChordSpan) {
            out[i] = 0.0f;
            continue;
        }
        const float before = ChordDirection(points[i - ChordSpan], points[i]);
        const float after = ChordDirection(points[i], points[i + ChordSpan]);
        out[i] = WrapDegrees(after - before);
    }
}

float StrokeLength(const StrokeLine& stroke) {
    const Polyline points = SanitisePoints(stroke.points);
    double length = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k)
        length += std::hypot(double(points[k].x) - points[k - 1].x,
                             double(points[k].y) - points[k - 1].y);
    if (stroke.closedLine && points.size() > 2)
        length += std::hypot(double(points.front().x) - points.back().x,
                             double(points.front().y) - points.back().y);
    return float(length);
}

double CoveredShare(const StrokeLine& drawn, const StrokeLine& expected) {
    const double whole = StrokeLength(expected);
    if (!(whole > 0.0))
        return 1.0;
    const double pathShare = StrokeLength(drawn) / whole;
    Polyline path = SanitisePoints(expected.points);
    const Polyline sanitised = SanitisePoints(drawn.points);
    if (path.size() < 2 || sanitised.empty())
        return pathShare;
    // Evenly along the drawn path, not at its samples: a short stroke of three samples would
    // otherwise keep one point once its ends are trimmed, and cover nothing.
    const Polyline points = Resample(sanitised);
    if (expected.closedLine)
        path.push_back(path.front());
    // Where along the expected stroke each drawn point lies: the arc length of its nearest point.
    // The first and last FragmentEndAllowance of the drawn path are left out: a pen's landing and
    // lifting flicks lie there.
    std::vector<double> drawnAlong(points.size(), 0.0);
    for (std::size_t k = 1; k < points.size(); ++k)
        drawnAlong[k] = drawnAlong[k - 1] + std::hypot(double(points[k].x) - points[k - 1].x,
                                                       double(points[k].y) - points[k - 1].y);
    const double drawnLength = drawnAlong.back();
    const double trim = drawnLength > 2.0 * FragmentEndAllowance ? FragmentEndAllowance : 0.0;
    std::vector<double> along;
    along.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (drawnAlong[i] < trim || drawnAlong[i] > drawnLength - trim)
            continue;
        const Point q = points[i];
        double best = std::numeric_limits<double>::max(), at = 0.0, before = 0.0;
        for (std::size_t k = 1; k < path.size(); ++k) {
            const double ax = path[k - 1].x, ay = path[k - 1].y;
            const double dx = double(path[k].x) - ax, dy = double(path[k].y) - ay;
            const double seg2 = dx * dx + dy * dy;
            const double f =
                seg2 > 0.0 ? std::clamp(((q.x - ax) * dx + (q.y - ay) * dy) / seg2, 0.0, 1.0) : 0.0;
            const double ex = ax + dx * f - q.x, ey = ay + dy * f - q.y;
            const double d2 = ex * ex + ey * ey;
            const double seg = std::sqrt(seg2);
            if (d2 < best) {
                best = d2;
                at = before + seg * f;
            }
            before += seg;
        }
        along.push_back(at);
    }
    if (along.empty())
        return pathShare;
    std::sort(along.begin(), along.end());
    double span = along.back() - along.front();
    if (expected.closedLine) { // on a loop the piece is the loop less its largest gap
        double gap = whole - span;
        for (std::size_t k = 1; k < along.size(); ++k)
            gap = std::max(gap, along[k] - along[k - 1]);
        span = whole - gap;
    }
    return std::min(pathShare, span / whole);
}

bool IsFragmentOf(const StrokeLine& drawn, const StrokeLine& expected) {
    return CoveredShare(drawn, expected) < double(FragmentLengthShare);
}

} // namespace sseugi::recogniser
