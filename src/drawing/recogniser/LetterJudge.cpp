#include "drawing/recogniser/LetterJudge.h"

#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace sseugi::recogniser {

namespace {

using Sums = FrameSums;

// Both strokes evenly resampled, so that the points pair up along their lengths; a stem's pair by
// its anchor alone, weighed as a whole stroke.
void addPair(Sums& s, const StrokeLine& drawn, const StrokeLine& pattern,
             StemEnd anchor = StemEnd::None) {
    const Polyline d = SanitisePoints(drawn.points), p = SanitisePoints(pattern.points);
    if (d.empty() || p.empty())
        return;
    Polyline rd, rp;
    if (anchor == StemEnd::None) {
        rd = Resample(d), rp = Resample(p);
    } else {
        const bool start = anchor == StemEnd::Start;
        rd.assign(SampleCount, start ? d.front() : d.back());
        rp.assign(SampleCount, start ? p.front() : p.back());
    }
    for (std::size_t k = 0; k < rd.size(); ++k) {
        s.n += 1;
        s.px += rp[k].x, s.py += rp[k].y, s.dx += rd[k].x, s.dy += rd[k].y;
        s.pp += double(rp[k].x) * rp[k].x + double(rp[k].y) * rp[k].y;
        s.pd += double(rp[k].x) * rd[k].x + double(rp[k].y) * rd[k].y;
    }
}

// Least squares of drawn ≈ scale * pattern + offset, the scale within [lo, hi]; a spread too
// small to tell a size (a dot) keeps the scale at 1.
Frame solve(const Sums& s, float lo, float hi) {
    Frame f;
    if (s.n <= 0)
        return f;
    const double mpx = s.px / s.n, mpy = s.py / s.n, mdx = s.dx / s.n, mdy = s.dy / s.n;
    const double var = s.pp / s.n - (mpx * mpx + mpy * mpy);
    const double cov = s.pd / s.n - (mpx * mdx + mpy * mdy);
    double scale = var > 1e-5 ? cov / var : 1.0;
    scale = std::clamp(scale, double(lo), double(hi));
    f.scale = float(scale);
    f.offset = {float(mdx - scale * mpx), float(mdy - scale * mpy)};
    return f;
}

Point centroid(const StrokeLine& s) {
    const Polyline p = SanitisePoints(s.points);
    if (p.empty())
        return {};
    const Polyline r = Resample(p);
    double x = 0, y = 0;
    for (const Point& q : r)
        x += q.x, y += q.y;
    return {float(x / r.size()), float(y / r.size())};
}

StrokeLine shifted(const StrokeLine& s, float dx, float dy) {
    StrokeLine out = s;
    for (Point& p : out.points)
        p = {p.x + dx, p.y + dy};
    return out;
}

// Whether two pattern strokes run alike: their chords within 25 degrees of each other, the same
// way, and neither more than twice as long as the other.
bool parallel(const StrokeLine& a, const StrokeLine& b) {
    if (a.points.size() < 2 || b.points.size() < 2 || a.closedLine || b.closedLine)
        return false;
    const float ax = a.points.back().x - a.points.front().x,
                ay = a.points.back().y - a.points.front().y;
    const float bx = b.points.back().x - b.points.front().x,
                by = b.points.back().y - b.points.front().y;
    const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la <= 0 || lb <= 0 || la > 2 * lb || lb > 2 * la)
        return false;
    return (ax * bx + ay * by) / (la * lb) > std::cos(25.0f / DegreesPerRadian);
}

float distanceToStroke(Point q, const StrokeLine& s) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k + 1 < s.points.size(); ++k) {
        const Point a = s.points[k], b = s.points[k + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const float f =
            len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
        best = std::min(best, std::hypot(a.x + dx * f - q.x, a.y + dy * f - q.y));
    }
    if (s.points.size() == 1)
        best = std::hypot(s.points[0].x - q.x, s.points[0].y - q.y);
    return best;
}

// How far along s (0 at its start, 1 at its end) the point of s nearest q lies.
float shareAlong(Point q, const StrokeLine& s) {
    float best = std::numeric_limits<float>::max(), at = 0, walked = 0;
    for (std::size_t k = 0; k + 1 < s.points.size(); ++k) {
        const Point a = s.points[k], b = s.points[k + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        const float f =
            len2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / len2, 0.f, 1.f) : 0.f;
        const float d = std::hypot(a.x + dx * f - q.x, a.y + dy * f - q.y);
        if (d < best)
            best = d, at = walked + f * std::sqrt(len2);
        walked += std::sqrt(len2);
    }
    return walked > 0 ? at / walked : 0.0f;
}

