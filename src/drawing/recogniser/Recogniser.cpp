#include "drawing/recogniser/Recogniser.h"

#include "drawing/recogniser/StrokeGeometry.h"
#include "drawing/recogniser/ThreadWork.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace sseugi::recogniser {

namespace {

// A stroke ready for comparison: its points and, for every start point, the chord direction and
// turning angle at each of the SampleCount compared points. An open stroke has one start; a loop
// has one start per point, and the loop from start r is points[r .. r + SampleCount] (its points
// are stored twice over so that every loop is a contiguous run, ending where it began).
struct Track {
    int starts = 1;
    std::array<Point, 2 * SampleCount> points{};
    std::vector<float> directions; // starts x SampleCount
    std::vector<float> turns;      // starts x SampleCount
    // A loop's compared points are all its points once, from any start, so the loop from start r
    // lies from the loop from start r + d by the same distances whatever r is: for every shift d,
    // the sum over the compared points of those distances (÷ √2, as the position distance).
    std::vector<double> shiftDistance;
};

// The turning angle at i turns from the chord ending at i to the chord starting there, so every
// turn is made of the forward chords; they are computed once each, by ChordDirection on the same
// two points as TurningAngles takes, so the values are the same bits.
Track OpenTrack(const Polyline& stroke) {
    constexpr int last = SampleCount - 1;
    Track track;
    track.starts = 1;
    std::copy(stroke.begin(), stroke.end(), track.points.begin());
    track.directions.resize(SampleCount);
    track.turns.resize(SampleCount);
    std::array<float, SampleCount - ChordSpan> forward{};
    for (int c = 0; c + ChordSpan <= last; ++c)
        forward[c] = ChordDirection(stroke[c], stroke[c + ChordSpan]);
    ChordDirections(stroke.data(), SampleCount, SampleCount, track.directions.data());
    for (int i = 0; i < SampleCount; ++i)
        track.turns[i] = (i < ChordSpan || i > last - ChordSpan)
                             ? 0.0f
                             : WrapDegrees(forward[i] - forward[i - ChordSpan]);
    return track;
}

// Each loop has SampleCount + 1 points. Away from its two ends a loop's chords are chords of the
// stroke taken round the cycle, so they are computed once per stroke point and shared by all
// loops; only the chords clamped at a loop's ends depend on the start. Every value comes from
// ChordDirection on the same two points as when the loop is built out point by point.
Track LoopTrack(const Polyline& stroke) {
    constexpr int n = SampleCount;
    constexpr int last = SampleCount; // index of the closing point of a loop
    Track track;
    track.starts = n;
    for (int k = 0; k < 2 * n; ++k)
        track.points[k] = stroke[k % n];

    std::array<float, n> cyclicDirection{};
    std::array<float, n> forwardChord{};
    std::array<float, n> cyclicTurn{};
    for (int c = 0; c < n; ++c) {
        cyclicDirection[c] =
            ChordDirection(stroke[(c - ChordSpan + n) % n], stroke[(c + ChordSpan) % n]);
        forwardChord[c] = ChordDirection(stroke[c], stroke[(c + ChordSpan) % n]);
    }
    for (int c = 0; c < n; ++c)
        cyclicTurn[c] = WrapDegrees(forwardChord[c] - forwardChord[(c - ChordSpan + n) % n]);

    track.directions.resize(static_cast<std::size_t>(n) * SampleCount);
    track.turns.resize(static_cast<std::size_t>(n) * SampleCount);
    for (int r = 0; r < n; ++r) {
        const Point* loop = &track.points[r];
        float* directions = &track.directions[static_cast<std::size_t>(r) * SampleCount];
        float* turns = &track.turns[static_cast<std::size_t>(r) * SampleCount];
        for (int i = 0; i < SampleCount; ++i) {
            if (i < ChordSpan)
                directions[i] = ChordDirection(loop[0], loop[i + ChordSpan]);
            else if (i + ChordSpan <= last)
                directions[i] = cyclicDirection[(r + i) % n];
            else
                directions[i] = ChordDirection(loop[i - ChordSpan], loop[last]);
            turns[i] = (i < ChordSpan || i > last - ChordSpan) ? 0.0f : cyclicTurn[(r + i) % n];
        }
    }
    track.shiftDistance.assign(n, 0.0);
    for (int d = 1; d <= n / 2; ++d) {
        double sum = 0.0;
        for (int c = 0; c < n; ++c) {
            const double dx = double(stroke[(c + d) % n].x) - stroke[c].x;
            const double dy = double(stroke[(c + d) % n].y) - stroke[c].y;
            sum += std::sqrt(dx * dx + dy * dy);
        }
        track.shiftDistance[d] = track.shiftDistance[n - d] = sum / double(Sqrt2);
    }
    return track;
}

Polyline Reversed(const Polyline& stroke) {
    return Polyline(stroke.rbegin(), stroke.rend());
}

// The score of the running sums of one start: it can only fall as the sums grow.
float RunningScore(float position, float curvature, float angle, bool full) {
    return MatchScore{position, curvature, angle}.score(full);
}

// The three distances of one start of the pattern track against the query, summed point by point
// in order. Every CheckEvery points the running score is held against `abandonBelow`: a start whose
// running score is already below it, or equal to it when `abandonAtTie`, cannot end above it, and
// is given up (false).
bool SumStart(const Track& query, const Track& pattern, int r, bool full, float abandonBelow,
              bool abandonAtTie, MatchScore& out) {
    constexpr int CheckEvery = 8;
    const Point* points = &pattern.points[r];
    const float* directions = &pattern.directions[static_cast<std::size_t>(r) * SampleCount];
    const float* turns = &pattern.turns[static_cast<std::size_t>(r) * SampleCount];
    float position = 0.0f;
    float curvature = 0.0f;
    float angle = 0.0f;
    for (int i = 0; i < SampleCount; ++i) {
        const float dx = query.points[i].x - points[i].x;
        const float dy = query.points[i].y - points[i].y;
        position += std::sqrt(dx * dx + dy * dy) / Sqrt2;
        curvature += std::fabs(query.turns[i] - turns[i]) / 360.0f;
        angle += std::fabs(WrapDegrees(directions[i] - query.directions[i])) / 360.0f;
        if (i % CheckEvery == CheckEvery - 1) {
            const float running = RunningScore(position, curvature, angle, full);
            if (running < abandonBelow || (abandonAtTie && running == abandonBelow))
                return false;
        }
    }
    out = MatchScore{position, curvature, angle};
    return true;
}

// The position distance alone of one start, in the same order as SumStart sums it.
float PositionDistance(const Track& query, const Track& pattern, int r) {
    const Point* points = &pattern.points[r];
    float position = 0.0f;
    for (int i = 0; i < SampleCount; ++i) {
        const float dx = query.points[i].x - points[i].x;
        const float dy = query.points[i].y - points[i].y;
        position += std::sqrt(dx * dx + dy * dy) / Sqrt2;
    }
    return position;
}

// The start of a loop whose points lie nearest the query's, by squared distances at every fifth
// of the stroke: only the order in which starts are tried, never the result.
int LikelyStart(const Track& query, const Track& pattern) {
    constexpr int Step = SampleIntervals / 5;
    int best = 0;
    float bestSum = std::numeric_limits<float>::max();
    for (int r = 0; r < pattern.starts; ++r) {
        float sum = 0.0f;
        for (int i = 0; i < SampleCount; i += Step) {
            const float dx = query.points[i].x - pattern.points[r + i].x;
            const float dy = query.points[i].y - pattern.points[r + i].y;
            sum += dx * dx + dy * dy;
        }
        if (sum < bestSum) {
            bestSum = sum;
            best = r;
        }
    }
    return best;
}

// The position distance beyond which a start scores below `score` whatever its other distances
// (with a margin for rounding); infinite when no position distance alone can bring it below.
double PositionBelow(float score, bool full) {
    // The position's similarity must reach this for the whole score to reach `score`.
    const double similarity = full ? (6.0 * double(score) - 2.0) / 4.0 : double(score);
    if (!(similarity > 0.0))
        return std::numeric_limits<double>::infinity();
    return 50.0 * (1.0 - similarity) + 1e-3;
}

// The three distances of a drawn stroke against a pattern stroke; for a loop, those of the first
// start point with the strictly highest score. The result only matters when its score is above
// `floor` (the best another pattern already has; a negative floor asks for the true result): a
// stroke or start that cannot beat it is given up, and a stroke that nothing of beats it comes
// back as the worst score.
//
// A loop sums the start that looks likeliest first, to the end, so that it bounds every other
// start:
// - by the triangle inequality a start d points on lies at least shiftDistance[d] less the
//   likeliest start's position distance from the drawn stroke; a start whose bound already scores
//   below the best (with a margin for rounding) is not summed at all;
// - the others are summed and given up as soon as their running sums score below the best start's
//   (or equal to it, when they come later in the loop and so would lose the tie).
// The sums of the start reported are built point by point in order, so its distances are the same
// bits as when every start is summed to the end, and so is the choice of start.
MatchScore CompareTracks(const Track& query, const Track& pattern, bool full, float floor) {
    MatchScore best = MatchScore::Worst();
    float bestScore = floor;
    int bestStart = -1;
    auto keep = [&](int r, const MatchScore& candidate, bool atTie) {
        const float score = candidate.score(full);
        if (score > bestScore || (score == bestScore && !atTie)) {
            best = candidate;
            bestScore = score;
            bestStart = r;
        }
    };
    if (pattern.starts == 1) {
        MatchScore candidate;
        if (SumStart(query, pattern, 0, full, floor, true, candidate))
            keep(0, candidate, true);
        return best;
    }
    const int first = LikelyStart(query, pattern);
    MatchScore likeliest;
    double reach = 0.0;
    if (SumStart(query, pattern, first, full, floor, true, likeliest)) {
        keep(first, likeliest, true);
        reach = likeliest.positionDistance;
    } else {
        reach = PositionDistance(query, pattern, first); // for the bound alone
    }
    double beyond = PositionBelow(bestScore, full);
    for (int r = 0; r < pattern.starts; ++r) {
        if (r == first)
            continue;
        const int shift = (r - first + pattern.starts) % pattern.starts;
        if (0.999 * (pattern.shiftDistance[size_t(shift)] - reach) > beyond)
            continue;
        // Against the best start so far a later start loses a tie; below the floor nothing counts.
        const bool atTie = bestStart < 0 || r > bestStart;
        MatchScore candidate;
        if (SumStart(query, pattern, r, full, bestScore, atTie, candidate)) {
            keep(r, candidate, atTie);
            beyond = PositionBelow(bestScore, full);
        }
    }
    return best;
}

struct PreparedStroke {
    Track forward;
    Track reversed; // only filled when the pattern's direction is free
};

struct PreparedPattern {
    bool usable = false; // false when a stroke has no usable point
    std::vector<PreparedStroke> strokes;
};

PreparedPattern Prepare(const StrokePattern& pattern, bool normaliseScale) {
    ++detail::workOnThisThread().patternsPrepared;
    PreparedPattern prepared;
    std::vector<Polyline> strokes;
    if (!NormaliseStrokes(pattern.strokes, normaliseScale, strokes))
        return prepared;
    prepared.usable = true;
    prepared.strokes.reserve(strokes.size());
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const bool closed = pattern.strokes[i].closedLine;
        PreparedStroke stroke;
        stroke.forward = closed ? LoopTrack(strokes[i]) : OpenTrack(strokes[i]);
        if (!pattern.useLinesDirections) {
            const Polyline reversed = Reversed(strokes[i]);
            stroke.reversed = closed ? LoopTrack(reversed) : OpenTrack(reversed);
        }
        prepared.strokes.push_back(std::move(stroke));
    }
    return prepared;
}

