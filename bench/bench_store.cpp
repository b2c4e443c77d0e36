// sseugi-bench-store: what a save of the learner's record costs the main thread, at the record's
// size of 10,000 letters.
//
//   before  a commit as earlier versions made it: serialised and written whole, synced to the
//           disk, on the calling thread (QSaveFile, as the record was saved then)
//   after   UserdataStore::Save(): the copy handed to the writer's thread; then how long the
//           record takes to reach the disk there, and how many writes a burst of commits costs
//   practice  the practice panel's end of a quiz of 10 answers: 10 saves before, one commit now
//
//   sseugi-bench-store [ENTRIES] [DIR]   (default 10000 entries, a temporary folder)

#include "BenchTiming.h"
#include "core/UserdataStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace sseugi;
using sseugi::bench::Milliseconds;
using sseugi::bench::TimePerCall;

namespace {

Userdata record(int entries) {
    Userdata u;
    u.version = QStringLiteral("bench");
    QList<CharProg> progress;
    progress.reserve(entries);
    for (int i = 0; i < entries; ++i)
        progress << CharProg{i % 500, QStringLiteral("letter %1").arg(i), i % 3600};
    u.progress = progress;
    return u;
}

// The save of earlier versions, on the calling thread.
void oldSave(const QString& path, const Userdata& u) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(UserdataFile::serialize(u));
    f.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.*=false\nsseugi=false"));
    const int entries = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    QTemporaryDir tmp;
    const QString dir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path();
    const QString path = QDir(dir).filePath(QStringLiteral("user.dat"));
    const Userdata u = record(entries);
    std::printf("record of %d entries, %lld bytes, in %s\n", entries,
                qlonglong(UserdataFile::serialize(u).size()), qPrintable(dir));

    const double serialise = TimePerCall(300, [&] { (void)UserdataFile::serialize(u); });
    const double before = TimePerCall(1000, [&] { oldSave(path, u); });
    std::printf("before: a save on the main thread          %8.2f ms (of which serialising %.2f "
                "ms)\n",
                before, serialise);

    UserdataStore store;
    store.setFilepath(path);
    store.Load();
    for (int i = 0; i < entries; ++i)
        store.SetCharExp(QStringLiteral("letter %1").arg(i), i % 500);
    store.SaveAndWait();

    // One commit after a change, as a screen makes it: the change copies the list once (it was
    // shared with the last commit), the commit hands the copy over.
    int n = 0;
    double change = 0, mainThread = 0, toDisk = 0;
    const int rounds = 50;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        store.SetCharExp(QStringLiteral("letter %1").arg(n++ % entries), 1);
        change += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        store.Save();
        mainThread += double(t.nsecsElapsed()) / 1e6;
        store.Flush();
        toDisk += double(t.nsecsElapsed()) / 1e6;
    }
    std::printf("after:  a commit on the main thread         %8.3f ms\n", mainThread / rounds);
    std::printf("        the first change after a commit     %8.3f ms (the list is copied once)\n",
                change / rounds);
    std::printf("        until it is on the disk (writer)    %8.2f ms\n", toDisk / rounds);

    // A burst: commits made faster than the disk takes them coalesce.
    quint64 writes = 0;
    QObject::connect(&store, &UserdataStore::saved, [&] { ++writes; });
    const int burst = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < burst; ++i) {
        store.SetCharExp(QStringLiteral("letter 1"), 1);
        store.Save();
    }
    const double burstMain = double(t.nsecsElapsed()) / 1e6;
    store.Flush();
    std::printf("burst:  %d commits, %.2f ms on the main thread, %llu write(s), all on the disk "
                "after %.2f ms\n",
                burst, burstMain, static_cast<unsigned long long>(writes),
                double(t.nsecsElapsed()) / 1e6);

    // The practice panel at the end of a quiz of ten answers.
    const double practiceBefore = TimePerCall(1000, [&] {
        for (int i = 0; i < 10; ++i)
            oldSave(path, u);
    });
    const double practiceAfter = TimePerCall(300, [&] {
        for (int i = 0; i < 10; ++i)
            store.SetCharExp(QStringLiteral("letter %1").arg(i), 1);
        store.Save();
    });
    store.Flush();
    std::printf("practice of 10 answers, main thread: before %8.2f ms, after %.3f ms\n",
                practiceBefore, practiceAfter);
    return 0;
}
