#pragma once

#include "core/Content.h"
#include "core/Services.h"
#include "drawing/DrawingFeedback.h"
#include "drawing/DrawingResult.h"
#include "drawing/DrawingSurface.h"
#include "drawing/RecognitionResult.h"
#include "drawing/ReferenceStroke.h"
#include "drawing/StrokeJudge.h"
#include "drawing/StrokeStage.h"
#include "memory/Memory.h"
#include "platform/Node.h"
#include "platform/Polyline.h"
#include "widgets/AlertDialog.h"
#include "widgets/Counters.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <optional>
#include <vector>

namespace sseugi {

class Sequence;

// The drawing phase of a character: six repetitions, three with a guide for every stroke and
// three from memory. Each finished stroke is matched against the character's strokes in both
// directions, judged, answered in the feedback bubble and, once right, snapped into place; each
// repetition earns XP, and the completion dialog records it.
//
// The panel owns its drawing surface; a view shows it through DrawingSurfaceHost.
class DrawManager : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::DrawingSurface* Surface READ surface CONSTANT)
    Q_PROPERTY(sseugi::ReferenceStroke* GuideLineTemplate READ guideLineTemplate CONSTANT)
    Q_PROPERTY(sseugi::Node* GuideStrokesGroup READ guideStrokesGroup CONSTANT)
    Q_PROPERTY(sseugi::DrawingFeedback* DrawingFeedback READ drawingFeedback CONSTANT)
    Q_PROPERTY(sseugi::GraphicalCounter* CompletedRepCounter READ completedRepCounter CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* CurStrokeLabel READ curStrokeLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* StrokeCountLabel READ strokeCountLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* ContinueButton READ continueButton CONSTANT)
    Q_PROPERTY(sseugi::Node* StrokeNumPanel READ strokeNumPanel CONSTANT)
    Q_PROPERTY(sseugi::Node* UndoButton READ undoButton CONSTANT)
    Q_PROPERTY(sseugi::Node* ClearButton READ clearButton CONSTANT)
    Q_PROPERTY(sseugi::PolylineNode* DirectionArrow READ directionArrow CONSTANT)
    Q_PROPERTY(sseugi::PolylineNode* DirectionArrowHead READ directionArrowHead CONSTANT)
    Q_PROPERTY(QColor ErrorStrokeColor MEMBER ErrorStrokeColor)
    Q_PROPERTY(bool strokeRefused READ strokeRefused NOTIFY stateChanged)
    // The letter as written and romanised, for what its sound buttons are named.
    Q_PROPERTY(QString letterName READ letterName NOTIFY stateChanged)
    Q_PROPERTY(QColor CurStrokeColor MEMBER CurStrokeColor)
    Q_PROPERTY(bool useContinueButton MEMBER useContinueButton)
    Q_PROPERTY(bool IsLearning READ IsLearning NOTIFY stateChanged)
    Q_PROPERTY(int curRep READ curRep NOTIFY stateChanged)
    Q_PROPERTY(int curStrokeIndex READ curStrokeIndex NOTIFY stateChanged)

public:
    // The scene's services, handed on by its controller before the first Init().
    void init(const Services& services);
    static constexpr int GuidedReps = 3;
    static constexpr int GuidelessReps = 3;
    static constexpr int MaxConsecFailures = 3;
    // Misses in a row at one stroke of an unguided repetition before its guide shows.
    static constexpr int MissesBeforeGuide = 2;
    // A drawn stroke whose longer side is under this part of the area is a tap: too short.
    static constexpr double TooShortExtent = 0.04;
    // A refused stroke shows in the error colour, then fades out before the pause ends.
    static constexpr double RefusedFadeAt = 1.5;
    static constexpr double RefusedFadeSeconds = 1.2;

    explicit DrawManager(const QString& name = {}, Node* parent = nullptr);
    ~DrawManager() override;

    QColor CurStrokeColor = QColor::fromRgbF(0.5019608f, 0.8156863f, 0.8784314f, 1);
    bool useContinueButton = true;
    // The colour a refused stroke turns; the view sets the theme's.
    QColor ErrorStrokeColor = QColor(0xB3, 0x26, 0x1E);

    DrawingSurface* surface() const { return Surface; }
    // What judges the strokes drawn on the surface.
    StrokeJudge* judge() const { return Judge; }
    ReferenceStroke* guideLineTemplate() const { return GuideLineTemplate; }
    Node* guideStrokesGroup() const { return GuideStrokesGroup; }
    sseugi::DrawingFeedback* drawingFeedback() const { return DrawingFeedbackNode; }
    GraphicalCounter* completedRepCounter() const { return CompletedRepCounter; }
    LabelNode* curStrokeLabel() const { return CurStrokeLabel; }
    LabelNode* strokeCountLabel() const { return StrokeCountLabel; }
    Node* continueButton() const { return ContinueButton; }
    Node* strokeNumPanel() const { return StrokeNumPanel; }
    Node* undoButton() const { return UndoButton; }
    Node* clearButton() const { return ClearButton; }
    PolylineNode* directionArrow() const { return DirectionArrow; }
    PolylineNode* directionArrowHead() const { return DirectionArrowHead; }
    // A refused stroke is on show, in the error colour.
    bool strokeRefused() const { return m_stage->refused(); }

    void Init(const CharacterData* cd);
    // Init, then straight into repetition `rep` (0-based; -1 stays at the prompt) with `exp` XP
    // already earned: the learner coming back to a letter left mid-phase.
    void Resume(const CharacterData* cd, int rep, int exp);
    // The phase has been started for cd and not finished: showing it again needs no Init.
    bool isUnderway(const CharacterData* cd) const { return cd && cd == _charData && _curRep >= 0; }
    // Takes back the refused stroke on show, else the last accepted stroke of the repetition.
    Q_INVOKABLE void OnClickUndoButton();
    // Starts the repetition again from its first stroke.
    Q_INVOKABLE void OnClickClearButton();
    // The letter's sound again, at its pace or slower.
    Q_INVOKABLE void OnClickReplayButton();
    Q_INVOKABLE void OnClickSlowReplayButton();
    QString letterName() const;
    void Show() { show(); }
    void Hide() { hide(); }
    bool IsLearning() const { return _curRep >= 0 && _curRep < GuidedReps; }
    Q_INVOKABLE void OnClickContinueButton();
    void OnDraw();
    void OnRecognize(const RecognitionResult& rr);
    void NextStroke();
    void ClearGuideGroup();

    const CharacterData* charData() const { return _charData; }
    int curRep() const { return _curRep; }
    int curStrokeIndex() const { return _curStrokeIndex; }
    int strokeCount() const { return _strokeCount; }
    int curConsecFailures() const { return _curConsecFailures; }
    int expTotalGained() const { return _expTotalGained; }
    const std::vector<float>& strokeScores() const { return _strokeScores; }
    // The dialog the phase has open (completion or guided-practice offer), if any.
    AlertDialog* openDialog() const { return m_dialog.data(); }
    // The guide of stroke k during a repetition (child k of the group).
    ReferenceStroke* guide(int k) const;

    // The grey of stroke i of n in the whole-character prompt and of a finished guide.
    static double guideGrey(int i, int n);
    // The score a stroke of that many points must reach.
    static float passingScore(int pointCount);
    // A pattern identifier of this phase: the stroke index before the "_" and the suffix after
    // it; nothing for an identifier of another shape.
    struct PatternId {
        int stroke = -1;
        QString suffix;
    };
    static std::optional<PatternId> parsePatternId(const QString& id);
    // The 2n one-stroke patterns of a character: each stroke as written ("_OK") and reversed
    // ("_DirNG"), stroke by stroke.
    // The two wings and the tip of an arrow head at the end of a unit-square path.
    static QList<QPointF> arrowHead(const QList<QPointF>& pts);
    static constexpr double ArrowHeadLength = StrokeStage::ArrowHeadLength;
    static constexpr double ArrowHeadAngle = StrokeStage::ArrowHeadAngle;
    static std::vector<recogniser::StrokePattern>
    strokePatterns(const recogniser::StrokePattern& pattern);
    static recogniser::StrokePattern oneStroke(const recogniser::StrokePattern& pattern, int stroke,
                                               bool reversed, const QString& suffix);

