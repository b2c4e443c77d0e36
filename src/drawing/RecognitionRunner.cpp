#include "drawing/RecognitionRunner.h"

#include "drawing/recogniser/ThreadWork.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace sseugi {

RecognitionRunner::RecognitionRunner(Drawing& drawing, QObject* parent)
    : QObject(parent), _drawing(drawing), _executor(workerThread(this)),
      _recognizer(std::make_shared<WorkerShared<recogniser::Recogniser>>()) {}

// A job still running owns what it reads; its watcher goes with this runner, and its result is
// never delivered.
RecognitionRunner::~RecognitionRunner() = default;

RecognitionExecutor RecognitionRunner::workerThread(QObject* context) {
    return [owner = QPointer<QObject>(context)](RecognitionJob job, RecognitionDelivery deliver) {
        if (!owner)
            return;
        auto* watcher = new QFutureWatcher<recogniser::MatchResult>(owner);
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                         [watcher, deliver = std::move(deliver)] {
                             const recogniser::MatchResult found = watcher->future().result();
                             watcher->deleteLater();
                             deliver(found);
                         });
        watcher->setFuture(QtConcurrent::run(std::move(job)));
    };
}

void RecognitionRunner::setExecutor(RecognitionExecutor executor) {
    _executor = executor ? std::move(executor) : workerThread(this);
}

void RecognitionRunner::setPatterns(std::vector<recogniser::StrokePattern> patterns) {
    // The job reads the list while it runs, and listeners of `recognised` may still hold a pointer
    // into it while the signal is delivered: a new list waits until both are done.
    if (_attemptRunning || _delivering) {
        _waitingPatterns = std::move(patterns);
        return;
    }
    _waitingPatterns.reset();
    installPatterns(std::move(patterns));
}

// No attempt is out here, but a preparation ahead may still hold the recogniser: rather than wait
// for it, the new list goes to a fresh recogniser, and the preparation finishes on the old one for
// nothing. Otherwise the recogniser keeps the patterns it prepared, by content, across lists.
void RecognitionRunner::installPatterns(std::vector<recogniser::StrokePattern> patterns) {
    std::unique_lock<std::mutex> held(_recognizer->lock, std::try_to_lock);
    if (held.owns_lock()) {
        _recognizer->value.SetPatterns(std::move(patterns));
        return;
    }
    auto fresh = std::make_shared<WorkerShared<recogniser::Recogniser>>();
    fresh->value.SetPatterns(std::move(patterns));
    _recognizer = std::move(fresh);
}

void RecognitionRunner::prepareAhead(bool normaliseScale) {
    if (_waitingPatterns)
        return;
    prepareAheadOnWorker(_recognizer, [normaliseScale](recogniser::Recogniser& r) {
        r.PrepareAhead(normaliseScale);
    });
}

void RecognitionRunner::applyWaitingPatterns() {
    if (!_waitingPatterns || _attemptRunning || _delivering)
        return;
    std::vector<recogniser::StrokePattern> patterns = std::move(*_waitingPatterns);
    _waitingPatterns.reset();
    installPatterns(std::move(patterns));
}

void RecognitionRunner::dropDrawing() {
    ++_generation;
    _requestWaiting = false;
}

void RecognitionRunner::request() {
    if (_recognition) {
        _requestWaiting = true;
        return;
    }
    start();
}

void RecognitionRunner::start() {
    Recognition r;
    r.strokes = _drawing.strokesToRecognise();
    r.n = int(r.strokes.size());
    _recognition = std::move(r);
    QPointer<RecognitionRunner> alive(this);
    emit recognisingChanged();
    if (alive)
        runAttempt();
}

// An executor may deliver before it returns, and the delivery may start the next attempt or end the
// recognition: nothing here touches the runner once the job has been handed over.
void RecognitionRunner::runAttempt() {
    Recognition& r = *_recognition;
    if (r.n < 1 || r.n < _minLines) {
        finishRecognition();
        return;
    }
    const std::vector<HeldStroke> recent(r.strokes.end() - r.n, r.strokes.end());
    Query query = _drawing.recognitionQuery(recent);
    // The scoring mode comes with the query, once per attempt, and governs every score of it: the
    // ranking in the job, the acceptance here and the result's score.
    _attempt.id += 1;
    _attempt.fullCharacterRecognition = query.fullCharacterRecognition;
    _attempt.generation = _generation;
    _attemptRunning = true;
    RecognitionJob job = [recognizer = _recognizer, strokes = std::move(query.strokes),
                          normaliseScale = query.normaliseScale,
                          full = _attempt.fullCharacterRecognition, judge = std::move(query.judge),
                          prepare = std::move(query.prepare), work = std::move(query.work)] {
        const recogniser::ThreadWork before = recogniser::WorkOnThisThread();
        recogniser::MatchResult found;
        if (judge) {
            found = judge(strokes);
        } else {
            std::vector<recogniser::StrokeLine> prepared;
            if (prepare)
                prepared = prepare(strokes);
            const std::vector<recogniser::StrokeLine>* query = prepare ? &prepared : &strokes;
            const std::lock_guard<std::mutex> held(recognizer->lock);
            found = recognizer->value.Recognise(*query, normaliseScale, full);
        }
        if (work) {
            const recogniser::ThreadWork& after = recogniser::WorkOnThisThread();
            work->ranOn = std::this_thread::get_id();
            work->inkFiltered = after.inkFiltered - before.inkFiltered;
            work->patternsPrepared = after.patternsPrepared - before.patternsPrepared;
        }
        return found;
    };
    RecognitionDelivery deliver = [runner = QPointer<RecognitionRunner>(this),
                                   id = _attempt.id](const recogniser::MatchResult& found) {
        if (runner && runner->_attemptRunning && runner->_attempt.id == id)
            runner->attemptFinished(found);
    };
    // A copy, so that an executor replaced from within a delivery stays alive while it runs.
    const RecognitionExecutor executor = _executor;
    executor(std::move(job), std::move(deliver));
}

void RecognitionRunner::attemptFinished(const recogniser::MatchResult& found) {
    _attemptRunning = false;
    if (!_recognition)
        return;
    if (_attempt.generation != _generation) { // the drawing was dropped meanwhile
        finishRecognition();
        return;
    }
    const bool accepted =
        found.matched() && found.score.score(_attempt.fullCharacterRecognition) >= _scoreToAccept;

    QPointer<RecognitionRunner> alive(this);
    _delivering = true;
    {
        const Recognition& r = *_recognition;
        _drawing.attemptJudged(std::vector<HeldStroke>(r.strokes.end() - r.n, r.strokes.end()),
                               found, accepted, _attempt.fullCharacterRecognition);
    }
    emit recognised(RecognitionResult(accepted ? found : recogniser::MatchResult{},
                                      _attempt.fullCharacterRecognition));
    if (!alive)
        return;
    _delivering = false;

    Recognition& r = *_recognition;
    if (_attempt.generation != _generation) { // a listener dropped the drawing
        finishRecognition();
        return;
    }
    if (accepted) {
        std::unordered_set<quint64> unused;
        for (int i = 0; i < int(r.strokes.size()) - r.n; ++i)
            unused.insert(r.strokes[size_t(i)].serial);
        _drawing.recognitionAccepted(unused);
        if (alive)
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

void RecognitionRunner::finishRecognition() {
    _recognition.reset();
    applyWaitingPatterns();
    QPointer<RecognitionRunner> alive(this);
    emit recognisingChanged();
    if (alive && _requestWaiting && !_recognition) {
        _requestWaiting = false;
        start();
    }
}

} // namespace sseugi
