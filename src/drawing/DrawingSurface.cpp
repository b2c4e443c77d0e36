#include "drawing/DrawingSurface.h"

#include "drawing/TemplateCopy.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

namespace sseugi {

namespace {

// Points closer than this (squared, in the surface's pixels) add nothing to a stroke.
constexpr double MinSquaredStep = 1e-10;

// The topmost item under a scene position that takes pointer input, searching in paint order.
// Items without input (containers, pictures, the stroke widgets) let the search go on beneath.
// `self` counts even while disabled: a pen resting on a disabled surface is still on it.
QQuickItem* inputItemAt(QQuickItem* item, QPointF scenePos, const QQuickItem* self) {
    if (!item->isVisible() || (!item->isEnabled() && item != self))
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePos));
    if (!inside && item->clip())
        return nullptr;
    QList<QQuickItem*> kids = item->childItems();
    std::stable_sort(kids.begin(), kids.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = kids.crbegin(); it != kids.crend(); ++it)
        if (QQuickItem* hit = inputItemAt(*it, scenePos, self))
            return hit;
    return inside && item->acceptedMouseButtons() != Qt::NoButton ? item : nullptr;
}

} // namespace

DrawingSurface::DrawingSurface(QQuickItem* parent)
    : QQuickItem(parent), _linesRoot(std::make_unique<Node>(QStringLiteral("Lines"))) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // A stroke belongs to the surface until it ends: a scrolling parent must not take it over.
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    _lineTemplate = new PolylineNode(QStringLiteral("LineTemplate"), _linesRoot.get());
    _lineTemplate->setColor(QColor(0x33, 0x33, 0x33));
    _lineTemplate->hide();
}

DrawingSurface::~DrawingSurface() {
    if (_filteredWindow)
        _filteredWindow->removeEventFilter(this);
}

void DrawingSurface::setMaxLines(int v) {
    if (v == _maxLines)
        return;
    _maxLines = v;
    emit settingsChanged();
}

void DrawingSurface::setRemoveStrategy(RemoveStrategy s) {
    if (s == _removeStrategy)
        return;
    _removeStrategy = s;
    emit settingsChanged();
}

QColor DrawingSurface::inkColor() const {
    return _lineTemplate->color();
}

void DrawingSurface::setInkColor(const QColor& c) {
    if (c == _lineTemplate->color())
        return;
    _lineTemplate->setColor(c);
    emit inkColorChanged();
}

// --- Held strokes and their widgets ---

QPointF DrawingSurface::toUnitSquare(QPointF p) const {
    return toUnitSquare(p, QSizeF(width(), height()));
}

