/*
 * Hands the view the current diagram as plain lists, with positions and widths as fractions of the
 * canvas side. The lists are rebuilt from the model at every read, so an edit shows only after
 * diagramChanged is emitted, which falls to whichever method made the edit. Clearing replaces the
 * diagram object itself, so a reference taken from diagram() must not be kept across a clear.
 */
#include "ui/DiagramScreen.h"

#include "model/CanvasFrame.h"

#include <QColor>
#include <QVariantMap>

namespace sseugi::Prototype {

namespace {
QColor toQColor(Colour c) {
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}
} // namespace

DiagramScreen::DiagramScreen(QString folder, float strokeWidth, bool showControlPoints,
                             QObject* parent)
    : QObject(parent), _strokeWidth(strokeWidth), m_folder(std::move(folder)),
      m_showControlPoints(showControlPoints) {
    // Creates the first diagram. Until this runs the pointer is null, and the getters dereference
    // it without a check.
    ClearDiagram();
}

void DiagramScreen::ClearDiagram() {
    _mojiDiagram = std::make_unique<MojiDiagram>();
    _mojiDiagram->Init(CanvasCentre, CanvasSize, _strokeWidth, m_showControlPoints);
    emit diagramChanged();
}

void DiagramScreen::say(const QString& message) {
    m_message = message;
    emit messageChanged();
}

QVariantList DiagramScreen::strokes() const {
    QVariantList out;
    // Canvas units divided by the canvas side: a stroke a tenth of the side wide gives 0.1,
    // whatever size the view has.
    const double width = double(_mojiDiagram->GetStrokeWidthInUnits()) / CanvasUnits;
    for (const MojiStroke& s : _mojiDiagram->strokes()) {
        QVariantList pts;
        for (const MojiPoint& p : s.points()) {
            // A side of 1 makes the view coordinates come out as fractions.
            const ViewPoint v = canvasToView(p.position(), 1.0);
            pts.append(QVariantMap{{QStringLiteral("x"), v.x}, {QStringLiteral("y"), v.y}});
        }
        out.append(QVariantMap{{QStringLiteral("color"), toQColor(s.lineColor())},
                               {QStringLiteral("width"), width},
                               {QStringLiteral("points"), pts}});
    }
    return out;
}

QVariantList DiagramScreen::points() const {
    QVariantList out;
    for (const MojiStroke& s : _mojiDiagram->strokes()) {
        if (!s.pointsVisible())
            continue;
        for (const MojiPoint& p : s.points()) {
            const ViewPoint v = canvasToView(p.position(), 1.0);
            out.append(QVariantMap{
                {QStringLiteral("x"), v.x},
                {QStringLiteral("y"), v.y},
                {QStringLiteral("selected"), p.selected()},
                {QStringLiteral("color"), toQColor(p.color())},
            });
        }
    }
    return out;
}

} // namespace sseugi::Prototype
