// The stroke diagrams as controllers see them: which lines they create, where the markers sit, and
// how the direction markers move on the test clock.
#include "LogCapture.h"
#include "SurfaceFixtures.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

#include "core/Content.h"
#include "drawing/Diagram.h"
#include "drawing/GestureThumbnail.h"
#include "drawing/Moji.h"
#include "drawing/PrimsDiagram.h"
#include "drawing/ReferenceStroke.h"
#include "drawing/StrokeDiagram.h"
#include "platform/Sequence.h"

#include <cmath>

using namespace sseugi;
using namespace sseugi::test;

namespace {
using Points = QList<QPointF>;

// Builds a pattern with one stroke per point list, in the order given. Callers keep the result in
// a named local, since the diagrams are handed its address and Moji gives that same address back
// from GesturePattern().
StrokePattern pattern(const QList<Points>& strokes, const QString& id = QStringLiteral("test")) {
    StrokePattern p;
    p.id = id.toStdString();
    for (const Points& s : strokes)
        p.strokes.push_back(line(s));
    return p;
}

// Polyline children that are shown (templates are hidden), in child order.
QList<PolylineNode*> drawnLines(const Node& parent) {
    // Children of other node types are passed over too, because the cast gives null for them. The
    // result can therefore be compared by index with the strokes of the pattern.
    QList<PolylineNode*> out;
    for (Node* c : parent.children())
        if (auto* p = qobject_cast<PolylineNode*>(c); p && c->active())
            out << p;
    return out;
}

// Compares each axis on its own against an absolute tolerance, so rounding from scaling unit
// coordinates to the panel's size does not count as a difference.
bool near(QPointF a, QPointF b, double eps = 1e-6) {
    return std::abs(a.x() - b.x()) < eps && std::abs(a.y() - b.y()) < eps;
}

// A macro and not a function, because QVERIFY2 returns from the function it stands in: this way a
// mismatch ends the test itself and is reported at its own line. The arguments are evaluated
// several times, so pass expressions without side effects.
#define QCOMPARE_POINT(actual, expected)                                                           \
    QVERIFY2(near(actual, expected), qPrintable(QStringLiteral("(%1, %2) != (%3, %4)")             \
                                                    .arg((actual).x())                             \
                                                    .arg((actual).y())                             \
                                                    .arg((expected).x())                           \
                                                    .arg((expected).y())))

// Points lie in the unit square with y upwards. This one starts at the top left, runs right to
// (0.8, 0.8) and then down to (0.8, 0.2), so it has a corner and two segments of 0.6.
const Points L{{0.2, 0.8}, {0.8, 0.8}, {0.8, 0.2}};
const Points Down{{0.5, 0.9}, {0.5, 0.1}};
const Points Across{{0.1, 0.5}, {0.9, 0.5}};
} // namespace

class TstDiagrams : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the tests. With manual time the markers move when a test calls
    // Clock::step, which lets positions be checked at exact moments.
    void initTestCase() { Clock::useManualTime(); }
    void mojiDrawsOnlyForANewPattern();
    void copiedMojiReplacesItsCopiedLines();
    void thumbnailRedrawsOnEveryAssignment();
    void strokeOrderPanels();
    void strokeOrderRedrawReplacesPanels();
    void arrowheadTurnsAlongTheLastSegment_data();
    void arrowheadTurnsAlongTheLastSegment();
    void markersOfACornerToCornerStroke();
    void primitiveDiagramLinesAndAlpha();
    void primitiveDiagramEdgeCases();
    void primitiveDirectionFollowsTheSegments();
    void markerPeriods_data();
    void markerPeriods();
    void oneMarkerAnimationHoweverOftenStarted();
};

