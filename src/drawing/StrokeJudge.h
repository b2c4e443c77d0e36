#pragma once

#include "drawing/HeldStroke.h"
#include "drawing/RecognitionResult.h"
#include "drawing/RecognitionRunner.h"
#include "drawing/WorkerShared.h"
#include "drawing/recogniser/BlockJudge.h"
#include "drawing/recogniser/LetterJudge.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <unordered_set>
#include <vector>

namespace sseugi {

class DrawingSurface;
struct StrokePattern;

// Judges what is drawn on a surface: the one place where a drawing becomes a query (the ink filter,
// the surface's unit square or its free shape), the pattern list is set, the recogniser runs (on a
// worker thread, through a RecognitionRunner), a score is accepted or not, and the fragment check
// is made. The drawing phase and the practice test each own one beside their surface; the surface
// itself only takes strokes and shows their ink.
//
// A stroke the surface takes (ended while it is enabled) starts a recognition; clearing the
// surface drops the running one. The scoring mode (stroke rule or character rule,
// MatchScore::score) is the judge's own setting, read once as an attempt starts and carried in the
// attempt and in its result.
class StrokeJudge : public QObject, private RecognitionRunner::Drawing {
    Q_OBJECT

public:
    explicit StrokeJudge(DrawingSurface& surface, QObject* parent = nullptr);
    ~StrokeJudge() override;

    DrawingSurface& surface() const { return *m_surface; }

    // A match counts only with a score of at least this.
    float scoreToAccept() const { return m_runner->scoreToAccept(); }
    void setScoreToAccept(float v) { m_runner->setScoreToAccept(v); }
    // No attempt is made with fewer strokes than this.
    int minLines() const { return m_runner->minLines(); }
    void setMinLines(int v) { m_runner->setMinLines(v); }
    // Fixed area: the drawing in the surface's unit square, so size and place count. Free: the
    // recogniser rescales it to its bounding square, so only the shape counts.
    bool fixedArea() const { return m_fixedArea; }
    void setFixedArea(bool on) { m_fixedArea = on; }
    // An accepted attempt takes the older strokes of its recognition off the surface.
    bool clearNotRecognizedLines() const { return m_clearNotRecognizedLines; }
    void setClearNotRecognizedLines(bool on) { m_clearNotRecognizedLines = on; }
    // The scoring mode: the character rule when true, the stroke rule when false.
    bool fullCharacterRecognition() const { return m_fullCharacterRecognition; }
    void setFullCharacterRecognition(bool on) { m_fullCharacterRecognition = on; }

    // The recogniser the judge calls. Its pattern list is changed only through setPatterns.
    const recogniser::Recogniser& recognizer() const { return m_runner->recognizer(); }
    // Replaces the pattern list. While a recognition runs (or its result is being delivered) the
    // new list waits and takes effect as soon as the worker is done with the old one, before any
    // further attempt; a later call replaces a waiting list.
    // The course's patterns are recogniser records already: a list of them is taken as it is
    // (copied into the recogniser's own list, never converted); null entries are left out.
    void setPatterns(std::vector<recogniser::StrokePattern> patterns);
    void setPatterns(const QList<const StrokePattern*>& patterns);
    // Prepares the list on the thread pool in the current scale mode (fixedArea), so that its
    // first attempt finds it ready: for an owner that sets a list before anything is drawn. A
    // list still waiting is left to its first attempt.
    void preparePatternsAhead();

    // Letter mode, the drawing phase's: each stroke is judged by the letter's LetterJudge while
    // stroke `expected` is due, with `accepted` (the strokes accepted before it in this
    // repetition, as lastJudgedStroke gave them) on the page, instead of against the pattern
    // list. The verdict comes back as the match of its pattern ("i_OK", "i_DirNG", "i_PosNG"), or
    // no match; the ink filter and the whole judgement run on the worker. strict: the fixed-area
    // judgement, on the box's own coordinates. Setting a letter prepares its patterns on the
    // thread pool at once, so the first stroke's verdict does not wait for them.
    void setLetter(const recogniser::StrokePattern& letter);
    // Letter mode for a letter made of letters, a syllable block (`letterStarts`: each letter's
    // first stroke in `block`): each stroke is judged by recogniser::BlockJudge, against its own
    // letter in the block first and against the whole block only when its letter refuses it;
    // `letterSizes`, the size of each letter's place, lets a short stroke of a small letter be
    // measured as in its letter's own box (recogniser::LetterSize).
    void setBlock(const recogniser::StrokePattern& block, const std::vector<int>& letterStarts,
                  const std::vector<recogniser::LetterSize>& letterSizes = {});
    void setLetterStroke(int expected, std::vector<recogniser::StrokeLine> accepted, bool strict);
    void clearLetter();
    bool letterMode() const { return m_letter || m_block; }
    // The most recent stroke of the last attempt as it was judged: through the ink filter, in the
    // surface's unit square. Valid once its result is delivered.
    recogniser::StrokeLine lastJudgedStroke() const { return *m_lastJudged; }

