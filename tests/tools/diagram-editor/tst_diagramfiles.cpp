// The tool's files and its two screens' controllers: names, atomic saves, loads that fail
// without losing work, bitmaps on disk, the easel, and patterns the course accepts.
#include "core/ContentChecker.h"
#include "io/DiagramFiles.h"
#include "io/HandleTextFile.h"
#include "model/CanvasFrame.h"
#include "ui/EditorRunner.h"
#include "ui/MojiEasel.h"
#include "ui/MojiEditor.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace sseugi::Prototype;

namespace {

// Every file under dir, relative to it, sorted.
QStringList filesUnder(const QString& dir) {
    QStringList out;
    // Hidden and System bring in dot files and, on Unix, FIFOs, so a leftover such as
    // ".a.json.saving-123" shows up in the comparisons. Directories are not listed: an empty
    // folder gives an empty list.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    // QDirIterator promises no order, and the tests compare the result with literal lists.
    out.sort();
    return out;
}

// A file that can't be opened reads as empty, the same as an empty file. Callers compare the bytes
// or parse them, so a missing file fails there.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rebuilds the tree by relative path, making each file's parent folder first because QFile::copy
// does not. QFile::copy also refuses to overwrite, so the target must not hold these files yet.
// Hidden files and empty folders are left out.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        if (!QDir().mkpath(QFileInfo(dst).absolutePath()) || !QFile::copy(src, dst))
            return false;
    }
    return true;
}

// Three strokes placed as an author would on a canvas view of side 400.
void placeThreeStrokes(MojiEditor& e) {
    const double side = 400;
    // Each stroke is its start and end point in view pixels, y down from the top: a vertical at x
    // 160 and two bars running right from it at y 150 and 250. Several tests compute expected
    // values from these numbers, so changing one means reworking their cells and coordinates.
    const double strokes[3][2][2] = {
        {{160, 40}, {160, 360}}, {{160, 150}, {260, 150}}, {{160, 250}, {260, 250}}};
    for (int s = 0; s < 3; ++s) {
        // The first press on an empty diagram opens a stroke by itself, so the button is pressed
        // only between strokes: two presses for three strokes.
        if (s)
            e.EventOnClickAddStrokeButton();
        for (const auto& p : strokes[s])
            e.EventPointerDownOnCanvas(p[0], p[1], side);
    }
}

// Member order matters. The two paths are built from dir and the editor from the paths, so dir
// must come first; on destruction the editor goes before the temporary tree is deleted. The two
// folders are not created here: a test that plants files calls mkpath itself, and the others show
// that the tool makes the folder when it writes.
struct Fixture {
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("Assets/Prototype/Resources"));
    QString patterns = dir.filePath(QStringLiteral("Patterns"));
    MojiEditor editor{folder, patterns};
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot once for each row that the
// slot of the same name ending in _data adds. Every test builds its own temporary directory if it
// needs files, so none relies on what an earlier one left.
class TestDiagramFiles : public QObject {
    Q_OBJECT

private slots:
    void pngRoundTrip_data();
    void pngRoundTrip();
    void pngOfTheFirstCellIsItsBottomLeftPixel();

    void saveWritesTheDiagramFileInTheFolder();
    void saveReplacesTheFileWhole();
    void saveRefusesToWriteThroughALink();
    void saveRemovesOnlyWhatInterruptedSavesLeft();
    void badNamesWriteNothing_data();
    void badNamesWriteNothing();
    void failedLoadKeepsTheWork_data();
    void failedLoadKeepsTheWork();
    void loadReplacesTheDrawing();

    void nameOptionIsTheToolsBeforeThePlatformSeesIt_data();
    void nameOptionIsTheToolsBeforeThePlatformSeesIt();
    void screenshotOnlyToARegularOrNewFile_data();
    void screenshotOnlyToARegularOrNewFile();
    void exportWritesOneBitmapPerStroke();
    void noMoreStrokesThanTheEditorLoads();
    void exportOfAnEmptyDiagramWritesNothing();
    void typedWidth_data();
    void typedWidth();
    void sliderWidth();

    void easelStrokeOfSevenPoints();
    void easelComparesWithTheReference();

    void exportedPatternIsAcceptedByTheCourse();
    void patternExportNeedsTwoPointsPerStroke();
};

void TestDiagramFiles::pngRoundTrip_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("seed");
    // The seed also sets the density: seed 1 fills about one cell in seven, any other about one in
    // two.
    QTest::newRow("8, sparse") << 8 << 1;
    QTest::newRow("8, dense") << 8 << 2;
    QTest::newRow("128") << 128 << 3;
}

