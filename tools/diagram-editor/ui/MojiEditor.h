#pragma once

// The diagram editor: the author places and drags control points, steps through and deletes
// them, opens strokes, sets the width, shows a reference character behind the canvas, and saves,
// loads and exports under the name typed in the file-name field. It also exchanges the diagram
// with the course's stroke patterns.
#include "ui/DiagramScreen.h"

namespace sseugi::Prototype {

class MojiEditor : public sseugi::Prototype::DiagramScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the tool makes its screens")
    Q_PROPERTY(float strokeWidth READ strokeWidth NOTIFY widthChanged)
    Q_PROPERTY(QString widthText READ widthText NOTIFY widthChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString patternName READ patternName WRITE setPatternName NOTIFY patternNameChanged)
    Q_PROPERTY(QString referenceText READ referenceText NOTIFY referenceTextChanged)
    // "Stroke 2 of 3, point 1 of 4": where the current point is, for the screen reader.
    Q_PROPERTY(QString selection READ selection NOTIFY diagramChanged)

public:
    static constexpr float StartStrokeWidth = 0.08f;
    // foldersRoot: where diagrams and bitmaps go; patternsRoot: the course's pattern folder.
    MojiEditor(QString folder, QString patternsRoot, QObject* parent = nullptr);

    QString widthText() const;
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name);
    QString patternName() const { return m_patternName; }
    void setPatternName(const QString& name);
    QString referenceText() const { return m_referenceText; }
    QString selection() const;

    // Pointer positions are in the canvas view: x, y from its top-left corner, side its size.
    Q_INVOKABLE void EventPointerDownOnCanvas(qreal x, qreal y, qreal side);
    Q_INVOKABLE void EventDragOnCanvas(qreal x, qreal y, qreal side);
    Q_INVOKABLE void EventOnClickPrevPointButton();
    Q_INVOKABLE void EventOnClickNextPointButton();
    Q_INVOKABLE void EventOnClickDeletePointButton();
    Q_INVOKABLE void EventOnClickAddStrokeButton();
    Q_INVOKABLE void EventOnClickClearButton();
    Q_INVOKABLE void EventOnClickSaveButton();
    Q_INVOKABLE void EventOnClickLoadButton();
    Q_INVOKABLE void EventOnClickCreateBitmap();
    Q_INVOKABLE void EventOnValueChangedWidthSlider(qreal value);
    Q_INVOKABLE void EventOnEndEditWidth(const QString& text);
    Q_INVOKABLE void EventOnEndEditReferenceChar(const QString& text);
    Q_INVOKABLE void EventOnClickImportPatternButton();
    Q_INVOKABLE void EventOnClickExportPatternButton();
    // Keyboard authoring: a point beside the current one (or at the centre), and moving it.
    Q_INVOKABLE void addPointFromKeyboard();
    Q_INVOKABLE void nudgeCurrentPoint(qreal dx, qreal dy);

signals:
    void widthChanged();
    void fileNameChanged();
    void patternNameChanged();
    void referenceTextChanged();

private:
    void changed() { emit diagramChanged(); }

    QString m_fileName;
    QString m_patternName;
    QString m_referenceText;
    QString m_patternId; // the id of the last imported pattern, kept on export
    DiagramFolder m_patterns;
};

} // namespace sseugi::Prototype