    // Whole drawings in the letter's frame, the practice test's: in the fixed area each attempt's
    // strokes (through the ink filter, in the unit square) are brought back on the worker through
    // the frame they set against `letter` (recogniser::LetterFrameOf, in written order or in any)
    // before the recogniser sees them, so a letter written a little small or off centre is judged
    // as if on its spot. In written order the worker also asks the letter's judge which stroke is
    // out of proportion (LetterJudge::OutOfProportion, with `strokeScores` each stroke's passing
    // score). Cleared, or in free shape: as drawn. A new letter's judge is prepared on the thread
    // pool at once.
    void setDrawingFrame(const recogniser::StrokePattern& letter, bool inOrder,
                         std::vector<float> strokeScores = {});
    void clearDrawingFrame();
    bool drawingFrame() const { return bool(m_frameJudge) && m_frameOn; }
    // Of the last attempt in the frame, once its result is delivered: its strokes as the
    // recogniser saw them, and its first stroke out of proportion (-1: none, or not asked).
    std::vector<recogniser::StrokeLine> lastPlacedStrokes() const { return m_lastFramed->placed; }
    int lastOutOfProportion() const { return m_lastFramed->outOfProportion; }

    // The fragment check of whole drawings, made on the worker with each attempt: whether one of
    // its most recent strokes (through the ink filter, in the unit square), the last against the
    // last of `expected` and so on back, is a fragment of its stroke (recogniser::IsFragmentOf):
    // the right shape at the wrong size, which the score alone cannot tell from the whole stroke.
    // Empty: not made.
    void setFragmentCheck(std::vector<recogniser::StrokeLine> expected);
    // Of the last attempt, once its result is delivered.
    bool lastHasFragment() const { return m_lastFramed->fragment; }

    // What the last attempt's job did and where, once its result is delivered (AttemptWork): the
    // benchmark and the tests read it to see that the filter and the preparation ran on the
    // worker.
    AttemptWork lastAttemptWork() const { return *m_lastWork; }

    // What an owner knows of the stroke being asked for, written into the stroke recorder's
    // records (StrokeRecorder.h): the letter (a pattern or character id) and the stroke index, -1
    // when unknown.
    void setRecordingContext(const QString& letter, int strokeIndex);

    // Where the recognitions' matching runs: a worker thread unless another executor is given
    // (tests run it in place or step it by hand). Used from the next attempt on.
    void setRecognitionExecutor(RecognitionExecutor executor);
    bool recognising() const { return m_runner->recognising(); }

    // A held stroke as the recogniser sees it in the fixed area: through the ink filter, in the
    // surface's unit square. The worker makes it the same way; this one runs where it is called.
    recogniser::StrokeLine recognitionStroke(const HeldStroke& stroke) const;

    // Recognises the strokes already held again, with the current patterns and settings.
    Q_INVOKABLE void RecheckHeldStrokes();

signals:
    void recognisingChanged();
    void recognised(const sseugi::RecognitionResult& result);

private:
    using SharedLetterJudge = WorkerShared<recogniser::LetterJudge>;
    using SharedBlockJudge = WorkerShared<recogniser::BlockJudge>;

    // What the runner reads of the drawing.
    std::vector<HeldStroke> strokesToRecognise() const override;
    RecognitionRunner::Query
    recognitionQuery(const std::vector<HeldStroke>& strokes) const override;
    void recognitionAccepted(const std::unordered_set<quint64>& unused) override;
    void attemptJudged(const std::vector<HeldStroke>& strokes, const recogniser::MatchResult& found,
                       bool accepted, bool fullCharacterRecognition) override;

    QPointer<DrawingSurface> m_surface;
    std::unique_ptr<RecognitionRunner> m_runner;
    bool m_fixedArea = true;
    bool m_clearNotRecognizedLines = false;
    bool m_fullCharacterRecognition = false;
    std::shared_ptr<SharedLetterJudge> m_letter;
    std::shared_ptr<SharedBlockJudge> m_block; // instead of m_letter for a block
    int m_letterExpected = 0;
    std::vector<recogniser::StrokeLine> m_letterAccepted;
    bool m_letterStrict = false;
    mutable std::shared_ptr<recogniser::StrokeLine> m_lastJudged =
        std::make_shared<recogniser::StrokeLine>();
    // The letter's judge of the drawing frame, kept while the letter stays the same.
    std::shared_ptr<SharedLetterJudge> m_frameJudge;
    bool m_frameOn = false;
    bool m_frameInOrder = true;
    std::vector<float> m_frameScores;
    std::vector<recogniser::StrokeLine> m_fragmentOf;
    // What the worker found of a whole drawing, beside its verdict.
    struct Framed {
        std::vector<recogniser::StrokeLine> placed;
        int outOfProportion = -1;
        bool fragment = false;
    };
    mutable std::shared_ptr<Framed> m_lastFramed = std::make_shared<Framed>();
    mutable std::shared_ptr<AttemptWork> m_lastWork = std::make_shared<AttemptWork>();
    QString m_recordLetter;
    int m_recordStrokeIndex = -1;
};

} // namespace sseugi
