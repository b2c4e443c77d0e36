// sseugi-savestress: saves the learner's record over and over through the learner store, for
// tools/kill-during-save.sh, which kills it at random moments and checks what is left on disk.
//
//   sseugi-savestress store DIR    opens DIR/user.dat with the learner store as the app does and
//                                  then plays a learner who never stops: each turn of the event
//                                  loop is one accepted stroke worth 1 XP, and every sixth stroke
//                                  ends a repetition, which moves the learner's place and changes
//                                  every setting, reviews one letter in the memory model's log
//                                  and commits the record. Prints "start R" once,
//                                  "commit R" before each commit and "saved R" when the store
//                                  reports repetition R on the disk; runs until killed.
//   sseugi-savestress check FILE   prints the repetition R of the record in FILE; exit status 1
//                                  when FILE is not exactly what the store commits after R
//                                  repetitions (a torn record, a repetition half counted, settings
//                                  or reviews of another commit than the progress)
//   sseugi-savestress clean DIR    what the app does at start with temporaries of killed saves;
//                                  prints how many it removed
//   sseugi-savestress legacy DIR   writes a record of the first version and the settings.json and
//                                  settings.ini that version kept beside it
//   sseugi-savestress migrate DIR  opens DIR as the app does at its first start after an update
//                                  (which migrates the files of "legacy"), prints "migrated", exits
//   sseugi-savestress migrated DIR prints "old" when DIR/user.dat is still the first-version record
//                                  of "legacy", "new" when it is that record migrated whole;
//                                  exit status 1 (with the reason) otherwise
//
// Record R spreads its 6R strokes over 150 letters, so that its size changes from one commit to
// the next and a file made of parts of two records cannot pass for either.

#include "core/Userdata.h"
#include "core/UserdataStore.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace sseugi;

