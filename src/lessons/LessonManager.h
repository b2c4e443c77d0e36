#pragma once

#include "core/Content.h"
#include "core/CoursePosition.h"
#include "core/SceneController.h"
#include "drawing/DrawManager.h"
#include "drawing/StrokeDiagram.h"
#include "lessons/LessonStages.h"
#include "widgets/Counters.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <optional>

namespace sseugi {

class Sequence;

// The lesson's vertical scroll view. Its content node's anchored y is how far the content is
// scrolled up; the offsets say where the view ends against its parent (the bottom offset makes
// room for a drawing panel docked below). Only the view knows where a panel sits in the content,
// so before a jump it is asked to lay out now and to write each target's place into the target
// node's anchored y (from the content's top, in design units).
class LessonScrollView : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::Node* Content READ content CONSTANT)
    Q_PROPERTY(qreal offsetLeft READ offsetLeft NOTIFY offsetsChanged)
    Q_PROPERTY(qreal offsetBottom READ offsetBottom NOTIFY offsetsChanged)

public:
    explicit LessonScrollView(const QString& name = QStringLiteral("ScrollView"),
                              Node* parent = nullptr);
    Node* content() const { return m_content; }
    qreal offsetLeft() const { return m_offsetLeft; }
    qreal offsetBottom() const { return m_offsetBottom; }
    void setOffsets(qreal left, qreal bottom);
    // Lays the content out now (through the view) so that targets know their places.
    void forceLayout() { emit layoutRequested(); }

signals:
    void offsetsChanged();
    void layoutRequested();

private:
    Node* m_content = nullptr;
    qreal m_offsetLeft = 0;
    qreal m_offsetBottom = 0;
};

// What both lesson controllers share: the character's header, counter and experience bar, the
// stage sequence and its popups, the drawing phase and what follows it, and the time count. The
// two controllers differ in how they fill the character view and where the drawing phase goes.
class LessonSceneBase : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the lesson scenes")
    Q_PROPERTY(sseugi::LabelNode* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* RomajiLabel MEMBER RomajiLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* KeywordLabel MEMBER KeywordLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* StoryLabel MEMBER StoryLabel CONSTANT)
    Q_PROPERTY(sseugi::PrimitivesPanel* PrimitivesPanel MEMBER PrimitivesPanel CONSTANT)
    Q_PROPERTY(sseugi::StrokeDiagram* StrokeDiagram MEMBER StrokeDiagram CONSTANT)
    Q_PROPERTY(sseugi::Node* DrawButton MEMBER DrawButton CONSTANT)
    Q_PROPERTY(sseugi::DrawManager* DrawManager MEMBER DrawManager CONSTANT)
    Q_PROPERTY(sseugi::Node* RomajiPanel MEMBER RomajiPanel CONSTANT)
    Q_PROPERTY(sseugi::GraphicalCounter* LessonProgCounter MEMBER LessonProgCounter CONSTANT)
    Q_PROPERTY(sseugi::Node* ProgressPanel MEMBER ProgressPanel CONSTANT)
    Q_PROPERTY(sseugi::Node* BookmarkButton MEMBER BookmarkButton CONSTANT)
    Q_PROPERTY(sseugi::ProgBar* ProgBar MEMBER ProgBar CONSTANT)
    Q_PROPERTY(sseugi::LessonScrollView* ScrollView MEMBER ScrollView CONSTANT)
    Q_PROPERTY(sseugi::Node* KeywordPanel MEMBER KeywordPanel CONSTANT)
    Q_PROPERTY(sseugi::CharIntroStage* CharIntroStage MEMBER CharIntroStage CONSTANT)
    Q_PROPERTY(sseugi::KeywordStage* KeywordStage MEMBER KeywordStage CONSTANT)
    Q_PROPERTY(sseugi::NewPrimStage* NewPrimStage MEMBER NewPrimStage CONSTANT)
    Q_PROPERTY(sseugi::PrimsStage* PrimsStage MEMBER PrimsStage CONSTANT)
    Q_PROPERTY(sseugi::StoryStage* StoryStage MEMBER StoryStage CONSTANT)
    Q_PROPERTY(sseugi::Node* NextButton MEMBER NextButton CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* FinalStoryLabel MEMBER FinalStoryLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* TutorialLabel MEMBER TutorialLabel CONSTANT)
    // The current letter as written (a jamo or a kana), for what a screen reader says of it.
    Q_PROPERTY(QString letter READ letter NOTIFY stageChanged)
    Q_PROPERTY(int curStageIndex READ curStageIndex NOTIFY stageChanged)
    Q_PROPERTY(sseugi::LessonStage* currentStage READ currentStage NOTIFY stageChanged)
    Q_PROPERTY(int secsElapsed READ secsElapsed NOTIFY secsElapsedChanged)

