/*
 * Geometry and timing for stroke diagrams: converts points from the unit square to a centred
 * square of width w, measures paths, and moves a marker image along one in an endless loop.
 */
#include "drawing/Diagram.h"

#include "core/Content.h"

#include <QEasingCurve>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace sseugi::Diagram {

// The middle of the unit square becomes the origin: with w = 200, (0.25, 0.5) becomes (-50, 0).
QPointF toLocal(QPointF p, qreal w) {
    return {(p.x() - 0.5) * w, (p.y() - 0.5) * w};
}

double length(const QList<QPointF>& pts) {
    double sum = 0;
    for (qsizetype k = 1; k < pts.size(); ++k)
        sum += std::hypot(pts[k].x() - pts[k - 1].x(), pts[k].y() - pts[k - 1].y());
    return sum;
}

// Zero degrees points along +y, and a move along +x gives -90.
double headingDegrees(QPointF a, QPointF b) {
    return std::atan2(b.y() - a.y(), b.x() - a.x()) * 180.0 / M_PI - 90.0;
}

// Two seconds per unit of length, but at least one: 1.5 takes 3 s, 0.3 takes 1 s.
double markerSeconds(double unitLength) {
    return std::max(2.0 * unitLength, 1.0);
}

Sequence* loopAlongPath(QObject* owner, ImageNode* image, const QList<QPointF>& path,
                        double seconds) {
    // Distance from the start to every point, so that the marker's speed is even along the path.
    QList<double> along{0.0};
    for (qsizetype k = 1; k < path.size(); ++k)
        along << along.last() +
                     std::hypot(path[k].x() - path[k - 1].x(), path[k].y() - path[k - 1].y());
    const double total = along.last();
    // The image may be destroyed while the sequence still runs; the pointer then turns null and
    // the step does nothing.
    QPointer<ImageNode> target(image);
    auto place = [target, path, along, total](double u) {
        if (!target || path.isEmpty())
            return;
        const double d = std::clamp(u, 0.0, 1.0) * total;
        // Finds the segment that holds distance d. With points at distances 0, 30 and 100, d = 65
        // stops at k = 2 and f = 0.5, halfway along the second segment.
        qsizetype k = 1;
        while (k < path.size() - 1 && along[k] < d)
            ++k;
        if (path.size() == 1 || total <= 0) {
            target->setAnchoredPosition(path[0]);
            return;
        }
        const double span = along[k] - along[k - 1];
        const double f = span > 0 ? (d - along[k - 1]) / span : 0.0;
        target->setAnchoredPosition(path[k - 1] + (path[k] - path[k - 1]) * f);
    };
    auto* s = new Sequence(owner);
    // The progress starts from 0 on every pass.
    s->append([] { return 0.0; }, place, 1.0, seconds, QEasingCurve::InOutQuad).setLoops(-1).play();
    return s;
}

void fitLine(PolylineNode* line, qreal w) {
    if (line)
        line->setSize({w, w});
}

} // namespace sseugi::Diagram
