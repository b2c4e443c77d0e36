// The reminder panel of the alert dialog with a fixed "now", and the reminder it sets: kept in the
// app's settings across a restart, fired when its time comes as a desktop notification over a
// private D-Bus bus or as a dialog when there is no notification service.
#include "LogCapture.h"
#include "TestSupport.h"

#include "app/AppRunner.h"
#include "core/GlobalSettings.h"
#include "widgets/AlertDialog.h"
#include "widgets/Reminder.h"
#include "widgets/SetNotifPanel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>

#ifdef SSEUGI_HAVE_DBUS
#include <QDBusConnection>
#endif

using namespace sseugi;
using namespace sseugi::test;

namespace {

// Reads a local time and picks the format by its shape: a dot means milliseconds, two colons mean
// seconds, anything else stops at minutes. "2024-06-11 14:07" has one colon and gets the short
// format. Text that doesn't fit its format gives an invalid time, which the assert stops on in a
// debug build.
QDateTime at(const QString& s) {
    const QString format = s.contains('.')     ? "yyyy-MM-dd HH:mm:ss.zzz"
                           : s.count(':') == 2 ? "yyyy-MM-dd HH:mm:ss"
                                               : "yyyy-MM-dd HH:mm";
    const QDateTime t = QDateTime::fromString(s, format);
    Q_ASSERT(t.isValid());
    return t;
}

void setNow(const QDateTime& t) {
    Clock::setNow(t);
}

// Walks the children from the back, so with several dialogs the last one in the overlay is
// returned. Children of other kinds are passed over, and nullptr means there is no dialog at all,
// which several tests check for.
AlertDialog* lastDialog(Node* overlay) {
    const auto& kids = overlay->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (auto* d = qobject_cast<AlertDialog*>(*it))
            return d;
    return nullptr;
}

#ifdef SSEUGI_HAVE_DBUS
// Stands in for the desktop's notification server on a private bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QStringList received; // summary + "|" + body of each notification

public slots:
    // The number, order and types of these parameters become the method's signature on the bus, so
    // the unused ones have to stay: a call with the standard arguments would not match a shorter
    // slot. The result is the notification's id, here the count so far, so the first call answers
    // 1 and never 0.
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        Q_UNUSED(appName);
        Q_UNUSED(replacesId);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        received << summary + "|" + body;
        return uint(received.size());
    }
};
#endif

} // namespace

// The tests share one app, one record on the disk and one manual clock, so what a test leaves
// behind reaches the next one. init() clears the reminder and sets the clock back, but open
// dialogs and the language are not reset there; a test that changes those has to restore them
// itself.
class TstReminder : public QObject {
    Q_OBJECT

    TestApp m_t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    // Used just for a path to a bus socket that doesn't exist.
    QTemporaryDir m_settingsDir;

    // The reminder time in the learner's record on the disk.
    QString settingsValue() const { return settingsValue(m_t); }
    // Takes the app as an argument so that a test with its own TestApp can read that app's file. A
    // missing file section or key falls through as an empty object and then an empty string, so an
    // empty result means that no reminder is kept.
    static QString settingsValue(const TestApp& t) {
        return QJsonDocument::fromJson(t.readUserFile())
            .object()
            .value("settings")
            .toObject()
            .value("reminderTime")
            .toString();
    }

private slots:
    void initTestCase();
    void init();
    void shownPanelStartsAtTheNextTenMinutes_data();
    void shownPanelStartsAtTheNextTenMinutes();
    void stepsOfTheButtons_data();
    void stepsOfTheButtons();
    void otherVariantsHideThePanel();
    void keptAcrossARestart();
    void timePassedWhileClosedIsDropped();
    void firesWhenDueAsADialogWithoutNotificationService();
    void saysHowManyLettersAreDueAndNothingWhenNone_data();
    void saysHowManyLettersAreDueAndNothingWhenNone();
    void desktopNotificationOverTheSessionBus();
    // Has to stay the last slot: Qt Test runs the slots in the order declared, and this one drops
    // the shared app's context, which init() and the other tests work with.
    void settingsButtonOpensThePromptAndSetKeepsTheTime();
};

