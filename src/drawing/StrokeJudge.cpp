#include "drawing/StrokeJudge.h"

#include "core/Content.h"
#include "drawing/DrawingSurface.h"
#include "drawing/StrokeRecorder.h"
#include "drawing/recogniser/InkFilter.h"
#include "drawing/recogniser/StrokeGeometry.h"

namespace sseugi {

namespace {

// A held stroke's samples as they came, in the surface's pixels.
recogniser::StrokeLine rawStroke(const HeldStroke& s) {
    recogniser::StrokeLine raw;
    raw.closedLine = s.closedLine;
    raw.points.reserve(s.points.size());
    for (const QPointF& p : s.points)
        raw.points.push_back({float(p.x()), float(p.y())});
    return raw;
}

// The pointer's samples lose their hooks and pixel noise first, in the surface's own pixels, where
// both have their size (recogniser/InkFilter.h). Fixed area: then the surface's own unit square, so
// size and place count. Free: the recogniser rescales the drawing to its bounding square, so only
// y must turn up (the patterns' y points up) and the drawing keeps its proportions.
recogniser::StrokeLine queryStroke(const recogniser::StrokeLine& raw, bool fixedArea,
                                   QSizeF surface) {
    recogniser::StrokeLine line = recogniser::FilterInk(raw, 1.0f);
    for (recogniser::Point& p : line.points) {
        const QPointF q = fixedArea ? DrawingSurface::toUnitSquare(QPointF(p.x, p.y), surface)
                                    : QPointF(p.x, -p.y);
        p = {float(q.x()), float(q.y())};
    }
    return line;
}

// Whether one of the most recent strokes, the last against the last of `expected` and so on
// back, is a fragment of its stroke.
bool hasFragmentOf(const std::vector<recogniser::StrokeLine>& drawn,
                   const std::vector<recogniser::StrokeLine>& expected) {
    if (drawn.size() < expected.size() || expected.empty())
        return false;
    const size_t first = drawn.size() - expected.size();
    for (size_t i = 0; i < expected.size(); ++i)
        if (recogniser::IsFragmentOf(drawn[first + i], expected[i]))
            return true;
    return false;
}

} // namespace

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

void StrokeJudge::preparePatternsAhead() {
    m_runner->prepareAhead(!m_fixedArea);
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
    // A job still running keeps the judge it was given, but its verdict points into that judge,
    // which dies with the job: the verdict must not be read once the letter has changed.
    m_runner->dropDrawing();
    m_letter = std::make_shared<SharedLetterJudge>(letter);
    prepareAheadOnWorker(m_letter, [](recogniser::LetterJudge& j) { j.PrepareAhead(); });
    m_block.reset();
    m_letterExpected = 0;
    m_letterAccepted.clear();
}

void StrokeJudge::setBlock(const recogniser::StrokePattern& block,
                           const std::vector<int>& letterStarts,
                           const std::vector<recogniser::LetterSize>& letterSizes) {
    m_runner->dropDrawing();
    m_block = std::make_shared<SharedBlockJudge>(block, letterStarts, letterSizes);
    prepareAheadOnWorker(m_block, [](recogniser::BlockJudge& j) { j.PrepareAhead(); });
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
    m_runner->dropDrawing();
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
    if (!m_frameJudge || !same(m_frameJudge->value.letter())) {
        m_frameJudge = std::make_shared<SharedLetterJudge>(letter);
        prepareAheadOnWorker(m_frameJudge, [](recogniser::LetterJudge& j) { j.PrepareAhead(); });
    }
    m_frameOn = true;
    m_frameInOrder = inOrder;
    m_frameScores = std::move(strokeScores);
}

void StrokeJudge::clearDrawingFrame() {
    m_frameOn = false;
}

void StrokeJudge::setFragmentCheck(std::vector<recogniser::StrokeLine> expected) {
    m_fragmentOf = std::move(expected);
}

// --- Queries ---

void StrokeJudge::setRecognitionExecutor(RecognitionExecutor executor) {
    m_runner->setExecutor(std::move(executor));
}

void StrokeJudge::RecheckHeldStrokes() {
    m_runner->request();
}

recogniser::StrokeLine StrokeJudge::recognitionStroke(const HeldStroke& stroke) const {
    return queryStroke(rawStroke(stroke), true,
                       m_surface ? QSizeF(m_surface->width(), m_surface->height()) : QSizeF());
}

std::vector<HeldStroke> StrokeJudge::strokesToRecognise() const {
    return m_surface ? m_surface->finishedStrokes() : std::vector<HeldStroke>{};
}

RecognitionRunner::Query
StrokeJudge::recognitionQuery(const std::vector<HeldStroke>& strokes) const {
    RecognitionRunner::Query out;
    out.normaliseScale = !m_fixedArea;
    out.fullCharacterRecognition = m_fullCharacterRecognition;
    auto work = std::make_shared<AttemptWork>();
    m_lastWork = work;
    out.work = work;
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
                     pixel, judged, work](const std::vector<recogniser::StrokeLine>& drawn) {
            if (drawn.empty())
                return recogniser::MatchResult{};
            *judged = recogniser::FilterInk(drawn.back(), pixel);
            if (block) {
                const std::lock_guard<std::mutex> held(block->lock);
                work->preparedAheadOn = block->preparedAheadOn;
                return block->value.Judge(*judged, expected, accepted, pass, strict).match;
            }
            const std::lock_guard<std::mutex> held(letter->lock);
            work->preparedAheadOn = letter->preparedAheadOn;
            return letter->value.Judge(*judged, expected, accepted, pass, strict).match;
        };
        return out;
    }
    // The raw samples in the surface's pixels; the worker filters them there, where hooks and
    // pixel noise have their size, and maps them with the size the surface has now.
    out.strokes.reserve(strokes.size());
    for (const HeldStroke& s : strokes)
        out.strokes.push_back(rawStroke(s));
    const QSizeF size = m_surface ? QSizeF(m_surface->width(), m_surface->height()) : QSizeF();
    auto framed = std::make_shared<Framed>();
    m_lastFramed = framed;
    const bool inFrame = drawingFrame() && m_fixedArea;
    out.prepare = [fixedArea = m_fixedArea, size, frame = inFrame ? m_frameJudge : nullptr,
                   inOrder = m_frameInOrder, scores = m_frameScores, fragmentOf = m_fragmentOf,
                   framed, work](const std::vector<recogniser::StrokeLine>& raw) {
        std::vector<recogniser::StrokeLine> drawn;
        drawn.reserve(raw.size());
        for (const recogniser::StrokeLine& s : raw)
            drawn.push_back(queryStroke(s, fixedArea, size));
        if (!fragmentOf.empty()) {
            // The check is made in the unit square whatever the scale mode.
            std::vector<recogniser::StrokeLine> inSquare;
            if (!fixedArea)
                for (const recogniser::StrokeLine& s : raw)
                    inSquare.push_back(queryStroke(s, true, size));
            framed->fragment = hasFragmentOf(fixedArea ? drawn : inSquare, fragmentOf);
        }
        if (!frame)
            return drawn;
        const std::lock_guard<std::mutex> held(frame->lock);
        work->preparedAheadOn = frame->preparedAheadOn;
        recogniser::LetterJudge& judge = frame->value;
        const recogniser::Frame f = recogniser::LetterFrameOf(judge.letter(), drawn, inOrder);
        std::vector<recogniser::StrokeLine> placed;
        placed.reserve(drawn.size());
        for (const recogniser::StrokeLine& s : drawn)
            placed.push_back(recogniser::ToPattern(s, f));
        framed->placed = placed;
        if (inOrder)
            framed->outOfProportion = judge.OutOfProportion(drawn, scores);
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
    a.patterns = m_block    ? &m_block->value.whole().strokePatterns()
                 : m_letter ? &m_letter->value.strokePatterns()
                            : &recognizer().Patterns();
    StrokeRecorder::write(StrokeRecorder::record(a, strokes, found, accepted));
}

} // namespace sseugi