// A drawn stroke against a pattern stroke; with the direction free the reversed pattern stroke
// wins unless the forward one scores strictly higher.
// `floor` as in CompareTracks.
MatchScore CompareStroke(const Track& query, const PreparedStroke& pattern, bool useDirections,
                         bool full, float floor = -1.0f) {
    const MatchScore forward = CompareTracks(query, pattern.forward, full, floor);
    if (useDirections)
        return forward;
    const MatchScore reversed = CompareTracks(query, pattern.reversed, full, floor);
    return forward.score(full) > reversed.score(full) ? forward : reversed;
}

// The running best over all patterns and orders.
struct Best {
    MatchScore score;
    float value = 0.0f; // score.score(full), the worst score to start with
    int pattern = -1;
};

// Depth-first search over the orders of the drawn strokes. Position i of the pattern takes the
// unused drawn strokes in increasing index, so the orders come in lexicographic order, and the sums
// are built position by position, exactly as when a whole order is summed stroke by stroke.
class OrderSearch {
public:
    OrderSearch(int count, const std::vector<MatchScore>& table, bool full, Best& best,
                int patternIndex)
        : _count(count), _divisor(static_cast<float>(count)), _table(table), _full(full),
          _best(best), _patternIndex(patternIndex), _used(static_cast<std::size_t>(count), 0) {}