signals:
    void OnPhaseComplete();
    void OnHideGuides();
    void OnShowGuides();
    void stateChanged();
    // The stroke number changed; the view gives it a little vertical punch.
    void strokeNumberShown();

private:
    QString loc(const QString& tag) const;
    Services m_services;
    void NextRep();
    void LoadGesturePermutations();
    void SetGesturePassingScore();
    void DrewIncorrectStroke(const std::optional<QString>& id);
    void refuseStroke(const DrawingResult& r);
    void DrewCorrectStroke(float score);
    void AllRepsComplete();
    void PromptMoreGuidedPractice();
    void RepsCompleteAlertCallback(int b);
    void GuidedPracticeAlertCallback(int b);
    void showPrompt();
    void recognitionStateChanged();
    void killPendingSteps();
    void killCurSequence();
    void setAccepting(bool on);
    Sequence* newStep();
    void fadeInGuide(ReferenceStroke* g);
    // A refused stroke: the error colour, the direction arrow for a reversed stroke, and the
    // fade that takes it away within the pause.
    void showRefusedStroke(DrawingError error);
    void restoreInk();
    void hideArrow();
    void showDueGuide();
    bool isTap() const;
    void updateTakeBackButtons();

    DrawingSurface* Surface = nullptr;
    StrokeJudge* Judge = nullptr;
    ReferenceStroke* GuideLineTemplate = nullptr;
    Node* GuideStrokesGroup = nullptr;
    sseugi::DrawingFeedback* DrawingFeedbackNode = nullptr;
    GraphicalCounter* CompletedRepCounter = nullptr;
    LabelNode* CurStrokeLabel = nullptr;
    LabelNode* StrokeCountLabel = nullptr;
    Node* ContinueButton = nullptr;
    Node* StrokeNumPanel = nullptr;
    Node* UndoButton = nullptr;
    Node* ClearButton = nullptr;
    PolylineNode* DirectionArrow = nullptr;
    PolylineNode* DirectionArrowHead = nullptr;

    const CharacterData* _charData = nullptr;
    float _drawAreaSize = 0;
    int _curStrokeIndex = -1;
    int _strokeCount = 0;
    int _curRep = -1;
    QPointer<Sequence> _curSequence;
    int _curConsecFailures = 0;
    int _expTotalGained = 0;
    // What happened in the repetition under way, for the review its end records.
    memory::Attempt m_attempt;
    void recordReview(int xp);
    std::vector<float> _strokeScores;
    // The strokes accepted in this repetition, as the judge saw them: the letter's frame.
    std::vector<recogniser::StrokeLine> m_accepted;

    // Every timed step of the phase still pending, so that a new character cancels them all; the
    // refused stroke's look.
    std::unique_ptr<StrokeStage> m_stage;
    QPointer<AlertDialog> m_dialog;
    // A stroke may be drawn now (the patterns of the expected stroke are loaded).
    bool m_accepting = false;
    // A taken stroke's verdict is on its way (its recognition or the free-shape recheck).
    bool m_judging = false;
    QColor m_inkColor;
};

} // namespace sseugi
