// The diagram model on its own: frames, editing, rasterisation, JSON and the course's patterns.
#include "model/CanvasFrame.h"
#include "model/CoursePattern.h"
#include "model/FileNames.h"
#include "model/Json.h"
#include "model/MojiDataSet.h"
#include "model/MojiDiagram.h"

#include <QtTest>
#include <cmath>
#include <fstream>
#include <sstream>

using namespace sseugi::Prototype;

namespace {

// A diagram on the tools' canvas: centre (500, 500), size 1000, so a normalised point n sits at
// n * 1000 + 500 and the figures of the hand-computed tables stay exact in binary.
std::unique_ptr<MojiDiagram> canvasDiagram(float width = 0.08f, int resolution = 128) {
    // The width is a fraction of the canvas, so the default 0.08 makes strokes 80 units wide. Only
    // tests that look at bitmaps care about the resolution, and those on hand-drawn pictures pass
    // 8.
    auto d = std::make_unique<MojiDiagram>(resolution);
    d->Init(CanvasCentre, CanvasSize, width, true);
    return d;
}

// Written out here instead of calling the diagram's own DenormalizePositionInRect, so the points
// fed to a test do not depend on the conversion being tested. (0.1, -0.2) becomes (600, 300).
Vec2 screenOf(float nx, float ny) {
    return {nx * CanvasUnits + CanvasCentre.x, ny * CanvasUnits + CanvasCentre.y};
}

// A bitmap as rows of '#' (set) and '.', the top row first, as it looks.
QStringList picture(const Bitmap& b, int r) {
    // Bitmap row 0 is the bottom one because the canvas has y up, so the rows are read from the
    // last to the first. With r = 8 the first line of text comes from cells 56 to 63.
    QStringList rows;
    for (int row = r - 1; row >= 0; --row) {
        QString line;
        for (int col = 0; col < r; ++col)
            line += b[size_t(row * r + col)] ? QLatin1Char('#') : QLatin1Char('.');
        rows << line;
    }
    return rows;
}

// A file that can't be opened gives an empty string and no error here, so the failure only shows
// when the caller parses the text.
std::string readText(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds a diagram from strokes of normalised points, each stroke opened with AddStroke.
void addStrokes(MojiDiagram& d, const std::vector<std::vector<Vec2>>& strokes) {
    // AddStroke has no effect while the diagram is empty or the current stroke has no points. The
    // first AddStroke on a new diagram therefore does nothing and the first AddPoint opens stroke
    // 0. Empty lists in a row collapse into one, and an empty list at the end leaves an empty
    // stroke open.
    for (const auto& s : strokes) {
        d.AddStroke();
        for (Vec2 n : s)
            d.AddPoint(screenOf(n.x, n.y));
    }
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name, which then runs once per row. The class has no fields and every test
// builds its own diagram, so no test relies on the order or the result of another.
class TestMojiDiagram : public QObject {
    Q_OBJECT

private slots:
    void normalisationBothWays_data();
    void normalisationBothWays();
    void viewAndCanvasBothWays_data();
    void viewAndCanvasBothWays();
    void patternFrameBothWays_data();
    void patternFrameBothWays();

    void firstPointOpensStrokeZero();
    void addStrokeNeedsAPointInTheCurrentStroke();
    void strokeGreysRunFromMidGreyToNearlyBlack_data();
    void strokeGreysRunFromMidGreyToNearlyBlack();
    void selectionWalksThroughAllStrokes();
    void emptyStrokeIsNeverIndexedPastItsEnd();
    void deletingPointsAndStrokes();
    void dragMovesOnlyTheCurrentPoint();
    void piecesOfAStroke_data();
    void piecesOfAStroke();

    void rasterisation_data();
    void rasterisation();
    void zeroLengthSegmentIsTheDisc_data();
    void zeroLengthSegmentIsTheDisc();
    void bitmapOfMissingStrokeIsEmpty();
    void bitmapEqualsATestOfEveryCell_data();
    void bitmapEqualsATestOfEveryCell();

    void jsonRoundTrip();
    void jsonStrokeWithoutPointsAddsNothing();
    void loadingIsStrokeByStrokeEditingAtOnce_data();
    void loadingIsStrokeByStrokeEditingAtOnce();
    void malformedJsonChangesNothing_data();
    void malformedJsonChangesNothing();

    void strokeWidth_data();
    void strokeWidth();
    void fileNames_data();
    void fileNames();

    void coursePatternRoundTrip_data();
    void coursePatternRoundTrip();
    void coursePatternRejects_data();
    void coursePatternRejects();
    void bitmapOverlap_data();
    void bitmapOverlap();
};

// c is the canvas centre, s its size, p a point on the canvas and n the same point normalised. n
// is (p - c) / s on each axis, so the canvas edges lie at -0.5 and 0.5 whatever its size or place.
void TestMojiDiagram::normalisationBothWays_data() {
    QTest::addColumn<float>("cx");
    QTest::addColumn<float>("cy");
    QTest::addColumn<float>("sx");
    QTest::addColumn<float>("sy");
    QTest::addColumn<float>("px");
    QTest::addColumn<float>("py");
    QTest::addColumn<float>("nx");
    QTest::addColumn<float>("ny");
    QTest::newRow("centre") << 500.f << 500.f << 1000.f << 1000.f << 500.f << 500.f << 0.f << 0.f;
    QTest::newRow("top right") << 500.f << 500.f << 1000.f << 1000.f << 1000.f << 1000.f << .5f
                               << .5f;
    QTest::newRow("bottom left") << 500.f << 500.f << 1000.f << 1000.f << 0.f << 0.f << -.5f
                                 << -.5f;
    QTest::newRow("off-centre wide canvas, bottom right")
        << 200.f << 100.f << 400.f << 200.f << 400.f << 0.f << .5f << -.5f;
    QTest::newRow("off-centre wide canvas, top left")
        << 200.f << 100.f << 400.f << 200.f << 0.f << 200.f << -.5f << .5f;
    // Here x is (-25 + 50) / 100 = 0.25 and y is (30 - 20) / 50 = 0.2, which catches a lost sign
    // of the centre or swapped axes.
    QTest::newRow("inside, negative centre")
        << -50.f << 20.f << 100.f << 50.f << -25.f << 30.f << .25f << .2f;
}

// QCOMPARE allows floats a small relative error, which shrinks to nothing at 0, so the rows that
// expect 0 must come out as exactly 0.
void TestMojiDiagram::normalisationBothWays() {
    QFETCH(float, cx);
    QFETCH(float, cy);
    QFETCH(float, sx);
    QFETCH(float, sy);
    QFETCH(float, px);
    QFETCH(float, py);
    QFETCH(float, nx);
    QFETCH(float, ny);
    MojiDiagram d(8);
    d.Init({cx, cy}, {sx, sy}, 0.1f, true);
    const Vec2 n = d.NormalizePositionInRect({px, py});
    QCOMPARE(n.x, nx);
    QCOMPARE(n.y, ny);
    const Vec2 p = d.DenormalizePositionInRect({nx, ny});
    QCOMPARE(p.x, px);
    QCOMPARE(p.y, py);
}

// v is a point in a square view with sides of the given length, c the same point on the 1000-unit
// canvas.
void TestMojiDiagram::viewAndCanvasBothWays_data() {
    QTest::addColumn<double>("vx");
    QTest::addColumn<double>("vy");
    QTest::addColumn<double>("side");
    QTest::addColumn<float>("cx");
    QTest::addColumn<float>("cy");
    // The view's y runs down, the canvas's up: the view's top-left is the canvas's top-left.
    QTest::newRow("top left") << 0.0 << 0.0 << 360.0 << 0.f << 1000.f;
    QTest::newRow("bottom right") << 360.0 << 360.0 << 360.0 << 1000.f << 0.f;
    QTest::newRow("centre") << 200.0 << 200.0 << 400.0 << 500.f << 500.f;
    // 100 of 400 is a quarter of the side: x is 0.25 * 1000 = 250, and y, counted from the other
    // end, is 1000 - 250 = 750.
    QTest::newRow("quarter from the top") << 100.0 << 100.0 << 400.0 << 250.f << 750.f;
}

// The view works in double and the canvas in float, and the way back is compared with the much
// tighter tolerance for doubles. Rows need canvas values that a float holds exactly: a third of
// the side would give 333.33... and miss on the return.
void TestMojiDiagram::viewAndCanvasBothWays() {
    QFETCH(double, vx);
    QFETCH(double, vy);
    QFETCH(double, side);
    QFETCH(float, cx);
    QFETCH(float, cy);
    const Vec2 c = viewToCanvas(vx, vy, side);
    QCOMPARE(c.x, cx);
    QCOMPARE(c.y, cy);
    const ViewPoint v = canvasToView({cx, cy}, side);
    QCOMPARE(v.x, vx);
    QCOMPARE(v.y, vy);
}

// The two frames differ by a shift of 0.5 on each axis, with no scaling and no flip: (0.25, 0.875)
// becomes (-0.25, 0.375). All values here are exact in binary, so no rounding enters the
// comparison.
void TestMojiDiagram::patternFrameBothWays_data() {
    QTest::addColumn<float>("ux");
    QTest::addColumn<float>("uy");
    QTest::addColumn<float>("nx");
    QTest::addColumn<float>("ny");
    // Both frames have y up: the unit square's bottom-left is the normalised (-0.5, -0.5).
    QTest::newRow("bottom left") << 0.f << 0.f << -.5f << -.5f;
    QTest::newRow("top right") << 1.f << 1.f << .5f << .5f;
    QTest::newRow("top left") << 0.f << 1.f << -.5f << .5f;
    QTest::newRow("middle") << .5f << .5f << 0.f << 0.f;
    QTest::newRow("inside") << .25f << .875f << -.25f << .375f;
}

void TestMojiDiagram::patternFrameBothWays() {
    QFETCH(float, ux);
    QFETCH(float, uy);
    QFETCH(float, nx);
    QFETCH(float, ny);
    QCOMPARE(patternToNormalised({ux, uy}), (Vec2{nx, ny}));
    QCOMPARE(normalisedToPattern({nx, ny}), (Vec2{ux, uy}));
    // The pattern's top-left corner is where a pointer at the view's top-left lands.
    if (ux == 0 && uy == 1) {
        // Follows one point through all the conversions: view (0, 0) is canvas (0, 1000),
        // normalised (-0.5, 0.5) and pattern (0, 1). A flip missing or doubled in any one of them
        // would land on the bottom-left corner instead.
        auto d = canvasDiagram();
        const Vec2 n = d->NormalizePositionInRect(viewToCanvas(0, 0, 300));
        QCOMPARE(normalisedToPattern(n), (Vec2{ux, uy}));
    }
}

// An index of -1 means that nothing is current. AddPoint has to cope with that state by opening a
// stroke itself, since AddStroke does nothing on an empty diagram.
void TestMojiDiagram::firstPointOpensStrokeZero() {
    auto d = canvasDiagram();
    QCOMPARE(d->curStrokeIndex(), -1);
    d->AddPoint({100, 200});
    QCOMPARE(d->strokeCount(), 1);
    QCOMPARE(d->curStrokeIndex(), 0);
    QCOMPARE(d->curPointIndex(), 0);
    const MojiStroke& s = d->strokes()[0];
    QCOMPARE(s.PointCount(), 1);
    QVERIFY(s.points()[0].selected());
    QCOMPARE(s.GetPosOfPoint(0), (Vec2{100, 200}));
    // A lone stroke takes the dark end of the grey range, 0.1, not the 0.5 that the first of
    // several strokes gets.
    const Colour c = s.lineColor();
    QVERIFY(std::abs(c.r - 0.1f) < 1e-6f && c.r == c.g && c.g == c.b && c.a == 1);
    QVERIFY(s.pointsVisible());
}

// At most one empty stroke can be open, and only as a result of leaving a stroke that has points.
// Repeated presses of an add button thus can't pile up empty strokes.
void TestMojiDiagram::addStrokeNeedsAPointInTheCurrentStroke() {
    auto d = canvasDiagram();
    d->AddStroke();
    QCOMPARE(d->strokeCount(), 0);
    d->AddPoint({1, 1});
    d->AddStroke();
    QCOMPARE(d->strokeCount(), 2);
    QCOMPARE(d->curStrokeIndex(), 1);
    // The new stroke is current but has no point to select, so the point index is -1 while the
    // stroke index is valid. Code that uses the pair must check both.
    QCOMPARE(d->curPointIndex(), -1);
    // Opening a stroke also takes the selection off the point that was current, so for a moment no
    // point in the diagram is selected.
    QVERIFY(!d->strokes()[0].points()[0].selected());
    d->AddStroke();
    QCOMPARE(d->strokeCount(), 2);
    d->AddPoint({2, 2});
    QCOMPARE(d->strokes()[1].PointCount(), 1);
    QCOMPARE(d->curPointIndex(), 0);
}

// With n strokes, stroke i has the grey 0.5 - 0.4 * i / (n - 1): the second of three gets 0.5 -
// 0.4 / 2 = 0.3. A single stroke would divide by zero there and is a case of its own, with 0.1.
void TestMojiDiagram::strokeGreysRunFromMidGreyToNearlyBlack_data() {
    QTest::addColumn<int>("strokes");
    QTest::addColumn<QList<float>>("greys");
    QTest::newRow("one") << 1 << QList<float>{0.1f};
    QTest::newRow("two") << 2 << QList<float>{0.5f, 0.1f};
    QTest::newRow("three") << 3 << QList<float>{0.5f, 0.3f, 0.1f};
    QTest::newRow("five") << 5 << QList<float>{0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
}

// The greys depend on the total number of strokes, so they are checked only after the last one is
// in. Stroke 0 starts out at 0.1 and has to be recoloured to 0.5 as soon as a second stroke
// exists.
void TestMojiDiagram::strokeGreysRunFromMidGreyToNearlyBlack() {
    QFETCH(int, strokes);
    QFETCH(QList<float>, greys);
    auto d = canvasDiagram();
    for (int i = 0; i < strokes; ++i) {
        d->AddStroke();
        d->AddPoint({float(i), 0});
        d->AddPoint({float(i), 10});
    }
    QCOMPARE(d->strokeCount(), strokes);
    for (int i = 0; i < strokes; ++i) {
        const Colour c = d->strokes()[size_t(i)].lineColor();
        QVERIFY2(std::abs(c.r - greys[i]) < 1e-6f && c.r == c.g && c.g == c.b && c.a == 1,
                 qPrintable(QStringLiteral("stroke %1 is %2").arg(i).arg(c.r)));
        // Every drawn piece takes the stroke's colour.
        for (const MojiLine& l : d->strokes()[size_t(i)].lines())
            QCOMPARE(l.color(), c);
    }
}

void TestMojiDiagram::selectionWalksThroughAllStrokes() {
    auto d = canvasDiagram();
    // Stroke 0 has two points and stroke 1 three. The last point added is current, so the walk
    // starts at stroke 1, point 2.
    addStrokes(*d, {{{0, 0}, {0, .1f}}, {{.1f, 0}, {.1f, .1f}, {.1f, .2f}}});
    // Checks the diagram's two indices and the flag on the point itself, as these are separate
    // pieces of state that must move together.
    auto at = [&](int s, int p) {
        return d->curStrokeIndex() == s && d->curPointIndex() == p &&
               d->strokes()[size_t(s)].points()[size_t(p)].selected();
    };
    QVERIFY(at(1, 2));
    // Backwards: through stroke 1, over to the end of stroke 0, and no further than its start.
    const int back[][2] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {0, 0}};
    for (const auto& e : back) {
        d->SelectPreviousPoint();
        QVERIFY2(at(e[0], e[1]), qPrintable(QStringLiteral("%1/%2").arg(e[0]).arg(e[1])));
    }
    // The way back starts from stroke 0, point 0, so the first press already leads to point 1. The
    // last pair appears twice: a press at the very last point must stay there and not wrap round
    // to the start.
    const int forward[][2] = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 2}};
    for (const auto& e : forward) {
        d->SelectNextPoint();
        QVERIFY2(at(e[0], e[1]), qPrintable(QStringLiteral("%1/%2").arg(e[0]).arg(e[1])));
    }
    // The lambda sees only the point that should be selected. Counting the flags over all points
    // also catches one left behind on a point the walk has passed.
    int selected = 0;
    for (const MojiStroke& s : d->strokes())
        for (const MojiPoint& p : s.points())
            selected += p.selected();
    QCOMPARE(selected, 1);
}

void TestMojiDiagram::emptyStrokeIsNeverIndexedPastItsEnd() {
    auto d = canvasDiagram();
    d->AddPoint({1, 1});
    d->AddPoint({2, 2});
    d->AddStroke();
    // Right after AddStroke the last stroke is empty: nothing is selected, nothing breaks.
    d->SelectNextPoint();
    // The stroke index must stay at the empty stroke: with no point to move to, the selection
    // neither falls back to stroke 0 nor moves past the last stroke.
    QCOMPARE(d->curStrokeIndex(), 1);
    QCOMPARE(d->curPointIndex(), -1);
    // Back to stroke 0 and forward again into the empty stroke: the next point is its first.
    d->SelectPreviousPoint();
    QCOMPARE(d->curStrokeIndex(), 0);
    // Stroke 0 has two points, so two presses reach the empty stroke from either of them. If the
    // first press already gets there, the second must change nothing.
    d->SelectNextPoint();
    d->SelectNextPoint();
    QCOMPARE(d->curStrokeIndex(), 1);
    QCOMPARE(d->curPointIndex(), -1);
    // With no current point there is nothing to move, so this must have no effect. The checks
    // below would find the (9, 9) if it had ended up as a new point or on the last point of stroke
    // 0.
    d->SetCurrentPointPos({9, 9});
    d->AddPoint({3, 3});
    QCOMPARE(d->strokes()[1].PointCount(), 1);
    QCOMPARE(d->strokes()[1].GetPosOfPoint(0), (Vec2{3, 3}));
    QCOMPARE(d->curPointIndex(), 0);
    QCOMPARE(d->strokes()[0].GetPosOfPoint(1), (Vec2{2, 2}));
}

// A stroke that loses its last point goes with it, so deleting never leaves an empty stroke
// behind. The blocks cover the only stroke, a stroke with another one after it, and whole strokes
// deleted from the end.
void TestMojiDiagram::deletingPointsAndStrokes() {
    {
        auto d = canvasDiagram();
        d->AddPoint({1, 1});
        d->DeletePoint();
        QCOMPARE(d->strokeCount(), 0);
        QCOMPARE(d->curStrokeIndex(), -1);
        d->DeletePoint(); // nothing left: no effect
        d->DeleteStroke();
        // After the diagram has been emptied it must behave like a new one, with the next point
        // opening stroke 0 again.
        d->AddPoint({2, 2});
        QCOMPARE(d->strokeCount(), 1);
        QCOMPARE(d->curStrokeIndex(), 0);
    }
    {
        // The first of two strokes loses its points: the former second is current, at its end.
        auto d = canvasDiagram();
        // The current point is stroke 1, point 2, and the three steps back go over 1/1 and 1/0 to
        // 0/1, the end of the first stroke.
        addStrokes(*d, {{{0, 0}, {0, .1f}}, {{.1f, 0}, {.1f, .1f}, {.1f, .2f}}});
        for (int i = 0; i < 3; ++i)
            d->SelectPreviousPoint();
        QCOMPARE(d->curStrokeIndex(), 0);
        QCOMPARE(d->curPointIndex(), 1);
        // Deleting a point selects the one before it in the same stroke, here point 0.
        d->DeletePoint();
        QCOMPARE(d->curPointIndex(), 0);
        QVERIFY(d->strokes()[0].points()[0].selected());
        // This was the stroke's only point, so the stroke goes too. The other stroke moves down
        // from index 1 to 0, and the point index has to become 2, its last point, and not keep the
        // 0 of the deleted one.
        d->DeletePoint();
        QCOMPARE(d->strokeCount(), 1);
        QCOMPARE(d->curStrokeIndex(), 0);
        QCOMPARE(d->curPointIndex(), 2);
        QVERIFY(d->strokes()[0].points()[2].selected());
        // The stroke was the last of two and is now the only one, and both places have the grey
        // 0.1.
        QVERIFY(std::abs(d->strokes()[0].lineColor().r - 0.1f) < 1e-6f);
    }
    {
        auto d = canvasDiagram();
        // The strokes have 2, 1 and 3 points. Once the third is deleted the second is current, and
        // its last point is also its first, index 0.
        addStrokes(*d, {{{0, 0}, {0, .1f}}, {{.1f, 0}}, {{.2f, 0}, {.2f, .1f}, {.2f, .2f}}});
        d->DeleteStroke();
        QCOMPARE(d->strokeCount(), 2);
        QCOMPARE(d->curStrokeIndex(), 1);
        QCOMPARE(d->curPointIndex(), 0);
        QVERIFY(d->strokes()[1].points()[0].selected());
        // With two strokes left the greys are spread anew, and the first keeps the light end of
        // the range.
        QCOMPARE(d->strokes()[0].lineColor().r, 0.5f);
        // These two calls remove the last two strokes, and both indices must return to -1 as in a
        // new diagram.
        d->DeleteStroke();
        d->DeleteStroke();
        QCOMPARE(d->strokeCount(), 0);
        QCOMPARE(d->curStrokeIndex(), -1);
        QCOMPARE(d->curPointIndex(), -1);
    }
}

// AddPoint makes the new point current, so a drag straight after it moves that point and leaves
// its neighbours where they are.
void TestMojiDiagram::dragMovesOnlyTheCurrentPoint() {
    auto d = canvasDiagram();
    d->AddPoint({10, 10});
    d->AddPoint({20, 20});
    d->SetCurrentPointPos({25, 30});
    QCOMPARE(d->strokes()[0].GetPosOfPoint(0), (Vec2{10, 10}));
    QCOMPARE(d->strokes()[0].GetPosOfPoint(1), (Vec2{25, 30}));
    // A point added after an inner one goes in after it, and a drag moves that one.
    d->SelectPreviousPoint();
    d->AddPoint({15, 15});
    d->SetCurrentPointPos({16, 14});
    const auto& pts = d->strokes()[0].points();
    QCOMPARE(pts.size(), size_t(3));
    QCOMPARE(pts[0].position(), (Vec2{10, 10}));
    QCOMPARE(pts[1].position(), (Vec2{16, 14}));
    QCOMPARE(pts[2].position(), (Vec2{25, 30}));
}

// The angle is measured clockwise from straight up, not anticlockwise from the x axis. It equals
// atan2(dx, dy) in degrees, so right is 90, left is -90 and (100, 100) is 45.
void TestMojiDiagram::piecesOfAStroke_data() {
    QTest::addColumn<float>("dx");
    QTest::addColumn<float>("dy");
    QTest::addColumn<float>("angle");
    QTest::newRow("up") << 0.f << 100.f << 0.f;
    QTest::newRow("right") << 100.f << 0.f << 90.f;
    QTest::newRow("down") << 0.f << -100.f << 180.f;
    QTest::newRow("left") << -100.f << 0.f << -90.f;
    QTest::newRow("up right") << 100.f << 100.f << 45.f;
}

// A stroke of n points is drawn as 2n - 1 pieces, a joint on each point and a segment between each
// two, in drawing order. Three points give joint, segment, joint, segment, joint.
void TestMojiDiagram::piecesOfAStroke() {
    QFETCH(float, dx);
    QFETCH(float, dy);
    QFETCH(float, angle);
    auto d = canvasDiagram(0.05f);
    d->AddPoint({500, 500});
    d->AddPoint({500 + dx, 500 + dy});
    d->AddPoint({500 + 2 * dx, 500 + 2 * dy});
    const auto& lines = d->strokes()[0].lines();
    QCOMPARE(lines.size(), size_t(5));
    for (size_t i = 0; i < lines.size(); ++i) {
        // The alternation starts with a joint, so point i has its joint at index 2i and the
        // segment leaving it at 2i + 1.
        QCOMPARE(lines[i].kind(), i % 2 ? MojiLine::Kind::Segment : MojiLine::Kind::Joint);
        // 0.05 of the 1000-unit canvas is 50 units, the same for joints and segments, so that the
        // round joints fit the ends of the segments.
        QCOMPARE(lines[i].width(), 50.f);
    }
    // Piece 2 is the joint on the middle point and piece 3 the segment from there to the last
    // point, so both start at the same place.
    QCOMPARE(lines[2].start(), (Vec2{500 + dx, 500 + dy}));
    QCOMPARE(lines[3].start(), (Vec2{500 + dx, 500 + dy}));
    QCOMPARE(lines[3].end(), (Vec2{500 + 2 * dx, 500 + 2 * dy}));
    QVERIFY2(std::abs(lines[1].rotationDegrees() - angle) < 1e-4f,
             qPrintable(QString::number(lines[1].rotationDegrees())));
    QCOMPARE(lines[1].length(), std::hypot(dx, dy));
    // A new width redraws every piece.
    QVERIFY(d->SetStrokeWidth(0.1f));
    // Read through the diagram again, so the check doesn't rest on the reference taken before the
    // pieces were redrawn. 0.1 of the canvas is 100 units.
    QCOMPARE(d->strokes()[0].lines()[4].width(), 100.f);
}

// A cell is set when its centre is within half the width of the stroke. In the first row that is
// 0.075: the two middle rows lie 0.0625 from the line, and the columns at -0.3125 and 0.3125 are
// still within reach of its ends, 0.064 away. The outermost columns are 0.1375 beyond the ends and
// stay clear.
void TestMojiDiagram::rasterisation_data() {
    QTest::addColumn<float>("width");
    QTest::addColumn<QList<QPointF>>("points"); // normalised
    QTest::addColumn<QStringList>("expected");  // top row first
    // R = 8: cell centres at -0.4375, -0.3125, ..., 0.4375 (steps of 0.125) on both axes.
    QTest::newRow("horizontal line") << 0.15f << QList<QPointF>{{-0.3, 0}, {0.3, 0}}
                                     << QStringList{"........", "........", "........", ".######.",
                                                    ".######.", "........", "........", "........"};
    // The neighbours of the diagonal are 0.088 from it, inside a half-width of 0.1; the next
    // ones (0.177) are not.
    QTest::newRow("diagonal") << 0.2f << QList<QPointF>{{-0.4375, -0.4375}, {0.4375, 0.4375}}
                              << QStringList{"......##", ".....###", "....###.", "...###..",
                                             "..###...", ".###....", "###.....", "##......"};
    // A radius of exactly one cell: the four neighbours at exactly that distance are set.
    QTest::newRow("single point, edge included")
        << 0.25f << QList<QPointF>{{0.0625, 0.0625}}
        << QStringList{"........", "........", "....#...", "...###..",
                       "....#...", "........", "........", "........"};
    // The centre lies between four cells and the radius is 0.2. Cells offset by (0.1875, 0.0625)
    // are 0.198 away and set. The corners of the 4 by 4 block, offset by 0.1875 on both axes, are
    // 0.265 away and not.
    QTest::newRow("single point, wider disc")
        << 0.4f << QList<QPointF>{{0, 0}}
        << QStringList{"........", "........", "...##...", "..####..",
                       "..####..", "...##...", "........", "........"};
    // Two equal points give a segment without a direction. The picture must be the same as for the
    // single point above, with no cell lost or added.
    QTest::newRow("zero-length segment")
        << 0.25f << QList<QPointF>{{0.0625, 0.0625}, {0.0625, 0.0625}}
        << QStringList{"........", "........", "....#...", "...###..",
                       "....#...", "........", "........", "........"};
    // The radius is 0.125 and the stroke runs along the top row from column 0 to column 2. Column
    // 3 and the row below are exactly one radius away and are set. The parts above and to the left
    // of the canvas are dropped and must not wrap round into other rows of the grid.
    QTest::newRow("corner, capsule clipped by the canvas")
        << 0.25f << QList<QPointF>{{-0.4375, 0.4375}, {-0.1875, 0.4375}}
        << QStringList{"####....", "###.....", "........", "........",
                       "........", "........", "........", "........"};
}

// The points go in as canvas positions, so the pictures cover the way back to normalised ones too.
// 0.0625 becomes 562.5, which a float holds exactly, so cells right on the edge of a stroke aren't
// decided by rounding on the way in.
void TestMojiDiagram::rasterisation() {
    QFETCH(float, width);
    QFETCH(QList<QPointF>, points);
    QFETCH(QStringList, expected);
    auto d = canvasDiagram(width, 8);
    for (const QPointF& p : points)
        d->AddPoint(screenOf(float(p.x()), float(p.y())));
    const Bitmap b = d->GenerateBitmapOfStroke(0);
    QCOMPARE(b.size(), size_t(64));
    QCOMPARE(picture(b, 8), expected);
    // The normalised diagram the bitmap came from is kept.
    QCOMPARE(d->normDiagram().strokes.size(), size_t(1));
    QCOMPARE(d->normDiagram().strokes[0].points.size(), size_t(points.size()));
}

// The point is (0.25, 0.25) and the radius 0.25. (0.5, 0.25) is exactly one radius away and counts
// as inside, (0.4, 0.4) is 0.212 away, and (0.25, 0.625) is 0.375 away.
void TestMojiDiagram::zeroLengthSegmentIsTheDisc_data() {
    QTest::addColumn<float>("px");
    QTest::addColumn<float>("py");
    QTest::addColumn<bool>("inside");
    QTest::newRow("on the point") << 0.25f << 0.25f << true;
    QTest::newRow("at the radius") << 0.5f << 0.25f << true;
    QTest::newRow("inside, diagonal") << 0.4f << 0.4f << true;
    QTest::newRow("beyond the radius") << 0.25f << 0.625f << false;
}

// The last argument of both functions is the radius, half the stroke's width. With both ends of
// the segment equal, the two have to agree on every point.
void TestMojiDiagram::zeroLengthSegmentIsTheDisc() {
    QFETCH(float, px);
    QFETCH(float, py);
    QFETCH(bool, inside);
    const Vec2 a{0.25f, 0.25f};
    QCOMPARE(MojiDiagram::PointIsInRectBetweenTwoPoints({px, py}, a, a, 0.25f), inside);
    QCOMPARE(MojiDiagram::PointIsInCircle({px, py}, a, 0.25f), inside);
}

void TestMojiDiagram::bitmapOfMissingStrokeIsEmpty() {
    auto d = canvasDiagram(0.2f, 8);
    // Without strokes the list for all of them is empty, while asking for a single stroke still
    // gives a bitmap of full size with no cell set. Callers can thus index a single bitmap without
    // checking the stroke first.
    QVERIFY(d->GenerateBitmapsOfAllStrokes().empty());
    const Bitmap none = d->GenerateBitmapOfStroke(0);
    QCOMPARE(none, Bitmap(64, 0));
    d->AddPoint({500, 500});
    d->AddStroke();
    // Index 1 is the stroke that exists but has no points, and -1, 2 and 100 lie outside the list.
    // All of them give the same blank bitmap.
    for (int index : {-1, 1, 2, 100}) {
        const Bitmap b = d->GenerateBitmapOfStroke(index);
        QCOMPARE(b, Bitmap(64, 0));
    }
    const auto all = d->GenerateBitmapsOfAllStrokes();
    // An empty stroke keeps its place in the list, so the index of a bitmap is the index of its
    // stroke.
    QCOMPARE(all.size(), size_t(2));
    QVERIFY(std::count(all[0].begin(), all[0].end(), 1) > 0);
    QCOMPARE(all[1], Bitmap(64, 0));
}

// The rows vary what decides which cells are near a piece: the grid, the width and how far the
// points spread. A width of 1 reaches half the canvas to each side, and the odd grid of 33 has a
// cell centred on 0.
void TestMojiDiagram::bitmapEqualsATestOfEveryCell_data() {
    QTest::addColumn<int>("resolution");
    QTest::addColumn<float>("width");
    QTest::addColumn<int>("points");
    QTest::addColumn<unsigned>("seed");
    QTest::newRow("R 8, wide, few points") << 8 << 0.3f << 3 << 1u;
    QTest::newRow("R 8, thin, many points") << 8 << 0.01f << 40 << 2u;
    QTest::newRow("R 128, course width") << 128 << 0.08f << 20 << 3u;
    QTest::newRow("R 128, whole canvas wide") << 128 << 1.0f << 5 << 4u;
    QTest::newRow("R 128, beyond the canvas") << 128 << 0.1f << 12 << 5u;
    QTest::newRow("R 33, odd grid") << 33 << 0.07f << 15 << 6u;
}

// The rasterisation tests only the cells near each piece; every cell of the grid, tested against
// every piece in the plain way, must give the same bitmap.
void TestMojiDiagram::bitmapEqualsATestOfEveryCell() {
    QFETCH(int, resolution);
    QFETCH(float, width);
    QFETCH(int, points);
    QFETCH(unsigned, seed);
    auto d = canvasDiagram(width, resolution);
    // The spread depends on the row's name: a row with "beyond" in it gets coordinates up to 0.8
    // from the centre, outside the canvas edge at 0.5. Renaming that row would silently drop the
    // case.
    const float spread = QByteArray(QTest::currentDataTag()).contains("beyond") ? 1.6f : 1.0f;
    unsigned x = seed * 2654435761u;
    // A small generator of its own, so a failing row fails again with the same numbers. The
    // unsigned arithmetic wraps round by definition. It takes 16 bits above the lowest eight,
    // which repeat quickly in this kind of generator, and maps 0 to 65535 onto -0.5 to 0.5.
    auto next = [&] {
        x = x * 1103515245u + 12345u;
        return float((x >> 8) & 0xFFFF) / 65535.0f - 0.5f;
    };
    // The order in which the two arguments are worked out is up to the compiler, so x and y may be
    // swapped between builds. The comparison holds for any points, so this doesn't matter.
    for (int i = 0; i < points; ++i)
        d->AddPoint(screenOf(next() * spread, next() * spread));
    d->AddPoint(d->strokes()[0].GetPosOfPoint(points - 1)); // and a zero-length segment
    const Bitmap fast = d->GenerateBitmapOfStroke(0);
    // GenerateBitmapOfStroke has just filled this, so it must be read after that call. Using the
    // same normalised points gives both ways the same rounding, and cells at the very edge can't
    // differ for that reason.
    const auto& pts = d->normDiagram().strokes[0].points;
    const float r = width * 0.5f;
    Bitmap plain(size_t(resolution * resolution), 0);
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t k = 0; k < plain.size(); ++k) {
            // The cell centres are in the same order as the bitmap's cells, so k stands for the
            // same cell in both.
            const Vec2 c = d->bitmapCellCenters()[k];
            if (MojiDiagram::PointIsInCircle(c, pts[i], r) ||
                (i + 1 < pts.size() &&
                 MojiDiagram::PointIsInRectBetweenTwoPoints(c, pts[i], pts[i + 1], r)))
                plain[k] = 1;
        }
    // Without this, two blank bitmaps would pass as equal and the row would prove nothing.
    QVERIFY(std::count(plain.begin(), plain.end(), 1) > 0);
    QCOMPARE(fast, plain);
}

