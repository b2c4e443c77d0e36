#pragma once

#include "platform/QmlSingleton.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <functional>

namespace sseugi {

class GlobalSettings;
class Localisation;
class Node;
class UserdataStore;

// What a reminder time chosen on the reminder panel does: the time is kept in the learner's record
// (the learner store's settings section), survives restarts, and when it comes while the app runs
// the learner is reminded once: by a desktop notification where the session has a notification
// service, by an alert dialog in the app otherwise.
class Reminder : public QObject, public QmlSingleton<Reminder> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QDateTime time READ time NOTIFY timeChanged)

public:
    // The chosen time is read from the settings; not default-constructible, so that QML takes
    // the app's through create().
    explicit Reminder(GlobalSettings& settings, QObject* parent = nullptr);
    ~Reminder() override;
    // Where the learner is reminded in the app, and in which language; without it, not at all.
    void setScreen(const Localisation* localisation, Node* overlay);

    // The D-Bus bus that carries desktop notifications: empty for the session bus, otherwise a
    // bus address (a test's private bus, or an address that leads nowhere to force the dialog).
    static inline QString BusAddress;

    // The learner store that keeps the time; the app hands in its own.
    void setStore(UserdataStore* store);
    // How many letters are due at the moment of the reminder, and the text that says so
    // ("5 letters are waiting for you"). With them the reminder says the count, and nothing at
    // all when none is due; without them, its fixed text.
    void setDueLetters(std::function<int()> count, std::function<QString(int)> text);

    // Reads the kept time and arms the timer; later calls do nothing (until the store is given
    // again). A time that passed while
    // the app was closed is dropped: the learner is in the app already.
    Q_INVOKABLE void Start();
    // Keeps t as the reminder (an invalid time clears it) and arms the timer.
    void SetReminder(const QDateTime& t);
    Q_INVOKABLE void ClearReminder() { SetReminder(QDateTime()); }
    QDateTime time() const { return _time; }
    bool isArmed() const { return _timer.isActive(); }
    int armedMsecs() const { return _timer.isActive() ? _timer.interval() : -1; }

    // The reminder prompt of the settings screen; "set" keeps GlobalSettings.NotifTime.
    Q_INVOKABLE void openDialog();
    void ReminderAlertHandler(int buttonIndex);

public slots:
    // Reminds the learner if the time has come, otherwise arms the timer again. The timer calls
    // it; so may a host that knows the clock jumped (a resume from sleep).
    void checkDue();

signals:
    void timeChanged();
    // After the learner was reminded; asNotification tells the desktop notification from the
    // dialog.
    void reminded(bool asNotification);

private:
    UserdataStore* store() const;
    void save();
    void remind();
    void remindInApp(const QString& title, const QString& body);

    GlobalSettings& m_settings;
    const Localisation* m_localisation = nullptr;
    QPointer<Node> m_overlay;
    QDateTime _time;
    QTimer _timer;
    bool _started = false;
    QPointer<UserdataStore> m_store;
    std::function<int()> m_dueCount;
    std::function<QString(int)> m_dueText;
};

} // namespace sseugi
