#pragma once

#include "core/PracticeQuestion.h"
#include "core/SceneController.h"
#include "platform/Node.h"
#include "practice/PracticeDrawManager.h"
#include "widgets/AlertDialog.h"
#include "widgets/Counters.h"

#include <QPointer>
#include <functional>

namespace sseugi {

// The practice screen: a quiz of whole letters from memory. The questions (put into
// GlobalSettings by whoever opened the screen) are asked in a shuffled order; a passed question
// comes back once the others have been asked; three hints help; the drawing test judges each
// answer; the end dialog shows the score and credits the XP of the correct answers.
class PracticeManager : public sseugi::SceneController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::LabelNode* RomajiLabel READ romajiLabel CONSTANT)
    Q_PROPERTY(sseugi::PracticeDrawManager* PracticeDrawManager READ practiceDrawManager CONSTANT)
    Q_PROPERTY(sseugi::GraphicalCounter* ProgCounter READ progCounter CONSTANT)
    Q_PROPERTY(sseugi::Node* PracticePanel READ practicePanel CONSTANT)
    Q_PROPERTY(sseugi::Node* HintPanel READ hintPanel CONSTANT)
    Q_PROPERTY(sseugi::Node* HintKeywordButton READ hintKeywordButton CONSTANT)
    Q_PROPERTY(sseugi::Node* HintPrimitivesButton READ hintPrimitivesButton CONSTANT)
    Q_PROPERTY(sseugi::Node* HintStoryButton READ hintStoryButton CONSTANT)
    Q_PROPERTY(sseugi::Node* PassButton READ passButton CONSTANT)
    Q_PROPERTY(sseugi::Node* GiveUpButton READ giveUpButton CONSTANT)
    Q_PROPERTY(sseugi::Node* HiraLabel READ hiraLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* KataLabel READ kataLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* HangulLabel READ hangulLabel CONSTANT)
    Q_PROPERTY(int questionIndex READ questionIndex NOTIFY questionChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionChanged)

public:
    explicit PracticeManager(QObject* parent = nullptr);
    ~PracticeManager() override;

    LabelNode* romajiLabel() const { return RomajiLabel; }
    sseugi::PracticeDrawManager* practiceDrawManager() const { return PracticeDrawManagerNode; }
    GraphicalCounter* progCounter() const { return ProgCounter; }
    Node* practicePanel() const { return PracticePanel; }
    Node* hintPanel() const { return HintPanel; }
    Node* hintKeywordButton() const { return HintKeywordButton; }
    Node* hintPrimitivesButton() const { return HintPrimitivesButton; }
    Node* hintStoryButton() const { return HintStoryButton; }
    Node* passButton() const { return PassButton; }
    Node* giveUpButton() const { return GiveUpButton; }
    Node* hiraLabel() const { return HiraLabel; }
    Node* kataLabel() const { return KataLabel; }
    Node* hangulLabel() const { return HangulLabel; }

    void InitPractice();
    void NextQuestion();
    int GetNextQuestionIndex() const;
    bool CanPass() const;
    bool ShouldShowKeywordHint() const;
    bool ShouldShowPrimitivesHint() const;
    void UpdateCounter();
    void QuestionsComplete();
    void QuestionCompleteAlertHandler(int buttonIndex);
    // The questions given up in this round, and a round of them alone.
    PracticeQuestionList missedQuestions() const;
    void PractiseMissed();
    // The screen's background, on which the prompt is read.
    static inline const QColor ScreenBackground = QColor(0xFF, 0xF9, 0xEF);
    // The colour darkened, its hue kept, until text in it reaches 4.5:1 on the background.
    static QColor readableOn(const QColor& colour, const QColor& background);
    static double contrast(const QColor& a, const QColor& b);
    Q_INVOKABLE void OnClickPassButton();
    Q_INVOKABLE void OnClickHintKeywordButton();
    Q_INVOKABLE void OnClickHintPrimitiveButton();
    Q_INVOKABLE void OnClickHintStoryButton();
    void OnShowAnswer();
    void OnDismissAnswer();
    Q_INVOKABLE void OnClickBookmarkButton();

    const PracticeQuestionList& questions() const { return _questions; }
    int questionIndex() const { return _questionIndex; }
    int questionCount() const { return int(_questions.size()); }
    const CharacterData* charData() const { return _charData; }
    // The dialog the screen has open (a hint, the end of the quiz, the empty-list notice), if any.
    AlertDialog* openDialog() const { return m_dialog.data(); }
    // The primitives hint's body for a character in a language.
    static QString primitivesHint(const CharacterData& cd, int locIndex);
    // The letters the hints are of: the letter asked, or the letters of the word's block in the
    // area.
    QList<const CharacterData*> askedLetters() const;

signals:
    void questionChanged();

public:
    // Hands the services on to the drawing test.
    void init(const Services& services) override;

protected:
    void Start() override;

private:
    AlertDialog* newDialog();
    void updateHints();
    QString lettersHint(const std::function<QString(const CharacterData&, int)>& body) const;
    void showHint(const QString& titleTag, const QString& body);

    Node* m_nodes = nullptr;
    LabelNode* RomajiLabel = nullptr;
    sseugi::PracticeDrawManager* PracticeDrawManagerNode = nullptr;
    GraphicalCounter* ProgCounter = nullptr;
    Node* PracticePanel = nullptr;
    Node* HintPanel = nullptr;
    Node* HintKeywordButton = nullptr;
    Node* HintPrimitivesButton = nullptr;
    Node* HintStoryButton = nullptr;
    Node* PassButton = nullptr;
    Node* GiveUpButton = nullptr;
    Node* HiraLabel = nullptr;
    Node* KataLabel = nullptr;
    Node* HangulLabel = nullptr;

    const CharacterData* _charData = nullptr;
    PracticeQuestionList _questions;
    int _questionIndex = -1;
    // A review asks its letters in the order given, the most overdue first.
    bool m_inOrder = false;
    QPointer<AlertDialog> m_dialog;
};

} // namespace sseugi
