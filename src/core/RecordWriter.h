#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace sseugi {

// Writes the learner's record on a thread of its own, so that the sync to the disk never stalls
// the screen. At most one write is in flight; a record handed in while one is being written waits,
// and a newer one replaces it before it starts (the latest state wins: it holds every change of the
// one it replaces). Each record is written whole and atomically (UserdataFile::write), so a kill
// leaves the last record written or the one being written, and loses at most what was handed in
// since the last write finished.
class RecordWriter {
public:
    struct Result {
        std::uint64_t generation = 0;
        bool ok = false;
        QString error;
    };

    RecordWriter();
    // Finishes the write in flight and the one waiting, then stops the thread.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Called on the writer's thread after each write, once its result can be taken.
    void setFinishedHook(std::function<void()> hook);
    // Queues the record that produce() makes (called on the writer's thread, so that the
    // serialisation is off the caller's thread too) for path; returns its generation, which goes
    // up by one on every call.
    std::uint64_t submit(const QString& path, std::function<QByteArray()> produce);
    // Blocks until nothing is waiting and nothing is being written.
    void wait();
    // The results of the writes finished since the last call, oldest first.
    std::vector<Result> takeResults();
    // The generation of the last record that reached the disk (0: none yet).
    std::uint64_t lastWritten() const;

private:
    struct Job {
        std::uint64_t generation = 0;
        QString path;
        std::function<QByteArray()> produce;
    };
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<Job> m_pending;
    bool m_busy = false;
    bool m_stop = false;
    std::uint64_t m_generation = 0;
    std::uint64_t m_lastWritten = 0;
    std::vector<Result> m_results;
    std::function<void()> m_finishedHook;
    std::thread m_thread; // started on the first submit
};

} // namespace sseugi