// n points evenly spaced along s, enough to tell where two strokes cross.
std::vector<Point> coarse(const StrokeLine& s, int n = 17) {
    std::vector<Point> out;
    if (s.points.empty())
        return out;
    const float length = StrokeLength(s);
    if (s.points.size() < 2 || length <= 0)
        return {s.points.front()};
    std::size_t k = 0;
    float walked = 0;
    for (int i = 0; i < n; ++i) {
        const float at = length * float(i) / float(n - 1);
        while (k + 2 < s.points.size() && walked + std::hypot(s.points[k + 1].x - s.points[k].x,
                                                              s.points[k + 1].y - s.points[k].y) <
                                              at) {
            walked +=
                std::hypot(s.points[k + 1].x - s.points[k].x, s.points[k + 1].y - s.points[k].y);
            ++k;
        }
        const Point a = s.points[k], b = s.points[k + 1];
        const float seg = std::hypot(b.x - a.x, b.y - a.y);
        const float f = seg > 0 ? std::clamp((at - walked) / seg, 0.f, 1.f) : 0.f;
        out.push_back({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    }
    return out;
}

// Whether the paths p and q cross where each is at least `margin` of its length from its ends.
bool crossInside(const std::vector<Point>& p, const std::vector<Point>& q, float margin) {
    const float np = float(p.size() - 1), nq = float(q.size() - 1);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        for (std::size_t j = 0; j + 1 < q.size(); ++j) {
            const float rx = p[i + 1].x - p[i].x, ry = p[i + 1].y - p[i].y;
            const float sx = q[j + 1].x - q[j].x, sy = q[j + 1].y - q[j].y;
            const float den = rx * sy - ry * sx;
            if (std::fabs(den) < 1e-12f)
                continue;
            const float cx = q[j].x - p[i].x, cy = q[j].y - p[i].y;
            const float t = (cx * sy - cy * sx) / den, u = (cx * ry - cy * rx) / den;
            if (t < 0 || t > 1 || u < 0 || u > 1)
                continue;
            const float tp = (float(i) + t) / np, tq = (float(j) + u) / nq;
            if (tp >= margin && tp <= 1 - margin && tq >= margin && tq <= 1 - margin)
                return true;
        }
    return false;
}

// Whether a stroke's chord runs within 20 degrees of the x axis (horizontal) or of the y axis.
bool runsAlong(const StrokeLine& s, bool horizontal) {
    if (s.points.size() < 2 || s.closedLine)
        return false;
    const float dx = std::fabs(s.points.back().x - s.points.front().x),
                dy = std::fabs(s.points.back().y - s.points.front().y);
    const float along = horizontal ? dx : dy, across = horizontal ? dy : dx;
    return along > 0 && across <= along * std::tan(20.0f / DegreesPerRadian);
}

// The straight runs of a pattern stroke that turns a corner (ㄱ's bar and its downstroke), split
// where it turns by more than 45 degrees; none for a stroke without a corner.
std::vector<StrokeLine> cornerParts(const StrokeLine& s) {
    std::vector<StrokeLine> parts;
    if (s.closedLine || s.points.size() < 3)
        return parts;
    StrokeLine run;
    run.points.push_back(s.points.front());
    const float cosTurn = std::cos(45.0f / DegreesPerRadian);
    for (std::size_t k = 1; k + 1 < s.points.size(); ++k) {
        run.points.push_back(s.points[k]);
        const Point a = s.points[k - 1], b = s.points[k], c = s.points[k + 1];
        const float ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        const float lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
        if (lu > 0 && lv > 0 && (ux * vx + uy * vy) / (lu * lv) < cosTurn) {
            parts.push_back(run);
            run.points = {b};
        }
    }
    run.points.push_back(s.points.back());
    if (parts.empty())
        return parts;
    parts.push_back(run);
    return parts;
}

// A pattern's chord, in degrees off the vertical (0 to 90).
float offVertical(const StrokeLine& s) {
    const float dx = std::fabs(s.points.back().x - s.points.front().x),
                dy = std::fabs(s.points.back().y - s.points.front().y);
    return std::atan2(dx, dy) * DegreesPerRadian;
}

// The box a stroke's points span, as {x0, y0, x1, y1}; an empty stroke spans none.
std::array<float, 4> reachOf(const StrokeLine& l) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Point& q : l.points)
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x),
        y1 = std::max(y1, q.y);
    return {x0, y0, x1, y1};
}

// Whether two boxes lie more than `gap` apart along either axis.
bool reachesApart(const std::array<float, 4>& a, const std::array<float, 4>& b, float gap) {
    return a[0] > b[2] + gap || b[0] > a[2] + gap || a[1] > b[3] + gap || b[1] > a[3] + gap;
}

// A pattern draws a joint by putting a stroke's end on another stroke, within this of it.
constexpr float JointTouch = 0.03f;

// Whether `end` lies on a stroke of `strokes` other than the `skip`th that `also` takes.
template <class Also>
bool endOnAnother(const std::vector<StrokeLine>& strokes, std::size_t skip, Point end, Also also) {
    for (std::size_t j = 0; j < strokes.size(); ++j)
        if (j != skip && also(strokes[j]) && distanceToStroke(end, strokes[j]) <= JointTouch)
            return true;
    return false;
}