// Checks the text and the diagram separately: the parsed figures must equal the written ones,
// while a diagram loaded from them may differ by the rounding of the canvas positions.
void TestMojiDiagram::jsonRoundTrip() {
    auto d = canvasDiagram();
    // Values with long decimal forms, so that a writer that rounds would be caught.
    addStrokes(*d, {{{0.1f / 3, -0.2f}, {0.4999f, 1e-7f}, {-0.5f, 0.123456789f}},
                    {{0.3f, 0.3f}, {-0.3f, -0.3f}}});
    const std::string json = d->ConvertToJson();
    const auto parsed = MojiDiagram::ParseJson(json, nullptr);
    QVERIFY(parsed);
    const MojiDiagramJson norm = d->GenerateNormalizedDiagram();
    QCOMPARE(parsed->strokes.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i) {
        QCOMPARE(parsed->strokes[i].points.size(), norm.strokes[i].points.size());
        for (size_t j = 0; j < norm.strokes[i].points.size(); ++j)
            QCOMPARE(parsed->strokes[i].points[j], norm.strokes[i].points[j]); // bit for bit
    }
    // Loading turns each figure into a canvas position and GenerateNormalizedDiagram turns it
    // back. Near 500 a float moves in steps of about 0.00003 units, or 0.00000003 normalised, so a
    // tolerance is needed here, and 1e-6 leaves ample room.
    auto e = canvasDiagram();
    QVERIFY(e->CreateFromJson(json));
    const MojiDiagramJson back = e->GenerateNormalizedDiagram();
    QCOMPARE(back.strokes.size(), size_t(2));
    QCOMPARE(back.strokes[0].points.size(), size_t(3));
    QCOMPARE(back.strokes[1].points.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i)
        for (size_t j = 0; j < back.strokes[i].points.size(); ++j) {
            QVERIFY(std::abs(back.strokes[i].points[j].x - norm.strokes[i].points[j].x) < 1e-6f);
            QVERIFY(std::abs(back.strokes[i].points[j].y - norm.strokes[i].points[j].y) < 1e-6f);
        }
    // The members are the record's: "strokes", "points", "x", "y".
    const auto root = parseJson(json, nullptr);
    QVERIFY(root && root->find("strokes") && root->find("strokes")->items[0].find("points"));
    QVERIFY(root->find("strokes")->items[0].find("points")->items[0].find("x"));
    QVERIFY(root->find("strokes")->items[0].find("points")->items[0].find("y"));
    // An empty diagram writes and reads back as empty.
    auto empty = canvasDiagram();
    // The writer has to put an empty list under "strokes", as a text without that member is
    // refused on reading.
    const auto none = MojiDiagram::ParseJson(empty->ConvertToJson(), nullptr);
    QVERIFY(none && none->strokes.empty());
}

