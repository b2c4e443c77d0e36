/*
 * Recolours a label's special links frame by frame and works out the wave that moves the rainbow
 * ones. A change of the label's text rebuilds the mesh, and each step then computes colours and
 * offsets for the mesh's vertices from the time alone, so no frame depends on the one before. The
 * result goes out in two ways: as a display text with one colour per character, and as vertex
 * colours and positions for whoever draws the moving glyphs. Once that drawer has handed over base
 * positions, the display text makes the rainbow glyphs transparent so that they don't appear
 * twice.
 */
#include "widgets/LinkColourEffect.h"

#include "platform/Clock.h"
#include "platform/Node.h"

#include <QAbstractAnimation>
#include <QJSValue>
#include <cmath>

namespace sseugi {

// Runs its callback once a frame, paced by the animation timer (so a test's clock steps drive it).
class FrameTicker : public QAbstractAnimation {
public:
    explicit FrameTicker(std::function<void()> tick, QObject* parent)
        : QAbstractAnimation(parent), m_tick(std::move(tick)) {}
    // A duration of -1 is undefined to Qt, so the animation runs until it is stopped.
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int) override { m_tick(); }

private:
    std::function<void()> m_tick;
};

namespace {
bool isColouredLink(const QString& id) {
    return id == QLatin1String("v") || id == QLatin1String("c") || id == QLatin1String("rainbow");
}
int toByte(float v) {
    // Halves go to the even neighbour, as the default rounding mode does.
    return int(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

LinkColourEffect::LinkColourEffect(QObject* parent) : QObject(parent) {
    m_ticker = new FrameTicker([this] { step(Clock::realtimeSinceStartup()); }, this);
}

LinkColourEffect::~LinkColourEffect() = default;

QRgb LinkColourEffect::toBytes(float r, float g, float b, float a) {
    return qRgba(toByte(r), toByte(g), toByte(b), toByte(a));
}

// A hue of 0.25 gives h6 = 1.5, so sector 1 with f and q both 0.5, and the colour (128, 255, 0).
// Negative hues wrap: -0.25 is the same as 0.75.
QRgb LinkColourEffect::hueBytes(double h) {
    h = std::fmod(h, 1.0);
    if (h < 0)
        h += 1.0;
    const double h6 = h * 6.0;
    // A tiny negative hue can round to exactly 1 after the wrap, which would be sector 6; held at
    // 5 with f = 1 it gives pure red, the same as hue 0.
    const int sector = std::min(5, int(std::floor(h6)));
    const float f = float(h6 - sector);
    const float q = 1 - f;
    switch (sector) {
    case 0:
        return toBytes(1, f, 0);
    case 1:
        return toBytes(q, 1, 0);
    case 2:
        return toBytes(0, 1, f);
    case 3:
        return toBytes(0, q, 1);
    case 4:
        return toBytes(f, 0, 1);
    default:
        return toBytes(1, 0, q);
    }
}

void LinkColourEffect::setTextComponent(LabelNode* label) {
    if (label == m_label)
        return;
    // Without this, the previous label's text changes would go on rebuilding the mesh.
    disconnect(m_textConnection);
    m_label = label;
    if (label)
        m_textConnection =
            connect(label, &LabelNode::textChanged, this, &LinkColourEffect::rebuild);
    rebuild();
    emit textComponentChanged();
}

QVariant LinkColourEffect::textComponentValue() const {
    return QVariant::fromValue<QObject*>(m_label.data());
}

// QML may hand over a wrapped script value or a plain object; whatever turns out not to be a label
// node becomes null and clears the effect's label.
void LinkColourEffect::setTextComponentValue(const QVariant& v) {
    QObject* o = v.canConvert<QJSValue>() && v.metaType() == QMetaType::fromType<QJSValue>()
                     ? v.value<QJSValue>().toQObject()
                     : v.value<QObject*>();
    setTextComponent(qobject_cast<LabelNode*>(o));
}

void LinkColourEffect::setEnabled(bool on) {
    if (on == m_enabled)
        return;
    m_enabled = on;
    updateTicker();
    // The signal also serves the enabled property, so it is sent even when active stays false for
    // want of a coloured link.
    emit activeChanged();
}

// The order matters: the mesh, the link flags and the emptied positions must be in place before
// meshChanged, because a listener may lay the text out and hand new positions back during that
// signal.
void LinkColourEffect::rebuild() {
    m_mesh = TextMesh::fromDisplayText(m_label ? m_label->displayText() : QString());
    const bool had = m_hasColouredLinks;
    m_hasColouredLinks = std::any_of(m_mesh.links().begin(), m_mesh.links().end(),
                                     [](const TextMesh::Link& l) { return isColouredLink(l.id); });
    m_hasRainbow =
        std::any_of(m_mesh.links().begin(), m_mesh.links().end(),
                    [](const TextMesh::Link& l) { return l.id == QLatin1String("rainbow"); });
    // The old places belong to the old text; the drawer lays the new one out and gives them.
    m_basePositions.clear();
    if (had != m_hasColouredLinks)
        emit activeChanged();
    emit meshChanged();
    updateTicker();
    step(Clock::realtimeSinceStartup());
}

void LinkColourEffect::setVertexBasePositions(const QList<QPointF>& positions) {
    m_basePositions = positions;
    // Stepping at once makes the display text drop the rainbow glyphs now and not at the next
    // tick.
    step(Clock::realtimeSinceStartup());
}

QPointF LinkColourEffect::vertexPosition(int vertex) const {
    // An index without a stored position counts as the origin, so until positions are given the
    // result is the wave's offset alone.
    const QPointF base = m_basePositions.value(vertex);
    return base + m_vertexOffsets.value(vertex);
}

void LinkColourEffect::updateTicker() {
    // Only a label with links to colour is redrawn every frame.
    if (active() && m_ticker->state() != QAbstractAnimation::Running)
        m_ticker->start();
    else if (!active() && m_ticker->state() == QAbstractAnimation::Running)
        m_ticker->stop();
}

void LinkColourEffect::ApplyColor(const TextMesh::Link& link, QRgb colour) {
    const auto& chars = m_mesh.characters();
    // The link's range is cut to the mesh's characters, and those without a quad are passed over
    // as they have no vertices to colour.
    const int end = std::min<int>(link.firstCharacterIndex + link.length, int(chars.size()));
    for (int i = std::max(0, link.firstCharacterIndex); i < end; ++i) {
        if (!chars[i].hasQuad)
            continue;
        for (int k = 0; k < 4; ++k)
            m_vertexColours[chars[i].vertexIndex + k] = colour;
    }
}

void LinkColourEffect::step(double t) {
    // Every frame starts from the text's own colours and places.
    m_vertexColours.fill(std::nullopt, m_mesh.vertexCount());
    m_vertexOffsets.fill(QPointF(), m_mesh.vertexCount());
    const auto& chars = m_mesh.characters();
    for (const TextMesh::Link& link : m_mesh.links()) {
        if (link.id == QLatin1String("v")) {
            ApplyColor(link, VColour);
        } else if (link.id == QLatin1String("c")) {
            ApplyColor(link, CColour);
        } else if (link.id == QLatin1String("rainbow")) {
            const int end =
                std::min<int>(link.firstCharacterIndex + link.length, int(chars.size()));
            for (int i = std::max(0, link.firstCharacterIndex); i < end; ++i) {
                if (!chars[i].hasQuad)
                    continue;
                for (int k = 0; k < 4; ++k) {
                    const int g = chars[i].vertexIndex + k;
                    // With the default settings the hue makes one turn a second and moves on by
                    // 0.01 turn per vertex, so it repeats after 100 vertices.
                    m_vertexColours[g] =
                        hueBytes(t * movementSpeed + rainbowStrength * 0.001 * double(g));
                    const double phase = t * movementSpeed;
                    // Sine and cosine of the phase move a vertex on a circle of radius 10, once
                    // round in about 6.28 seconds at speed 1. The strengths set how far each
                    // vertex lags its neighbour: 0.1 radian by default.
                    m_vertexOffsets[g] =
                        10.0 * QPointF(std::sin(phase + movementStrength.x() * double(g)),
                                       std::cos(phase + movementStrength.y() * double(g)));
                }
            }
        }
    }
    // A character is drawn in the mean of its four vertices' colours; a rainbow link's glyphs,
    // once someone draws them moving, are left out of the label's own text.
    const bool waveDrawn = !m_basePositions.isEmpty();
    const QString text = m_mesh.toDisplayText([&](int index) -> std::optional<QRgb> {
        const TextMesh::Character& c = chars[index];
        if (!c.hasQuad || !m_vertexColours[c.vertexIndex])
            return std::nullopt;
        if (waveDrawn && m_mesh.linkAtCharacter(index) == QLatin1String("rainbow"))
            return qRgba(0, 0, 0, 0);
        int r = 0, g = 0, b = 0;
        for (int k = 0; k < 4; ++k) {
            const QRgb v =
                m_vertexColours[c.vertexIndex + k].value_or(*m_vertexColours[c.vertexIndex]);
            r += qRed(v);
            g += qGreen(v);
            b += qBlue(v);
        }
        // Adding 2 before dividing by 4 rounds to the nearest, and four equal colours come out
        // unchanged: (4 * 203 + 2) / 4 is 203.
        return qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4);
    });
    // Once the rainbow glyphs are transparent the text stays the same from frame to frame, so the
    // label isn't given a new one at every tick; the stepped signal still goes out for the drawer.
    if (text != m_displayText) {
        m_displayText = text;
        emit displayTextChanged();
    }
    emit stepped();
}

std::optional<QRgb> LinkColourEffect::vertexColour(int vertex) const {
    if (vertex < 0 || vertex >= m_vertexColours.size())
        return std::nullopt;
    return m_vertexColours[vertex];
}

} // namespace sseugi
