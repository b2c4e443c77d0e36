#pragma once

// How the drawing phase judges one stroke of a letter, stroke by stroke, as a teacher does: each
// stroke against the strokes of the letter the learner is writing, not against fixed coordinates
// of the box.
//
// The letter's frame. The strokes already accepted in a repetition set it: the scale and offset
// (no rotation) that best carry their pattern strokes onto what was drawn, fitted by least squares
// over their points. A new stroke is brought back through that frame into the patterns'
// coordinates and judged there in the fixed area, against the letter's 2n one-stroke patterns
// ("i_OK" as written, "i_DirNG" reversed). A letter written 0.8 the size and 0.1 off centre is
// thus judged as a well-placed letter, and neighbouring parallel strokes (the two bars of ㅑ) are
// told apart by their place in it, as is a bar from the bar of a stroke that turns a corner (ㄹ's
// middle bar from the bars of its two corners).
//
// The first stroke sets no frame of its own: it may sit within a band around its pattern stroke
// (FirstBand: a size and an offset people write with) and is judged as if it were on its spot. A
// later stroke may still sit within a narrower band (LaterBand) of its place in the frame. What
// lies beyond its band is judged where it is and, if its shape is right, answered as a size or
// position error ("i_PosNG"): a stroke far too long, too short or in the wrong place against the
// others, or far outside the letter's box.
//
// Shape before place: with no stroke accepted yet, nothing tells the strokes of a letter apart by
// their place, and the first band lets a stroke sit well off its spot, so the recogniser's
// tolerance for a turn could take ㄹ's lower corner, drawn small and high, for its middle bar. A
// stroke that has no frame to be judged in and whose shape alone is plainly another stroke's of
// the letter (ShapeMargin) is that stroke, not the one due.
//
// Slants: a stroke whose pattern slants (ㅅ's legs) and that is drawn straight up or across is
// another stroke, however well the recogniser's tolerance for a turned line scores it; and a
// vertical stands upright, so ㅅ's leg or ㄲ's ㄱ leaning in its place is another stroke too.
//
// Sides: a stroke that lies wholly to one side of an earlier stroke of its letter, beside it (ㅏ's
// bar right of its vertical, ㅗ's stem above its bar, ㅑ's lower bar below the upper), drawn with
// its middle on the other side of that stroke's is in the wrong place, however near it is: a size
// or position error. So is a stroke that leaves a joint of its pattern open (ㅏ's bar floating
// clear of its vertical: JointGap) or cuts through a stroke it stays clear of there (ㅘ's long
// vertical through its ㅗ's bar: CutMargin).
//
// Length, both ways: a stroke accepted as the one due is still a size or position error when, in
// the frame, it is a fragment of it (IsFragmentOf) or far longer than it (LongShare). A vowel's
// stem (StemEnd) is the one stroke whose length is free within reason: it is judged as if it
// stopped at its pattern's length from where it meets its bar, and only beyond StemStretch is it
// too long; a short piece of it clear of a bar already on the page is not it (StemGap).
//
// Strict (the fixed-area judgement): no frame and no band; the stroke is judged on the box's own
// coordinates, a fragment is a size or position error and a stroke nothing matched gets the
// free-shape check.

#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/Recogniser.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <string>
#include <vector>

namespace sseugi::recogniser {

// Scale and offset: a pattern point p is drawn at scale * p + offset.
struct Frame {
    float scale = 1.0f;
    Point offset{0.0f, 0.0f};

