#pragma once

#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeRecords.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QColor>
#include <QFutureWatcher>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sseugi {

struct StrokePattern;

// One recognition result as the surface reports it: the recogniser's MatchResult, plus what QML
// reads of it. The pattern pointer of match() points into the surface's pattern list and stays
// valid while the recognised signal is being delivered (a list set by a listener takes effect after
// every listener has run); patternId is a copy that stays valid for good.
class RecognitionResult {
    Q_GADGET
    QML_VALUE_TYPE(recognitionResult)
    Q_PROPERTY(bool matched READ matched CONSTANT)
    Q_PROPERTY(QString patternId READ patternId CONSTANT)
    Q_PROPERTY(int patternIndex READ patternIndex CONSTANT)
    Q_PROPERTY(float positionDistance READ positionDistance CONSTANT)
    Q_PROPERTY(float curvatureDistance READ curvatureDistance CONSTANT)
    Q_PROPERTY(float angleDistance READ angleDistance CONSTANT)
    // Derived from the distances whenever it is read, by the scoring mode of that moment.
    Q_PROPERTY(float score READ score)

public:
    RecognitionResult() = default;
    explicit RecognitionResult(const recogniser::MatchResult& match);

    const recogniser::MatchResult& match() const { return _match; }
    bool matched() const { return _match.matched(); }
    QString patternId() const { return _patternId; }
    int patternIndex() const { return _match.patternIndex; }
    float positionDistance() const { return _match.score.positionDistance; }
    float curvatureDistance() const { return _match.score.curvatureDistance; }
    float angleDistance() const { return _match.score.angleDistance; }
    float score() const;

private:
    recogniser::MatchResult _match;
    QString _patternId;
};

// The rectangle a learner writes on with a finger, a mouse or a pen. It holds the strokes drawn so
// far (in its own coordinates, oldest first), shows each through a polyline node of `lines`, and
// when a stroke ends it matches the most recent strokes against its pattern list on a worker
// thread, then reports the result on the main thread.
//
// Input: touch, mouse and tablet events all become one stroke at a time; while a stroke is being
// drawn every other finger, button or pen is ignored. A pen's tablet events are taken from the
// window before Qt Quick turns them into mouse events, when the surface is the topmost item that
// takes input under the pen. A stroke taken away mid-way (a cancelled touch, a lost grab, the
// surface disabled or hidden) ends where it is, as if lifted; a disabled surface then raises the
// stroke-ended signal but starts no recognition. A disabled surface takes no new stroke and keeps
// the strokes it holds on show.
//
// Recognition: one at a time. A recognition is a run of attempts: it takes the n most recent held
// strokes (n = all of them, not counting a stroke still being drawn), and after a failed attempt
// tries again with n - 1, until n falls below 1 or minLines; each attempt raises `recognised`
// once, with the accepted match or the empty result. A stroke that ends (or a recheck asked for)
// while a recognition runs waits: several such requests merge into one, which starts when the
// running attempt has reported; it also replaces that recognition's remaining retries, since it
// covers the newer drawing. ClearLines drops the running attempt's result and any waiting request.
// The worker's result comes back to the main thread as a queued call (a QFutureWatcher's
// finished signal), so the main thread never waits and every signal is raised there. The worker
// keeps what it reads (its copy of the strokes and the recogniser) alive by shared ownership, so
// destroying the surface while it runs is safe: the result is simply never raised.
class DrawingSurface : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float scoreToAccept READ scoreToAccept WRITE setScoreToAccept NOTIFY settingsChanged)
    Q_PROPERTY(int minLines READ minLines WRITE setMinLines NOTIFY settingsChanged)
    Q_PROPERTY(int maxLines READ maxLines WRITE setMaxLines NOTIFY settingsChanged)
    Q_PROPERTY(RemoveStrategy removeStrategy READ removeStrategy WRITE setRemoveStrategy NOTIFY
                   settingsChanged)
    Q_PROPERTY(bool clearNotRecognizedLines READ clearNotRecognizedLines WRITE
                   setClearNotRecognizedLines NOTIFY settingsChanged)
    Q_PROPERTY(bool fixedArea READ fixedArea WRITE setFixedArea NOTIFY settingsChanged)
    // The colour of new stroke widgets (the template's colour).
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inkColorChanged)
    Q_PROPERTY(QList<sseugi::Node*> lines READ lineNodes NOTIFY linesChanged)
    Q_PROPERTY(int heldStrokeCount READ heldStrokeCount NOTIFY heldStrokesChanged)
    Q_PROPERTY(bool recognising READ recognising NOTIFY recognisingChanged)

