#pragma once

// The stroke recogniser written the plain way, as the oracle for the fast one: every pattern is
// normalised anew for each recognition, every order of the drawn strokes is scored stroke by
// stroke, every loop is built out point by point. It shares only the records with the product
// code, and repeats the product's defined behaviour for degenerate input.

#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <cstdint>
#include <vector>

namespace sseugi::recogniser::reference {

using Stroke = std::vector<Point>;

struct Result {
    int patternIndex = -1; // -1: no pattern
    MatchScore score;
};

float Score(const MatchScore& s, bool fullCharacterRecognition);

// Normalises a stroke list; returns false when a stroke has no usable point.
bool Normalise(const std::vector<StrokeLine>& strokes, bool normaliseScale,
               std::vector<Stroke>& out);

// The three distances of q against p, summed over the points of q.
MatchScore Distances(const Stroke& q, const Stroke& p);

// Stroke score of q against p, trying every start point when p is closed.
MatchScore StrokeScore(const Stroke& q, const Stroke& p, bool closed, bool full);

Result Recognise(const std::vector<StrokePattern>& patterns, const std::vector<StrokeLine>& query,
                 bool normaliseScale, bool fullCharacterRecognition);

// Same, but when a pattern's order is free only its first orderCount orders (in lexicographic
// order) are scored; the benchmark times a fraction of a search that would take too long in full.
Result RecognisePartial(const std::vector<StrokePattern>& patterns,
                        const std::vector<StrokeLine>& query, bool normaliseScale,
                        bool fullCharacterRecognition, std::uint64_t orderCount);

} // namespace sseugi::recogniser::reference
