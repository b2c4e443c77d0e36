/*
 * Parses JSON text into a tree of JsonValue and provides the pieces for writing it back. The
 * parser descends recursively over a single position in the text, and its first error stops it and
 * is reported with the offset. Numbers stay as their source text in the tree until toFloat
 * converts them. formatFloat and quoteJson produce numbers and strings in a form this parser reads
 * again.
 */
#include "model/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace sseugi::Prototype {

namespace {

// Each parsing method starts with m_pos on the first character of its item and leaves it just
// behind the last. On failure it returns false and m_pos stays where parsing stopped, which
// document turns into the reported offset. The text is only viewed, so it must outlive the parser.
class Parser {
public:
    Parser(std::string_view text, int maxDepth) : m_text(text), m_maxDepth(maxDepth) {}

    std::optional<JsonValue> document(std::string* error) {
        JsonValue v;
        skipSpace();
        bool ok = value(v, 0);
        skipSpace();
        // A complete value must be followed by nothing but white space: "1 2" fails at offset 2.
        if (ok && m_pos != m_text.size())
            ok = fail("text after the end");
        if (!ok) {
            if (error)
                *error = m_error + " at offset " + std::to_string(m_pos);
            return std::nullopt;
        }
        return v;
    }

private:
    // Keeps the first reason, since callers may call fail again on the way out. In object, a key
    // with a bad escape is reported as "bad escape" and not as "expected a member name".
    bool fail(const char* why) {
        if (m_error.empty())
            m_error = why;
        return false;
    }
    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    // substr shortens itself at the end of the text, so a cut-off word such as "tru" simply
    // compares unequal.
    bool literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word)
            return fail("unexpected character");
        m_pos += word.size();
        return true;
    }
    bool value(JsonValue& v, int depth) {
        // The limit bounds the recursion, so a long run of '[' cannot exhaust the stack. The root
        // has depth 0: with a limit of 2, [[1]] passes, while the number in [[[1]]] has depth 3
        // and fails.
        if (depth > m_maxDepth)
            return fail("nesting too deep");
        if (m_pos >= m_text.size())
            return fail("unexpected end of text");
        switch (m_text[m_pos]) {
        case '{':
            return object(v, depth);
        case '[':
            return array(v, depth);
        case '"':
            v.type = JsonValue::Type::String;
            return string(v.text);
        case 't':
            v.type = JsonValue::Type::Bool;
            v.boolean = true;
            return literal("true");
        // This case and the one for null rely on v being freshly constructed: false leaves boolean
        // at its default, and null leaves the type at its default as well.
        case 'f':
            v.type = JsonValue::Type::Bool;
            return literal("false");
        case 'n':
            return literal("null");
        // Anything that starts no other kind of value ends up here, so number also reports stray
        // characters.
        default:
            return number(v);
        }
    }
    bool object(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Object;
        ++m_pos;
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            std::string key;
            // After a comma the loop comes back here and needs another key, so a trailing comma as
            // in {"a":1,} is an error.
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !string(key))
                return fail("expected a member name");
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':')
                return fail("expected ':'");
            ++m_pos;
            skipSpace();
            JsonValue member;
            if (!value(member, depth + 1))
                return false;
            // Members keep their order and repeated keys are all stored; find then returns the
            // first of them.
            v.members.emplace_back(std::move(key), std::move(member));
            skipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            }
            return fail("expected ',' or '}'");
        }
    }
    bool array(JsonValue& v, int depth) {
        v.type = JsonValue::Type::Array;
        ++m_pos;
        skipSpace();
        // The empty list is handled before the loop, because the loop demands a value; for the
        // same reason [1,] is refused.
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        for (;;) {
            skipSpace();
            JsonValue item;
            if (!value(item, depth + 1))
                return false;
            v.items.push_back(std::move(item));
            skipSpace();
            if (m_pos < m_text.size() && m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_pos < m_text.size() && m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            }
            return fail("expected ',' or ']'");
        }
    }
    // Writes the code point as one to four bytes, with six bits in each byte after the first.
    // U+AC00 takes the three-byte branch and becomes EA B0 80.
    static void appendUtf8(std::string& out, uint32_t c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    // Checks that four characters are left before reading, so the loop needs no test of its own.
    // Each digit shifts the earlier ones up by four bits, and both letter cases are accepted.
    bool hex4(uint32_t& out) {
        if (m_pos + 4 > m_text.size())
            return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_pos++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= uint32_t(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }
    // Appends the decoded text to out. Bytes from 0x80 up are copied as they are, without a check
    // that they form valid UTF-8.
    bool string(std::string& out) {
        ++m_pos; // the opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character leaves the loop and is reported as an
            // unterminated string.
            if (m_pos >= m_text.size())
                break;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                uint32_t c1 = 0;
                if (!hex4(c1))
                    return false;
                // Characters above U+FFFF are written as two escapes, a high surrogate followed by
                // a low one; either half alone is an error.
                if (c1 >= 0xD800 && c1 < 0xDC00) {
                    uint32_t c2 = 0;
                    if (m_text.substr(m_pos, 2) != "\\u" || (m_pos += 2, !hex4(c2)) ||
                        c2 < 0xDC00 || c2 >= 0xE000)
                        return fail("unpaired surrogate");
                    c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
                } else if (c1 >= 0xDC00 && c1 < 0xE000) {
                    return fail("unpaired surrogate");
                }
                appendUtf8(out, c1);
                break;
            }
            default:
                return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    // Checks the form and keeps the characters; no value is computed, so digits beyond a float's
    // precision are not lost here.
    bool number(JsonValue& v) {
        const size_t start = m_pos;
        // Consumes a run of digits and tells whether there was at least one, which refuses "-",
        // "1." and "1e".
        auto digits = [&] {
            const size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (m_pos < m_text.size() && m_text[m_pos] == '-')
            ++m_pos;
        if (!digits())
            return fail("unexpected character");
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits())
                return fail("digits expected after '.'");
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
                ++m_pos;
            if (!digits())
                return fail("digits expected in the exponent");
        }
        v.type = JsonValue::Type::Number;
        // Numbers share the text field with strings, so users of it must look at the type first.
        v.text = std::string(m_text.substr(start, m_pos - start));
        return true;
    }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_maxDepth;
    std::string m_error;
};

} // namespace

// A linear search that returns a pointer into this value; it is valid only while the value lives
// and its members do not change.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [k, v] : members)
        if (k == key)
            return &v;
    return nullptr;
}

std::optional<float> JsonValue::toFloat() const {
    if (type != Type::Number)
        return std::nullopt;
    // from_chars ignores the locale, so '.' is the decimal point on every system. A number too
    // large for a float, such as 1e999, gives an error code and so nullopt.
    float f = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, f);
    if (ec != std::errc() || ptr != end || !std::isfinite(f))
        return std::nullopt;
    return f;
}

std::optional<JsonValue> parseJson(std::string_view text, std::string* error, int maxDepth) {
    return Parser(text, maxDepth).document(error);
}

std::string formatFloat(float f) {
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

std::string quoteJson(std::string_view s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace sseugi::Prototype
