#pragma once

#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace sseugi {

// Pictures of a character drawn from its stroke pattern. Every widget of them is a square rectangle
// with its pivot at its centre; a point (x, y) of the unit square (y up) sits at
// ((x - 0.5)·W, (y - 0.5)·W) in the local coordinates of the polyline that holds it, W being that
// polyline's width. The widgets copy their polylines from a hidden template child and destroy the
// copies before they draw again, so lines never accumulate and the template is never seen.
namespace Diagram {
QPointF toLocal(QPointF unitPoint, qreal width);
// Length of a polyline in the coordinates of its points.
double length(const QList<QPointF>& points);
// Turn, in degrees about the screen's normal, that makes an upward-pointing picture point along
// the segment a → b (0 for up, -90 for right, -180 for down).
double headingDegrees(QPointF a, QPointF b);
// Seconds per pass of a direction marker over a path of the given unit-square length.
double markerSeconds(double unitLength);
// A sequence that moves the image's anchored position through path (local coordinates) in
// `seconds`, in-out quadratic over the whole path, at a speed even along its length, for ever.
Sequence* loopAlongPath(QObject* owner, ImageNode* image, const QList<QPointF>& path,
                        double seconds);
// Gives a line template the widget's square, so that its unit square is the widget's.
void fitLine(PolylineNode* line, qreal width);

inline const QString LineTemplateName = QStringLiteral("LineTemplate");
inline const QString DotPicture = QStringLiteral("image://asset/Pictures/UI/dot");
inline const QString ArrowHeadPicture = QStringLiteral("image://asset/Pictures/UI/arrowhead");

// The side of a new widget, until its scene gives it one.
constexpr qreal DefaultSize = 200;
// Marker sizes as parts of the width of the polyline they sit on.
constexpr qreal CircleScale = 0.13;
constexpr qreal ArrowHeadScale = 0.16;
} // namespace Diagram

} // namespace sseugi