void TestMojiDiagram::jsonStrokeWithoutPointsAddsNothing() {
    auto d = canvasDiagram();
    QVERIFY(d->CreateFromJson(R"({"strokes": [{"points": [{"x": 0.1, "y": 0.1}]},
        {"points": []}, {"points": [{"x": 0.2, "y": 0.2}, {"x": 0.3, "y": 0.3}]}]})"));
    // Three strokes in the text become two in the diagram: the empty one in the middle leaves no
    // gap, and the third gets index 1.
    QCOMPARE(d->strokeCount(), 2);
    QCOMPARE(d->strokes()[0].PointCount(), 1);
    QCOMPARE(d->strokes()[1].PointCount(), 2);
}

using Strokes = std::vector<std::vector<Vec2>>;
// Lets a table column hold a list of strokes. The macro has to stand outside any namespace and
// before the first addColumn<Strokes>.
Q_DECLARE_METATYPE(Strokes)

void TestMojiDiagram::loadingIsStrokeByStrokeEditingAtOnce_data() {
    QTest::addColumn<Strokes>("before"); // the diagram the strokes are added to
    QTest::addColumn<int>("stepsBack");  // SelectPreviousPoint presses before adding
    QTest::addColumn<Strokes>("added");
    // Two strokes of 2 and 3 points, with 1/2 current after adding them. Four steps back go over
    // 1/1, 1/0 and 0/1 to 0/0, two steps to 1/0.
    const Strokes two{{{-0.2f, 0.1f}, {0.2f, 0.1f}}, {{0, 0.3f}, {0, -0.3f}, {0.1f, -0.4f}}};
    QTest::newRow("into an empty diagram") << Strokes{} << 0 << two;
    QTest::newRow("after the last stroke") << two << 0 << Strokes{{{0.4f, 0.4f}}};
    // The current stroke is the first: the new ones go in between.
    QTest::newRow("after a stroke in the middle") << two << 4 << two;
    // Edited by hand, this gives three strokes: the first empty list does nothing on an empty
    // diagram, the two in the middle open only one stroke, which then takes the next points, and
    // the last leaves an empty stroke open with point index -1.
    QTest::newRow("empty strokes between and at the end")
        << Strokes{} << 0 << Strokes{{}, {{0.1f, 0.1f}}, {}, {}, {{0.2f, 0.2f}, {0.3f, 0.3f}}, {}};
    // The first empty list opens a third stroke and the second changes nothing, so the diagram
    // must end with one empty stroke and not two.
    QTest::newRow("only empty strokes") << two << 0 << Strokes{{}, {}};
    // Adding nothing must not touch the selection either, so the current point stays at 1/0 and
    // doesn't jump to the end.
    QTest::newRow("nothing") << two << 2 << Strokes{};
    Strokes many;
    for (int i = 0; i < MojiDiagram::MaxStrokes; ++i)
        many.push_back({{-0.4f + 0.05f * float(i), 0.2f}, {0.1f, -0.1f * float(i % 4)}});
    QTest::newRow("a letter's most strokes") << Strokes{} << 0 << many;
}

