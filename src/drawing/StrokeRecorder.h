#pragma once

#include "drawing/HeldStroke.h"
#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <vector>

namespace sseugi {

// The stroke recorder: when set, every recognition attempt of every judge hands it one record (a
// JSON object, see record()) just before its recognised signal. The app sets it for
// --record-strokes; nothing is recorded without it.
namespace StrokeRecorder {

using Sink = std::function<void(const QJsonObject& record)>;
void set(Sink sink);
bool isSet();

// What one attempt is made of, as the judge knows it.
struct Attempt {
    QString letter; // a pattern or character id; empty when unknown
    int strokeIndex = -1;
    bool fixedArea = true;
    double boxWidth = 0;  // the drawing area in its own pixels
    double boxHeight = 0; // ... which the raw points below are in (y down)
    float scoreToAccept = 0;
    bool fullCharacterRecognition = false;
    const std::vector<recogniser::StrokePattern>* patterns = nullptr;
};

// One attempt as a record: {"letter", "strokeIndex", "fixedArea", "boxPixels", "scoreToAccept",
// "patterns": [ids], "strokes": [[[x, y], ...], ...] (the raw samples in the unit square, y up),
// "best": id or null, "score": the best match's score, "verdict": the accepted id or null}.
QJsonObject record(const Attempt& attempt, const std::vector<HeldStroke>& strokes,
                   const recogniser::MatchResult& found, bool accepted);
// Hands the record to the sink, if one is set.
void write(const QJsonObject& record);

} // namespace StrokeRecorder

} // namespace sseugi
