#pragma once

#include "drawing/PatternLines.h"

namespace sseugi {

// A variant of Moji that draws again on every assignment and names its lines "Stroke<i>".
class GestureThumbnail : public sseugi::PatternLines {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")

public:
    explicit GestureThumbnail(const QString& name = {}, Node* parent = nullptr);

    void setGesturePattern(const StrokePattern* pattern);
    void Redraw();
    void ClearLines();

protected:
    SSEUGI_COPIED_FROM_BARE(GestureThumbnail)
    const QList<PolylineNode*>& drawnLines() const override { return _renderlines; }

private:
    void cloned() override;
    QList<PolylineNode*> _renderlines;
};

} // namespace sseugi
