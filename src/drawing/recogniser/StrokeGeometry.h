#pragma once

// The geometry the recogniser compares strokes with: normalisation to 101 evenly spaced points,
// chord directions and turning angles, and the three distances. Everything is single precision and
// evaluated in a fixed order, so that every caller that follows these steps gets the same bits.

#include "drawing/recogniser/StrokeRecords.h"

#include <cmath>
#include <vector>

namespace sseugi::recogniser {

inline constexpr int SampleIntervals = 100;             // a stroke is resampled to 100 intervals
inline constexpr int SampleCount = SampleIntervals + 1; // ... that is 101 points
inline constexpr int ChordSpan = 10;                    // chords reach 10 points each way
inline constexpr float ClosingFraction = 0.99f;         // a loop's closing point, from its end
inline constexpr float DegreesPerRadian = 57.29578f;
inline constexpr float Sqrt2 = 1.4142135f;
// Coordinates beyond this are clamped, so that lengths and sums stay finite (screen coordinates
// and unit-square coordinates are far below it).
inline constexpr float CoordinateLimit = 1.0e6f;

using Polyline = std::vector<Point>;

// Defined behaviour for input the drawing surface never produces:
// - a point with a NaN or infinite coordinate is dropped; finite coordinates are clamped to
//   [-CoordinateLimit, CoordinateLimit];
// - a stroke left with no point cannot be normalised: NormaliseStrokes returns false and the
//   stroke list (a query or a pattern) matches nothing;
// - a stroke of one point, or of zero length, resamples to its first point for the first half of
//   the samples and its last point for the rest (one point repeated 101 times for a tap);
// - in scale-normalising mode a drawing whose points all coincide maps to the centre (0.5, 0.5).
// Normalising never yields NaN or infinity, and neither do the distances computed from it.

// Drops non-finite points and clamps the rest (the first step of normalisation).
Polyline SanitisePoints(const std::vector<Point>& points);

// Resamples a polyline of at least one point to SampleCount points evenly spaced along its length.
Polyline Resample(const Polyline& points);

// Closes loops, optionally rescales the whole list into the unit square, resamples every stroke.
// Returns false (and leaves out empty) when a stroke has no usable point.
bool NormaliseStrokes(const std::vector<StrokeLine>& strokes, bool normaliseScale,
                      std::vector<Polyline>& out);

// Direction of the chord from a to b in degrees, in [0, 360]. Inline, as is WrapDegrees: the
// recogniser calls them for every compared point.
inline float ChordDirection(Point from, Point to) {
    float degrees = std::atan2(to.y - from.y, to.x - from.x) * DegreesPerRadian;
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

// Brings an angle difference into (-180, 180].
inline float WrapDegrees(float degrees) {
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees <= -180.0f)
        degrees += 360.0f;
    return degrees;
}

// Chord directions A(i) for i < evaluated of a stroke of count points: the chord from point
// max(i - 10, 0) to point min(i + 10, count - 1).
void ChordDirections(const Point* points, int count, int evaluated, float* out);

// Turning angles C(i) for i < evaluated of a stroke of count points: 0 for the first and the last
// ChordSpan points, else the turn from chord (i - 10 -> i) to chord (i -> i + 10).
void TurningAngles(const Point* points, int count, int evaluated, float* out);

// Length of a stroke's path; a closed stroke counts its closing segment. Non-finite points are
// left out (as SanitisePoints does).
float StrokeLength(const StrokeLine& stroke);

// A drawn stroke shorter than this share of the expected stroke's length is a fragment of it.
inline constexpr float FragmentLengthShare = 1.0f / 3.0f;
// How much of a drawn stroke's path, at each end, the stretch it lies along leaves out (unit box),
// at most a sixth of the path.
inline constexpr double FragmentEndAllowance = 0.015;

// Whether drawn is far shorter than expected (both in the same coordinates, the unit square of the
// drawing area): its path, or the stretch of the expected stroke it lies along, is under
// FragmentLengthShare of the expected stroke's length. The per-stroke distances average over
// resampled points, so a piece lying on a stroke can score like the whole stroke; such a piece is
// the right shape at the wrong size, never a correct stroke. The stretch it lies along (the span of
// the nearest points of the expected stroke to points evenly spaced along its path; on a loop, the
// loop less its largest gap), leaving out FragmentEndAllowance of its path at each end, is what a
// few pixels of tremor or a hook cannot lengthen, unlike its path; never more than a sixth of the
// path is left out at each end, so that a short tick drawn a little short is not a fragment of
// itself. `endAllowance` stands for FragmentEndAllowance where the expected stroke belongs to a
// letter drawn smaller than the box (a letter of a syllable block): the allowance of its letter's
// own box, so that a short bar of a small letter drawn a little short is judged as it is in the
// letter written alone.
bool IsFragmentOf(const StrokeLine& drawn, const StrokeLine& expected,
                  double endAllowance = FragmentEndAllowance);
// The smaller of drawn's path and the stretch it lies along, as a share of expected's length: what
// IsFragmentOf compares with FragmentLengthShare (1 when expected has no length).
double CoveredShare(const StrokeLine& drawn, const StrokeLine& expected,
                    double endAllowance = FragmentEndAllowance);

} // namespace sseugi::recogniser
