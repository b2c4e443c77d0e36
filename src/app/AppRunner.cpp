#include "app/AppRunner.h"

#include "app/AccessibleItems.h"
#include "app/AppContext.h"
#include "drawing/StrokeRecorder.h"
#include "platform/Assets.h"
#include "platform/Log.h"
#include "platform/SafeFile.h"
#include "platform/StartReport.h"
#include "widgets/Reminder.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <initializer_list>
#include <memory>
#include <vector>

namespace sseugi {

void prepareEngine(QQmlEngine& engine) {
    installAccessibleItems();
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.addImageProvider(QStringLiteral("asset"), new AssetImageProvider);
    // One face with Hangul and kana glyphs for every text.
    QFont f(QStringLiteral("Noto Sans CJK KR"));
    f.setStyleHint(QFont::SansSerif);
    QGuiApplication::setFont(f);
}

namespace {
constexpr const char* NoDisplayLine =
    "sseugi: no display to open a window on; to run without a screen, start it with "
    "\"-platform offscreen\" (for instance with --screenshot FILE)\n";

bool hasArgument(int argc, char** argv, std::initializer_list<const char*> names) {
    for (int i = 1; i < argc; ++i)
        for (const char* n : names)
            if (std::strcmp(argv[i], n) == 0)
                return true;
    return false;
}

// Without a display Qt ends the run with an abort and a page about platform plugins; the learner
// gets one line that says what to do instead, and an exit status a script can read.
QtMessageHandler s_previousHandler = nullptr;

// The platform's own lines while it starts ("could not connect to display", "could not load the
// platform plugin") are held back: a start that fails says only the one line, one that succeeds
// gets them afterwards as they were.
struct HeldLine {
    QtMsgType type;
    const char* category; // Qt's category names live as long as the program
    QString message;
};
bool s_holdingPlatformLines = true;
std::vector<HeldLine> s_heldLines;

void noDisplayHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (type == QtFatalMsg && msg.contains(QLatin1String("platform plugin"))) {
        std::fputs(NoDisplayLine, stderr);
        std::_Exit(1);
    }
    if (s_holdingPlatformLines && type != QtFatalMsg && context.category &&
        std::strncmp(context.category, "qt.qpa.", 7) == 0) {
        s_heldLines.push_back({type, context.category, msg});
        return;
    }
    if (s_previousHandler)
        s_previousHandler(type, context, msg);
}

void releaseHeldPlatformLines() {
    s_holdingPlatformLines = false;
    for (const HeldLine& l : s_heldLines)
        if (s_previousHandler)
            s_previousHandler(l.type, QMessageLogContext(nullptr, 0, nullptr, l.category),
                              l.message);
    s_heldLines.clear();
}

// True when the platform Qt would choose needs a display that the environment does not name.
bool lacksDisplay(int argc, char** argv) {
#if defined(Q_OS_LINUX)
    if (hasArgument(argc, argv, {"-platform", "--platform"}) ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}
// A phone's screen: its shorter side is under 600 logical pixels, where a small tablet's is 600 or
// more. There the app takes the whole screen, as a phone's shell expects of an app.
bool isPhoneScreen(const QScreen* screen) {
    if (!screen)
        return false;
    const QSize s = screen->size();
    return std::min(s.width(), s.height()) < 600;
}

QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* c : root->childItems())
        if (QQuickItem* f = findItem(c, name))
            return f;
    return nullptr;
}

// Presses the visible button of that name as its own clicked signal does, the way a keyboard or a
// screen reader presses it.
bool pressItem(QQuickWindow* window, const QString& name) {
    QQuickItem* it = window ? findItem(window->contentItem(), name) : nullptr;
    if (!it || !it->isVisible() || !it->isEnabled())
        return false;
    return QMetaObject::invokeMethod(it, "clicked");
}
} // namespace