// Editing by hand sets the standard: whatever AddStroke and AddPoint give, AddNormalizedStrokes
// has to give as well, down to the selection, the greys and the drawn pieces. A change to the
// rules of one of them has to be made in the other too.
void TestMojiDiagram::loadingIsStrokeByStrokeEditingAtOnce() {
    QFETCH(Strokes, before);
    QFETCH(int, stepsBack);
    QFETCH(Strokes, added);
    // The same starting point twice: one takes the strokes at once, the other is edited
    // stroke by stroke and point by point, as an author would.
    auto bulk = canvasDiagram(), edited = canvasDiagram();
    for (MojiDiagram* d : {bulk.get(), edited.get()}) {
        addStrokes(*d, before);
        for (int i = 0; i < stepsBack; ++i)
            d->SelectPreviousPoint();
    }
    // Made with one empty stroke for each in the list, so the points can be assigned by index.
    MojiDiagramJson json(added.size());
    for (size_t i = 0; i < added.size(); ++i)
        json.strokes[i].points = added[i];
    // This takes normalised points and converts them itself, while addStrokes sends the same
    // points through screenOf. The positions must match all the same.
    bulk->AddNormalizedStrokes(json);
    addStrokes(*edited, added);

    // A failed QCOMPARE leaves the test, so equal counts here, and again for points and pieces
    // below, keep the loops from indexing past the end of the other diagram.
    QCOMPARE(bulk->strokeCount(), edited->strokeCount());
    QCOMPARE(bulk->curStrokeIndex(), edited->curStrokeIndex());
    QCOMPARE(bulk->curPointIndex(), edited->curPointIndex());
    for (int i = 0; i < edited->strokeCount(); ++i) {
        const MojiStroke& b = bulk->strokes()[size_t(i)];
        const MojiStroke& e = edited->strokes()[size_t(i)];
        QCOMPARE(b.lineColor(), e.lineColor());
        QCOMPARE(b.PointCount(), e.PointCount());
        for (int j = 0; j < e.PointCount(); ++j) {
            QCOMPARE(b.GetPosOfPoint(j), e.GetPosOfPoint(j));
            QCOMPARE(b.points()[size_t(j)].selected(), e.points()[size_t(j)].selected());
        }
        QCOMPARE(b.lines().size(), e.lines().size());
        for (size_t k = 0; k < e.lines().size(); ++k) {
            QCOMPARE(b.lines()[k].kind(), e.lines()[k].kind());
            QCOMPARE(b.lines()[k].start(), e.lines()[k].start());
            QCOMPARE(b.lines()[k].end(), e.lines()[k].end());
            QCOMPARE(b.lines()[k].color(), e.lines()[k].color());
            QCOMPARE(b.lines()[k].width(), e.lines()[k].width());
        }
    }
}

