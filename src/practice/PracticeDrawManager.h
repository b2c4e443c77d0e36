#pragma once

#include "core/Content.h"
#include "core/PracticeQuestion.h"
#include "core/Services.h"
#include "drawing/DrawingFeedback.h"
#include "drawing/DrawingSurface.h"
#include "drawing/RecognitionResult.h"
#include "drawing/ReferenceStroke.h"
#include "drawing/StrokeJudge.h"
#include "platform/Node.h"

#include <QColor>
#include <QPointer>
#include <QVariantList>
#include <vector>

namespace sseugi {

class Localisation;

class Sequence;

// The condition of the current check of a practice drawing, strictest first.
enum class TestPhase {
    CorrectPosDirOrder = 0,
    CorrectDirOrder = 1,
    CorrectPos = 2,
    Correct = 3,
    OtherPosDirOrder = 4
};

// The practice quiz's drawing test. The learner draws a whole letter from memory; once it has as
// many strokes as the letter, the surface recognises them together. A drawing that is not the
// letter at the right size and place, in the right order and directions, is checked again under
// looser conditions (the test phases) to tell the learner why; each miss counts an attempt. Size
// and place are judged in the frame the drawing itself sets against the letter (within a band of
// size and place people write with), and a stroke out of proportion with the others is a size or
// position error; the setting "Strict size and place" judges on the box's own coordinates. A
// correct answer slides the letter over the learner's strokes; giving up shows it in greys.
//
// The panel owns its drawing surface; PracticeDrawManagerView shows it. The quiz hands it the
// nodes of its hint panel and its pass and give-up buttons, which the prompts shake.
class PracticeDrawManager : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the practice screen")
    Q_PROPERTY(sseugi::DrawingSurface* Surface READ surface CONSTANT)
    Q_PROPERTY(sseugi::Node* GuideStrokesGroup READ guideStrokesGroup CONSTANT)
    Q_PROPERTY(sseugi::DrawingFeedback* DrawingFeedback READ drawingFeedback CONSTANT)
    Q_PROPERTY(sseugi::Node* ContinueButton READ continueButton CONSTANT)
    Q_PROPERTY(sseugi::Node* ResetButton READ resetButton CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* CurStrokeLabel READ curStrokeLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* StrokeCountLabel READ strokeCountLabel CONSTANT)
    Q_PROPERTY(QColor PrevStrokeColor MEMBER PrevStrokeColor)
    Q_PROPERTY(QColor CurStrokeColor MEMBER CurStrokeColor)
    Q_PROPERTY(int testPhase READ testPhaseNumber NOTIFY stateChanged)
    Q_PROPERTY(QString letterName READ letterName NOTIFY stateChanged)
    // A word is written block by block: its blocks ({text, written, current}) for the small
    // boxes above the area, and which block the area holds.
    Q_PROPERTY(bool wordMode READ wordMode NOTIFY stateChanged)
    Q_PROPERTY(QVariantList wordBlocks READ wordBlocks NOTIFY stateChanged)
    Q_PROPERTY(int blockIndex READ blockIndex NOTIFY stateChanged)
    Q_PROPERTY(int blockCount READ blockCount NOTIFY stateChanged)

public:
    // The scene's services, handed on by its controller before the first Init().
    void init(const Services& services);
    // How close a whole drawing must come under the character rule; a little below the drawing
    // phase's per-stroke passing scores, since the character rule averages its three similarities
    // and so leaves less room below a good drawing than the stroke rule's minimum does.
    static constexpr float ScoreToAccept = 0.8f;
    static constexpr double FailedAttemptPause = 3.0;
    static constexpr double PromptSeconds = 2.0;
    // Each stroke of a shown answer fades in this long after the one before it.
    static constexpr double AnswerStrokeSeconds = 0.35;
    // A block written stays in the area this long before the word's next block takes it.
    static constexpr double BlockPauseSeconds = 0.8;

    explicit PracticeDrawManager(const QString& name = {}, Node* parent = nullptr);
    ~PracticeDrawManager() override;

    QColor PrevStrokeColor = QColor::fromRgbF(235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1);
    QColor CurStrokeColor = QColor::fromRgbF(128 / 255.0f, 208 / 255.0f, 224 / 255.0f, 1);

    // The quiz's nodes that the prompts shake and whose give-up button this test answers.
    void setQuizButtons(Node* hintPanel, Node* passButton, Node* giveUpButton);

    DrawingSurface* surface() const { return Surface; }
    // What judges the strokes drawn on the surface.
    StrokeJudge* judge() const { return Judge; }
    ReferenceStroke* guideLineTemplate() const { return GuideLineTemplate; }
    Node* guideStrokesGroup() const { return GuideStrokesGroup; }
    sseugi::DrawingFeedback* drawingFeedback() const { return DrawingFeedbackNode; }
    Node* continueButton() const { return ContinueButton; }
    Node* resetButton() const { return ResetButton; }
    LabelNode* curStrokeLabel() const { return CurStrokeLabel; }
    LabelNode* strokeCountLabel() const { return StrokeCountLabel; }