// Covers the three kinds of assignment: a pattern differing from the current one replaces the
// lines, the same pointer again does nothing, and null does nothing either. The lines are compared
// by pointer as well as by count, since a redraw of the same pattern would give equal counts.
void TstDiagrams::mojiDrawsOnlyForANewPattern() {
    const StrokePattern a = pattern({L, Down});
    const StrokePattern b = pattern({Down, Across, L});
    Moji moji(QStringLiteral("Moji"));
    QVERIFY(drawnLines(moji).isEmpty());
    QSignalSpy drawn(&moji, &Moji::drawn);

    moji.setGesturePattern(&a);
    QList<PolylineNode*> first = drawnLines(moji);
    QCOMPARE(first.size(), 2);
    QCOMPARE(moji.strokes(), first);
    QCOMPARE(first[0]->points(), L);
    QCOMPARE(first[1]->points(), Down);
    QCOMPARE(first[0]->color(), moji.LineTemplate()->color());
    QCOMPARE(first[0]->name(), Diagram::LineTemplateName); // copies keep the template's name
    QVERIFY(!moji.LineTemplate()->active());
    // The template stays as the first child beside the drawn lines, so the child counts below are
    // the number of lines plus one: 4 for three strokes, 3 for two.
    QCOMPARE(moji.LineTemplate()->siblingIndex(), 0);

    // The same pattern object again: the very same lines stay, nothing is redrawn.
    drawn.clear();
    // A QPointer turns null when its object is destroyed, so it tells a line that was kept from a
    // new line that happens to get the same address.
    QPointer<PolylineNode> kept = first[0];
    moji.setGesturePattern(&a);
    QVERIFY(kept);
    QCOMPARE(drawnLines(moji), first);
    QCOMPARE(drawn.count(), 0);

    // Another pattern replaces every line.
    moji.setGesturePattern(&b);
    // No event loop has run since the assignment, so the old lines must be destroyed within the
    // setter and not merely scheduled for deletion.
    QVERIFY(!kept);
    QCOMPARE(drawnLines(moji).size(), 3);
    QCOMPARE(moji.children().size(), 4);
    QCOMPARE(drawnLines(moji)[2]->points(), L);

    // No pattern draws nothing and leaves the lines in place.
    moji.setGesturePattern(nullptr);
    // The three lines of b outlast the null. The next real pattern still has to remove them, which
    // leaves the two lines of a and not five.
    QCOMPARE(drawnLines(moji).size(), 3);
    moji.setGesturePattern(&a);
    QCOMPARE(drawnLines(moji).size(), 2);
    QCOMPARE(moji.children().size(), 3);
}

// A clone takes over the pattern pointer and has lines of its own. The second assignment then
// shows whose lines the copy's list refers to.
void TstDiagrams::copiedMojiReplacesItsCopiedLines() {
    const StrokePattern a = pattern({L, Down});
    const StrokePattern b = pattern({Across});
    Node panel(QStringLiteral("Panel"));
    auto* original = new Moji(QStringLiteral("Moji"), &panel);
    original->setGesturePattern(&a);
    auto* copy = qobject_cast<Moji*>(original->cloneUnder(&panel));
    QVERIFY(copy);
    QCOMPARE(copy->GesturePattern(), &a);
    QCOMPARE(copy->strokes().size(), 2);
    // If the copy's list still held the original's lines, assigning b would delete those: the
    // original would lose its two lines, and the copy would show three instead of one.
    QVERIFY(!copy->strokes().contains(original->strokes()[0]));
    copy->setGesturePattern(&b);
    QCOMPARE(drawnLines(*copy).size(), 1);
    QCOMPARE(drawnLines(*copy)[0]->points(), Across);
    QCOMPARE(drawnLines(*original).size(), 2);
}

// The thumbnail differs from Moji in both special cases: the same pattern again draws new lines,
// and null removes the lines instead of leaving them.
void TstDiagrams::thumbnailRedrawsOnEveryAssignment() {
    const StrokePattern a = pattern({L, Down, Across});
    GestureThumbnail thumb;
    thumb.setGesturePattern(&a);
    QList<PolylineNode*> first = drawnLines(thumb);
    QCOMPARE(first.size(), 3);
    // Names count from zero, so the third stroke is Stroke2.
    QCOMPARE(first[2]->name(), QStringLiteral("Stroke2"));
    QPointer<PolylineNode> old = first[0];
    thumb.setGesturePattern(&a);
    QVERIFY(!old); // drawn again, not kept
    QCOMPARE(drawnLines(thumb).size(), 3);
    QCOMPARE(thumb.lines().size(), 3);
    thumb.setGesturePattern(nullptr);
    QVERIFY(drawnLines(thumb).isEmpty());
    QVERIFY(!thumb.LineTemplate()->active());
}

