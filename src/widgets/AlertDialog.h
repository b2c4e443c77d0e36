#pragma once

#include "core/PracticeQuestion.h"
#include "platform/Node.h"
#include "widgets/Counters.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <optional>

namespace sseugi {

class Flow;
class GlobalSettings;
class Localisation;

struct CharacterData;
enum class KanaSet;

// A content panel of the dialog; the panels of the drawing, practice and reminder screens derive
// from it and fill themselves in show().
class DialogPanel : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialog")
public:
    using Node::Node;
    // A script's name, as the menu shows it.
    static QString scriptName(sseugi::KanaSet kanaSet);

protected:
    Node* makeEmpty() const override { return new DialogPanel; }
};

// The content of the drawing phase's completion dialog: the character, the dialog's text and the
// character's and the script's XP bars. Showing it is what records the phase's XP: the gain is
// added to the learner's record (which saves it) before the bars start to move.
class DrawingCompletePanel : public sseugi::DialogPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialog")
    Q_PROPERTY(sseugi::ProgBar* CharProgBar READ charProgBar CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* RomajiLabel READ romajiLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* KanaLabel READ kanaLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* BodyLabel READ bodyLabel CONSTANT)
    Q_PROPERTY(sseugi::ProgBar* KanaSetProgBar READ kanaSetProgBar CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* KanaSetLabel READ kanaSetLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* GainLabel READ gainLabel CONSTANT)

public:
    static constexpr int CharProgBarMax = 100;

    explicit DrawingCompletePanel(const QString& name = {}, Node* parent = nullptr);

    ProgBar* charProgBar() const { return CharProgBar; }
    LabelNode* romajiLabel() const { return RomajiLabel; }
    LabelNode* kanaLabel() const { return KanaLabel; }
    LabelNode* bodyLabel() const { return BodyLabel; }
    ProgBar* kanaSetProgBar() const { return KanaSetProgBar; }
    LabelNode* kanaSetLabel() const { return KanaSetLabel; }
    // "+N XP": the gain the learner is shown and that is recorded.
    LabelNode* gainLabel() const { return GainLabel; }

    void Show(const QString& body, const CharacterData* charData, int expGain, Flow* app);
    void Hide() { hide(); }
    // Stops the bars where they are; nothing of them runs once the dialog has closed.
    void killTweens();

protected:
    struct Bare {};
    explicit DrawingCompletePanel(Bare) {}
    Node* makeEmpty() const override { return new DrawingCompletePanel(Bare{}); }
    // A copy makes its own parts (a bar is not copied from another).
    void cloned() override;

private:
    void makeParts();

    ProgBar* CharProgBar = nullptr;
    LabelNode* RomajiLabel = nullptr;
    LabelNode* KanaLabel = nullptr;
    LabelNode* BodyLabel = nullptr;
    ProgBar* KanaSetProgBar = nullptr;
    LabelNode* KanaSetLabel = nullptr;
    LabelNode* GainLabel = nullptr;
};

// The content of the practice quiz's end dialog: the score, its percentage, the XP the right
// answers earned and the Hangul and Katakana XP bars. Showing it is what records the quiz's XP:
// each correct answer's gain is added to its letter (which saves it) before the bars move.
class PracticeCompletePanel : public sseugi::DialogPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dialog")
    Q_PROPERTY(sseugi::ProgBar* HiraProgBar READ hiraProgBar CONSTANT)
    Q_PROPERTY(sseugi::ProgBar* KataProgBar READ kataProgBar CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* KanaSetLabel READ kanaSetLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ScoreLabel READ scoreLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PercentLabel READ percentLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* GainLabel READ gainLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* MissedLabel READ missedLabel CONSTANT)

public:
    explicit PracticeCompletePanel(const QString& name = {}, Node* parent = nullptr);

    // The first bar shows the XP of the script practised, named by KanaSetLabel; the second is
    // not shown (a quiz asks the letters of one script).
    ProgBar* hiraProgBar() const { return HiraProgBar; }
    ProgBar* kataProgBar() const { return KataProgBar; }
    LabelNode* kanaSetLabel() const { return KanaSetLabel; }
    LabelNode* scoreLabel() const { return ScoreLabel; }
    LabelNode* percentLabel() const { return PercentLabel; }
    // "+N XP": the XP of the correct answers, as recorded.
    LabelNode* gainLabel() const { return GainLabel; }
    // The letters given up, each as written and romanised; hidden when none was.
    LabelNode* missedLabel() const { return MissedLabel; }
    int expGained() const { return m_expGained; }

    void Show(const PracticeQuestionList& questions, Flow* app);
    void Hide() { hide(); }
    void killTweens();
    // correct of count as a whole percentage, computed in single precision, halves to even; 0 for
    // no questions.
    static int percentage(int correct, int count);