// How far a pattern stroke bows off its chord, as a share of the chord's length.
float bowOf(const StrokeLine& s) {
    const Point a = s.points.front(), b = s.points.back();
    const float cx = b.x - a.x, cy = b.y - a.y, chord = std::hypot(cx, cy);
    if (chord <= 0)
        return std::numeric_limits<float>::max();
    float most = 0;
    for (const Point& p : s.points)
        most = std::max(most, std::fabs((p.x - a.x) * cy - (p.y - a.y) * cx) / chord);
    return most / chord;
}

// The strokes of `letter` that must stand upright: those running straight up or down, but for a
// vertical held between two bars at its ends, and a tick (ㅎ's, ㅊ's: under TickShare of the
// letter's longest stroke), a dot people write upright, slanting or flat alike. A stroke whose
// ends only happen to lie one above the other (ㅈ's bar and slant, a kana's loop or bend) turns a
// corner or bows off its chord, and its lean is its shape's to judge.
std::vector<bool> UprightStrokesOf(const StrokePattern& letter) {
    constexpr float TickShare = 0.25f, MaxBow = 0.1f;
    const std::vector<StrokeLine>& strokes = letter.strokes;
    std::vector<bool> out(strokes.size(), false);
    float longest = 0;
    for (const StrokeLine& s : strokes)
        longest = std::max(longest, StrokeLength(s));
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeLine& s = strokes[i];
        if (s.points.size() < 2 || s.closedLine || offVertical(s) > UprightPattern ||
            StrokeLength(s) < TickShare * longest || !cornerParts(s).empty() || bowOf(s) > MaxBow)
            continue;
        auto onBar = [&](Point end) {
            return endOnAnother(strokes, i, end,
                                [](const StrokeLine& o) { return runsAlong(o, true); });
        };
        out[i] = !(onBar(s.points.front()) && onBar(s.points.back()));
    }
    return out;
}

} // namespace

std::vector<StemEnd> StemEndsOf(const StrokePattern& letter) {
    const std::vector<StrokeLine>& strokes = letter.strokes;
    std::vector<StemEnd> out(strokes.size(), StemEnd::None);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const StrokeLine& stem = strokes[i];
        if (!runsAlong(stem, false))
            continue;
        const float length = StrokeLength(stem);
        auto onBar = [&](Point end) {
            return endOnAnother(strokes, i, end, [&](const StrokeLine& o) {
                return runsAlong(o, true) && StrokeLength(o) > length;
            });
        };
        auto onAny = [&](Point end) {
            return endOnAnother(strokes, i, end, [](const StrokeLine&) { return true; });
        };
        const Point a = stem.points.front(), b = stem.points.back();
        if (onBar(a) && !onAny(b))
            out[i] = StemEnd::Start;
        else if (onBar(b) && !onAny(a))
            out[i] = StemEnd::End;
    }
    return out;
}

Frame FitFrame(const std::vector<StrokePair>& pairs) {
    Sums s;
    for (const StrokePair& p : pairs)
        addPair(s, p.drawn, p.pattern, p.anchor);
    return solve(s, MinFrameScale, MaxFrameScale);
}

Frame FitWithinBand(const StrokeLine& drawn, const StrokeLine& pattern, const Band& band) {
    Sums s;
    addPair(s, drawn, pattern);
    // About the pattern stroke's middle: the scale first, then the offset of the middles.
    const Point c = centroid(pattern), d = centroid(drawn);
    Frame f = solve(s, band.minScale, band.maxScale);
    float ox = d.x - c.x, oy = d.y - c.y;
    const float off = std::hypot(ox, oy);
    if (off > band.maxOffset)
        ox *= band.maxOffset / off, oy *= band.maxOffset / off;
    f.offset = {c.x + ox - f.scale * c.x, c.y + oy - f.scale * c.y};
    return f;
}

namespace {

// The frame f moved and sized no further than the band allows about the pattern's middle c.
Frame withinBand(Frame f, Point c, const Band& band) {
    const Point placed = f.toDrawn(c);
    f.scale = std::clamp(f.scale, band.minScale, band.maxScale);
    float ox = placed.x - c.x, oy = placed.y - c.y;
    const float off = std::hypot(ox, oy);
    if (off > band.maxOffset)
        ox *= band.maxOffset / off, oy *= band.maxOffset / off;
    f.offset = {c.x + ox - f.scale * c.x, c.y + oy - f.scale * c.y};
    return f;
}

struct Spread {
    double n = 0, x = 0, y = 0, xx = 0;
};

void addSpread(Spread& s, const StrokeLine& line) {
    const Polyline p = SanitisePoints(line.points);
    if (p.empty())
        return;
    for (const Point& q : Resample(p)) {
        s.n += 1, s.x += q.x, s.y += q.y;
        s.xx += double(q.x) * q.x + double(q.y) * q.y;
    }
}

} // namespace

