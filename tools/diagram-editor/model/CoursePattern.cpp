/*
 * Converts stroke patterns between their JSON text, the record in memory and a diagram. Parsing
 * builds a new record and returns it only when the whole text is valid, so a failure hands back
 * nothing half read. Exchange with a diagram passes through its normalised frame: points leaving
 * it are shifted by half a unit into the unit square, and points entering it are shifted back and
 * then scaled to the canvas.
 */
#include "model/CoursePattern.h"

#include "model/Json.h"

namespace sseugi::Prototype {

// Moves the origin from the corner of the square to its centre, so (0.5, 0.5) becomes (0, 0) and
// (1, 0) becomes (0.5, -0.5).
Vec2 patternToNormalised(Vec2 p) {
    return {p.x - 0.5f, p.y - 0.5f};
}

// The inverse shift: (-0.5, -0.5) becomes (0, 0).
Vec2 normalisedToPattern(Vec2 n) {
    return {n.x + 0.5f, n.y + 0.5f};
}

std::optional<CoursePattern> parseCoursePattern(std::string_view json, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<CoursePattern> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    const auto root = parseJson(json, &parseError);
    if (!root)
        return fail("not JSON: " + parseError);
    const JsonValue* type = root->find("type");
    // find gives nullptr for a value that is not an object, so a text whose root is a list or a
    // number is refused here too.
    if (!type || type->type != JsonValue::Type::String || type->text != "StrokePattern")
        return fail("not a stroke pattern (\"type\" is not \"StrokePattern\")");
    CoursePattern p;
    if (const JsonValue* id = root->find("id"); id && id->type == JsonValue::Type::String)
        p.id = id->text;
    // A flag that is absent or not a boolean keeps the default of the record, and the parse goes
    // on. The id above and closedLine below are treated the same way.
    auto flag = [&](const char* name, bool& out) {
        if (const JsonValue* v = root->find(name); v && v->type == JsonValue::Type::Bool)
            out = v->boolean;
    };
    flag("useLinesOrder", p.useLinesOrder);
    flag("useLinesDirections", p.useLinesDirections);
    const JsonValue* strokes = root->find("strokes");
    if (!strokes || !strokes->isArray())
        return fail("no \"strokes\" list");
    for (size_t i = 0; i < strokes->items.size(); ++i) {
        const std::string at = "strokes[" + std::to_string(i) + "]";
        const JsonValue& s = strokes->items[i];
        const JsonValue* pts = s.find("points");
        if (!pts || !pts->isArray())
            return fail(at + " has no \"points\" list");
        recogniser::StrokeLine stroke;
        if (const JsonValue* c = s.find("closedLine"); c && c->type == JsonValue::Type::Bool)
            stroke.closedLine = c->boolean;
        for (size_t j = 0; j < pts->items.size(); ++j) {
            const JsonValue& pt = pts->items[j];
            // The length is tested before an item is read, so [1] and [1, 2, 3] are refused
            // without reading past the end. toFloat turns down a number too large for a float.
            const auto x =
                pt.isArray() && pt.items.size() == 2 ? pt.items[0].toFloat() : std::nullopt;
            const auto y =
                pt.isArray() && pt.items.size() == 2 ? pt.items[1].toFloat() : std::nullopt;
            if (!x || !y)
                return fail(at + ".points[" + std::to_string(j) +
                            "] is not two finite numbers [x, y]");
            stroke.points.push_back({*x, *y});
        }
        p.strokes.push_back(std::move(stroke));
    }
    return p;
}

std::string coursePatternToJson(const CoursePattern& p) {
    std::string out =
        "{\n  \"type\": \"StrokePattern\",\n  \"id\": " + quoteJson(p.id) + ",\n  \"strokes\": [";
    for (size_t i = 0; i < p.strokes.size(); ++i) {
        out += i ? ",\n" : "\n";
        out += "    {\n      \"points\": [";
        const auto& pts = p.strokes[i].points;
        for (size_t j = 0; j < pts.size(); ++j) {
            out += j ? ", " : "";
            out += "[" + formatFloat(pts[j].x) + ", " + formatFloat(pts[j].y) + "]";
        }
        out += "],\n      \"closedLine\": ";
        out += p.strokes[i].closedLine ? "true" : "false";
        out += "\n    }";
    }
    // With no strokes the list closes on the same line, as "[]".
    out += p.strokes.empty() ? "]" : "\n  ]";
    out += ",\n  \"useLinesOrder\": ";
    out += p.useLinesOrder ? "true" : "false";
    out += ",\n  \"useLinesDirections\": ";
    out += p.useLinesDirections ? "true" : "false";
    out += "\n}\n";
    return out;
}

CoursePattern patternFromDiagram(const MojiDiagram& diagram, std::string id) {
    CoursePattern p;
    p.id = std::move(id);
    const MojiDiagramJson norm = diagram.GenerateNormalizedDiagram();
    // The normalised copy has the same strokes in the same order, so index i can fetch the closed
    // flag, which that copy is not asked for, from the diagram itself.
    for (size_t i = 0; i < norm.strokes.size(); ++i) {
        recogniser::StrokeLine s;
        s.closedLine = diagram.strokes()[i].closedLine();
        for (const Vec2& n : norm.strokes[i].points)
            s.points.push_back(toPatternPoint(normalisedToPattern(n)));
        p.strokes.push_back(std::move(s));
    }
    return p;
}

void addPatternToDiagram(MojiDiagram& diagram, const CoursePattern& pattern) {
    for (const recogniser::StrokeLine& s : pattern.strokes) {
        // AddStroke does nothing while the current stroke is missing or empty. The points then go
        // into that empty stroke, or AddPoint makes the first stroke of an empty diagram.
        diagram.AddStroke();
        for (const recogniser::Point& u : s.points)
            diagram.AddPoint(diagram.DenormalizePositionInRect(patternToNormalised(toVec2(u))));
        // The flag is set after the points because in an empty diagram the stroke exists only from
        // the first AddPoint on. A pattern stroke without points is skipped, or its flag could
        // land on another stroke.
        if (!s.points.empty())
            diagram.strokeAt(diagram.curStrokeIndex()).setClosedLine(s.closedLine);
    }
}

} // namespace sseugi::Prototype