public:
    enum RemoveStrategy { RemoveOld = 0, ClearAll = 1 };
    Q_ENUM(RemoveStrategy)

    // A held stroke: points in the surface's coordinates (x right, y down, pixels).
    struct HeldStroke {
        std::vector<QPointF> points;
        bool closedLine = false;
        quint64 serial = 0; // identifies the stroke across removals while a recognition runs
    };

    explicit DrawingSurface(QQuickItem* parent = nullptr);
    ~DrawingSurface() override;

    float scoreToAccept() const { return _scoreToAccept; }
    void setScoreToAccept(float v);
    int minLines() const { return _minLines; }
    void setMinLines(int v);
    // 0 or less: no limit.
    int maxLines() const { return _maxLines; }
    void setMaxLines(int v);
    RemoveStrategy removeStrategy() const { return _removeStrategy; }
    void setRemoveStrategy(RemoveStrategy s);
    bool clearNotRecognizedLines() const { return _clearNotRecognizedLines; }
    void setClearNotRecognizedLines(bool on);
    bool fixedArea() const { return _fixedArea; }
    void setFixedArea(bool on);
    QColor inkColor() const;
    void setInkColor(const QColor& c);

    // The recogniser the surface calls. Its pattern list is changed only through setPatterns.
    const recogniser::Recogniser& recognizer() const { return *_recognizer; }
    // Replaces the pattern list. While a recognition runs (or its result is being delivered) the
    // new list waits and takes effect as soon as the worker is done with the old one, before any
    // further attempt; a later call replaces a waiting list.
    void setPatterns(std::vector<recogniser::StrokePattern> patterns);
    void setPatterns(const std::vector<StrokePattern>& patterns);
    void setPatterns(const QList<const StrokePattern*>& patterns);
    static recogniser::StrokePattern toRecogniserPattern(const StrokePattern& pattern);

    const std::vector<HeldStroke>& heldStrokes() const { return _held; }
    int heldStrokeCount() const { return int(_held.size()); }
    bool strokeInProgress() const { return _source != Source::None; }
    bool recognising() const { return _recognition.has_value(); }

    // The stroke widgets, one per held stroke in drawing order (more may exist, emptied). They are
    // copies of the template, made under the template's parent, reused and never destroyed while
    // the surface lives.
    const QList<PolylineNode*>& lines() const { return _lines; }
    QList<Node*> lineNodes() const;
    PolylineNode* lineTemplate() const { return _lineTemplate; }

    // A point of the surface's coordinates in its unit square (x right, y up), clamped to [0, 1].
    QPointF toUnitSquare(QPointF itemPoint) const;

    // Forgets every held stroke and empties every stroke widget (the widgets stay). A stroke being
    // drawn goes too: the rest of it is ignored and it raises no stroke-ended signal.
    Q_INVOKABLE void ClearLines();
    // Recognises the strokes already held again, with the current patterns and settings, without
    // adding a point and without the stroke-ended signal.
    Q_INVOKABLE void RecheckHeldStrokes();

    // The three moments of a stroke in the surface's coordinates, as every input device delivers
    // them; public so that controllers can be tested without synthesising device events. They
    // respect the enabled flag and the one-stroke-at-a-time rule like real input.
    void OnBeginDrag(QPointF itemPoint);
    void OnDrag(QPointF itemPoint);
    void OnEndDrag(QPointF itemPoint);

    // Runs on the worker thread just before each match (tests hold a recognition with it). The
    // hook is copied when an attempt starts.
    void setWorkerHook(std::function<void()> hook) { _workerHook = std::move(hook); }

signals:
    void settingsChanged();
    void inkColorChanged();
    void linesChanged();
    void heldStrokesChanged();
    void recognisingChanged();
    void strokeStarted();
    void strokeEnded();
    void recognised(const sseugi::RecognitionResult& result);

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

    // A recognition: the strokes it works on, copied when it starts, and the current attempt size.
    struct Recognition {
        std::vector<HeldStroke> strokes;
        int n = 0;
    };
    // What one attempt sent to the worker.
    struct Attempt {
        bool fullCharacterRecognition = false;
        quint64 generation = 0;
    };

    bool beginStroke(Source source, QPointF p, int touchId = -1);
    void addPoint(QPointF p);
    void finishStroke(std::optional<QPointF> lastPoint);
    void appendPoint(HeldStroke& stroke, QPointF p);
    void removeForNewStroke();
    void refreshLines();
    void refreshLine(int index);
    PolylineNode* widget(int index);
    bool tabletTargetsThis(QPointF scenePos) const;

    void requestRecognition();
    void startRecognition();
    void runAttempt();
    void attemptFinished();
    void finishRecognition();
    void applyWaitingPatterns();
    std::vector<recogniser::StrokeLine> query(const std::vector<HeldStroke>& strokes) const;

    float _scoreToAccept = 0.85f;
    int _minLines = 1;
    int _maxLines = 1;
    RemoveStrategy _removeStrategy = RemoveOld;
    bool _clearNotRecognizedLines = false;
    bool _fixedArea = true;

    std::vector<HeldStroke> _held;
    quint64 _nextSerial = 1;
    Source _source = Source::None;
    int _touchId = -1;

    std::unique_ptr<Node> _linesRoot;
    PolylineNode* _lineTemplate = nullptr;
    QList<PolylineNode*> _lines;

    std::shared_ptr<recogniser::Recogniser> _recognizer;
    std::optional<std::vector<recogniser::StrokePattern>> _waitingPatterns;
    std::optional<Recognition> _recognition;
    Attempt _attempt;
    bool _attemptRunning = false;
    bool _delivering = false;
    bool _requestWaiting = false;
    quint64 _generation = 0;
    QFutureWatcher<recogniser::MatchResult>* _watcher = nullptr;
    std::function<void()> _workerHook;
    QPointer<QQuickWindow> _filteredWindow;
};

} // namespace sseugi