void TestMojiDiagram::malformedJsonChangesNothing_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("strokes: 1");
    QTest::newRow("cut short") << QByteArray(R"({"strokes": [{"points": [{"x": 0.1)");
    QTest::newRow("no strokes") << QByteArray("{}");
    QTest::newRow("strokes not a list") << QByteArray(R"({"strokes": 3})");
    QTest::newRow("stroke not an object") << QByteArray(R"({"strokes": [1]})");
    QTest::newRow("x a text") << QByteArray(R"({"strokes": [{"points": [{"x": "a", "y": 1}]}]})");
    QTest::newRow("y missing") << QByteArray(R"({"strokes": [{"points": [{"x": 0.1}]}]})");
    // 1e999 is valid JSON but too large even for a double, so it must be refused and not stored as
    // infinity.
    QTest::newRow("beyond a float")
        << QByteArray(R"({"strokes": [{"points": [{"x": 1e999, "y": 0}]}]})");
    // A complete value with something after it is refused as a whole, though the part before it
    // would load on its own.
    QTest::newRow("text after the end") << QByteArray(R"({"strokes": []} x)");
    // A parser that calls itself for each bracket would run out of stack on this, so it has to
    // stop at a depth of its own and report an error.
    QTest::newRow("nested too deep") << QByteArray(100000, '[');
    // The loop runs up to and including MaxStrokes, so the text holds one stroke more than
    // allowed, each of them valid by itself.
    QByteArray eleven = R"({"strokes": [)";
    for (int i = 0; i <= MojiDiagram::MaxStrokes; ++i)
        eleven += QByteArray(i ? "," : "") + R"({"points": [{"x": 0.1, "y": 0.1}]})";
    QTest::newRow("more strokes than a letter has") << eleven + "]}";
}

