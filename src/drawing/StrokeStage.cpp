/*
 * Shows a refused stroke on the surface and takes that display back. showRefused() recolours the
 * line and sets m_refused; strokeStarted() and pauseOver() both go through clearRefused(), which
 * resets the flag and reports whether a refusal was showing. Sequences made by newStep() are
 * remembered so that killSteps() can stop them together.
 */
#include "drawing/StrokeStage.h"

#include "drawing/DrawingFeedback.h"
#include "drawing/DrawingHelpers.h"
#include "drawing/DrawingSurface.h"
#include "drawing/ReferenceStroke.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"

#include <cmath>

namespace sseugi {

StrokeStage::StrokeStage(QObject* owner, DrawingSurface* surface, DrawingFeedback* feedback,
                         PolylineNode* arrow, PolylineNode* arrowHead)
    : m_owner(owner), m_surface(surface), m_feedback(feedback), m_arrow(arrow),
      m_arrowHead(arrowHead) {}

Sequence* StrokeStage::newStep() {
    auto* s = new Sequence(m_owner);
    // Steps already destroyed have left null pointers behind; dropping them keeps the list from
    // growing.
    m_steps.removeAll(nullptr);
    m_steps << s;
    return s;
}

void StrokeStage::killSteps() {
    for (const QPointer<Sequence>& s : std::as_const(m_steps))
        if (s)
            s->kill();
    m_steps.clear();
}

bool StrokeStage::showRefused(Sequence& pause, const QColor& error, double fadeAt,
                              double fadeSeconds, const QList<QPointF>* reversedDue) {
    // value(0) gives null on an empty list, so with no line or no held stroke this returns false
    // before anything is changed.
    PolylineNode* line = m_surface->lines().value(0);
    if (!line || m_surface->heldStrokes().empty())
        return false;
    m_refused = true;
    line->setColor(error);
    drawing::fadeOut(pause, fadeAt, line, fadeSeconds);
    if (reversedDue) {
        m_arrow->setPoints(*reversedDue);
        m_arrowHead->setPoints(arrowHead(*reversedDue));
        m_arrow->show();
    }
    return true;
}

bool StrokeStage::restoreInk() {
    const bool was = m_refused;
    m_refused = false;
    for (PolylineNode* line : m_surface->lines())
        line->setColor(m_surface->inkColor());
    return was;
}

void StrokeStage::hideArrow() {
    m_arrow->hide();
}

bool StrokeStage::strokeStarted(ReferenceStroke* due) {
    return clearRefused(due, false);
}

bool StrokeStage::pauseOver(ReferenceStroke* due) {
    return clearRefused(due, true);
}

bool StrokeStage::clearRefused(ReferenceStroke* due, bool pauseOver) {
    m_feedback->Hide();
    // Only the end of the pause wipes the surface; when a stroke starts, the lines stay and just
    // get their ink colour back.
    if (pauseOver)
        m_surface->ClearLines();
    const bool was = restoreInk();
    hideArrow();
    if (due && pauseOver)
        due->ShowDirection();
    else if (due)
        due->HideDirection();
    return was;
}

void StrokeStage::fadeInGuide(ReferenceStroke* g) {
    // The guide may be destroyed while its fade runs; the getter then answers 1.0, the fade's own
    // target.
    QPointer<ReferenceStroke> gp(g);
    newStep()
        ->append([gp] { return gp ? gp->color().alphaF() : 1.0; }, drawing::alphaSetter(gp), 1.0,
                 0.5, Sequence::defaultEase())
        .play();
    g->ShowDirection();
}

QList<QPointF> StrokeStage::arrowHead(const QList<QPointF>& pts) {
    if (pts.size() < 2)
        return {};
    const QPointF tip = pts.last();
    // The way the stroke runs into its end, taken over its last stretch so that a hook of the
    // last few points does not turn the head.
    QPointF from = pts[pts.size() - 2];
    // Walks back until a point lies at least ArrowHeadLength from the tip. A stroke that never
    // gets that far away is measured from its first point.
    for (qsizetype i = pts.size() - 2; i >= 0; --i) {
        from = pts[i];
        if (std::hypot(tip.x() - from.x(), tip.y() - from.y()) >= ArrowHeadLength)
            break;
    }
    const double dx = tip.x() - from.x(), dy = tip.y() - from.y();
    const double len = std::hypot(dx, dy);
    // No direction exists when the point reached coincides with the tip, and dividing by len would
    // fail.
    if (len <= 0)
        return {};
    const double ux = dx / len, uy = dy / len;
    const double c = std::cos(ArrowHeadAngle), s = std::sin(ArrowHeadAngle);
    // Turns the backward direction by the head's angle, to one side or the other by sign. For a
    // stroke running right to (10, 0), wing(1) is (10 - ArrowHeadLength * c, -ArrowHeadLength *
    // s).
    auto wing = [&](double sign) {
        const double bx = -ux, by = -uy;
        return QPointF(tip.x() + ArrowHeadLength * (bx * c - sign * by * s),
                       tip.y() + ArrowHeadLength * (sign * bx * s + by * c));
    };
    return {wing(1), tip, wing(-1)};
}

} // namespace sseugi
