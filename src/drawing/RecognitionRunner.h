#pragma once

#include "drawing/HeldStroke.h"
#include "drawing/RecognitionResult.h"
#include "drawing/WorkerShared.h"
#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

namespace sseugi {

// One attempt's matching, ready to run on any thread: it owns or shares everything it reads.
using RecognitionJob = std::function<recogniser::MatchResult()>;
// Takes an attempt's result back; it is called on the main thread.
using RecognitionDelivery = std::function<void(const recogniser::MatchResult&)>;
// Runs a job and hands its result to the delivery on the main thread, once: before it returns (a
// job run in place) or later (a job run elsewhere). It is given one job at a time. A delivery after
// the runner is gone, or for an attempt the runner no longer waits for, does nothing.
using RecognitionExecutor = std::function<void(RecognitionJob job, RecognitionDelivery deliver)>;

// What an attempt's job did on the thread it ran on, written by the job and read once its result
// is delivered: the main thread hands raw points over, and the ink filter and the preparation of
// patterns belong on the worker.
struct AttemptWork {
    std::thread::id ranOn;
    std::uint64_t inkFiltered = 0;      // strokes put through the ink filter
    std::uint64_t patternsPrepared = 0; // patterns it had to prepare before comparing
    // Where the letter's judge it read was prepared ahead of it; none when it was not.
    std::thread::id preparedAheadOn;
};

// The recognitions of a drawing, one at a time. A recognition is a run of attempts: it takes the n
// most recent strokes of the drawing (n = all of them), and after a failed attempt tries again with
// n - 1, until n falls below 1 or minLines; each attempt raises `recognised` once, with the
// accepted match or the empty result. A request that comes while a recognition runs (a stroke
// ended, a recheck asked for) waits: several such requests merge into one, which starts when the
// running attempt has reported; it also replaces that recognition's remaining retries, since it
// covers the newer drawing. dropDrawing() drops the running attempt's result and any waiting
// request.
//
// Each attempt's matching goes to the executor. The default one runs it on a worker thread and
// brings the result back to the main thread as a queued call (a QFutureWatcher's finished signal),
// so the main thread never waits and every signal is raised there. A job keeps what it reads (its
// copy of the strokes and the recogniser) alive by shared ownership, so destroying the runner while
// one runs is safe: the result is simply never raised.
class RecognitionRunner : public QObject {
    Q_OBJECT

public:
    // What the recogniser is given for some strokes.
    struct Query {
        std::vector<recogniser::StrokeLine> strokes;
        bool normaliseScale = false;
        // The scoring mode (MatchScore::score) of every score of the attempt: the ranking in the
        // job, the acceptance and the result's score.
        bool fullCharacterRecognition = false;
        // When set, the attempt's whole judgement, run on the worker in place of the recogniser:
        // given the strokes, it returns the verdict's match (accepted when its score reaches the
        // score to accept).
        std::function<recogniser::MatchResult(const std::vector<recogniser::StrokeLine>&)> judge;
        // When set (and no judge), the strokes' last step, run on the worker before the
        // recogniser sees them.
        std::function<std::vector<recogniser::StrokeLine>(
            const std::vector<recogniser::StrokeLine>&)>
            prepare;
        // When set, the job records there what it did (AttemptWork).
        std::shared_ptr<AttemptWork> work;
    };

    // What a recognition reads of its drawing, at the moment it needs it: listeners of a result may
    // change the drawing's settings, and the next attempt goes by the new ones.
    class Drawing {
    public:
        // The strokes a recognition starting now works on, oldest first.
        virtual std::vector<HeldStroke> strokesToRecognise() const = 0;
        virtual Query recognitionQuery(const std::vector<HeldStroke>& strokes) const = 0;
        // An attempt was accepted; `unused` are the serials of the older strokes of its recognition
        // that took no part in it.
        virtual void recognitionAccepted(const std::unordered_set<quint64>& unused) = 0;
        // An attempt on `strokes` came back with `found`, the best match before acceptance;
        // called just before its `recognised` signal.
        virtual void attemptJudged(const std::vector<HeldStroke>& strokes,
                                   const recogniser::MatchResult& found, bool accepted,
                                   bool fullCharacterRecognition) {
            (void)strokes, (void)found, (void)accepted, (void)fullCharacterRecognition;
        }

    protected:
        ~Drawing() = default;
    };

    explicit RecognitionRunner(Drawing& drawing, QObject* parent = nullptr);
    ~RecognitionRunner() override;

    // Runs each job on the global thread pool and delivers its result through a QFutureWatcher
    // owned by `context`, so nothing is delivered once the context is gone.
    static RecognitionExecutor workerThread(QObject* context);
    // Used from the next attempt on; an attempt already out reports through the executor it went
    // to.
    void setExecutor(RecognitionExecutor executor);

    // A match counts only with a score of at least this.
    float scoreToAccept() const { return _scoreToAccept; }
    void setScoreToAccept(float v) { _scoreToAccept = v; }
    // No attempt is made with fewer strokes than this.
    int minLines() const { return _minLines; }
    void setMinLines(int v) { _minLines = v; }

    const recogniser::Recogniser& recognizer() const { return _recognizer->value; }
    // Replaces the pattern list. While an attempt runs (or its result is being delivered) the new
    // list waits and takes effect as soon as the job is done with the old one, before any further
    // attempt; a later call replaces a waiting list.
    void setPatterns(std::vector<recogniser::StrokePattern> patterns);
    // Prepares the current list for comparison in that scale mode on the thread pool, so that the
    // first attempt on it finds it ready. A list still waiting is left to its first attempt.
    void prepareAhead(bool normaliseScale);

    bool recognising() const { return _recognition.has_value(); }
    // Recognises the drawing: at once, or when the running recognition's attempt has reported.
    void request();
    // The drawing is gone: a result still being computed is about strokes that are gone, so it is
    // dropped, and so is any request waiting its turn.
    void dropDrawing();

signals:
    void recognisingChanged();
    void recognised(const sseugi::RecognitionResult& result);

private:
    // A recognition: the strokes it works on, copied when it starts, and the current attempt size.
    struct Recognition {
        std::vector<HeldStroke> strokes;
        int n = 0;
    };
    // What the attempt out was started with.
    struct Attempt {
        quint64 id = 0;
        bool fullCharacterRecognition = false;
        quint64 generation = 0;
    };

    void start();
    void runAttempt();
    void attemptFinished(const recogniser::MatchResult& found);
    void finishRecognition();
    void applyWaitingPatterns();

    Drawing& _drawing;
    RecognitionExecutor _executor;
    float _scoreToAccept = 0.85f;
    int _minLines = 1;

    void installPatterns(std::vector<recogniser::StrokePattern> patterns);

    std::shared_ptr<WorkerShared<recogniser::Recogniser>> _recognizer;
    std::optional<std::vector<recogniser::StrokePattern>> _waitingPatterns;
    std::optional<Recognition> _recognition;
    Attempt _attempt;
    bool _attemptRunning = false;
    bool _delivering = false;
    bool _requestWaiting = false;
    quint64 _generation = 0;
};

} // namespace sseugi