QPointF DrawingSurface::toUnitSquare(QPointF p, QSizeF size) {
    const qreal w = size.width(), h = size.height();
    const qreal x = w > 0 ? p.x() / w : 0.0;
    const qreal y = h > 0 ? 1.0 - p.y() / h : 0.0;
    return {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
}

QList<Node*> DrawingSurface::lineNodes() const {
    return asNodes(_lines);
}

PolylineNode* DrawingSurface::widget(int index) {
    bool grew = false;
    while (_lines.size() <= index) {
        PolylineNode* copy = showCopyOf(*_lineTemplate, _lineTemplate->parentNode());
        copy->setName(QStringLiteral("Line%1").arg(_lines.size()));
        copy->clearPoints();
        _lines << copy;
        grew = true;
    }
    if (grew)
        emit linesChanged();
    return _lines[index];
}

void DrawingSurface::refreshLine(int index) {
    QList<QPointF> unit;
    const HeldStroke& s = _held[size_t(index)];
    unit.reserve(qsizetype(s.points.size()));
    for (const QPointF& p : s.points)
        unit << toUnitSquare(p);
    widget(index)->setPoints(unit);
}

void DrawingSurface::refreshLines() {
    if (!_held.empty())
        widget(int(_held.size()) - 1); // grow once, so QML hears of the new widgets once
    for (int i = 0; i < _lines.size(); ++i) {
        if (i < int(_held.size()))
            refreshLine(i);
        else
            _lines[i]->clearPoints();
    }
}

void DrawingSurface::ClearLines() {
    emit drawingCleared();
    const bool had = !_held.empty();
    _held.clear();
    _source = Source::None;
    _touchId = -1;
    refreshLines();
    if (had)
        emit heldStrokesChanged();
}

void DrawingSurface::removeForNewStroke() {
    if (_maxLines <= 0 || int(_held.size()) < _maxLines)
        return;
    if (_removeStrategy == ClearAll)
        _held.clear();
    else // the oldest go, as many as it takes to leave room for the new stroke
        _held.erase(_held.begin(), _held.begin() + (qsizetype(_held.size()) - _maxLines + 1));
}

void DrawingSurface::appendPoint(HeldStroke& stroke, QPointF p) {
    if (!stroke.points.empty()) {
        const QPointF d = p - stroke.points.back();
        if (d.x() * d.x() + d.y() * d.y() < MinSquaredStep)
            return;
    }
    stroke.points.push_back(p);
}

// --- Strokes ---

bool DrawingSurface::beginStroke(Source source, QPointF p, int touchId) {
    if (_source != Source::None || !isEnabled())
        return false;
    removeForNewStroke();
    _held.push_back(HeldStroke{{}, false, _nextSerial++});
    appendPoint(_held.back(), p);
    _source = source;
    _touchId = touchId;
    refreshLines();
    emit heldStrokesChanged();
    emit strokeStarted();
    return true;
}

void DrawingSurface::addPoint(QPointF p) {
    if (_source == Source::None || _held.empty())
        return;
    const size_t before = _held.back().points.size();
    appendPoint(_held.back(), p);
    if (_held.back().points.size() != before)
        refreshLine(int(_held.size()) - 1);
}

void DrawingSurface::finishStroke(std::optional<QPointF> lastPoint) {
    if (_source == Source::None)
        return;
    _source = Source::None;
    _touchId = -1;
    if (lastPoint && !_held.empty()) {
        appendPoint(_held.back(), *lastPoint);
        refreshLine(int(_held.size()) - 1);
    }
    QPointer<DrawingSurface> alive(this);
    emit strokeEnded();
    if (alive && isEnabled())
        emit strokeTaken();
}

void DrawingSurface::OnBeginDrag(QPointF p) {
    beginStroke(Source::Direct, p);
}

void DrawingSurface::OnDrag(QPointF p) {
    if (_source == Source::Direct && isEnabled())
        addPoint(p);
}

void DrawingSurface::OnEndDrag(QPointF p) {
    if (_source == Source::Direct)
        finishStroke(isEnabled() ? std::optional<QPointF>(p) : std::nullopt);
}

// --- Input ---

void DrawingSurface::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && beginStroke(Source::Mouse, e->position()))
        e->accept();
    else
        e->ignore();
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* e) {
    if (_source != Source::Mouse) {
        e->ignore();
        return;
    }
    addPoint(e->position());
    e->accept();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent* e) {
    if (_source != Source::Mouse || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    finishStroke(e->position());
    e->accept();
}

void DrawingSurface::mouseUngrabEvent() {
    if (_source == Source::Mouse)
        finishStroke(std::nullopt);
}

void DrawingSurface::abandonStroke() {
    if (_source == Source::None)
        return;
    _source = Source::None;
    _touchId = -1;
    if (!_held.empty())
        _held.pop_back();
    refreshLines();
    emit heldStrokesChanged();
}

void DrawingSurface::touchEvent(QTouchEvent* e) {
    // A palm resting on the screen, or a finger, while the pen writes: taken and ignored, so that
    // it neither draws nor reaches anything beneath.
    if (m_penDown) {
        e->accept();
        return;
    }
    if (e->type() == QEvent::TouchCancel) {
        if (_source == Source::Touch)
            finishStroke(std::nullopt);
        e->accept();
        return;
    }
    // Only a finger that comes down while nothing is being drawn starts a stroke; any other
    // finger is taken (so that nothing beneath reacts to it) and ignored.
    const bool wasIdle = _source == Source::None;
    for (const QEventPoint& pt : e->points()) {
        if (_source == Source::Touch && pt.id() == _touchId) {
            if (pt.state() == QEventPoint::Updated)
                addPoint(pt.position());
            else if (pt.state() == QEventPoint::Released)
                finishStroke(pt.position());
        } else if (wasIdle && _source == Source::None && pt.state() == QEventPoint::Pressed) {
            beginStroke(Source::Touch, pt.position(), pt.id());
        }
    }
    e->accept();
}

void DrawingSurface::touchUngrabEvent() {
    if (_source == Source::Touch)
        finishStroke(std::nullopt);
}

bool DrawingSurface::tabletTargetsThis(QPointF scenePos) const {
    if (!window())
        return false;
    return inputItemAt(window()->contentItem(), scenePos, this) == this;
}

// Qt Quick hands tablet events to pointer handlers only; an item sees a pen as the mouse events
// made from the tablet events nothing took. So the surface takes a pen's events from its window,
// before Qt Quick delivers them, and reads only their positions: pressure and tilt change nothing
// that is judged. A press it does not take falls through to the usual delivery.
bool DrawingSurface::eventFilter(QObject* watched, QEvent* e) {
    if (watched != _filteredWindow)
        return false;
    switch (e->type()) {
    case QEvent::TabletPress: {
        auto* te = static_cast<QTabletEvent*>(e);
        if (te->button() != Qt::LeftButton || !isVisible() || !tabletTargetsThis(te->position()))
            return false;
        m_penDown = true;
        // A palm that came down first has started a stroke of its own: the pen's stroke takes
        // its place, and the palm's goes as if it had never been drawn.
        if (_source == Source::Touch && isEnabled())
            abandonStroke();
        if (_source != Source::None || !beginStroke(Source::Tablet, mapFromScene(te->position())))
            return false;
        te->accept();
        return true;
    }
    case QEvent::TabletMove: {
        auto* te = static_cast<QTabletEvent*>(e);
        if (!(te->buttons() & Qt::LeftButton))
            m_penDown = false; // the tip is up, whatever became of its release
        if (_source != Source::Tablet)
            return false;
        addPoint(mapFromScene(te->position()));
        te->accept();
        return true;
    }
    case QEvent::TabletRelease: {
        auto* te = static_cast<QTabletEvent*>(e);
        if (!(te->buttons() & Qt::LeftButton))
            m_penDown = false;
        if (_source != Source::Tablet || te->button() != Qt::LeftButton)
            return false;
        finishStroke(mapFromScene(te->position()));
        te->accept();
        return true;
    }
    default:
        return false;
    }
}

void DrawingSurface::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemSceneChange:
        if (_filteredWindow)
            _filteredWindow->removeEventFilter(this);
        _filteredWindow = value.window;
        if (_filteredWindow)
            _filteredWindow->installEventFilter(this);
        m_penDown = false; // the pen's release goes to the old window
        if (_source == Source::Tablet)
            finishStroke(std::nullopt);
        break;
    case ItemEnabledHasChanged:
    case ItemVisibleHasChanged:
        // A stroke interrupted here ends where it is (no recognition when disabled).
        if (_source != Source::None && (!isEnabled() || !isVisible()))
            finishStroke(std::nullopt);
        break;
    default:
        break;
    }
}

