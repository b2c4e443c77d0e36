#pragma once

#include "drawing/recogniser/MatchScore.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace sseugi {

class GlobalSettings;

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
    // Derived from the distances whenever it is read, by the scoring mode of that moment.
    Q_PROPERTY(float score READ score)

public:
    RecognitionResult() = default;
    // The score follows the scoring mode of the settings given; without them, whole characters.
    explicit RecognitionResult(const recogniser::MatchResult& match,
                               const GlobalSettings* settings = nullptr);

    const recogniser::MatchResult& match() const { return _match; }
    bool matched() const { return _match.matched(); }
    QString patternId() const { return _patternId; }
    int patternIndex() const { return _match.patternIndex; }
    float positionDistance() const { return _match.score.positionDistance; }
    float curvatureDistance() const { return _match.score.curvatureDistance; }
    float angleDistance() const { return _match.score.angleDistance; }
    float score() const;

private:
    recogniser::MatchResult _match;
    const GlobalSettings* m_settings = nullptr;
    QString _patternId;
};

} // namespace sseugi
