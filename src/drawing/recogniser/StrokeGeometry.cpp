#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sseugi::recogniser {

Polyline SanitisePoints(const std::vector<Point>& points) {
    Polyline out;
    out.reserve(points.size());
    for (const Point& p : points) {
        // The test has to come before the clamp, because a NaN fails both comparisons inside
        // std::clamp and would pass through unchanged.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        out.push_back({std::clamp(p.x, -CoordinateLimit, CoordinateLimit),
                       std::clamp(p.y, -CoordinateLimit, CoordinateLimit)});
    }
    return out;
}

Polyline Resample(const Polyline& points) {
    // Needs at least one point, as front() is undefined on an empty vector; NormaliseStrokes turns
    // empty strokes away before it calls this.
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

    // Also guards the division by length and the read of points[k + 1] below. Samples 0 to 50 have
    // u up to 0.5 and take the first point, 51 to 100 the last.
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
        // k carries over between samples, so the walk is linear overall. The bound k + 2 < n keeps
        // k + 1 a valid index even if rounding leaves u above the last t.
        while (k + 2 < n && t[k + 1] < u)
            ++k;
        const float span = t[k + 1] - t[k];
        // Repeated points make a segment of zero span. If the first two points coincide, u = 0
        // stops at that segment, and without this case f would be 0 / 0.
        const float f = span == 0.0f ? 0.0f : (u - t[k]) / span;
        const Point a = points[k];
        const Point b = points[k + 1];
        out[j] = {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }
    return out;
}