Frame LetterFrameOf(const StrokePattern& letter, const std::vector<StrokeLine>& drawn, bool inOrder,
                    const Band& band) {
    Spread pattern, ink;
    for (const StrokeLine& s : letter.strokes)
        addSpread(pattern, s);
    for (const StrokeLine& s : drawn)
        addSpread(ink, s);
    if (pattern.n <= 0 || ink.n <= 0)
        return {};
    const Point c{float(pattern.x / pattern.n), float(pattern.y / pattern.n)};
    Frame f;
    if (inOrder) {
        const std::vector<StemEnd> stems = StemEndsOf(letter);
        std::vector<StrokePair> pairs;
        for (std::size_t k = 0; k < drawn.size() && k < letter.strokes.size(); ++k)
            pairs.push_back({drawn[k], letter.strokes[k], stems[k]});
        f = FitFrame(pairs);
    } else {
        auto meanSquare = [](const Spread& s) {
            const double mx = s.x / s.n, my = s.y / s.n;
            return s.xx / s.n - (mx * mx + my * my);
        };
        const double vp = meanSquare(pattern), vd = meanSquare(ink);
        const double scale = vp > 1e-5 && vd > 0 ? std::sqrt(vd / vp) : 1.0;
        f.scale = float(std::clamp(scale, double(MinFrameScale), double(MaxFrameScale)));
        f.offset = {float(ink.x / ink.n - f.scale * c.x), float(ink.y / ink.n - f.scale * c.y)};
    }
    return withinBand(f, c, band);
}

StrokeLine ToPattern(const StrokeLine& drawn, const Frame& frame) {
    StrokeLine out = drawn;
    for (Point& p : out.points)
        p = frame.toPattern(p);
    return out;
}

bool IsTooLongFor(const StrokeLine& drawn, const StrokeLine& expected) {
    return StrokeLength(drawn) > LongShare * StrokeLength(expected);
}