// A failure in here makes Qt Test skip all the tests. The text checked is the one the day label is
// compared with later, so it must be a real one before those comparisons mean anything.
void TstReminder::initTestCase() {
    m_t.start();
    QVERIFY(!m_t.app->GetLoc("POPUP_REST_TODAY").endsWith('?'));
    // An address that leads nowhere: the developer's own desktop gets no notifications from tests.
    Reminder::BusAddress = "unix:path=" + m_settingsDir.filePath("no-bus");
}

// Runs before each test and also before each data row. An invalid time stands for no reminder, and
// the save is waited for so that the file on the disk is already without one when a test reads it.
// Tests that need another "now" set it after this.
void TstReminder::init() {
    m_t.app->record().setReminderTime(QDateTime());
    m_t.app->record().SaveAndWait();
    setNow(at("2024-06-11 14:07")); // a Tuesday
}

// The expected time is the first whole ten minutes strictly after "now", with seconds and
// milliseconds at zero. A day is named only when that time falls on another date than "now".
void TstReminder::shownPanelStartsAtTheNextTenMinutes_data() {
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("day"); // empty: today's text
    QTest::newRow("09:59:59") << "2024-06-11 09:59:59"
                              << "2024-06-11 10:00"
                              << "";
    QTest::newRow("23:55 gives midnight") << "2024-06-11 23:55"
                                          << "2024-06-12 00:00"
                                          << "Wednesday";
    QTest::newRow("14:07:31") << "2024-06-11 14:07:31"
                              << "2024-06-11 14:10"
                              << "";
    // A whole ten is not its own next ten: 14:10:00 gives 14:20, so the time offered always lies
    // ahead of the clock.
    QTest::newRow("on a whole ten") << "2024-06-11 14:10:00"
                                    << "2024-06-11 14:20"
                                    << "";
    QTest::newRow("14:55:12") << "2024-06-11 14:55:12"
                              << "2024-06-11 15:00"
                              << "";
    QTest::newRow("milliseconds are cleared") << "2024-06-11 08:00:59.999"
                                              << "2024-06-11 08:10"
                                              << "";
    QTest::newRow("23:52 on new year's eve") << "2024-12-31 23:52"
                                             << "2025-01-01 00:00"
                                             << "Wednesday";
    QTest::newRow("saturday night") << "2024-06-15 23:50"
                                    << "2024-06-16 00:00"
                                    << "Sunday";
}

// The expected hour and minute are cut out of the expected text by position: in "2024-06-11 14:10"
// characters 11-12 are "14" and 14-15 are "10". The dialog sits in an overlay of its own, so
// nothing is left in the shared app's overlay.
void TstReminder::shownPanelStartsAtTheNextTenMinutes() {
    QFETCH(QString, now);
    QFETCH(QString, expected);
    QFETCH(QString, day);
    setNow(at(now));
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->ShowSetNotif("Reminder", "When?", QStringList{"Cancel", "Set"}, nullptr,
                    &m_t.context->localisation(), &m_t.settings());
    auto* panel = qobject_cast<SetNotifPanel*>(d->setNotifPanel());
    QVERIFY(panel);
    QVERIFY(panel->active());
    QVERIFY(!d->drawingCompletePanel()->active() && !d->practiceCompletePanel()->active());
    QCOMPARE(panel->selectedTime(), at(expected));
    QCOMPARE(panel->selectedTime().time().msec(), 0);
    QCOMPARE(panel->hoursLabel()->text(), expected.mid(11, 2));
    QCOMPARE(panel->minsLabel()->text(), expected.mid(14, 2));
    QCOMPARE(panel->dayLabel()->text(), day.isEmpty() ? m_t.app->GetLoc("POPUP_REST_TODAY") : day);
    // No button has been pressed yet: showing the panel already puts its starting time into the
    // settings.
    QCOMPARE(m_t.settings().NotifTime(), panel->selectedTime());
    QCOMPARE(d->bodyLabel()->text(), QStringLiteral("When?"));
}

