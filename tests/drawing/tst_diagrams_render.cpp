// The diagrams drawn in a real window on the offscreen platform: a few characters whole, as a
// stroke-order diagram and as a primitive diagram. The pictures are saved under the test's working
// folder ("diagrams/") to be looked at; the checks are what the node tree and the items say.
#include "TestSupport.h"

#include "app/AppRunner.h"
#include "core/Content.h"
#include "drawing/Moji.h"
#include "drawing/PrimsDiagram.h"
#include "drawing/StrokeDiagram.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <cmath>

using namespace sseugi;

namespace {
// One row per character, each entry of rows being a map with the keys moji, prims and sod that
// hold the nodes to show. The height follows the number of rows: six give 20 + 6 * 220 = 1340.
// Eight panels of 150 after the two views of 200 reach x 1650, within the width of 1700.
const char* WindowQml = R"(
import QtQuick
import QtQuick.Window
import Sseugi

Window {
    id: win
    property var rows: []
    width: 1700
    height: 20 + rows.length * 220
    visible: true
    color: Theme.background
    Column {
        x: 10
        y: 10
        spacing: 20
        Repeater {
            model: win.rows
            delegate: Row {
                required property var modelData
                spacing: 20
                MojiView { objectName: "moji"; width: 200; node: modelData.moji }
                PrimsDiagramView { objectName: "prims"; width: 200; node: modelData.prims }
                StrokeDiagramView { objectName: "sod"; height: 150; node: modelData.sod }
            }
        }
    }
}
)";

// Walks the whole item tree and adds what inherits the class, subclasses included. isVisible takes
// hidden ancestors into account, so items below a hidden one are left out although the walk still
// goes through them.
void collect(QQuickItem* item, const char* className, QList<QQuickItem*>& out) {
    if (item->inherits(className) && item->isVisible())
        out << item;
    for (QQuickItem* c : item->childItems())
        collect(c, className, out);
}

// Depth first, giving the outermost item whose node property is the one asked for, or null when
// none shows it. An item without that property reads as a null pointer, so the node passed in must
// not be null.
QQuickItem* viewOf(QQuickItem* item, const QObject* node) {
    if (item->property("node").value<QObject*>() == node)
        return item;
    for (QQuickItem* c : item->childItems())
        if (QQuickItem* f = viewOf(c, node))
            return f;
    return nullptr;
}

// The sum of the differences in red, green and blue, from 0 for equal colours to 765 between black
// and white. Alpha is not compared.
int colourDistance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}
} // namespace

class TstDiagramsRender : public QObject {
    Q_OBJECT

    struct Row {
        // The rows are first made from the name and the character alone; the three nodes stay null
        // until the loop that builds them.
        QString name;
        const CharacterData* c = nullptr;
        Moji* moji = nullptr;
        PrimsDiagram* prims = nullptr;
        StrokeDiagram* sod = nullptr;
    };

private slots:
    void initTestCase() { Clock::useManualTime(); }
    void rendersCharactersOfTheCourse();
};

