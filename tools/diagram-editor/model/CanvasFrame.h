#pragma once

// Where a pointer on the screen lands on the canvas. Both screens give their diagram a canvas of
// CanvasUnits x CanvasUnits units with y up, whatever size the canvas has in the window (so a
// diagram keeps its shape when the window is resized); the view measures from its top-left corner
// with y down.
#include "model/MojiDiagram.h"

namespace sseugi::Prototype {

inline constexpr float CanvasUnits = 1000.0f;
inline constexpr Vec2 CanvasCentre{CanvasUnits / 2, CanvasUnits / 2};
inline constexpr Vec2 CanvasSize{CanvasUnits, CanvasUnits};

// viewX, viewY: a position in a square view of side viewSide (> 0), y down.
inline Vec2 viewToCanvas(double viewX, double viewY, double viewSide) {
    return {float(viewX / viewSide * CanvasUnits), float((1.0 - viewY / viewSide) * CanvasUnits)};
}

struct ViewPoint {
    double x = 0;
    double y = 0;
};

// The inverse of viewToCanvas.
inline ViewPoint canvasToView(Vec2 p, double viewSide) {
    return {double(p.x) / CanvasUnits * viewSide, (1.0 - double(p.y) / CanvasUnits) * viewSide};
}

} // namespace sseugi::Prototype
