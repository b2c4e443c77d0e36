#pragma once

#include "core/Content.h"
#include "core/Userdata.h"

#include <QObject>
#include <QString>
#include <functional>

namespace sseugi {

class Course;

// The learner's record and its bookkeeping: where it lives, reading it back at start, writing it
// whole after every change, the XP and the seconds of each character and their totals.
class UserdataStore : public QObject {
    Q_OBJECT

public:
    explicit UserdataStore(QObject* parent = nullptr);

    const Userdata& userdata() const { return m_userdata; }
    QString filepath() const { return m_filepath; }
    void setFilepath(const QString& path) { m_filepath = path; }
    // Runs on every new record before its first save (the automatic language choice).
    void setNewRecordHook(std::function<void()> hook) { m_newRecordHook = std::move(hook); }

    // Reads the record from the file, or creates and saves a new one when there is none or it
    // cannot be read: not a regular file, larger than any real record, not a record. The
    // unreadable file is moved aside first; if even that fails, it is left where it is and
    // nothing is saved over it for the rest of the run.
    void Load();
    void Save();
    // Called by Load when the file was written by another version of the app.
    void UpdateUserdataVersion();
    // The record fitted to the course (fitToCourse of core/CourseFit.h); true when it changed.
    bool FitToCourse(const Course& course);
    // Removes the file and starts a new record; false when there was no file to remove.
    bool Reset();

    int GetCharExp(const QString& kana) const;
    void SetCharExp(const QString& kana, int expGain);
    int GetCharLessonSecs(const QString& kana) const;
    void SetCharLessonSecs(const QString& kana, int lessonSecs);
    int GetKanaSetExp(const QList<const LessonData*>& lessons) const;
    int GetTotalLessonSecs(const QList<const LessonData*>& lessons, int lessonIndex) const;
    int GetTotalLessonSecs(const QList<const LessonData*>& lessons) const;

    // The course position and language, changed only by the flow controller and the language
    // choice; none of these saves by itself.
    void setAppPhase(AppPhase phase) { m_userdata.appPhase = phase; }
    void setPosition(sseugi::KanaSet kanaSet, int lessonIndex, int characterIndex);
    void setLocIndex(int locIndex) { m_userdata.locIndex = locIndex; }

signals:
    // The whole record was replaced (loaded, created or reset).
    void replaced();

private:
    CharProg* findEntry(const QString& kana);
    const CharProg* findEntry(const QString& kana) const;
    CharProg& entry(const QString& kana);
    void createNew();

    Userdata m_userdata;
    QString m_filepath;
    std::function<void()> m_newRecordHook;
    // An unreadable file that could not be moved aside is never written over.
    bool m_saveBlocked = false;
};

} // namespace sseugi
