// sseugi-savestress: saves the learner's record over and over, for tools/kill-during-save.sh,
// which kills it at random moments and checks what is left on disk.
//
//   sseugi-savestress save DIR    reads DIR/user.dat if there is one, then writes records with the
//                                 next sequence numbers to it through UserdataFile::write until
//                                 killed, printing "start N" once and "saved N" after each write
//   sseugi-savestress check FILE  prints the sequence number of the record in FILE; exit status 1
//                                 when FILE is not one whole record of this program
//
// Record N carries N in several fields and N % 150 progress entries, so that its size changes from
// one save to the next and a file made of parts of two records cannot pass for either.

#include "core/Userdata.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>

using namespace sseugi;

namespace {

Userdata record(int n) {
    Userdata u;
    u.version = QStringLiteral("savestress");
    u.lessonIndex = n;
    u.characterIndex = n % 7;
    u.appPhase = AppPhase::Lesson;
    u.kanaSet = KanaSet::Hangul;
    u.locIndex = n % 5;
    QList<CharProg> progress;
    for (int j = 0; j < n % 150; ++j)
        progress << CharProg{n, QStringLiteral("kana %1 of record %2").arg(j).arg(n), n + j};
    u.progress = progress;
    return u;
}

// The sequence number of a whole record written by this program; nullopt with a reason otherwise.
std::optional<int> sequenceOf(const QString& file, QString* why) {
    const auto bytes = readRegularFile(file, 16 * 1024 * 1024, why);
    if (!bytes)
        return std::nullopt;
    const auto u = UserdataFile::deserialize(*bytes, why);
    if (!u)
        return std::nullopt;
    const int n = u->lessonIndex;
    if (n < 0 || u->version != QLatin1String("savestress")) {
        *why = QStringLiteral("is not a record of sseugi-savestress");
        return std::nullopt;
    }
    const Userdata want = record(n);
    bool same = u->characterIndex == want.characterIndex && u->locIndex == want.locIndex &&
                u->appPhase == want.appPhase && u->kanaSet == want.kanaSet && u->progress &&
                u->progress->size() == want.progress->size();
    for (qsizetype j = 0; same && j < want.progress->size(); ++j) {
        const CharProg& a = (*u->progress)[j];
        const CharProg& b = (*want.progress)[j];
        same = a.exp == b.exp && a.kana == b.kana && a.lessonSecs == b.lessonSecs;
    }
    if (!same) {
        *why = QStringLiteral("mixes record %1 with something else").arg(n);
        return std::nullopt;
    }
    return n;
}

int usage() {
    std::fprintf(stderr, "usage: sseugi-savestress save DIR\n"
                         "       sseugi-savestress check FILE\n"
                         "       sseugi-savestress clean DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return usage();
    QString why;
    if (args[0] == QLatin1String("clean")) {
        // What the app does at start with the temporaries of a save that was killed.
        std::printf("%d\n", UserdataFile::removeStaleTemporaries(
                                QDir(args[1]).filePath(QStringLiteral("user.dat"))));
        return 0;
    }
    if (args[0] == QLatin1String("check")) {
        const auto n = sequenceOf(args[1], &why);
        if (!n) {
            std::printf("%s: %s\n", qPrintable(args[1]), qPrintable(why));
            return 1;
        }
        std::printf("%d\n", *n);
        return 0;
    }
    if (args[0] != QLatin1String("save"))
        return usage();

    const QString file = QDir(args[1]).filePath(QStringLiteral("user.dat"));
    int n = 0;
    if (QFile::exists(file)) {
        const auto last = sequenceOf(file, &why);
        if (!last) {
            std::fprintf(stderr, "sseugi-savestress: %s: %s\n", qPrintable(file), qPrintable(why));
            return 1;
        }
        n = *last;
    }
    std::printf("start %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        if (!UserdataFile::write(file, record(n), &why)) {
            std::fprintf(stderr, "sseugi-savestress: cannot save %s: %s\n", qPrintable(file),
                         qPrintable(why));
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}
