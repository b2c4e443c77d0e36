#include "drawing/DrawingSurface.h"

#include "core/Content.h"
#include "core/GlobalSettings.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <unordered_set>

namespace sseugi {

namespace {

// Points closer than this (squared, in the surface's pixels) add nothing to a stroke.
constexpr double MinSquaredStep = 1e-10;

// The topmost item under a scene position that takes pointer input, searching in paint order.
// Items without input (containers, pictures, the stroke widgets) let the search go on beneath.
QQuickItem* inputItemAt(QQuickItem* item, QPointF scenePos) {
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(scenePos));
    if (!inside && item->clip())
        return nullptr;
    QList<QQuickItem*> kids = item->childItems();
    std::stable_sort(kids.begin(), kids.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = kids.crbegin(); it != kids.crend(); ++it)
        if (QQuickItem* hit = inputItemAt(*it, scenePos))
            return hit;
    return inside && item->acceptedMouseButtons() != Qt::NoButton ? item : nullptr;
}

} // namespace

RecognitionResult::RecognitionResult(const recogniser::MatchResult& match) : _match(match) {
    if (match.pattern)
        _patternId = QString::fromStdString(match.pattern->id);
}

float RecognitionResult::score() const {
    return _match.score.score(GlobalSettings::instance()->FullCharacterRecognition());
}

DrawingSurface::DrawingSurface(QQuickItem* parent)
    : QQuickItem(parent), _linesRoot(std::make_unique<Node>(QStringLiteral("Lines"))),
      _recognizer(std::make_shared<recogniser::Recogniser>()),
      _watcher(new QFutureWatcher<recogniser::MatchResult>(this)) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    // A stroke belongs to the surface until it ends: a scrolling parent must not take it over.
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    _lineTemplate = new PolylineNode(QStringLiteral("LineTemplate"), _linesRoot.get());
    _lineTemplate->setColor(QColor(0x33, 0x33, 0x33));
    _lineTemplate->hide();
    connect(_watcher, &QFutureWatcherBase::finished, this, &DrawingSurface::attemptFinished);
}

DrawingSurface::~DrawingSurface() {
    // The worker, if one runs, owns what it reads; its result is simply never delivered.
    delete _watcher;
    if (_filteredWindow)
        _filteredWindow->removeEventFilter(this);
}

void DrawingSurface::setScoreToAccept(float v) {
    if (v == _scoreToAccept)
        return;
    _scoreToAccept = v;
    emit settingsChanged();
}

