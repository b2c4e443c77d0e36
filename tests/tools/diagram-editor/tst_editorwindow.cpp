// The tool's real window on the offscreen platform: an author places the three strokes of a
// letter by mouse, saves, clears, loads and exports, and the files on disk are the diagram's.
#include "io/DiagramFiles.h"
#include "ui/EditorRunner.h"
#include "ui/MojiEasel.h"
#include "ui/MojiEditor.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Drives the diagram editor's QML window with synthesised mouse and key events, then checks the
// C++ objects behind it, the properties of its items and the files it writes. Each test builds its
// own EditorWindow, which holds a temporary folder, the editor, the easel and the engine, and must
// see the window exposed before it sends input. Items are looked up by object name and aimed at by
// fractions of their size, so the same steps work at any window size that shows them. The import
// links the static QML plugin into the test, so that the engine can find the module.
Q_IMPORT_QML_PLUGIN(SseugiDiagramEditorPlugin)

using namespace sseugi::Prototype;

namespace {

// Searches depth first along the visual tree (childItems), not the QObject tree that findChild
// follows, because items made by QML need not be QObject children of the item that shows them. The
// first match wins and the result is null when no item has the name. The root itself must not be
// null.
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (root->objectName() == name)
        return root;
    for (QQuickItem* c : root->childItems())
        if (QQuickItem* f = findItem(c, name))
            return f;
    return nullptr;
}

// A file that can't be opened gives an empty array, so the failure shows in the caller's check of
// the content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One editor window with its own files on disk, built afresh for each test or data row so that no
// state passes between them.
class EditorWindow {
public:
    explicit EditorWindow(QSize size)
        : folder(dir.filePath(QStringLiteral("Resources"))), editor(folder, dir.path()),
          easel(folder) {
        prepareEditorEngine(engine);
        // Initial properties are applied while the root object is created, so they have to be set
        // before load. The QML side gets pointers to the two members, not copies, which lets the
        // tests read the results straight from editor and easel.
        engine.setInitialProperties({{QStringLiteral("editor"), QVariant::fromValue(&editor)},
                                     {QStringLiteral("easel"), QVariant::fromValue(&easel)}});
        engine.load(EditorWindowUrl);
        // A failed load leaves no root object. The window is then null and exposed() returns
        // false, which stops a test at its first check.
        window = engine.rootObjects().isEmpty()
                     ? nullptr
                     : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (window)
            window->resize(size);
    }
    // Saves a picture of the window for a failed test, while the members are still alive. The name
    // holds only the test function, so a later failing data row replaces the picture of an earlier
    // one.
    ~EditorWindow() {
        if (window && QTest::currentTestFailed())
            window->grabWindow().save(
                QDir::temp().filePath(QStringLiteral("sseugi-diagram-editor-%1.png")
                                          .arg(QString::fromLatin1(QTest::currentTestFunction()))));
    }
    // Has to be checked before any other helper: those use the window without testing it for null,
    // and input needs a window that is shown.
    bool exposed() const { return window && QTest::qWaitForWindowExposed(window); }
    QQuickItem* item(const QString& name) const { return findItem(window->contentItem(), name); }
    // Turns fractions of an item into a scene point, with fy running down from the item's top.
    // toPoint rounds to whole pixels, so the point can be off by half a pixel on each axis. The
    // item must exist.
    QPoint at(const QString& name, double fx, double fy) const {
        QQuickItem* it = item(name);
        return it->mapToScene(QPointF(fx * it->width(), fy * it->height())).toPoint();
    }
    void click(const QString& name) const {
        QQuickItem* it = item(name);
        // On failure QVERIFY2 returns from this helper only. The test is marked as failed, but its
        // next statement still runs.
        QVERIFY2(it && it->isVisible(), qPrintable(name));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at(name, 0.5, 0.5));
    }
    // A press and release at a point of the canvas, given as fractions of its side.
    void tapCanvas(double fx, double fy) const {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          at(QStringLiteral("MojiCanvas"), fx, fy));
    }
    void typeInto(const QString& field, const QString& text) const {
        click(field);
        // The old text is selected and erased first; otherwise the new characters would be added
        // to what the field already shows.
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        // toLatin1 gives 0 for a character outside Latin-1, so the text passed in has to stay
        // within that set.
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        QTest::keyClick(window, Qt::Key_Return);
    }

    // Members are destroyed in reverse order: the engine goes first, taking the QML objects that
    // point at editor and easel, and the folder is removed from disk last. Moving the engine above
    // the two objects would leave QML with dangling pointers.
    QTemporaryDir dir;
    QString folder;
    MojiEditor editor;
    MojiEasel easel;
    QQmlApplicationEngine engine;
    // Owned by the engine as its root object, so it is not deleted here.
    QQuickWindow* window = nullptr;
};

} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT

