#pragma once

#include "core/Content.h"
#include "core/LearnerSettings.h"
#include "core/PracticeQuestion.h"
#include "platform/QmlSingleton.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <atomic>
#include <optional>

namespace sseugi {

class UserdataStore;

// Values handed between parts of the app that do not otherwise meet: the recogniser's scoring
// mode, the questions of the next practice screen and the reminder time. The app makes one for
// the whole run. It is also the screens' face of the learner's settings, which the learner store
// keeps in the record (where the learner left each script's course, which hand they write with):
// with a store attached it reads and writes them there, without one they live in memory.
class GlobalSettings : public QObject, public QmlSingleton<GlobalSettings> {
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
    // Not default-constructible, so that QML takes the app's through create().
    explicit GlobalSettings(QObject* parent);

    // Read by the recogniser's worker each time it computes a score; written by the main thread
    // only between recognitions.
    bool FullCharacterRecognition() const {
        return _fullCharacterRecognition.load(std::memory_order_acquire);
    }
    void setFullCharacterRecognition(bool on);

    PracticeQuestionList PracticeQuestions() const { return _practiceQuestions; }
    // inOrder: asked in the order given (the review of due letters, most overdue first) rather
    // than shuffled.
    void setPracticeQuestions(const PracticeQuestionList& questions, bool inOrder = false) {
        _practiceQuestions = questions;
        m_practiceInOrder = inOrder;
    }
    bool PracticeInOrder() const { return m_practiceInOrder; }

    QDateTime NotifTime() const { return _notifTime; }
    void setNotifTime(const QDateTime& t);

    // The learner store whose record holds the settings; detaches itself when it goes. Attaching
    // one forgets what lived in memory, so one run's hand never leaks into another record.
    void setStore(UserdataStore* store);
    UserdataStore* store() const;
    // Where the learner left a script's course, if they ever left it.
    std::optional<ScriptPosition> savedPosition(sseugi::KanaSet kanaSet) const;
    // False (right-handed) until the learner says otherwise. Setting it commits the record: a
    // setting changed is a piece of work done.
    bool leftHanded() const;
    void setLeftHanded(bool on);
    // Off until the learner turns it on; setting it commits the record, as the hand does.
    bool strictSizeAndPlace() const;
    void setStrictSizeAndPlace(bool on);

signals:
    void changed();
    void notifTimeChanged();
    void leftHandedChanged();
    void strictSizeAndPlaceChanged();

private:
    std::atomic<bool> _fullCharacterRecognition{true};
    PracticeQuestionList _practiceQuestions;
    bool m_practiceInOrder = false;
    QDateTime _notifTime;
    QPointer<UserdataStore> m_store;
    QMetaObject::Connection m_storeReplaced;
    bool m_leftHanded = false;         // without a store
    bool m_strictSizeAndPlace = false; // without a store
};

} // namespace sseugi
