#pragma once

// Hangul syllable blocks: how a syllable splits into its letters, which shape its block takes, and
// where in the block each letter is written. Plain C++ with no Qt, like the recogniser: the app,
// the content tool and the benchmarks share it.
//
// Frames: a block is the unit square with y up (the frame of the course's stroke patterns), and a
// letter's region is the part of it where the letter's own unit square is drawn.

#include "drawing/recogniser/StrokeRecords.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sseugi::hangul {

inline constexpr char32_t FirstSyllable = 0xAC00; // 가
inline constexpr char32_t LastSyllable = 0xD7A3;  // 힣
inline constexpr int InitialCount = 19;
inline constexpr int VowelCount = 21;
inline constexpr int FinalCount = 28;                                        // 0: no final
inline constexpr int SyllableCount = InitialCount * VowelCount * FinalCount; // 11,172

// A modern syllable by its three indices, in the order of the Unicode block.
struct Syllable {
    int initial = 0; // 0 ㄱ … 18 ㅎ
    int vowel = 0;   // 0 ㅏ … 20 ㅣ
    int final = 0;   // 0 none, 1 ㄱ … 27 ㅎ

    friend bool operator==(const Syllable&, const Syllable&) = default;
};

std::optional<Syllable> decompose(char32_t syllable);
// The syllable's character, or nullopt when an index is out of range.
std::optional<char32_t> compose(const Syllable& syllable);

// Where a vowel stands against the initial: beside it (ㅏ), under it (ㅗ), or both (ㅘ).
enum class VowelKind { Vertical, Horizontal, Combined };
VowelKind vowelKind(int vowel);

// The six shapes of a block: the vowel's kind, with or without a final.
enum class ShapeClass {
    Vertical,        // 가
    Horizontal,      // 고
    Combined,        // 과
    VerticalFinal,   // 각
    HorizontalFinal, // 곡
    CombinedFinal    // 곽
};
ShapeClass shapeClass(const Syllable& syllable);
std::string_view shapeClassName(ShapeClass shape); // "vertical", "horizontal-final", …

enum class Role { Initial, Vowel, Final };
std::string_view roleName(Role role);

// A rectangle of the block, y up: (x, y) its lower left corner.
struct Region {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py, double margin = 0) const {
        return px >= x - margin && px <= x + w + margin && py >= y - margin && py <= y + h + margin;
    }
    friend bool operator==(const Region&, const Region&) = default;
};

// The block's place names, for the learner's feedback ("top left").
enum class Place { TopLeft, Top, Right, Middle, Bottom, BottomLeft, BottomRight };
std::string_view placeName(Place place);

// One letter of a block, in writing order.
struct PlacedLetter {
    Role role = Role::Initial;
    char32_t jamo = 0; // the letter as a compatibility jamo (ㄱ U+3131 … ㅣ U+3163)
    std::string name;  // the course's name of the letter ("g", "wa"): its pattern's file name
    Region region;
    Place place = Place::TopLeft;
};

struct Block {
    char32_t syllable = 0;
    ShapeClass shape = ShapeClass::Vertical;
    std::vector<PlacedLetter> letters; // in writing order: initial, vowel, final (a cluster as two)
};

// The block of a modern syllable; nullopt for any other character.
std::optional<Block> layoutBlock(char32_t syllable);

// The course's names of the 19 initials, 21 vowels and 27 finals' letters, and the compatibility
// jamo of each; a doubled or clustered final is split into its two letters (ㄳ: ㄱ ㅅ; ㄲ stays
// one).
std::string_view initialName(int initial);
std::string_view vowelName(int vowel);
char32_t initialJamo(int initial);
char32_t vowelJamo(int vowel);
std::vector<int> finalAsInitials(int final); // the initials a final is written as, in order

// A letter's stroke pattern drawn into its region: each point (x, y) of the letter's unit square
// goes to (region.x + x·w, region.y + y·h); a closed stroke (the circle of ㅇ and ㅎ) keeps its
// shape, scaled by the region's shorter side about the place its centre goes to.
recogniser::StrokeLine placeStroke(const recogniser::StrokeLine& line, const Region& region);

// Where plain scaling gives a shape handwriting does not use, a letter is written from a pattern
// of its own for its place: ㄱ ㅋ ㄲ beside a vertical vowel bend their tail down and to the left,
// ㅅ ㅈ ㅊ ㅆ ㅉ there pull their right leg in, short and high, so the vowel keeps its room
// ("<letter>_beside"). The top tick of ㅎ and ㅊ does not shrink with the letter to a speck: it
// stays a short slanted dash, beside a vertical vowel ("h_beside", "ch_beside") and in a wide,
// short place, above a horizontal or combined vowel or as a final ("<letter>_wide").
// The variant's path under the course's `Patterns/Hangul` folder, without `.json`
// ("Variants/g_beside"); nullopt where the scaled letter is right.
std::optional<std::string> variantName(std::string_view letter, ShapeClass shape, Role role);
// Every path variantName gives, each with its letter's name, for the checker.
struct VariantOf {
    std::string name;   // "Variants/g_beside"
    std::string letter; // "g"
};
std::vector<VariantOf> variantNames();

// Where a block's letters come from: the letter's own pattern by its course name, and, where the
// course has one, a variant authored for its place in a block of this shape (nullptr: none).
struct PatternSource {
    std::function<const recogniser::StrokePattern*(std::string_view name)> letter;
    std::function<const recogniser::StrokePattern*(std::string_view name, ShapeClass shape,
                                                   Role role)>
        variant;
};

// The strokes of one letter of a composed block.
struct BlockStrokes {
    int letter = 0; // its index in the block's letters
    bool fromVariant = false;
    int firstStroke = 0; // index of its first stroke in the block's pattern
    int strokeCount = 0;
};

struct BlockPattern {
    Block block;
    recogniser::StrokePattern pattern; // every stroke of the block in writing order
    std::vector<BlockStrokes> letters;
    std::vector<std::string> missing; // letters whose pattern the source does not have
    // The variants (variantName) the source did not have: those letters are scaled plainly.
    std::vector<std::string> missingVariants;
};

// Composes a block's pattern from its letters' patterns, each placed into its region: the variant
// authored for the letter's place where the course has one, its own pattern otherwise.
std::optional<BlockPattern> composeBlock(char32_t syllable, const PatternSource& source);

// A source over patterns read from a course's folder (`Patterns/Hangul` by file name, and its
// variants by variantName), for tools and tests; both maps must outlive the source.
using PatternsByName = std::map<std::string, recogniser::StrokePattern>;
PatternSource folderSource(const PatternsByName& letters, const PatternsByName& variants);

// UTF-8 text to code points, and one code point to UTF-8 (the tools speak UTF-8).
std::u32string fromUtf8(std::string_view text);
std::string toUtf8(char32_t c);

} // namespace sseugi::hangul
