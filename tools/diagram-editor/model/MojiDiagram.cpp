/*
 * Keeps a drawing as strokes made of points, and derives from it the lines to display, JSON text
 * and bitmaps. Edits work at a cursor, the pair _curStrokeIndex and _curPointIndex; methods that
 * move it deselect the old point first and select the new one afterwards. Whenever a stroke's
 * points, colour or width change, RedrawLines rebuilds its lines. Points are held in canvas units,
 * while JSON and bitmaps use a normalised frame centred on 0 with side 1, so Init has to set the
 * canvas before either is made or loaded.
 */
#include "model/MojiDiagram.h"

#include "model/Json.h"

#include <algorithm>
#include <charconv>
#include <numbers>

namespace sseugi::Prototype {

// ---- MojiLine

void MojiLine::Init(Colour color, float strokeWidthInUnits, Vec3 jointPos) {
    // A joint is a line whose two ends are the same point, so its length is 0. The z of the
    // position is dropped.
    m_kind = Kind::Joint;
    m_color = color;
    m_width = strokeWidthInUnits;
    m_start = m_end = {jointPos.x, jointPos.y};
}

void MojiLine::Init(Colour color, float strokeWidthInUnits, Vec3 segStartPos, Vec3 segEndPos) {
    m_kind = Kind::Segment;
    m_color = color;
    m_width = strokeWidthInUnits;
    m_start = {segStartPos.x, segStartPos.y};
    m_end = {segEndPos.x, segEndPos.y};
}

float MojiLine::length() const {
    return std::hypot(m_end.x - m_start.x, m_end.y - m_start.y);
}

// The arguments of atan2 are swapped on purpose of the frame: the angle starts at the y axis and
// grows towards positive x. A segment going up gives 0, one to the right 90 and one down 180; a
// joint gives 0.
float MojiLine::rotationDegrees() const {
    return float(std::atan2(m_end.x - m_start.x, m_end.y - m_start.y) * 180.0 / std::numbers::pi);
}

// ---- MojiStroke

void MojiStroke::Init(const MojiDiagram* parentDiagram) {
    // The pointer is kept, and RedrawLines reads the stroke width through it later, so the diagram
    // must stay alive at the same address as long as its strokes are redrawn.
    _parentDiagram = parentDiagram;
    m_pointsVisible = parentDiagram && parentDiagram->GetShowControlPoints();
}

void MojiStroke::AddPoint(int pointIndex, Vec2 position) {
    MojiPoint p;
    p.SetPosition(position);
    // The position may equal the number of points, which appends. With 3 points, an index of 9
    // becomes 3 and an index of -4 becomes 0.
    pointIndex = std::clamp(pointIndex, 0, PointCount());
    _mojiPoints.insert(_mojiPoints.begin() + pointIndex, p);
    RedrawLines();
}

// Puts a whole run of points in with one insertion and one redraw, where calling AddPoint in a
// loop would rebuild the lines for every point. The order of positions is kept.
void MojiStroke::InsertPoints(int pointIndex, const std::vector<Vec2>& positions) {
    pointIndex = std::clamp(pointIndex, 0, PointCount());
    std::vector<MojiPoint> points(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        points[i].SetPosition(positions[i]);
    _mojiPoints.insert(_mojiPoints.begin() + pointIndex, points.begin(), points.end());
    RedrawLines();
}

void MojiStroke::MovePoint(int pointIndex, Vec2 position) {
    // An index outside the stroke is ignored, which covers a cursor of -1 on a stroke that has no
    // points yet.
    if (!validIndex(pointIndex))
        return;
    _mojiPoints[size_t(pointIndex)].SetPosition(position);
    RedrawLines();
}

void MojiStroke::DeletePoint(int pointIndex) {
    if (!validIndex(pointIndex))
        return;
    _mojiPoints.erase(_mojiPoints.begin() + pointIndex);
    RedrawLines();
}

void MojiStroke::SelectPoint(int pointIndex) {
    if (validIndex(pointIndex))
        _mojiPoints[size_t(pointIndex)].Select();
}

void MojiStroke::DeselectPoint(int pointIndex) {
    if (validIndex(pointIndex))
        _mojiPoints[size_t(pointIndex)].Deselect();
}

// An index outside the stroke gives a default Vec2, so a caller that must tell this from a real
// position has to check the index first.
Vec2 MojiStroke::GetPosOfPoint(int pointIndex) const {
    return validIndex(pointIndex) ? _mojiPoints[size_t(pointIndex)].position() : Vec2{};
}

void MojiStroke::SetLineColor(Colour color) {
    _lineColor = color;
    RedrawLines();
}

// Rebuilds all lines from the points: a joint at each point and a segment to the next one. Three
// points give joint, segment, joint, segment, joint, five lines in all. The lines hold copies of
// the colour and width, so a change of either has to come through here to show.
void MojiStroke::RedrawLines() {
    _mojiLines.clear();
    const float w = _parentDiagram ? _parentDiagram->GetStrokeWidthInUnits() : 0;
    for (int i = 0; i < PointCount(); ++i) {
        const Vec2 p = _mojiPoints[size_t(i)].position();
        MojiLine joint;
        joint.Init(_lineColor, w, Vec3{p.x, p.y, 0});
        _mojiLines.push_back(joint);
        if (i != IndexOfEndPoint()) {
            const Vec2 q = _mojiPoints[size_t(i) + 1].position();
            MojiLine segment;
            segment.Init(_lineColor, w, Vec3{p.x, p.y, 0}, Vec3{q.x, q.y, 0});
            _mojiLines.push_back(segment);
        }
    }
}

// ---- MojiDiagram

MojiDiagram::MojiDiagram(int bitmapResolution) : _bitmapResolution(std::max(1, bitmapResolution)) {
    // The resolution was raised to at least 1 in the initialiser list, before this body runs, so
    // the cell size 1 / resolution is defined.
    _bitmapCellCenters = InitBitmapCellCenters();
}

void MojiDiagram::Init(Vec2 canvasCenter, Vec2 canvasSize, float strokeWidth,
                       bool showControlPoints) {
    // Only stores the values; strokes already present are neither moved nor redrawn. As points are
    // in canvas units, a new centre or size changes what the existing points mean in the
    // normalised frame.
    _canvasCenter = canvasCenter;
    _canvasSize = canvasSize;
    _strokeWidth = strokeWidth;
    _showControlPoints = showControlPoints;
}

// Gives nullptr when the cursor is on no stroke, as in an empty diagram. The pointer leads into
// the vector of strokes, so it must not be used after a stroke is inserted or erased.
MojiStroke* MojiDiagram::currentStroke() {
    if (_curStrokeIndex < 0 || _curStrokeIndex >= strokeCount())
        return nullptr;
    return &_mojiStrokes[size_t(_curStrokeIndex)];
}

// The index may run from 0 to the number of strokes. The cursor is left alone, and strokes from
// index on move up by one, so the caller has to put the cursor right.
void MojiDiagram::newStrokeAt(int index) {
    MojiStroke s;
    s.Init(this);
    _mojiStrokes.insert(_mojiStrokes.begin() + index, std::move(s));
}

void MojiDiagram::fitPointIndex() {
    // Brings the point cursor back into the current stroke. The lower bound is -1 for an empty
    // stroke, which has no point to stand on.
    if (MojiStroke* s = currentStroke())
        _curPointIndex = std::clamp(_curPointIndex, s->PointCount() ? 0 : -1, s->IndexOfEndPoint());
    else
        _curPointIndex = -1;
}

// Inserts after the current point, not at the end of the stroke: with the cursor on point 1 of
// four, the new point becomes 2 and the old 2 and 3 become 3 and 4. The first point of an empty
// diagram also creates its stroke. The new point is then the current one, so repeated calls draw a
// line in order.
void MojiDiagram::AddPoint(Vec2 position) {
    int index = 0;
    if (_mojiStrokes.empty()) {
        newStrokeAt(0);
        UpdateStrokeColors();
        _curStrokeIndex = 0;
    } else {
        DeselectPoint();
        index = _curPointIndex + 1;
    }
    _curPointIndex = index;
    // The stroke is used without a null check, which relies on a rule the editing methods keep: if
    // there are strokes, the stroke cursor is on one of them.
    currentStroke()->AddPoint(index, position);
    SelectPoint();
}

void MojiDiagram::SetCurrentPointPos(Vec2 position) {
    if (MojiStroke* s = currentStroke())
        s->MovePoint(_curPointIndex, position);
}

void MojiDiagram::AddStroke() {
    MojiStroke* s = currentStroke();
    // An empty current stroke is used again, so repeated calls do not pile up empty strokes. An
    // empty diagram gets its first stroke from AddPoint.
    if (!s || s->PointCount() == 0)
        return;
    // Deselecting acts on the cursor, so it has to come before the cursor moves. The new stroke
    // goes right after the current one: with stroke 0 of three current it becomes stroke 1, and
    // the old 1 and 2 become 2 and 3.
    DeselectPoint();
    ++_curStrokeIndex;
    newStrokeAt(_curStrokeIndex);
    UpdateStrokeColors();
    // With -1 as the cursor, the next AddPoint inserts at index 0.
    _curPointIndex = -1;
}

void MojiDiagram::SelectPreviousPoint() {
    if (_mojiStrokes.empty())
        return;
    DeselectPoint();
    // Stepping back from a stroke's first point, or from a stroke with no points, leads to the
    // last point of the stroke before it. In the first stroke the cursor stays on point 0.
    if (--_curPointIndex < 0) {
        if (_curStrokeIndex > 0) {
            --_curStrokeIndex;
            _curPointIndex = currentStroke()->IndexOfEndPoint();
        } else {
            _curStrokeIndex = 0;
            _curPointIndex = 0;
        }
    }
    // The index set above may not exist if the stroke has no points; this turns it into -1 before
    // selecting.
    fitPointIndex();
    SelectPoint();
}

void MojiDiagram::SelectNextPoint() {
    if (_mojiStrokes.empty())
        return;
    DeselectPoint();
    // With three points and the cursor on point 2, the step gives 3, which is past the end, so the
    // cursor goes to point 0 of the next stroke. In the last stroke it stays on the last point.
    if (++_curPointIndex > currentStroke()->IndexOfEndPoint()) {
        if (_curStrokeIndex < strokeCount() - 1) {
            ++_curStrokeIndex;
            _curPointIndex = 0;
        } else {
            _curPointIndex = currentStroke()->IndexOfEndPoint();
        }
    }
    fitPointIndex();
    SelectPoint();
}

void MojiDiagram::SelectPoint() {
    if (MojiStroke* s = currentStroke())
        s->SelectPoint(_curPointIndex);
}

void MojiDiagram::DeselectPoint() {
    if (MojiStroke* s = currentStroke())
        s->DeselectPoint(_curPointIndex);
}

void MojiDiagram::DeletePoint() {
    MojiStroke* s = currentStroke();
    if (!s)
        return;
    // An empty stroke has no point to delete and goes straight on to the removal of the stroke
    // below.
    if (s->PointCount() > 0)
        s->DeletePoint(_curPointIndex);
    if (s->PointCount() > 0) {
        // The cursor moves to the point before the deleted one: deleting point 2 leaves it on 1.
        // After deleting point 0 it stays at 0, now the former second point.
        if (_curPointIndex > 0)
            --_curPointIndex;
        fitPointIndex();
        SelectPoint();
        return;
    }
    // A stroke that has lost its last point is removed with it. The cursor then goes to the last
    // point of the stroke before, or of the new first stroke; in an empty diagram both indices
    // become -1.
    _mojiStrokes.erase(_mojiStrokes.begin() + _curStrokeIndex);
    UpdateStrokeColors();
    if (_mojiStrokes.empty()) {
        _curStrokeIndex = -1;
        _curPointIndex = -1;
        return;
    }
    _curStrokeIndex = std::max(_curStrokeIndex - 1, 0);
    _curPointIndex = currentStroke()->IndexOfEndPoint();
    SelectPoint();
}

void MojiDiagram::DeleteStroke() {
    if (!currentStroke())
        return;
    _mojiStrokes.erase(_mojiStrokes.begin() + _curStrokeIndex);
    // Deleting stroke 2 makes stroke 1 current. Deleting stroke 0 keeps the index at 0, which is
    // now the stroke that followed it.
    _curStrokeIndex = _mojiStrokes.empty() ? -1 : std::max(_curStrokeIndex - 1, 0);
    // The shades depend on how many strokes there are, so they are set again after the removal.
    UpdateStrokeColors();
    _curPointIndex = -1;
    if (MojiStroke* s = currentStroke()) {
        _curPointIndex = s->IndexOfEndPoint();
        SelectPoint();
    }
}

// The width is a fraction of the canvas side, since GenerateBitmapOfStroke uses it directly in the
// normalised frame: 0.08 is 8 percent of the side. Zero is refused and the maximum itself is
// allowed.
bool MojiDiagram::isValidStrokeWidth(float strokeWidth) {
    return std::isfinite(strokeWidth) && strokeWidth > 0 && strokeWidth <= MaxStrokeWidth;
}

bool MojiDiagram::SetStrokeWidth(float strokeWidth) {
    if (!isValidStrokeWidth(strokeWidth))
        return false;
    _strokeWidth = strokeWidth;
    // The lines carry their own copy of the width, so every stroke has to be redrawn. A refused
    // width leaves both the old value and the lines as they were.
    for (MojiStroke& s : _mojiStrokes)
        s.RedrawLines();
    return true;
}

void MojiDiagram::UpdateStrokeColors() {
    const size_t n = _mojiStrokes.size();
    for (size_t i = 0; i < n; ++i) {
        // The shade runs evenly from 0.5 for the first stroke to 0.1, nearly black, for the last.
        // Three strokes get 0.5, 0.3 and 0.1. A single stroke gets 0.1, and testing n keeps the
        // division by n - 1 away from zero.
        const float f = n >= 2 ? float(i) / float(n - 1) : 1.0f;
        const float g = 0.5f - 0.4f * f;
        _mojiStrokes[i].SetLineColor({g, g, g, 1});
    }
}

// On a canvas of 1000 units centred on 500, x = 750 becomes 0.25 and x = 0 becomes -0.5. Neither
// side of the canvas may be 0. Points outside the canvas are not clamped and land beyond 0.5.
Vec2 MojiDiagram::NormalizePositionInRect(Vec2 p) const {
    return {(p.x - _canvasCenter.x) / _canvasSize.x, (p.y - _canvasCenter.y) / _canvasSize.y};
}

// The exact opposite mapping apart from float rounding: on that canvas 0.25 becomes 750.
Vec2 MojiDiagram::DenormalizePositionInRect(Vec2 n) const {
    return {n.x * _canvasSize.x + _canvasCenter.x, n.y * _canvasSize.y + _canvasCenter.y};
}

// Strokes without points are kept as empty entries, so index i means the same stroke here and in
// the diagram. GenerateBitmapOfStroke and patternFromDiagram depend on that.
MojiDiagramJson MojiDiagram::GenerateNormalizedDiagram() const {
    MojiDiagramJson d(_mojiStrokes.size());
    for (size_t i = 0; i < _mojiStrokes.size(); ++i) {
        const auto& pts = _mojiStrokes[i].points();
        d.strokes[i] = MojiStrokeJson(pts.size());
        for (size_t j = 0; j < pts.size(); ++j)
            d.strokes[i].points[j] = NormalizePositionInRect(pts[j].position());
    }
    return d;
}

// Writes the points alone; colour, width and the closed flag are not part of this format.
// formatFloat gives text that reads back as the same float, so saving and parsing do not shift the
// normalised points.
std::string MojiDiagram::ConvertToJson() const {
    const MojiDiagramJson d = GenerateNormalizedDiagram();
    std::string out = "{\n    \"strokes\": [";
    for (size_t i = 0; i < d.strokes.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += "        {\n            \"points\": [";
        const auto& pts = d.strokes[i].points;
        for (size_t j = 0; j < pts.size(); ++j) {
            out += j ? ",\n" : "\n";
            out += "                {\"x\": " + formatFloat(pts[j].x) +
                   ", \"y\": " + formatFloat(pts[j].y) + "}";
        }
        out += pts.empty() ? "]\n" : "\n            ]\n";
        out += "        }";
    }
    out += d.strokes.empty() ? "]\n}" : "\n    ]\n}";
    return out;
}

// Builds a separate record and touches no diagram, so a text that fails halfway changes nothing.
// Messages name the place, such as strokes[2].points[5], counted from 0.
std::optional<MojiDiagramJson> MojiDiagram::ParseJson(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<MojiDiagramJson> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    const auto root = parseJson(json, &parseError);
    if (!root)
        return fail("not JSON: " + parseError);
    const JsonValue* strokes = root->find("strokes");
    if (!strokes || !strokes->isArray())
        return fail("no \"strokes\" list");
    // The counts of strokes and of points are held against their limits before a record of that
    // size is allocated.
    if (strokes->items.size() > size_t(MaxStrokes))
        return fail("it has " + std::to_string(strokes->items.size()) +
                    " strokes, and a letter has at most " + std::to_string(MaxStrokes));
    MojiDiagramJson d(strokes->items.size());
    for (size_t i = 0; i < strokes->items.size(); ++i) {
        const std::string at = "strokes[" + std::to_string(i) + "]";
        const JsonValue& s = strokes->items[i];
        if (!s.isObject())
            return fail(at + " is not an object");
        const JsonValue* pts = s.find("points");
        // A stroke without a "points" member is accepted as an empty one, while a member that is
        // not a list is an error.
        if (!pts)
            continue;
        if (!pts->isArray())
            return fail(at + ".points is not a list");
        if (pts->items.size() > size_t(MaxPointsPerStroke))
            return fail(at + " has " + std::to_string(pts->items.size()) +
                        " points, and a stroke has at most " + std::to_string(MaxPointsPerStroke));
        d.strokes[i] = MojiStrokeJson(pts->items.size());
        for (size_t j = 0; j < pts->items.size(); ++j) {
            const JsonValue& p = pts->items[j];
            // find gives nullptr when the point is not an object, so a point written as [1, 2]
            // ends in the same message as one with a missing coordinate.
            const JsonValue* x = p.find("x");
            const JsonValue* y = p.find("y");
            const auto fx = x ? x->toFloat() : std::nullopt;
            const auto fy = y ? y->toFloat() : std::nullopt;
            if (!fx || !fy)
                return fail(at + ".points[" + std::to_string(j) +
                            "] needs finite numbers \"x\" and \"y\"");
            d.strokes[i].points[j] = {*fx, *fy};
        }
    }
    return d;
}

void MojiDiagram::AddNormalizedStrokes(const MojiDiagramJson& diagram) {
    // What AddStroke and AddPoint would do, without their work per call: each recolours every
    // stroke (the shade follows the count) and each point redraws its whole stroke, which made a
    // large file quadratic. Here each stroke's points go in at once and the colours are set once.
    bool changed = false;
    std::vector<Vec2> positions;
    for (const MojiStrokeJson& s : diagram.strokes) {
        const MojiStroke* current = currentStroke();
        // The same rule as in AddStroke: a new stroke is started only if the current one has
        // points. An empty current stroke is filled by the next stroke that has some.
        if (current && current->PointCount() > 0) {
            DeselectPoint();
            ++_curStrokeIndex;
            newStrokeAt(_curStrokeIndex);
            _curPointIndex = -1;
            changed = true;
        }
        if (s.points.empty())
            continue;
        if (_mojiStrokes.empty()) {
            newStrokeAt(0);
            _curStrokeIndex = 0;
            _curPointIndex = -1;
        } else {
            DeselectPoint();
        }
        positions.clear();
        for (const Vec2& p : s.points)
            positions.push_back(DenormalizePositionInRect(p));
        // In a new stroke the cursor is -1, so the points go in from index 0.
        currentStroke()->InsertPoints(_curPointIndex + 1, positions);
        // Moves the cursor to the last point inserted: four points in a new stroke take it from -1
        // to 3.
        _curPointIndex += int(positions.size());
        changed = true;
    }
    // Each path that deselects a point or adds a stroke also sets changed, so returning here
    // leaves the selection as it was.
    if (!changed)
        return;
    UpdateStrokeColors();
    SelectPoint();
}

bool MojiDiagram::CreateFromJson(std::string_view json, std::string* error) {
    const auto d = ParseJson(json, error);
    if (!d)
        return false;
    // Reached only when the whole text was valid. The strokes are added to those already present
    // and do not replace them.
    AddNormalizedStrokes(*d);
    return true;
}

std::vector<Vec2> MojiDiagram::InitBitmapCellCenters() const {
    const int r = _bitmapResolution;
    const float a = 1.0f / float(r);
    std::vector<float> steps(static_cast<size_t>(r));
    // The first centre lies half a cell inside the edge at -0.5. With a resolution of 4 the cell
    // is 0.25 wide and the centres are -0.375, -0.125, 0.125 and 0.375, used for columns and rows
    // alike.
    float v = a * 0.5f - 0.5f;
    for (int i = 0; i < r; ++i, v += a)
        steps[size_t(i)] = v;
    std::vector<Vec2> centres(size_t(r) * size_t(r));
    // Cells are stored row by row, index = row * r + col, with row 0 at the lowest y.
    // GenerateBitmapOfStroke uses the same index for the bitmap, so the two must change together.
    for (int row = 0; row < r; ++row)
        for (int col = 0; col < r; ++col)
            centres[size_t(row) * size_t(r) + size_t(col)] = {steps[size_t(col)],
                                                              steps[size_t(row)]};
    return centres;
}

// A point exactly on the circle counts as inside.
bool MojiDiagram::PointIsInCircle(Vec2 point, Vec2 circlePos, float circleRadius) {
    return circleRadius >= std::hypot(point.x - circlePos.x, point.y - circlePos.y);
}

// Tests the rectangle of half width radius around the segment from a to b. n is the vector of
// length radius at right angles to the segment, c a corner, u the side along the segment and v the
// side across it. The point is inside when its projections on u and v fall within those sides. For
// a = (0, 0), b = (4, 0) and radius 1, c is (0, -1), u (4, 0) and v (0, 2); the point (2, 0.5)
// gives 8 of 16 and 3 of 4, so it is inside.
bool MojiDiagram::PointIsInRectBetweenTwoPoints(Vec2 point, Vec2 a, Vec2 b, float radius) {
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    // A segment of no length has no direction: its rectangle shrinks to the disc around it,
    // which is what the capsule of the two equal points covers.
    if (d == 0)
        return PointIsInCircle(point, a, radius);
    const float s = radius / d;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const Vec2 n{std::abs(dy) * s, dy > 0 ? -dx * s : dx * s};
    const Vec2 c = a - n;
    const Vec2 u = (b - n) - c;
    const Vec2 v = (a + n) - c;
    const Vec2 w = point - c;
    auto dot = [](Vec2 p, Vec2 q) { return p.x * q.x + p.y * q.y; };
    const float wu = dot(w, u), wv = dot(w, v);
    return wu >= 0 && wu <= dot(u, u) && wv >= 0 && wv <= dot(v, v);
}

Bitmap MojiDiagram::GenerateBitmapOfStroke(int strokeIndex) {
    Bitmap bitmap(_bitmapCellCenters.size(), 0);
    // The normalised copy is made afresh in a member on every call, so it reflects the latest
    // edits.
    _normDiagram = GenerateNormalizedDiagram();
    // An unknown index gives a bitmap of full size with no cell set, not an empty one.
    if (strokeIndex < 0 || strokeIndex >= int(_normDiagram.strokes.size()))
        return bitmap;
    const std::vector<Vec2>& p = _normDiagram.strokes[size_t(strokeIndex)].points;
    const float r = _strokeWidth * 0.5f;
    const int res = _bitmapResolution;
    const float a = 1.0f / float(res);
    // Only the cells near a piece can be covered by it: each point's disc and the bar to the next
    // point test the cells of their bounding box, grown by the radius and a cell for rounding,
    // instead of the whole grid. The cells set are the same as a test of every cell.
    auto cellRange = [&](float lo, float hi, int& first, int& last) {
        // Adding 0.5 moves the frame to 0..1, and dividing by the cell size gives a cell number.
        // With 10 cells, a radius of 0.05 and a point at 0, the range is 3.5 to 6.5, widened to
        // cells 3 to 7. A piece off the canvas is clamped to the border cells, where the exact
        // test below decides.
        first = std::clamp(int(std::floor((lo - r - a + 0.5f) / a)), 0, res - 1);
        last = std::clamp(int(std::ceil((hi + r + a + 0.5f) / a)), 0, res - 1);
    };
    for (size_t i = 0; i < p.size(); ++i) {
        // The last point has no bar after it, so its box covers its own disc. A stroke of a single
        // point therefore gives one disc.
        const bool segment = i + 1 < p.size();
        const Vec2 q = segment ? p[i + 1] : p[i];
        int col0, col1, row0, row1;
        cellRange(std::min(p[i].x, q.x), std::max(p[i].x, q.x), col0, col1);
        cellRange(std::min(p[i].y, q.y), std::max(p[i].y, q.y), row0, row1);
        for (int row = row0; row <= row1; ++row)
            for (int col = col0; col <= col1; ++col) {
                const size_t k = size_t(row) * size_t(res) + size_t(col);
                // Neighbouring pieces overlap around their shared point, so a cell already set is
                // not tested again.
                if (bitmap[k] != 0)
                    continue;
                const Vec2 c = _bitmapCellCenters[k];
                if (PointIsInCircle(c, p[i], r) ||
                    (segment && PointIsInRectBetweenTwoPoints(c, p[i], q, r)))
                    bitmap[k] = 1;
            }
    }
    return bitmap;
}

// The bitmap at index i belongs to stroke i, and a stroke without points gives one with no cell
// set.
std::vector<Bitmap> MojiDiagram::GenerateBitmapsOfAllStrokes() {
    std::vector<Bitmap> out;
    out.reserve(_mojiStrokes.size());
    for (int i = 0; i < strokeCount(); ++i)
        out.push_back(GenerateBitmapOfStroke(i));
    return out;
}

std::optional<float> parseStrokeWidth(std::string_view text, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<float> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    // from_chars does not skip leading blanks and stops at trailing ones, so both ends are trimmed
    // first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return fail("Type a width, a number above 0 and at most 1.");
    float w = 0;
    // from_chars ignores the locale: the decimal sign is a point, and "0,08" stops at the comma
    // and is refused below because not all of the text was used.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), w);
    // A number too large or too small for a float, such as 1e99, is still a number, so it gets the
    // message about the bounds.
    if (ec == std::errc::result_out_of_range)
        return fail("The width must be above 0 and at most 1.");
    if (ec != std::errc() || ptr != text.data() + text.size())
        return fail("The width must be a number such as 0.08.");
    // from_chars reads "inf" and "nan" as valid floats, so they are turned away here.
    if (!std::isfinite(w))
        return fail("The width must be a finite number.");
    // The same test as in SetStrokeWidth, so a width accepted here is accepted there too.
    if (!MojiDiagram::isValidStrokeWidth(w))
        return fail("The width must be above 0 and at most 1.");
    return w;
}

} // namespace sseugi::Prototype