// Panel i shows strokes 0 to i, the last of them in the current colour with both markers and the
// earlier ones in the previous colour without any. Size and colours are set before Show, which
// builds the panels from them.
void TstDiagrams::strokeOrderPanels() {
    const StrokePattern p = pattern({L, Down, Across});
    StrokeDiagram sod;
    SODPart* t = sod.SODPartTemplate();
    // An offset on both axes shows which part the panels inherit. The x is kept as the start of
    // the row, giving 15, 165 and 315 at a panel size of 150, while the y of 7 is replaced by 0.
    t->setAnchoredPosition({15, 7});
    sod.setPanelSize(150);
    sod.setPrevStrokeColor(Qt::gray);
    sod.setCurStrokeColor(Qt::red);
    sod.Show(&p);

    const QList<SODPart*>& parts = sod.partList();
    QCOMPARE(parts.size(), 3);
    QVERIFY(!t->active());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(parts[i]->name(), QStringLiteral("Diagram%1").arg(i));
        QCOMPARE(parts[i]->anchoredPosition(), QPointF(15 + 150 * i, 0));
        QCOMPARE(parts[i]->size().width(), 150.0);
        QVERIFY(parts[i]->active());
        QCOMPARE(parts[i]->StrokeNumLabel()->text(), QString::number(i + 1));
        // Each panel's template is gone once it has drawn.
        QVERIFY(!parts[i]->LineTemplate());
        // Three strokes give panels of 1, 2 and 3 lines.
        QCOMPARE(parts[i]->lines().size(), i + 1);
    }

    const QList<Node*> first = parts[0]->lines();
    // The first panel has no earlier strokes, so its single line is the current one and carries
    // the circle and the arrowhead.
    auto* only = qobject_cast<SODStroke*>(first[0]);
    QCOMPARE(only->color(), QColor(Qt::red));
    QVERIFY(only->CircleImage()->active() && only->ArrowHeadImage()->active());

    const QList<Node*> last = parts[2]->lines();
    QStringList names;
    for (Node* n : last)
        names << n->name();
    QCOMPARE(names, QStringList({"Stroke0", "Stroke1", "Stroke2"}));
    auto* s0 = qobject_cast<SODStroke*>(last[0]);
    auto* s2 = qobject_cast<SODStroke*>(last[2]);
    QCOMPARE(s0->color(), QColor(Qt::gray));
    QCOMPARE(qobject_cast<SODStroke*>(last[1])->color(), QColor(Qt::gray));
    QCOMPARE(s2->color(), QColor(Qt::red));
    QVERIFY(!s0->CircleImage()->active() && !s0->ArrowHeadImage()->active());
    QCOMPARE(s2->siblingIndex(), int(parts[2]->children().size()) - 1); // on top of the others
    QCOMPARE(s2->points(), Across);
    QCOMPARE(s2->size().width(), 150.0);
    // Marker positions are measured from the middle of the panel. The stroke starts at x 0.1, so
    // the circle sits at (0.1 - 0.5) * 150 = -60, and the arrowhead at (0.9 - 0.5) * 150 = 60. A y
    // of 0.5 is the middle and gives 0.
    QCOMPARE_POINT(s2->CircleImage()->anchoredPosition(), QPointF(-0.4 * 150, 0));
    QCOMPARE_POINT(s2->ArrowHeadImage()->anchoredPosition(), QPointF(0.4 * 150, 0));
    QCOMPARE(s2->ArrowHeadImage()->rotation(), -90.0);
}