void TestMojiDiagram::malformedJsonChangesNothing() {
    QFETCH(QByteArray, json);
    auto d = canvasDiagram();
    // Starts with content and a selection, since a load that cleared the diagram before failing
    // would go unnoticed on an empty one.
    addStrokes(*d, {{{0, 0}, {0.1f, 0.1f}}});
    const std::string before = d->ConvertToJson();
    std::string error;
    QVERIFY(!d->CreateFromJson(json.toStdString(), &error));
    QVERIFY(!error.empty());
    // The text covers strokes and points, and the two indices below cover the selection.
    QCOMPARE(d->ConvertToJson(), before);
    QCOMPARE(d->curStrokeIndex(), 0);
    QCOMPARE(d->curPointIndex(), 1);
}

// A width is a fraction of the canvas above 0 and up to 1, with 1 itself allowed. Since 0 is never
// valid, the column can use it to mark the texts that must be refused.
void TestMojiDiagram::strokeWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("width"); // 0: refused
    QTest::newRow("plain") << "0.08" << 0.08f;
    QTest::newRow("spaces around") << " 0.5 " << 0.5f;
    QTest::newRow("the whole canvas") << "1" << 1.f;
    QTest::newRow("exponent") << "5e-2" << 0.05f;
    QTest::newRow("zero") << "0" << 0.f;
    QTest::newRow("negative") << "-0.1" << 0.f;
    QTest::newRow("above 1") << "1.5" << 0.f;
    QTest::newRow("nan") << "nan" << 0.f;
    QTest::newRow("infinity") << "inf" << 0.f;
    QTest::newRow("empty") << "" << 0.f;
    QTest::newRow("word") << "wide" << 0.f;
    QTest::newRow("trailing text") << "0.1x" << 0.f;
    // This is above 0 as a double but turns into 0 as a float, so the range has to hold for the
    // float that is really used.
    QTest::newRow("too small for a float") << "1e-50" << 0.f;
    QTest::newRow("comma") << "0,1" << 0.f;
}