private slots:
    void authorPlacesSavesLoadsAndExports_data();
    void authorPlacesSavesLoadsAndExports();
    void draggingMovesThePointJustPlaced();
    void typedWidthThatIsNotANumberChangesNothing();
    void keyboardPlacesAndMovesPoints();
    void easelDrawsAStrokeAndItsBitmap();
};

void TestEditorWindow::authorPlacesSavesLoadsAndExports_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("small phone") << QSize(360, 640);
    QTest::newRow("large phone") << QSize(430, 932);
    QTest::newRow("desktop") << QSize(1024, 768);
}

void TestEditorWindow::authorPlacesSavesLoadsAndExports() {
    QFETCH(QSize, size);
    EditorWindow w(size);
    QVERIFY(w.exposed());
    // ㅑ: a long vertical, then two short bars to the right.
    const double strokes[3][2][2] = {
        {{0.4, 0.1}, {0.4, 0.9}}, {{0.4, 0.38}, {0.65, 0.38}}, {{0.4, 0.62}, {0.65, 0.62}}};
    for (int s = 0; s < 3; ++s) {
        // The first tap opens a stroke by itself, so the button is needed only before the second
        // and third.
        if (s)
            w.click(QStringLiteral("AddStrokeButton"));
        for (const auto& p : strokes[s])
            w.tapCanvas(p[0], p[1]);
    }
    QCOMPARE(w.editor.strokeCount(), 3);
    w.typeInto(QStringLiteral("FilenameInputField"), QStringLiteral("ya"));
    QCOMPARE(w.editor.fileName(), QStringLiteral("ya"));
    w.click(QStringLiteral("SaveButton"));
    // The constructor of EditorWindow only names the Resources folder and doesn't create it, so
    // this also shows that the tool makes the folder.
    QVERIFY2(QFileInfo::exists(w.folder + QStringLiteral("/ya.json")),
             qPrintable(w.editor.message()));
    // Clearing first proves that the three strokes counted after the load come from the file.
    w.click(QStringLiteral("ClearButton"));
    QCOMPARE(w.editor.strokeCount(), 0);
    w.click(QStringLiteral("LoadButton"));
    QCOMPARE(w.editor.strokeCount(), 3);
    w.click(QStringLiteral("CreateBitmapButton"));
    // The list is compared whole, so a leftover or extra file would fail too. Sorted by name, the
    // dot of ya.json comes before the underscore of the bitmaps.
    QCOMPARE(QDir(w.folder).entryList(QDir::Files),
             (QStringList{"ya.json", "ya_0.png", "ya_1.png", "ya_2.png"}));

    // The diagram file holds the points where they were placed: the canvas is one pixel in a
    // few hundred, so they land within a pixel of it.
    const QByteArray text = readAll(w.folder + QStringLiteral("/ya.json"));
    QVERIFY(text.endsWith('\n'));
    const auto d = MojiDiagram::ParseJson(text.toStdString(), nullptr);
    QVERIFY(d);
    QCOMPARE(d->strokes.size(), size_t(3));
    // One and a half pixels as a fraction of the canvas: 0.005 for a canvas 300 pixels wide. That
    // covers the rounding in at().
    const double pixel = 1.5 / w.item(QStringLiteral("MojiCanvas"))->width();
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(d->strokes[size_t(s)].points.size(), size_t(2));
        for (int p = 0; p < 2; ++p) {
            const Vec2 n = d->strokes[size_t(s)].points[size_t(p)];
            // Taps are measured from the top left with y down, the file from the centre with y up.
            // The tap at (0.4, 0.1) is therefore stored as (-0.1, 0.4).
            QVERIFY2(std::abs(n.x - (strokes[s][p][0] - 0.5)) < pixel &&
                         std::abs(n.y - (0.5 - strokes[s][p][1])) < pixel,
                     qPrintable(QStringLiteral("stroke %1 point %2 at (%3, %4)")
                                    .arg(s)
                                    .arg(p)
                                    .arg(n.x)
                                    .arg(n.y)));
        }
    }
    // Each bitmap is its stroke, rasterised from the file's points: black on white, upright.
    MojiDiagram fromFile;
    // Built from the parsed file rather than from the table of taps, because the taps were rounded
    // to pixels and the bitmaps are compared cell by cell. The stroke width was not changed in
    // this test, so the start width applies.
    fromFile.Init({500, 500}, {1000, 1000}, MojiEditor::StartStrokeWidth, false);
    fromFile.AddNormalizedStrokes(*d);
    const int r = MojiDiagram::DefaultBitmapResolution;
    for (int s = 0; s < 3; ++s) {
        QString error;
        const auto b =
            bitmapFromPNG(readAll(w.folder + QStringLiteral("/ya_%1.png").arg(s)), r, &error);
        QVERIFY2(b, qPrintable(error));
        QCOMPARE(*b, fromFile.GenerateBitmapOfStroke(s));
    }
    const QImage bar = QImage(w.folder + QStringLiteral("/ya_1.png"));
    // The upper bar lies 0.38 from the top, half-way along it is 0.525 across.
    QCOMPARE(bar.pixel(int(0.525 * r), int(0.38 * r)), 0xFF000000u);
    // Row 0.62 is where the lower bar lies and also where the upper bar would land if the image
    // were upside down. White here rules out both a flipped image and a bitmap that holds more
    // than its own stroke.
    QCOMPARE(bar.pixel(int(0.525 * r), int(0.62 * r)), 0xFFFFFFFFu);
}