    void Init(const PracticeQuestionList& questions, int questionIndex);
    void Show() { show(); }
    void Hide() { hide(); }
    void OnDraw();
    void OnDrawEnded();
    void OnRecognize(const RecognitionResult& rr);
    Q_INVOKABLE void OnClickResetButton();
    Q_INVOKABLE void OnClickGiveUpButton();
    Q_INVOKABLE void OnClickContinueButton();
    // The question was passed: the letter and its strokes are shown before the next question.
    void ShowPassedAnswer();
    Q_INVOKABLE void OnClickReplayButton();
    Q_INVOKABLE void OnClickSlowReplayButton();
    QString letterName() const;
    // An answer's message: the tag's text with the letter and its romanisation.
    static QString answerText(const Localisation* localisation, const QString& tag,
                              const CharacterData& cd);

    const PracticeQuestion* currentQuestion() const { return _curQuestion.get(); }
    // What the area asks for: the letter's pattern, or the block of the word being written.
    const StrokePattern& targetPattern() const;
    bool wordMode() const { return m_word != nullptr; }
    QVariantList wordBlocks() const;
    int blockIndex() const { return m_word ? m_block : -1; }
    int blockCount() const;
    // The letters asked for now (the letter, or the letters of the block), for the hints.
    QList<const CharacterData*> currentLetters() const;
    TestPhase testPhase() const { return _testPhase; }
    int testPhaseNumber() const { return int(_testPhase); }
    int curStrokeIndex() const { return _curStrokeIndex; }
    int strokeCount() const { return _strokeCount; }
    // The answer is on show (drawn right or given up): nothing more is taken until Continue.
    bool answered() const { return m_answered; }
    // The stroke patterns of one check of the current letter, with the phase's flags.
    static recogniser::StrokePattern phasePattern(const recogniser::StrokePattern& pattern,
                                                  TestPhase phase);
    static QString phaseName(TestPhase phase);

signals:
    void OnShowAnswer();
    void OnDismissAnswer();
    void stateChanged();
    // The stroke number changed; the view gives it a little vertical punch.
    void strokeNumberShown();

private:
    // The answer shown (right or given up) is a review of the letter.
    void recordReview();
    QString loc(const QString& tag) const;
    // A word's text with its placeholders: <WORD>, <ROMAJA>, <MEANING>, <N> (the block).
    QString wordText(const QString& tag) const;
    void playAsked();
    void startBlock(int block);
    Services m_services;
    void LoadGesturePermutations();
    void ShowDrawPrompt();
    void UpdateStrokeCounter(int k);
    void CorrectAnswer(const RecognitionResult& rr);
    void ResetForNextAttempt();
    void ShowAnswer(const QString& tag);
    void failedAttempt(const QString& message);
    void nextPhase();
    // The drawing matched at the strictest check still has a stroke out of proportion (or, on
    // the box's own coordinates, a fragment of its stroke).
    bool outOfProportion() const;
    const CharacterData* quizCharacter(const QString& patternId) const;
    void clearGuides();
    ReferenceStroke* addAnswerStroke(int i, const QColor& color);
    void shake(Node* target);
    void killCurSequence();
    void setAccepting(bool on);
    void recognitionStateChanged();

    DrawingSurface* Surface = nullptr;
    StrokeJudge* Judge = nullptr;
    ReferenceStroke* GuideLineTemplate = nullptr;
    Node* GuideStrokesGroup = nullptr;
    sseugi::DrawingFeedback* DrawingFeedbackNode = nullptr;
    Node* ContinueButton = nullptr;
    QPointer<Node> HintPanel;
    QPointer<Node> PassButton;
    QPointer<Node> GiveUpButton;
    LabelNode* CurStrokeLabel = nullptr;
    LabelNode* StrokeCountLabel = nullptr;
    Node* ResetButton = nullptr;

    std::shared_ptr<PracticeQuestion> _curQuestion;
    std::shared_ptr<const PracticeWord> m_word;
    int m_block = 0;
    bool m_blockWritten = false; // the block in the area is written right
    QList<float> m_blockScores;
    const CharacterData* _charData = nullptr;
    float _drawAreaSize = 0;
    int _curStrokeIndex = 0;
    int _strokeCount = 0;
    QPointer<Sequence> _curSequence;
    std::vector<recogniser::StrokePattern> _allGesturePatterns;
    TestPhase _testPhase = TestPhase::CorrectPosDirOrder;

    // The questions of the quiz, to name a letter of it that was drawn instead.
    PracticeQuestionList m_questions;
    // The pending close of the drawing prompt and the text it closes.
    QPointer<Sequence> m_promptClose;
    QString m_promptText;
    // The answer's slide and its Continue.
    QPointer<Sequence> m_answerSequence;
    QList<QPointer<Sequence>> m_shakes;
    // A stroke may be drawn now.
    bool m_accepting = false;
    // The drawing taken is being judged, phase after phase.
    bool m_judging = false;
    bool m_answered = false;
};

} // namespace sseugi