void TestMojiDiagram::strokeWidth() {
    QFETCH(QString, text);
    QFETCH(float, width);
    std::string why;
    const auto w = parseStrokeWidth(text.toStdString(), &why);
    auto d = canvasDiagram(0.08f);
    d->AddPoint({500, 500});
    // A refused text has to come with a reason. The test returns here because there is no width to
    // read from the result below.
    if (width == 0) {
        QVERIFY(!w);
        QVERIFY(!why.empty());
        return;
    }
    QVERIFY2(w, why.c_str());
    QCOMPARE(*w, width);
    QVERIFY(d->SetStrokeWidth(*w));
    QCOMPARE(d->GetStrokeWidthInUnits(), width * 1000);
}

void TestMojiDiagram::fileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("subfolders");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "a" << false << true;
    QTest::newRow("letter and digits") << "ㅏ_02" << false << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("dot") << "." << false << false;
    QTest::newRow("dot dot") << ".." << false << false;
    QTest::newRow("up and out") << "../x" << false << false;
    QTest::newRow("absolute") << "/etc/passwd" << false << false;
    QTest::newRow("subfolder") << "a/b" << false << false;
    QTest::newRow("backslash") << "a\\b" << false << false;
    QTest::newRow("line break") << "a\nb" << false << false;
    QTest::newRow("trailing space") << "a " << false << false;
    // A name may have at most 255 bytes, the usual limit of file systems, with the suffix
    // included. 250 letters and the 5 bytes of ".json" just fit, and 251 don't.
    QTest::newRow("longest with its suffix") << QString(250, 'a') << false << true;
    QTest::newRow("too long with its suffix") << QString(251, 'a') << false << false;
    // The limit counts bytes of UTF-8, not letters. This letter takes three, so 84 of them make
    // 252 bytes, and 257 with the suffix.
    QTest::newRow("long in bytes, short in letters")
        << QString(84, QChar(0x314F)) << false << false;
    QTest::newRow("pattern path") << "Hangul/a" << true << true;
    // The rule looks at each part of the path, so a ".." is refused in the middle as well as at
    // the start.
    QTest::newRow("pattern path up and out") << "Hangul/../../x" << true << false;
    QTest::newRow("pattern path absolute") << "/Hangul/a" << true << false;
    QTest::newRow("pattern path empty part") << "Hangul//a" << true << false;
    QTest::newRow("pattern path ends in a slash") << "Hangul/" << true << false;
}