public:
    ~LessonSceneBase() override;

    Q_INVOKABLE void OnClickNextButton();
    Q_INVOKABLE virtual void OnClickDrawButton() = 0;
    Q_INVOKABLE void OnClickKanaSpeechButton();
    Q_INVOKABLE void OnClickBookmarkButton();
    void OnDrawingPhaseComplete();
    void OnDrawingHideGuides();
    void OnDrawingShowGuides();
    void SnapTo(Node* target);

    const CharacterData* charData() const { return _charData; }
    QString letter() const { return _charData ? _charData->kana : QString(); }
    const QList<LessonStage*>& stages() const { return _stages; }
    int curStageIndex() const { return _curStageIndex; }
    LessonStage* currentStage() const { return _stages.value(_curStageIndex); }
    int secsElapsed() const { return _secsElapsed; }
    bool isCountingTime() const { return !_timeCoro.isNull(); }
    // Writes the seconds counted since the last save; nothing when there are none.
    void saveCountedTime();

    LabelNode* HeaderLabel = nullptr;
    LabelNode* RomajiLabel = nullptr;
    LabelNode* KeywordLabel = nullptr;
    LabelNode* StoryLabel = nullptr;
    sseugi::PrimitivesPanel* PrimitivesPanel = nullptr;
    sseugi::StrokeDiagram* StrokeDiagram = nullptr;
    Node* DrawButton = nullptr;
    sseugi::DrawManager* DrawManager = nullptr;
    Node* RomajiPanel = nullptr;
    GraphicalCounter* LessonProgCounter = nullptr;
    Node* ProgressPanel = nullptr;
    Node* BookmarkButton = nullptr;
    sseugi::ProgBar* ProgBar = nullptr;
    LessonScrollView* ScrollView = nullptr;
    Node* KeywordPanel = nullptr;
    sseugi::CharIntroStage* CharIntroStage = nullptr;
    sseugi::KeywordStage* KeywordStage = nullptr;
    sseugi::NewPrimStage* NewPrimStage = nullptr;
    sseugi::PrimsStage* PrimsStage = nullptr;
    sseugi::StoryStage* StoryStage = nullptr;
    Node* NextButton = nullptr;
    LabelNode* FinalStoryLabel = nullptr;
    LabelNode* TutorialLabel = nullptr;

    QColor _keywordHighlightColor = QColor::fromRgbF(79 / 255.0f, 81 / 255.0f, 81 / 255.0f, 1);

signals:
    void stageChanged();
    void secsElapsedChanged();

public:
    // Hands the services on to the stages and the drawing phase.
    void init(const Services& services) override;

protected:
    explicit LessonSceneBase(QObject* parent);
    // The letter's texts, stages and examples are all in the nodes before the view reads them:
    // its labels and repeaters are made once, with their contents.
    void Prepare() override;
    void Start() override;
    virtual void LoadLesson() = 0;
    // Whether leaving the first stage hides the progress panel for the rest of the character.
    virtual bool hidesProgressOnNext() const { return true; }
    // Next on the last stage: the drawing phase, docked below the view with the titled story.
    virtual void openDrawingAfterStages();

    // Steps shared by both ways of loading a character: the bookmark button, the character, the
    // header and the counter. False when there is no character, and nothing more is shown.
    bool loadHeader();
    // Time counting outside review, the titled story and the stages.
    void startCharacter();
    void InitStages();
    void UpdateTutorialText();
    void CountTime();
    void stopCountingTime();
    // Both ways into the drawing phase start it once: a second Init while the first is running
    // would leave its steps to fire for the new one.
    void hideStartButtons();
    // The drawing phase begins: anew, or where the learner left it when a kept place is being
    // resumed.
    void startDrawing();
    // Back where the learner left this letter, if a place was kept for it: the stage, and the
    // drawing phase with its repetition.
    void resumeKeptPlace();
    void resumePlace(const LessonPlace& place);
    void keepPlace();

    Node* m_nodes = nullptr;
    const CharacterData* _charData = nullptr;
    int _secsElapsed = 0;
    QPointer<Sequence> _timeCoro;
    QList<LessonStage*> _stages;
    int _curStageIndex = 0;
    // Seconds counted since the total was last written.
    int m_unsavedSecs = 0;
    // Every stage has been walked by Next (the drawing phase came after them).
    bool m_stagesWalked = false;
    // The letter was finished here: nothing is kept for a return.
    bool m_finished = false;
    // The drawing phase to resume, while a kept place is being restored.
    std::optional<LessonPlace> m_resuming;
    QPointer<Sequence> m_resumeStep;
    // LoadLesson ran in Prepare(), before the view was bound.
    bool m_prepared = false;
};

// The lesson scene for a kana lesson: the two-coloured keyword in the view, the drawing phase
// docked below it.
class LessonManager : public sseugi::LessonSceneBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LessonManager(QObject* parent = nullptr) : LessonSceneBase(parent) {}
    void OnClickDrawButton() override;
    void SetKeywordText();

protected:
    void LoadLesson() override;
};

// Which controller the scene "Lesson" carries: the extended one for a letter of the Hangul course,
// whose content has the extended material, the plain one for a kana lesson.
class LessonSceneChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool extended READ extended CONSTANT)

public:
    explicit LessonSceneChoice(QObject* parent = nullptr) : QObject(parent) {}
    bool extended() const;
};

} // namespace sseugi