void TestEditorWindow::draggingMovesThePointJustPlaced() {
    EditorWindow w(QSize(430, 932));
    QVERIFY(w.exposed());
    w.tapCanvas(0.2, 0.2);
    const QString canvas = QStringLiteral("MojiCanvas");
    // The press already places the second point; the moves then carry it from 0.5 to 0.7 in steps
    // of 0.05.
    QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, w.at(canvas, 0.5, 0.5));
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(w.window, w.at(canvas, 0.5 + 0.05 * i, 0.5));
    QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, w.at(canvas, 0.7, 0.5));
    const auto& pts = w.editor.diagram().strokes()[0].points();
    // Still two points: on the editor's canvas a drag moves a point and adds none.
    QCOMPARE(pts.size(), size_t(2));
    const auto n0 = w.editor.diagram().NormalizePositionInRect(pts[0].position());
    const auto n1 = w.editor.diagram().NormalizePositionInRect(pts[1].position());
    // The tap at (0.2, 0.2) becomes (-0.3, 0.3) and the release at (0.7, 0.5) becomes (0.2, 0),
    // with y counted upwards.
    QVERIFY(std::abs(n0.x + 0.3f) < 0.01f && std::abs(n0.y - 0.3f) < 0.01f);
    QVERIFY2(std::abs(n1.x - 0.2f) < 0.01f && std::abs(n1.y) < 0.01f,
             qPrintable(QStringLiteral("%1 %2").arg(n1.x).arg(n1.y)));
}