    void Run() { Visit(0, 0.0f, 0.0f, 0.0f); }

private:
    const MatchScore& Cell(int patternStroke, int queryStroke) const {
        return _table[static_cast<std::size_t>(patternStroke) * _count + queryStroke];
    }

    // Upper bound of the score of every completion: each remaining position adds at least the
    // smallest distance any unused stroke has there, and float addition and the score rule are
    // monotonic, so the bound is summed in the order the real sums are.
    bool CannotImprove(int depth, float position, float curvature, float angle) const {
        for (int t = depth; t < _count; ++t) {
            float minPosition = WorstDistance;
            float minCurvature = WorstDistance;
            float minAngle = WorstDistance;
            for (int j = 0; j < _count; ++j) {
                if (_used[j])
                    continue;
                const MatchScore& cell = Cell(t, j);
                minPosition = std::min(minPosition, cell.positionDistance);
                minCurvature = std::min(minCurvature, cell.curvatureDistance);
                minAngle = std::min(minAngle, cell.angleDistance);
            }
            position += minPosition;
            curvature += minCurvature;
            angle += minAngle;
        }
        const MatchScore bound{position / _divisor, curvature / _divisor, angle / _divisor};
        return bound.score(_full) <= _best.value;
    }

    void Visit(int depth, float position, float curvature, float angle) {
        if (depth == _count) {
            const MatchScore candidate{position / _divisor, curvature / _divisor, angle / _divisor};
            const float value = candidate.score(_full);
            if (value > _best.value) {
                _best.score = candidate;
                _best.value = value;
                _best.pattern = _patternIndex;
            }
            return;
        }
        if (depth + 1 < _count && CannotImprove(depth, position, curvature, angle))
            return;
        for (int j = 0; j < _count; ++j) {
            if (_used[j])
                continue;
            const MatchScore& cell = Cell(depth, j);
            _used[j] = 1;
            Visit(depth + 1, position + cell.positionDistance, curvature + cell.curvatureDistance,
                  angle + cell.angleDistance);
            _used[j] = 0;
        }
    }

