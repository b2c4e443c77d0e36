#pragma once

#include <QPointF>
#include <QtGlobal>
#include <vector>

namespace sseugi {

// A stroke the drawing surface holds: points in the surface's coordinates (x right, y down,
// pixels).
struct HeldStroke {
    std::vector<QPointF> points;
    bool closedLine = false;
    quint64 serial = 0; // identifies the stroke across removals while a recognition runs
};

} // namespace sseugi
