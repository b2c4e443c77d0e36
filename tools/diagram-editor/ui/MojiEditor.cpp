/*
 * Turns the window's clicks, drags and typed values into changes of one diagram, which the base
 * class holds. Pointer positions are converted from view to canvas coordinates first, and edits
 * end in changed(), whose signal also makes QML read the selection text again. File actions use
 * two folders, one for diagrams and bitmaps and one for course patterns, and pass their result to
 * report(). Loading and importing read into a local first, so a failed read leaves the current
 * diagram alone.
 */
#include "ui/MojiEditor.h"

#include "model/CanvasFrame.h"

#include <QDir>

namespace sseugi::Prototype {

MojiEditor::MojiEditor(QString folder, QString patternsRoot, QObject* parent)
    : DiagramScreen(std::move(folder), StartStrokeWidth, true, parent),
      m_patterns(std::move(patternsRoot)) {}

// Six significant digits hide the float's rounding: 0.08f widened to double is about 0.0799999982,
// but is shown as "0.08".
QString MojiEditor::widthText() const {
    return QString::number(double(_strokeWidth), 'g', 6);
}

// An unchanged name emits nothing, so a text field bound in both directions does not keep
// triggering itself.
void MojiEditor::setFileName(const QString& name) {
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit fileNameChanged();
}

void MojiEditor::setPatternName(const QString& name) {
    if (name == m_patternName)
        return;
    m_patternName = name;
    emit patternNameChanged();
}

// The indices count from 0, with a negative one meaning none, and the text counts from 1: stroke
// index 1 of 3 and point index 0 of 4 read "Stroke 2 of 3, point 1 of 4". Both early returns must
// come before the index is used.
QString MojiEditor::selection() const {
    const MojiDiagram& d = diagram();
    if (d.curStrokeIndex() < 0)
        return QStringLiteral("No stroke yet");
    const MojiStroke& s = d.strokes()[size_t(d.curStrokeIndex())];
    const QString stroke =
        QStringLiteral("Stroke %1 of %2").arg(d.curStrokeIndex() + 1).arg(d.strokeCount());
    if (d.curPointIndex() < 0)
        return stroke + QStringLiteral(", no point yet");
    return stroke +
           QStringLiteral(", point %1 of %2").arg(d.curPointIndex() + 1).arg(s.PointCount());
}

void MojiEditor::EventPointerDownOnCanvas(qreal x, qreal y, qreal side) {
    if (side <= 0)
        return;
    _mojiDiagram->AddPoint(viewToCanvas(x, y, side));
    changed();
}

// A drag adds no point; it moves whichever point is current. A side of 0 or less gives no scale to
// convert with, so the event is dropped.
void MojiEditor::EventDragOnCanvas(qreal x, qreal y, qreal side) {
    if (side <= 0)
        return;
    _mojiDiagram->SetCurrentPointPos(viewToCanvas(x, y, side));
    changed();
}

void MojiEditor::EventOnClickPrevPointButton() {
    _mojiDiagram->SelectPreviousPoint();
    changed();
}

void MojiEditor::EventOnClickNextPointButton() {
    _mojiDiagram->SelectNextPoint();
    changed();
}

void MojiEditor::EventOnClickDeletePointButton() {
    _mojiDiagram->DeletePoint();
    changed();
}

void MojiEditor::EventOnClickAddStrokeButton() {
    // A diagram the editor would not load again is not made in the first place.
    if (_mojiDiagram->strokeCount() >= MojiDiagram::MaxStrokes) {
        say(QStringLiteral("No new stroke: a letter has at most %1 strokes.")
                .arg(MojiDiagram::MaxStrokes));
        return;
    }
    _mojiDiagram->AddStroke();
    changed();
}

// Forgetting the pattern id makes the next export take its id from the pattern name.
void MojiEditor::EventOnClickClearButton() {
    ClearDiagram();
    m_patternId.clear();
    say(QStringLiteral("Cleared."));
}

void MojiEditor::EventOnClickSaveButton() {
    report(m_folder.saveDiagram(m_fileName, diagram()));
}

void MojiEditor::EventOnClickLoadButton() {
    MojiDiagramJson loaded;
    const FileResult r = m_folder.loadDiagram(m_fileName, &loaded);
    // A loaded diagram is not the pattern imported earlier, so that id is dropped too. On failure
    // both the diagram and the id stay.
    if (r.ok) {
        ClearDiagram();
        m_patternId.clear();
        _mojiDiagram->AddNormalizedStrokes(loaded);
        changed();
    }
    report(r);
}

void MojiEditor::EventOnClickCreateBitmap() {
    report(m_folder.exportBitmaps(m_fileName, *_mojiDiagram));
}

void MojiEditor::EventOnValueChangedWidthSlider(qreal value) {
    // The diagram decides whether the width is valid, and _strokeWidth follows only once it has
    // accepted, so the two agree. The signal is sent on refusal as well, so that the slider can
    // return to the width in force.
    if (!_mojiDiagram->SetStrokeWidth(float(value))) {
        say(QStringLiteral("The width must be above 0 and at most 1."));
        emit widthChanged();
        return;
    }
    _strokeWidth = float(value);
    emit widthChanged();
    changed();
}

void MojiEditor::EventOnEndEditWidth(const QString& text) {
    std::string why;
    const auto w = parseStrokeWidth(text.toStdString(), &why);
    // The order matters: *w may be read only after the test that a value was parsed. widthText()
    // still gives the old width here, because _strokeWidth is not yet touched.
    if (!w || !_mojiDiagram->SetStrokeWidth(*w)) {
        say(QString::fromStdString(why) + QStringLiteral(" The width stays ") + widthText() +
            QLatin1Char('.'));
        emit widthChanged(); // the field shows the width in force again
        return;
    }
    _strokeWidth = *w;
    emit widthChanged();
    changed();
}

void MojiEditor::EventOnEndEditReferenceChar(const QString& text) {
    if (text == m_referenceText)
        return;
    m_referenceText = text;
    emit referenceTextChanged();
}

void MojiEditor::EventOnClickImportPatternButton() {
    CoursePattern p;
    const FileResult r = m_patterns.importPattern(m_patternName, &p);
    if (r.ok) {
        // The old strokes go first, since the pattern is added to whatever the diagram holds. The
        // id is kept for a later export, even one under another pattern name.
        ClearDiagram();
        addPatternToDiagram(*_mojiDiagram, p);
        m_patternId = QString::fromStdString(p.id);
        changed();
    }
    report(r);
}

// Without an imported id, the part after the last slash is used: "Hangul/a" is exported with the
// id "a".
void MojiEditor::EventOnClickExportPatternButton() {
    // A pattern keeps the id it was imported with; a new one is named after its file.
    const QString id =
        m_patternId.isEmpty() ? m_patternName.section(QLatin1Char('/'), -1) : m_patternId;
    report(m_patterns.exportPattern(m_patternName, diagram(), id));
}

// The new point goes a twentieth of the canvas to the right of the current one, so that it does
// not cover it. With no current point it goes to the centre.
void MojiEditor::addPointFromKeyboard() {
    const MojiDiagram& d = diagram();
    Vec2 at = CanvasCentre;
    if (d.curStrokeIndex() >= 0 && d.curPointIndex() >= 0)
        at = d.strokes()[size_t(d.curStrokeIndex())].GetPosOfPoint(d.curPointIndex()) +
             Vec2{CanvasUnits / 20, 0};
    _mojiDiagram->AddPoint(at);
    changed();
}

// dx and dy are in canvas units, not view pixels, because they are added to the stored position
// without conversion. Without a current point nothing happens.
void MojiEditor::nudgeCurrentPoint(qreal dx, qreal dy) {
    const MojiDiagram& d = diagram();
    if (d.curStrokeIndex() < 0 || d.curPointIndex() < 0)
        return;
    const Vec2 p = d.strokes()[size_t(d.curStrokeIndex())].GetPosOfPoint(d.curPointIndex());
    _mojiDiagram->SetCurrentPointPos(p + Vec2{float(dx), float(dy)});
    changed();
}

} // namespace sseugi::Prototype
