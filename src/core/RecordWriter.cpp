/*
 * Writes records on a background thread, one at a time. submit puts a job in a single slot; the
 * thread takes it, produces and writes the bytes outside the lock, queues a result and calls the
 * hook. A job still waiting when the next arrives is replaced and gets no result, so results can
 * skip generations.
 */
#include "core/RecordWriter.h"

#include "core/Userdata.h"

namespace sseugi {

RecordWriter::RecordWriter() = default;

RecordWriter::~RecordWriter() {
    {
        std::unique_lock lock(m_mutex);
        // Waits before stopping, so the last submitted job is still carried out.
        m_idle.wait(lock, [this] { return !m_busy && !m_pending; });
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// The hook runs on the writer's thread without the lock, so it may call takeResults, but wait
// would block forever there because the writer is still busy.
void RecordWriter::setFinishedHook(std::function<void()> hook) {
    std::lock_guard lock(m_mutex);
    m_finishedHook = std::move(hook);
}

// produce runs later on the writer's thread, so whatever it captures must still be valid then.
std::uint64_t RecordWriter::submit(const QString& path, std::function<QByteArray()> produce) {
    std::uint64_t generation;
    {
        std::lock_guard lock(m_mutex);
        generation = ++m_generation;
        m_pending = Job{generation, path, std::move(produce)};
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    return generation;
}

void RecordWriter::wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && !m_pending; });
}

std::vector<RecordWriter::Result> RecordWriter::takeResults() {
    std::lock_guard lock(m_mutex);
    std::vector<Result> out;
    out.swap(m_results);
    return out;
}

std::uint64_t RecordWriter::lastWritten() const {
    std::lock_guard lock(m_mutex);
    return m_lastWritten;
}

void RecordWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_pending; });
            if (!m_pending)
                return; // stopping, and nothing left to write
            job = std::move(*m_pending);
            m_pending.reset();
            // Set under the same lock that empties the slot, so a waiter never finds the writer
            // idle between the two.
            m_busy = true;
        }
        Result result{job.generation, false, {}};
        const QByteArray bytes = job.produce();
        result.ok = UserdataFile::write(job.path, bytes, &result.error);
        if (result.ok)
            UserdataFile::removeStaleTemporaries(job.path);
        std::function<void()> hook;
        {
            std::lock_guard lock(m_mutex);
            // A failed write leaves the last successful generation in place.
            if (result.ok)
                m_lastWritten = job.generation;
            m_results.push_back(std::move(result));
            hook = m_finishedHook;
        }
        // Still busy while the hook runs: whoever waits for the writer to go idle (its owner's
        // destructor) outlives the call.
        if (hook)
            hook();
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
        }
        m_idle.notify_all();
    }
}

} // namespace sseugi
