#pragma once

// The stroke recogniser: compares drawn strokes with an ordered list of patterns and reports the
// pattern that fits best, with its distances. Plain C++ so that it runs on the recognition worker
// thread without touching any Qt object, and so that the tools and the fuzz target can use it.
//
// How a drawing is compared:
// - Strokes are normalised: a closed stroke gets a closing point 99 % of the way from its end back
//   to its start; in scale-normalising mode the whole list is mapped into the unit square by its
//   bounding square; each stroke is resampled to 101 points evenly spaced along its length.
// - A drawn stroke against a pattern stroke sums, over the 101 points, the point-to-point distance
//   (÷ √2), the difference of turning angles (÷ 360) and the difference of chord directions
//   (÷ 360). Against a closed pattern stroke every start point of the loop is tried.
// - A pattern whose direction is free is also tried with each stroke reversed; one whose order is
//   free is tried in every order of the drawn strokes (in lexicographic order of the permutation).
//   The distances of a stroke list are the means over its strokes.
// - The best pattern is the one with the strictly highest score, so ties keep the earlier pattern
//   and the earlier order.
//
// Defined results for degenerate input (see also StrokeGeometry.h): an empty query, or a query
// with a stroke that has no finite point, gives the empty result; a pattern with no strokes or
// with an empty stroke never matches; a one-point or zero-length stroke is compared like any other
// stroke after resampling. No input produces NaN.
//
// Speed: patterns are normalised once per pattern list (and scale mode), and a pattern set again in
// a later list with the same strokes is not normalised again; every drawn stroke is
// compared with every pattern stroke once, and the stroke orders are searched over that table with
// the order sums built in the same sequence as a stroke-by-stroke evaluation, so the results are
// bit for bit those of comparing every order afresh. Orders that provably cannot beat the best
// score so far are skipped: every distance only grows as strokes are added and the score never
// rises when a distance grows, so a lower bound of the sums gives an upper bound of the score.
// The same bound cuts the loop's search over start points short: the likeliest start (its points
// nearest the drawn ones) is summed first, and every other start is given up as soon as its
// running sums score below it; with one drawn stroke, a pattern stroke is given up as soon as it
// cannot beat the best pattern so far. With one drawn stroke and a likeliest pattern, a rival
// that is a plain open stroke is bounded before it is summed at all: each distance is a sum of a
// metric over the same points, so the drawn stroke lies at least as far from the rival as the
// rival lies from the likeliest pattern, less the drawn stroke's distance from that one (the
// distances between the list's patterns are summed once, with the patterns). Only what cannot
// win is given up, and what wins is summed point by point in order, so the result is still bit
// for bit that of the plain search.
//
// Threads: Recognise reads the patterns and fills its own cache; call it from one thread at a time
// and replace the patterns only between recognitions.

#include "drawing/recogniser/MatchScore.h"
#include "drawing/recogniser/StrokeRecords.h"

#include <memory>
#include <vector>

namespace sseugi::recogniser {

class Recogniser {
public:
    Recogniser();
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;
    Recogniser(Recogniser&&) noexcept;
    Recogniser& operator=(Recogniser&&) noexcept;

    // Replaces the pattern list; the normalised patterns of the old list are forgotten.
    void SetPatterns(std::vector<StrokePattern> patterns);
    const std::vector<StrokePattern>& Patterns() const { return _patterns; }

    // Prepares the list's patterns for comparison in that scale mode now, as the first Recognise
    // in it would (the same work, so the results stay bit for bit the same): a caller that knows
    // the patterns before the first stroke is drawn pays for them ahead, on its own thread.
    void PrepareAhead(bool normaliseScale);

    // Finds the best pattern for the drawn strokes. normaliseScale rescales drawing and patterns to
    // their bounding squares first (only the shape counts); fullCharacterRecognition chooses the
    // score rule (MatchScore::score) used to rank the candidates.
    // likeliest: the index of the pattern the caller expects to win (the stroke due), compared
    // first for one drawn stroke so that the others are given up sooner against its score; the
    // result is the same bits as without it, ties included (-1: none).
    MatchResult Recognise(const std::vector<StrokeLine>& query, bool normaliseScale,
                          bool fullCharacterRecognition, int likeliest = -1);

private:
    struct Cache;
    std::vector<StrokePattern> _patterns;
    std::unique_ptr<Cache> _cache;
};

} // namespace sseugi::recogniser
