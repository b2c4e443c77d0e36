#pragma once

// The course's stroke patterns ("StrokePattern" records: points in the unit square, x to the
// right, y up) and their exchange with a diagram, whose normalised frame is the square
// [-0.5, 0.5]^2 with y up. The two frames meet only through patternToNormalised and
// normalisedToPattern. A pattern is the recogniser's own record, as the app holds it.
#include "drawing/recogniser/StrokeRecords.h"
#include "model/MojiDiagram.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sseugi::Prototype {

using CoursePattern = recogniser::StrokePattern;

Vec2 patternToNormalised(Vec2 unitSquarePoint);
Vec2 normalisedToPattern(Vec2 normalisedPoint);
// A pattern's point as the diagram's vector and back: the same two floats.
inline Vec2 toVec2(recogniser::Point p) {
    return {p.x, p.y};
}
inline recogniser::Point toPatternPoint(Vec2 v) {
    return {v.x, v.y};
}

// Parses a "StrokePattern" record; anything else, or a point that is not two finite numbers,
// gives nullopt and *error says why.
std::optional<CoursePattern> parseCoursePattern(std::string_view json, std::string* error);
// The record as the course stores it, with "type": "StrokePattern".
std::string coursePatternToJson(const CoursePattern& pattern);

// The diagram's strokes as a pattern, every point moved into the unit square.
CoursePattern patternFromDiagram(const MojiDiagram& diagram, std::string id);
// Appends the pattern's strokes to the diagram, as loading a diagram file does.
void addPatternToDiagram(MojiDiagram& diagram, const CoursePattern& pattern);

} // namespace sseugi::Prototype