void DrawingSurface::setMinLines(int v) {
    if (v == _minLines)
        return;
    _minLines = v;
    emit settingsChanged();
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

void DrawingSurface::setClearNotRecognizedLines(bool on) {
    if (on == _clearNotRecognizedLines)
        return;
    _clearNotRecognizedLines = on;
    emit settingsChanged();
}

void DrawingSurface::setFixedArea(bool on) {
    if (on == _fixedArea)
        return;
    _fixedArea = on;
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

// --- Patterns ---

recogniser::StrokePattern DrawingSurface::toRecogniserPattern(const StrokePattern& pattern) {
    recogniser::StrokePattern out;
    out.id = pattern.id.toStdString();
    out.useLinesOrder = pattern.useLinesOrder;
    out.useLinesDirections = pattern.useLinesDirections;
    out.strokes.reserve(pattern.strokes.size());
    for (const StrokeLine& s : pattern.strokes) {
        recogniser::StrokeLine line;
        line.closedLine = s.closedLine;
        line.points.reserve(s.points.size());
        for (const QPointF& p : s.points)
            line.points.push_back({float(p.x()), float(p.y())});
        out.strokes.push_back(std::move(line));
    }
    return out;
}

void DrawingSurface::setPatterns(std::vector<recogniser::StrokePattern> patterns) {
    // The worker reads the list while it runs, and listeners of `recognised` may still hold a
    // pointer into it while the signal is delivered: a new list waits until both are done.
    if (_attemptRunning || _delivering) {
        _waitingPatterns = std::move(patterns);
        return;
    }
    _waitingPatterns.reset();
    _recognizer->SetPatterns(std::move(patterns));
}

void DrawingSurface::setPatterns(const std::vector<StrokePattern>& patterns) {
    std::vector<recogniser::StrokePattern> out;
    out.reserve(patterns.size());
    for (const StrokePattern& p : patterns)
        out.push_back(toRecogniserPattern(p));
    setPatterns(std::move(out));
}

void DrawingSurface::setPatterns(const QList<const StrokePattern*>& patterns) {
    std::vector<recogniser::StrokePattern> out;
    out.reserve(patterns.size());
    for (const StrokePattern* p : patterns)
        if (p)
            out.push_back(toRecogniserPattern(*p));
    setPatterns(std::move(out));
}

void DrawingSurface::applyWaitingPatterns() {
    if (!_waitingPatterns || _attemptRunning || _delivering)
        return;
    std::vector<recogniser::StrokePattern> patterns = std::move(*_waitingPatterns);
    _waitingPatterns.reset();
    _recognizer->SetPatterns(std::move(patterns));
}

// --- Held strokes and their widgets ---

QPointF DrawingSurface::toUnitSquare(QPointF p) const {
    const qreal w = width(), h = height();
    const qreal x = w > 0 ? p.x() / w : 0.0;
    const qreal y = h > 0 ? 1.0 - p.y() / h : 0.0;
    return {std::clamp(x, 0.0, 1.0), std::clamp(y, 0.0, 1.0)};
}

QList<Node*> DrawingSurface::lineNodes() const {
    QList<Node*> out;
    out.reserve(_lines.size());
    for (PolylineNode* l : _lines)
        out << l;
    return out;
}

PolylineNode* DrawingSurface::widget(int index) {
    bool grew = false;
    while (_lines.size() <= index) {
        auto* copy =
            static_cast<PolylineNode*>(_lineTemplate->cloneUnder(_lineTemplate->parentNode()));
        copy->setName(QStringLiteral("Line%1").arg(_lines.size()));
        copy->clearPoints();
        copy->show();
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
    // A result that is still being computed is about strokes that are gone: it is dropped, and so
    // is any recognition waiting its turn.
    ++_generation;
    _requestWaiting = false;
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
        requestRecognition();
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

void DrawingSurface::touchEvent(QTouchEvent* e) {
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
    return inputItemAt(window()->contentItem(), scenePos) == this;
}

// Qt Quick gives items no tablet events (a pen reaches them as mouse events made from the
// unhandled tablet events), so the surface takes a pen's events from its window. A press it does
// not take falls through to the usual delivery.
bool DrawingSurface::eventFilter(QObject* watched, QEvent* e) {
    if (watched != _filteredWindow)
        return false;
    switch (e->type()) {
    case QEvent::TabletPress: {
        auto* te = static_cast<QTabletEvent*>(e);
        if (te->button() != Qt::LeftButton || _source != Source::None || !isVisible() ||
            !tabletTargetsThis(te->position()))
            return false;
        if (!beginStroke(Source::Tablet, mapFromScene(te->position())))
            return false;
        te->accept();
        return true;
    }
    case QEvent::TabletMove: {
        if (_source != Source::Tablet)
            return false;
        auto* te = static_cast<QTabletEvent*>(e);
        addPoint(mapFromScene(te->position()));
        te->accept();
        return true;
    }
    case QEvent::TabletRelease: {
        auto* te = static_cast<QTabletEvent*>(e);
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
    // Widgets show strokes in the unit square of the rectangle, which has just changed.
    if (n.size() != o.size())
        refreshLines();
}

// --- Recognition ---

std::vector<recogniser::StrokeLine>
DrawingSurface::query(const std::vector<HeldStroke>& strokes) const {
    std::vector<recogniser::StrokeLine> out;
    out.reserve(strokes.size());
    for (const HeldStroke& s : strokes) {
        recogniser::StrokeLine line;
        line.closedLine = s.closedLine;
        line.points.reserve(s.points.size());
        for (const QPointF& p : s.points) {
            // Fixed area: the surface's own unit square, so size and place count. Free: the
            // recogniser rescales the drawing to its bounding square, so only y must turn up
            // (the patterns' y points up) and the drawing keeps its proportions.
            const QPointF q = _fixedArea ? toUnitSquare(p) : QPointF(p.x(), -p.y());
            line.points.push_back({float(q.x()), float(q.y())});
        }
        out.push_back(std::move(line));
    }
    return out;
}

void DrawingSurface::RecheckHeldStrokes() {
    requestRecognition();
}

void DrawingSurface::requestRecognition() {
    if (_recognition) {
        _requestWaiting = true;
        return;
    }
    startRecognition();
}

void DrawingSurface::startRecognition() {
    Recognition r;
    r.strokes = _held;
    if (_source != Source::None && !r.strokes.empty())
        r.strokes.pop_back(); // a stroke still being drawn is not part of the drawing yet
    r.n = int(r.strokes.size());
    _recognition = std::move(r);
    emit recognisingChanged();
    runAttempt();
}

void DrawingSurface::runAttempt() {
    Recognition& r = *_recognition;
    if (r.n < 1 || r.n < _minLines) {
        finishRecognition();
        return;
    }
    const std::vector<HeldStroke> recent(r.strokes.end() - r.n, r.strokes.end());
    // The scoring mode is read once per attempt, as the attempt starts, and governs every score
    // of it: the ranking on the worker and the acceptance here. The app changes the mode only
    // between recognitions, so this is the value each of those scores would read.
    _attempt.fullCharacterRecognition = GlobalSettings::instance()->FullCharacterRecognition();
    _attempt.generation = _generation;
    _attemptRunning = true;
    _watcher->setFuture(
        QtConcurrent::run([recognizer = _recognizer, hook = _workerHook, strokes = query(recent),
                           normaliseScale = !_fixedArea, full = _attempt.fullCharacterRecognition] {
            if (hook)
                hook();
            return recognizer->Recognise(strokes, normaliseScale, full);
        }));
}

void DrawingSurface::attemptFinished() {
    _attemptRunning = false;
    if (!_recognition)
        return;
    if (_attempt.generation != _generation) { // the strokes were cleared meanwhile
        finishRecognition();
        return;
    }
    const recogniser::MatchResult found = _watcher->future().result();
    const bool accepted =
        found.matched() && found.score.score(_attempt.fullCharacterRecognition) >= _scoreToAccept;

    QPointer<DrawingSurface> alive(this);
    _delivering = true;
    emit recognised(RecognitionResult(accepted ? found : recogniser::MatchResult{}));
    if (!alive)
        return;
    _delivering = false;

    Recognition& r = *_recognition;
    if (_attempt.generation != _generation) { // a listener cleared the strokes
        finishRecognition();
        return;
    }
    if (accepted) {
        if (_clearNotRecognizedLines) {
            // Keep only the strokes that took part: drop the older ones of this recognition that
            // are still held. A stroke begun since it started is left alone.
            std::unordered_set<quint64> unused;
            for (int i = 0; i < int(r.strokes.size()) - r.n; ++i)
                unused.insert(r.strokes[size_t(i)].serial);
            const auto gone = std::remove_if(_held.begin(), _held.end(), [&](const HeldStroke& s) {
                return unused.count(s.serial) != 0;
            });
            if (gone != _held.end()) {
                _held.erase(gone, _held.end());
                refreshLines();
                emit heldStrokesChanged();
            }
        }
        finishRecognition();
        return;
    }
    // A request that came in meanwhile covers the newer drawing and replaces the retries.
    if (_requestWaiting) {
        finishRecognition();
        return;
    }
    applyWaitingPatterns();
    --r.n;
    runAttempt();
}

void DrawingSurface::finishRecognition() {
    _recognition.reset();
    applyWaitingPatterns();
    emit recognisingChanged();
    if (_requestWaiting && !_recognition) {
        _requestWaiting = false;
        startRecognition();
    }
}

} // namespace sseugi
