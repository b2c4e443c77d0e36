#include "drawing/RecognitionResult.h"

#include "core/GlobalSettings.h"
#include "drawing/recogniser/StrokeRecords.h"

namespace sseugi {

RecognitionResult::RecognitionResult(const recogniser::MatchResult& match,
                                     const GlobalSettings* settings)
    : _match(match), m_settings(settings) {
    if (match.pattern)
        _patternId = QString::fromStdString(match.pattern->id);
}

float RecognitionResult::score() const {
    return _match.score.score(!m_settings || m_settings->FullCharacterRecognition());
}

} // namespace sseugi
