// Times the recogniser against the plain reference on the workloads of the app: one stroke
// against the per-stroke patterns of a character, and whole characters in fixed and free order.
// Prints one line per case: case=NAME reference_ms=X fast_ms=Y speedup=Z (times per recognition).
//
//   sseugi-bench-recogniser [--quick]   (--quick: shorter reference runs, for a smoke test)

#include "drawing/recogniser/Recogniser.h"

#include "BenchTiming.h"
#include "ReferenceRecogniser.h"
#include "StrokeFixtures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace sseugi::recogniser;
using namespace sseugi::bench;

namespace {

bool quick = false;

std::uint64_t Factorial(int n) {
    std::uint64_t f = 1;
    for (int i = 2; i <= n; ++i)
        f *= std::uint64_t(i);
    return f;
}

bool Same(const MatchResult& fast, const reference::Result& ref) {
    return fast.patternIndex == ref.patternIndex &&
           std::memcmp(&fast.score.positionDistance, &ref.score.positionDistance, 4) == 0 &&
           std::memcmp(&fast.score.curvatureDistance, &ref.score.curvatureDistance, 4) == 0 &&
           std::memcmp(&fast.score.angleDistance, &ref.score.angleDistance, 4) == 0;
}

void Report(const char* name, const std::string& reference, double referenceMs, double fastMs,
            const char* note) {
    std::printf("case=%s reference_ms=%s fast_ms=%.4f speedup=%.1f%s\n", name, reference.c_str(),
                fastMs, referenceMs / fastMs, note);
    std::fflush(stdout);
}

std::string Format(double ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

// A whole character against one pattern; the reference runs in full, or over its first
// `referenceOrders` orders when that is set, and is then extrapolated.
void WholeCharacter(const char* name, int strokes, bool anyOrder, float loopShare,
                    bool unrelatedDrawing, std::uint64_t referenceOrders) {
    fixtures::Rng rng(1000 + std::uint32_t(strokes) * 7 + (anyOrder ? 1 : 0));
    const StrokePattern pattern =
        fixtures::MakePattern(rng, name, strokes, loopShare, !anyOrder, !anyOrder);
    fixtures::DrawingStyle style;
    style.noise = 0.02f;
    style.shuffle = anyOrder;
    style.reverseShare = anyOrder ? 0.3f : 0.0f;
    const std::vector<StrokeLine> drawing =
        unrelatedDrawing
            ? fixtures::Draw(rng, fixtures::MakePattern(rng, "other", strokes, 0.0f, true, true),
                             style)
            : fixtures::Draw(rng, pattern, style);
    const std::vector<StrokePattern> patterns{pattern};
    const bool full = true; // whole characters are judged by the character rule

    Recogniser fast;
    fast.SetPatterns(patterns);
    MatchResult fastResult = fast.Recognise(drawing, false, full); // patterns normalised once
    const double fastMs =
        TimePerCall(200.0, [&] { fastResult = fast.Recognise(drawing, false, full); });

    const std::uint64_t orders = anyOrder ? Factorial(strokes) : 1;
    if (referenceOrders == 0 || referenceOrders >= orders) {
        reference::Result ref;
        const double referenceMs = TimePerCall(quick ? 0.0 : 300.0, [&] {
            ref = reference::Recognise(patterns, drawing, false, full);
        });
        Report(name, Format(referenceMs), referenceMs, fastMs,
               Same(fastResult, ref) ? "" : " MISMATCH");
        return;
    }
    const Clock::time_point start = Clock::now();
    reference::RecognisePartial(patterns, drawing, false, full, referenceOrders);
    const double partialMs = Milliseconds(Clock::now() - start);
    const double referenceMs = partialMs * double(orders) / double(referenceOrders);
    char text[128];
    std::snprintf(text, sizeof text, "%.1f (extrapolated from %llu of %llu orders)", referenceMs,
                  static_cast<unsigned long long>(referenceOrders),
                  static_cast<unsigned long long>(orders));
    Report(name, text, referenceMs, fastMs, "");
}

// The drawing phase: one drawn stroke against the 20 one-stroke patterns of a 10-stroke character
// (each stroke forward and reversed). Warm: the pattern list is set once, as for all the strokes of
// a repetition; cold: the list is set before every recognition.
void StrokeAgainstCharacter(const char* name, float loopShare, bool cold) {
    fixtures::Rng rng(20);
    const StrokePattern character = fixtures::MakePattern(rng, "char", 10, loopShare, true, true);
    std::vector<StrokePattern> patterns;
    for (std::size_t i = 0; i < character.strokes.size(); ++i) {
        StrokePattern forward;
        forward.id = std::to_string(i);
        forward.strokes = {character.strokes[i]};
        StrokePattern backward = forward;
        backward.id += "r";
        std::reverse(backward.strokes[0].points.begin(), backward.strokes[0].points.end());
        patterns.push_back(forward);
        patterns.push_back(backward);
    }
    fixtures::DrawingStyle style;
    style.noise = 0.02f;
    const std::vector<StrokeLine> all = fixtures::Draw(rng, character, style);
    const std::vector<StrokeLine> drawing{all[3]};
    const bool full = false; // strokes are judged by the stroke rule

    Recogniser fast;
    fast.SetPatterns(patterns);
    MatchResult fastResult = fast.Recognise(drawing, true, full);
    const double fastMs = TimePerCall(200.0, [&] {
        if (cold)
            fast.SetPatterns(patterns);
        fastResult = fast.Recognise(drawing, true, full);
    });
    reference::Result ref;
    const double referenceMs = TimePerCall(
        quick ? 0.0 : 300.0, [&] { ref = reference::Recognise(patterns, drawing, true, full); });
    Report(name, Format(referenceMs), referenceMs, fastMs,
           Same(fastResult, ref) ? "" : " MISMATCH");
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;

    StrokeAgainstCharacter("stroke20", 0.0f, false);
    StrokeAgainstCharacter("stroke20_cold", 0.0f, true);
    StrokeAgainstCharacter("stroke20_loops", 0.2f, false);
    WholeCharacter("whole4_fixed", 4, false, 0.0f, false, 0);
    WholeCharacter("whole8_anyorder", 8, true, 0.0f, false, quick ? 2000 : 0);
    WholeCharacter("whole10_anyorder", 10, true, 0.0f, false, quick ? 2000 : 20000);
    WholeCharacter("whole10_anyorder_unrelated", 10, true, 0.0f, true, quick ? 2000 : 20000);
    WholeCharacter("whole10_anyorder_loops", 10, true, 0.2f, false, quick ? 200 : 2000);
    return 0;
}