void TstReminder::stepsOfTheButtons_data() {
    QTest::addColumn<QString>("now");
    // Each step: a button ("+h", "+m", "-h", "-m") and the time it gives, or "now=<time>" to move
    // the clock between clicks.
    QTest::addColumn<QStringList>("steps");
    // The earliest time at 14:07 is 14:10. Ten minutes less would be 14:00, which is below it, so
    // the first click changes nothing.
    QTest::newRow("minus keeps the earliest, hours go and come back")
        << "2024-06-11 14:07"
        << QStringList{"-m 2024-06-11 14:10", "+h 2024-06-11 15:10", "-h 2024-06-11 14:10"};
    // At 23:41 the panel starts at 23:50. One step forward reaches the next date and names its
    // day; the step back returns to today's text.
    QTest::newRow("plus ten minutes across midnight")
        << "2024-06-11 23:41"
        << QStringList{"+m 2024-06-12 00:00 Wednesday", "-m 2024-06-11 23:50"};
    // From 14:30 an hour less would be 13:30, so the result is held at 14:10 and the minutes
    // change too.
    QTest::newRow("minus hour below the earliest stops there")
        << "2024-06-11 14:07"
        << QStringList{"+m 2024-06-11 14:20", "+m 2024-06-11 14:30", "-h 2024-06-11 14:10"};
    // The clock moves to 14:58 while the panel is open, which makes 15:00 the earliest. From 15:10
    // an hour less would be 14:10 and is held at 15:00, and from there ten minutes less stays at
    // 15:00.
    QTest::newRow("the earliest is computed at the click")
        << "2024-06-11 14:07"
        << QStringList{"+h 2024-06-11 15:10", "now=2024-06-11 14:58", "-h 2024-06-11 15:00",
                       "-m 2024-06-11 15:00"};
    // Nine clicks lead from 14:10 to 23:10, the tenth crosses midnight and the eleventh goes on
    // from there.
    QTest::newRow("no upper limit")
        << "2024-06-11 14:07"
        << QStringList{"+h 2024-06-11 15:10",          "+h 2024-06-11 16:10",
                       "+h 2024-06-11 17:10",          "+h 2024-06-11 18:10",
                       "+h 2024-06-11 19:10",          "+h 2024-06-11 20:10",
                       "+h 2024-06-11 21:10",          "+h 2024-06-11 22:10",
                       "+h 2024-06-11 23:10",          "+h 2024-06-12 00:10 Wednesday",
                       "+h 2024-06-12 01:10 Wednesday"};
}

void TstReminder::stepsOfTheButtons() {
    QFETCH(QString, now);
    QFETCH(QStringList, steps);
    setNow(at(now));
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->ShowSetNotif("Reminder", "When?", std::nullopt, nullptr, &m_t.context->localisation(),
                    &m_t.settings());
    auto* panel = qobject_cast<SetNotifPanel*>(d->setNotifPanel());
    QVERIFY(panel);
    // A step is read by position. In "+m 2024-06-12 00:00 Wednesday" the first 2 characters are
    // the button, the 16 from index 3 are the time, and the day starts at index 20. Without a day
    // the text is 19 long, so the day comes out empty and today's text is expected.
    for (const QString& step : std::as_const(steps)) {
        if (step.startsWith("now=")) {
            setNow(at(step.mid(4)));
            continue;
        }
        // The buttons of a dialog copied from the template are pressed as the view presses them.
        const QString op = step.left(2);
        Node* button = op == "+h"   ? panel->plusHourBtn()
                       : op == "+m" ? panel->plusMinsBtn()
                       : op == "-h" ? panel->minusHourBtn()
                                    : panel->minusMinsBtn();
        button->click();
        const QString expected = step.mid(3, 16);
        const QString day = step.mid(20);
        QCOMPARE(panel->selectedTime(), at(expected));
        QCOMPARE(panel->hoursLabel()->text() + ":" + panel->minsLabel()->text(), expected.mid(11));
        QCOMPARE(panel->dayLabel()->text(),
                 day.isEmpty() ? m_t.app->GetLoc("POPUP_REST_TODAY") : day);
        QCOMPARE(m_t.settings().NotifTime(), panel->selectedTime()); // written through
    }
}

