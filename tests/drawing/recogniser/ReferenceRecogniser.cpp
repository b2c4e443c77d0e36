/*
 * Scores drawn strokes against patterns by direct point-by-point comparison. Normalise cleans the
 * strokes, optionally scales them together and resamples each to 101 points; Distances then sums
 * the differences in position, direction and curvature, and Score turns the sums into a value from
 * 0 to 1. Search runs this for each pattern with the same number of strokes, trying other stroke
 * orders where the pattern allows them, and keeps the best. Recognise and RecognisePartial differ
 * only in the limit on orders they pass to it. Nothing is kept between calls.
 */
#include "ReferenceRecogniser.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sseugi::recogniser::reference {

namespace {

constexpr int Detail = 100; // intervals after resampling
constexpr int Span = 10;    // chord span
// Coordinates are held within plus or minus this, so squared differences stay finite in float.
constexpr float Limit = 1.0e6f;

// The distance is a sum over the 101 points: 0 gives 1, 25 gives 0.5, and 50 or more gives 0. An
// average position difference of 0.05 per point sums to about 5 and gives 0.9.
float Similarity(float distance) {
    float s = 1.0f - distance / 50.0f;
    if (s < 0.0f)
        s = 0.0f;
    if (s > 1.0f)
        s = 1.0f;
    return s;
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Brings a difference of angles into the range above -180 up to 180: 350 becomes -10, and -180
// becomes 180.
float Wrap(float d) {
    while (d > 180.0f)
        d -= 360.0f;
    while (d <= -180.0f)
        d += 360.0f;
    return d;
}

// Heading in degrees, with negative angles moved up by a full turn. Two equal points give 0.
float Direction(const Stroke& s, int from, int to) {
    float a = std::atan2(s[to].y - s[from].y, s[to].x - s[from].x) * 57.29578f;
    if (a < 0.0f)
        a += 360.0f;
    return a;
}

// Heading at point i along the chord from 10 points before to 10 after, which evens out jitter.
// The chord is cut at the ends: at i = 0 it runs from 0 to 10.
float A(const Stroke& s, int i) {
    const int last = static_cast<int>(s.size()) - 1;
    return Direction(s, std::max(i - Span, 0), std::min(i + Span, last));
}

// Signed turn at i between the chord arriving and the one leaving: 0 on a straight line, 90 or -90
// at a right-angled corner. Points with no room for both chords count as 0.
float C(const Stroke& s, int i) {
    const int last = static_cast<int>(s.size()) - 1;
    if (i < Span || i > last - Span)
        return 0.0f;
    return Wrap(Direction(s, i, i + Span) - Direction(s, i - Span, i));
}

// Spaces the samples evenly by arc length, so drawing speed and the number of input points do not
// matter. Needs at least one point.
Stroke Resample(const Stroke& points) {
    const std::size_t n = points.size();
    std::vector<float> d(n, 0.0f);
    for (std::size_t k = 1; k < n; ++k) {
        const float dx = points[k].x - points[k - 1].x;
        const float dy = points[k].y - points[k - 1].y;
        d[k] = d[k - 1] + std::sqrt(dx * dx + dy * dy);
    }
    const float total = d[n - 1];
    const bool walkable = n > 1 && total > 0.0f;
    std::vector<float> t(n, 0.0f);
    if (walkable)
        for (std::size_t k = 0; k < n; ++k)
            t[k] = d[k] / total;

    Stroke out;
    for (int j = 0; j <= Detail; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(Detail);
        bool found = false;
        if (walkable) {
            for (std::size_t k = 0; k + 1 < n; ++k) {
                // The first segment whose range holds u is used. Repeated points make a range of
                // no width, where f is set to 0 to avoid dividing by zero.
                if (t[k] <= u && u <= t[k + 1]) {
                    const float f = t[k + 1] == t[k] ? 0.0f : (u - t[k]) / (t[k + 1] - t[k]);
                    out.push_back({points[k].x + (points[k + 1].x - points[k].x) * f,
                                   points[k].y + (points[k + 1].y - points[k].y) * f});
                    found = true;
                    break;
                }
            }
        }
        // Reached when the stroke has no measurable length, such as a single tap; the result still
        // has 101 points, so it can be compared like any other.
        if (!found)
            out.push_back(u > 0.5f ? points.back() : points.front());
    }
    return out;
}

Result Search(const std::vector<StrokePattern>& patterns, const std::vector<StrokeLine>& query,
              bool normaliseScale, bool full, std::uint64_t orderLimit);

// Pairs the strokes by index; p must be in the pattern's own stroke order, because closedLine is
// read from pattern.strokes[i].
MatchScore StrokeListScore(const std::vector<Stroke>& q, const std::vector<Stroke>& p,
                           const StrokePattern& pattern, bool full) {
    if (q.size() != p.size() || q.empty())
        return MatchScore{};
    std::vector<MatchScore> s;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const bool closed = pattern.strokes[i].closedLine;
        MatchScore si = StrokeScore(q[i], p[i], closed, full);
        if (!pattern.useLinesDirections) {
            const Stroke reversed(p[i].rbegin(), p[i].rend());
            const MatchScore back = StrokeScore(q[i], reversed, closed, full);
            // The better direction wins, and a tie goes to the reversed one.
            if (!(Score(si, full) > Score(back, full)))
                si = back;
        }
        s.push_back(si);
    }
    float position = 0.0f, curvature = 0.0f, angle = 0.0f;
    for (const MatchScore& si : s) {
        position += si.positionDistance;
        curvature += si.curvatureDistance;
        angle += si.angleDistance;
    }
    // Distances are averaged before scoring, not the scores: position distances of 0 and 20
    // average to 10, a similarity of 0.8.
    const float m = static_cast<float>(s.size());
    return MatchScore{position / m, curvature / m, angle / m};
}

Result Search(const std::vector<StrokePattern>& patterns, const std::vector<StrokeLine>& query,
              bool normaliseScale, bool full, std::uint64_t orderLimit) {
    Result best;
    best.score = MatchScore{};
    std::vector<Stroke> q;
    if (query.empty() || !Normalise(query, normaliseScale, q))
        return best;

    // Ascending order is the first permutation, so next_permutation reaches every order from here.
    std::vector<int> drawnOrder(q.size());
    std::iota(drawnOrder.begin(), drawnOrder.end(), 0);

    for (std::size_t pi = 0; pi < patterns.size(); ++pi) {
        const StrokePattern& pattern = patterns[pi];
        std::vector<Stroke> p;
        if (!Normalise(pattern.strokes, normaliseScale, p))
            continue;
        if (p.size() != q.size())
            continue;
        std::vector<int> order = drawnOrder;
        std::uint64_t tried = 0;
        do {
            std::vector<Stroke> arranged;
            for (int index : order)
                arranged.push_back(q[index]);
            const MatchScore candidate = StrokeListScore(arranged, p, pattern, full);
            // Strictly greater, so on a tie the earlier pattern and the earlier order stay.
            if (Score(candidate, full) > Score(best.score, full)) {
                best.score = candidate;
                best.patternIndex = static_cast<int>(pi);
            }
            // Counted afresh for each pattern, with the drawn order as the first try, made even at
            // a limit of 0. Three strokes have 6 orders; a limit of 4 tries 4 of them.
            ++tried;
        } while (!pattern.useLinesOrder && tried < orderLimit &&
                 std::next_permutation(order.begin(), order.end()));
    }
    return best;
}

} // namespace

