#pragma once

// The diagram of one character as an author builds it: ordered strokes of control points, drawn
// as discs and bars of the stroke width, normalised into the canvas square, rasterised into a grid
// of cells per stroke. Plain C++ with no Qt, so that it can be tested and reused without a window.
//
// Coordinates: positions are in canvas units with y growing upwards; the canvas has a centre and
// a size in those units, and its normalised frame is [-0.5, 0.5] x [-0.5, 0.5].
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sseugi::Prototype {

struct Vec2 {
    float x = 0;
    float y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct Colour {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct MojiStrokeJson {
    explicit MojiStrokeJson(size_t pointCount = 0) : points(pointCount) {}
    std::vector<Vec2> points;
};

struct MojiDiagramJson {
    explicit MojiDiagramJson(size_t strokeCount = 0) : strokes(strokeCount) {}
    std::vector<MojiStrokeJson> strokes;
};

// One stroke bitmap: R x R cells, cell k = row * R + column, row 0 at the bottom; 1 = covered.
using Bitmap = std::vector<int>;

// One control point.
class MojiPoint {
public:
    void SetPosition(Vec2 position) { m_position = {position.x, position.y, 0}; }
    void Select() { m_selected = true; }
    void Deselect() { m_selected = false; }
    Vec2 position() const { return {m_position.x, m_position.y}; }
    bool selected() const { return m_selected; }
    Colour color() const { return m_selected ? _selectedColor : _deselectedColor; }

    Colour _selectedColor{0.95f, 0.35f, 0.1f, 1};
    Colour _deselectedColor{0.2f, 0.45f, 0.9f, 1};

private:
    Vec3 m_position;
    bool m_selected = false;
};

// One drawn piece of a stroke: a disc of the stroke width at a control point (a joint), or a bar
// of that width from one control point to the next (a segment).
class MojiLine {
public:
    enum class Kind { Joint, Segment };
    void Init(Colour color, float strokeWidthInUnits, Vec3 jointPos);
    void Init(Colour color, float strokeWidthInUnits, Vec3 segStartPos, Vec3 segEndPos);

    Kind kind() const { return m_kind; }
    Colour color() const { return m_color; }
    float width() const { return m_width; }
    Vec2 start() const { return m_start; }
    Vec2 end() const { return m_end; }
    float length() const;
    // The turn from straight up to the segment's direction, clockwise, in degrees.
    float rotationDegrees() const;

private:
    Kind m_kind = Kind::Joint;
    Colour m_color;
    float m_width = 0;
    Vec2 m_start;
    Vec2 m_end;
};

class MojiDiagram;

class MojiStroke {
public:
    void Init(const MojiDiagram* parentDiagram);
    int IndexOfEndPoint() const { return PointCount() - 1; }
    int PointCount() const { return int(_mojiPoints.size()); }
    void AddPoint(int pointIndex, Vec2 position);
    // The points in order from pointIndex (clamped), with one redraw for all of them.
    void InsertPoints(int pointIndex, const std::vector<Vec2>& positions);
    void MovePoint(int pointIndex, Vec2 position);
    void DeletePoint(int pointIndex);
    void SelectPoint(int pointIndex);
    void DeselectPoint(int pointIndex);
    Vec2 GetPosOfPoint(int pointIndex) const;
    void SetLineColor(Colour color);
    void RedrawLines();

    const std::vector<MojiPoint>& points() const { return _mojiPoints; }
    const std::vector<MojiLine>& lines() const { return _mojiLines; }
    Colour lineColor() const { return _lineColor; }
    bool pointsVisible() const { return m_pointsVisible; }
    // Whether the stroke closes on itself when it becomes a course pattern (a ring).
    bool closedLine() const { return m_closedLine; }
    void setClosedLine(bool closed) { m_closedLine = closed; }

private:
    bool validIndex(int i) const { return i >= 0 && i < PointCount(); }

    std::vector<MojiPoint> _mojiPoints;
    std::vector<MojiLine> _mojiLines;
    Colour _lineColor{0.1f, 0.1f, 0.1f, 1};
    const MojiDiagram* _parentDiagram = nullptr;
    bool m_pointsVisible = true;
    bool m_closedLine = false;
};

class MojiDiagram {
public:
    static constexpr int DefaultBitmapResolution = 128;
    static constexpr float MaxStrokeWidth = 1.0f;
    // The most strokes a letter of the course has is eight (ㅃ); the content checker lets a kana
    // pattern have up to ten. A diagram file with more is not a letter, and is refused on load
    // rather than built: each stroke is a shape on the canvas.
    static constexpr int MaxStrokes = 10;
    // A course pattern's strokes have at most 101 points, an author's a handful of control points;
    // each point is an item on the canvas, and a stroke of 200,000 of them held the tool for half
    // a minute.
    static constexpr int MaxPointsPerStroke = 1000;

    explicit MojiDiagram(int bitmapResolution = DefaultBitmapResolution);
    MojiDiagram(const MojiDiagram&) = delete;
    MojiDiagram& operator=(const MojiDiagram&) = delete;

    void Init(Vec2 canvasCenter, Vec2 canvasSize, float strokeWidth, bool showControlPoints);
    float GetStrokeWidthInUnits() const { return _strokeWidth * _canvasSize.x; }
    bool GetShowControlPoints() const { return _showControlPoints; }

    void AddPoint(Vec2 position);
    void SetCurrentPointPos(Vec2 position);
    void AddStroke();
    void SelectPreviousPoint();
    void SelectNextPoint();
    void SelectPoint();
    void DeselectPoint();
    void DeletePoint();
    void DeleteStroke();
    // A width that is not finite or not in (0, MaxStrokeWidth] changes nothing: false.
    bool SetStrokeWidth(float strokeWidth);
    static bool isValidStrokeWidth(float strokeWidth);

    MojiDiagramJson GenerateNormalizedDiagram() const;
    std::string ConvertToJson() const;
    // Appends the strokes of a JSON text. A text that does not parse as a diagram changes
    // nothing: false, and *error says why.
    bool CreateFromJson(std::string_view json, std::string* error = nullptr);
    // Appends the strokes of a normalised diagram, as loading a JSON text does: the same as
    // AddStroke before each stroke and AddPoint for each of its points, in time linear in the
    // points, with no limit on their number.
    void AddNormalizedStrokes(const MojiDiagramJson& diagram);
    // A text of more than MaxStrokes strokes, or a stroke of more than MaxPointsPerStroke points,
    // is refused, as is anything that is not a diagram.
    static std::optional<MojiDiagramJson> ParseJson(std::string_view json, std::string* error);

    // An index outside the strokes, or a stroke without points, gives an empty (all 0) bitmap.
    Bitmap GenerateBitmapOfStroke(int strokeIndex);
    std::vector<Bitmap> GenerateBitmapsOfAllStrokes();

    void UpdateStrokeColors();
    Vec2 NormalizePositionInRect(Vec2 position) const;
    Vec2 DenormalizePositionInRect(Vec2 normalised) const;
    static bool PointIsInCircle(Vec2 point, Vec2 circlePos, float circleRadius);
    static bool PointIsInRectBetweenTwoPoints(Vec2 point, Vec2 pointA, Vec2 pointB, float radius);

    const std::vector<MojiStroke>& strokes() const { return _mojiStrokes; }
    int strokeCount() const { return int(_mojiStrokes.size()); }
    int curStrokeIndex() const { return _curStrokeIndex; }
    int curPointIndex() const { return _curPointIndex; }
    float strokeWidth() const { return _strokeWidth; }
    Vec2 canvasCenter() const { return _canvasCenter; }
    Vec2 canvasSize() const { return _canvasSize; }
    int bitmapResolution() const { return _bitmapResolution; }
    const std::vector<Vec2>& bitmapCellCenters() const { return _bitmapCellCenters; }
    const MojiDiagramJson& normDiagram() const { return _normDiagram; }
    // For what a stroke carries besides its points (whether it is a ring); the index must be valid.
    MojiStroke& strokeAt(int index) { return _mojiStrokes.at(size_t(index)); }

private:
    std::vector<Vec2> InitBitmapCellCenters() const;
    MojiStroke* currentStroke();
    void newStrokeAt(int index);
    // A stroke without points has no current point: the next point goes in at index 0.
    void fitPointIndex();

    int _bitmapResolution;
    std::vector<MojiStroke> _mojiStrokes;
    int _curStrokeIndex = -1;
    int _curPointIndex = -1;
    float _strokeWidth = 0.1f;
    Vec2 _canvasCenter;
    Vec2 _canvasSize{1, 1};
    bool _showControlPoints = true;
    MojiDiagramJson _normDiagram;
    std::vector<Vec2> _bitmapCellCenters;
};

// A stroke width typed by the author: a decimal number, finite, above 0 and at most 1.
// Anything else: nullopt and *why says what is wrong.
std::optional<float> parseStrokeWidth(std::string_view text, std::string* why);

} // namespace sseugi::Prototype
