#pragma once

#include "drawing/TemplateCopy.h"
#include "platform/Node.h"
#include "platform/Polyline.h"
#include "platform/Sequence.h"

#include <QPointer>

namespace sseugi {

// Sits on a guide stroke of the drawing phase and loops a small circle along it to show which way
// the stroke runs.
class ReferenceStroke : public sseugi::PolylineNode {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::ImageNode* CircleImage READ CircleImage CONSTANT)

public:
    explicit ReferenceStroke(const QString& name = {}, Node* parent = nullptr);
    ImageNode* CircleImage() const;
    void ShowDirection();
    void HideDirection();
    Sequence* sequence() const { return _sequence.data(); }
    bool isAnimating() const;

protected:
    SSEUGI_COPIED_FROM_BARE(ReferenceStroke)

private:
    QPointer<Sequence> _sequence;
};

} // namespace sseugi