// A second Show must remove the earlier panels before adding its own, and Show with null must
// remove them without adding any. The template is left in both cases.
void TstDiagrams::strokeOrderRedrawReplacesPanels() {
    const StrokePattern three = pattern({L, Down, Across});
    const StrokePattern two = pattern({Down, L});
    StrokeDiagram sod;
    sod.Show(&three);
    QPointer<SODPart> old = sod.partList()[0];
    sod.Show(&two);
    QVERIFY(!old);
    QCOMPARE(sod.partList().size(), 2);
    QCOMPARE(sod.children().size(), 3); // the template and two panels
    // Holds because this test leaves the template at x 0: the second panel then starts exactly one
    // panel size along.
    QCOMPARE(sod.partList()[1]->anchoredPosition().x(), sod.panelSize());
    sod.Show(nullptr);
    QVERIFY(sod.partList().isEmpty());
    QCOMPARE(sod.children().size(), 1);
}

// The expected rotation is the angle of the last segment, atan2(dy, dx) in degrees, less 90,
// because the picture points up when unrotated. Right is 0 - 90 = -90 and left is 180 - 90 = 90.
// Down is -90 - 90 = -180, which is not brought round to 180.
void TstDiagrams::arrowheadTurnsAlongTheLastSegment_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("degrees");
    QTest::newRow("right") << Points{{0.2, 0.5}, {0.8, 0.5}} << -90.0;
    QTest::newRow("up") << Points{{0.5, 0.2}, {0.5, 0.8}} << 0.0;
    QTest::newRow("down") << Points{{0.5, 0.8}, {0.5, 0.2}} << -180.0;
    QTest::newRow("left") << Points{{0.8, 0.5}, {0.2, 0.5}} << 90.0;
    QTest::newRow("up and right") << Points{{0.2, 0.2}, {0.6, 0.6}} << -45.0;
    // The stroke first runs down by 0.7 and then right by 0.4. The longer first segment has no
    // say, so the result is that of a stroke to the right.
    QTest::newRow("only the last segment counts")
        << Points{{0.5, 0.9}, {0.5, 0.2}, {0.9, 0.2}} << -90.0;
}

void TstDiagrams::arrowheadTurnsAlongTheLastSegment() {
    QFETCH(Points, points);
    QFETCH(double, degrees);
    const StrokePattern p = pattern({points});
    StrokeDiagram sod;
    sod.Show(&p);
    auto* line = qobject_cast<SODStroke*>(sod.partList()[0]->lines()[0]);
    QVERIFY(std::abs(line->ArrowHeadImage()->rotation() - degrees) < 1e-9);
    QCOMPARE(line->ArrowHeadImage()->picture(), Diagram::ArrowHeadPicture);
}

// The corners of the unit square map to the corners of the panel, half a side from its middle: at
// size 200 that is -100 and 100. The animated guide uses the same mapping, and with no clock step
// its marker is still at the first point.
void TstDiagrams::markersOfACornerToCornerStroke() {
    const StrokePattern p = pattern({{{0, 0}, {1, 1}}});
    StrokeDiagram sod;
    sod.setPanelSize(200);
    sod.Show(&p);
    auto* line = qobject_cast<SODStroke*>(sod.partList()[0]->lines()[0]);
    QCOMPARE(line->size().width(), 200.0);
    QCOMPARE_POINT(line->CircleImage()->anchoredPosition(), QPointF(-100, -100));
    QCOMPARE_POINT(line->ArrowHeadImage()->anchoredPosition(), QPointF(100, 100));

    ReferenceStroke guide;
    guide.setSize({200, 200});
    guide.setPoints({{0, 0}, {1, 1}});
    guide.ShowDirection();
    QCOMPARE_POINT(guide.CircleImage()->anchoredPosition(), QPointF(-100, -100));
    guide.HideDirection();
}