void TestDiagramFiles::pngRoundTrip() {
    QFETCH(int, resolution);
    QFETCH(int, seed);
    Bitmap b(size_t(resolution * resolution));
    // Unsigned arithmetic wraps around by definition, so a seed gives the same cells on every run
    // and a failing row can be repeated.
    unsigned x = unsigned(seed) * 2654435761u;
    for (int& c : b) {
        x = x * 1103515245u + 12345u;
        // The low bits of such a generator repeat quickly (bit 0 just alternates), so the cell is
        // taken from bit 16 up. Bit 16 repeats after 131072 steps, well beyond the 16384 cells of
        // the largest bitmap.
        c = (x >> 16) % (seed == 1 ? 7 : 2) == 0 ? 1 : 0;
    }
    const QByteArray png = ConvertBitmapToPNG(b, resolution);
    QVERIFY(png.startsWith("\x89PNG"));
    QString error;
    const auto back = bitmapFromPNG(png, resolution, &error);
    QVERIFY2(back, qPrintable(error));
    QCOMPARE(*back, b);
    // Only black and white, opaque.
    const QImage img = QImage::fromData(png, "PNG");
    for (int y = 0; y < resolution; ++y)
        for (int xx = 0; xx < resolution; ++xx) {
            const QRgb p = img.pixel(xx, y);
            QVERIFY(p == 0xFF000000 || p == 0xFFFFFFFF);
        }
    // A picture whose size differs from the resolution asked for must be refused, not scaled or
    // read in part; so must bytes that are no picture at all.
    QVERIFY(!bitmapFromPNG(png, resolution * 2, &error));
    QVERIFY(!bitmapFromPNG("not a picture", resolution, &error));
}

// The round trip above would also pass if writer and reader both had the rows upside down. This
// test pins the orientation by reading the PNG with QImage alone.
void TestDiagramFiles::pngOfTheFirstCellIsItsBottomLeftPixel() {
    Bitmap b(64, 0);
    b[0] = 1;
    const QImage img = QImage::fromData(ConvertBitmapToPNG(b, 8), "PNG");
    QCOMPARE(img.size(), QSize(8, 8));
    // QImage counts rows from the top, the bitmap from the bottom, so cell 0 of an 8 by 8 bitmap
    // is pixel (0, 7). The other 63 pixels must be white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            QCOMPARE(img.pixel(x, y), x == 0 && y == 7 ? 0xFF000000u : 0xFFFFFFFFu);
}

void TestDiagramFiles::saveWritesTheDiagramFileInTheFolder() {
    Fixture f;
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickSaveButton();
    // The listing covers the whole temporary directory, hidden files included, so it also shows
    // that the save left no temporary file behind and wrote nothing elsewhere. The folder did not
    // exist before: the save made it.
    QCOMPARE(filesUnder(f.dir.path()), QStringList{"Assets/Prototype/Resources/a.json"});
    const QByteArray text = readAll(f.folder + QStringLiteral("/a.json"));
    QVERIFY(text.endsWith("}\n"));
    const auto d = MojiDiagram::ParseJson(text.toStdString(), nullptr);
    QVERIFY(d);
    QCOMPARE(d->strokes.size(), size_t(3));
    // The first point: x 160 of 400 is 0.4 across, -0.1 from the middle; y 40 of 400 from the top
    // is 0.4 above the middle.
    QVERIFY(std::abs(d->strokes[0].points[0].x + 0.1f) < 1e-6f);
    QVERIFY(std::abs(d->strokes[0].points[0].y - 0.4f) < 1e-6f);
    QVERIFY(f.editor.message().contains(QStringLiteral("Saved")));
}

void TestDiagramFiles::saveReplacesTheFileWhole() {
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    const QString path = f.folder + QStringLiteral("/a.json");
    QVERIFY(HandleTextFile::WriteString(QStringLiteral("old"), path));
    // A second name for the old file: a save that rewrote the file in place would change it too;
    // one that writes a new file and renames it over the old name leaves it alone.
    const QString keep = f.dir.filePath(QStringLiteral("keep"));
    // A hard link gives the same file a second name, which works only within one filesystem; both
    // names are in the temporary directory.
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(keep).constData()) == 0);
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickSaveButton();
    // WriteString was given "old" without a line end; the newline here is the one it adds.
    QCOMPARE(readAll(keep), QByteArray("old\n"));
    QVERIFY(MojiDiagram::ParseJson(readAll(path).toStdString(), nullptr));
    QCOMPARE(filesUnder(f.folder), QStringList{"a.json"});
}

void TestDiagramFiles::saveRemovesOnlyWhatInterruptedSavesLeft() {
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    // The id of a process that has ended, as a kill leaves behind.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForStarted());
    // The id has to be read while QProcess still knows the process, so between waitForStarted and
    // waitForFinished. Waiting for the end also matters: a child that has exited but not been
    // collected still holds its id and would look alive.
    const QString gonePid = QString::number(gone.processId());
    QVERIFY(gone.waitForFinished());
    // Both names belong to files other than the c.json saved below, so the clean-up has to go over
    // the folder and not just look for leftovers of the file being written.
    const QStringList left{".a.json.saving-" + gonePid, ".b_0.png.saving-" + gonePid};
    // Files an author or another tool may have made, and one of a writer still at work (pid 1).
    const QStringList kept{"a.json.backup", "a.json.AbCdEf", ".a.json.saving-1",
                           ".a.json.saving-" + gonePid + "x", "a.json.saving-" + gonePid};
    for (const QString& n : left + kept)
        QVERIFY(HandleTextFile::WriteString(QStringLiteral("someone's"), f.folder + '/' + n));
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("c"));
    f.editor.EventOnClickSaveButton();
    QVERIFY2(f.editor.message().startsWith(QStringLiteral("Saved")),
             qPrintable(f.editor.message()));
    // Sorted again after c.json is added, because filesUnder returns its list sorted.
    QStringList expected = kept;
    expected << "c.json";
    expected.sort();
    QCOMPARE(filesUnder(f.folder), expected);
    for (const QString& n : kept)
        QCOMPARE(readAll(f.folder + '/' + n), QByteArray("someone's\n"));
}