void TstDiagramsRender::rendersCharactersOfTheCourse() {
    // Records from the fixture course and, for strokes with many points, from the app's content.
    Assets::setRoot(QStringLiteral(SSEUGI_TEST_DATA "/course"));
    // Both stores live until the end of the test, because the rows keep pointers to their
    // characters. The first three are fetched while the root is still the fixture course, before
    // it is changed for the second store.
    ContentStore fixture;
    QList<Row> rows;
    for (const char* path : {"Characters/Hangul/a", "Characters/Hangul/g", "Characters/Hangul/ng"})
        rows.append({QString::fromLatin1(path), fixture.character(QString::fromLatin1(path))});
    Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));
    ContentStore content;
    for (const char* path : {"Characters/Hangul/h", "Characters/Hangul/pp", "Characters/Hangul/m"})
        rows.append({QString::fromLatin1(path), content.character(QString::fromLatin1(path))});

    // Declared before the engine and the window, so it is destroyed after them: the views never
    // outlive the nodes they show.
    Node root(QStringLiteral("Root"));
    QVariantList model;
    for (Row& r : rows) {
        // Checked before use, so that a record that cannot be found is reported by its path
        // instead of being dereferenced.
        QVERIFY2(r.c && r.c->gesturePattern, qPrintable(r.name));
        r.moji = new Moji(QStringLiteral("Moji"), &root);
        r.moji->setGesturePattern(r.c->gesturePattern);
        r.prims = new PrimsDiagram(QStringLiteral("Prims"), &root);
        r.prims->Init(r.c);
        r.sod = new StrokeDiagram(QStringLiteral("SOD"), &root);
        r.sod->setPanelSize(150);
        r.sod->Show(r.c->gesturePattern);
        model << QVariantMap{{"moji", QVariant::fromValue<QObject*>(r.moji)},
                             {"prims", QVariant::fromValue<QObject*>(r.prims)},
                             {"sod", QVariant::fromValue<QObject*>(r.sod)}};
    }
    // One direction marker on its way, so that it shows in the picture.
    QVERIFY(!rows[0].c->primStrokes.isEmpty());
    // Takes the stroke of an existing segment, since a stroke without segments would show no
    // marker.
    rows[0].prims->ShowDirection(rows[0].c->primStrokes[0].strokeIndex);
    QVERIFY(rows[0].prims->DirectionImage()->active());
    Clock::step(0.25);

    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData(WindowQml, QUrl(QStringLiteral("qrc:/test/DiagramsWindow.qml")));
    // The rows are given as initial properties, so they are in place when the window's bindings
    // are first evaluated. With an error in the QML the result is null, and the component's
    // message is printed.
    std::unique_ptr<QObject> object(component.createWithInitialProperties({{"rows", model}}));
    QVERIFY2(object, qPrintable(component.errorString()));
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Every drawn polyline has one item; templates have none.
    int expectedLines = 0, expectedMarkers = 1; // the direction marker
    for (const Row& r : rows) {
        const auto& strokes = r.c->gesturePattern->strokes;
        const int n = int(strokes.size());
        QCOMPARE(r.moji->lines().size(), n);
        QCOMPARE(r.prims->lines().size(), n + int(r.c->primStrokes.size()));
        QCOMPARE(r.sod->partList().size(), n);
        expectedLines += n + n + int(r.c->primStrokes.size()) + n * (n + 1) / 2;
        expectedMarkers += 2 * n;
        for (int i = 0; i < n; ++i) {
            SODPart* part = r.sod->partList()[i];
            QCOMPARE(part->anchoredPosition(), QPointF(150.0 * i, 0));
            QCOMPARE(part->lines().size(), i + 1);
            // The current stroke is the last line of its panel; the ones before it are the earlier
            // strokes in order.
            auto* cur = qobject_cast<SODStroke*>(part->lines().last());
            const QList<QPointF> pts = toQPoints(strokes[size_t(i)]);
            const QPointF a = pts[pts.size() - 2], b = pts.back();
            // The same rule as for a single stroke, here on real data: the angle of the last
            // segment less 90 degrees. It needs a stroke of two points or more.
            const double expected = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / M_PI - 90;
            QVERIFY(std::abs(cur->ArrowHeadImage()->rotation() - expected) < 1e-9);
            QCOMPARE(cur->color(), part->CurStrokeColor);
            for (int k = 0; k < i; ++k)
                QCOMPARE(qobject_cast<SODStroke*>(part->lines()[k])->color(),
                         part->PrevStrokeColor);
        }
        for (int k = 0; k < n; ++k)
            QCOMPARE(r.prims->greyLines()[k]->color(), r.prims->NonPrimStrokeColor);
        // In lines() the grey strokes come first, so segment k is found at n + k.
        for (int k = 0; k < r.c->primStrokes.size(); ++k)
            QCOMPARE(qobject_cast<PolylineNode*>(r.prims->lines()[n + k])->color(),
                     r.c->primStrokes[k].color);
    }
    QList<QQuickItem*> lineItems, imageItems;
    // The class name is matched through the meta-object and so includes the namespace. Hidden
    // templates and hidden markers are not visible items, which is why the counts can be exact.
    collect(window->contentItem(), "sseugi::PolylineItem", lineItems);
    collect(window->contentItem(), "QQuickImage", imageItems);
    QCOMPARE(lineItems.size(), expectedLines);
    QCOMPARE(imageItems.size(), expectedMarkers);

    // The picture is taken once, and the colour checks below read from it. A null image means the
    // platform could not render the window.
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    const QString dir = QDir::currentPath() + QStringLiteral("/diagrams");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(shot.save(dir + QStringLiteral("/characters.png")));
    qInfo().noquote() << "saved" << dir + QStringLiteral("/characters.png");

    // Every whole character shows its first stroke in the line colour halfway along its first
    // segment.
    int inked = 0;
    for (const Row& r : rows) {
        QQuickItem* view = viewOf(window->contentItem(), r.moji);
        QVERIFY(view);
        const QList<QPointF> pts = toQPoints(r.c->gesturePattern->strokes[0]);
        // The middle of the first segment is sure to lie on the stroke and away from its ends. For
        // (0.2, 0.8) to (0.8, 0.8) it is (0.5, 0.8), which in a view of 200 is (100, 40), since
        // item coordinates run downwards.
        const QPointF mid = (pts[0] + pts[1]) / 2;
        const QPointF at =
            view->mapToScene(QPointF(mid.x() * view->width(), (1 - mid.y()) * view->height()));
        // Scene coordinates are multiplied by the device pixel ratio to reach the picture's own
        // pixels. The limit of 30 leaves room for smoothing but not for the background.
        inked += colourDistance(shot.pixelColor((at * shot.devicePixelRatio()).toPoint()),
                                r.moji->lineColor()) < 30;
    }
    QCOMPARE(inked, int(rows.size()));

    // The markers of the last panel of each row sit where the points say, y up.
    for (const Row& r : rows) {
        SODPart* part = r.sod->partList().last();
        auto* cur = qobject_cast<SODStroke*>(part->lines().last());
        QQuickItem* lineItem = nullptr;
        // The markers are direct children of the item that draws their line, so the line's item is
        // found through the child that shows this stroke's circle.
        for (QQuickItem* it : lineItems)
            for (QQuickItem* c : it->childItems())
                if (c->property("node").value<QObject*>() == cur->CircleImage())
                    lineItem = it;
        QVERIFY2(lineItem, qPrintable(r.name));
        const qreal w = lineItem->width();
        const QPointF first = cur->points().first();
        // The width serves for both axes because the area is square; y is turned over from the
        // points' upward axis to the item's downward one.
        const QPointF expectedCircle =
            lineItem->mapToScene(QPointF(first.x() * w, (1 - first.y()) * w));
        QQuickItem* circle = viewOf(lineItem, cur->CircleImage());
        const QPointF circleCentre =
            circle->mapToScene(QPointF(circle->width() / 2, circle->height() / 2));
        QVERIFY2(QLineF(circleCentre, expectedCircle).length() < 0.5, qPrintable(r.name));
        QQuickItem* arrow = viewOf(lineItem, cur->ArrowHeadImage());
        // Nodes turn anticlockwise for positive angles and QML items clockwise, so the sign
        // changes: -90 on the node is 90 on the item, both pointing right.
        QCOMPARE(arrow->rotation(), -cur->ArrowHeadImage()->rotation());
        // The start circle is drawn over the stroke in its own colour.
        const QColor pixel = shot.pixelColor((expectedCircle * shot.devicePixelRatio()).toPoint());
        // A wider limit than for the line, as the pixel at the circle's middle may be blended with
        // what lies beneath.
        QVERIFY2(colourDistance(pixel, cur->CircleImage()->color()) < 60,
                 qPrintable(r.name + " " + pixel.name()));
    }
}

QTEST_MAIN(TstDiagramsRender)
#include "tst_diagrams_render.moc"
