/*
 * Folds the three distances into one score by weighted mean or by minimum; a larger distance never
 * raises it.
 */
#include "drawing/recogniser/MatchScore.h"

#include <algorithm>

namespace sseugi::recogniser {

namespace {

float similarity(float distance) {
    return std::clamp(1.0f - distance / 50.0f, 0.0f, 1.0f);
}

} // namespace

float MatchScore::score(bool fullCharacterRecognition) const {
    const float position = similarity(positionDistance);
    const float curvature = similarity(curvatureDistance);
    const float angle = similarity(angleDistance);
    // Distances 0, 25 and 50 give similarities 1, 0.5 and 0: 4.5 / 6 = 0.75 here, but 0 by the
    // minimum below.
    if (fullCharacterRecognition)
        return std::clamp((4.0f * position + curvature + angle) / 6.0f, 0.0f, 1.0f);
    return std::clamp(std::min({position, curvature, angle}), 0.0f, 1.0f);
}

} // namespace sseugi::recogniser