LetterJudge::LetterJudge(const StrokePattern& letter)
    : _letter(letter), _count(int(letter.strokes.size())) {
    for (const StrokeLine& s : letter.strokes) {
        _middles.push_back(centroid(s));
        _lengths.push_back(StrokeLength(s));
    }
    const int n = int(letter.strokes.size());
    _parallels.resize(std::size_t(n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (j != i && parallel(letter.strokes[std::size_t(i)], letter.strokes[std::size_t(j)]))
                _parallels[std::size_t(i)].push_back(j);
    _parallelParts.resize(std::size_t(n));
    for (int j = 0; j < n; ++j)
        for (const StrokeLine& part : cornerParts(letter.strokes[std::size_t(j)]))
            for (int i = 0; i < n; ++i)
                if (i != j && cornerParts(letter.strokes[std::size_t(i)]).empty() &&
                    parallel(letter.strokes[std::size_t(i)], part))
                    _parallelParts[std::size_t(i)].push_back(centroid(part));
    _stems = StemEndsOf(letter);
    _upright = UprightStrokesOf(letter);
    {
        // An end on a stroke's inner part, away from its ends by a tenth of its length.
        constexpr float Inner = 0.1f;
        const std::vector<StrokeLine>& s = letter.strokes;
        auto onInner = [&](Point end, std::size_t j) {
            if (distanceToStroke(end, s[j]) > JointTouch)
                return false;
            const float t = shareAlong(end, s[j]);
            return t > Inner && t < 1 - Inner;
        };
        auto held = [&](std::size_t i) {
            if (s[i].points.empty())
                return true;
            auto on = [&](Point end) {
                return endOnAnother(s, i, end, [](const StrokeLine&) { return true; });
            };
            return on(s[i].points.front()) && on(s[i].points.back());
        };
        // Clear of each other: no point of either within a joint's reach of the other, and no
        // crossing.
        // Each stroke is walked once; strokes whose boxes lie apart are clear without a look.
        std::vector<std::vector<Point>> fine(s.size());
        std::vector<std::array<float, 4>> boxes(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            fine[i] = coarse(s[i], 65);
            boxes[i] = reachOf(s[i]);
        }
        _clearOf.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            for (std::size_t k = 0; k < i; ++k) {
                if (reachesApart(boxes[i], boxes[k], JointTouch) && !s[i].closedLine &&
                    !s[k].closedLine && !s[i].points.empty() && !s[k].points.empty()) {
                    _clearOf[i].push_back(int(k));
                    continue;
                }
                bool clear =
                    !s[i].closedLine && !s[k].closedLine && !crossInside(fine[i], fine[k], 0.0f);
                for (const Point& q : s[i].points)
                    clear = clear && distanceToStroke(q, s[k]) > JointTouch;
                for (const Point& q : s[k].points)
                    clear = clear && distanceToStroke(q, s[i]) > JointTouch;
                if (clear)
                    _clearOf[i].push_back(int(k));
            }
        _joints.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (held(i) || s[i].closedLine)
                continue;
            for (std::size_t k = 0; k < i; ++k) {
                if (held(k) || s[k].closedLine)
                    continue;
                for (const bool front : {true, false}) {
                    if (onInner(front ? s[i].points.front() : s[i].points.back(), k))
                        _joints[i].push_back({int(k), true, front});
                    if (onInner(front ? s[k].points.front() : s[k].points.back(), i))
                        _joints[i].push_back({int(k), false, front});
                }
            }
        }
    }
    _stemBars.assign(letter.strokes.size(), -1);
    for (std::size_t i = 0; i < letter.strokes.size(); ++i) {
        if (_stems[i] == StemEnd::None)
            continue;
        const StrokeLine& stem = letter.strokes[i];
        const Point anchor = _stems[i] == StemEnd::Start ? stem.points.front() : stem.points.back();
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t j = 0; j < letter.strokes.size(); ++j)
            if (j != i && runsAlong(letter.strokes[j], true))
                if (const float d = distanceToStroke(anchor, letter.strokes[j]); d < nearest)
                    nearest = d, _stemBars[i] = int(j);
    }
    // A side counts where the stroke lies wholly beyond the earlier one along an axis (touching
    // it at most, as ㅏ's bar starts on its vertical), beside it rather than diagonally off, and
    // their middles are clearly apart.
    constexpr float Touching = 0.01f, Apart = 0.08f;
    auto range = [](const StrokeLine& l, int axis) {
        float lo = std::numeric_limits<float>::max(), hi = -lo;
        for (const Point& q : l.points)
            lo = std::min(lo, axis ? q.y : q.x), hi = std::max(hi, axis ? q.y : q.x);
        return std::pair{lo, hi};
    };
    _sides.resize(letter.strokes.size());
    for (std::size_t i = 0; i < letter.strokes.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            for (int axis = 0; axis < 2; ++axis) {
                if (letter.strokes[i].points.empty() || letter.strokes[k].points.empty())
                    continue;
                const auto [ilo, ihi] = range(letter.strokes[i], axis);
                const auto [klo, khi] = range(letter.strokes[k], axis);
                // Beside it, not diagonally off: their spans across the axis meet.
                const auto [ilo2, ihi2] = range(letter.strokes[i], 1 - axis);
                const auto [klo2, khi2] = range(letter.strokes[k], 1 - axis);
                if (ilo2 > khi2 + Touching || klo2 > ihi2 + Touching)
                    continue;
                const float apart =
                    axis ? _middles[i].y - _middles[k].y : _middles[i].x - _middles[k].x;
                if (apart >= Apart && ilo >= khi - Touching)
                    _sides[i].push_back({int(k), axis, 1.0f});
                else if (apart <= -Apart && ihi <= klo + Touching)
                    _sides[i].push_back({int(k), axis, -1.0f});
            }
    setUpMatching();
}

LetterJudge::LetterJudge(const LetterJudge& whole, int first, int count)
    : _letter(whole._letter), _middles(whole._middles), _lengths(whole._lengths),
      _parallels(whole._parallels), _parallelParts(whole._parallelParts), _stems(whole._stems),
      _stemBars(whole._stemBars), _upright(whole._upright), _joints(whole._joints),
      _clearOf(whole._clearOf), _sides(whole._sides), _endAllowances(whole._endAllowances) {
    const int n = int(_letter.strokes.size());
    _first = std::clamp(first, 0, n);
    _count = std::clamp(count, 0, n - _first);
    for (int j = 0; j < n; ++j)
        if (!inPart(j))
            _outsideMiddles.push_back(_middles[std::size_t(j)]);
    setUpMatching();
}

void LetterJudge::setUpMatching() {
    std::vector<StrokePattern> list, shapes;
    _free.resize(_letter.strokes.size());
    for (int i = _first; i < _first + _count; ++i) {
        const StrokeLine& line = _letter.strokes[std::size_t(i)];
        for (int rev = 0; rev < 2; ++rev) {
            StrokePattern p;
            p.useLinesDirections = true;
            StrokeLine s = line;
            if (rev)
                std::reverse(s.points.begin(), s.points.end());
            p.strokes = {s};
            p.id = std::to_string(i) + (rev ? "_DirNG" : "_OK");
            list.push_back(std::move(p));
        }
        StrokePattern f;
        f.useLinesDirections = true;
        f.strokes = {line};
        f.id = std::to_string(i) + "_PosNG";
        shapes.push_back(f);
        _free[std::size_t(i)].SetPatterns({f});
    }
    _fixed.SetPatterns(std::move(list));
    _shapes.SetPatterns(std::move(shapes));
}

void LetterJudge::setEndAllowances(std::vector<double> allowances) {
    if (allowances.size() == _letter.strokes.size())
        _endAllowances = std::move(allowances);
}

double LetterJudge::endAllowance(int stroke) const {
    return _endAllowances.empty() ? FragmentEndAllowance : _endAllowances[std::size_t(stroke)];
}

void LetterJudge::PrepareAhead() {
    _fixed.PrepareAhead(false);
    for (Recogniser& f : _free)
        f.PrepareAhead(true);
    _shapes.PrepareAhead(true);
}

// A part answers only for a stroke that lies nearer the stroke due than any stroke outside it:
// one nearer another part's stroke may well be that one, which the whole names.
bool LetterJudge::nearerOutsidePart(Point middle, int expected) const {
    if (_count == int(_letter.strokes.size()))
        return false;
    // Squared distances, in double: the order of the distances is all that counts.
    auto squared = [&](Point o) {
        const double dx = double(middle.x) - o.x, dy = double(middle.y) - o.y;
        return dx * dx + dy * dy;
    };
    const double own = squared(_middles[std::size_t(expected)]);
    for (const Point& o : _outsideMiddles)
        if (squared(o) < own)
            return true;
    return false;
}

Frame LetterJudge::acceptedFrame(const std::vector<StrokeLine>& accepted) {
    const std::size_t n = std::min(accepted.size(), _letter.strokes.size());
    std::size_t same = 0;
    // Bit for bit, which is all the memo needs and what memcmp tells fastest.
    auto sameStroke = [](const std::vector<Point>& a, const std::vector<Point>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0);
    };
    while (same < n && same < _framePrefix.size() &&
           sameStroke(_framePrefix[same].drawn, accepted[same].points))
        ++same;
    if (same < n)
        _framePrefix.resize(same); // what followed a stroke that changed is void
    // Summed in the order FitFrame sums, so the frame is the same to the bit.
    Sums s = same > 0 ? _framePrefix[same - 1].sums : Sums{};
    for (std::size_t k = same; k < n; ++k) {
        addPair(s, accepted[k], _letter.strokes[k], _stems[k]);
        _framePrefix.push_back({accepted[k].points, s, centroid(accepted[k])});
    }
    return solve(s, MinFrameScale, MaxFrameScale);
}

