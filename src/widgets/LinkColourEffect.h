#pragma once

#include "widgets/TextMesh.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>
#include <QVector>

namespace sseugi {

class LabelNode;
class FrameTicker;

// Colours the links "v" and "c" of a label in their fixed colours, and "rainbow" in a hue that
// runs along the label's vertices and cycles in time while a wave moves each of its vertices on
// a circle; every frame it starts again from the label's text. The label shows displayText while
// the effect is active (its text has such a link); a rainbow link's glyphs are drawn by a
// LinkWaveText from the vertices' colours and positions.
class LinkColourEffect : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Any value QML holds: a label node, or nothing.
    Q_PROPERTY(QVariant textComponent READ textComponentValue WRITE setTextComponentValue NOTIFY
                   textComponentChanged)
    Q_PROPERTY(QPointF movementStrength MEMBER movementStrength)
    Q_PROPERTY(float movementSpeed MEMBER movementSpeed)
    Q_PROPERTY(float rainbowStrength MEMBER rainbowStrength)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY activeChanged)
    Q_PROPERTY(bool active READ active NOTIFY activeChanged)
    Q_PROPERTY(QString displayText READ displayText NOTIFY displayTextChanged)
    // The label has a "rainbow" link, whose glyphs a LinkWaveText draws moving.
    Q_PROPERTY(bool hasRainbow READ hasRainbow NOTIFY meshChanged)

public:
    explicit LinkColourEffect(QObject* parent = nullptr);
    ~LinkColourEffect() override;

    QPointF movementStrength{0.1, 0.1};
    float movementSpeed = 1;
    float rainbowStrength = 10;

    static constexpr QRgb VColour = qRgba(255, 7, 203, 255);
    static constexpr QRgb CColour = qRgba(41, 171, 226, 255);

    LabelNode* textComponent() const { return m_label; }
    void setTextComponent(LabelNode* label);
    QVariant textComponentValue() const;
    void setTextComponentValue(const QVariant& v);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Enabled, and the label has a link that it colours.
    bool active() const { return m_enabled && m_hasColouredLinks; }
    QString displayText() const { return m_displayText; }

    // One frame at time t (seconds since the app started): the text again, then the links'
    // colours.
    void step(double t);
    // The colour a vertex was given this frame; none for a vertex left as the text has it.
    std::optional<QRgb> vertexColour(int vertex) const;
    // Where a vertex is drawn this frame: its place in the laid-out label, moved by the wave when
    // it belongs to a rainbow link.
    QPointF vertexPosition(int vertex) const;
    // The vertices' places as the label lays its glyphs out (a LinkWaveText gives them). Once
    // given, the label leaves the rainbow links' glyphs to the one who draws them moving.
    void setVertexBasePositions(const QList<QPointF>& positions);
    bool hasRainbow() const { return m_hasRainbow; }
    const TextMesh& mesh() const { return m_mesh; }

    // Byte form of a colour: each channel clamped to [0, 1], times 255, halves to even.
    static QRgb toBytes(float r, float g, float b, float a = 1);
    // Hue h (turns), full saturation and value.
    static QRgb hueBytes(double h);

signals:
    void textComponentChanged();
    // The label's text gave a new mesh.
    void meshChanged();
    // One frame's colours and positions are ready.
    void stepped();
    void activeChanged();
    void displayTextChanged();

private:
    void rebuild();
    void updateTicker();
    void ApplyColor(const TextMesh::Link& link, QRgb colour);

    QPointer<LabelNode> m_label;
    QMetaObject::Connection m_textConnection;
    TextMesh m_mesh;
    QVector<std::optional<QRgb>> m_vertexColours;
    QList<QPointF> m_basePositions;
    QList<QPointF> m_vertexOffsets;
    bool m_hasRainbow = false;
    QString m_displayText;
    bool m_enabled = true;
    bool m_hasColouredLinks = false;
    FrameTicker* m_ticker = nullptr;
};

} // namespace sseugi