bool NormaliseStrokes(const std::vector<StrokeLine>& strokes, bool normaliseScale,
                      std::vector<Polyline>& out) {
    // Cleared first and filled only after every stroke has passed, so an early return leaves the
    // list empty rather than half filled.
    out.clear();
    std::vector<Polyline> work;
    work.reserve(strokes.size());
    for (const StrokeLine& stroke : strokes) {
        Polyline points = SanitisePoints(stroke.points);
        if (points.empty())
            return false;
        // The closing point goes in before resampling, so the gap counts as part of the path. From
        // an end at (0, 0) to a start at (10, 0) it adds (9.9, 0). It lies between two existing
        // points and so cannot widen the box measured below.
        if (stroke.closedLine) {
            const Point first = points.front();
            const Point last = points.back();
            points.push_back({last.x + (first.x - last.x) * ClosingFraction,
                              last.y + (first.y - last.y) * ClosingFraction});
        }
        work.push_back(std::move(points));
    }

    // One box is measured over all strokes, which keeps their places relative to each other.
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
        // The longer side scales both axes, so proportions survive and the shorter extent is
        // centred. For x in 0..4 and y in 0..2, side is 4 and the corner is (0, -1), so y lands in
        // 0.25..0.75.
        const float side = std::max(maxX - minX, maxY - minY);
        const float cornerX = (minX + maxX) * 0.5f - side * 0.5f;
        const float cornerY = (minY + maxY) * 0.5f - side * 0.5f;
        for (Polyline& points : work) {
            for (Point& p : points) {
                if (side > 0.0f) {
                    // The clamp takes off rounding that would put an edge point just outside the
                    // unit square.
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

void ChordDirections(const Point* points, int count, int evaluated, float* out) {
    const int last = count - 1;
    // Near the ends the chord gets shorter instead of leaving the array: with 101 points, i = 3
    // uses points 0 and 13.
    for (int i = 0; i < evaluated; ++i)
        out[i] = ChordDirection(points[std::max(i - ChordSpan, 0)],
                                points[std::min(i + ChordSpan, last)]);
}

void TurningAngles(const Point* points, int count, int evaluated, float* out) {
    const int last = count - 1;
    for (int i = 0; i < evaluated; ++i) {
        // Both chords need their full reach here, so with 101 points only 10 to 90 get an angle;
        // the test also keeps both indices in range.
        if (i < ChordSpan || i > last - ChordSpan) {
            out[i] = 0.0f;
            continue;
        }
        const float before = ChordDirection(points[i - ChordSpan], points[i]);
        const float after = ChordDirection(points[i], points[i + ChordSpan]);
        out[i] = WrapDegrees(after - before);
    }
}

namespace {

// In double, without hypot's care for overflow: coordinates are clamped far below it.
double Distance(Point a, Point b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

float StrokeLength(const StrokeLine& stroke) {
    const Polyline points = SanitisePoints(stroke.points);
    double length = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k)
        length += Distance(points[k - 1], points[k]);
    if (stroke.closedLine && points.size() > 2)
        length += Distance(points.back(), points.front());
    return float(length);
}

namespace {

double PathLength(const Polyline& points, bool closed) {
    double length = 0.0;
    for (std::size_t k = 1; k < points.size(); ++k)
        length += Distance(points[k - 1], points[k]);
    if (closed && points.size() > 2)
        length += Distance(points.back(), points.front());
    return length;
}

// What CoveredShare measures, read once from both strokes.
struct Cover {
    double whole = 0.0;     // the expected stroke's length
    double pathShare = 1.0; // the drawn path's length as a share of it
    Polyline path;          // the expected stroke, closed again for a loop
    Polyline points;        // evenly along the drawn path
    std::vector<double> drawnAlong;
    bool closed = false;
    bool measurable = false; // else the share is pathShare
};

Cover ReadCover(const StrokeLine& drawn, const StrokeLine& expected) {
    Cover c;
    c.closed = expected.closedLine;
    c.path = SanitisePoints(expected.points);
    c.whole = PathLength(c.path, c.closed);
    if (!(c.whole > 0.0))
        return c;
    const Polyline sanitised = SanitisePoints(drawn.points);
    c.pathShare = PathLength(sanitised, drawn.closedLine) / c.whole;
    if (c.path.size() < 2 || sanitised.empty())
        return c;
    c.measurable = true;
    // Evenly along the drawn path, not at its samples: a short stroke of three samples would
    // otherwise keep one point once its ends are trimmed, and cover nothing.
    c.points = Resample(sanitised);
    if (c.closed)
        c.path.push_back(c.path.front());
    c.drawnAlong.assign(c.points.size(), 0.0);
    for (std::size_t k = 1; k < c.points.size(); ++k)
        c.drawnAlong[k] = c.drawnAlong[k - 1] + Distance(c.points[k - 1], c.points[k]);
    return c;
}

// CoveredShare measured at every stride-th of the evenly spaced drawn points. With a stride above
// 1 it is a lower bound of the whole measure (a span of fewer points is never longer, a loop's
// largest gap never shorter), and 0 when no point of the stride is left to measure.
double Measure(const Cover& c, std::size_t stride, double allowance) {
    if (!(c.whole > 0.0))
        return 1.0;
    if (!c.measurable)
        return c.pathShare;
    const double whole = c.whole, pathShare = c.pathShare;
    const Polyline& path = c.path;
    const Polyline& points = c.points;
    const std::vector<double>& drawnAlong = c.drawnAlong;
    // Where along the expected stroke each drawn point lies: the arc length of its nearest point.
    // The first and last FragmentEndAllowance of the drawn path are left out: a pen's landing and
    // lifting flicks lie there.
    const double drawnLength = drawnAlong.back();
    // Never more than a sixth of the path at each end, as the ink filter cuts hooks: the
    // allowance is fixed in the box, and would otherwise eat a third of a short tick drawn a
    // little short.
    const double trim =
        drawnLength > 2.0 * allowance ? std::min(allowance, drawnLength / 6.0) : 0.0;
    // The expected stroke's segments, measured once for all the drawn points.
    const std::size_t segments = path.size() - 1, m = segments;
    std::vector<float> ax(m), ay(m), dx(m), dy(m), inverse2(m), length(m), before(m);
    double walked = 0.0;
    for (std::size_t k = 0; k < segments; ++k) {
        ax[k] = path[k].x, ay[k] = path[k].y;
        dx[k] = path[k + 1].x - path[k].x, dy[k] = path[k + 1].y - path[k].y;
        const double seg2 = double(dx[k]) * dx[k] + double(dy[k]) * dy[k];
        inverse2[k] = seg2 > 0.0 ? float(1.0 / seg2) : 0.0f;
        length[k] = float(std::sqrt(seg2));
        before[k] = float(walked);
        walked += std::sqrt(seg2);
    }
    std::vector<float> d2(m), at(m);
    std::vector<double> along;
    along.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); i += stride) {
        if (drawnAlong[i] < trim || drawnAlong[i] > drawnLength - trim)
            continue;
        const float qx = points[i].x, qy = points[i].y;
        for (std::size_t k = 0; k < segments; ++k) {
            const float f =
                std::clamp(((qx - ax[k]) * dx[k] + (qy - ay[k]) * dy[k]) * inverse2[k], 0.0f, 1.0f);
            const float ex = ax[k] + dx[k] * f - qx, ey = ay[k] + dy[k] * f - qy;
            d2[k] = ex * ex + ey * ey;
            at[k] = before[k] + length[k] * f;
        }
        std::size_t nearest = 0;
        for (std::size_t k = 1; k < segments; ++k)
            if (d2[k] < d2[nearest])
                nearest = k;
        along.push_back(at[nearest]);
    }
    if (along.empty())
        return stride > 1 ? 0.0 : pathShare;
    std::sort(along.begin(), along.end());
    double span = along.back() - along.front();
    if (c.closed) { // on a loop the piece is the loop less its largest gap
        double gap = whole - span;
        for (std::size_t k = 1; k < along.size(); ++k)
            gap = std::max(gap, along[k] - along[k - 1]);
        span = whole - gap;
    }
    return std::min(pathShare, span / whole);
}

} // namespace

double CoveredShare(const StrokeLine& drawn, const StrokeLine& expected, double endAllowance) {
    return Measure(ReadCover(drawn, expected), 1, endAllowance);
}

bool IsFragmentOf(const StrokeLine& drawn, const StrokeLine& expected, double endAllowance) {
    // Nearly every stroke judged is whole: a quarter of its points already cover the share, and
    // then all of them do.
    constexpr std::size_t Coarse = 4;
    const Cover c = ReadCover(drawn, expected);
    if (Measure(c, Coarse, endAllowance) >= double(FragmentLengthShare))
        return false;
    return Measure(c, 1, endAllowance) < double(FragmentLengthShare);
}

} // namespace sseugi::recogniser
