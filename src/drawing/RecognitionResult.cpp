/*
 * Keeps a recogniser match in a form QML can read, with the score worked out at each call.
 */
#include "drawing/RecognitionResult.h"

#include "core/GlobalSettings.h"
#include "drawing/recogniser/StrokeRecords.h"

namespace sseugi {

RecognitionResult::RecognitionResult(const recogniser::MatchResult& match) : _match(match) {
    // Without a pattern the id stays empty.
    if (match.pattern)
        _patternId = QString::fromStdString(match.pattern->id);
}

float RecognitionResult::score() const {
    return _match.score.score(GlobalSettings::instance()->FullCharacterRecognition());
}

} // namespace sseugi