void TestDiagramFiles::saveRefusesToWriteThroughALink() {
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    const QString outside = f.dir.filePath(QStringLiteral("outside.txt"));
    QVERIFY(HandleTextFile::WriteString(QStringLiteral("keep me"), outside));
    // On Unix this makes a symbolic link, so opening a.json for writing would change outside.txt.
    QVERIFY(QFile::link(outside, f.folder + QStringLiteral("/a.json")));
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickSaveButton();
    QCOMPARE(readAll(outside), QByteArray("keep me\n"));
    // A save that renamed a new file over the link would leave outside.txt alone as well. It is
    // the message that shows the save was refused because of the link.
    QVERIFY(f.editor.message().contains(QStringLiteral("link")));
}

// The second column is a part of the message the editor must show, so each row checks the reason
// for the refusal and not just that there was one.
void TestDiagramFiles::badNamesWriteNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("empty") << ""
                           << "Type a file name";
    QTest::newRow("dot dot") << ".."
                             << "not a file name";
    QTest::newRow("up and out") << "../../escaped"
                                << "'/'";
    QTest::newRow("absolute") << "/tmp/escaped"
                              << "'/'";
    QTest::newRow("backslash") << "a\\b"
                               << "'\\'";
    QTest::newRow("line break") << "a\nb"
                                << "control characters";
    // The usual Linux filesystems allow 255 bytes in a file name, so 300 letters are too many even
    // before the extension is added.
    QTest::newRow("too long") << QString(300, 'a') << "too long";
}

void TestDiagramFiles::badNamesWriteNothing() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    Fixture f;
    placeThreeStrokes(f.editor);
    const std::string before = f.editor.diagram().ConvertToJson();
    f.editor.setFileName(name);
    // Save, bitmap export and load must all refuse the name for the same reason. The message is
    // checked after each call, since the next one may replace it.
    for (auto op : {&MojiEditor::EventOnClickSaveButton, &MojiEditor::EventOnClickCreateBitmap,
                    &MojiEditor::EventOnClickLoadButton}) {
        (f.editor.*op)();
        QVERIFY2(f.editor.message().contains(why), qPrintable(f.editor.message()));
    }
    QCOMPARE(filesUnder(f.dir.path()), QStringList{});
    // /tmp is shared, so an escaped.json made there by something else may exist already. It counts
    // as a failure only if it was changed within the last minute, which is when this test could
    // have written it.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped.json")) ||
            QFileInfo(QStringLiteral("/tmp/escaped.json")).lastModified() <
                QDateTime::currentDateTime().addSecs(-60));
    QCOMPARE(f.editor.diagram().ConvertToJson(), before);
}

// The kind picks what the test puts at a.json before loading; "missing" matches no branch there,
// so nothing is created. The second column is a part of the expected message.
void TestDiagramFiles::failedLoadKeepsTheWork_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing"
                             << "does not exist";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    // Opening a FIFO for reading waits until someone opens it for writing, so the kind of file has
    // to be known before the load opens it; otherwise this row would hang.
    QTest::newRow("fifo") << "fifo"
                          << "not a regular file";
    QTest::newRow("not JSON") << "garbage"
                              << "not a diagram";
    QTest::newRow("JSON of something else") << "other"
                                            << "not a diagram";
    QTest::newRow("too large") << "large"
                               << "larger than";
    // Far under the size limit, but building it would hold the tool for minutes.
    QTest::newRow("more strokes than a letter has")
        << "strokes"
        << "is not a diagram: it has 20000 strokes, and a letter has at most 10";
    QTest::newRow("a stroke of more points than a stroke has")
        << "points"
        << "is not a diagram: strokes[1] has 50000 points, and a stroke has at most 1000";
}