void TstDiagrams::primitiveDiagramLinesAndAlpha() {
    StrokePattern p = pattern(
        {{{0.2, 0.8}, {0.5, 0.8}, {0.8, 0.8}}, {{0.5, 0.9}, {0.5, 0.7}, {0.5, 0.4}, {0.5, 0.1}}});
    CharacterData c;
    c.gesturePattern = &p;
    const QColor red(Qt::red), blue(Qt::blue), green(Qt::green);
    // Each entry names a colour, a stroke and the first and last point of the segment, both
    // included. The blue one takes points 1 to 2 of stroke 0, which are (0.5, 0.8) and (0.8, 0.8).
    c.primStrokes = {{red, 1, 0, 1}, {blue, 0, 1, 2}, {green, 1, 2, 3}};
    PrimsDiagram d;
    d.NonPrimStrokeColor = Qt::lightGray;
    // These three children are there before anything is drawn and survive a clear, so the later
    // totals are three plus the drawn lines.
    QCOMPARE(d.children().size(), 3);
    d.ClearLines(); // before the first Init: nothing to clear, nothing breaks
    QCOMPARE(d.children().size(), 3);

    d.Init(&c);
    const QList<PolylineNode*> lines = drawnLines(d);
    // Two whole strokes in grey come first, then the three coloured segments in the order of
    // primStrokes. The indexes below rely on that order.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(d.lines().size(), 5);
    QCOMPARE(lines[0]->color(), QColor(Qt::lightGray));
    QCOMPARE(lines[1]->color(), QColor(Qt::lightGray));
    QCOMPARE(lines[1]->points(), toQPoints(p.strokes[1]));
    QCOMPARE(lines[2]->color(), red);
    QCOMPARE(lines[2]->points(), Points({{0.5, 0.9}, {0.5, 0.7}}));
    QCOMPARE(lines[3]->color(), blue);
    QCOMPARE(lines[3]->points(), Points({{0.5, 0.8}, {0.8, 0.8}}));
    QCOMPARE(lines[4]->color(), green);
    QCOMPARE(lines[4]->points(), Points({{0.5, 0.4}, {0.5, 0.1}}));
    QCOMPARE(d.strokes().size(), size_t(2));
    // Segments are grouped by the stroke they belong to and not by their place in the list: red
    // and green, entries 0 and 2, both lie on stroke 1.
    QCOMPARE(d.strokes()[1].Substrokes, QList<PolylineNode*>({lines[2], lines[4]}));
    QCOMPARE(d.strokes()[0].Substrokes, QList<PolylineNode*>({lines[3]}));
    QVERIFY(!d.LineTemplate()->active());

    // With a stroke index, only the coloured segments of that stroke fade. The blue segment on
    // stroke 0 and the grey strokes keep their alpha.
    d.SetAlpha(0.3f, 1);
    // QColor stores a channel as a 16-bit integer, so 0.3 comes back slightly off and needs a
    // tolerance.
    QVERIFY(std::abs(lines[2]->color().alphaF() - 0.3) < 1e-3);
    QVERIFY(std::abs(lines[4]->color().alphaF() - 0.3) < 1e-3);
    QCOMPARE(lines[2]->color().red(), 255); // the colour itself stays
    QCOMPARE(lines[3]->color().alphaF(), 1.0);
    QCOMPARE(lines[0]->color(), QColor(Qt::lightGray));
    QCOMPARE(lines[1]->color(), QColor(Qt::lightGray));
    // Without an index the coloured segments of both strokes take the alpha. The grey strokes stay
    // opaque here too.
    d.SetAlpha(0.5f);
    QVERIFY(std::abs(lines[3]->color().alphaF() - 0.5) < 1e-3);
    QVERIFY(std::abs(lines[2]->color().alphaF() - 0.5) < 1e-3);
    QCOMPARE(lines[1]->color().alphaF(), 1.0);

    // Drawing again replaces every line.
    d.Init(&c);
    QCOMPARE(drawnLines(d).size(), 5);
    QCOMPARE(d.children().size(), 3 + 5);
}

void TstDiagrams::primitiveDiagramEdgeCases() {
    StrokePattern p = pattern({L});
    CharacterData c;
    c.assetPath = QStringLiteral("Characters/Hangul/x");
    c.gesturePattern = &p;
    // The pattern has one stroke of three points. The second entry names stroke 3, which does not
    // exist, and the third runs to point 5 when the last is 2. Each is left out and logged once,
    // while the first is still drawn.
    c.primStrokes = {{Qt::red, 0, 0, 1}, {Qt::red, 3, 0, 1}, {Qt::red, 0, 1, 5}};
    PrimsDiagram d;
    d.InitCharData = &c;
    LogCapture log;
    // Start draws from InitCharData, so the character has to be set first.
    d.Start();
    QCOMPARE(drawnLines(d).size(), 2); // the whole stroke and the one valid segment
    QCOMPARE(log.lines().size(), 2);
    QVERIFY(log.lines()[0].startsWith("PrimStroke out of range: Characters/Hangul/x"));

    // A character without a pattern clears the diagram.
    CharacterData none;
    d.Init(&none);
    QVERIFY(drawnLines(d).isEmpty());
    QVERIFY(d.strokes().empty());
}