// With similarities 0.9 for position and 0.6 for the others, full gives (3.6 + 0.6 + 0.6) / 6 =
// 0.8. Otherwise the weakest decides: 0.6.
float Score(const MatchScore& s, bool full) {
    const float sp = Similarity(s.positionDistance);
    const float sc = Similarity(s.curvatureDistance);
    const float sa = Similarity(s.angleDistance);
    if (full)
        return Clamp01((4.0f * sp + sc + sa) / 6.0f);
    return Clamp01(std::min(sp, std::min(sc, sa)));
}

// Gives one resampled stroke per input stroke, in order. If any stroke has no finite point it
// returns false and leaves out empty.
bool Normalise(const std::vector<StrokeLine>& strokes, bool normaliseScale,
               std::vector<Stroke>& out) {
    out.clear();
    std::vector<Stroke> copies;
    for (const StrokeLine& line : strokes) {
        Stroke copy;
        for (const Point& p : line.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                continue;
            copy.push_back(
                {std::min(std::max(p.x, -Limit), Limit), std::min(std::max(p.y, -Limit), Limit)});
        }
        if (copy.empty())
            return false;
        // The closing point stops 1% short of the start, so the loop's two ends do not coincide.
        if (line.closedLine) {
            const Point first = copy.front();
            const Point last = copy.back();
            copy.push_back(
                {last.x + (first.x - last.x) * 0.99f, last.y + (first.y - last.y) * 0.99f});
        }
        copies.push_back(copy);
    }

    if (normaliseScale && !copies.empty()) {
        float minX = copies[0][0].x, maxX = copies[0][0].x;
        float minY = copies[0][0].y, maxY = copies[0][0].y;
        for (const Stroke& s : copies)
            for (const Point& p : s) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        // One square around all strokes keeps their proportions and relative places. For x from
        // 0.2 to 0.6 and y from 0.5 to 0.7, side is 0.4 and bottom 0.4, so y maps to 0.25 to 0.75.
        const float side = std::max(maxX - minX, maxY - minY);
        const float cx = (minX + maxX) * 0.5f;
        const float cy = (minY + maxY) * 0.5f;
        const float left = cx - side * 0.5f;
        const float bottom = cy - side * 0.5f;
        for (Stroke& s : copies)
            for (Point& p : s) {
                if (side > 0.0f)
                    p = {Clamp01((p.x - left) / side), Clamp01((p.y - bottom) / side)};
                else
                    p = {0.5f, 0.5f};
            }
    }

    for (const Stroke& s : copies)
        out.push_back(Resample(s));
    return true;
}

