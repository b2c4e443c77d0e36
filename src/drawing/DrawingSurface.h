#pragma once

#include "drawing/HeldStroke.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace sseugi {

// The rectangle a learner writes on with a finger, a mouse or a pen: input and ink only. It holds
// the strokes drawn so far (in its own coordinates, oldest first) and shows each through a
// polyline node of `lines`. A stroke ended while the surface is enabled is taken: the judge beside
// it (StrokeJudge) hears of it and recognises the drawing.
//
// Input: touch, mouse and tablet events all become one stroke at a time; while a stroke is being
// drawn every other finger, button or pen is ignored. A pen's tablet events are taken from the
// window before Qt Quick turns them into mouse events, when the surface is the topmost item that
// takes input under the pen; only their positions count, never pressure or tilt. Palms: from the
// moment a pen touches down on the surface until it lifts, every touch point is ignored (it starts
// no stroke, adds no point and ends nothing), and a touch stroke begun before the pen came down
// is dropped without a stroke-ended signal, the pen's stroke taking its place. A stroke taken
// away mid-way (a cancelled touch, a lost grab, the surface disabled or hidden) ends where it is,
// as if lifted; a disabled surface then raises the stroke-ended signal but the stroke is not
// taken. A disabled surface takes no new stroke and keeps the strokes it holds on show.
//
// A controller may make and own a surface itself, feed it strokes through the drag entry points
// and listen to its signals without any QML; DrawingSurfaceHost shows such a surface in a scene. A
// scene that declares its own surface uses DrawingSurfaceView.
class DrawingSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY settingsChanged)
    Q_PROPERTY(RemoveStrategy removeStrategy READ removeStrategy WRITE setRemoveStrategy NOTIFY
                   settingsChanged)
    // The colour of new stroke widgets (the template's colour).
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inkColorChanged)
    Q_PROPERTY(QList<sseugi::Node*> lines READ lineNodes NOTIFY linesChanged)
    Q_PROPERTY(int heldStrokeCount READ heldStrokeCount NOTIFY heldStrokesChanged)

public:
    enum RemoveStrategy { RemoveOld = 0, ClearAll = 1 };
    Q_ENUM(RemoveStrategy)

    using HeldStroke = sseugi::HeldStroke;

    explicit DrawingSurface(QQuickItem* parent = nullptr);
    ~DrawingSurface() override;

    // 0 or less: no limit.
    int maxLines() const { return _maxLines; }
    void setMaxLines(int v);
    RemoveStrategy removeStrategy() const { return _removeStrategy; }
    void setRemoveStrategy(RemoveStrategy s);
    QColor inkColor() const;
    void setInkColor(const QColor& c);

    const std::vector<HeldStroke>& heldStrokes() const { return _held; }
    int heldStrokeCount() const { return int(_held.size()); }
    bool strokeInProgress() const { return _source != Source::None; }
    // A pen is down on the surface (touches are ignored), whether or not it is drawing.
    bool penDown() const { return m_penDown; }
    // The held strokes that make up the drawing: all of them but one still being drawn.
    std::vector<HeldStroke> finishedStrokes() const;
    // Takes the held strokes with these serials away.
    void removeStrokes(const std::unordered_set<quint64>& serials);

    // The stroke widgets, one per held stroke in drawing order (more may exist, emptied). They are
    // copies of the template, made under the template's parent, reused and never destroyed while
    // the surface lives.
    const QList<PolylineNode*>& lines() const { return _lines; }
    QList<Node*> lineNodes() const;
    PolylineNode* lineTemplate() const { return _lineTemplate; }

    // A point of the surface's coordinates in its unit square (x right, y up), clamped to [0, 1].
    QPointF toUnitSquare(QPointF itemPoint) const;
    // The same for a surface of that size, on any thread: the judge's worker maps a stroke it has
    // filtered in the surface's pixels with the size the surface had when the stroke was handed
    // over.
    static QPointF toUnitSquare(QPointF itemPoint, QSizeF size);
    // Forgets every held stroke and empties every stroke widget (the widgets stay). A stroke being
    // drawn goes too: the rest of it is ignored and it raises no stroke-ended signal. The judge
    // hears of it first (drawingCleared) and drops a result still being computed.
    Q_INVOKABLE void ClearLines();

    // The three moments of a stroke in the surface's coordinates, as every input device delivers
    // them; public so that an owner can feed strokes without device events. They respect the
    // enabled flag and the one-stroke-at-a-time rule like real input.
    void OnBeginDrag(QPointF itemPoint);
    void OnDrag(QPointF itemPoint);
    void OnEndDrag(QPointF itemPoint);

signals:
    void settingsChanged();
    void inkColorChanged();
    void linesChanged();
    void heldStrokesChanged();
    void strokeStarted();
    void strokeEnded();
    // After strokeEnded, for a stroke ended while the surface is enabled: it is part of the
    // drawing.
    void strokeTaken();
    // The held strokes are about to go (ClearLines).
    void drawingCleared();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* e) override;
    void touchUngrabEvent() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    enum class Source { None, Mouse, Touch, Tablet, Direct };

    bool beginStroke(Source source, QPointF p, int touchId = -1);
    void addPoint(QPointF p);
    void finishStroke(std::optional<QPointF> lastPoint);
    // Drops the stroke being drawn, raising no stroke-ended signal and starting no recognition.
    void abandonStroke();
    void appendPoint(HeldStroke& stroke, QPointF p);
    void removeForNewStroke();
    void refreshLines();
    void refreshLine(int index);
    PolylineNode* widget(int index);
    bool tabletTargetsThis(QPointF scenePos) const;

    int _maxLines = 1;
    RemoveStrategy _removeStrategy = RemoveOld;

    std::vector<HeldStroke> _held;
    quint64 _nextSerial = 1;
    Source _source = Source::None;
    int _touchId = -1;
    bool m_penDown = false;

    std::unique_ptr<Node> _linesRoot;
    PolylineNode* _lineTemplate = nullptr;
    QList<PolylineNode*> _lines;

    QPointer<QQuickWindow> _filteredWindow;
};

} // namespace sseugi
