/*
 * Turns one attempt into a JSON object and passes it to a single sink shared by the whole process.
 * record() builds from its arguments alone and does not look at the sink, while write() only
 * delivers. A caller can therefore ask isSet() first and skip the building.
 */
#include "drawing/StrokeRecorder.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace sseugi::StrokeRecorder {

namespace {

Sink& sink() {
    static Sink s;
    return s;
}

} // namespace

void set(Sink s) {
    sink() = std::move(s);
}

bool isSet() {
    return bool(sink());
}

void write(const QJsonObject& r) {
    // Calling an empty std::function throws, so without a sink the record is dropped here.
    if (const Sink& s = sink())
        s(r);
}

QJsonObject record(const Attempt& a, const std::vector<HeldStroke>& strokes,
                   const recogniser::MatchResult& found, bool accepted) {
    QJsonArray patterns;
    if (a.patterns)
        for (const recogniser::StrokePattern& p : *a.patterns)
            patterns.append(QString::fromStdString(p.id));
    QJsonArray lines;
    for (const HeldStroke& s : strokes) {
        QJsonArray points;
        for (const QPointF& p : s.points) {
            // Samples outside the box are clamped to its edge, and a box without size gives 0
            // instead of a division by zero. In a box 200 high, a y of 50 becomes 0.75.
            const double x = a.boxWidth > 0 ? std::clamp(p.x() / a.boxWidth, 0.0, 1.0) : 0.0;
            const double y =
                a.boxHeight > 0 ? std::clamp(1.0 - p.y() / a.boxHeight, 0.0, 1.0) : 0.0;
            // Four decimals: a hundredth of a pixel on any screen, and lines a person can read.
            points.append(QJsonArray{std::round(x * 1e4) / 1e4, std::round(y * 1e4) / 1e4});
        }
        lines.append(points);
    }
    // A match that was not accepted still leaves its id and score in the record; only the verdict
    // is null.
    const QJsonValue best =
        found.matched() ? QJsonValue(QString::fromStdString(found.pattern->id)) : QJsonValue();
    return QJsonObject{
        {QStringLiteral("letter"), a.letter},
        {QStringLiteral("strokeIndex"), a.strokeIndex},
        {QStringLiteral("fixedArea"), a.fixedArea},
        // The ink filter works in the surface's pixels: a judge of these points needs their size.
        {QStringLiteral("boxPixels"), a.boxWidth},
        {QStringLiteral("scoreToAccept"), double(a.scoreToAccept)},
        {QStringLiteral("patterns"), patterns},
        {QStringLiteral("strokes"), lines},
        {QStringLiteral("best"), best},
        {QStringLiteral("score"),
         found.matched() ? double(found.score.score(a.fullCharacterRecognition)) : 0.0},
        {QStringLiteral("verdict"), accepted ? best : QJsonValue()},
    };
}

} // namespace sseugi::StrokeRecorder