void DrawingSurface::geometryChange(const QRectF& n, const QRectF& o) {
    QQuickItem::geometryChange(n, o);
    if (n.size() == o.size())
        return;
    // The strokes are held in the item's pixels. A new size (a phone turned, the area laid out
    // again) carries them along, so that the drawing keeps its place in the area, on the screen
    // and for the judge, and a stroke drawn after it joins the ones before in the same frame.
    if (o.width() > 0 && o.height() > 0 && n.width() > 0 && n.height() > 0) {
        const qreal sx = n.width() / o.width(), sy = n.height() / o.height();
        for (HeldStroke& stroke : _held)
            for (QPointF& p : stroke.points)
                p = {p.x() * sx, p.y() * sy};
    }
    // Widgets show strokes in the unit square of the rectangle, which has just changed.
    refreshLines();
}

// --- The drawing as a judge reads it ---

std::vector<HeldStroke> DrawingSurface::finishedStrokes() const {
    std::vector<HeldStroke> strokes = _held;
    if (_source != Source::None && !strokes.empty())
        strokes.pop_back(); // a stroke still being drawn is not part of the drawing yet
    return strokes;
}

void DrawingSurface::removeStrokes(const std::unordered_set<quint64>& serials) {
    const auto gone = std::remove_if(_held.begin(), _held.end(), [&](const HeldStroke& s) {
        return serials.count(s.serial) != 0;
    });
    if (gone == _held.end())
        return;
    _held.erase(gone, _held.end());
    refreshLines();
    emit heldStrokesChanged();
}

} // namespace sseugi