void TestMojiDiagram::fileNames() {
    QFETCH(QString, name);
    QFETCH(bool, subfolders);
    QFETCH(bool, ok);
    const std::string n = name.toStdString();
    const size_t suffix = 5; // ".json"
    // fileNameProblem refuses any slash, while relativePathProblem allows them between parts that
    // are valid names. Both return nothing for a good name and a text for a bad one.
    const auto problem = subfolders ? relativePathProblem(n, suffix) : fileNameProblem(n, suffix);
    // The test fails when a good name has a problem or a bad one has none. The message shows the
    // problem, or "accepted" if there was none to show.
    QVERIFY2(problem.has_value() != ok, problem ? problem->c_str() : "accepted");
    if (problem)
        QVERIFY(problem->size() > 10);
}

// The rows are real pattern files, read from the content folder the build passes in as
// SSEUGI_CONTENT_DIR. A file that is moved or renamed there makes its row fail.
void TestMojiDiagram::coursePatternRoundTrip_data() {
    QTest::addColumn<QString>("file");
    // The position variants are authored in the editor too, in their own folder.
    for (const char* name :
         {"Hangul/a", "Hangul/h", "Hangul/ng", "Hangul/g", "Hangul/Variants/g_beside",
          "Hangul/Variants/ss_beside", "Hangul/Variants/ch_beside"})
        QTest::newRow(name) << QStringLiteral(SSEUGI_CONTENT_DIR "/Patterns/%1.json").arg(name);
}

// Sends a pattern into a diagram and out again, through text, and compares the result with the
// file. The export must give back all the file holds, or saving a pattern opened in the editor
// would change it.
void TestMojiDiagram::coursePatternRoundTrip() {
    QFETCH(QString, file);
    std::string error;
    const auto original = parseCoursePattern(readText(file), &error);
    QVERIFY2(original, error.c_str());
    QVERIFY(!original->strokes.empty());
    auto d = canvasDiagram();
    addPatternToDiagram(*d, *original);
    // Strokes without points add nothing to a diagram, so equal counts also show that no stroke of
    // the file was lost on the way in.
    QCOMPARE(d->strokeCount(), int(original->strokes.size()));
    const std::string text = coursePatternToJson(patternFromDiagram(*d, original->id));
    const auto back = parseCoursePattern(text, &error);
    QVERIFY2(back, error.c_str());
    QCOMPARE(back->id, original->id);
    // Only the diagram and the id go into the export, so these flags have to come out as in the
    // file without being handed over.
    QCOMPARE(back->useLinesOrder, original->useLinesOrder);
    QCOMPARE(back->useLinesDirections, original->useLinesDirections);
    QCOMPARE(back->strokes.size(), original->strokes.size());
    for (size_t i = 0; i < back->strokes.size(); ++i) {
        QCOMPARE(back->strokes[i].closedLine, original->strokes[i].closedLine);
        QCOMPARE(back->strokes[i].points.size(), original->strokes[i].points.size());
        for (size_t j = 0; j < back->strokes[i].points.size(); ++j) {
            const Vec2 a = toVec2(back->strokes[i].points[j]);
            const Vec2 b = toVec2(original->strokes[i].points[j]);
            // The points pass through canvas units and the normalised frame on the way, which
            // costs some last digits, so they are compared with a tolerance and not for equality.
            QVERIFY2(std::abs(a.x - b.x) <= 1e-6f && std::abs(a.y - b.y) <= 1e-6f,
                     qPrintable(QStringLiteral("stroke %1 point %2: (%3, %4) for (%5, %6)")
                                    .arg(i)
                                    .arg(j)
                                    .arg(a.x)
                                    .arg(a.y)
                                    .arg(b.x)
                                    .arg(b.y)));
        }
    }
    // Imported upright: a point high in the unit square is high on the canvas.
    const Vec2 first = toVec2(original->strokes[0].points[0]);
    // Pattern units times 1000 are canvas units, with y up in both: (0.25, 0.9) lies at (250,
    // 900). An import that flipped y would put it at 100. The round trip alone can't show this, as
    // two flips cancel out.
    const Vec2 onCanvas = d->strokes()[0].GetPosOfPoint(0);
    QVERIFY(std::abs(onCanvas.y - first.y * CanvasUnits) < 1e-3f);
    QVERIFY(std::abs(onCanvas.x - first.x * CanvasUnits) < 1e-3f);
}

void TestMojiDiagram::coursePatternRejects_data() {
    QTest::addColumn<QByteArray>("json");
    // The type has to be "StrokePattern". This record has a valid list of strokes, so only the
    // type can be the reason to refuse it.
    QTest::newRow("another record") << QByteArray(R"({"type": "CharacterData", "strokes": []})");
    QTest::newRow("no type") << QByteArray(R"({"strokes": []})");
    QTest::newRow("point of three numbers")
        << QByteArray(R"({"type": "StrokePattern", "strokes": [{"points": [[0, 0, 0]]}]})");
    // Patterns write a point as a pair [x, y], while the diagram's own JSON uses an object with x
    // and y. The two formats must not be taken for one another.
    QTest::newRow("point as an object")
        << QByteArray(R"({"type": "StrokePattern", "strokes": [{"points": [{"x": 0, "y": 0}]}]})");
    QTest::newRow("no points") << QByteArray(
        R"({"type": "StrokePattern", "strokes": [{"closedLine": true}]})");
}

void TestMojiDiagram::coursePatternRejects() {
    QFETCH(QByteArray, json);
    std::string error;
    QVERIFY(!parseCoursePattern(json.toStdString(), &error));
    QVERIFY(!error.empty());
}

// The overlap is the number of cells set in both bitmaps over the number set in either. In the
// "half" row one cell is common and two are set in all, which gives 0.5.
void TestMojiDiagram::bitmapOverlap_data() {
    QTest::addColumn<QList<int>>("a");
    QTest::addColumn<QList<int>>("b");
    QTest::addColumn<float>("overlap"); // -1: nothing to compare
    QTest::newRow("same") << QList<int>{1, 1, 0, 0} << QList<int>{1, 1, 0, 0} << 1.f;
    QTest::newRow("half") << QList<int>{1, 1, 0, 0} << QList<int>{1, 0, 0, 0} << .5f;
    QTest::newRow("apart") << QList<int>{1, 0, 0, 0} << QList<int>{0, 0, 0, 1} << 0.f;
    // No cell is set in either, so the share would be 0 / 0. The result is no value, which differs
    // from the 0 of two bitmaps that don't meet.
    QTest::newRow("both empty") << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 0, 0} << -1.f;
    QTest::newRow("sizes differ") << QList<int>{1, 0, 0, 0} << QList<int>{1} << -1.f;
}

void TestMojiDiagram::bitmapOverlap() {
    QFETCH(QList<int>, a);
    QFETCH(QList<int>, b);
    QFETCH(float, overlap);
    // The full name is needed because this slot has the same name and hides the function inside
    // the class.
    const auto o =
        sseugi::Prototype::bitmapOverlap(Bitmap(a.begin(), a.end()), Bitmap(b.begin(), b.end()));
    // A negative figure marks the rows that must give no value. In the others a missing value is
    // replaced by -2, which no overlap can be, so the comparison fails and shows it.
    if (overlap < 0)
        QVERIFY(!o);
    else
        QCOMPARE(o.value_or(-2), overlap);
}

// Makes a main function without an application object, so tests here can't use anything that needs
// an event loop. The .moc file has to be included after the class because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestMojiDiagram)
#include "tst_mojidiagram.moc"