    Point toDrawn(Point p) const { return {scale * p.x + offset.x, scale * p.y + offset.y}; }
    Point toPattern(Point d) const { return {(d.x - offset.x) / scale, (d.y - offset.y) / scale}; }
};

// A band of tolerance about a pattern stroke: the drawn stroke's size against it (scale) and the
// distance of its middle from the pattern stroke's (box units).
struct Band {
    float minScale;
    float maxScale;
    float maxOffset;
};
inline constexpr Band FirstBand{0.6f, 1.3f, 0.16f};
inline constexpr Band LaterBand{0.7f, 1.4f, 0.1f};
// The frame's scale never leaves this range, whatever the accepted strokes say.
inline constexpr float MinFrameScale = 0.5f;
inline constexpr float MaxFrameScale = 1.6f;
// A stroke this many times longer than the one due, in the frame, is not it.
inline constexpr float LongShare = 1.8f;
// ... except a stem (StemEnd), which may run this many times its length away from its bar.
inline constexpr float StemStretch = 2.5f;
// A stem hangs from its bar. Once the bar is on the page, a stroke that covers under
// StemPieceShare of the stem and whose end nearer the bar lies further than StemGap from the bar
// as drawn (box units, in the frame) is a piece of the stem below it, not the stem: people's
// stems end within 0.07 of their bar and are never that short, and a hand's landing wobbles by
// a few pixels whatever the letter's size.
inline constexpr float StemGap = 0.08f;
inline constexpr float StemPieceShare = 0.5f;
// A stroke judged with no frame whose shape alone (the free-shape check) scores this much higher
// as another stroke of its letter than as the one due is that other stroke.
inline constexpr float ShapeMargin = 0.1f;
// A stroke whose pattern's chord slants at least MinSlant degrees off the axis it runs nearest to
// (ㅅ's and ㅆ's legs, ㅈ's and ㅉ's slants) is not drawn with its chord within UprightShare of
// that slant of the axis: a vertical is not ㅅ's leg. People write such legs steeper than their
// pattern (a quarter of ㅆ's slant at the least), never upright; strokes drawn upright where the
// pattern is, as ㅍ's legs slanting inward, are left to the recogniser's tolerance.
inline constexpr float MinSlant = 15.0f;
inline constexpr float UprightShare = 0.15f;
// A vertical stands upright: a stroke whose pattern runs straight up or down (within
// UprightPattern degrees) is not drawn with its chord leaning more than MaxLean degrees, a quarter
// of a right angle, off the vertical. ㅅ's legs, ㅉ's slants and ㄱ's corner lean 26 to 30
// degrees, which the recogniser's tolerance for a turned line still passes as ㅏ's vertical;
// people lean their verticals up to about 18 degrees. The one vertical left free is one held
// between two bars at its ends (ㅍ's legs), which people write leaning in toward each other.
// Bars are left free too: people let them rise as the hand runs on.
inline constexpr float UprightPattern = 3.0f;
inline constexpr float MaxLean = 22.5f;
// A stroke that springs from another in its pattern (an end of one on the other's inner part:
// ㅏ's bar from its vertical, ㅗ's stem on its bar, ㅅ's right leg from its left) touches it when
// drawn: the gap between them, in the frame, is at most JointGap, or it is a size or position
// error. People leave such joints open by up to about 0.1 of the box. Strokes held at both ends
// (ㅍ's legs, ㅂ's and ㅐ's middle bars) and corners where two ends meet (ㄷ's, ㅁ's), which people
// leave open further, are left to the frame.
inline constexpr float JointGap = 0.15f;
// A stroke that stays clear of an earlier one in its pattern does not cut through it when drawn
// (ㅘ's long vertical through its ㅗ's bar): they do not cross where both are more than CutMargin
// of their lengths from their ends, or it is a size or position error. A bar run on a little past
// a vertical crosses it near its end, as people write it.
inline constexpr float CutMargin = 0.2f;

// A vowel's short stem: a stroke running up or down that meets a longer horizontal bar of its
// letter at one end (the anchor) and nothing at the other, as in ㅗ ㅜ ㅛ ㅠ ㅘ ㅚ ㅟ. People write
// such a stem as long as they like away from its bar (a letter written alone is often as tall as
// it is wide), so its length tells neither the letter's size nor whether it is the stroke due;
// where it meets the bar does. A bar, in turn, tells how wide the letter is, not how tall.
enum class StemEnd { None, Start, End };
// Each stroke's anchor, for the strokes of `letter` that are such stems.
std::vector<StemEnd> StemEndsOf(const StrokePattern& letter);

// A stroke drawn and the pattern stroke it was taken for. A stem's pair counts only where it
// meets its bar (`anchor`): its length says nothing of the letter's size.
struct StrokePair {
    StrokeLine drawn;
    StrokeLine pattern;
    StemEnd anchor = StemEnd::None;
};

// The frame that best carries the patterns onto the drawn strokes; the identity with none.
Frame FitFrame(const std::vector<StrokePair>& pairs);
// The running sums of that fit, over the pairs' evenly spaced points.
struct FrameSums {
    double n = 0, px = 0, py = 0, dx = 0, dy = 0, pp = 0, pd = 0;
};
// The frame that carries one pattern stroke onto a drawn one, kept within the band about it.
Frame FitWithinBand(const StrokeLine& drawn, const StrokeLine& pattern, const Band& band);
StrokeLine ToPattern(const StrokeLine& drawn, const Frame& frame);
// Whether drawn is far longer than expected (LongShare).
bool IsTooLongFor(const StrokeLine& drawn, const StrokeLine& expected);

// A whole drawing of a letter (the practice test's, drawn from memory and judged at once): the
// frame it sets against its letter, kept within `band` about it (its scale, and how far it moves
// the letter's middle). In written order, the least squares of drawn stroke i onto pattern stroke
// i; in any order, the drawing's middle and spread (its evenly spaced points' mean and root mean
// square distance from it) against the letter's, whatever the order and directions of its strokes.
Frame LetterFrameOf(const StrokePattern& letter, const std::vector<StrokeLine>& drawn, bool inOrder,
                    const Band& band = FirstBand);

// The verdict on one stroke.
struct StrokeVerdict {
    std::string id; // "i_OK", "i_DirNG", "i_PosNG", or empty for no match
    // The pattern of the verdict (the best one when nothing was accepted), with the distances of
    // the match it was judged on; it points into the judge's lists.
    MatchResult match;
    float score = 0.0f; // the score of the match by the stroke rule (0 with none)
    bool accepted() const { return !id.empty(); }
};

class LetterJudge {
public:
    LetterJudge() = default;
    explicit LetterJudge(const StrokePattern& letter);
    // A part of `whole`'s letter, its strokes first .. first + count - 1 (one letter of a
    // syllable block): a stroke of the part is judged as the whole judges it (the frame of the
    // whole's accepted strokes, its bands, parallel strokes told apart by their place among all
    // of the whole's strokes) but matched against the part's own strokes alone, so it costs what
    // the part as a letter of its own would. It answers only for its part: a stroke due outside
    // it, one it takes for a stroke outside it or one lying nearer a stroke outside it than the
    // stroke due, is refused, for the whole to name. Verdict ids keep the whole's stroke numbers.
    LetterJudge(const LetterJudge& whole, int first, int count);

