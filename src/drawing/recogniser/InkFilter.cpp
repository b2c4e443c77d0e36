#include "drawing/recogniser/InkFilter.h"

#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sseugi::recogniser {

namespace {

struct V {
    double x, y;
};

double dist(V a, V b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double pathLength(const std::vector<V>& p) {
    double l = 0;
    for (size_t k = 1; k < p.size(); ++k)
        l += dist(p[k - 1], p[k]);
    return l;
}

// Angle in degrees between two vectors (0 to 180).
double turn(V a, V b) {
    const double na = std::hypot(a.x, a.y), nb = std::hypot(b.x, b.y);
    if (na == 0 || nb == 0)
        return 0;
    const double c = std::clamp((a.x * b.x + a.y * b.y) / (na * nb), -1.0, 1.0);
    return std::acos(c) * 57.29577951308232;
}

// The number of leading points that form a hook: the pen's path up to point k leaves in a
// direction that turns sharply from the stroke that follows it; the hook's root is the point of
// the sharpest such turn. 0 when there is none.
size_t hookAtStart(const std::vector<V>& p, double hookLength, double lookAhead, double pixel) {
    size_t best = 0;
    double bestTurn = 50.0; // a hook turns away by more than this
    double along = 0;
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        along += dist(p[k - 1], p[k]);
        if (along > hookLength)
            break;
        // The stroke onwards from k, over lookAhead of its path.
        size_t j = k + 1;
        double ahead = dist(p[k], p[j]);
        while (j + 1 < p.size() && ahead < lookAhead) {
            ahead += dist(p[j], p[j + 1]);
            ++j;
        }
        if (ahead < lookAhead)
            break;
        // A flick shorter than the pixel is the grid, not the pen.
        if (dist(p[0], p[k]) < pixel)
            continue;
        const double t =
            turn({p[k].x - p[0].x, p[k].y - p[0].y}, {p[j].x - p[k].x, p[j].y - p[k].y});
        if (t > bestTurn) {
            bestTurn = t;
            best = k;
        }
    }
    return best;
}

std::vector<V> resampleEvenly(const std::vector<V>& p, double step) {
    const double length = pathLength(p);
    const int n = std::max(2, int(std::lround(length / step)) + 1);
    std::vector<V> out;
    out.reserve(size_t(n));
    size_t k = 1;
    double before = 0; // path length up to p[k - 1]
    for (int i = 0; i < n; ++i) {
        const double s = length * i / (n - 1);
        while (k + 1 < p.size() && before + dist(p[k - 1], p[k]) < s) {
            before += dist(p[k - 1], p[k]);
            ++k;
        }
        const double seg = dist(p[k - 1], p[k]);
        const double f = seg > 0 ? std::clamp((s - before) / seg, 0.0, 1.0) : 0.0;
        out.push_back(
            {p[k - 1].x + (p[k].x - p[k - 1].x) * f, p[k - 1].y + (p[k].y - p[k - 1].y) * f});
    }
    out.front() = p.front();
    out.back() = p.back();
    return out;
}

} // namespace

StrokeLine FilterInk(const StrokeLine& stroke, float pixel) {
    std::vector<V> p;
    p.reserve(stroke.points.size());
    for (const Point& q : stroke.points)
        if (std::isfinite(q.x) && std::isfinite(q.y))
            p.push_back({q.x, q.y});
    const double px = pixel > 0 && std::isfinite(pixel) ? pixel : 1.0;
    const double length = pathLength(p);
    if (p.size() < 3 || stroke.closedLine || length < 3 * HookPixels * px)
        return stroke;

    // Hooks: at most HookPixels, and never more than a sixth of the stroke, at each end.
    const double hook = std::min(double(HookPixels) * px, length / 6);
    const double lookAhead = std::max(4 * hook, length * 0.15);
    if (const size_t cut = hookAtStart(p, hook, lookAhead, px))
        p.erase(p.begin(), p.begin() + long(cut));
    std::reverse(p.begin(), p.end());
    if (const size_t cut = hookAtStart(p, hook, lookAhead, px))
        p.erase(p.begin(), p.begin() + long(cut));
    std::reverse(p.begin(), p.end());

    // Smoothing along the path, mirrored through each end point, on as many evenly spaced points
    // as the recogniser compares: more would only cost time.
    const double step = pathLength(p) / SampleIntervals;
    if (!(step > 0))
        return stroke;
    const std::vector<V> even = resampleEvenly(p, step);
    const int n = int(even.size());
    const double sigma = double(SmoothShare) * SampleIntervals; // in samples
    const int reach = int(std::ceil(3 * sigma));
    std::vector<double> w(size_t(reach) + 1);
    for (int d = 0; d <= reach; ++d)
        w[size_t(d)] = std::exp(-0.5 * d * d / (sigma * sigma));
    auto at = [&](int i) -> V {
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
            const V q = at(i + d);
            const double wd = w[size_t(std::abs(d))];
            sx += q.x * wd, sy += q.y * wd, sw += wd;
        }
        out.points.push_back({float(sx / sw), float(sy / sw)});
    }
    return out;
}

} // namespace sseugi::recogniser
