#pragma once

#include "core/PracticeQuestion.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <atomic>

namespace sseugi {

// Values handed between parts of the app that do not otherwise meet: the recogniser's scoring
// mode, the questions of the next practice screen and the reminder time. One instance lives for
// the whole run.
class GlobalSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool FullCharacterRecognition READ FullCharacterRecognition WRITE
                   setFullCharacterRecognition NOTIFY changed)
    Q_PROPERTY(QDateTime NotifTime READ NotifTime WRITE setNotifTime NOTIFY notifTimeChanged)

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

signals:
    void changed();
    void notifTimeChanged();

private:
    explicit GlobalSettings(QObject* parent = nullptr);
    std::atomic<bool> _fullCharacterRecognition{true};
    PracticeQuestionList _practiceQuestions;
    QDateTime _notifTime;
};

} // namespace sseugi