void LetterJudge::asSizeOrPosition(StrokeVerdict& v, int stroke) const {
    const std::vector<StrokePattern>& free = _free[std::size_t(stroke)].Patterns();
    v.id = free.front().id;
    v.match.pattern = &free.front();
    v.match.patternIndex = 0;
}

bool LetterJudge::uprightForSlant(const StrokeLine& drawn, int expected) const {
    const StrokeLine& want = _letter.strokes[std::size_t(expected)];
    if (want.points.size() < 2 || drawn.points.size() < 2 || want.closedLine)
        return false;
    auto slope = [](const StrokeLine& l) {
        const float dx = l.points.back().x - l.points.front().x,
                    dy = l.points.back().y - l.points.front().y;
        return std::atan2(std::fabs(dy), std::fabs(dx)) * DegreesPerRadian;
    };
    // Off the axis its pattern runs nearest to, the pattern's and the drawn chord's.
    const float p = slope(want), d = slope(drawn);
    const float axis = p < 45 ? 0.0f : 90.0f;
    return std::fabs(p - axis) >= MinSlant &&
           std::fabs(d - axis) < UprightShare * std::fabs(p - axis);
}

bool LetterJudge::leansOffUpright(const StrokeLine& drawn, int expected) const {
    return _upright[std::size_t(expected)] && drawn.points.size() >= 2 &&
           offVertical(drawn) > MaxLean;
}

bool LetterJudge::shapedAsAnother(const StrokeLine& drawn, int expected) {
    if (_count < 2)
        return false;
    const MatchResult own = _free[std::size_t(expected)].Recognise({drawn}, true, false);
    const float ownScore = own.matched() ? own.score.score(false) : 0.0f;
    // No score reaches 1 + ShapeMargin: a stroke this like its own shape, as most are, is
    // compared with no other.
    if (ownScore + ShapeMargin >= 1.0f)
        return false;
    const MatchResult best = _shapes.Recognise({drawn}, true, false, expected - _first);
    return best.matched() && best.patternIndex != expected - _first &&
           best.score.score(false) > ownScore + ShapeMargin;
}

StrokeVerdict LetterJudge::fixedArea(const StrokeLine& drawn, int expected, float pass) {
    StrokeVerdict v;
    // The stroke due is what a learner most often writes: compared first, it gives the others up
    // soonest, whatever its place in the list.
    v.match = _fixed.Recognise({drawn}, false, false, 2 * (expected - _first));
    v.score = v.match.matched() ? v.match.score.score(false) : 0.0f;
    if (v.match.matched() && v.score >= pass)
        v.id = v.match.pattern->id;
    return v;
}

