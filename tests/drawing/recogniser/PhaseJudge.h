#pragma once

// The drawing phase's judgement of one stroke, and a seeded model of pointer input that draws the
// strokes of a pattern as a hand would, for the quality tests and the quality benchmark.
//
// The input model, at a noise level sigma (box units, the box being 300 px): the stroke is placed
// with an offset of N(0, 2 sigma) on each axis, a scale of 1 + N(0, 3 sigma) and a rotation of
// N(0, 300 sigma) degrees about its centre; its ends run on or stop short along their tangents by
// U(-4 sigma, 4 sigma); it is written at 0.6 to 1.6 boxes a second with the slow start and end of
// a hand (minimum jerk), sampled at 60 to 240 Hz, with a tremor of three slow waves (2 to 6 Hz) of
// sigma in all on each axis, a hook of 1 to 3 sigma turned back from the stroke at each end with
// odds of one half, and every sample rounded to the pixel. sigma = 0 is the clean stroke: its own
// points, finely sampled, nothing else.

#include "drawing/recogniser/BlockJudge.h"
#include "drawing/recogniser/LetterJudge.h"
#include "drawing/recogniser/Recogniser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sseugi::recogniser::quality {

constexpr double Pi = 3.14159265358979323846;
constexpr double BoxPixels = 300.0;

// A small generator of our own, so that the figures are the same with every standard library.
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    double uniform(double a, double b) { return a + (b - a) * uniform(); }
    double normal();
};

struct P {
    double x, y;
};

struct Letter {
    std::string name;
    StrokePattern pattern;
};

enum Class { Tick, ShortLine, LongLine, Corner, Curve, Loop, ClassCount };
inline const char* const ClassNames[] = {"tick",   "short-line", "long-line",
                                         "corner", "curve",      "loop"};

double Length(const std::vector<P>& pts);
// A pattern stroke as a path (a loop ends where it began).
std::vector<P> ToP(const StrokeLine& s);
Class ClassOf(const StrokeLine& s);
// One drawn version of the path from arc length s0 to s1 of pts (unit box, y up); runOn false
// keeps the ends where they were meant to be.
StrokeLine Draw(const std::vector<P>& pts, double s0, double s1, double sigma, Rng& rng,
                bool runOn = true);
// The passing score of a pattern stroke: 0.87 at 2 points down to 0.82 at 20 or more.
float PassingScore(const StrokeLine& expected);
// Every pattern file of dir, by file name; false when there is none.
bool LoadPatterns(const std::string& dir, std::vector<Letter>& out);

// A stroke written on the real window and kept by the stroke recorder, with what its writer meant:
// the stroke (`stroke`, the pattern's stroke index) drawn as it should be ("correct"), backwards
// ("reversed") or only a piece of it ("fragment").
struct RecordedStroke {
    std::string pattern; // the pattern's file name without .json
    int stroke = 0;      // the stroke the writer drew (or a piece of, or backwards)
    int expected = 0;    // the stroke that was due when it was drawn
    std::string meant;   // "correct", "reversed" or "fragment"
    std::string verdictThen;
    float scoreThen = 0;
    StrokeLine drawn; // the recorder's points: the unit square, y up, as the pointer gave them
    double boxPixels = BoxPixels; // the drawing area's width in pixels when it was drawn
};
// The strokes of a JSON-lines file of the recorder's records extended with "pattern", "stroke"
// and "meant"; false when the file cannot be read or a line is not such a record.
bool LoadRecorded(const std::string& file, std::vector<RecordedStroke>& out, std::string* error);

// The drawing phase's judgement of one stroke while stroke `expected` of the letter is due: the 2n
// one-stroke patterns "i_OK" and "i_DirNG" in the fixed area, the stroke's passing score, a
// fragment of the expected stroke answered as size or position, and a stroke nothing matched
// given the free-shape check. The drawn stroke goes through the ink filter first, as the surface
// does, unless rawInput.
struct Judge {
    Judge(const Letter& letter, bool rawInput = false, bool fragmentRule = true);
    // A pattern id, "SizePos" or "NoMatch"; score is the best fixed-area score (0 with none).
    // boxPixels is the drawing area's width in the pointer's pixels, which the ink filter works in.
    std::string operator()(const StrokeLine& drawn, int expected, float& score,
                           double boxPixels = BoxPixels);

    const Letter& letter;
    bool rawInput;
    bool fragmentRule;
    Recogniser fixed;
    std::vector<Recogniser> free; // one per stroke: the free-shape check's single pattern
};

// The drawing phase's judgement as the app makes it (LetterJudge): the letter's frame set by the
// strokes already accepted, the bands, both length rules; strict is the fixed-area judgement. The
// drawn stroke and the accepted ones go through the ink filter first, unless rawInput.
struct FramedJudge {
    FramedJudge(const Letter& letter, bool rawInput = false, bool strict = false);
    // A syllable block (each letter's first stroke in `letterStarts`), judged as the words' area
    // judges it: BlockJudge's two stages.
    FramedJudge(const Letter& block, const std::vector<int>& letterStarts,
                const std::vector<LetterSize>& letterSizes, bool rawInput, bool strict);
    // A pattern id, "SizePos" or "NoMatch"; score is the verdict's score (0 with none).
    std::string operator()(const StrokeLine& drawn, int expected,
                           const std::vector<StrokeLine>& accepted, float& score,
                           double boxPixels = BoxPixels);

    const Letter& letter;
    bool rawInput;
    bool strict;
    LetterJudge judge;
    std::optional<BlockJudge> block;
};

} // namespace sseugi::recogniser::quality