void TestDiagramFiles::failedLoadKeepsTheWork() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    Fixture f;
    QVERIFY(QDir().mkpath(f.folder));
    const QString path = f.folder + QStringLiteral("/a.json");
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == QLatin1String("garbage"))
        QVERIFY(HandleTextFile::WriteString(QStringLiteral("{\"strokes\": [{"), path));
    else if (kind == QLatin1String("other"))
        QVERIFY(HandleTextFile::WriteString(QStringLiteral("{\"lessons\": []}"), path));
    else if (kind == QLatin1String("strokes")) {
        // Every stroke has two valid points, so the number of strokes is the one thing wrong with
        // the file.
        QString text = QStringLiteral("{\"strokes\": [");
        for (int i = 0; i < 20000; ++i)
            text += QStringLiteral("%1{\"points\": [{\"x\": 0.1, \"y\": 0.2}, {\"x\": 0.3, "
                                   "\"y\": 0.4}]}")
                        .arg(i ? QStringLiteral(",") : QString());
        QVERIFY(HandleTextFile::WriteString(text + QStringLiteral("]}"), path));
    } else if (kind == QLatin1String("points")) {
        // The first point is written here and the loop adds 49999 more, each with its comma, which
        // makes 50000. The stroke before it is empty, so the message has to name strokes[1] and
        // not simply the first one.
        QString points = QStringLiteral("{\"x\": 0.1, \"y\": 0.2}");
        for (int i = 1; i < 50000; ++i)
            points += QStringLiteral(", {\"x\": 0.1, \"y\": 0.2}");
        QVERIFY(HandleTextFile::WriteString(
            QStringLiteral("{\"strokes\": [{\"points\": []}, {\"points\": [%1]}]}").arg(points),
            path));
    } else if (kind == QLatin1String("large")) {
        // Resizing sets the length without writing the content. One byte over the limit is enough,
        // and the load must refuse by size whatever the bytes are.
        QFile big(path);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(HandleTextFile::MaxReadBytes + 1));
    }
    // The drawing is made and its JSON taken before the load, so the comparison below catches a
    // load that clears or partly fills the diagram before it finds the error.
    placeThreeStrokes(f.editor);
    const std::string before = f.editor.diagram().ConvertToJson();
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickLoadButton();
    QVERIFY2(f.editor.message().contains(why), qPrintable(f.editor.message()));
    QVERIFY(f.editor.message().startsWith(QStringLiteral("Not loaded")));
    QCOMPARE(f.editor.diagram().ConvertToJson(), before);
    QCOMPARE(f.editor.strokeCount(), 3);
}

void TestDiagramFiles::loadReplacesTheDrawing() {
    Fixture f;
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickSaveButton();
    // Taken before Clear empties the diagram. Both sides are compared in normalized form, the one
    // that does not depend on the canvas size.
    const auto saved = f.editor.diagram().GenerateNormalizedDiagram();
    f.editor.EventOnClickClearButton();
    QCOMPARE(f.editor.strokeCount(), 0);
    f.editor.EventPointerDownOnCanvas(10, 10, 400); // work in progress, replaced by the load
    f.editor.EventOnClickLoadButton();
    // Loading twice shows that a load replaces what is there: if it appended, there would be six
    // strokes, not three.
    f.editor.EventOnClickLoadButton();
    QCOMPARE(f.editor.strokeCount(), 3);
    const auto loaded = f.editor.diagram().GenerateNormalizedDiagram();
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(loaded.strokes[i].points.size(), saved.strokes[i].points.size());
        for (size_t j = 0; j < saved.strokes[i].points.size(); ++j) {
            QVERIFY(std::abs(loaded.strokes[i].points[j].x - saved.strokes[i].points[j].x) < 1e-6f);
            QVERIFY(std::abs(loaded.strokes[i].points[j].y - saved.strokes[i].points[j].y) < 1e-6f);
        }
    }
}

void TestDiagramFiles::noMoreStrokesThanTheEditorLoads() {
    Fixture f;
    // Two rounds more than the limit: with a limit of 10, the button is refused at i = 10 and i =
    // 11, while the points of those rounds are still pressed.
    for (int i = 0; i < MojiDiagram::MaxStrokes + 2; ++i) {
        if (i)
            f.editor.EventOnClickAddStrokeButton();
        f.editor.EventPointerDownOnCanvas(20 + 10 * i, 40, 400);
        f.editor.EventPointerDownOnCanvas(20 + 10 * i, 360, 400);
    }
    QCOMPARE(f.editor.strokeCount(), MojiDiagram::MaxStrokes);
    // The last refusal is followed by two more presses, so this also shows that placing points
    // does not wipe the message.
    QCOMPARE(f.editor.message(), QStringLiteral("No new stroke: a letter has at most 10 strokes."));
    // The refused strokes' points went on the last stroke; what is saved loads again whole.
    f.editor.setFileName(QStringLiteral("full"));
    f.editor.EventOnClickSaveButton();
    f.editor.EventOnClickClearButton();
    f.editor.EventOnClickLoadButton();
    QVERIFY2(f.editor.message().startsWith(QStringLiteral("Loaded 10 strokes")),
             qPrintable(f.editor.message()));
    QCOMPARE(f.editor.strokeCount(), MojiDiagram::MaxStrokes);
    // The last stroke has its own two points and two from each of the two refused rounds: 2 + 2 *
    // 2 = 6.
    QCOMPARE(f.editor.diagram().strokes().back().PointCount(), 6);
}