    int _count;
    float _divisor;
    const std::vector<MatchScore>& _table;
    bool _full;
    Best& _best;
    int _patternIndex;
    std::vector<char> _used;
};

} // namespace

// What Prepare reads of a pattern, as bytes: the drawing phase sets the same patterns again for
// every stroke of a character, and a pattern seen before need not be normalised again.
std::string PreparedKey(const StrokePattern& pattern, bool normaliseScale) {
    std::string key;
    key.push_back(normaliseScale ? 1 : 0);
    key.push_back(pattern.useLinesDirections ? 1 : 0);
    for (const StrokeLine& stroke : pattern.strokes) {
        key.push_back(stroke.closedLine ? 1 : 0);
        const auto count = static_cast<std::uint32_t>(stroke.points.size());
        key.append(reinterpret_cast<const char*>(&count), sizeof count);
        key.append(reinterpret_cast<const char*>(stroke.points.data()),
                   stroke.points.size() * sizeof(Point));
    }
    return key;
}

namespace {

// A pattern that is one open stroke compared in its own direction: the one kind whose distances to
// a drawn stroke are sums over the same points in the same order, which the triangle inequality
// bounds (Recogniser::Cache::apart).
bool PlainStroke(const StrokePattern& pattern, const PreparedPattern& prepared) {
    return pattern.useLinesDirections && prepared.usable && prepared.strokes.size() == 1 &&
           prepared.strokes[0].forward.starts == 1;
}

// The least distances a drawn stroke can have from a pattern stroke `apart` from the stroke it
// lies `near` (its distances from that one): each of the three is a sum over the same points of a
// metric (the points' distance, the turning angles' difference, the chord directions' difference
// round the circle), so it is at least the sums' difference. Shrunk by far more than the floats'
// rounding, so that it stays below the sum the search would reach.
MatchScore LeastDistances(const MatchScore& apart, const MatchScore& near) {
    auto least = [](float between, float drawn) {
        return std::max(0.0f, 0.999f * (between - drawn) - 1e-3f);
    };
    return {least(apart.positionDistance, near.positionDistance),
            least(apart.curvatureDistance, near.curvatureDistance),
            least(apart.angleDistance, near.angleDistance)};
}

} // namespace