void TestEditorWindow::typedWidthThatIsNotANumberChangesNothing() {
    EditorWindow w(QSize(360, 640));
    QVERIFY(w.exposed());
    w.tapCanvas(0.5, 0.5);
    w.typeInto(QStringLiteral("WidthInputField"), QStringLiteral("wide"));
    QCOMPARE(w.editor.strokeWidth(), MojiEditor::StartStrokeWidth);
    QVERIFY2(w.editor.message().contains(QStringLiteral("number")), qPrintable(w.editor.message()));
    // The field must go back to the width in force, not keep the refused word.
    QCOMPARE(w.item(QStringLiteral("WidthInputField"))->property("text").toString(),
             w.editor.widthText());
    w.typeInto(QStringLiteral("WidthInputField"), QStringLiteral("0.2"));
    QCOMPARE(w.editor.strokeWidth(), 0.2f);
    // The property is a double while the width is a float, and 0.2f differs slightly from 0.2,
    // hence the tolerance.
    QVERIFY(std::abs(w.item(QStringLiteral("WidthSlider"))->property("value").toDouble() - 0.2) <
            1e-6);
    w.typeInto(QStringLiteral("ReferenceInputField"), QStringLiteral("ya"));
    QCOMPARE(w.item(QStringLiteral("ReferenceText"))->property("text").toString(),
             QStringLiteral("ya"));
}

void TestEditorWindow::keyboardPlacesAndMovesPoints() {
    EditorWindow w(QSize(430, 932));
    QVERIFY(w.exposed());
    // Keys go to the item with active focus, so the canvas has to hold it before the first key.
    w.item(QStringLiteral("MojiCanvas"))->forceActiveFocus();
    QTest::keyClick(w.window, Qt::Key_Return);
    QTest::keyClick(w.window, Qt::Key_Space);
    QTest::keyClick(w.window, Qt::Key_Up);
    QCOMPARE(w.editor.strokeCount(), 1);
    const auto& pts = w.editor.diagram().strokes()[0].points();
    // Return and Space each placed a point, while Up moved the second one and added none.
    // Positions are in canvas units, so the first lies at the centre.
    QCOMPARE(pts.size(), size_t(2));
    QCOMPARE(pts[0].position(), (Vec2{500, 500}));
    QCOMPARE(pts[1].position(), (Vec2{550, 510}));
    QTest::keyClick(w.window, Qt::Key_Delete);
    QCOMPARE(w.editor.diagram().strokes()[0].PointCount(), 1);
    // A button takes Return as a press.
    w.item(QStringLiteral("AddStrokeButton"))->forceActiveFocus();
    QTest::keyClick(w.window, Qt::Key_Return);
    QCOMPARE(w.editor.strokeCount(), 2);
}

void TestEditorWindow::easelDrawsAStrokeAndItsBitmap() {
    EditorWindow w(QSize(360, 640));
    QVERIFY(w.exposed());
    w.click(QStringLiteral("EaselTab"));
    // The tab's page may appear after the click has returned, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(w.item(QStringLiteral("Easel"))->isVisible());
    const QString easel = QStringLiteral("Easel");
    QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, w.at(easel, 0.2, 0.5));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(w.window, w.at(easel, 0.2 + 0.1 * i, 0.5));
    // Released where the last drag ended: a press, five drags and the release.
    QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, w.at(easel, 0.7, 0.5));
    QCOMPARE(w.easel.strokeCount(), 1);
    QCOMPARE(w.easel.diagram().strokes()[0].PointCount(), 7);
    // The easel has a diagram of its own; drawing on it leaves the editor's untouched.
    QCOMPARE(w.editor.strokeCount(), 0);
    QVERIFY(!w.easel.bitmapPreview().isEmpty());
    QCOMPARE(w.item(QStringLiteral("BitmapPreview"))->property("source").toString(),
             w.easel.bitmapPreview());
    w.click(QStringLiteral("DeleteStrokeButton"));
    QCOMPARE(w.easel.strokeCount(), 0);
}

// Creates the application object that a window needs and runs the test slots. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
