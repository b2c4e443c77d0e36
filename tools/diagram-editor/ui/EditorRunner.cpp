/*
 * Starts the diagram editor from its command line and runs it until the window closes. The options
 * are checked first, and a bad value ends the run with status 2 before any window exists. Two
 * screen objects, the editor and the easel, are then built over the same folder and driven through
 * the handlers the window itself calls, so a name or pattern given as an option is in place when
 * the QML loads. The engine receives both as initial properties, and a screenshot, if asked for,
 * is taken from inside the event loop.
 */
#include "ui/EditorRunner.h"

#include "io/HandleTextFile.h"
#include "model/CanvasFrame.h"
#include "model/CoursePattern.h"
#include "ui/MojiEasel.h"
#include "ui/MojiEditor.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace sseugi::Prototype {

// Must run before the engine loads EditorWindowUrl, which lies under this import path.
void prepareEditorEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
}

namespace {

// Draws a pattern on the easel as a hand would: a press, a drag through every point, a release.
void traceOnEasel(MojiEasel& easel, const CoursePattern& pattern) {
    // The pretended view is as large as the canvas itself. The same side goes to canvasToView and
    // to the easel's handlers, so both conversions use one scale.
    const double side = CanvasUnits;
    for (const recogniser::StrokeLine& s : pattern.strokes) {
        if (s.points.empty())
            continue;
        // With three points, index 0 is the press, 1 a drag and 2 the release.
        for (size_t i = 0; i < s.points.size(); ++i) {
            const Vec2 c =
                easel.diagram().DenormalizePositionInRect(patternToNormalised(toVec2(s.points[i])));
            const ViewPoint v = canvasToView(c, side);
            if (i == 0)
                easel.EventPointerDownOnCanvas(v.x, v.y, side);
            else if (i + 1 < s.points.size())
                easel.EventDragOnCanvas(v.x, v.y, side);
            else
                easel.EventPointerUpOnCanvas(v.x, v.y, side);
        }
        // A single point took the press branch above and never reached the release, so the stroke
        // is ended here at the same position.
        if (s.points.size() == 1) {
            const ViewPoint v = canvasToView(
                easel.diagram().DenormalizePositionInRect(patternToNormalised(toVec2(s.points[0]))),
                side);
            easel.EventPointerUpOnCanvas(v.x, v.y, side);
        }
    }
}

} // namespace

