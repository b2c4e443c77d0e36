#pragma once

#include "drawing/PatternLines.h"

#include <QColor>

namespace sseugi {

// The whole character: one polyline per stroke in the template's colour, copies keeping the
// template's name. It draws again only when it is given a different pattern object.
class Moji : public sseugi::PatternLines {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY drawn)

public:
    explicit Moji(const QString& name = {}, Node* parent = nullptr);

    void setGesturePattern(const StrokePattern* pattern);
    void Draw();
    void ClearStrokes();

    QList<PolylineNode*> strokes() const { return _strokes; }
    QColor lineColor() const;
    void setLineColor(const QColor& c);

protected:
    SSEUGI_COPIED_FROM_BARE(Moji)
    const QList<PolylineNode*>& drawnLines() const override { return _strokes; }

private:
    void cloned() override;
    QList<PolylineNode*> _strokes;
};

} // namespace sseugi
