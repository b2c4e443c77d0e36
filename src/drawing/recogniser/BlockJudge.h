#pragma once

// A letter made of letters, a syllable block, judged stroke by stroke as the drawing phase judges
// a letter's strokes, in two stages.
//
// The stroke due is judged first by its own letter alone: the letter's strokes as the block
// places them, in the frame the block's accepted strokes set (LetterJudge's part judgement). A
// stroke written well, which is most of them, so costs what a stroke of a letter written on its
// own costs, however many strokes the block has. Only a stroke its letter refuses is judged again
// against every stroke of the block, whose verdict names what it was: a stroke of another letter
// (written out of order), the letter begun in another letter's place (a size or position error),
// the stroke reversed, or nothing the block holds. The strict judgement (the box's own
// coordinates, no frame) is the whole block's alone: without a frame, a letter's strokes cannot
// tell a stroke of another letter written a little off its place from their own.

#include "drawing/recogniser/LetterJudge.h"

#include <string>
#include <vector>

namespace sseugi::recogniser {

class BlockJudge {
public:
    // `letterStarts`: the index of each letter's first stroke in `block`, in writing order (the
    // first 0); a letter runs up to the next one's first stroke. Starts out of order or out of
    // range are left out, so the block is at worst judged whole.
    BlockJudge(const StrokePattern& block, const std::vector<int>& letterStarts);

    // The judge of the whole block, the second stage.
    const LetterJudge& whole() const { return _whole; }
    int letterCount() const { return int(_letters.size()); }

    // LetterJudge::PrepareAhead of every letter and of the whole block.
    void PrepareAhead();

    // As LetterJudge::Judge, with `accepted` the block's strokes accepted before `expected`.
    StrokeVerdict Judge(const StrokeLine& drawn, int expected,
                        const std::vector<StrokeLine>& accepted, float scoreToAccept, bool strict);

private:
    LetterJudge _whole;
    std::vector<int> _starts;
    std::vector<LetterJudge> _letters;
    std::vector<std::string> _okIds; // "i_OK" of every stroke, made once, not on every stroke
};

} // namespace sseugi::recogniser
