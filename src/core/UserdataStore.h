#pragma once

#include "core/Content.h"
#include "core/RecordWriter.h"
#include "core/Userdata.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <future>

namespace sseugi {

class Course;

// The learner store: the one owner of everything the app keeps for the learner (the course
// position, the language, XP and seconds per character, the positions kept for the other scripts,
// the hand, the reminder's time), all in one record in one file, user.dat. It reads the record
// back at start, migrates an older one, fits it to the course, and keeps the bookkeeping.
//
// Changes are batched: the setters change the record in memory only, and Save() commits it at the
// moments that end a piece of work (a drawing phase, a practice answer, a scene change, a setting,
// the app going to the background or closing). A commit hands a copy of the record to the writer's
// thread and returns at once; commits made while one is being written coalesce into the latest.
// SaveAndWait() commits what is not committed yet and blocks until it is on the disk.
class UserdataStore : public QObject {
    Q_OBJECT

public:
    explicit UserdataStore(QObject* parent = nullptr);
    // Waits for the write in flight; a change not committed by then is not written.
    ~UserdataStore() override;

    const Userdata& userdata() const { return m_userdata; }
    QString filepath() const { return m_filepath; }
    void setFilepath(const QString& path) { m_filepath = path; }
    // The files earlier versions kept beside the record: read once, when a record of the first
    // version is migrated, and never written again (they are left where they are).
    void setLegacyFiles(const QString& settingsJson, const QString& reminderIni) {
        m_legacySettingsFile = settingsJson;
        m_legacyReminderFile = reminderIni;
    }
    // Runs on every new record before its first save (the automatic language choice).
    void setNewRecordHook(std::function<void()> hook) { m_newRecordHook = std::move(hook); }

    // Reads the record from the file, or creates and saves a new one when there is none or it
    // cannot be read: not a regular file, larger than any real record, not a record. The
    // unreadable file is moved aside first; if even that fails, it is left where it is and
    // nothing is saved over it for the rest of the run.
    void Load();
    // Reads and parses the file at path on a worker thread, for the next Load() of that path to
    // take up: at start the record is read while the first scene's QML loads, so that a long
    // review log does not hold back the first frame.
    void ReadInBackground(const QString& path);
    // Commits the record: stamps the version and hands it to the writer; returns at once, with
    // the commit's generation (the saved signal's), or 0 when nothing may be saved.
    quint64 Save();
    // Blocks until every commit handed to the writer is on the disk (or failed), and reports each
    // on this thread ("saved userdata" and the saved signal).
    void Flush();
    // Commits what changed since the last commit, if anything, and waits for it: the app going to
    // the background or closing.
    void SaveAndWait();
    // A change since the last commit.
    bool hasUncommittedChanges() const { return m_dirty; }
    // Called by Load when the file was written by another version of the app.
    void UpdateUserdataVersion();
    // The record fitted to the course (fitToCourse of core/CourseFit.h); true when it changed.
    bool FitToCourse(const Course& course);
    // Removes the file and starts a new record (the hand and the reminder time stay); false when
    // there was no file to remove.
    bool Reset();
    // Takes a whole record read from elsewhere (an import) in place of this one. What is not
    // committed yet is written first, and the file about to be replaced is kept beside it under a
    // name of its own (*backupPath: user.dat.before-import-<date>-<time>[-N], never over another
    // file); the new record is migrated, saved and waited for. False, with the record and the file
    // as they were, when the backup or the save fails (*error says why).
    bool ReplaceWith(const Userdata& u, QString* backupPath, QString* error);

    int GetCharExp(const QString& kana) const;
    void SetCharExp(const QString& kana, int expGain);
    int GetCharLessonSecs(const QString& kana) const;
    void SetCharLessonSecs(const QString& kana, int lessonSecs);
    int GetKanaSetExp(const QList<const LessonData*>& lessons) const;
    // The course's words the learner has written, each once, in the order first written.
    const QStringList& wordsWritten() const { return m_userdata.wordsWritten; }
    void addWordWritten(const QString& word);
    // Where the learner is in a lesson's Words stage (Userdata.h); saves nothing by itself.
    const WordsPlace& wordsPlace() const { return m_userdata.wordsPlace; }
    void setWordsPlace(const WordsPlace& place);
    // The Hangul lesson whose Words stage was left behind (Userdata.h), -1 for none; saves nothing
    // by itself.
    int wordsStageEnded() const { return m_userdata.wordsStageEnded; }
    void setWordsStageEnded(int lessonIndex);
    int GetTotalLessonSecs(const QList<const LessonData*>& lessons, int lessonIndex) const;
    int GetTotalLessonSecs(const QList<const LessonData*>& lessons) const;

    // The course position and language, changed only by the flow controller and the language
    // choice; none of these saves by itself.
    void setAppPhase(AppPhase phase);
    void setPosition(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex);
    void setLocIndex(int locIndex);

    // The settings section; none of these saves by itself either.
    const LearnerSettings& settings() const { return m_userdata.settings; }
    std::optional<ScriptPosition> savedPosition(sseugi::KanaSet kanaSet) const;
    void setSavedPosition(sseugi::KanaSet kanaSet, const ScriptPosition& position);
    void clearSavedPositions();
    void setLeftHanded(bool on);
    void setStrictSizeAndPlace(bool on);
    void setReminderTime(const QDateTime& t);

    // The memory model's state (core/LearnerMemory applies it) and the review log, oldest first.
    const QList<memory::Card>& cards() const { return m_userdata.cards; }
    const QList<memory::Review>& reviewLog() const { return m_userdata.reviews; }
    // The card of a letter or a word, or nullptr when it was never reviewed.
    const memory::Card* card(const memory::CardKey& key) const;
    // Keeps a review: the card's new state (made or replaced) and the review at the end of the
    // log, whose oldest entry goes once it holds memory::MaxLoggedReviews. Saves nothing by
    // itself; the next commit writes it.
    void addReview(const memory::Review& review, const memory::CardState& state);

signals:
    // The whole record was replaced (loaded, created or reset).
    void replaced();
    // A commit reached the disk: Save()'s generation, counted from 1 in this store's life.
    void saved(quint64 generation);

private:
    CharProg* findEntry(const QString& kana);
    const CharProg* findEntry(const QString& kana) const;
    CharProg& entry(const QString& kana);
    void createNew();
    // Brings a record of an earlier version up to this one, one version at a time; true when it
    // changed anything.
    bool migrate();
    void migrateFrom1();
    // Times later than now, in a record written under a clock that was ahead (or set back since):
    // reviews are moved to now, and a card due by the latest time the record knows stays due.
    void clampToNow();
    void indexCards();
    // Reports the writes finished since the last report.
    void deliver();
    struct Read {
        QString path;
        bool present = false; // something stood at the path
        std::optional<Userdata> record;
        QString error;
    };
    static Read readFile(const QString& path);

    Userdata m_userdata;
    QString m_filepath;
    QString m_legacySettingsFile;
    QString m_legacyReminderFile;
    bool m_dirty = false;
    // What a reset keeps for the new record.
    std::optional<LearnerSettings> m_keptSettings;
    std::function<void()> m_newRecordHook;
    std::future<Read> m_reading;
    // Card by key (kind, script and text joined), into m_userdata.cards.
    QHash<QString, qsizetype> m_cardIndex;
    // An unreadable file that could not be moved aside is never written over.
    bool m_saveBlocked = false;
    // The generation of the last write that failed, 0 for none.
    quint64 m_lastFailedGeneration = 0;
    // Last, so that it stops (and finishes its writes) before anything it reports to goes.
    RecordWriter m_writer;
};

} // namespace sseugi
