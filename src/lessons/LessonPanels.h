#pragma once

#include "core/Content.h"
#include "platform/Node.h"
#include "widgets/ClipButtons.h"

#include <QPointer>

namespace sseugi {

// The romanisation under a word of a spoken example: a label that a one-word example aligns left
// and lets shrink no further than a minimum font size.
class WordRomajaLabel : public sseugi::LabelNode {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(bool alignedLeft MEMBER alignedLeft NOTIFY styleChanged)
    Q_PROPERTY(int minFontSize MEMBER minFontSize NOTIFY styleChanged)

public:
    using LabelNode::LabelNode;
    bool alignedLeft = false;
    int minFontSize = 18;
    void setStyle(bool left, int minSize);

signals:
    void styleChanged();

protected:
    Node* makeEmpty() const override { return new WordRomajaLabel; }
    void copyFrom(const Node& other) override;
};

// One spoken example: its words in Hangul, each over its romanisation, its meaning in the
// learner's language and a button that plays its recording.
class SpokenExamplesPanel : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* MeaningLabel READ meaningLabel CONSTANT)
    Q_PROPERTY(sseugi::PlayHangulClipButton* PlayHangulClipButton READ clipButton CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* RomajaHangulTemplate READ romajaHangulTemplate CONSTANT)
    Q_PROPERTY(sseugi::Node* SpacerTemplate READ spacerTemplate CONSTANT)
    Q_PROPERTY(sseugi::Node* RomajaHangulPanel READ romajaHangulPanel CONSTANT)

public:
    explicit SpokenExamplesPanel(const QString& name = {}, Node* parent = nullptr);

    LabelNode* meaningLabel() const;
    sseugi::PlayHangulClipButton* clipButton() const { return m_clipButton; }
    LabelNode* romajaHangulTemplate() const;
    Node* spacerTemplate() const;
    Node* romajaHangulPanel() const;

    void InitExampleData(const QString& romaja, const QString& hangul, const QString& meaning,
                         const AudioClip* audioClip);

protected:
    struct Bare {};
    explicit SpokenExamplesPanel(Bare) {}
    Node* makeEmpty() const override { return new SpokenExamplesPanel(Bare{}); }
    // A copy plays through its own button.
    void cloned() override;

private:
    QPointer<sseugi::PlayHangulClipButton> m_clipButton;
};

// One advanced note: a heading and a body.
class SimpleHeadBodyPanel : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* HeadLabel READ headLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* BodyLabel READ bodyLabel CONSTANT)

public:
    explicit SimpleHeadBodyPanel(const QString& name = {}, Node* parent = nullptr);
    LabelNode* headLabel() const;
    LabelNode* bodyLabel() const;
    void InitText(const QString& headText, const QString& bodyText);

protected:
    struct Bare {};
    explicit SimpleHeadBodyPanel(Bare) {}
    Node* makeEmpty() const override { return new SimpleHeadBodyPanel(Bare{}); }
};

} // namespace sseugi
