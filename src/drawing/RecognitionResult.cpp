/*
 * Copies the pattern's id while the match's pointer is good, and works out the score on each call.
 */
#include "drawing/RecognitionResult.h"

#include "drawing/recogniser/StrokeRecords.h"

namespace sseugi {

RecognitionResult::RecognitionResult(const recogniser::MatchResult& match,
                                     bool fullCharacterRecognition)
    : _match(match), _fullCharacterRecognition(fullCharacterRecognition) {
    // A match without a pattern leaves the id empty.
    if (match.pattern)
        _patternId = QString::fromStdString(match.pattern->id);
}

float RecognitionResult::score() const {
    return _match.score.score(_fullCharacterRecognition);
}

} // namespace sseugi
