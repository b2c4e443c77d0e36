#include "widgets/Reminder.h"

#include "core/GlobalSettings.h"
#include "core/Localisation.h"
#include "core/UserdataStore.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "widgets/AlertDialog.h"

#include <QCoreApplication>
#include <QPointer>

#ifdef SSEUGI_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#endif

namespace sseugi {

namespace {

// A long wait is cut into pieces of at most an hour, so that a changed system clock or a sleeping
// machine delays the reminder by an hour at worst.
constexpr qint64 kMaxWaitMs = 60 * 60 * 1000;

} // namespace

Reminder::Reminder(GlobalSettings& settings, QObject* parent)
    : QObject(parent), m_settings(settings) {
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, &Reminder::checkDue);
}

Reminder::~Reminder() = default;

void Reminder::setScreen(const Localisation* localisation, Node* overlay) {
    m_localisation = localisation;
    m_overlay = overlay;
}

void Reminder::setStore(UserdataStore* store) {
    m_store = store;
    _started = false;
}

void Reminder::setDueLetters(std::function<int()> count, std::function<QString(int)> text) {
    m_dueCount = std::move(count);
    m_dueText = std::move(text);
}

UserdataStore* Reminder::store() const {
    return m_store;
}

void Reminder::Start() {
    if (_started)
        return;
    _started = true;
    UserdataStore* s = store();
    // A time the record could not hold was dropped, with a log line, when it was read.
    const QDateTime t = s ? s->settings().reminderTime : QDateTime();
    if (!t.isValid()) {
        if (_time.isValid()) {
            _time = QDateTime();
            emit timeChanged();
        }
        _timer.stop();
        return;
    }
    if (t <= Clock::now()) {
        qCInfo(lcApp).noquote() << "reminder time passed while the app was closed, dropped:"
                                << t.toString(Qt::ISODate);
        ClearReminder();
        return;
    }
    _time = t;
    emit timeChanged();
    qCInfo(lcApp).noquote() << "reminder kept for" << _time.toString(Qt::ISODate);
    checkDue();
}

void Reminder::SetReminder(const QDateTime& t) {
    _started = true; // a time set now wins over whatever Start would read later
    // Any invalid time is reduced to a null one, which clears the reminder: save() then removes
    // the key and checkDue stops the timer.
    const QDateTime next = t.isValid() ? t : QDateTime();
    const bool changed = next != _time;
    _time = next;
    save();
    if (_time.isValid())
        qCInfo(lcApp).noquote() << "reminder set for" << _time.toString(Qt::ISODate);
    if (changed)
        emit timeChanged();
    checkDue();
}

void Reminder::save() {
    UserdataStore* s = store();
    if (!s) {
        qCWarning(lcApp).noquote() << "reminder not kept: there is no learner store";
        return;
    }
    if (s->settings().reminderTime == _time)
        return;
    s->setReminderTime(_time);
    s->Save();
}

void Reminder::checkDue() {
    if (!_time.isValid()) {
        _timer.stop();
        return;
    }
    // The wait is measured against the clock again at every timeout. A reminder 90 minutes away
    // waits 60 minutes, comes back here and then waits the remaining 30. A time already past gives
    // zero or less and is reported at once.
    const qint64 wait = Clock::now().msecsTo(_time);
    if (wait > 0) {
        _timer.start(int(std::min(wait, kMaxWaitMs)));
        return;
    }
    _timer.stop();
    // The reminder is spent before the learner is told, so a prompt opened from the reminder can
    // set the next one.
    _time = QDateTime();
    // The file is cleared along with the member, so a restart does not load a reminder that has
    // already been given.
    save();
    emit timeChanged();
    remind();
}

void Reminder::remind() {
    const auto loc = [this](const char* tag) {
        const QString t = QString::fromLatin1(tag);
        return m_localisation ? m_localisation->GetLoc(t) : t + QLatin1Char('?');
    };
    const QString title = loc("REMINDER_NOTIFY_TITLE");
    QString body = loc("REMINDER_NOTIFY_BODY");
    if (m_dueCount && m_dueText) {
        const int due = m_dueCount();
        if (due <= 0) {
            // Nothing to bring back: a reminder now would only interrupt.
            qCInfo(lcApp).noquote() << "reminder time came with no letter due: nothing said";
            return;
        }
        body = m_dueText(due);
    }
#ifdef SSEUGI_HAVE_DBUS
    const QDBusConnection bus =
        BusAddress.isEmpty() ? QDBusConnection::sessionBus()
                             : QDBusConnection::connectToBus(
                                   BusAddress, QStringLiteral("sseugi-reminder ") + BusAddress);
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        // app name, id to replace, icon, summary, body, actions, hints, expiry (-1: the server's)
        call << QCoreApplication::applicationName() << uint(0) << QString() << title << body
             << QStringList()
             << QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}} << int(-1);
        // Asynchronous, so that a slow or absent service never stalls the screen; the bus
        // answers at once when no service owns the name.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, body] {
            watcher->deleteLater();
            const QDBusPendingReply<uint> reply = *watcher;
            if (reply.isError()) {
                qCInfo(lcApp).noquote() << "no desktop notification service (" +
                                               reply.error().name() +
                                               "): reminder shown in the app";
                remindInApp(title, body);
                return;
            }
            qCInfo(lcApp) << "reminder shown as a desktop notification";
            emit reminded(true);
        });
        return;
    }
#endif
    qCInfo(lcApp) << "no desktop notification service: reminder shown in the app";
    remindInApp(title, body);
}

void Reminder::remindInApp(const QString& title, const QString& body) {
    if (!m_localisation) {
        qCWarning(lcApp) << "no app screen to show the reminder on";
        return;
    }
    AlertDialog::CreateFromTemplate(m_overlay)->Show(title, body, std::nullopt, nullptr);
    emit reminded(false);
}

void Reminder::openDialog() {
    if (!m_localisation)
        return;
    Start();
    const Localisation& app = *m_localisation;
    QPointer<Reminder> self(this);
    AlertDialog::CreateFromTemplate(m_overlay)->ShowSetNotif(
        app.GetLoc(QStringLiteral("REMINDER_TITLE")), app.GetLoc(QStringLiteral("REMINDER_BODY")),
        QStringList{app.GetLoc(QStringLiteral("REMINDER_CANCEL")),
                    app.GetLoc(QStringLiteral("REMINDER_SET"))},
        [self](int buttonIndex) {
            if (self)
                self->ReminderAlertHandler(buttonIndex);
        },
        m_localisation, &m_settings);
}

void Reminder::ReminderAlertHandler(int buttonIndex) {
    if (buttonIndex == 0)
        return;
    SetReminder(m_settings.NotifTime());
}

} // namespace sseugi