void TestDiagramFiles::nameOptionIsTheToolsBeforeThePlatformSeesIt_data() {
    QTest::addColumn<QStringList>("args"); // after the program's name
    QTest::addColumn<QStringList>("left"); // what the platform and the parser get
    QTest::addColumn<QString>("name");     // null: no name given
    // A null string stands for "no name given" and is distinct from the empty string in the
    // "--name=" row, which is a name that was given but is empty. The test tells them apart with
    // isNull().
    const QString none;
    QTest::newRow("--name N") << QStringList{"--name", "ka"} << QStringList{} << "ka";
    QTest::newRow("among other options")
        << QStringList{"--folder", "/tmp/d", "--name", "Hiragana-ka", "--screen", "easel"}
        << QStringList{"--folder", "/tmp/d", "--screen", "easel"} << "Hiragana-ka";
    QTest::newRow("--name=N") << QStringList{"-platform", "xcb", "--name=ka"}
                              << QStringList{"-platform", "xcb"} << "ka";
    // The X11 platform's own spelling would otherwise be taken as the window's class name.
    QTest::newRow("-name N") << QStringList{"-name", "ka"} << QStringList{} << "ka";
    QTest::newRow("the last one counts")
        << QStringList{"--name", "a", "--name", "b"} << QStringList{} << "b";
    QTest::newRow("an empty name") << QStringList{"--name="} << QStringList{} << "";
    QTest::newRow("no name") << QStringList{"--folder", "d"} << QStringList{"--folder", "d"}
                             << none;
    QTest::newRow("without its value: for the parser to report")
        << QStringList{"--folder", "d", "--name"} << QStringList{"--folder", "d", "--name"} << none;
    QTest::newRow("another option that starts alike")
        << QStringList{"--names", "x"} << QStringList{"--names", "x"} << none;
    QTest::newRow("after the end of the options")
        << QStringList{"--", "--name", "x"} << QStringList{"--", "--name", "x"} << none;
}

void TestDiagramFiles::nameOptionIsTheToolsBeforeThePlatformSeesIt() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, left);
    QFETCH(QString, name);
    QByteArrayList bytes{"sseugi-diagram-editor"};
    for (const QString& a : args)
        bytes << a.toLocal8Bit();
    std::vector<char*> argv;
    // argv points into the byte arrays, so bytes must outlive it and not change from here on. The
    // loop takes references because a copy's buffer would be gone after its round.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    // The C convention ends argv with a null pointer that argc does not count.
    argv.push_back(nullptr);
    int argc = int(bytes.size());
    // The call removes the option by closing the gap in argv and lowering argc. For "--name ka",
    // argc goes from 3 to 1 and rest below is empty.
    const std::optional<QString> got = takeNameOption(argc, argv.data());
    QStringList rest;
    for (int i = 1; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[size_t(i)]);
    QCOMPARE(rest, left);
    // The terminating null has to move down with the arguments, since code that walks argv may
    // stop at the null instead of counting.
    QCOMPARE(argv[size_t(argc)], nullptr);
    QCOMPARE(got.has_value(), !name.isNull());
    if (got)
        QCOMPARE(*got, name);
}

// The status is the tool's exit code, and the message is the end of the line it prints to stderr
// when it refuses.
void TestDiagramFiles::screenshotOnlyToARegularOrNewFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // on stderr
    QTest::newRow("new file") << "new" << 0 << "";
    QTest::newRow("FIFO nobody reads") << "fifo" << 2 << "it is not a regular file";
    QTest::newRow("directory") << "directory" << 2 << "it is not a regular file";
    QTest::newRow("link") << "link" << 2 << "it is a link";
}

void TestDiagramFiles::screenshotOnlyToARegularOrNewFile() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, message);
    Fixture f;
    const QString target = f.dir.filePath(QStringLiteral("shot.png"));
    // A new file needs no preparation, so "new" has no branch. The link points to a file that does
    // not exist: a check that follows links would find nothing there and take the target for a new
    // file.
    if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    else if (kind == "directory")
        QVERIFY(QDir().mkdir(target));
    else if (kind == "link")
        QVERIFY(QFile::link(f.dir.filePath(QStringLiteral("elsewhere.png")), target));
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    // The real program is run because a screenshot needs a GUI application, which this test's own
    // main does not create. The offscreen platform lets it run without a display.
    p.start(SSEUGI_BIN_DIR "/sseugi-diagram-editor",
            {"-platform", "offscreen", "--folder", f.folder, "--screenshot", target});
    // A tool that waited on the FIFO is killed at the time limit and reads as a crash.
    if (!p.waitForFinished(30000))
        p.kill();
    // Returns at once if the tool has ended already. After a kill it waits for the end, so that
    // the exit status below is final.
    p.waitForFinished();
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QVERIFY2(p.exitCode() == status, qPrintable(err));
    if (status == 0) {
        QVERIFY(!QImage(target).isNull());
    } else {
        QVERIFY2(err.contains(
                     QStringLiteral("could not save screenshot to %1: %2").arg(target, message)),
                 qPrintable(err));
    }
}