struct Recogniser::Cache {
    bool normaliseScale = false;
    std::vector<std::shared_ptr<const PreparedPattern>> patterns;
    // Between every two plain strokes (PlainStroke) of a list of at most MaxApart, their three
    // distances, row by row (apart[a * n + b]); empty for a longer list. A drawn stroke near the
    // pattern compared first is then far from every pattern far from that one, and a rival whose
    // least distances (LeastDistances) already score below the best so far is not compared at
    // all: where the strokes of a small letter in a block lie close together, a rival stroke
    // would otherwise be summed over many of its points before its running sums fall behind.
    std::vector<MatchScore> apart;
    static constexpr std::size_t MaxApart = 64;
    // Prepared patterns by content, kept across pattern lists; bounded so that it cannot grow
    // without end.
    std::unordered_map<std::string, std::shared_ptr<const PreparedPattern>> byContent;
    static constexpr std::size_t MaxRemembered = 128;
};

Recogniser::Recogniser() = default;
Recogniser::~Recogniser() = default;
Recogniser::Recogniser(Recogniser&&) noexcept = default;
Recogniser& Recogniser::operator=(Recogniser&&) noexcept = default;

void Recogniser::SetPatterns(std::vector<StrokePattern> patterns) {
    _patterns = std::move(patterns);
    if (_cache)
        _cache->patterns.clear(); // prepared again from the list, by content where already known
}

void Recogniser::PrepareAhead(bool normaliseScale) {
    if (!_cache)
        _cache = std::make_unique<Cache>();
    if (_cache->normaliseScale == normaliseScale && _cache->patterns.size() == _patterns.size())
        return;
    _cache->normaliseScale = normaliseScale;
    _cache->patterns.clear();
    _cache->patterns.reserve(_patterns.size());
    if (_cache->byContent.size() > Cache::MaxRemembered)
        _cache->byContent.clear();
    for (const StrokePattern& pattern : _patterns) {
        auto& slot = _cache->byContent[PreparedKey(pattern, normaliseScale)];
        if (!slot)
            slot = std::make_shared<const PreparedPattern>(Prepare(pattern, normaliseScale));
        _cache->patterns.push_back(slot);
    }
    const std::size_t n = _patterns.size();
    _cache->apart.clear();
    if (n < 2 || n > Cache::MaxApart)
        return;
    _cache->apart.assign(n * n, MatchScore::Worst());
    for (std::size_t a = 0; a < n; ++a) {
        if (!PlainStroke(_patterns[a], *_cache->patterns[a]))
            continue;
        for (std::size_t b = 0; b < n; ++b) {
            if (!PlainStroke(_patterns[b], *_cache->patterns[b]))
                continue;
            MatchScore between;
            // Summed to the end (nothing is given up below a floor of -1), as SumStart sums a
            // drawn stroke.
            SumStart(_cache->patterns[a]->strokes[0].forward,
                     _cache->patterns[b]->strokes[0].forward, 0, false, -1.0f, false, between);
            _cache->apart[a * n + b] = between;
        }
    }
}

