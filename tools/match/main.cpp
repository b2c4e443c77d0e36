// sseugi-match: runs the stroke recogniser on one JSON request read from stdin and prints the
// result as one JSON object. Useful to check a pattern file against hand-made drawings.
//
// Request:
//   {"patterns": [{"id": "...", "strokes": [{"points": [[x, y], ...], "closedLine": false}],
//                  "useLinesOrder": true, "useLinesDirections": true}],
//    "strokes": [{"points": [[x, y], ...]}],
//    "normaliseScale": false, "fullCharacterRecognition": false}
// closedLine, the two pattern flags and the two request flags may be left out (false, true, true,
// false, false). Reply:
//   {"id": "..." or null, "positionDistance": ..., "curvatureDistance": ..., "angleDistance": ...,
//    "score": ...}
// with no match the id is null and the distances are the worst one, the largest float. Malformed
// input (a coordinate beyond the range of a float included) or input larger than 4 MiB: a message
// on stderr and exit status 2.

#include "drawing/recogniser/Recogniser.h"
#include "model/Json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

using namespace sseugi::recogniser;

namespace {

constexpr int MalformedInput = 2;
// A request is a few patterns of a few strokes: kilobytes. The bound keeps a stream that never
// ends (or a file given by mistake) from filling memory.
constexpr std::size_t MaxInputBytes = 4 * 1024 * 1024;

struct InputError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputError{where + ": " + what};
}

bool FlagOr(const QJsonObject& object, const char* key, bool fallback, const std::string& where) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        Fail(where.empty() ? key : where + "." + key, "expected true or false");
    return value.toBool();
}

QJsonArray ArrayAt(const QJsonObject& object, const char* key, const std::string& where) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isArray())
        Fail(where.empty() ? key : where + "." + key, "expected an array");
    return value.toArray();
}

// The recogniser works in single precision: a number beyond the float range would become an
// infinity there, so it is refused here.
float Coordinate(double value, const std::string& where) {
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max())) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr; // shortest form
        Fail(where, std::string(text, end) + " is beyond the range of a single-precision float");
    }
    return static_cast<float>(value);
}

StrokeLine ReadStroke(const QJsonValue& value, const std::string& where) {
    if (!value.isObject())
        Fail(where, "expected a stroke object");
    const QJsonObject object = value.toObject();
    StrokeLine stroke;
    const QJsonArray points = ArrayAt(object, "points", where);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::string at = where + ".points[" + std::to_string(i) + "]";
        const QJsonArray pair = points.at(i).toArray();
        if (!points.at(i).isArray() || pair.size() != 2 || !pair.at(0).isDouble() ||
            !pair.at(1).isDouble())
            Fail(at, "expected [x, y] with two numbers");
        stroke.points.push_back({Coordinate(pair.at(0).toDouble(), at + "[0]"),
                                 Coordinate(pair.at(1).toDouble(), at + "[1]")});
    }
    stroke.closedLine = FlagOr(object, "closedLine", false, where);
    return stroke;
}

std::vector<StrokeLine> ReadStrokes(const QJsonArray& array, const std::string& where) {
    std::vector<StrokeLine> strokes;
    for (qsizetype i = 0; i < array.size(); ++i)
        strokes.push_back(ReadStroke(array.at(i), where + "[" + std::to_string(i) + "]"));
    return strokes;
}

StrokePattern ReadPattern(const QJsonValue& value, const std::string& where) {
    if (!value.isObject())
        Fail(where, "expected a pattern object");
    const QJsonObject object = value.toObject();
    StrokePattern pattern;
    const QJsonValue id = object.value(QLatin1String("id"));
    if (!id.isUndefined() && !id.isString())
        Fail(where + ".id", "expected a string");
    pattern.id = id.toString().toStdString();
    pattern.strokes = ReadStrokes(ArrayAt(object, "strokes", where), where + ".strokes");
    pattern.useLinesOrder = FlagOr(object, "useLinesOrder", true, where);
    pattern.useLinesDirections = FlagOr(object, "useLinesDirections", true, where);
    return pattern;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string arg = argv[1];
        const bool help = arg == "-h" || arg == "--help";
        std::fprintf(help ? stdout : stderr,
                     "usage: sseugi-match < request.json\n"
                     "reads {\"patterns\": [...], \"strokes\": [...], \"normaliseScale\": false, "
                     "\"fullCharacterRecognition\": false} and prints the best match\n");
        return help ? 0 : MalformedInput;
    }

    // Read at most one byte past the bound, so that input of exactly the bound still passes.
    std::string input;
    char chunk[65536];
    while (input.size() <= MaxInputBytes) {
        const std::size_t want = std::min(sizeof chunk, MaxInputBytes + 1 - input.size());
        const std::size_t got = std::fread(chunk, 1, want, stdin);
        input.append(chunk, got);
        if (got < want)
            break;
    }
    if (std::ferror(stdin)) {
        std::fprintf(stderr, "sseugi-match: cannot read the input\n");
        return MalformedInput;
    }
    if (input.size() > MaxInputBytes) {
        std::fprintf(stderr, "sseugi-match: input is larger than %zu bytes (%zu MiB)\n",
                     MaxInputBytes, MaxInputBytes / (1024 * 1024));
        return MalformedInput;
    }
    QJsonParseError parseError{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(input), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        std::fprintf(stderr, "sseugi-match: input is not valid JSON at offset %d: %s\n",
                     int(parseError.offset), qPrintable(parseError.errorString()));
        return MalformedInput;
    }
    if (!document.isObject()) {
        std::fprintf(stderr, "sseugi-match: input must be one JSON object\n");
        return MalformedInput;
    }

    std::vector<StrokePattern> patterns;
    std::vector<StrokeLine> query;
    bool normaliseScale = false;
    bool full = false;
    try {
        const QJsonObject request = document.object();
        const QJsonArray patternArray = ArrayAt(request, "patterns", "");
        for (qsizetype i = 0; i < patternArray.size(); ++i)
            patterns.push_back(
                ReadPattern(patternArray.at(i), "patterns[" + std::to_string(i) + "]"));
        query = ReadStrokes(ArrayAt(request, "strokes", ""), "strokes");
        normaliseScale = FlagOr(request, "normaliseScale", false, "");
        full = FlagOr(request, "fullCharacterRecognition", false, "");
    } catch (const InputError& error) {
        std::fprintf(stderr, "sseugi-match: %s\n", error.message.c_str());
        return MalformedInput;
    }

    Recogniser recogniser;
    recogniser.SetPatterns(std::move(patterns));
    const MatchResult result = recogniser.Recognise(query, normaliseScale, full);
    const std::string id =
        result.matched() ? sseugi::Prototype::quoteJson(result.pattern->id) : "null";
    std::printf("{\"id\": %s, \"positionDistance\": %.9g, \"curvatureDistance\": %.9g, "
                "\"angleDistance\": %.9g, \"score\": %.9g}\n",
                id.c_str(), double(result.score.positionDistance),
                double(result.score.curvatureDistance), double(result.score.angleDistance),
                double(result.score.score(full)));
    return 0;
}
