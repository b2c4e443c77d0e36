#pragma once

// The freehand easel: every pointer movement adds a point, each press starts a stroke, and on
// release the stroke's bitmap is computed and compared with the reference bitmap of the same
// stroke, when a reference (the bitmaps the editor exported under a name) is loaded.
#include "model/MojiDataSet.h"
#include "ui/DiagramScreen.h"

#include <vector>

namespace sseugi::Prototype {

class MojiEasel : public sseugi::Prototype::DiagramScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tool makes its screens")
    Q_PROPERTY(
        QString referenceName READ referenceName WRITE setReferenceName NOTIFY referenceNameChanged)
    // The last released stroke's bitmap as a PNG data address, for the preview; empty before.
    Q_PROPERTY(QString bitmapPreview READ bitmapPreview NOTIFY bitmapChanged)

public:
    static constexpr float StartStrokeWidth = 0.1f;
    explicit MojiEasel(QString folder, QObject* parent = nullptr);

    QString referenceName() const { return m_referenceName; }
    void setReferenceName(const QString& name);
    QString bitmapPreview() const { return m_bitmapPreview; }
    const Bitmap& lastBitmap() const { return m_lastBitmap; }
    const std::vector<MojiDataSet>& dataSets() const { return _mojiDataSets; }

    Q_INVOKABLE void EventPointerDownOnCanvas(qreal x, qreal y, qreal side);
    Q_INVOKABLE void EventDragOnCanvas(qreal x, qreal y, qreal side);
    Q_INVOKABLE void EventPointerUpOnCanvas(qreal x, qreal y, qreal side);
    Q_INVOKABLE void EventOnClickClearButton();
    Q_INVOKABLE void EventOnClickDeleteStrokeButton();
    Q_INVOKABLE void EventOnClickLoadReferenceButton();

signals:
    void referenceNameChanged();
    void bitmapChanged();

private:
    std::vector<MojiDataSet> _mojiDataSets;
    QString m_referenceName;
    Bitmap m_lastBitmap;
    QString m_bitmapPreview;
    bool m_drawing = false;
};

} // namespace sseugi::Prototype