// p must have at least as many points as q. The divisors make the unit square's diagonal and a
// full turn count as 1 per point.
MatchScore Distances(const Stroke& q, const Stroke& p) {
    float position = 0.0f, curvature = 0.0f, angle = 0.0f;
    for (int i = 0; i < static_cast<int>(q.size()); ++i) {
        const float dx = q[i].x - p[i].x;
        const float dy = q[i].y - p[i].y;
        position += std::sqrt(dx * dx + dy * dy) / 1.4142135f;
        angle += std::fabs(Wrap(A(p, i) - A(q, i))) / 360.0f;
        curvature += std::fabs(C(q, i) - C(p, i)) / 360.0f;
    }
    return MatchScore{position, curvature, angle};
}

// A loop may be begun anywhere, so each point of p is tried as the start. Direction is not varied
// here; StrokeListScore does that.
MatchScore StrokeScore(const Stroke& q, const Stroke& p, bool closed, bool full) {
    if (!closed)
        return Distances(q, p);
    MatchScore best;
    const int n = static_cast<int>(p.size());
    for (int r = 0; r < n; ++r) {
        Stroke loop;
        // k runs to n inclusive, so the loop returns to its start. Distances compares only q's
        // points, but chords near the end reach the extra one.
        for (int k = 0; k <= n; ++k)
            loop.push_back(p[(r + k) % n]);
        const MatchScore candidate = Distances(q, loop);
        if (r == 0 || Score(candidate, full) > Score(best, full))
            best = candidate;
    }
    return best;
}

Result Recognise(const std::vector<StrokePattern>& patterns, const std::vector<StrokeLine>& query,
                 bool normaliseScale, bool fullCharacterRecognition) {
    // A limit this high leaves the search to end when the orders run out.
    return Search(patterns, query, normaliseScale, fullCharacterRecognition, UINT64_MAX);
}

Result RecognisePartial(const std::vector<StrokePattern>& patterns,
                        const std::vector<StrokeLine>& query, bool normaliseScale,
                        bool fullCharacterRecognition, std::uint64_t orderCount) {
    return Search(patterns, query, normaliseScale, fullCharacterRecognition, orderCount);
}

} // namespace sseugi::recogniser::reference