void TstDiagrams::primitiveDirectionFollowsTheSegments() {
    // Segments 0..1 and 2..3 of the second stroke; the gap between them does not count in the
    // length.
    StrokePattern p = pattern({L, {{0.5, 0.9}, {0.5, 0.7}, {0.5, 0.4}, {0.5, 0.1}}});
    CharacterData c;
    c.gesturePattern = &p;
    c.primStrokes = {{Qt::red, 1, 0, 1}, {Qt::blue, 1, 2, 3}};
    PrimsDiagram d;
    d.setSize({300, 300});
    d.Init(&c);
    ImageNode* image = d.DirectionImage();
    QVERIFY(!image->active());

    // Stroke 0 exists in the pattern but no entry of primStrokes lies on it, so there is no path
    // and no animation is created.
    d.ShowDirection(0); // a stroke without segments: nothing to follow
    QVERIFY(!image->active());
    QVERIFY(!d.directionAnim());

    d.ShowDirection(1);
    QVERIFY(image->active());
    // The marker is moved behind the lines in child order, which puts it on top of them when
    // drawn.
    QCOMPARE(image->siblingIndex(), int(d.children().size()) - 1);
    QCOMPARE_POINT(image->anchoredPosition(), QPointF(0, 0.4 * 300));
    Sequence* anim = d.directionAnim();
    QVERIFY(anim);
    QCOMPARE(anim->durationSeconds(), 1.0); // 2 · (0.2 + 0.3) = 1.0
    // Asking again for the stroke already being followed keeps the running animation; a new one
    // would send the marker back to the start.
    d.ShowDirection(1);
    QCOMPARE(d.directionAnim(), anim);

    // Stops just short of the full second, since at the end of a pass the marker jumps back to the
    // first point. The path ends at (0.1 - 0.5) * 300 = -120, and the easing has brought the
    // marker almost there.
    Clock::step(1.0 - 0.016);
    QVERIFY(image->anchoredPosition().y() < -0.38 * 300); // near the last point (0.5, 0.1)

    d.HideDirection(7); // whatever stroke is named
    QVERIFY(!image->active());
    QVERIFY(!d.directionAnim());
}

// The period is two seconds per unit of path length, but not less than one second: 0.4 would give
// 0.8 and is raised to 1, 0.8 gives 1.6, and 1.2 gives 2.4. The bend is 0.4 + 0.2 = 0.6 long and
// takes 1.2 s; half of it, 0.3, is still on the first segment, at x 0.4.
void TstDiagrams::markerPeriods_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<double>("period");
    QTest::addColumn<QPointF>("halfway"); // in unit-square coordinates
    QTest::newRow("length 0.4: one second")
        << Points{{0.1, 0.5}, {0.5, 0.5}} << 1.0 << QPointF(0.3, 0.5);
    QTest::newRow("length 0.5: one second")
        << Points{{0.5, 0.9}, {0.5, 0.4}} << 1.0 << QPointF(0.5, 0.65);
    QTest::newRow("length 0.8: 1.6 s")
        << Points{{0.1, 0.5}, {0.9, 0.5}} << 1.6 << QPointF(0.5, 0.5);
    QTest::newRow("length 1.2: 2.4 s")
        << Points{{0.1, 0.1}, {0.1, 0.7}, {0.7, 0.7}} << 2.4 << QPointF(0.1, 0.7);
    // Halfway in time is halfway along the path, not at the middle point.
    QTest::newRow("speed even along a bend")
        << Points{{0.1, 0.1}, {0.5, 0.1}, {0.5, 0.3}} << 1.2 << QPointF(0.4, 0.1);
}