void TestDiagramFiles::exportWritesOneBitmapPerStroke() {
    Fixture f;
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickCreateBitmap();
    QCOMPARE(filesUnder(f.folder), (QStringList{"a_0.png", "a_1.png", "a_2.png"}));
    // The editor hands out its diagram as const; the cast lets the test call
    // GenerateBitmapOfStroke and compare the files with the diagram's own bitmaps.
    MojiDiagram& d = const_cast<MojiDiagram&>(f.editor.diagram());
    for (int i = 0; i < 3; ++i) {
        QString error;
        const auto b = bitmapFromPNG(readAll(f.folder + QStringLiteral("/a_%1.png").arg(i)),
                                     MojiDiagram::DefaultBitmapResolution, &error);
        QVERIFY2(b, qPrintable(error));
        QCOMPARE(*b, d.GenerateBitmapOfStroke(i));
    }
    // The vertical stroke at x = 0.4 of the width covers the cell there half-way up and not the
    // one at 0.6, where only the bars reach.
    const auto first = bitmapFromPNG(readAll(f.folder + QStringLiteral("/a_0.png")), 128, nullptr);
    // A cell's index is row * 128 + column, rows counted from the bottom. Row 64 is half-way up;
    // 0.4 * 128 = 51.2 gives column 51, and column 77 lies just past 0.6 * 128 = 76.8.
    QCOMPARE((*first)[64 * 128 + 51], 1);
    QCOMPARE((*first)[64 * 128 + 77], 0);
    const auto second = bitmapFromPNG(readAll(f.folder + QStringLiteral("/a_1.png")), 128, nullptr);
    // The upper bar: y 150 of 400 from the top is row 80 of 128 from the bottom.
    QCOMPARE((*second)[80 * 128 + 77], 1);
    // Row 48 is where the lower bar runs: y 250 of 400 from the top is 150 / 400 * 128 = 48 from
    // the bottom. That bar is the third stroke, so it must be missing from the second one's
    // picture.
    QCOMPARE((*second)[48 * 128 + 77], 0);
    // An empty stroke after the last one exports as a blank picture, not a crash.
    f.editor.EventOnClickAddStrokeButton();
    // The second export writes a_0 to a_2 over the files already there and adds a_3 for the empty
    // stroke.
    f.editor.EventOnClickCreateBitmap();
    const auto blank = bitmapFromPNG(readAll(f.folder + QStringLiteral("/a_3.png")), 128, nullptr);
    QVERIFY(blank);
    QCOMPARE(*blank, Bitmap(128 * 128, 0));
}

void TestDiagramFiles::exportOfAnEmptyDiagramWritesNothing() {
    Fixture f;
    f.editor.setFileName(QStringLiteral("a"));
    f.editor.EventOnClickCreateBitmap();
    QCOMPARE(filesUnder(f.dir.path()), QStringList{});
    QVERIFY(f.editor.message().contains(QStringLiteral("no stroke")));
    // Unlike the bitmap export, a save accepts an empty diagram, and the file it writes must parse
    // back as one with no strokes.
    f.editor.EventOnClickSaveButton();
    const auto d = MojiDiagram::ParseJson(readAll(f.folder + "/a.json").toStdString(), nullptr);
    QVERIFY(d && d->strokes.empty());
}

void TestDiagramFiles::typedWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("width"); // 0: refused
    QTest::newRow("accepted") << "0.2" << 0.2f;
    QTest::newRow("zero") << "0" << 0.f;
    QTest::newRow("above 1") << "3" << 0.f;
    QTest::newRow("not a number") << "thin" << 0.f;
    // Qt reads "inf" as a valid number, so a check that the text converts is not enough; the range
    // has to be checked too.
    QTest::newRow("infinite") << "inf" << 0.f;
}

void TestDiagramFiles::typedWidth() {
    QFETCH(QString, text);
    QFETCH(float, width);
    Fixture f;
    placeThreeStrokes(f.editor);
    QSignalSpy widthSpy(&f.editor, &MojiEditor::widthChanged);
    f.editor.EventOnEndEditWidth(text);
    // A refused text leaves the width as it was, which in a new editor is the starting width.
    const float expected = width ? width : MojiEditor::StartStrokeWidth;
    QCOMPARE(f.editor.strokeWidth(), expected);
    QCOMPARE(f.editor.diagram().strokeWidth(), expected);
    // The strokes were drawn before the width changed, so this shows that existing lines get the
    // new width as well.
    QCOMPARE(f.editor.diagram().strokes()[0].lines()[0].width(), expected * CanvasUnits);
    // Six digits hide the float's rounding: 0.2f as a double is about 0.200000003 and prints as
    // "0.2".
    QCOMPARE(f.editor.widthText(), QString::number(double(expected), 'g', 6));
    QVERIFY(widthSpy.count() >= 1); // the field shows the width in force either way
    if (!width)
        QVERIFY2(f.editor.message().contains(QStringLiteral("stays")),
                 qPrintable(f.editor.message()));
}

