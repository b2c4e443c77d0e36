#pragma once

// Small helpers the drawing phase and the practice test share.

#include "core/AppManager.h"
#include "core/Content.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <algorithm>

namespace sseugi::drawing {

// An interface text in the learner's language; the tag with a "?" when no flow controller runs.
inline QString loc(const QString& tag) {
    AppManager* app = AppManager::instance();
    return app ? app->GetLoc(tag) : tag + QLatin1Char('?');
}

inline QColor grey(double g) {
    return QColor::fromRgbF(float(g), float(g), float(g), 1);
}

// The middle of the bounding box of some unit-square points.
inline QPointF centre(const QList<QPointF>& pts) {
    if (pts.isEmpty())
        return {};
    qreal x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPointF& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    return {x0 + (x1 - x0) / 2, y0 + (y1 - y0) / 2};
}

inline QList<QPointF> pointsOf(const StrokeLine& s) {
    return QList<QPointF>(s.points.begin(), s.points.end());
}

} // namespace sseugi::drawing
