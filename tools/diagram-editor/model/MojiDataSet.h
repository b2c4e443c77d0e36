#pragma once

// Reference data of one character. Only the stroke bitmaps have a reader (the easel compares a
// drawn stroke with the reference bitmap of the same stroke); the other fields are carried as
// authored.
#include "model/MojiDiagram.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sseugi::Prototype {

enum class CharacterSet : int32_t { Hiragana = 0, Katakana = 1 };

enum class Radical : int32_t {
    Tsu = 0,
    Sword = 1,
    DownRight = 2,
    Loop = 3,
    Vertical = 4,
    Horizontal = 5,
    Seven = 6,
    No = 7
};

struct MojiDataSet {
    std::string _character;
    std::string _romaji;
    int32_t _utfCodepoint = 0;
    CharacterSet _characterSet = CharacterSet::Hiragana;
    std::vector<std::string> _exSpeechMale;   // audio clip paths
    std::vector<std::string> _exSpeechFemale; // audio clip paths
    std::vector<Radical> _radicals;
    std::vector<std::vector<Vec2>> _radicalPoints;
    std::vector<std::vector<Vec2>> _diagramPoints;
    std::vector<Bitmap> _strokeBitmaps;
};

// How much of two bitmaps of the same size overlap: set cells in both over set cells in either,
// 0..1; nullopt when the sizes differ or neither has a set cell.
std::optional<float> bitmapOverlap(const Bitmap& a, const Bitmap& b);

} // namespace sseugi::Prototype
