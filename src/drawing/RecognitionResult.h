#pragma once

#include "drawing/recogniser/MatchScore.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sseugi {

// One recognition result as the surface reports it: the recogniser's MatchResult, plus what QML
// reads of it. The pattern pointer of match() points into the surface's pattern list and stays
// valid while the recognised signal is being delivered (a list set by a listener takes effect after
// every listener has run); patternId is a copy that stays valid for good.
class RecognitionResult {
    Q_GADGET
    QML_VALUE_TYPE(recognitionResult)
    Q_PROPERTY(bool matched READ matched CONSTANT)
    Q_PROPERTY(QString patternId READ patternId CONSTANT)
    Q_PROPERTY(int patternIndex READ patternIndex CONSTANT)
    Q_PROPERTY(float positionDistance READ positionDistance CONSTANT)
    Q_PROPERTY(float curvatureDistance READ curvatureDistance CONSTANT)
    Q_PROPERTY(float angleDistance READ angleDistance CONSTANT)
    // Derived from the distances by the scoring mode the attempt was judged with.
    Q_PROPERTY(float score READ score CONSTANT)
    Q_PROPERTY(bool fullCharacterRecognition READ fullCharacterRecognition CONSTANT)

public:
    RecognitionResult() = default;
    explicit RecognitionResult(const recogniser::MatchResult& match,
                               bool fullCharacterRecognition = false);

    const recogniser::MatchResult& match() const { return _match; }
    bool matched() const { return _match.matched(); }
    QString patternId() const { return _patternId; }
    int patternIndex() const { return _match.patternIndex; }
    float positionDistance() const { return _match.score.positionDistance; }
    float curvatureDistance() const { return _match.score.curvatureDistance; }
    float angleDistance() const { return _match.score.angleDistance; }
    float score() const;
    bool fullCharacterRecognition() const { return _fullCharacterRecognition; }

private:
    recogniser::MatchResult _match;
    QString _patternId;
    bool _fullCharacterRecognition = false;
};

} // namespace sseugi