namespace {

constexpr int StrokesPerRepetition = 6;
constexpr int Letters = 150;

QString letter(int j) {
    return QStringLiteral("letter %1").arg(j);
}

// The XP of letter j after s strokes: stroke i (from 1) goes to letter i % Letters.
int expAfter(int strokes, int j) {
    const int whole = strokes / Letters;
    const int rest = strokes % Letters;
    return whole + ((j >= 1 && j <= rest) ? 1 : 0);
}

// Everything but the progress that the store commits after repetition r.
void placeAndSettings(int r, UserdataStore& store) {
    store.setPosition(KanaSet::Hangul, r, r % 7);
    store.setAppPhase(AppPhase::Lesson);
    store.setLocIndex(r % 5);
    store.setSavedPosition(KanaSet::Hiragana, ScriptPosition{r % 1000, r % 3, AppPhase::Lesson});
    store.setLeftHanded(r % 2 == 1);
    store.setReminderTime(QDateTime::fromSecsSinceEpoch(1700000000 + qint64(r) * 60, Qt::UTC));
}

// Repetition r's review: the letter "repetitions" at a moment of its own.
constexpr memory::Seconds FirstReview = 1700000000;
const memory::CardKey ReviewedKey{memory::Kind::Letter, "Hangul", "repetitions"};

void reviewRepetition(int r, UserdataStore& store) {
    const memory::Card* card = store.card(ReviewedKey);
    const memory::Seconds at = FirstReview + r;
    store.addReview(memory::Review{at, ReviewedKey, memory::Grade::Good, true, r},
                    memory::review(card ? card->state : memory::CardState{}, memory::Grade::Good,
                                   at));
}

QString fileIn(const QString& dir, const char* name) {
    return QDir(dir).filePath(QLatin1String(name));
}

std::optional<Userdata> readRecord(const QString& file, QString* why) {
    const auto bytes = readRegularFile(file, 16 * 1024 * 1024, why);
    if (!bytes)
        return std::nullopt;
    return UserdataFile::deserialize(*bytes, why);
}

// The repetition of a whole record committed by "store"; nullopt with a reason otherwise.
std::optional<int> repetitionOf(const QString& file, QString* why) {
    const auto u = readRecord(file, why);
    if (!u)
        return std::nullopt;
    const int r = u->lessonIndex;
    const auto fail = [&](const QString& what) -> std::optional<int> {
        *why = QStringLiteral("record of repetition %1: %2").arg(r).arg(what);
        return std::nullopt;
    };
    if (r < 0 || u->recordVersion != CurrentRecordVersion)
        return fail(QStringLiteral("not a record of sseugi-savestress"));
    // A kill before the first commit may find the record a first start writes: nothing yet.
    if (r == 0 && u->appPhase == AppPhase::AppIntro && u->characterIndex == 0 && u->locIndex == 0 &&
        (!u->progress || u->progress->isEmpty()) && !u->settings.scripts[size_t(KanaSet::Hiragana)])
        return 0;
    if (u->characterIndex != r % 7 || u->locIndex != r % 5 || u->appPhase != AppPhase::Lesson)
        return fail(QStringLiteral("the place is of another commit"));
    const auto kept = u->settings.scripts[size_t(KanaSet::Hiragana)];
    if (!kept || *kept != ScriptPosition{r % 1000, r % 3, AppPhase::Lesson} ||
        u->settings.leftHanded != (r % 2 == 1) ||
        u->settings.reminderTime !=
            QDateTime::fromSecsSinceEpoch(1700000000 + qint64(r) * 60, Qt::UTC))
        return fail(QStringLiteral("the settings are of another commit"));
    // One review per repetition, the newest last, and the card they built.
    const qsizetype logged = std::min<qsizetype>(r, qsizetype(memory::MaxLoggedReviews));
    if (u->reviews.size() != logged ||
        (logged > 0 && (u->reviews.last().at != FirstReview + r || u->reviews.last().xp != r)))
        return fail(QStringLiteral("the review log is of another commit"));
    const bool carded = u->cards.size() == 1 && u->cards[0].key == ReviewedKey;
    if (r > 0 && (!carded || u->cards[0].state.reps != r ||
                  u->cards[0].state.lastReview != FirstReview + r))
        return fail(QStringLiteral("the card is of another commit"));
    const int strokes = r * StrokesPerRepetition;
    QHash<QString, int> exp;
    for (const CharProg& p : u->progress.value_or(QList<CharProg>{}))
        exp.insert(p.kana, p.exp);
    for (int j = 0; j < Letters; ++j)
        if (exp.value(letter(j), 0) != expAfter(strokes, j))
            return fail(QStringLiteral("%1 holds %2 XP, not %3")
                            .arg(letter(j))
                            .arg(exp.value(letter(j), 0))
                            .arg(expAfter(strokes, j)));
    return r;
}

int store(const QString& dir) {
    UserdataStore s;
    s.setFilepath(fileIn(dir, "user.dat"));
    s.Load();
    const int start = std::max(0, s.userdata().lessonIndex);
    int strokes = start * StrokesPerRepetition;
    QHash<quint64, int> repetitionOfCommit;
    QObject::connect(&s, &UserdataStore::saved, [&](quint64 generation) {
        std::printf("saved %d\n", repetitionOfCommit.value(generation));
        std::fflush(stdout);
        // Commits coalesced into this one never reach the disk on their own.
        for (auto it = repetitionOfCommit.begin(); it != repetitionOfCommit.end();)
            it = it.key() <= generation ? repetitionOfCommit.erase(it) : std::next(it);
    });
    std::printf("start %d\n", start);
    std::fflush(stdout);
    QTimer stroke;
    stroke.setInterval(0);
    QObject::connect(&stroke, &QTimer::timeout, [&] {
        ++strokes;
        s.SetCharExp(letter(strokes % Letters), 1);
        if (strokes % StrokesPerRepetition != 0)
            return;
        const int r = strokes / StrokesPerRepetition;
        placeAndSettings(r, s);
        reviewRepetition(r, s);
        std::printf("commit %d\n", r);
        std::fflush(stdout);
        repetitionOfCommit.insert(s.Save(), r);
    });
    stroke.start();
    return QCoreApplication::exec();
}

// The first version's files: a record without a settings section, and the two settings files.
const QByteArray LegacyRecord =
    R"({"$type": "Userdata", "version": "0.0.9", "lessonIndex": 1, "characterIndex": 2,)"
    R"( "appPhase": 2, "kanaSet": 2, "progress": [{"$type": "CharProg", "exp": 40, "kana": "ㄱ",)"
    R"( "lessonSecs": 75}], "locIndex": 1})";
const QByteArray LegacySettings =
    R"({"scripts": {"Hiragana": {"lessonIndex": 2, "characterIndex": 1, "appPhase": 2}},)"
    R"( "leftHanded": true})";
const QByteArray LegacyIni = "[reminder]\ntime=2030-01-02T03:04:00Z\n";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int legacy(const QString& dir) {
    QDir().mkpath(dir);
    return writeFile(fileIn(dir, "user.dat"), LegacyRecord) &&
                   writeFile(fileIn(dir, "settings.json"), LegacySettings) &&
                   writeFile(fileIn(dir, "settings.ini"), LegacyIni)
               ? 0
               : 1;
}

int migrate(const QString& dir) {
    UserdataStore s;
    s.setFilepath(fileIn(dir, "user.dat"));
    s.setLegacyFiles(fileIn(dir, "settings.json"), fileIn(dir, "settings.ini"));
    s.Load();
    std::printf("migrated\n");
    return 0;
}

int migrated(const QString& dir) {
    QString why;
    for (const auto& [name, bytes] :
         {std::pair{"settings.json", LegacySettings}, std::pair{"settings.ini", LegacyIni}}) {
        QFile f(fileIn(dir, name));
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) {
            std::printf("%s was changed or removed\n", name);
            return 1;
        }
    }
    QFile f(fileIn(dir, "user.dat"));
    if (f.open(QIODevice::ReadOnly) && f.readAll() == LegacyRecord) {
        std::printf("old\n");
        return 0;
    }
    const auto u = readRecord(fileIn(dir, "user.dat"), &why);
    if (!u) {
        std::printf("user.dat: %s\n", qPrintable(why));
        return 1;
    }
    const auto kept = u->settings.scripts[size_t(KanaSet::Hiragana)];
    const bool whole =
        u->recordVersion == CurrentRecordVersion && u->lessonIndex == 1 && u->characterIndex == 2 &&
        u->appPhase == AppPhase::Lesson && u->locIndex == 1 && u->progress &&
        u->progress->size() == 1 && u->progress->at(0).exp == 40 &&
        u->progress->at(0).lessonSecs == 75 && kept &&
        *kept == ScriptPosition{2, 1, AppPhase::Lesson} && u->settings.leftHanded &&
        u->settings.reminderTime == QDateTime(QDate(2030, 1, 2), QTime(3, 4), Qt::UTC) &&
        u->cards.isEmpty() && u->reviews.isEmpty();
    if (!whole) {
        std::printf("user.dat is neither the old record nor the old record migrated whole\n");
        return 1;
    }
    std::printf("new\n");
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: sseugi-savestress store|clean|legacy|migrate|migrated DIR\n"
                         "       sseugi-savestress check FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 2)
        return usage();
    const QString& command = args[0];
    if (command == QLatin1String("store"))
        return store(args[1]);
    if (command == QLatin1String("clean")) {
        std::printf("%d\n", UserdataFile::removeStaleTemporaries(fileIn(args[1], "user.dat")));
        return 0;
    }
    if (command == QLatin1String("check")) {
        QString why;
        const auto r = repetitionOf(args[1], &why);
        if (!r) {
            std::printf("%s: %s\n", qPrintable(args[1]), qPrintable(why));
            return 1;
        }
        std::printf("%d\n", *r);
        return 0;
    }
    if (command == QLatin1String("legacy"))
        return legacy(args[1]);
    if (command == QLatin1String("migrate"))
        return migrate(args[1]);
    if (command == QLatin1String("migrated"))
        return migrated(args[1]);
    return usage();
}
