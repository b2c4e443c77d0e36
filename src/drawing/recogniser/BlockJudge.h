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

// The size of a letter's place in the block (the box is 1 by 1): its own pattern, drawn in its unit
// box, is scaled by w across and h up to go there.
struct LetterSize {
    float w = 1.0f;
    float h = 1.0f;
};

class BlockJudge {
public:
    // `letterStarts`: the index of each letter's first stroke in `block`, in writing order (the
    // first 0); a letter runs up to the next one's first stroke. Starts out of order or out of
    // range are left out, so the block is at worst judged whole.
    // `letterSizes`, one per start: a stroke's fragment check leaves out at its ends what it leaves
    // out of the stroke in its letter's own box (FragmentEndAllowance scaled along the stroke), so
    // that a short bar of a small letter (ㅏ's in 가) drawn a little short is judged as in the
    // letter alone; the pen's flicks are left out by the ink filter before. Without sizes, or
    // with starts left out, the box's allowance.
    BlockJudge(const StrokePattern& block, const std::vector<int>& letterStarts,
               const std::vector<LetterSize>& letterSizes = {});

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
