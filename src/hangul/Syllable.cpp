#include "hangul/Syllable.h"

#include <algorithm>

namespace sseugi::hangul {

namespace {

// The course's letter names (its pattern files) and compatibility jamo, in Unicode's order.
constexpr std::array<std::string_view, InitialCount> InitialNames{
    "g",  "kk", "n", "d",  "tt", "r", "m", "b", "pp", "s",
    "ss", "ng", "j", "jj", "ch", "k", "t", "p", "h"};
constexpr std::array<char32_t, InitialCount> InitialJamo{
    U'ㄱ', U'ㄲ', U'ㄴ', U'ㄷ', U'ㄸ', U'ㄹ', U'ㅁ', U'ㅂ', U'ㅃ', U'ㅅ',
    U'ㅆ', U'ㅇ', U'ㅈ', U'ㅉ', U'ㅊ', U'ㅋ', U'ㅌ', U'ㅍ', U'ㅎ'};
constexpr std::array<std::string_view, VowelCount> VowelNames{
    "a",  "ae", "ya", "yae", "eo", "e",  "yeo", "ye", "o",  "wa", "wae",
    "oe", "yo", "u",  "wo",  "we", "wi", "yu",  "eu", "ui", "i"};
constexpr std::array<char32_t, VowelCount> VowelJamo{
    U'ㅏ', U'ㅐ', U'ㅑ', U'ㅒ', U'ㅓ', U'ㅔ', U'ㅕ', U'ㅖ', U'ㅗ', U'ㅘ', U'ㅙ',
    U'ㅚ', U'ㅛ', U'ㅜ', U'ㅝ', U'ㅞ', U'ㅟ', U'ㅠ', U'ㅡ', U'ㅢ', U'ㅣ'};

// Each final as the initials it is written with: one letter, or a cluster of two (-1: none).
constexpr std::array<std::array<int, 2>, FinalCount> FinalLetters{{
    {-1, -1}, // none
    {0, -1},  // ㄱ
    {1, -1},  // ㄲ
    {0, 9},   // ㄳ
    {2, -1},  // ㄴ
    {2, 12},  // ㄵ
    {2, 18},  // ㄶ
    {3, -1},  // ㄷ
    {5, -1},  // ㄹ
    {5, 0},   // ㄺ
    {5, 6},   // ㄻ
    {5, 7},   // ㄼ
    {5, 9},   // ㄽ
    {5, 16},  // ㄾ
    {5, 17},  // ㄿ
    {5, 18},  // ㅀ
    {6, -1},  // ㅁ
    {7, -1},  // ㅂ
    {7, 9},   // ㅄ
    {9, -1},  // ㅅ
    {10, -1}, // ㅆ
    {11, -1}, // ㅇ
    {12, -1}, // ㅈ
    {14, -1}, // ㅊ
    {15, -1}, // ㅋ
    {16, -1}, // ㅌ
    {17, -1}, // ㅍ
    {18, -1}, // ㅎ
}};

// Where each letter is written, by the block's shape (unit square, y up). Beside a vertical vowel
// the initial is narrow and tall; above a horizontal one, wide and short; a final takes the bottom
// band, and the letters above it give up their height to it. A combined vowel is drawn over the
// whole block: its own pattern leaves the top left free, where the initial goes.
struct ShapeRegions {
    Region initial, vowel, final;
};
constexpr ShapeRegions regionsOf(ShapeClass shape) {
    switch (shape) {
    case ShapeClass::Vertical:
        return {{0.04, 0.10, 0.54, 0.80}, {0.58, 0.04, 0.38, 0.92}, {}};
    case ShapeClass::VerticalFinal:
        return {{0.04, 0.42, 0.54, 0.54}, {0.58, 0.36, 0.38, 0.62}, {0.12, 0.02, 0.76, 0.36}};
    case ShapeClass::Horizontal:
        return {{0.14, 0.46, 0.72, 0.50}, {0.04, 0.04, 0.92, 0.50}, {}};
    case ShapeClass::HorizontalFinal:
        return {{0.18, 0.64, 0.64, 0.34}, {0.04, 0.34, 0.92, 0.36}, {0.14, 0.02, 0.72, 0.32}};
    case ShapeClass::Combined:
        return {{0.06, 0.62, 0.50, 0.34}, {0.02, 0.04, 0.96, 0.94}, {}};
    case ShapeClass::CombinedFinal:
        return {{0.06, 0.70, 0.46, 0.28}, {0.02, 0.34, 0.96, 0.64}, {0.14, 0.02, 0.72, 0.30}};
    }
    return {};
}

// The letters written from a variant beside a vertical vowel, and those written from one in a wide,
// short place (see variantName).
constexpr std::array<std::string_view, 9> BesideVariants{"g", "k",  "kk", "s", "ss",
                                                         "j", "jj", "ch", "h"};
constexpr std::array<std::string_view, 2> WideVariants{"h", "ch"};

bool hasFinal(ShapeClass shape) {
    return shape == ShapeClass::VerticalFinal || shape == ShapeClass::HorizontalFinal ||
           shape == ShapeClass::CombinedFinal;
}

} // namespace

std::optional<Syllable> decompose(char32_t syllable) {
    if (syllable < FirstSyllable || syllable > LastSyllable)
        return std::nullopt;
    const int index = static_cast<int>(syllable - FirstSyllable);
    return Syllable{index / (VowelCount * FinalCount), (index / FinalCount) % VowelCount,
                    index % FinalCount};
}

std::optional<char32_t> compose(const Syllable& s) {
    if (s.initial < 0 || s.initial >= InitialCount || s.vowel < 0 || s.vowel >= VowelCount ||
        s.final < 0 || s.final >= FinalCount)
        return std::nullopt;
    return FirstSyllable +
           static_cast<char32_t>((s.initial * VowelCount + s.vowel) * FinalCount + s.final);
}

VowelKind vowelKind(int vowel) {
    switch (VowelJamo.at(static_cast<std::size_t>(vowel))) {
    case U'ㅗ':
    case U'ㅛ':
    case U'ㅜ':
    case U'ㅠ':
    case U'ㅡ':
        return VowelKind::Horizontal;
    case U'ㅘ':
    case U'ㅙ':
    case U'ㅚ':
    case U'ㅝ':
    case U'ㅞ':
    case U'ㅟ':
    case U'ㅢ':
        return VowelKind::Combined;
    default:
        return VowelKind::Vertical;
    }
}

ShapeClass shapeClass(const Syllable& s) {
    const bool final = s.final != 0;
    switch (vowelKind(s.vowel)) {
    case VowelKind::Vertical:
        return final ? ShapeClass::VerticalFinal : ShapeClass::Vertical;
    case VowelKind::Horizontal:
        return final ? ShapeClass::HorizontalFinal : ShapeClass::Horizontal;
    case VowelKind::Combined:
        break;
    }
    return final ? ShapeClass::CombinedFinal : ShapeClass::Combined;
}

std::string_view shapeClassName(ShapeClass shape) {
    switch (shape) {
    case ShapeClass::Vertical:
        return "vertical";
    case ShapeClass::Horizontal:
        return "horizontal";
    case ShapeClass::Combined:
        return "combined";
    case ShapeClass::VerticalFinal:
        return "vertical-final";
    case ShapeClass::HorizontalFinal:
        return "horizontal-final";
    case ShapeClass::CombinedFinal:
        return "combined-final";
    }
    return "";
}

std::string_view roleName(Role role) {
    switch (role) {
    case Role::Initial:
        return "initial";
    case Role::Vowel:
        return "vowel";
    case Role::Final:
        return "final";
    }
    return "";
}

std::string_view placeName(Place place) {
    switch (place) {
    case Place::TopLeft:
        return "top left";
    case Place::Top:
        return "top";
    case Place::Right:
        return "right";
    case Place::Middle:
        return "middle";
    case Place::Bottom:
        return "bottom";
    case Place::BottomLeft:
        return "bottom left";
    case Place::BottomRight:
        return "bottom right";
    }
    return "";
}

std::string_view initialName(int initial) {
    return InitialNames.at(static_cast<std::size_t>(initial));
}
std::string_view vowelName(int vowel) {
    return VowelNames.at(static_cast<std::size_t>(vowel));
}
char32_t initialJamo(int initial) {
    return InitialJamo.at(static_cast<std::size_t>(initial));
}
char32_t vowelJamo(int vowel) {
    return VowelJamo.at(static_cast<std::size_t>(vowel));
}

std::vector<int> finalAsInitials(int final) {
    std::vector<int> letters;
    for (int letter : FinalLetters.at(static_cast<std::size_t>(final)))
        if (letter >= 0)
            letters.push_back(letter);
    return letters;
}

std::optional<Block> layoutBlock(char32_t syllable) {
    const std::optional<Syllable> parts = decompose(syllable);
    if (!parts)
        return std::nullopt;
    Block block;
    block.syllable = syllable;
    block.shape = shapeClass(*parts);
    const ShapeRegions regions = regionsOf(block.shape);
    const VowelKind kind = vowelKind(parts->vowel);
    const bool final = hasFinal(block.shape);

    block.letters.push_back({Role::Initial, initialJamo(parts->initial),
                             std::string(initialName(parts->initial)), regions.initial,
                             kind == VowelKind::Horizontal ? Place::Top : Place::TopLeft});
    const Place vowelPlace = kind == VowelKind::Vertical   ? Place::Right
                             : kind == VowelKind::Combined ? Place::BottomRight
                             : final                       ? Place::Middle
                                                           : Place::Bottom;
    block.letters.push_back({Role::Vowel, vowelJamo(parts->vowel),
                             std::string(vowelName(parts->vowel)), regions.vowel, vowelPlace});
    const std::vector<int> finals = finalAsInitials(parts->final);
    for (std::size_t i = 0; i < finals.size(); ++i) {
        Region region = regions.final;
        Place place = Place::Bottom;
        if (finals.size() == 2) {
            // A cluster shares the band: each letter takes its half, in writing order.
            region.w /= 2;
            if (i == 1)
                region.x += region.w;
            place = i == 0 ? Place::BottomLeft : Place::BottomRight;
        }
        block.letters.push_back({Role::Final, initialJamo(finals[i]),
                                 std::string(initialName(finals[i])), region, place});
    }
    return block;
}

recogniser::StrokeLine placeStroke(const recogniser::StrokeLine& line, const Region& region) {
    recogniser::StrokeLine placed;
    placed.closedLine = line.closedLine;
    placed.points.reserve(line.points.size());
    if (line.closedLine && !line.points.empty()) {
        // A hand keeps a circle round however narrow or flat the letter's place (아, 오, 방): the
        // loop is scaled alike both ways, by the region's shorter side, about its own centre,
        // which goes where plain scaling puts it; it stays inside the region.
        float left = line.points[0].x, right = left, bottom = line.points[0].y, top = bottom;
        for (const recogniser::Point& p : line.points) {
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
        const double cx = (left + right) / 2.0, cy = (bottom + top) / 2.0;
        const double s = std::min(region.w, region.h);
        const double px = region.x + cx * region.w, py = region.y + cy * region.h;
        for (const recogniser::Point& p : line.points)
            placed.points.push_back(
                {static_cast<float>(px + (p.x - cx) * s), static_cast<float>(py + (p.y - cy) * s)});
        return placed;
    }
    for (const recogniser::Point& p : line.points)
        placed.points.push_back({static_cast<float>(region.x + p.x * region.w),
                                 static_cast<float>(region.y + p.y * region.h)});
    return placed;
}

std::optional<BlockPattern> composeBlock(char32_t syllable, const PatternSource& source) {
    std::optional<Block> block = layoutBlock(syllable);
    if (!block)
        return std::nullopt;
    BlockPattern result;
    result.block = std::move(*block);
    result.pattern.id = "block_" + toUtf8(syllable);
    result.letters.reserve(result.block.letters.size());
    for (std::size_t i = 0; i < result.block.letters.size(); ++i) {
        const PlacedLetter& letter = result.block.letters[i];
        const recogniser::StrokePattern* pattern =
            source.variant ? source.variant(letter.name, result.block.shape, letter.role) : nullptr;
        const bool fromVariant = pattern != nullptr;
        if (!pattern)
            if (std::optional<std::string> wanted =
                    variantName(letter.name, result.block.shape, letter.role))
                result.missingVariants.push_back(std::move(*wanted));
        if (!pattern && source.letter)
            pattern = source.letter(letter.name);
        BlockStrokes strokes{static_cast<int>(i), fromVariant,
                             static_cast<int>(result.pattern.strokes.size()), 0};
        if (!pattern) {
            result.missing.push_back(letter.name);
        } else {
            for (const recogniser::StrokeLine& line : pattern->strokes)
                result.pattern.strokes.push_back(placeStroke(line, letter.region));
            strokes.strokeCount = static_cast<int>(pattern->strokes.size());
        }
        result.letters.push_back(strokes);
    }
    return result;
}

std::optional<std::string> variantName(std::string_view letter, ShapeClass shape, Role role) {
    auto among = [&](const auto& letters) {
        return std::find(letters.begin(), letters.end(), letter) != letters.end();
    };
    const bool beside = shape == ShapeClass::Vertical || shape == ShapeClass::VerticalFinal;
    // Only an initial has the vowel at its side; above a horizontal or combined vowel (고, 과) the
    // letter is wide and its plain shape is the one handwriting uses, but for the tick of ㅎ and
    // ㅊ, which would shrink with the letter's height to a speck (화, 최; 좋 and 꽃 as finals).
    if (role == Role::Initial && beside && among(BesideVariants))
        return "Variants/" + std::string(letter) + "_beside";
    if ((role == Role::Final || (role == Role::Initial && !beside)) && among(WideVariants))
        return "Variants/" + std::string(letter) + "_wide";
    return std::nullopt;
}

std::vector<VariantOf> variantNames() {
    std::vector<VariantOf> out;
    for (std::string_view name : BesideVariants)
        out.push_back({"Variants/" + std::string(name) + "_beside", std::string(name)});
    for (std::string_view name : WideVariants)
        out.push_back({"Variants/" + std::string(name) + "_wide", std::string(name)});
    return out;
}

PatternSource folderSource(const PatternsByName& letters, const PatternsByName& variants) {
    PatternSource source;
    source.letter = [&letters](std::string_view name) -> const recogniser::StrokePattern* {
        const auto it = letters.find(std::string(name));
        return it == letters.end() ? nullptr : &it->second;
    };
    source.variant = [&variants](std::string_view name, ShapeClass shape,
                                 Role role) -> const recogniser::StrokePattern* {
        const std::optional<std::string> variant = variantName(name, shape, role);
        if (!variant)
            return nullptr;
        const auto it = variants.find(*variant);
        return it == variants.end() ? nullptr : &it->second;
    };
    return source;
}

std::u32string fromUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80           ? 1
                           : (c >> 5) == 0x6  ? 2
                           : (c >> 4) == 0xE  ? 3
                           : (c >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(U'\uFFFD'); // a stray or cut byte: one replacement, then go on
            ++i;
            continue;
        }
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next >> 6) == 0x2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(valid ? cp : U'\uFFFD');
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

std::string toUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

} // namespace sseugi::hangul