void TestDiagramFiles::sliderWidth() {
    Fixture f;
    placeThreeStrokes(f.editor);
    f.editor.EventOnValueChangedWidthSlider(0.25);
    QCOMPARE(f.editor.strokeWidth(), 0.25f);
    QCOMPARE(f.editor.widthText(), QStringLiteral("0.25"));
    QCOMPARE(f.editor.diagram().GetStrokeWidthInUnits(), 250.f);
    // NaN compares false with everything, so a test for "below the minimum or above the maximum"
    // would let it through. The width has to stay at 0.25.
    f.editor.EventOnValueChangedWidthSlider(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(f.editor.strokeWidth(), 0.25f);
}

void TestDiagramFiles::easelStrokeOfSevenPoints() {
    QTemporaryDir dir;
    MojiEasel easel(dir.path());
    easel.EventPointerDownOnCanvas(100, 100, 400);
    for (int i = 1; i <= 5; ++i)
        easel.EventDragOnCanvas(100 + 20 * i, 100, 400);
    easel.EventPointerUpOnCanvas(220, 100, 400);
    QCOMPARE(easel.strokeCount(), 1);
    // One point from the press, five from the drags at x 120 to 200, and one from the release at
    // 220.
    QCOMPARE(easel.diagram().strokes()[0].PointCount(), 7);
    QVERIFY(!easel.diagram().strokes()[0].pointsVisible());
    QVERIFY(std::count(easel.lastBitmap().begin(), easel.lastBitmap().end(), 1) > 0);
    QVERIFY(easel.bitmapPreview().startsWith(QStringLiteral("data:image/png;base64,")));
    QVERIFY(easel.message().contains(QStringLiteral("no reference")));
    // The next press starts a second stroke, whose bitmap is the one computed on release.
    easel.EventPointerDownOnCanvas(100, 300, 400);
    easel.EventPointerUpOnCanvas(100, 300, 400);
    QCOMPARE(easel.strokeCount(), 2);
    // A release where the press was still adds its point, so a tap gives a stroke of two equal
    // points and not one that is too short to draw.
    QCOMPARE(easel.diagram().strokes()[1].PointCount(), 2);
    MojiDiagram& d = const_cast<MojiDiagram&>(easel.diagram());
    QCOMPARE(easel.lastBitmap(), d.GenerateBitmapOfStroke(1));
    easel.EventOnClickDeleteStrokeButton();
    QCOMPARE(easel.strokeCount(), 1);
    easel.EventOnClickClearButton();
    QCOMPARE(easel.strokeCount(), 0);
    // A drag or release without a press adds nothing.
    easel.EventDragOnCanvas(10, 10, 400);
    easel.EventPointerUpOnCanvas(10, 10, 400);
    QCOMPARE(easel.strokeCount(), 0);
}

void TestDiagramFiles::easelComparesWithTheReference() {
    Fixture f;
    f.editor.EventOnEndEditWidth(QStringLiteral("0.1")); // the easel's width
    placeThreeStrokes(f.editor);
    f.editor.setFileName(QStringLiteral("ya"));
    f.editor.EventOnClickCreateBitmap();
    MojiEasel easel(f.folder);
    easel.setReferenceName(QStringLiteral("nothing"));
    easel.EventOnClickLoadReferenceButton();
    // A reference that isn't there adds no data set, not even an empty one.
    QVERIFY(easel.dataSets().empty());
    easel.setReferenceName(QStringLiteral("ya"));
    easel.EventOnClickLoadReferenceButton();
    QCOMPARE(easel.dataSets().size(), size_t(1));
    QCOMPARE(easel.dataSets()[0]._strokeBitmaps.size(), size_t(3));
    // The same vertical stroke as the reference's first: a full overlap.
    easel.EventPointerDownOnCanvas(160, 40, 400);
    // Each stroke drawn is compared with the reference stroke of the same position: the first with
    // ya_0.png, the second with ya_1.png.
    easel.EventPointerUpOnCanvas(160, 360, 400);
    QVERIFY2(easel.message().contains(QStringLiteral("100% overlap")), qPrintable(easel.message()));
    // A stroke drawn where the second one is not: little overlap.
    easel.EventPointerDownOnCanvas(300, 300, 400);
    easel.EventPointerUpOnCanvas(380, 380, 400);
    // The space before the 0 matters: without it, "100% overlap" or "10% overlap" would match as
    // well.
    QVERIFY2(easel.message().contains(QStringLiteral(" 0% overlap")), qPrintable(easel.message()));
    // The third stroke uses up the last reference bitmap; the fourth has nothing to be compared
    // with, and the message must say so.
    easel.EventPointerDownOnCanvas(10, 10, 400);
    easel.EventPointerUpOnCanvas(20, 20, 400);
    easel.EventPointerDownOnCanvas(30, 10, 400);
    easel.EventPointerUpOnCanvas(40, 20, 400);
    QVERIFY2(easel.message().contains(QStringLiteral("only 3 strokes")),
             qPrintable(easel.message()));
}

void TestDiagramFiles::exportedPatternIsAcceptedByTheCourse() {
    QTemporaryDir dir;
    const QString content = dir.filePath(QStringLiteral("content"));
    // The export below overwrites a pattern in place, so the test works on a copy of the course's
    // content.
    QVERIFY(copyTree(QStringLiteral(SSEUGI_CONTENT_DIR), content));
    const QString patterns = content + QStringLiteral("/Patterns");
    // Read before the export, which writes to this same path.
    const QByteArray original = readAll(patterns + QStringLiteral("/Hangul/h.json"));
    MojiEditor editor(dir.filePath(QStringLiteral("out")), patterns);
    editor.setPatternName(QStringLiteral("Hangul/h"));
    editor.EventOnClickImportPatternButton();
    QVERIFY2(editor.strokeCount() > 1, qPrintable(editor.message()));
    editor.EventOnClickExportPatternButton();
    QVERIFY2(editor.message().startsWith(QStringLiteral("Exported")), qPrintable(editor.message()));
    const QByteArray exported = readAll(patterns + QStringLiteral("/Hangul/h.json"));
    // If the bytes were equal, the file might not have been written at all and the comparison
    // below would prove nothing.
    QVERIFY(exported != original); // rewritten, by this tool's writer
    const auto a = parseCoursePattern(original.toStdString(), nullptr);
    const auto b = parseCoursePattern(exported.toStdString(), nullptr);
    QVERIFY(a && b);
    QCOMPARE(b->id, a->id);
    QCOMPARE(b->strokes.size(), a->strokes.size());
    for (size_t i = 0; i < a->strokes.size(); ++i) {
        // Whether a line is closed is not visible from its points, so the editor has to carry it
        // from the import to the export.
        QCOMPARE(b->strokes[i].closedLine, a->strokes[i].closedLine);
        for (size_t j = 0; j < a->strokes[i].points.size(); ++j) {
            QVERIFY(std::abs(b->strokes[i].points[j].x - a->strokes[i].points[j].x) <= 1e-6f);
            QVERIFY(std::abs(b->strokes[i].points[j].y - a->strokes[i].points[j].y) <= 1e-6f);
        }
    }
    // Checks the whole copied content with the exported file in its place. This comes before New/x
    // is added, so any problem reported here is not due to that pattern.
    const auto problems = sseugi::ContentChecker::check(content, {});
    QStringList text;
    for (const auto& p : problems)
        text << p.toString();
    QVERIFY2(problems.empty(), qPrintable(text.join(QLatin1Char('\n'))));
    // A new pattern in a new script folder is named after its file.
    editor.setPatternName(QStringLiteral("New/x"));
    // The editor still holds the imported drawing. The id checked below also shows that the new
    // pattern does not keep the imported one's id.
    editor.EventOnClickClearButton();
    editor.EventPointerDownOnCanvas(10, 10, 100);
    editor.EventPointerDownOnCanvas(90, 90, 100);
    editor.EventOnClickExportPatternButton();
    const auto x = parseCoursePattern(readAll(patterns + "/New/x.json").toStdString(), nullptr);
    QVERIFY(x);
    QCOMPARE(x->id, std::string("x"));
    // The view's top-left is the unit square's top-left: y up.
    QVERIFY(std::abs(x->strokes[0].points[0].x - 0.1f) < 1e-6f);
    // On a view of side 100, y 10 from the top is 1 - 10 / 100 = 0.9. Patterns run from 0 to 1
    // from the bottom left, whereas the diagram files measure from the middle, so the two exports
    // need different conversions.
    QVERIFY(std::abs(x->strokes[0].points[0].y - 0.9f) < 1e-6f);
}

void TestDiagramFiles::patternExportNeedsTwoPointsPerStroke() {
    Fixture f;
    f.editor.setPatternName(QStringLiteral("Hangul/x"));
    f.editor.EventOnClickExportPatternButton();
    QVERIFY(f.editor.message().contains(QStringLiteral("no stroke")));
    f.editor.EventPointerDownOnCanvas(10, 10, 100);
    f.editor.EventPointerDownOnCanvas(20, 10, 100);
    f.editor.EventOnClickAddStrokeButton();
    f.editor.EventPointerDownOnCanvas(30, 10, 100);
    f.editor.EventOnClickExportPatternButton();
    // The message counts strokes from 1: the first has two points and passes, the second has one.
    QVERIFY2(f.editor.message().contains(QStringLiteral("stroke 2 has fewer than two points")),
             qPrintable(f.editor.message()));
    // A pattern name may contain a slash, as in "Hangul/x", unlike a diagram's file name, but it
    // must not lead out of the patterns folder.
    f.editor.setPatternName(QStringLiteral("../x"));
    f.editor.EventOnClickImportPatternButton();
    QVERIFY(f.editor.message().startsWith(QStringLiteral("Not imported")));
    QCOMPARE(f.editor.strokeCount(), 2);
    // Covers both refused exports: a pattern must be checked whole before any file is written.
    QCOMPARE(filesUnder(f.dir.path()), QStringList{});
}

// Creates a QCoreApplication, so the tests run without a display. The .moc file is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDiagramFiles)
#include "tst_diagramfiles.moc"
