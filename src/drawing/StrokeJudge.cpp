#include "drawing/StrokeJudge.h"

#include "core/Content.h"
#include "drawing/DrawingSurface.h"
#include "drawing/StrokeRecorder.h"
#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/StrokeGeometry.h"

namespace sseugi {

StrokeJudge::StrokeJudge(DrawingSurface& surface, QObject* parent)
    : QObject(parent), m_surface(&surface), m_runner(std::make_unique<RecognitionRunner>(
                                                static_cast<RecognitionRunner::Drawing&>(*this))) {
    connect(m_runner.get(), &RecognitionRunner::recognisingChanged, this,
            &StrokeJudge::recognisingChanged);
    connect(m_runner.get(), &RecognitionRunner::recognised, this, &StrokeJudge::recognised);
    connect(&surface, &DrawingSurface::strokeTaken, this, [this] { m_runner->request(); });
    connect(&surface, &DrawingSurface::drawingCleared, this, [this] { m_runner->dropDrawing(); });
}

// A recognition still running owns what it reads; its result is simply never delivered.
StrokeJudge::~StrokeJudge() = default;

// --- Patterns ---

void StrokeJudge::setPatterns(std::vector<recogniser::StrokePattern> patterns) {
    m_runner->setPatterns(std::move(patterns));
}

void StrokeJudge::setPatterns(const QList<const StrokePattern*>& patterns) {
    std::vector<recogniser::StrokePattern> out;
    out.reserve(patterns.size());
    for (const StrokePattern* p : patterns)
        if (p)
            out.push_back(*p);
    setPatterns(std::move(out));
}

// --- Letter mode ---

void StrokeJudge::setLetter(const recogniser::StrokePattern& letter) {
    // A job still running keeps the judge it was given.
    m_letter = std::make_shared<recogniser::LetterJudge>(letter);
    m_block.reset();
    m_letterExpected = 0;
    m_letterAccepted.clear();
}

void StrokeJudge::setBlock(const recogniser::StrokePattern& block,
                           const std::vector<int>& letterStarts) {
    m_block = std::make_shared<recogniser::BlockJudge>(block, letterStarts);
    m_letter.reset();
    m_letterExpected = 0;
    m_letterAccepted.clear();
}

void StrokeJudge::setLetterStroke(int expected, std::vector<recogniser::StrokeLine> accepted,
                                  bool strict) {
    m_letterExpected = expected;
    m_letterAccepted = std::move(accepted);
    m_letterStrict = strict;
}

void StrokeJudge::clearLetter() {
    m_letter.reset();
    m_block.reset();
    m_letterAccepted.clear();
}

void StrokeJudge::setDrawingFrame(const recogniser::StrokePattern& letter, bool inOrder,
                                  std::vector<float> strokeScores) {
    // A job still running keeps the judge it was given; the same letter keeps its prepared one.
    const auto same = [&](const recogniser::StrokePattern& a) {
        if (a.id != letter.id || a.strokes.size() != letter.strokes.size())
            return false;
        for (std::size_t i = 0; i < a.strokes.size(); ++i)
            if (a.strokes[i].points != letter.strokes[i].points ||
                a.strokes[i].closedLine != letter.strokes[i].closedLine)
                return false;
        return true;
    };
    if (!m_frameJudge || !same(m_frameJudge->letter()))
        m_frameJudge = std::make_shared<recogniser::LetterJudge>(letter);
    m_frameOn = true;
    m_frameInOrder = inOrder;
    m_frameScores = std::move(strokeScores);
}

void StrokeJudge::clearDrawingFrame() {
    m_frameOn = false;
}

// --- Queries ---

void StrokeJudge::setRecognitionExecutor(RecognitionExecutor executor) {
    m_runner->setExecutor(std::move(executor));
}

void StrokeJudge::RecheckHeldStrokes() {
    m_runner->request();
}

// The pointer's samples lose their hooks and pixel noise first, in the surface's own pixels, where
// both have their size (recogniser/InkFilter.h). Fixed area: then the surface's own unit square, so
// size and place count. Free: the recogniser rescales the drawing to its bounding square, so only
// y must turn up (the patterns' y points up) and the drawing keeps its proportions.
recogniser::StrokeLine StrokeJudge::queryStroke(const HeldStroke& s, bool fixedArea) const {
    recogniser::StrokeLine raw;
    raw.closedLine = s.closedLine;
    raw.points.reserve(s.points.size());
    for (const QPointF& p : s.points)
        raw.points.push_back({float(p.x()), float(p.y())});
    recogniser::StrokeLine line = recogniser::FilterInk(raw, 1.0f);
    for (recogniser::Point& p : line.points) {
        const QPointF q = !fixedArea  ? QPointF(p.x, -p.y)
                          : m_surface ? m_surface->toUnitSquare(QPointF(p.x, p.y))
                                      : QPointF();
        p = {float(q.x()), float(q.y())};
    }
    return line;
}

recogniser::StrokeLine StrokeJudge::recognitionStroke(const HeldStroke& stroke) const {
    return queryStroke(stroke, true);
}

bool StrokeJudge::heldStrokesHaveFragmentOf(
    const std::vector<recogniser::StrokeLine>& expected) const {
    if (!m_surface)
        return false;
    const std::vector<HeldStroke>& held = m_surface->heldStrokes();
    if (held.size() < expected.size() || expected.empty())
        return false;
    const size_t first = held.size() - expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        if (recogniser::IsFragmentOf(recognitionStroke(held[first + i]), expected[i]))
            return true;
    return false;
}

std::vector<HeldStroke> StrokeJudge::strokesToRecognise() const {
    return m_surface ? m_surface->finishedStrokes() : std::vector<HeldStroke>{};
}

RecognitionRunner::Query
StrokeJudge::recognitionQuery(const std::vector<HeldStroke>& strokes) const {
    RecognitionRunner::Query out;
    out.normaliseScale = !m_fixedArea;
    out.fullCharacterRecognition = m_fullCharacterRecognition;
    if (letterMode() && m_surface) {
        // The raw samples in the unit square; the worker filters and judges them.
        const double w = m_surface->width(), h = m_surface->height();
        for (const HeldStroke& s : strokes) {
            recogniser::StrokeLine line;
            line.closedLine = s.closedLine;
            line.points.reserve(s.points.size());
            for (const QPointF& p : s.points) {
                const QPointF q = m_surface->toUnitSquare(p);
                line.points.push_back({float(q.x()), float(q.y())});
            }
            out.strokes.push_back(std::move(line));
        }
        const float pixel = w > 0 ? float(1.0 / w) : 1.0f;
        auto judged = std::make_shared<recogniser::StrokeLine>();
        m_lastJudged = judged;
        out.judge = [letter = m_letter, block = m_block, expected = m_letterExpected,
                     accepted = m_letterAccepted, strict = m_letterStrict, pass = scoreToAccept(),
                     pixel, judged](const std::vector<recogniser::StrokeLine>& drawn) {
            if (drawn.empty())
                return recogniser::MatchResult{};
            *judged = recogniser::FilterInk(drawn.back(), pixel);
            return block ? block->Judge(*judged, expected, accepted, pass, strict).match
                         : letter->Judge(*judged, expected, accepted, pass, strict).match;
        };
        return out;
    }
    out.strokes.reserve(strokes.size());
    for (const HeldStroke& s : strokes)
        out.strokes.push_back(queryStroke(s, m_fixedArea));
    auto framed = std::make_shared<Framed>();
    m_lastFramed = framed;
    if (drawingFrame() && m_fixedArea)
        out.prepare = [judge = m_frameJudge, inOrder = m_frameInOrder, scores = m_frameScores,
                       framed](const std::vector<recogniser::StrokeLine>& drawn) {
            const recogniser::Frame frame =
                recogniser::LetterFrameOf(judge->letter(), drawn, inOrder);
            std::vector<recogniser::StrokeLine> placed;
            placed.reserve(drawn.size());
            for (const recogniser::StrokeLine& s : drawn)
                placed.push_back(recogniser::ToPattern(s, frame));
            framed->placed = placed;
            if (inOrder)
                framed->outOfProportion = judge->OutOfProportion(drawn, scores);
            return placed;
        };
    return out;
}

void StrokeJudge::recognitionAccepted(const std::unordered_set<quint64>& unused) {
    if (m_clearNotRecognizedLines && m_surface)
        m_surface->removeStrokes(unused);
}

// --- Recording ---

void StrokeJudge::setRecordingContext(const QString& letter, int strokeIndex) {
    m_recordLetter = letter;
    m_recordStrokeIndex = strokeIndex;
}

void StrokeJudge::attemptJudged(const std::vector<HeldStroke>& strokes,
                                const recogniser::MatchResult& found, bool accepted,
                                bool fullCharacterRecognition) {
    if (!StrokeRecorder::isSet())
        return;
    StrokeRecorder::Attempt a;
    a.letter = m_recordLetter;
    a.strokeIndex = m_recordStrokeIndex;
    a.fixedArea = m_fixedArea;
    a.boxWidth = m_surface ? m_surface->width() : 0.0;
    a.boxHeight = m_surface ? m_surface->height() : 0.0;
    a.scoreToAccept = scoreToAccept();
    a.fullCharacterRecognition = fullCharacterRecognition;
    a.patterns = m_block    ? &m_block->whole().strokePatterns()
                 : m_letter ? &m_letter->strokePatterns()
                            : &recognizer().Patterns();
    StrokeRecorder::write(StrokeRecorder::record(a, strokes, found, accepted));
}

} // namespace sseugi
