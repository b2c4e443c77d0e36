// The app started as a learner or a script would start it: without a display it says in one line
// how to run without a screen and exits with a failure status, never with an abort; a file to
// record strokes or save the picture to that is not a regular file is refused before any window,
// never waited on; on a phone's screen the window takes the whole screen, upright or across,
// while a larger screen or a size asked for keeps the window's own size.
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TstRunner : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplay_data();
    void withoutADisplay();
    void refusesAnOutputThatIsNotAFile_data();
    void refusesAnOutputThatIsNotAFile();
    void takesTheWholeScreenOfAPhone_data();
    void takesTheWholeScreenOfAPhone();
};

namespace {
// The defaults describe a failed run, so a result returned early cannot pass for a normal exit.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out, err;
};

// Runs the app to its end and collects exit code, status and both output streams. The data folder
// also serves as runtime directory, which keeps the run away from the user's own files and from a
// display socket there.
Run runApp(const QStringList& args, const QMap<QString, QString>& extraEnv, const QString& data) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display settings of the machine running the test are removed first, otherwise the app
    // would find a screen on a desktop.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), data);
    // Applied last, so a row can put back a variable that was just removed, such as DISPLAY.
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(SSEUGI_BIN_DIR "/sseugi", args);
    Run r;
    // After a minute the process is killed and the defaults are returned; the caller's comparison
    // with NormalExit then fails.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.status = p.exitStatus();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}
} // namespace

// An empty stdoutStart means that standard output must be empty, not that its content is ignored.
void TstRunner::withoutADisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("env"); // NAME=value
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutStart");
    QTest::addColumn<bool>("advice"); // the one line on how to run without a screen
    QTest::newRow("no display named") << QStringList{} << QStringList{} << 1 << "" << true;
    QTest::newRow("a display named that is not there")
        << QStringList{} << QStringList{"DISPLAY=:97", "XAUTHORITY=/nonexistent"} << 1 << ""
        << true;
    QTest::newRow("a screenshot asked for without a display")
        << QStringList{"--screenshot", "x.png"} << QStringList{} << 1 << "" << true;
    QTest::newRow("help needs no display")
        << QStringList{"--help"} << QStringList{} << 0 << "Usage:" << false;
    QTest::newRow("version needs no display")
        << QStringList{"--version"} << QStringList{} << 0 << "Sseugi" << false;
}

void TstRunner::withoutADisplay() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, env);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutStart);
    QFETCH(bool, advice);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QMap<QString, QString> extra;
    for (const QString& kv : env)
        extra.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    const Run r = runApp(args, extra, data.path());
    QCOMPARE(r.status, QProcess::NormalExit); // an abort is a crash exit
    QVERIFY2(r.exitCode == exitCode, qPrintable(QString::number(r.exitCode) + ": " + r.err));
    if (stdoutStart.isEmpty())
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    else
        QVERIFY2(r.out.startsWith(stdoutStart), qPrintable(r.out));
    // Help and version leave through exit() while the app may have work on other threads: a
    // torn-down lock shows only now and then, so these runs are repeated.
    for (int i = 0; !advice && i < 5; ++i) {
        const Run again = i == 0 ? r : runApp(args, extra, data.path());
        QVERIFY2(!again.err.contains(QLatin1String("QMutex")), qPrintable(again.err));
    }
    if (advice) {
        const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
        QVERIFY2(lines.size() == 1, qPrintable(r.err));
        QVERIFY2(lines[0].contains(QLatin1String("-platform offscreen")), qPrintable(r.err));
        // Nothing was started, so nothing was written.
        QDirIterator files(data.path(), {QStringLiteral("user.dat*")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QVERIFY2(!files.hasNext(), qPrintable(files.next()));
    }
}

void TstRunner::refusesAnOutputThatIsNotAFile_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    for (const char* option : {"--record-strokes", "--screenshot"}) {
        const QString o = QString::fromLatin1(option);
        QTest::addRow("%s, a FIFO nobody reads", option) << o << "fifo"
                                                         << "is a FIFO, not a regular file";
        QTest::addRow("%s, a directory", option) << o << "directory"
                                                 << "is a directory, not a regular file";
        QTest::addRow("%s, a device", option) << o << "device"
                                              << "is a character device, not a regular file";
    }
}

void TstRunner::refusesAnOutputThatIsNotAFile() {
    QFETCH(QString, option);
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QString target = data.filePath(QStringLiteral("output"));
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(target));
    else
        target = QStringLiteral("/dev/null");
    const Run r = runApp({"-platform", "offscreen", option, target}, {}, data.path());
    // A run that waited on the FIFO is killed at the time limit and reads as a crash.
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 2, qPrintable(QString::number(r.exitCode) + ": " + r.err));
    const QString what = option == "--screenshot" ? "save screenshot" : "record strokes";
    QVERIFY2(r.err.contains(QStringLiteral("could not %1 to %2: %3").arg(what, target, reason)),
             qPrintable(r.err));
}

void TstRunner::takesTheWholeScreenOfAPhone_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QSize>("window");
    QTest::newRow("a phone held upright") << QSize(360, 720) << QStringList{} << QSize(360, 720);
    QTest::newRow("a phone held across") << QSize(720, 360) << QStringList{} << QSize(720, 360);
    QTest::newRow("a large phone") << QSize(430, 932) << QStringList{} << QSize(430, 932);
    // A small tablet's shorter side is 600 or more: a window of its own size, as on a desktop.
    QTest::newRow("a small tablet") << QSize(600, 960) << QStringList{} << QSize(420, 747);
    QTest::newRow("a desktop") << QSize(1920, 1080) << QStringList{} << QSize(420, 747);
    QTest::newRow("a size asked for on a phone")
        << QSize(360, 720) << QStringList{"--size", "300x500"} << QSize(300, 500);
}

void TstRunner::takesTheWholeScreenOfAPhone() {
    QFETCH(QSize, screen);
    QFETCH(QStringList, args);
    QFETCH(QSize, window);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // The offscreen platform's screen, as a phone's or a desktop's.
    QFile config(data.filePath(QStringLiteral("screen.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,
        "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(screen.width())
                     .arg(screen.height())
                     .toUtf8());
    config.close();
    const QString shot = data.filePath(QStringLiteral("shot.png"));
    const Run r = runApp(QStringList{"-platform", "offscreen:configfile=" + config.fileName(),
                                     "--screenshot", shot} +
                             args,
                         {}, data.path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QImage picture(shot);
    QCOMPARE(picture.size(), window);
}

// The test itself runs without a GUI application, so it works on a machine that has no display.
QTEST_GUILESS_MAIN(TstRunner)
#include "tst_runner.moc"
