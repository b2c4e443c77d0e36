#pragma once

#include "platform/Node.h"

namespace sseugi {

enum class GCState { Default = 0, Current = 1, Previous = 2, Other = 3 };

// A position k of n shown as a row of n small images, each in one of four looks.
class GraphicalCounter : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(int CounterValue READ CounterValue WRITE setCounterValue NOTIFY redrawn)
    Q_PROPERTY(int CounterMax READ counterMax WRITE setCounterMax NOTIFY redrawn)
    Q_PROPERTY(QList<sseugi::Node*> images READ images NOTIFY redrawn)
    // What the drawn dots say, for a screen reader: the place of the current one (or how many
    // are done when none is current) out of how many are drawn. A counter drawn from a list of
    // states has no CounterValue of its own, and still says where the learner is.
    Q_PROPERTY(int shownValue READ shownValue NOTIFY redrawn)
    Q_PROPERTY(int shownMax READ shownMax NOTIFY redrawn)
    // The pictures and tints are settings of each counter in its screen (lower-case names, which
    // QML accepts in grouped settings).
    Q_PROPERTY(QString defaultTexture MEMBER DefaultTexture)
    Q_PROPERTY(QString currentTexture MEMBER CurrentTexture)
    Q_PROPERTY(QString previousTexture MEMBER PreviousTexture)
    Q_PROPERTY(QString otherTexture MEMBER OtherTexture)
    Q_PROPERTY(QColor defaultColor MEMBER DefaultColor)
    Q_PROPERTY(QColor currentColor MEMBER CurrentColor)
    Q_PROPERTY(QColor previousColor MEMBER PreviousColor)
    Q_PROPERTY(QColor otherColor MEMBER OtherColor)

public:
    explicit GraphicalCounter(const QString& name = {}, Node* parent = nullptr);

    ImageNode* CounterTemplate = nullptr;
    Node* SpacerTemplate = nullptr;
    QString DefaultTexture = QStringLiteral("image://asset/Pictures/UI/dot");
    QString CurrentTexture = QStringLiteral("image://asset/Pictures/UI/dot_current");
    QString PreviousTexture;
    QString OtherTexture = QStringLiteral("image://asset/Pictures/UI/dot");
    QColor DefaultColor = Qt::white;
    QColor CurrentColor = Qt::white;
    QColor PreviousColor = Qt::white;
    QColor OtherColor = Qt::white;
    // The images and spacers of the last redraw, in creation order.
    QList<Node*> children;

    int CounterValue() const { return _counterValue; }
    void setCounterValue(int value);
    int counterMax() const { return _counterMax; }
    int shownValue() const { return m_shownValue; }
    int shownMax() const { return m_shownMax; }
    void setCounterMax(int value);
    void Redraw(const std::optional<QList<GCState>>& states = std::nullopt);
    void Show() { show(); }
    void Hide() { hide(); }
    QList<Node*> images() const { return children; }
    // Height of the counter's rectangle: every image is a square this tall.
    qreal height = 24;

signals:
    void redrawn();

protected:
    Node* makeEmpty() const override { return new GraphicalCounter; }

private:
    void ClearImages();
    int _counterValue = 0;
    int _counterMax = 0;
    int m_shownValue = 0;
    int m_shownMax = 0;
};

// A levelled experience bar: `capacity` experience fills it once and raises the level by one.
class ProgBar : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::Node* BarRT READ barRT CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* LevelLabel READ levelLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* StarRT READ starRT CONSTANT)

public:
    explicit ProgBar(const QString& name = {}, Node* parent = nullptr);

    void Init(int value, float capacity);
    void AnimateToValue(float value);
    int GetLevel(float value) const;
    float fill(float value) const;

    Node* barRT() const { return BarRT; }
    LabelNode* levelLabel() const { return LevelLabel; }
    Node* starRT() const { return StarRT; }
    float value() const { return _value; }
    int level() const { return _level; }

    static constexpr double StepSeconds = 2.0;

signals:
    void finished();

protected:
    Node* makeEmpty() const override { return new ProgBar; }

private:
    Node* BarRT = nullptr;
    LabelNode* LevelLabel = nullptr;
    Node* StarRT = nullptr;
    float _capacity = 100;
    float _value = 0;
    int _level = 0;
};

} // namespace sseugi
