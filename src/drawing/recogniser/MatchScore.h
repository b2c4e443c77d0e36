#pragma once

#include "drawing/recogniser/StrokeRecords.h"

#include <limits>

namespace sseugi::recogniser {

// The distance of "no match at all": the largest finite float.
inline constexpr float WorstDistance = std::numeric_limits<float>::max();

// How far a drawing is from a pattern. All three distances are 0 for identical strokes and grow
// with the difference; a default MatchScore is the worst one.
struct MatchScore {
    float positionDistance = WorstDistance;
    float curvatureDistance = WorstDistance;
    float angleDistance = WorstDistance;

    // 0..1, higher is better. Each distance d becomes a similarity clamp(1 - d / 50, 0, 1).
    // Stroke by stroke (fullCharacterRecognition false) every aspect must be good, so the worst
    // similarity counts; for whole characters position weighs four times as much as the others.
    float score(bool fullCharacterRecognition) const;

    static MatchScore Worst() { return MatchScore{}; }
};

// What one recognition reports. pattern points into the recogniser's pattern list and stays valid
// until that list is replaced; patternIndex is its position in the list (-1 with no pattern).
struct MatchResult {
    const StrokePattern* pattern = nullptr;
    int patternIndex = -1;
    MatchScore score;

    bool matched() const { return pattern != nullptr; }
};

} // namespace sseugi::recogniser