void TstDiagrams::markerPeriods() {
    QFETCH(Points, points);
    QFETCH(double, period);
    QFETCH(QPointF, halfway);
    const double w = 200;
    ReferenceStroke guide;
    guide.setSize({w, w});
    guide.setPoints(points);
    QVERIFY(!guide.CircleImage()->active());
    guide.ShowDirection();
    QVERIFY(guide.CircleImage()->active());
    QVERIFY(guide.sequence());
    QVERIFY(std::abs(guide.sequence()->durationSeconds() - period) < 1e-9);
    ImageNode* circle = guide.CircleImage();
    QCOMPARE_POINT(circle->anchoredPosition(), Diagram::toLocal(points.first(), w));

    // In-out quadratic: a quarter of the time covers an eighth of the way.
    const QPointF start = Diagram::toLocal(points.first(), w);
    // The easing in its first half is 2t², so at t = 1/4 it is 2/16 = 1/8. For a length of 0.8 at
    // width 200 the path is 160 long and the marker has gone 20.
    const double eighth = Diagram::length(points) * w / 8;
    // Measures the straight distance from the start, which equals the way along the path only
    // while the marker is on the first segment. An eighth of each path above ends there.
    auto travelled = [&] {
        const QPointF q = circle->anchoredPosition() - start;
        return std::hypot(q.x(), q.y());
    };
    Clock::step(period / 4);
    QVERIFY2(std::abs(travelled() - eighth) < 1e-3, "an eighth of the way");
    Clock::step(period / 4);
    QCOMPARE_POINT(circle->anchoredPosition(), Diagram::toLocal(halfway, w));
    // The next pass starts over from the first point and keeps the same period.
    Clock::step(period * 3 / 4);
    // From half a period, three quarters more make one and a quarter, so the marker is a quarter
    // into its second pass and must again have gone an eighth of the way.
    QVERIFY2(std::abs(travelled() - eighth) < 1e-3, "an eighth of the way on the second pass");
    Clock::step(period / 4);
    QCOMPARE_POINT(circle->anchoredPosition(), Diagram::toLocal(halfway, w));
    QVERIFY(guide.isAnimating());
    guide.HideDirection();
    QVERIFY(!circle->active());
}

void TstDiagrams::oneMarkerAnimationHoweverOftenStarted() {
    ReferenceStroke guide;
    guide.setSize({200, 200});
    guide.setPoints(Across);
    guide.ShowDirection();
    QPointer<Sequence> first = guide.sequence();
    // The stroke is 0.8 long, so its period is 1.6 s and this is a quarter of it. The marker is on
    // its way, and a restart would show as a jump back.
    Clock::step(0.4);
    const QPointF moved = guide.CircleImage()->anchoredPosition();
    guide.ShowDirection(); // no restart, no second animation
    QCOMPARE(guide.sequence(), first.data());
    // Counts the sequences the guide owns, which also finds a second one that sequence() would not
    // return.
    QCOMPARE(guide.findChildren<Sequence*>().size(), 1);
    QCOMPARE(guide.CircleImage()->anchoredPosition(), moved);
    Clock::step(0.1);
    QVERIFY(guide.CircleImage()->anchoredPosition().x() > moved.x());

    guide.HideDirection();
    QVERIFY(!guide.CircleImage()->active());
    // The stopped sequence is only checked after a further clock step; by then it must be
    // destroyed and not just idle.
    Clock::step(0.05);
    QVERIFY(guide.findChildren<Sequence*>().isEmpty());
    QVERIFY(!first);
    const QPointF stopped = guide.CircleImage()->anchoredPosition();
    Clock::step(0.3);
    // With the sequence gone, more time leaves the marker where it was hidden.
    QCOMPARE(guide.CircleImage()->anchoredPosition(), stopped);

    // A later start begins a new one from the first point.
    guide.ShowDirection();
    QVERIFY(guide.sequence() && guide.isAnimating());
    QCOMPARE(guide.findChildren<Sequence*>().size(), 1);
    // The first point is at x 0.1, so at width 200 the marker is back at (0.1 - 0.5) * 200 = -80.
    QCOMPARE_POINT(guide.CircleImage()->anchoredPosition(), QPointF(-80, 0));
    guide.HideDirection();
}

QTEST_MAIN(TstDiagrams)
#include "tst_diagrams.moc"