// A plain dialog has the panel as well, since it is copied from the same template, but it must be
// inactive. The button is looked up by the name that the window test clicks.
void TstReminder::otherVariantsHideThePanel() {
    Node overlay("overlay");
    AlertDialog* d = AlertDialog::CreateFromTemplate(&overlay);
    d->Show("Header", "Body", std::nullopt, nullptr);
    QVERIFY(!d->setNotifPanel()->active());
    // The template holds the real panel with its buttons, so every copy has them.
    QVERIFY(qobject_cast<SetNotifPanel*>(AlertDialog::Template()->setNotifPanel()));
    QVERIFY(AlertDialog::Template()->setNotifPanel()->child("PlusHourBtn"));
}

void TstReminder::keptAcrossARestart() {
    const QDateTime when = at("2024-06-11 14:40");
    {
        // The inner scope ends this reminder before the next start, so the time can reach the
        // second one only through the stored record.
        Reminder first(m_t.settings());
        first.setScreen(&m_t.context->localisation(), m_t.app->overlay());
        first.setStore(&m_t.app->record());
        first.SetReminder(when);
        // From 14:07 to 14:40 is 33 minutes, less than the longest single wait of an hour, so the
        // wait is armed whole.
        QCOMPARE(first.armedMsecs(), 33 * 60 * 1000);
    }
    // Kept in the learner's record, which the next start reads back.
    QCOMPARE(settingsValue(), when.toUTC().toString(Qt::ISODate));
    m_t.start();
    setNow(at("2024-06-11 14:30"));
    Reminder second(m_t.settings());
    second.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    second.setStore(&m_t.app->record());
    // Wiring up the screen and the store reads nothing; the kept time is loaded by Start(), which
    // therefore has to come after setStore().
    QVERIFY(!second.time().isValid());
    second.Start();
    QCOMPARE(second.time(), when);
    QCOMPARE(second.armedMsecs(), 10 * 60 * 1000);
    second.Start(); // once only
    QCOMPARE(second.armedMsecs(), 10 * 60 * 1000);

    // A long wait is armed in pieces of an hour and re-armed until the time has come.
    second.SetReminder(at("2024-06-13 09:00"));
    // From 14:30 on the 11th to 09:00 on the 13th is 42 and a half hours, of which one hour is
    // armed.
    QCOMPARE(second.armedMsecs(), 60 * 60 * 1000);
    setNow(at("2024-06-13 08:45"));
    // Called by hand in place of the timer. At 08:45 the time has not come, so the call only arms
    // the 15 minutes that remain.
    second.checkDue();
    QCOMPARE(second.armedMsecs(), 15 * 60 * 1000);

    second.ClearReminder();
    QVERIFY(!second.isArmed());
    QVERIFY(settingsValue().isEmpty());
    // A third start shows that the clearing reached the record and not just the second reminder's
    // own state.
    Reminder third(m_t.settings());
    third.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    third.setStore(&m_t.app->record());
    third.Start();
    QVERIFY(!third.time().isValid());
}

// A time that passed while no reminder was running is thrown away at the next start: no dialog,
// nothing armed, the record emptied and a single line in the log. Here 18:00 is set and the next
// start is at 07:30 the day after.
void TstReminder::timePassedWhileClosedIsDropped() {
    {
        Reminder before(m_t.settings());
        before.setScreen(&m_t.context->localisation(), m_t.app->overlay());
        before.setStore(&m_t.app->record());
        before.SetReminder(at("2024-06-11 18:00"));
    }
    setNow(at("2024-06-12 07:30"));
    // Begun after the first reminder is gone, so the one line counted below comes from the second.
    LogCapture log;
    Reminder after(m_t.settings());
    after.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    after.setStore(&m_t.app->record());
    after.Start();
    QVERIFY(!after.time().isValid());
    QVERIFY(!after.isArmed());
    QVERIFY(settingsValue().isEmpty());
    // Holds only if the tests before this one left no dialog in the shared overlay.
    QVERIFY(lastDialog(m_t.app->overlay()) == nullptr);
    const QStringList lines = log.lines().filter("reminder");
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith("reminder time passed while the app was closed"));
}

