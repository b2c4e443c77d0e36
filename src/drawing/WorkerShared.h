#pragma once

#include <QThreadPool>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace sseugi {

// What the recognition worker's jobs read and fill as they go (a recogniser's prepared patterns, a
// letter's judge), shared by the attempts and the preparation done ahead of them. An attempt runs
// wherever its executor puts it and a preparation runs on the thread pool, so they may overlap:
// each holds the lock for as long as it uses the value, and the two never touch it at once. The
// main thread makes it and reads only what stays as it was made (a pattern list, a letter), so it
// never waits for the lock.
template <class T> struct WorkerShared {
    template <class... Args>
    explicit WorkerShared(Args&&... args) : value(std::forward<Args>(args)...) {}

    std::mutex lock;
    T value;
    // The thread that last prepared it ahead, under the lock; none until then.
    std::thread::id preparedAheadOn;
    // A preparation is handed over and has not started yet: it will find the value as it is
    // then, so another one is not needed.
    std::atomic<bool> preparationWaiting{false};
};

// Runs `work` on the value on the thread pool, holding its lock: the main thread hands it over
// and goes on. The job keeps the value alive; a value nobody else holds any more is simply
// prepared for nothing. While one is waiting to start, a call adds none: the waiting one prepares
// the value as it finds it (a pattern list set again and again costs the pool one preparation).
template <class T, class Work>
void prepareAheadOnWorker(std::shared_ptr<WorkerShared<T>> shared, Work work) {
    if (shared->preparationWaiting.exchange(true))
        return;
    QThreadPool::globalInstance()->start([shared = std::move(shared), work = std::move(work)] {
        shared->preparationWaiting = false;
        const std::lock_guard<std::mutex> held(shared->lock);
        work(shared->value);
        shared->preparedAheadOn = std::this_thread::get_id();
    });
}

} // namespace sseugi