// Compacts argv in place: i reads, out writes, and out never passes i, so no unread argument is
// overwritten. For example, "tool --name ga --size 360x640" becomes "tool --size 360x640" with
// argc 3, and "ga" is returned. The program name at index 0 stays where it is.
std::optional<QString> takeNameOption(int& argc, char** argv) {
    std::optional<QString> value;
    int out = 1;
    int i = 1;
    for (; i < argc; ++i) {
        const char* a = argv[i];
        // i stays on the "--", so the second loop copies it and everything after it unchanged.
        if (std::strcmp(a, "--") == 0)
            break;
        // rest points just past the option's name: at "=ga", at the end of the string, or at the
        // "s" of "--names". That last case matches neither test below, so the argument is kept as
        // a different option.
        const char* rest = std::strncmp(a, "--name", 6) == 0  ? a + 6
                           : std::strncmp(a, "-name", 5) == 0 ? a + 5
                                                              : nullptr;
        if (rest && *rest == '=') {
            value = QString::fromLocal8Bit(rest + 1);
            continue;
        }
        // The next argument is the value whatever it looks like, even if it begins with a dash.
        // With no next argument, the option falls through and is kept.
        if (rest && *rest == '\0' && i + 1 < argc) {
            value = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        argv[out++] = argv[i];
    }
    for (; i < argc; ++i)
        argv[out++] = argv[i];
    // argv[argc] is null by convention, so a shortened list needs its end marked again. If nothing
    // was removed, the old null is still in place.
    if (out < argc)
        argv[out] = nullptr;
    argc = out;
    return value;
}

int runDiagramEditor(int argc, char** argv) {
    // Help and version open no window, so they need no display either.
    for (int i = 1; i < argc; ++i) {
        // QGuiApplication picks its platform when it is constructed, so the variable has to be set
        // before that.
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const std::optional<QString> givenName = takeNameOption(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("sseugi-diagram-editor"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SSEUGI_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Author the stroke diagrams of letters: place points, save, export "
                       "bitmaps, exchange stroke patterns with the course."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Where diagrams and bitmaps go (default: Assets/Prototype/Resources/ "
                       "in the working directory)."),
        QStringLiteral("dir"));
    const QCommandLineOption patterns(
        QStringLiteral("patterns"),
        QStringLiteral("The course's stroke pattern folder (default: content/Patterns in the "
                       "working directory)."),
        QStringLiteral("dir"));
    const QCommandLineOption shot(QStringLiteral("screenshot"),
                                  QStringLiteral("Save a PNG of the window, then quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption size(QStringLiteral("size"),
                                  QStringLiteral("Open the window at this size, e.g. 360x640."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption screen(QStringLiteral("screen"),
                                    QStringLiteral("The screen to open: editor or easel."),
                                    QStringLiteral("name"));
    // The value was already taken by takeNameOption. The option is still registered so that the
    // help lists it and a --name without a value gets the parser's own error.
    const QCommandLineOption name(QStringLiteral("name"),
                                  QStringLiteral("The file name to start with: loads the diagram "
                                                 "and the easel's reference if they exist."),
                                  QStringLiteral("name"));
    const QCommandLineOption import(
        QStringLiteral("import"),
        QStringLiteral("Import this course pattern (e.g. Hangul/a) into the editor and trace it "
                       "on the easel."),
        QStringLiteral("pattern"));
    const QCommandLineOption reference(QStringLiteral("reference"),
                                       QStringLiteral("The reference character to show."),
                                       QStringLiteral("text"));
    for (const auto* o : {&folder, &patterns, &shot, &size, &screen, &name, &import, &reference})
        parser.addOption(*o);
    // On an unknown option, a missing value, help or version, process() ends the program itself,
    // so the code below sees only options that parsed.
    parser.process(app);

    int width = 430, height = 932;
    if (parser.isSet(size)) {
        // toInt() gives 0 for text that is no number, and a missing or surplus part sets the
        // height to 0. So "360", "360xtall" and "1x2x3" all fail the one test below.
        const QStringList wh = parser.value(size).split(QLatin1Char('x'));
        width = wh.value(0).toInt();
        height = wh.size() == 2 ? wh[1].toInt() : 0;
        if (width <= 0 || height <= 0) {
            std::fprintf(stderr, "--size wants WIDTHxHEIGHT, not %s\n",
                         qPrintable(parser.value(size)));
            return 2;
        }
    }
    const QString screenName = parser.value(screen);
    // An empty name means the option was not given, and the editor screen opens.
    if (!screenName.isEmpty() && screenName != QLatin1String("editor") &&
        screenName != QLatin1String("easel")) {
        std::fprintf(stderr, "--screen is editor or easel, not %s\n", qPrintable(screenName));
        return 2;
    }

    // A FIFO or a device as the picture's file would hold the tool at the save for good.
    if (parser.isSet(shot)) {
        // The link test comes first because exists() follows links and would report a dangling one
        // as absent. A path that does not exist yet passes.
        const QFileInfo target(parser.value(shot));
        if (target.isSymLink() || (target.exists() && !target.isFile())) {
            std::fprintf(stderr, "could not save screenshot to %s: it is %s\n",
                         qPrintable(parser.value(shot)),
                         target.isSymLink() ? "a link" : "not a regular file");
            return 2;
        }
    }
    const QString root = parser.isSet(folder) ? parser.value(folder) : DiagramFolder::defaultRoot();
    const QString patternRoot = parser.isSet(patterns)
                                    ? parser.value(patterns)
                                    : QDir::current().filePath(QStringLiteral("content/Patterns"));
    MojiEditor editor(root, patternRoot);
    MojiEasel easel(root);
    // The name is set in any case, but each load runs only if its file exists, so a new name
    // starts with an empty diagram instead of an error message. For "ga" the files are ga.json and
    // ga_0.png.
    if (givenName) {
        const QString n = *givenName;
        editor.setFileName(n);
        easel.setReferenceName(n);
        if (QFileInfo::exists(QDir(root).filePath(n + QStringLiteral(".json"))))
            editor.EventOnClickLoadButton();
        if (QFileInfo::exists(QDir(root).filePath(n + QStringLiteral("_0.png"))))
            easel.EventOnClickLoadReferenceButton();
    }
    // This follows the name option, so a successful import replaces the diagram loaded there, and
    // the easel already has its reference when the strokes are traced. The pattern is read a
    // second time for the easel. A failure needs no message here, since the editor's handler has
    // already reported it.
    if (parser.isSet(import)) {
        editor.setPatternName(parser.value(import));
        editor.EventOnClickImportPatternButton();
        CoursePattern p;
        if (DiagramFolder(patternRoot).importPattern(parser.value(import), &p).ok)
            traceOnEasel(easel, p);
    }
    if (parser.isSet(reference))
        editor.EventOnEndEditReferenceChar(parser.value(reference));

    // Declared after the two screens, so it is destroyed before them and the QML never holds a
    // pointer to a dead screen.
    QQmlApplicationEngine engine;
    prepareEditorEngine(engine);
    // Initial properties reach only objects created afterwards, so they are set before load().
    engine.setInitialProperties(
        {{QStringLiteral("editor"), QVariant::fromValue(&editor)},
         {QStringLiteral("easel"), QVariant::fromValue(&easel)},
         {QStringLiteral("screenIndex"), screenName == QLatin1String("easel") ? 1 : 0}});
    engine.load(EditorWindowUrl);
    // load() returns nothing; an empty list of root objects is how a failure shows.
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!window)
        return 1;
    window->resize(width, height);
    if (parser.isSet(shot)) {
        const QString file = parser.value(shot);
        // The delay gives the window time to draw once the event loop runs. The lambda copies the
        // file name because the local one is gone by then.
        QTimer::singleShot(800, &app, [window, file] {
            const QImage img = window->grabWindow();
            QByteArray png;
            QBuffer buffer(&png);
            QString why;
            // The PNG is encoded in memory first, so the file is touched only when the whole
            // picture is ready.
            if (img.isNull() || !buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "PNG") ||
                !HandleTextFile::WriteBytes(png, file, &why)) {
                // why is filled by the write alone; if the grab or the encoding failed, it is
                // empty and the colon is left out.
                std::fprintf(stderr, "could not save screenshot to %s%s%s\n", qPrintable(file),
                             why.isEmpty() ? "" : ": ", qPrintable(why));
                // This becomes the return value of app.exec(), and so of the whole run.
                QCoreApplication::exit(1);
                return;
            }
            QCoreApplication::quit();
        });
    }
    return app.exec();
}

} // namespace sseugi::Prototype
