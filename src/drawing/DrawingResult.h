#pragma once

namespace sseugi {

// What went wrong with a stroke of the drawing phase.
enum class DrawingError {
    ErrorNoMatch = 0,
    ErrorDirection = 1,
    ErrorStroke = 2,
    ErrorStrokeDirection = 3,
    SizeOrPosition = 4,
    // A tap or a stroke too small to be any stroke of the letter.
    TooShort = 5
};

// Whether a repetition shows the guide of the next stroke.
enum class DrawingPhase { Guided = 0, Unguided = 1 };

// What the drawing phase wants the feedback bubble to say about a stroke or a repetition.
struct DrawingResult {
    int curStroke = 0;
    int strokeCount = 0;
    bool isError = false;
    // 0-based index of the stroke drawn instead of the expected one.
    int mistakeStroke = 0;
    // The repetition about to start.
    int curRep = 0;
    int repCount = 0;
    DrawingPhase drawingPhase = DrawingPhase::Guided;
    DrawingError drawingError = DrawingError::ErrorNoMatch;
    float matchScore = 0;
    bool hasKeyword = true;
};

} // namespace sseugi
