#pragma once

#include "core/Content.h"
#include "core/PracticeQuestion.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <array>
#include <atomic>
#include <optional>

namespace sseugi {

// Where a learner stood in one script's course when they turned to another.
struct ScriptPosition {
    int lessonIndex = 0;
    int characterIndex = 0;
    AppPhase appPhase = AppPhase::LessonIntro;
    bool operator==(const ScriptPosition&) const = default;
};

// Values handed between parts of the app that do not otherwise meet: the recogniser's scoring
// mode, the questions of the next practice screen and the reminder time. One instance lives for
// the whole run. It also keeps the app's own settings beside the learner's record: where the
// learner left each script's course, so that turning back to a script resumes it while the record
// itself only ever names the script being followed, and which hand the learner writes with.
class GlobalSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool FullCharacterRecognition READ FullCharacterRecognition WRITE
                   setFullCharacterRecognition NOTIFY changed)
    Q_PROPERTY(QDateTime NotifTime READ NotifTime WRITE setNotifTime NOTIFY notifTimeChanged)
    // The drawing screens put their controls on the side away from the writing hand.
    Q_PROPERTY(bool leftHanded READ leftHanded WRITE setLeftHanded NOTIFY leftHandedChanged)
    // The drawing phase judges each stroke on the box's own coordinates (the fixed area) instead
    // of in the frame of the letter being written.
    Q_PROPERTY(bool strictSizeAndPlace READ strictSizeAndPlace WRITE setStrictSizeAndPlace NOTIFY
                   strictSizeAndPlaceChanged)

public:
    static GlobalSettings* instance();
    static GlobalSettings* create(QQmlEngine*, QJSEngine*);

    // Read by the recogniser's worker each time it computes a score; written by the main thread
    // only between recognitions.
    bool FullCharacterRecognition() const {
        return _fullCharacterRecognition.load(std::memory_order_acquire);
    }
    void setFullCharacterRecognition(bool on);

    PracticeQuestionList PracticeQuestions() const { return _practiceQuestions; }
    void setPracticeQuestions(const PracticeQuestionList& questions) {
        _practiceQuestions = questions;
    }

    QDateTime NotifTime() const { return _notifTime; }
    void setNotifTime(const QDateTime& t);

    // The settings file (settings.json beside user.dat). Setting it forgets what was read from
    // another file, so one run's positions and hand never leak into a record somewhere else.
    QString filepath() const { return m_filepath; }
    void setFilepath(const QString& path);
    // Reads the file; a missing file is a first run, an unreadable one is logged and ignored
    // (it only holds positions to resume and the hand, never progress). Entries that are not
    // positions are skipped one by one; a hand that is not true or false reads as right-handed.
    void load();
    // Writes the whole file atomically; false when it could not be written.
    bool save() const;
    // Where the learner left a script's course, if they ever left it.
    std::optional<ScriptPosition> savedPosition(sseugi::KanaSet kanaSet) const;
    void setSavedPosition(sseugi::KanaSet kanaSet, const ScriptPosition& position);
    void clearSavedPositions();
    // Kept in the file; false (right-handed) until the learner says otherwise.
    bool leftHanded() const { return m_leftHanded; }
    void setLeftHanded(bool on);
    // Kept in the file; off until the learner turns it on.
    bool strictSizeAndPlace() const { return m_strictSizeAndPlace; }
    void setStrictSizeAndPlace(bool on);

signals:
    void changed();
    void notifTimeChanged();
    void leftHandedChanged();
    void strictSizeAndPlaceChanged();

private:
    explicit GlobalSettings(QObject* parent = nullptr);
    std::atomic<bool> _fullCharacterRecognition{true};
    PracticeQuestionList _practiceQuestions;
    QDateTime _notifTime;
    QString m_filepath;
    std::array<std::optional<ScriptPosition>, 3> m_savedPositions;
    bool m_leftHanded = false;
    bool m_strictSizeAndPlace = false;
};

} // namespace sseugi
