#include "drawing/recogniser/InkFilter.h"

#include "drawing/recogniser/StrokeGeometry.h"
#include "drawing/recogniser/ThreadWork.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sseugi::recogniser {

namespace {

struct V {
    double x, y;
};

double dist(V a, V b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The path length from p[0] to every point: each segment is measured once.
std::vector<double> along(const std::vector<V>& p) {
    std::vector<double> at(p.size(), 0.0);
    for (size_t k = 1; k < p.size(); ++k)
        at[k] = at[k - 1] + dist(p[k - 1], p[k]);
    return at;
}

// Angle in degrees between two vectors (0 to 180).
double turn(V a, V b) {
    const double na = std::sqrt(a.x * a.x + a.y * a.y), nb = std::sqrt(b.x * b.x + b.y * b.y);
    if (na == 0 || nb == 0)
        return 0;
    const double c = std::clamp((a.x * b.x + a.y * b.y) / (na * nb), -1.0, 1.0);
    return std::acos(c) * 57.29577951308232;
}

// The number of points that form a hook at one end: the pen's path up to point k leaves in a
// direction that turns sharply from the stroke that follows it; the hook's root is the point of
// the sharpest such turn. 0 when there is none. `pt(k)` is the k-th point from that end and
// `from(k)` its path length from the end; there are n points.
template <typename Pt, typename From>
size_t hookAt(Pt pt, From from, size_t n, double hookLength, double lookAhead, double pixel) {
    size_t best = 0;
    double bestTurn = 50.0; // a hook turns away by more than this
    size_t j = 1;
    for (size_t k = 1; k + 1 < n; ++k) {
        if (from(k) > hookLength)
            break;
        // The stroke onwards from k, over lookAhead of its path.
        j = std::max(j, k + 1);
        while (j + 1 < n && from(j) - from(k) < lookAhead)
            ++j;
        if (from(j) - from(k) < lookAhead)
            break;
        // A flick shorter than the pixel is the grid, not the pen.
        const V p0 = pt(0), pk = pt(k), pj = pt(j);
        if (dist(p0, pk) < pixel)
            continue;
        const double t = turn({pk.x - p0.x, pk.y - p0.y}, {pj.x - pk.x, pj.y - pk.y});
        if (t > bestTurn) {
            bestTurn = t;
            best = k;
        }
    }
    return best;
}

// n evenly spaced points along p[first .. last], whose path lengths from p[0] are `at`.
std::vector<V> resampleEvenly(const std::vector<V>& p, const std::vector<double>& at, size_t first,
                              size_t last, int n) {
    const double start = at[first], length = at[last] - at[first];
    std::vector<V> out;
    out.reserve(size_t(n));
    size_t k = first + 1;
    for (int i = 0; i < n; ++i) {
        const double s = start + length * i / (n - 1);
        while (k < last && at[k] < s)
            ++k;
        const double seg = at[k] - at[k - 1];
        const double f = seg > 0 ? std::clamp((s - at[k - 1]) / seg, 0.0, 1.0) : 0.0;
        out.push_back(
            {p[k - 1].x + (p[k].x - p[k - 1].x) * f, p[k - 1].y + (p[k].y - p[k - 1].y) * f});
    }
    out.front() = p[first];
    out.back() = p[last];
    return out;
}

} // namespace

StrokeLine FilterInk(const StrokeLine& stroke, float pixel) {
    ++detail::workOnThisThread().inkFiltered;
    std::vector<V> p;
    p.reserve(stroke.points.size());
    for (const Point& q : stroke.points)
        if (std::isfinite(q.x) && std::isfinite(q.y))
            p.push_back({q.x, q.y});
    const double px = pixel > 0 && std::isfinite(pixel) ? pixel : 1.0;
    const std::vector<double> at = along(p);
    const double length = at.empty() ? 0.0 : at.back();
    if (p.size() < 3 || stroke.closedLine || length < 3 * HookPixels * px)
        return stroke;

    // Hooks: at most HookPixels, and never more than a sixth of the stroke, at each end.
    const double hook = std::min(double(HookPixels) * px, length / 6);
    const double lookAhead = std::max(4 * hook, length * 0.15);
    const size_t count = p.size();
    const size_t first = hookAt([&](size_t k) { return p[k]; }, [&](size_t k) { return at[k]; },
                                count, hook, lookAhead, px);
    const size_t fromEnd = hookAt([&](size_t k) { return p[count - 1 - k]; },
                                  [&](size_t k) { return length - at[count - 1 - k]; },
                                  count - first, hook, lookAhead, px);
    const size_t last = count - 1 - fromEnd;

    // Smoothing along the path, mirrored through each end point, on as many evenly spaced points
    // as the recogniser compares: more would only cost time.
    if (!(at[last] - at[first] > 0))
        return stroke;
    const std::vector<V> even = resampleEvenly(p, at, first, last, SampleCount);
    const int n = int(even.size());
    // In samples: a share of the stroke's length, and never less than SmoothPixels, the grid's
    // own step, which on a short tick is a tenth of its length.
    const double sigma =
        std::max(double(SmoothShare) * SampleIntervals,
                 double(SmoothPixels) * px * SampleIntervals / (at[last] - at[first]));
    const int reach = int(std::ceil(3 * sigma));
    std::vector<double> w(size_t(reach) + 1);
    for (int d = 0; d <= reach; ++d)
        w[size_t(d)] = std::exp(-0.5 * d * d / (sigma * sigma));
    auto sample = [&](int i) -> V {
        if (i < 0)
            return {2 * even[0].x - even[size_t(std::min(-i, n - 1))].x,
                    2 * even[0].y - even[size_t(std::min(-i, n - 1))].y};
        if (i >= n) {
            const int m = std::max(2 * (n - 1) - i, 0);
            return {2 * even[size_t(n - 1)].x - even[size_t(m)].x,
                    2 * even[size_t(n - 1)].y - even[size_t(m)].y};
        }
        return even[size_t(i)];
    };
    StrokeLine out;
    out.closedLine = stroke.closedLine;
    out.points.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        double sx = 0, sy = 0, sw = 0;
        for (int d = -reach; d <= reach; ++d) {
            const V q = sample(i + d);
            const double wd = w[size_t(std::abs(d))];
            sx += q.x * wd, sy += q.y * wd, sw += wd;
        }
        out.points.push_back({float(sx / sw), float(sy / sw)});
    }
    return out;
}

} // namespace sseugi::recogniser
