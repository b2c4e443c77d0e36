#pragma once

// What the drawing surface does to a finger's, a mouse's or a pen's samples before the recogniser
// sees them. The recogniser measures direction and turning over chords of a tenth of a stroke's
// length, which on a short stroke (a tick of ㅎ is some 36 px long) are a few pixels: the pixel
// grid, the tremor of a hand and the small flick with which a pen lands or lifts then weigh as
// much as the stroke's shape. The filter takes those out and leaves the shape alone:
// - a hook, a flick of at most HookPixels at either end that turns sharply away from the rest of
//   the stroke, is cut off;
// - the path is resampled to the recogniser's SampleCount evenly spaced points (no more: the
//   recogniser compares that many) and smoothed with a Gaussian of SmoothShare of its length, so
//   that a short tick and a long bar are smoothed alike for their size, and never narrower than
//   SmoothPixels, the pixel grid's own step, which on a tick of a small letter in a syllable block
//   is a tenth of its length; at each end the path is
//   mirrored through the end point, so a straight stroke stays exactly straight and its ends stay
//   where they were drawn.
// A stroke drawn without a hook thus keeps its ends within a fraction of a pixel and its shape
// within the smoothing's width.

#include "drawing/recogniser/StrokeRecords.h"

namespace sseugi::recogniser {

inline constexpr float HookPixels = 6.0f;
inline constexpr float SmoothShare = 0.0125f;
inline constexpr float SmoothPixels = 1.0f;

// `pixel` is the size of one device pixel in the stroke's coordinates (1 for the surface's own
// coordinates, 1 / width for its unit square). A stroke of fewer than three points, or shorter
// than a few pixels, comes back as it is.
StrokeLine FilterInk(const StrokeLine& stroke, float pixel);

} // namespace sseugi::recogniser