// Handed the letters due, the reminder says how many are waiting, in the learner's language and
// number, and keeps quiet when none are: the reminder is spent either way.
void TstReminder::saysHowManyLettersAreDueAndNothingWhenNone_data() {
    QTest::addColumn<int>("due");
    // The index is handed to OnChangedLanguage(). Going by the rows, 0 is English, 1 Italian and 3
    // French.
    QTest::addColumn<int>("locIndex");
    QTest::addColumn<QString>("body");
    QTest::newRow("five in English") << 5 << 0 << "5 letters are waiting for you";
    QTest::newRow("one in English") << 1 << 0 << "1 letter is waiting for you";
    QTest::newRow("one in French") << 1 << 3 << "1 lettre vous attend";
    // Covers the number's own format as well as the plural: 1234 is written with the Italian
    // thousands separator.
    QTest::newRow("many in Italian") << 1234 << 1 << "1.234 lettere ti aspettano";
    // An empty body marks the case where nothing may be said.
    QTest::newRow("none") << 0 << 0 << QString();
}

void TstReminder::saysHowManyLettersAreDueAndNothingWhenNone() {
    QFETCH(int, due);
    QFETCH(int, locIndex);
    QFETCH(QString, body);
    m_t.app->OnChangedLanguage(locIndex);
    // Restores English on every way out, a failed check included, because the later tests share
    // this app.
    auto language = qScopeGuard([this] { m_t.app->OnChangedLanguage(0); });
    Reminder r(m_t.settings());
    r.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    r.setStore(&m_t.app->record());
    int asked = 0;
    r.setDueLetters(
        [&] { return ++asked, due; },
        [this](int n) { return m_t.app->countText(QStringLiteral("REMINDER_DUE"), n); });
    QSignalSpy reminded(&r, &Reminder::reminded);
    // Remembered so that a new dialog can be told from one that was already there, instead of
    // assuming an empty overlay.
    AlertDialog* before = lastDialog(m_t.app->overlay());
    LogCapture log;
    r.SetReminder(at("2024-06-11 14:10"));
    QCOMPARE(asked, 0); // counted when the time comes, not when it is set
    // The clock stands exactly on the reminder's time, and that already counts as due.
    setNow(at("2024-06-11 14:10"));
    r.checkDue();
    QCOMPARE(asked, 1);
    QVERIFY(!r.time().isValid());
    if (body.isEmpty()) {
        QCOMPARE(reminded.size(), 0);
        QCOMPARE(lastDialog(m_t.app->overlay()), before);
        QVERIFY(log.has("reminder time came with no letter due: nothing said"));
        return;
    }
    QCOMPARE(reminded.size(), 1);
    AlertDialog* d = lastDialog(m_t.app->overlay());
    QVERIFY(d && d != before);
    auto closed = qScopeGuard([d] { delete d; }); // the tests after this one expect none
    QCOMPARE(d->headerText()->text(), m_t.app->GetLoc("REMINDER_NOTIFY_TITLE"));
    QCOMPARE(d->bodyLabel()->text(), body);
}

