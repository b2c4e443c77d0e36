#pragma once

#include "drawing/HeldStroke.h"
#include "drawing/RecognitionResult.h"
#include "drawing/RecognitionRunner.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeRecords.h"
#include "platform/Node.h"
#include "platform/Polyline.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace sseugi {

struct StrokePattern;

// The rectangle a learner writes on with a finger, a mouse or a pen. It holds the strokes drawn so
// far (in its own coordinates, oldest first), shows each through a polyline node of `lines`, and
// when a stroke ends has its RecognitionRunner match the most recent strokes against its pattern
// list, one recognition at a time, reporting every result on the main thread.
//
// Input: touch, mouse and tablet events all become one stroke at a time; while a stroke is being
// drawn every other finger, button or pen is ignored. A pen's tablet events are taken from the
// window before Qt Quick turns them into mouse events, when the surface is the topmost item that
// takes input under the pen; only their positions count, never pressure or tilt. Palms: from the
// moment a pen touches down on the surface until it lifts, every touch point is ignored (it starts
// no stroke, adds no point and ends nothing), and a touch stroke begun before the pen came down
// is dropped without a stroke-ended signal, the pen's stroke taking its place. A stroke taken
// away mid-way (a cancelled touch, a lost grab, the surface disabled or hidden) ends where it is,
// as if lifted; a disabled surface then raises the stroke-ended signal but starts no recognition.
// A disabled surface takes no new stroke and keeps the strokes it holds on show.
//
// A controller may make and own a surface itself, set its patterns, feed it strokes through the
// drag entry points and listen to its signals without any QML; DrawingSurfaceHost shows such a
// surface in a scene. A scene that declares its own surface uses DrawingSurfaceView.
class DrawingSurface : public QQuickItem, private RecognitionRunner::Drawing {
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

    using HeldStroke = sseugi::HeldStroke;

    explicit DrawingSurface(QQuickItem* parent = nullptr);
    ~DrawingSurface() override;

    float scoreToAccept() const { return _runner->scoreToAccept(); }
    // The settings whose scoring mode judges the strokes; the drawing's controller hands them in.
    void setSettings(const GlobalSettings* settings) { _runner->setSettings(settings); }
    void setScoreToAccept(float v);
    int minLines() const { return _runner->minLines(); }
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
    const recogniser::Recogniser& recognizer() const { return _runner->recognizer(); }
    // Replaces the pattern list. While a recognition runs (or its result is being delivered) the
    // new list waits and takes effect as soon as the worker is done with the old one, before any
    // further attempt; a later call replaces a waiting list.
    void setPatterns(std::vector<recogniser::StrokePattern> patterns);
    void setPatterns(const std::vector<StrokePattern>& patterns);
    void setPatterns(const QList<const StrokePattern*>& patterns);
    static recogniser::StrokePattern toRecogniserPattern(const StrokePattern& pattern);

    // The stroke recorder: when set, every recognition attempt of every surface hands it one record
    // (a JSON object; see strokeRecord) just before its recognised signal. The app sets it for
    // --record-strokes; nothing is recorded without it.
    using StrokeRecorder = std::function<void(const QJsonObject& record)>;
    static void setStrokeRecorder(StrokeRecorder recorder);
    // What an owner knows of the stroke being asked for, written into the records: the letter (a
    // pattern or character id) and the stroke index, -1 when unknown.
    void setRecordingContext(const QString& letter, int strokeIndex);
    // One attempt as a record: {"letter", "strokeIndex", "fixedArea", "scoreToAccept",
    // "patterns": [ids], "strokes": [[[x, y], ...], ...] (the raw samples in the unit square, y
    // up), "best": id or null, "score": the best match's score, "verdict": the accepted id or
    // null}.
    QJsonObject strokeRecord(const std::vector<HeldStroke>& strokes,
                             const recogniser::MatchResult& found, bool accepted) const;

    // Where the recognitions' matching runs: a worker thread unless another executor is given
    // (tests run it in place or step it by hand). Used from the next attempt on.
    void setRecognitionExecutor(RecognitionExecutor executor);

    const std::vector<HeldStroke>& heldStrokes() const { return _held; }
    int heldStrokeCount() const { return int(_held.size()); }
    bool strokeInProgress() const { return _source != Source::None; }
    // A pen is down on the surface (touches are ignored), whether or not it is drawing.
    bool penDown() const { return m_penDown; }
    bool recognising() const { return _runner->recognising(); }

    // The stroke widgets, one per held stroke in drawing order (more may exist, emptied). They are
    // copies of the template, made under the template's parent, reused and never destroyed while
    // the surface lives.
    const QList<PolylineNode*>& lines() const { return _lines; }
    QList<Node*> lineNodes() const;
    PolylineNode* lineTemplate() const { return _lineTemplate; }

    // A point of the surface's coordinates in its unit square (x right, y up), clamped to [0, 1].
    QPointF toUnitSquare(QPointF itemPoint) const;
    // A held stroke as the recogniser sees it in the fixed area: through the ink filter, in the
    // unit square. What a judge compares with a pattern stroke (recogniser::IsFragmentOf).
    recogniser::StrokeLine recognitionStroke(const HeldStroke& stroke) const;

    // Forgets every held stroke and empties every stroke widget (the widgets stay). A stroke being
    // drawn goes too: the rest of it is ignored and it raises no stroke-ended signal. A result
    // still being computed is dropped, and so is a recognition waiting its turn.
    Q_INVOKABLE void ClearLines();
    // Recognises the strokes already held again, with the current patterns and settings, without
    // adding a point and without the stroke-ended signal.
    Q_INVOKABLE void RecheckHeldStrokes();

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

    // What the runner reads of the drawing.
    std::vector<HeldStroke> strokesToRecognise() const override;
    RecognitionRunner::Query
    recognitionQuery(const std::vector<HeldStroke>& strokes) const override;
    void recognitionAccepted(const std::unordered_set<quint64>& unused) override;
    void attemptJudged(const std::vector<HeldStroke>& strokes, const recogniser::MatchResult& found,
                       bool accepted) override;

    int _maxLines = 1;
    RemoveStrategy _removeStrategy = RemoveOld;
    bool _clearNotRecognizedLines = false;
    bool _fixedArea = true;

    std::vector<HeldStroke> _held;
    quint64 _nextSerial = 1;
    Source _source = Source::None;
    int _touchId = -1;
    bool m_penDown = false;

    std::unique_ptr<Node> _linesRoot;
    PolylineNode* _lineTemplate = nullptr;
    QList<PolylineNode*> _lines;

    QPointer<QQuickWindow> _filteredWindow;
    std::unique_ptr<RecognitionRunner> _runner;
    QString _recordLetter;
    int _recordStrokeIndex = -1;
};

} // namespace sseugi