    const StrokePattern& letter() const { return _letter; }
    // The 2n one-stroke patterns: "i_OK", "i_DirNG", stroke by stroke (a part's: its own).
    const std::vector<StrokePattern>& strokePatterns() const { return _fixed.Patterns(); }

    // Prepares every pattern the judgement compares with (the fixed area's 2n and the free-shape
    // checks'), the work the first stroke of a letter would otherwise do before its verdict: an
    // owner that knows the letter before anything is drawn calls it ahead, off its main thread.
    // Like Judge, it must not run while another call on this judge does.
    void PrepareAhead();

    // Each stroke's end allowance of the fragment check (IsFragmentOf), one per stroke of the
    // letter, for strokes of letters drawn smaller than the box (a syllable block's); a list of
    // another length is ignored. A part made afterwards keeps them.
    void setEndAllowances(std::vector<double> allowances);
    const std::vector<double>& endAllowances() const { return _endAllowances; }

    // Judges `drawn` (through the ink filter, in the unit square, y up) while stroke `expected`
    // is due and `accepted` (the strokes drawn for 0 .. expected - 1 of this repetition, as
    // drawn) are on the page; a match counts from `scoreToAccept` on.
    StrokeVerdict Judge(const StrokeLine& drawn, int expected,
                        const std::vector<StrokeLine>& accepted, float scoreToAccept, bool strict);