// Brackets the due moment: one second early nothing is said and the last second is armed, on the
// minute the reminder comes. No letter counter is set on this reminder, so the dialog carries the
// general body text.
void TstReminder::firesWhenDueAsADialogWithoutNotificationService() {
    Reminder r(m_t.settings());
    r.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    r.setStore(&m_t.app->record());
    QSignalSpy reminded(&r, &Reminder::reminded);
    r.SetReminder(at("2024-06-11 14:10"));
    setNow(at("2024-06-11 14:09:59"));
    r.checkDue();
    QCOMPARE(reminded.size(), 0);
    QCOMPARE(r.armedMsecs(), 1000);
    setNow(at("2024-06-11 14:10:00"));
    r.checkDue();
    QCOMPARE(reminded.size(), 1);
    // The signal's argument tells the way the learner was reached: false for the dialog, true for
    // a desktop notification.
    QCOMPARE(reminded.first().first().toBool(), false);
    AlertDialog* d = lastDialog(m_t.app->overlay());
    QVERIFY(d);
    QCOMPARE(d->headerText()->text(), m_t.app->GetLoc("REMINDER_NOTIFY_TITLE"));
    QCOMPARE(d->bodyLabel()->text(), m_t.app->GetLoc("REMINDER_NOTIFY_BODY"));
    QCOMPARE(d->buttonCount(), 1);
    // Spent: it is gone from the settings and does not come again.
    QVERIFY(settingsValue().isEmpty());
    QVERIFY(!r.time().isValid());
    // A later check must find nothing to do, so the number of signals stays at one.
    setNow(at("2024-06-11 15:00"));
    r.checkDue();
    QCOMPARE(reminded.size(), 1);
    d->buttonPanel()->child("0")->click();
    // The clock is moved on after the click so that the closed dialog is gone when the overlay is
    // looked at. This also leaves the overlay empty for the next test.
    Clock::step(0.05);
    QVERIFY(lastDialog(m_t.app->overlay()) == nullptr);
}

