#pragma once

#include "core/Content.h"
#include "core/LearnerSettings.h"
#include "memory/Memory.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace sseugi {

struct CharProg {
    int exp = 0;
    QString kana;
    int lessonSecs = 0;
};

// The shape of the record on disk. It goes up by one whenever a section is added or a field changes
// meaning; the store migrates an older record step by step at load (UserdataStore::migrate),
// logging "updating record from version N to N+1". A record without the field is version 1.
//   1  the course position, the language and the progress list
//   2  adds "settings": the kept script positions, the hand and the reminder time, which earlier
//      lived in settings.json and an INI file
//   3  adds "cards" (the memory model's state of every letter and word reviewed) and "reviews"
//      (the review log: the last MaxLoggedReviews reviews, oldest first), and "wordsWritten" (the
//      course's words written in the lessons' "Words" stage)
constexpr int CurrentRecordVersion = 3;
// The most words the record keeps as written: the course has some 140.
constexpr int MaxWordsWritten = 1000;

// Where the learner was in a lesson's "Words" stage: the stage's words as it chose them, the
// word under way and how many of its blocks are written, so that leaving mid-word and coming back,
// in this run or a later one, goes on from there. Kept while the stage is under way.
struct WordsPlace {
    int lessonIndex = -1; // the Hangul lesson whose stage it is; -1: none kept
    QStringList words;
    int word = 0;
    int blocksDone = 0;
    bool kept() const { return lessonIndex >= 0; }
    friend bool operator==(const WordsPlace&, const WordsPlace&) = default;
};

struct Userdata {
    QString version; // the app version that wrote the record
    int lessonIndex = 0;
    int characterIndex = 0;
    AppPhase appPhase = AppPhase::AppIntro;
    KanaSet kanaSet = KanaSet::Hangul;
    std::optional<QList<CharProg>> progress =
        QList<CharProg>{}; // absent in files written without it
    int locIndex = 0;
    int recordVersion = CurrentRecordVersion;
    LearnerSettings settings;
    // The course's words written in the lessons' "Words" stage, each once, in the order first
    // written; at most MaxWordsWritten.
    QStringList wordsWritten;
    // In the record as "wordsPlace" while a stage is under way; a place that does not hold
    // together (a word that is not one, an index out of its list) is dropped as it is read.
    WordsPlace wordsPlace;
    // The Hangul lesson whose Words stage the learner has left behind, every word written or
    // skipped, since its last letter was written; -1: none. In the record as "wordsStageEnded".
    // A skipped word is not written, so the words alone cannot tell an ended stage from one not
    // yet begun.
    int wordsStageEnded = -1;
    // One card per letter or word ever reviewed, never trimmed: the log may lose old reviews, the
    // state they built is kept here.
    QList<memory::Card> cards;
    // The newest reviews, oldest first, at most memory::MaxLoggedReviews.
    QList<memory::Review> reviews;
};

// The object serializer of the learner's record: JSON that records each record's type name, its
// field names and values, e.g. {"$type": "Userdata", "version": "0.1.0", ..., "progress":
// [{"$type": "CharProg", "exp": 5, "kana": "ㄱ", "lessonSecs": 0}], "locIndex": 0}.
namespace UserdataFile {
QByteArray serialize(const Userdata& u);
// nullopt with a reason when the bytes are not a Userdata record. The cards and the review log are
// read entry by entry: an entry that is not what it should be is dropped or mended, with a log
// line, and never makes the record unreadable; a log longer than the bound keeps its newest.
std::optional<Userdata> deserialize(const QByteArray& bytes, QString* error);
// The latest moment a time in the record may name: the last second of the year 9999.
constexpr memory::Seconds MaxTime = 253402300799;
// Writes atomically: a crash or a kill leaves either the old file or the new one, never a mix.
// The bytes go to a temporary file beside the record (temporaryPattern), are synced to the disk,
// and the temporary then replaces the record in one rename, after which the folder is synced.
bool write(const QString& path, const QByteArray& bytes, QString* error);
bool write(const QString& path, const Userdata& u, QString* error);
// The names write() gives its temporary files: the record's name followed by
// ".sseugi-unfinished-save-" and sixteen lower-case hex digits. No person names a backup so.
QString temporaryPattern(const QString& path);
// A save killed mid-way leaves its temporary file beside the record. This removes those, and only
// those: regular files (not links) with write()'s temporary name that are older than the record
// itself, so a later save has replaced whatever they held. A file of any other name, a learner's
// backup, is never touched. Returns how many it removed.
int removeStaleTemporaries(const QString& path);
} // namespace UserdataFile

} // namespace sseugi
