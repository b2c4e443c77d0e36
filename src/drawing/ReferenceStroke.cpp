/*
 * Runs a dot along the line's own points. The constructor makes the dot hidden, ShowDirection()
 * shows it and starts the loop, and HideDirection() ends both; the guarded _sequence pointer tells
 * them whether a loop exists.
 */
#include "drawing/ReferenceStroke.h"

#include "drawing/Diagram.h"

namespace sseugi {

namespace {
const QString CircleName = QStringLiteral("CircleImage");
}

ReferenceStroke::ReferenceStroke(const QString& name, Node* parent) : PolylineNode(name, parent) {
    auto* circle = new ImageNode(CircleName, this);
    circle->setPicture(Diagram::DotPicture);
    circle->hide();
}

ReferenceStroke::ReferenceStroke(BareCopy) {}

ImageNode* ReferenceStroke::CircleImage() const {
    return firstChild<ImageNode>(this, CircleName);
}

bool ReferenceStroke::isAnimating() const {
    return _sequence && _sequence->state() == QAbstractAnimation::Running;
}

void ReferenceStroke::ShowDirection() {
    // A repeated call leaves the running loop alone, so the circle does not jump back to the
    // start.
    if (isAnimating())
        return;
    ImageNode* circle = CircleImage();
    const QList<QPointF> p = points();
    if (!circle || p.isEmpty())
        return;
    circle->show();
    const qreal w = size().width();
    QList<QPointF> path;
    for (const QPointF& q : p)
        path << Diagram::toLocal(q, w);
    circle->setAnchoredPosition(path.first());
    // The length is taken from the unscaled points, so the loop time does not depend on the line's
    // width.
    _sequence =
        Diagram::loopAlongPath(this, circle, path, Diagram::markerSeconds(Diagram::length(p)));
}

void ReferenceStroke::HideDirection() {
    if (!_sequence)
        return;
    _sequence->kill();
    _sequence = nullptr;
    if (ImageNode* circle = CircleImage())
        circle->hide();
}

} // namespace sseugi