StrokeVerdict LetterJudge::Judge(const StrokeLine& drawn, int expected,
                                 const std::vector<StrokeLine>& accepted, float pass, bool strict) {
    StrokeVerdict none;
    if (!inPart(expected))
        return none;
    const StrokeLine& want = _letter.strokes[std::size_t(expected)];
    const std::string ok = std::to_string(expected) + "_OK";
    auto freeShape = [&](StrokeVerdict v) {
        const MatchResult f = _free[std::size_t(expected)].Recognise({drawn}, true, false);
        if (f.matched() && f.score.score(false) >= pass) {
            v.match = f;
            v.score = f.score.score(false);
            asSizeOrPosition(v, expected);
        }
        return v;
    };

    if (strict) {
        StrokeVerdict v = fixedArea(drawn, expected, pass);
        if (v.id == ok && nearerOutsidePart(centroid(drawn), expected))
            return StrokeVerdict{};
        if (v.id == ok && IsFragmentOf(drawn, want, endAllowance(expected)))
            asSizeOrPosition(v, expected);
        if (!v.accepted())
            return freeShape(v);
        return v;
    }

    const Frame frame = acceptedFrame(accepted);
    StrokeLine inFrame = ToPattern(drawn, frame);
    // A stem drawn longer than its pattern is judged as if it stopped at the pattern's length,
    // drawn from the end nearer its anchor (the end that meets the bar); how far it ran on is
    // judged apart, against StemStretch.
    float stretch = 1.0f;
    if (const StemEnd stem = _stems[std::size_t(expected)];
        stem != StemEnd::None && inFrame.points.size() >= 2) {
        const Point anchor = stem == StemEnd::Start ? want.points.front() : want.points.back();
        const Point first = inFrame.points.front(), last = inFrame.points.back();
        const Point from = std::hypot(first.x - anchor.x, first.y - anchor.y) <=
                                   std::hypot(last.x - anchor.x, last.y - anchor.y)
                               ? first
                               : last;
        const float drawnRise = std::fabs(last.y - first.y);
        const float wantRise = std::fabs(want.points.back().y - want.points.front().y);
        if (drawnRise > wantRise && wantRise > 0) {
            // A long stroke that is another stroke of the letter as drawn (ㅟ's long vertical
            // while its stem is due) is that stroke.
            const StrokeVerdict asDrawn = fixedArea(inFrame, expected, pass);
            if (asDrawn.accepted() && asDrawn.id.ends_with("_OK") && asDrawn.id != ok)
                return asDrawn;
            stretch = drawnRise / wantRise;
            for (Point& q : inFrame.points)
                q.y = from.y + (q.y - from.y) / stretch;
        }
    }
    const Point middle = centroid(inFrame);
    const Point wantMiddle = _middles[std::size_t(expected)];
    // Length both ways, on the stroke in the frame lined up with the one due (moved, not sized).
    auto wrongLength = [&] {
        const StrokeLine lined = shifted(inFrame, wantMiddle.x - middle.x, wantMiddle.y - middle.y);
        return stretch > StemStretch ||
               StrokeLength(lined) > LongShare * _lengths[std::size_t(expected)] ||
               IsFragmentOf(lined, want, endAllowance(expected));
    };

    // Neighbouring parallel strokes by their place: a stroke that lies nearer another stroke
    // running the same way than the one due is that other stroke; one that lies nearer a straight
    // run of a stroke that turns a corner (ㅋ's middle bar drawn up against its ㄱ's bar) is not
    // the one due either (PartOfAnother).
    constexpr int PartOfAnother = -2;
    auto nearerParallel = [&]() -> int {
        const float own = std::hypot(middle.x - wantMiddle.x, middle.y - wantMiddle.y);
        int best = -1;
        float nearest = own;
        for (const int j : _parallels[std::size_t(expected)]) {
            const Point o = _middles[std::size_t(j)];
            const float dist = std::hypot(middle.x - o.x, middle.y - o.y);
            if (dist < nearest)
                nearest = dist, best = j;
        }
        for (const Point o : _parallelParts[std::size_t(expected)])
            if (std::hypot(middle.x - o.x, middle.y - o.y) < nearest)
                return PartOfAnother;
        return best;
    };
    // Whether the stroke's middle lies on the other side of an earlier stroke than it should.
    auto wrongSide = [&] {
        for (const Side& side : _sides[std::size_t(expected)]) {
            if (std::size_t(side.stroke) >= accepted.size())
                continue;
            // Evenly spaced points stay evenly spaced through a frame (one scale, no rotation), so
            // the middle in the frame is the frame's image of the middle kept as it was drawn.
            const Point theirs = frame.toPattern(_framePrefix[std::size_t(side.stroke)].middle);
            const float apart = side.axis ? middle.y - theirs.y : middle.x - theirs.x;
            if (apart * side.sign < 0)
                return true;
        }
        return false;
    };
    // Whether a stem, its bar already on the page, is a short piece hanging clear of it: its end
    // nearer the bar, in the frame, further than StemGap from the bar as drawn, and the stretch of
    // the stem it covers under StemPieceShare. A stem drawn short from its bar, or whole a little
    // off it, is still the stem.
    auto pieceOffItsBar = [&] {
        const int bar = _stemBars[std::size_t(expected)];
        if (bar < 0 || std::size_t(bar) >= accepted.size() || inFrame.points.empty())
            return false;
        const StrokeLine drawnBar = ToPattern(accepted[std::size_t(bar)], frame);
        const float gap = std::min(distanceToStroke(inFrame.points.front(), drawnBar),
                                   distanceToStroke(inFrame.points.back(), drawnBar));
        return gap > StemGap &&
               CoveredShare(shifted(inFrame, wantMiddle.x - middle.x, wantMiddle.y - middle.y),
                            want, endAllowance(expected)) < StemPieceShare;
    };
    // Whether a joint of the pattern is left open wider than JointGap in the frame.
    auto openJoint = [&] {
        if (drawn.points.empty())
            return false;
        for (const Joint& j : _joints[std::size_t(expected)]) {
            if (std::size_t(j.stroke) >= accepted.size())
                continue;
            const StrokeLine& other = accepted[std::size_t(j.stroke)];
            if (other.points.empty())
                continue;
            const float gap =
                j.ownEnd
                    ? distanceToStroke(j.front ? drawn.points.front() : drawn.points.back(), other)
                    : distanceToStroke(j.front ? other.points.front() : other.points.back(), drawn);
            if (gap > JointGap * frame.scale)
                return true;
        }
        return false;
    };
    // Whether the stroke cuts through an earlier stroke of its part it stays clear of in the
    // pattern. Only the strokes whose reach meets its own are looked at closely.
    auto cutsThrough = [&] {
        if (drawn.points.size() < 2)
            return false;
        const std::array<float, 4> mine = reachOf(drawn);
        std::vector<Point> path;
        for (const int k : _clearOf[std::size_t(expected)]) {
            if (std::size_t(k) >= accepted.size() || !inPart(k) ||
                accepted[std::size_t(k)].points.size() < 2)
                continue;
            if (reachesApart(reachOf(accepted[std::size_t(k)]), mine, 0))
                continue;
            if (path.empty())
                path = coarse(drawn);
            if (crossInside(path, coarse(accepted[std::size_t(k)]), CutMargin))
                return true;
        }
        return false;
    };
    auto settle = [&](StrokeVerdict v) {
        if (v.id != ok)
            return v;
        if (nearerOutsidePart(middle, expected))
            return StrokeVerdict{};
        if (accepted.empty() && shapedAsAnother(drawn, expected))
            return StrokeVerdict{};
        // The recogniser passes a line turned by up to about 27 degrees, the whole slant of ㅅ's
        // legs: a stroke drawn straight up or across where its pattern slants is another stroke.
        if (uprightForSlant(drawn, expected) || leansOffUpright(drawn, expected))
            return StrokeVerdict{};
        if (const int j = nearerParallel(); j == PartOfAnother) {
            return StrokeVerdict{};
        } else if (j >= 0) {
            if (!inPart(j))
                return StrokeVerdict{};
            v.id = std::to_string(j) + "_OK";
            v.match.patternIndex = 2 * (j - _first);
            v.match.pattern = &_fixed.Patterns()[std::size_t(2 * (j - _first))];
        } else if (wrongLength() || wrongSide() || pieceOffItsBar() || openJoint() ||
                   cutsThrough()) {
            asSizeOrPosition(v, expected);
        }
        return v;
    };

    StrokeVerdict v = fixedArea(inFrame, expected, pass);
    if (v.accepted())
        return settle(v);
    const Frame band = FitWithinBand(inFrame, want, accepted.empty() ? FirstBand : LaterBand);
    const StrokeLine placed = ToPattern(inFrame, band);
    StrokeVerdict w = fixedArea(placed, expected, pass);
    if (w.id == ok)
        return settle(w);
    if (w.id == std::to_string(expected) + "_DirNG")
        return w;
    return freeShape(v);
}

int LetterJudge::OutOfProportion(const std::vector<StrokeLine>& drawn,
                                 const std::vector<float>& pass) {
    const int n = int(std::min(drawn.size(), _letter.strokes.size()));
    for (int i = 0; i < n; ++i) {
        const std::vector<StrokeLine> before(drawn.begin(), drawn.begin() + i);
        const float score = std::size_t(i) < pass.size() ? pass[std::size_t(i)] : 1.0f;
        const StrokeVerdict v = Judge(drawn[std::size_t(i)], i, before, score, false);
        const std::string own = std::to_string(i);
        if (v.id == own + "_PosNG" ||
            (v.accepted() && v.id.ends_with("_OK") && v.id != own + "_OK"))
            return i;
    }
    return -1;
}

} // namespace sseugi::recogniser
