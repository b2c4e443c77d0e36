// libFuzzer target for the stroke recogniser. The input bytes describe a pattern list, a drawing
// and the two flags; coordinates come either as small fixed-point numbers or as raw float bits
// (NaN, infinities, huge and subnormal values included). The target aborts when a result holds a
// NaN, when an unmatched result is not the empty one, and, for inputs small enough to run the
// plain reference quickly, when the recogniser and the reference disagree in any bit.

#include "drawing/recogniser/Recogniser.h"

#include "ReferenceRecogniser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace sseugi::recogniser;

namespace {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}

    std::uint8_t Byte() { return _at < _size ? _data[_at++] : 0; }

    float Coordinate(bool raw) {
        if (raw) {
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i)
                bits = (bits << 8) | Byte();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const auto fixed = static_cast<std::int16_t>((Byte() << 8) | Byte());
        return static_cast<float>(fixed) / 4096.0f; // [-8, 8) in steps of 1/4096
    }

private:
    const std::uint8_t* _data;
    std::size_t _size;
    std::size_t _at = 0;
};

StrokeLine ReadStroke(Reader& in, bool raw, bool mayClose) {
    StrokeLine stroke;
    const std::uint8_t header = in.Byte();
    stroke.closedLine = mayClose && (header & 0x80);
    const int count = header % 13; // 0..12 points
    for (int i = 0; i < count; ++i) {
        const float x = in.Coordinate(raw);
        const float y = in.Coordinate(raw);
        stroke.points.push_back({x, y});
    }
    return stroke;
}

std::uint64_t Factorial(std::size_t n) {
    std::uint64_t f = 1;
    for (std::size_t i = 2; i <= n; ++i)
        f *= i;
    return f;
}

// Rough number of stroke comparisons the reference makes, each loop start counted as one.
std::uint64_t ReferenceCost(const std::vector<StrokePattern>& patterns, std::size_t strokes) {
    std::uint64_t cost = 0;
    for (const StrokePattern& p : patterns) {
        if (p.strokes.size() != strokes)
            continue;
        std::uint64_t perOrder = 0;
        for (const StrokeLine& s : p.strokes)
            perOrder += (s.closedLine ? 101u : 1u) * (p.useLinesDirections ? 1u : 2u);
        cost += perOrder * (p.useLinesOrder ? 1 : Factorial(strokes));
    }
    return cost;
}

[[noreturn]] void Abort(const char* what, const MatchResult& r) {
    std::fprintf(stderr, "recogniser_fuzz: %s: pattern %d (%.9g, %.9g, %.9g)\n", what,
                 r.patternIndex, double(r.score.positionDistance),
                 double(r.score.curvatureDistance), double(r.score.angleDistance));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t flags = in.Byte();
    const bool normaliseScale = flags & 1;
    const bool full = flags & 2;
    const bool raw = flags & 4;

    std::vector<StrokePattern> patterns(in.Byte() % 5);
    for (StrokePattern& pattern : patterns) {
        const std::uint8_t header = in.Byte();
        pattern.useLinesOrder = header & 0x10;
        pattern.useLinesDirections = header & 0x20;
        pattern.strokes.resize(header % 7); // up to 6 strokes: 720 orders at most
        for (StrokeLine& stroke : pattern.strokes)
            stroke = ReadStroke(in, raw, true);
    }
    std::vector<StrokeLine> query(in.Byte() % 7);
    for (StrokeLine& stroke : query)
        stroke = ReadStroke(in, raw, true);

    // One recogniser for the whole run: its cache must follow every new list.
    static Recogniser recogniser;
    recogniser.SetPatterns(patterns);
    const MatchResult result = recogniser.Recognise(query, normaliseScale, full);

    if (std::isnan(result.score.score(full)))
        Abort("NaN score", result);
    if (result.matched()) {
        if (!std::isfinite(result.score.positionDistance) ||
            !std::isfinite(result.score.curvatureDistance) ||
            !std::isfinite(result.score.angleDistance))
            Abort("matched with a non-finite distance", result);
        if (result.patternIndex < 0 || std::size_t(result.patternIndex) >= patterns.size() ||
            result.pattern != &recogniser.Patterns()[std::size_t(result.patternIndex)])
            Abort("pattern out of the list", result);
        if (!(result.score.score(full) > 0.0f))
            Abort("matched without a positive score", result);
    } else if (result.patternIndex != -1 || result.score.positionDistance != WorstDistance ||
               result.score.curvatureDistance != WorstDistance ||
               result.score.angleDistance != WorstDistance) {
        Abort("unmatched result is not the empty one", result);
    }

    if (ReferenceCost(patterns, query.size()) <= 400) {
        const reference::Result want = reference::Recognise(patterns, query, normaliseScale, full);
        if (want.patternIndex != result.patternIndex ||
            std::memcmp(&want.score.positionDistance, &result.score.positionDistance, 4) != 0 ||
            std::memcmp(&want.score.curvatureDistance, &result.score.curvatureDistance, 4) != 0 ||
            std::memcmp(&want.score.angleDistance, &result.score.angleDistance, 4) != 0) {
            std::fprintf(stderr, "recogniser_fuzz: reference says pattern %d (%.9g, %.9g, %.9g)\n",
                         want.patternIndex, double(want.score.positionDistance),
                         double(want.score.curvatureDistance), double(want.score.angleDistance));
            Abort("recogniser and reference disagree", result);
        }
    }
    return 0;
}