protected:
    struct Bare {};
    explicit PracticeCompletePanel(Bare) {}
    Node* makeEmpty() const override { return new PracticeCompletePanel(Bare{}); }
    void cloned() override;

private:
    void makeParts();

    ProgBar* HiraProgBar = nullptr;
    ProgBar* KataProgBar = nullptr;
    LabelNode* KanaSetLabel = nullptr;
    LabelNode* ScoreLabel = nullptr;
    LabelNode* PercentLabel = nullptr;
    LabelNode* GainLabel = nullptr;
    LabelNode* MissedLabel = nullptr;
    int m_expGained = 0;
};

// The app's one modal prompt: header, body, an optional content panel and a row of buttons. A
// caller creates a fresh dialog from the template, shows it once, and hears through the callback
// which button was pressed; then the dialog destroys itself.
class AlertDialog : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made from the template")
    Q_PROPERTY(sseugi::LabelNode* HeaderText READ headerText CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* BodyLabel READ bodyLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* ButtonPanel READ buttonPanel CONSTANT)
    Q_PROPERTY(
        sseugi::DrawingCompletePanel* DrawingCompletePanel READ drawingCompletePanel CONSTANT)
    Q_PROPERTY(
        sseugi::PracticeCompletePanel* PracticeCompletePanel READ practiceCompletePanel CONSTANT)
    Q_PROPERTY(sseugi::Node* SetNotifPanel READ setNotifPanel CONSTANT)
    // The button Escape presses: the choice that dismisses the prompt and goes on (the first
    // button unless the caller says otherwise).
    Q_PROPERTY(int dismissIndex READ dismissIndex WRITE SetDismissIndex NOTIFY dismissIndexChanged)

public:
    using Callback = std::function<void(int buttonIndex)>;
    using Captions = std::optional<QStringList>;

    // The template every dialog is copied from; its look is in the QML.
    static AlertDialog* Template();
    // Under parent: the flow controller's overlay for every prompt of the app.
    static AlertDialog* CreateFromTemplate(Node* parent);

    QColor DefaultButtonTextColor = QColor::fromRgbF(0.9843137f, 0.68235296f, 0.09019608f, 1);
    QColor DefaultButtonColor = QColor::fromRgbF(0.9843137f, 0.68235296f, 0.09019608f, 1);

    void Show(const QString& header, const QString& body, const Captions& buttons,
              Callback callback);
    // The drawing phase's verdict: the letter's and its script's XP come from progress, which
    // also records the gain.
    void Show(const QString& header, const QString& body, const CharacterData* charData, int exp,
              const Captions& buttons, Callback callback, Flow* progress);
    void Show(const QString& header, const QString& body, const PracticeQuestionList& questions,
              const Captions& buttons, Callback callback, Flow* progress);
    void ShowSetNotif(const QString& header, const QString& body, const Captions& buttons,
                      Callback callback, const Localisation* localisation = nullptr,
                      GlobalSettings* settings = nullptr);
    void SetCallback(Callback callback);
    void DisableButton(int buttonIndex);
    int buttonCount() const { return _buttonCount; }
    int dismissIndex() const { return m_dismissIndex; }
    void SetDismissIndex(int buttonIndex);

    LabelNode* headerText() const { return HeaderText; }
    LabelNode* bodyLabel() const { return BodyLabel; }
    Node* buttonPanel() const { return ButtonPanel; }
    Node* alertButton() const { return AlertButton; }
    sseugi::DrawingCompletePanel* drawingCompletePanel() const { return DrawingCompletePanel; }
    sseugi::PracticeCompletePanel* practiceCompletePanel() const { return PracticeCompletePanel; }
    Node* setNotifPanel() const { return SetNotifPanel; }

signals:
    void dismissIndexChanged();

public slots:
    // Bound to the click of every button: the pressed button is found by its object name.
    void OnClickButton(sseugi::Node* pressed);

protected:
    Node* makeEmpty() const override { return new AlertDialog; }
    void copyFrom(const Node& other) override;

private:
    AlertDialog() = default;
    void bindFields();
    void CreateButtons(const Captions& buttons);

    Node* AlertButton = nullptr;
    Node* ButtonPanel = nullptr;
    Node* SeparatorPanel = nullptr;
    LabelNode* HeaderText = nullptr;
    LabelNode* BodyLabel = nullptr;
    sseugi::DrawingCompletePanel* DrawingCompletePanel = nullptr;
    sseugi::PracticeCompletePanel* PracticeCompletePanel = nullptr;
    DialogPanel* SetNotifPanel = nullptr;
    Callback _callback;
    int _buttonCount = 0;
    int m_dismissIndex = 0;
};

} // namespace sseugi
