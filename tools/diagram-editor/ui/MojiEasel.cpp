/*
 * Records freehand strokes and judges each one on release. A press opens a stroke, drags extend
 * it, and the release closes it, turns it into a bitmap and reports how far it overlaps the
 * reference stroke with the same index. The flag m_drawing ties the three together: drags and
 * releases without a press before them are ignored.
 */
#include "ui/MojiEasel.h"

#include "model/CanvasFrame.h"

namespace sseugi::Prototype {

MojiEasel::MojiEasel(QString folder, QObject* parent)
    : DiagramScreen(std::move(folder), StartStrokeWidth, false, parent) {}

void MojiEasel::setReferenceName(const QString& name) {
    if (name == m_referenceName)
        return;
    m_referenceName = name;
    emit referenceNameChanged();
}

void MojiEasel::EventPointerDownOnCanvas(qreal x, qreal y, qreal side) {
    if (side <= 0)
        return;
    // The stroke has to be opened first, so that the point starts it instead of lengthening the
    // previous one.
    _mojiDiagram->AddStroke();
    _mojiDiagram->AddPoint(viewToCanvas(x, y, side));
    m_drawing = true;
    emit diagramChanged();
}

void MojiEasel::EventDragOnCanvas(qreal x, qreal y, qreal side) {
    if (side <= 0 || !m_drawing)
        return;
    _mojiDiagram->AddPoint(viewToCanvas(x, y, side));
    emit diagramChanged();
}

void MojiEasel::EventPointerUpOnCanvas(qreal x, qreal y, qreal side) {
    // A release can arrive with no stroke open, for example when the canvas was cleared during a
    // drag.
    if (side <= 0 || !m_drawing)
        return;
    m_drawing = false;
    _mojiDiagram->AddPoint(viewToCanvas(x, y, side));
    emit diagramChanged();
    // The stroke just drawn is the current one; its bitmap is what the reference is compared to.
    const int stroke = diagram().curStrokeIndex();
    m_lastBitmap = _mojiDiagram->GenerateBitmapOfStroke(stroke);
    const int r = diagram().bitmapResolution();
    m_bitmapPreview = QStringLiteral("data:image/png;base64,") +
                      QString::fromLatin1(ConvertBitmapToPNG(m_lastBitmap, r).toBase64());
    emit bitmapChanged();
    int cells = 0;
    // The sum equals the number of filled cells as long as a cell holds 0 or 1.
    for (int c : m_lastBitmap)
        cells += c;
    QString text = QStringLiteral("Stroke %1: %2 cells").arg(stroke + 1).arg(cells);
    // Only the first data set is consulted; loading a reference replaces the list with a single
    // entry.
    const std::vector<Bitmap>* refs =
        _mojiDataSets.empty() ? nullptr : &_mojiDataSets.front()._strokeBitmaps;
    if (!refs)
        text += QStringLiteral(", no reference loaded.");
    else if (size_t(stroke) >= refs->size())
        text += QStringLiteral(", the reference has only %1 strokes.").arg(refs->size());
    else if (const auto overlap = bitmapOverlap(m_lastBitmap, (*refs)[size_t(stroke)]))
        text +=
            QStringLiteral(", %1% overlap with the reference stroke.").arg(qRound(*overlap * 100));
    else
        text += QStringLiteral(", nothing to compare with the reference stroke.");
    say(text);
}

void MojiEasel::EventOnClickClearButton() {
    ClearDiagram();
    // Ends a stroke in progress, so the rest of that drag adds nothing to the new diagram. The
    // loaded reference stays.
    m_drawing = false;
    m_lastBitmap.clear();
    m_bitmapPreview.clear();
    emit bitmapChanged();
    say(QStringLiteral("Cleared."));
}

void MojiEasel::EventOnClickDeleteStrokeButton() {
    _mojiDiagram->DeleteStroke();
    emit diagramChanged();
}

void MojiEasel::EventOnClickLoadReferenceButton() {
    MojiDataSet set;
    // Loaded at the diagram's own resolution, so that its bitmaps can be compared with those of
    // drawn strokes. After a failure the earlier reference remains in use.
    const FileResult r = m_folder.loadDataSet(m_referenceName, diagram().bitmapResolution(), &set);
    if (r.ok)
        _mojiDataSets = {std::move(set)};
    report(r);
}

} // namespace sseugi::Prototype