MatchResult Recogniser::Recognise(const std::vector<StrokeLine>& query, bool normaliseScale,
                                  bool fullCharacterRecognition, int likeliest) {
    MatchResult result;
    std::vector<Polyline> normalised;
    if (query.empty() || !NormaliseStrokes(query, normaliseScale, normalised))
        return result;

    PrepareAhead(normaliseScale);

    const int count = static_cast<int>(normalised.size());
    const float divisor = static_cast<float>(count);
    std::vector<Track> tracks;
    tracks.reserve(normalised.size());
    for (const Polyline& stroke : normalised)
        tracks.push_back(OpenTrack(stroke));

    const bool full = fullCharacterRecognition;
    Best best;
    best.value = best.score.score(full);
    std::vector<MatchScore> table;
    // The likeliest pattern first: it stands in the list's order as the best so far, which an
    // earlier pattern takes over on a tie as it would have in order.
    const int first =
        count == 1 && likeliest >= 0 && std::size_t(likeliest) < _patterns.size() ? likeliest : -1;
    // The drawn stroke's distances from the likeliest pattern, where that pattern is a plain
    // stroke summed to the end, so that the rivals' distances are bounded by them.
    bool nearLikeliest = false;
    MatchScore likeliestScore;
    for (int step = first >= 0 ? -1 : 0; step < int(_patterns.size()); ++step) {
        if (step == 0 && first >= 0 && best.pattern == first && !_cache->apart.empty() &&
            PlainStroke(_patterns[std::size_t(first)], *_cache->patterns[std::size_t(first)])) {
            nearLikeliest = true;
            likeliestScore = best.score;
        }
        const std::size_t p = std::size_t(step < 0 ? first : step);
        if (step >= 0 && step == first)
            continue;
        const StrokePattern& pattern = _patterns[p];
        const PreparedPattern& prepared = *_cache->patterns[p];
        if (!prepared.usable || prepared.strokes.size() != normalised.size())
            continue;
        const bool useDirections = pattern.useLinesDirections;
        const bool winsTie = first >= 0 && best.pattern == first && int(p) < first;
        // A rival of the likeliest pattern whose least distances from the drawn stroke already
        // score below the best so far (they bound its score from above) cannot win, nor tie.
        if (step >= 0 && nearLikeliest) {
            const MatchScore& between = _cache->apart[std::size_t(first) * _patterns.size() + p];
            if (between.positionDistance != WorstDistance &&
                LeastDistances(between, likeliestScore).score(full) < best.value)
                continue;
        }

        if (pattern.useLinesOrder || count == 1) {
            float position = 0.0f;
            float curvature = 0.0f;
            float angle = 0.0f;
            // One stroke: the pattern's score is the stroke's, so a stroke that cannot beat the
            // best pattern so far need not be compared to the end (nor reach it, on a tie it wins).
            const float floor = count != 1 ? -1.0f
                                : winsTie  ? std::nextafter(best.value, -1.0f)
                                           : best.value;
            for (int i = 0; i < count; ++i) {
                const MatchScore s =
                    CompareStroke(tracks[i], prepared.strokes[i], useDirections, full, floor);
                position += s.positionDistance;
                curvature += s.curvatureDistance;
                angle += s.angleDistance;
            }
            const MatchScore candidate{position / divisor, curvature / divisor, angle / divisor};
            const float value = candidate.score(full);
            if (value > best.value || (winsTie && value == best.value)) {
                best.score = candidate;
                best.value = value;
                best.pattern = static_cast<int>(p);
            }
            continue;
        }

        table.assign(static_cast<std::size_t>(count) * count, MatchScore{});
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < count; ++j)
                table[static_cast<std::size_t>(i) * count + j] =
                    CompareStroke(tracks[j], prepared.strokes[i], useDirections, full);
        OrderSearch(count, table, full, best, static_cast<int>(p)).Run();
    }

    if (best.pattern >= 0) {
        result.pattern = &_patterns[static_cast<std::size_t>(best.pattern)];
        result.patternIndex = best.pattern;
        result.score = best.score;
    }
    return result;
}

} // namespace sseugi::recogniser
