#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

namespace sseugi {

class DrawingFeedback;
class DrawingSurface;
class PolylineNode;
class ReferenceStroke;
class Sequence;

// What the drawing phase and a word's drawing area do alike around each stroke, in one place: the
// timed steps they have pending, so that a new letter, block or word cancels every one of them; a
// refused stroke shown in the error colour and faded away within the pause, with the arrow of its
// way when it was written backwards, its bubble and ink cleared when a stroke starts or the pause
// is over; a guide faded in with its direction.
class StrokeStage {
public:
    static constexpr double ArrowHeadLength = 0.07;
    static constexpr double ArrowHeadAngle = 0.5;

    // The steps are children of `owner`; the nodes are the owner's and outlive the stage.
    StrokeStage(QObject* owner, DrawingSurface* surface, DrawingFeedback* feedback,
                PolylineNode* arrow, PolylineNode* arrowHead);

    Sequence* newStep();
    void killSteps();

    // A refused stroke is on show, in the error colour.
    bool refused() const { return m_refused; }
    // The stroke just drawn turns `error` and fades from `fadeAt` over `fadeSeconds` of `pause`,
    // so that it is never taken for an accepted one; `reversedDue`, when the stroke was written
    // backwards, is the stroke due, along which the arrow shows its way. False when nothing is
    // drawn to show.
    bool showRefused(Sequence& pause, const QColor& error, double fadeAt, double fadeSeconds,
                     const QList<QPointF>* reversedDue);
    // The learner's ink back in its colour; whether a refused stroke was on show.
    bool restoreInk();
    void hideArrow();
    // A stroke is begun: the bubble, the error colour and the arrow go, and the guide due stops
    // pointing its way. Whether a refused stroke was on show.
    bool strokeStarted(ReferenceStroke* due);
    // The pause after a refusal is over: the bubble and the refused stroke go, and the guide due
    // points its way again. Whether a refused stroke was on show.
    bool pauseOver(ReferenceStroke* due);
    // The guide fades in over half a second and points its way.
    void fadeInGuide(ReferenceStroke* guide);

    // The two wings and the tip of an arrow head at the end of a unit-square path.
    static QList<QPointF> arrowHead(const QList<QPointF>& pts);

private:
    bool clearRefused(ReferenceStroke* due, bool pauseOver);

    QObject* m_owner;
    DrawingSurface* m_surface;
    DrawingFeedback* m_feedback;
    PolylineNode* m_arrow;
    PolylineNode* m_arrowHead;
    QList<QPointer<Sequence>> m_steps;
    bool m_refused = false;
};

} // namespace sseugi
