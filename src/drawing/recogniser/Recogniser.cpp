#include "drawing/recogniser/Recogniser.h"

#include "drawing/recogniser/StrokeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
};

Track OpenTrack(const Polyline& stroke) {
    Track track;
    track.starts = 1;
    std::copy(stroke.begin(), stroke.end(), track.points.begin());
    track.directions.resize(SampleCount);
    track.turns.resize(SampleCount);
    ChordDirections(stroke.data(), SampleCount, SampleCount, track.directions.data());
    TurningAngles(stroke.data(), SampleCount, SampleCount, track.turns.data());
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
    return track;
}

Polyline Reversed(const Polyline& stroke) {
    return Polyline(stroke.rbegin(), stroke.rend());
}

// The three distances of a drawn stroke against a pattern stroke; for a loop, those of the first
// start point with the strictly highest score. A loop whose running sums already score no better
// than the best start so far is abandoned: the sums only grow, so its score could only fall.
MatchScore CompareTracks(const Track& query, const Track& pattern, bool full) {
    MatchScore best;
    float bestScore = 0.0f;
    for (int r = 0; r < pattern.starts; ++r) {
        const Point* points = &pattern.points[r];
        const float* directions = &pattern.directions[static_cast<std::size_t>(r) * SampleCount];
        const float* turns = &pattern.turns[static_cast<std::size_t>(r) * SampleCount];
        float position = 0.0f;
        float curvature = 0.0f;
        float angle = 0.0f;
        bool abandoned = false;
        for (int i = 0; i < SampleCount; ++i) {
            const float dx = query.points[i].x - points[i].x;
            const float dy = query.points[i].y - points[i].y;
            position += std::sqrt(dx * dx + dy * dy) / Sqrt2;
            curvature += std::fabs(query.turns[i] - turns[i]) / 360.0f;
            angle += std::fabs(WrapDegrees(directions[i] - query.directions[i])) / 360.0f;
            if (r > 0 && (i & 15) == 15 &&
                MatchScore{position, curvature, angle}.score(full) <= bestScore) {
                abandoned = true;
                break;
            }
        }
        if (abandoned)
            continue;
        const MatchScore candidate{position, curvature, angle};
        const float score = candidate.score(full);
        if (r == 0 || score > bestScore) {
            best = candidate;
            bestScore = score;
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
MatchScore CompareStroke(const Track& query, const PreparedStroke& pattern, bool useDirections,
                         bool full) {
    const MatchScore forward = CompareTracks(query, pattern.forward, full);
    if (useDirections)
        return forward;
    const MatchScore reversed = CompareTracks(query, pattern.reversed, full);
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

struct Recogniser::Cache {
    bool normaliseScale = false;
    std::vector<std::shared_ptr<const PreparedPattern>> patterns;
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

MatchResult Recogniser::Recognise(const std::vector<StrokeLine>& query, bool normaliseScale,
                                  bool fullCharacterRecognition) {
    MatchResult result;
    std::vector<Polyline> normalised;
    if (query.empty() || !NormaliseStrokes(query, normaliseScale, normalised))
        return result;

    if (!_cache)
        _cache = std::make_unique<Cache>();
    if (_cache->normaliseScale != normaliseScale || _cache->patterns.size() != _patterns.size()) {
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
    }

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
    for (std::size_t p = 0; p < _patterns.size(); ++p) {
        const StrokePattern& pattern = _patterns[p];
        const PreparedPattern& prepared = *_cache->patterns[p];
        if (!prepared.usable || prepared.strokes.size() != normalised.size())
            continue;
        const bool useDirections = pattern.useLinesDirections;

        if (pattern.useLinesOrder || count == 1) {
            float position = 0.0f;
            float curvature = 0.0f;
            float angle = 0.0f;
            for (int i = 0; i < count; ++i) {
                const MatchScore s =
                    CompareStroke(tracks[i], prepared.strokes[i], useDirections, full);
                position += s.positionDistance;
                curvature += s.curvatureDistance;
                angle += s.angleDistance;
            }
            const MatchScore candidate{position / divisor, curvature / divisor, angle / divisor};
            const float value = candidate.score(full);
            if (value > best.value) {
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