int runApp(int argc, char** argv) {
    reportStart("main");
    if (lacksDisplay(argc, argv)) {
        // Help and version need no window.
        if (!hasArgument(argc, argv, {"-h", "--help", "-?", "--help-all", "-v", "--version"})) {
            std::fputs(NoDisplayLine, stderr);
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A display that is named but cannot be reached shows only once the platform starts.
    s_previousHandler = qInstallMessageHandler(noDisplayHandler);
    QGuiApplication app(argc, argv);
    reportStart("gui-made");
    releaseHeldPlatformLines();
    QGuiApplication::setApplicationName(QStringLiteral("Sseugi"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SSEUGI_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Learn to read and write Korean Hangul and Japanese kana by drawing them."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption shot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a PNG of the window once the first scene has settled, then quit."),
        QStringLiteral("file"));
    QCommandLineOption content(
        QStringLiteral("content"),
        QStringLiteral("Read the course from this folder instead of the bundled one."),
        QStringLiteral("dir"));
    QCommandLineOption size(QStringLiteral("size"),
                            QStringLiteral("Open the window at this size, e.g. 360x640."),
                            QStringLiteral("WxH"));
    QCommandLineOption record(
        QStringLiteral("record-strokes"),
        QStringLiteral("Append every drawn stroke, with what it was matched against and how it "
                       "was judged, to this file as one JSON line."),
        QStringLiteral("file"));
    // For the store listing's pictures: the screens a learner reaches by pressing buttons.
    QCommandLineOption press(
        QStringLiteral("press"),
        QStringLiteral("Before the screenshot, press these buttons in turn (object names, "
                       "comma-separated)."),
        QStringLiteral("names"));
    press.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(shot);
    parser.addOption(press);
    parser.addOption(content);
    parser.addOption(size);
    parser.addOption(record);
    parser.process(app);
    // The system's fonts are listed (the font configuration read and the font files found) on a
    // worker while the services and the engine are made: the first text waits for it only if it
    // comes sooner. Qt's font database is guarded for use from any thread. It starts after the
    // options are read, because --help and --version leave through exit(), which would tear the
    // font database down under the worker's lock.
    auto fonts = std::async(std::launch::async, [] { QFontDatabase::families(); });
    QFile strokeLog;
    // The recorder writes to strokeLog: it goes before the file does, however the run ends.
    struct RecorderReset {
        ~RecorderReset() { StrokeRecorder::set({}); }
    } recorderReset;
    if (parser.isSet(record)) {
        // Only a regular file or a new one: a FIFO nobody reads would hold the start for good.
        QString why;
        if (!openRegularFileForAppend(strokeLog, parser.value(record), &why)) {
            qCWarning(lcApp).noquote()
                << "could not record strokes to" << parser.value(record) + QLatin1Char(':') << why;
            return 2;
        }
        // Flushed line by line, so that a run that ends any way keeps every stroke drawn.
        StrokeRecorder::set([&strokeLog](const QJsonObject& line) {
            strokeLog.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
            strokeLog.flush();
        });
    }
    // A FIFO or a device as the picture's file would hold the run at the save for good.
    if (parser.isSet(shot)) {
        if (const QString why = writeTargetProblem(parser.value(shot)); !why.isEmpty()) {
            qCWarning(lcApp).noquote()
                << "could not save screenshot to" << parser.value(shot) + QLatin1Char(':') << why;
            return 2;
        }
    }
    if (parser.isSet(content))
        Assets::setRoot(parser.value(content));

    AppContext context;
    context.manager().PrepareCourse();
    QQmlApplicationEngine engine;
    prepareEngine(engine);
    context.serve(engine);
    // On a phone the window opens full screen from its first frame, so that the stage takes the
    // screen's shape: upright as the phone is held at the start, laid out again across when it is
    // turned. A size asked for, and any larger screen, keep the window as it is.
    if (!parser.isSet(size) && isPhoneScreen(QGuiApplication::primaryScreen()))
        engine.setInitialProperties(
            {{QStringLiteral("visibility"), QVariant::fromValue(QWindow::FullScreen)}});
    reportStart("qml-loading");
    engine.load(MainSceneUrl);
    if (engine.rootObjects().isEmpty())
        return 1;
    reportStart("course-loaded");
    if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first())) {
        // Emitted on the render thread where there is one.
        auto first = std::make_shared<std::atomic_bool>(true);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [first, audio = &context.audio()] {
                if (first->exchange(false)) {
                    reportStart("first-frame");
                    // The sound server is reached once the learner sees the app, not before.
                    QMetaObject::invokeMethod(audio, &AudioManager::OpenChannel,
                                              Qt::QueuedConnection);
                    // The icon is an SVG, drawn through an icon engine plugin loaded for it: the
                    // window takes it once it shows (the desktop's own entry names the icon).
                    QMetaObject::invokeMethod(
                        audio,
                        [] {
                            QGuiApplication::setWindowIcon(QIcon(Assets::filePath(
                                QStringLiteral("Pictures/icon"), QStringLiteral(".svg"))));
                        },
                        Qt::QueuedConnection);
                }
            },
            Qt::DirectConnection);
    }
    // A reminder kept from an earlier run is armed again.
    context.reminder().Start();

    if (parser.isSet(size)) {
        const QStringList wh = parser.value(size).split(QLatin1Char('x'));
        const int w = wh.value(0).toInt(), h = wh.size() == 2 ? wh[1].toInt() : 0;
        if (w <= 0 || h <= 0) {
            qCWarning(lcApp).noquote() << "--size wants WIDTHxHEIGHT, not" << parser.value(size);
            return 2;
        }
        if (auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first()))
            window->resize(w, h);
    }
    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        const QStringList presses = parser.value(press).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // Each press once the screen before it has settled.
        for (int i = 0; i < presses.size(); ++i)
            QTimer::singleShot(1200 * (i + 1), &app, [window, name = presses[i]] {
                if (!pressItem(window, name)) {
                    qCWarning(lcApp).noquote() << "could not press" << name;
                    QCoreApplication::exit(1);
                }
            });
        // The first scene settles within a few frames; give fades and layouts time to finish.
        QTimer::singleShot(1200 * (presses.size() + 1), &app, [window, file] {
            const QImage img = window->grabWindow();
            QFile out;
            QString why;
            const QByteArray format = QFileInfo(file).suffix().toLatin1();
            if (img.isNull() || !openRegularFileForWrite(out, file, &why) ||
                !img.save(&out, format.isEmpty() ? "PNG" : format.constData())) {
                qCWarning(lcApp).noquote() << "could not save screenshot to" << file
                                           << (why.isEmpty() ? QString() : QLatin1Char(':') + why);
                QCoreApplication::exit(1);
                return;
            }
            qCInfo(lcApp).noquote() << "saved screenshot to" << file;
            QCoreApplication::quit();
        });
    }
    return app.exec();
}

} // namespace sseugi