// Starts a bus of its own and tries the reminder on it twice: first with nobody offering
// notifications, where the dialog has to step in, then with the fake server registered. Without
// the Qt module or the daemon program the test is skipped, not failed.
void TstReminder::desktopNotificationOverTheSessionBus() {
#ifndef SSEUGI_HAVE_DBUS
    QSKIP("built without Qt DBus");
#else
    QProcess daemon;
    // Without forking, the daemon stays this process's child and can be ended below. Printing the
    // address to descriptor 1 puts it on the standard output, where readLine() picks it up.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon.waitForStarted(5000))
        QSKIP("no dbus-daemon on this machine");
    QVERIFY(daemon.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    QVERIFY2(address.startsWith("unix:"), qPrintable(address));
    const QString previous = Reminder::BusAddress;
    Reminder::BusAddress = address;
    // Set up before the server and the reminders, so it runs after they are destroyed. It puts the
    // old address back for later tests, closes the named connections and only then ends the
    // daemon. The first name must match the one given to connectToBus() below.
    auto cleanup = qScopeGuard([&] {
        Reminder::BusAddress = previous;
        QDBusConnection::disconnectFromBus("fake-notifications");
        QDBusConnection::disconnectFromBus("sseugi-reminder " + address);
        daemon.terminate();
        daemon.waitForFinished(5000);
    });

    // A bus without a notification server: the dialog in the app.
    {
        Reminder r(m_t.settings());
        r.setScreen(&m_t.context->localisation(), m_t.app->overlay());
        r.setStore(&m_t.app->record());
        QSignalSpy reminded(&r, &Reminder::reminded);
        // The time equals the clock's 14:07, so the reminder is due at once. checkDue() is not
        // called here: the event loop runs inside wait() until the signal comes, for up to five
        // seconds.
        r.SetReminder(at("2024-06-11 14:07"));
        QVERIFY(reminded.wait(5000));
        QCOMPARE(reminded.first().first().toBool(), false);
        AlertDialog* d = lastDialog(m_t.app->overlay());
        QVERIFY(d);
        QCOMPARE(d->headerText()->text(), m_t.app->GetLoc("REMINDER_NOTIFY_TITLE"));
        // This dialog has to be closed, as the end of the test expects none in the overlay.
        d->buttonPanel()->child("0")->click();
        Clock::step(0.05);
    }

    FakeNotifications server;
    QDBusConnection service = QDBusConnection::connectToBus(address, "fake-notifications");
    QVERIFY(service.isConnected());
    // The object is registered before the service name, so whoever finds the name on the bus also
    // finds Notify() behind it.
    QVERIFY(service.registerObject("/org/freedesktop/Notifications", &server,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService("org.freedesktop.Notifications"));
    Reminder r(m_t.settings());
    r.setScreen(&m_t.context->localisation(), m_t.app->overlay());
    r.setStore(&m_t.app->record());
    QSignalSpy reminded(&r, &Reminder::reminded);
    r.SetReminder(at("2024-06-11 14:07"));
    QVERIFY(reminded.wait(5000));
    QCOMPARE(reminded.first().first().toBool(), true);
    // Comparing the whole list also proves that exactly one notification was sent.
    QCOMPARE(server.received, QStringList{m_t.app->GetLoc("REMINDER_NOTIFY_TITLE") + "|" +
                                          m_t.app->GetLoc("REMINDER_NOTIFY_BODY")});
    QVERIFY(lastDialog(m_t.app->overlay()) ==
            nullptr); // the desktop told the learner, not a dialog
#endif
}

// Works on the window's own app and context, not on the shared one. The clock still stands at
// 14:07 from init(), which gives the panel its 14:10.
void TstReminder::settingsButtonOpensThePromptAndSetKeepsTheTime() {
    // The whole path in the real window: the settings button, the panel's buttons, "set".
    m_t.context.reset();
    TestApp t{QStringLiteral(SSEUGI_CONTENT_DIR)};
    AppWindow w;
    w.saveOnFailure("reminder");
    QVERIFY(w.exposed());
    AppManager* app = w.app;

    app->OnClickSettingsButton();
    QCOMPARE(w.scene(), QStringLiteral("Settings"));
    w.click("reminderButton");
    AlertDialog* d = lastDialog(app->overlay());
    QVERIFY(d);
    QCOMPARE(d->headerText()->text(), app->GetLoc("REMINDER_TITLE"));
    QCOMPARE(d->buttonCount(), 2);
    // Button "0" cancels and "1" sets. The caption carries the tags that keep it on one line, so
    // they belong to the expected text.
    QCOMPARE(d->buttonPanel()->child("1")->childAs<LabelNode>("Caption")->text(),
             "<nobr>" + app->GetLoc("REMINDER_SET") + "</nobr>");
    auto* panel = qobject_cast<SetNotifPanel*>(d->setNotifPanel());
    QVERIFY(panel && panel->active());
    QCOMPARE(panel->selectedTime(), at("2024-06-11 14:10"));
    QQuickItem* hours = w.item("notifHours");
    QVERIFY(hours && hours->isVisible());
    // Read from the item on the screen, not from the panel, so the binding between the two is
    // tested as well.
    QCOMPARE(hours->property("text").toString(), QStringLiteral("14"));

    w.click("PlusHourBtn");
    w.click("PlusMinsBtn");
    // 14:10 plus an hour and ten minutes; the two items on the screen must follow.
    QCOMPARE(panel->selectedTime(), at("2024-06-11 15:20"));
    QCOMPARE(hours->property("text").toString(), QStringLiteral("15"));
    QCOMPARE(w.item("notifMins")->property("text").toString(), QStringLiteral("20"));

    w.click("alertButton1");
    // Up to this click only the panel's time has moved; "set" hands it to the reminder.
    QCOMPARE(w.context.reminder().time(), at("2024-06-11 15:20"));
    QCOMPARE(w.context.reminder().armedMsecs(),
             60 * 60 * 1000); // 73 minutes away, armed for the first hour
    QVERIFY(!settingsValue(t).isEmpty());

    // Cancel keeps the reminder that was set.
    w.click("reminderButton");
    // Moves the time in the newly opened panel only. After the cancel the reminder must still be
    // at 15:20.
    w.click("PlusHourBtn");
    w.click("alertButton0");
    QCOMPARE(w.context.reminder().time(), at("2024-06-11 15:20"));
}

QTEST_MAIN(TstReminder)
#include "tst_reminder.moc"
