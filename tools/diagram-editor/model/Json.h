#pragma once

// A small JSON reader and the writing helpers the diagram files need, in plain C++ so that the
// diagram model stays free of Qt. Numbers keep their text, so a float written with its shortest
// form reads back as exactly the same float.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sseugi::Prototype {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::string text; // a string's value, or a number as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool isNumber() const { return type == Type::Number; }
    bool isArray() const { return type == Type::Array; }
    bool isObject() const { return type == Type::Object; }
    // The member of that name, or nullptr (also when this is not an object).
    const JsonValue* find(std::string_view key) const;
    // The number as the nearest float; nullopt for anything else or a value that is not finite
    // as a float.
    std::optional<float> toFloat() const;
};

// Parses a whole JSON text. Nesting deeper than maxDepth is refused, so that a hostile file cannot
// exhaust the stack. On failure: nullopt and *error says where and why.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error, int maxDepth = 64);

// The shortest decimal text that reads back as exactly f.
std::string formatFloat(float f);
// s as a quoted JSON string.
std::string quoteJson(std::string_view s);

} // namespace sseugi::Prototype
