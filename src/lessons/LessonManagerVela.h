#pragma once

#include "drawing/DrawPhaseStoryPanel.h"
#include "lessons/LessonManager.h"
#include "lessons/LessonPanels.h"

namespace sseugi {

// The lesson scene for the Hangul course: besides the lesson's own view, the letter with its part
// of speech and pronunciation, up to four spoken examples and up to five advanced notes, made per
// letter from templates. Drawing hides the view and shows the keyword and story above the drawing
// panel, with a way back.
class LessonManagerVela : public sseugi::LessonSceneBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::LabelNode* PartOfSpeechLabel MEMBER PartOfSpeechLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* JamoLabel MEMBER JamoLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PronunciationLabel MEMBER PronunciationLabel CONSTANT)
    Q_PROPERTY(
        sseugi::SpokenExamplesPanel* SpokenExampleTemplate MEMBER SpokenExampleTemplate CONSTANT)
    Q_PROPERTY(sseugi::Node* SpokenExamplesGroup MEMBER SpokenExamplesGroup CONSTANT)
    Q_PROPERTY(sseugi::Node* AdvancedHeaderPanel MEMBER AdvancedHeaderPanel CONSTANT)
    Q_PROPERTY(
        sseugi::SimpleHeadBodyPanel* AdvancedPanelTemplate MEMBER AdvancedPanelTemplate CONSTANT)
    Q_PROPERTY(sseugi::Node* AdvancedGroup MEMBER AdvancedGroup CONSTANT)
    Q_PROPERTY(sseugi::DrawPhaseStoryPanel* DrawPhaseStoryPanel MEMBER DrawPhaseStoryPanel CONSTANT)

public:
    static constexpr int StoryPanelGap = 10;

    explicit LessonManagerVela(QObject* parent = nullptr);

    void OnClickDrawButton() override;
    Q_INVOKABLE void OnClickDrawPhaseBackButton();

    const QList<Node*>& objectsForCleanup() const { return _objectsForCleanup; }

    LabelNode* PartOfSpeechLabel = nullptr;
    LabelNode* JamoLabel = nullptr;
    LabelNode* PronunciationLabel = nullptr;
    SpokenExamplesPanel* SpokenExampleTemplate = nullptr;
    // Receives the template's copies, and only them: the view makes a row for each child, and
    // a row for the hidden template would be made and laid out for nothing.
    Node* SpokenExamplesGroup = nullptr;
    Node* AdvancedHeaderPanel = nullptr;
    SimpleHeadBodyPanel* AdvancedPanelTemplate = nullptr;
    // Receives the note template's copies, and only them.
    Node* AdvancedGroup = nullptr;
    sseugi::DrawPhaseStoryPanel* DrawPhaseStoryPanel = nullptr;

protected:
    void LoadLesson() override;
    bool hidesProgressOnNext() const override { return false; }
    void openDrawingAfterStages() override;

private:
    void LoadSpokenExamples();
    void InitAdvancedPanels();
    void CleanupObjectsLeftoverFromPreviousLesson();
    void SnapScrollViewToTop();
    void openDrawingView();

    QList<Node*> _objectsForCleanup;
    // The stages have all been passed: going back from the drawing view brings no Next.
    bool m_stagesDone = false;
};

} // namespace sseugi