    // A whole drawing (stroke i drawn for stroke i, through the ink filter, in the unit square)
    // judged stroke by stroke as the drawing phase judges it, each with the strokes before it on
    // the page: the first stroke answered as a size or position error, or taken for a neighbouring
    // parallel stroke (in another stroke's place), -1 when none. A stroke's shape and direction
    // are left to whoever judges the whole. `scoresToAccept` holds each stroke's passing score.
    // The practice test asks this of a drawing its character rule took: a letter out of
    // proportion is a size or position error there too.
    int OutOfProportion(const std::vector<StrokeLine>& drawn,
                        const std::vector<float>& scoresToAccept);

private:
    // The one-stroke patterns and free-shape checks of the strokes matched.
    void setUpMatching();
    bool nearerOutsidePart(Point middle, int expected) const;
    // Whether drawn's shape is plainly another stroke's of the part rather than the one due's
    // (ShapeMargin), whatever its place and size.
    bool shapedAsAnother(const StrokeLine& drawn, int expected);
    // Whether drawn runs straight along an axis where the stroke due slants off it (UprightShare).
    bool uprightForSlant(const StrokeLine& drawn, int expected) const;
    // Whether drawn leans off the vertical where the stroke due stands upright (MaxLean).
    bool leansOffUpright(const StrokeLine& drawn, int expected) const;
    // FitFrame of the accepted strokes onto the letter's, to the bit.
    Frame acceptedFrame(const std::vector<StrokeLine>& accepted);
    StrokeVerdict fixedArea(const StrokeLine& drawn, int expected, float scoreToAccept);
    // The verdict becomes the stroke's size or position error; match.pattern then points to the
    // free-shape check's "i_PosNG" pattern.
    void asSizeOrPosition(StrokeVerdict& v, int stroke) const;

    bool inPart(int stroke) const { return stroke >= _first && stroke < _first + _count; }

    StrokePattern _letter;
    int _first = 0; // the strokes matched: all of the letter's, or a part's
    int _count = 0;
    Recogniser _fixed;
    std::vector<Recogniser> _free;      // one per stroke: the free-shape check's single pattern
    Recogniser _shapes;                 // the part's free-shape patterns together (shapedAsAnother)
    std::vector<Point> _middles;        // each stroke's middle (its evenly spaced points' mean)
    std::vector<Point> _outsideMiddles; // a part's: the middles of the strokes outside it
    std::vector<float> _lengths;        // each stroke's length
    std::vector<std::vector<int>> _parallels; // each stroke's parallel strokes, in order
    // The middles of the straight runs of other strokes, those that turn a corner, that run
    // parallel to each stroke.
    std::vector<std::vector<Point>> _parallelParts;
    // The fit's sums after each accepted stroke of an earlier judgement, with the stroke they
    // took. The strokes accepted before a stroke due are those before the stroke ahead of it and
    // one more, so each is fitted once, not again for every later stroke: a stroke late in a
    // letter of many (a block of four letters) costs no more than an early one.
    struct FramePrefix {
        std::vector<Point> drawn;
        FrameSums sums;
        Point middle; // the stroke's middle as drawn; in a frame, that frame's image of it
    };
    std::vector<StemEnd> _stems; // each stroke's anchor if it is a stem
    // The bar each stem meets at its anchor; -1 for a stroke that is no stem.
    std::vector<int> _stemBars;
    std::vector<bool> _upright; // each stroke that must stand upright (MaxLean)
    // Where each stroke springs from an earlier one or an earlier one from it (JointGap): the
    // earlier stroke, whose end lies on the other, and which end.
    struct Joint {
        int stroke;
        bool ownEnd; // the end of the stroke due lies on the earlier one; else the reverse
        bool front;  // that stroke's first point; else its last
    };
    std::vector<std::vector<Joint>> _joints;
    std::vector<std::vector<int>> _clearOf; // the earlier strokes each stroke stays clear of
    // The earlier strokes each stroke lies wholly beyond, and on which side.
    struct Side {
        int stroke;
        int axis;   // 0: x, 1: y
        float sign; // +1: beyond it on that axis, -1: before it
    };
    std::vector<std::vector<Side>> _sides;
    std::vector<FramePrefix> _framePrefix;
    std::vector<double> _endAllowances; // empty: FragmentEndAllowance for every stroke
    double endAllowance(int stroke) const;
};

} // namespace sseugi::recogniser
