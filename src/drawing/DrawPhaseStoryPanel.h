#pragma once

#include "platform/Node.h"

namespace sseugi {

struct CharacterData;

// The character's keyword and story beside the drawing area of the extended lesson scene.
class DrawPhaseStoryPanel : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* KeywordLabel READ keywordLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* StoryLabel READ storyLabel CONSTANT)

public:
    explicit DrawPhaseStoryPanel(const QString& name = {}, Node* parent = nullptr);

    LabelNode* keywordLabel() const { return KeywordLabel; }
    LabelNode* storyLabel() const { return StoryLabel; }

    void Init(const CharacterData* charData, int locIndex);
    // The panel is panelHeight tall, its width from its anchors; the story gets what the keyword
    // leaves.
    void Show(float panelHeight);
    void Hide() { hide(); }

private:
    LabelNode* KeywordLabel = nullptr;
    LabelNode* StoryLabel = nullptr;
};

} // namespace sseugi
