// sseugi-diagram-savestress: saves a diagram and exports its bitmaps over and over through the
// diagram editor's own controller, for tools/kill-diagram-editor.sh, which kills it at random
// moments and checks what is left on disk.
//
//   sseugi-diagram-savestress save DIR    reads DIR/k.json if there is one, then saves diagrams
//                                         with the next sequence numbers as k.json and exports
//                                         their bitmaps k_0.png, ... until killed, printing
//                                         "start N" once and "saved N" after each save and export
//   sseugi-diagram-savestress check DIR   prints the sequence number of the diagram in DIR/k.json;
//                                         exit status 1 when it is not one whole diagram of this
//                                         program or a bitmap beside it is not a whole picture
//   sseugi-diagram-savestress clean DIR   removes what interrupted writes left, as the editor's
//                                         next save does, and prints how many files
//
// Diagram N has 1 + N % 3 strokes and its first point placed by N, so that its size changes from
// one save to the next and a file made of parts of two diagrams cannot pass for either.

#include "io/DiagramFiles.h"
#include "io/HandleTextFile.h"
#include "model/CanvasFrame.h"
#include "ui/MojiEditor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <optional>

using namespace sseugi::Prototype;

namespace {

const QString Name = QStringLiteral("k");
constexpr int Span = 800; // first-point positions per axis

// The editor's canvas at a side of CanvasUnits: view and canvas units are the same size.
void placeDiagram(MojiEditor& editor, int n) {
    editor.EventOnClickClearButton();
    const int strokes = 1 + n % 3;
    for (int s = 0; s < strokes; ++s) {
        if (s)
            editor.EventOnClickAddStrokeButton();
        if (s == 0)
            editor.EventPointerDownOnCanvas(100 + n % Span, 100 + (n / Span) % Span, CanvasUnits);
        else
            editor.EventPointerDownOnCanvas(150 + 200 * s, 120, CanvasUnits);
        editor.EventPointerDownOnCanvas(200 + 200 * s, 880, CanvasUnits);
        editor.EventPointerDownOnCanvas(260 + 200 * s, 500 + 10 * (n % 7), CanvasUnits);
    }
}

std::optional<int> sequenceOf(const MojiDiagramJson& d) {
    if (d.strokes.empty() || d.strokes[0].points.empty())
        return std::nullopt;
    const Vec2 p = d.strokes[0].points[0];
    const ViewPoint v = canvasToView(
        {p.x * CanvasUnits + CanvasCentre.x, p.y * CanvasUnits + CanvasCentre.y}, CanvasUnits);
    const long x = std::lround(v.x) - 100, y = std::lround(v.y) - 100;
    if (x < 0 || x >= Span || y < 0 || y >= Span)
        return std::nullopt;
    return int(y * Span + x);
}

int save(const QString& dir) {
    MojiEditor editor(dir, QDir(dir).filePath(QStringLiteral("patterns")));
    editor.setFileName(Name);
    int n = 0;
    if (QFileInfo::exists(QDir(dir).filePath(Name + QStringLiteral(".json")))) {
        MojiDiagramJson d;
        const FileResult r = DiagramFolder(dir).loadDiagram(Name, &d);
        const auto seq = r.ok ? sequenceOf(d) : std::nullopt;
        if (!seq) {
            std::fprintf(stderr, "cannot continue from %s: %s\n", qPrintable(Name),
                         qPrintable(r.message));
            return 1;
        }
        n = *seq;
    }
    std::printf("start %d\n", n);
    std::fflush(stdout);
    for (;;) {
        ++n;
        placeDiagram(editor, n);
        editor.EventOnClickSaveButton();
        if (!editor.message().startsWith(QStringLiteral("Saved"))) {
            std::fprintf(stderr, "%s\n", qPrintable(editor.message()));
            return 1;
        }
        editor.EventOnClickCreateBitmap();
        if (!editor.message().startsWith(QStringLiteral("Exported"))) {
            std::fprintf(stderr, "%s\n", qPrintable(editor.message()));
            return 1;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

int check(const QString& dir) {
    const QString path = QDir(dir).filePath(Name + QStringLiteral(".json"));
    QString error;
    const auto bytes = HandleTextFile::ReadBytes(path, &error);
    if (!bytes) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    MojiDiagramJson d;
    const FileResult r = DiagramFolder(dir).loadDiagram(Name, &d);
    const auto n = r.ok ? sequenceOf(d) : std::nullopt;
    if (!n) {
        std::printf("not a diagram of this program: %s\n", qPrintable(r.message));
        return 1;
    }
    // Whole: byte for byte the diagram its number names.
    MojiEditor editor(dir, QDir(dir).filePath(QStringLiteral("patterns")));
    placeDiagram(editor, *n);
    if (QByteArray::fromStdString(editor.diagram().ConvertToJson()) + '\n' != *bytes) {
        std::printf("diagram %d is not whole\n", *n);
        return 1;
    }
    for (int i = 0;; ++i) {
        const QString png = QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(Name).arg(i));
        if (!QFileInfo::exists(png))
            break;
        const auto picture = HandleTextFile::ReadBytes(png, &error);
        if (!picture || !bitmapFromPNG(*picture, MojiDiagram::DefaultBitmapResolution, &error)) {
            std::printf("%s: %s\n", qPrintable(QFileInfo(png).fileName()), qPrintable(error));
            return 1;
        }
    }
    std::printf("%d\n", *n);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("save"))
        return save(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("check"))
        return check(args[2]);
    if (args.size() == 3 && args[1] == QLatin1String("clean")) {
        std::printf("%d\n", HandleTextFile::RemoveInterruptedWrites(args[2]));
        return 0;
    }
    std::fputs("usage: sseugi-diagram-savestress save DIR | check DIR | clean DIR\n", stderr);
    return 2;
}
