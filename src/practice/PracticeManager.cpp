/*
 * Runs a practice quiz: it filters the questions from the settings, asks them one at a time
 * through the drawing panel, and ends with a dialog offering another round. Each question's state
 * drives the quiz: NextQuestion picks by it, CanPass and the progress dots read it, and a finished
 * round lists the given-up ones by it. When the drawing panel shows an answer the pass and give-up
 * buttons disappear, and when that answer is dismissed NextQuestion runs again. Start must come
 * first, since it fills the list that the other steps index into, and InitPractice resets the
 * states before each round.
 */
#include "practice/PracticeManager.h"

#include "core/AppManager.h"
#include "core/Content.h"
#include "core/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/RichText.h"
#include "util/Utils.h"

#include <algorithm>
#include <cmath>

namespace sseugi {

namespace {
// Without an app the tag itself comes back with a question mark added, such as
// POPUP_TEST_DONE_TITLE?, so a text that was not looked up is visible on screen.
QString loc(const AppManager* app, const QString& tag) {
    return app ? app->GetLoc(tag) : tag + QLatin1Char('?');
}

int locIndex(const AppManager* app) {
    return app ? app->LocIndex() : 0;
}

// Relative luminance of an sRGB colour: each channel is made linear first, by a straight line near
// black and a power curve above it. The three weights add up to 1, so black gives 0 and white
// gives 1.
double luminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// A question in one of these states is not asked again in this round. Passed is not among them,
// because a passed question comes back.
bool isFinal(QuestionState s) {
    return s == QuestionState::Correct || s == QuestionState::GaveUp;
}
} // namespace

PracticeManager::PracticeManager(QObject* parent) : SceneController(parent) {
    // The root of the screen's nodes is made without a parent node, so the destructor has to
    // delete it.
    m_nodes = new Node(QStringLiteral("Practice"));
    PracticePanel = new Node(QStringLiteral("PracticePanel"), m_nodes);
    RomajiLabel = new LabelNode(QStringLiteral("RomajiLabel"), PracticePanel);
    HiraLabel = new Node(QStringLiteral("HiraLabel"), PracticePanel);
    KataLabel = new Node(QStringLiteral("KataLabel"), PracticePanel);
    HangulLabel = new Node(QStringLiteral("HangulLabel"), PracticePanel);
    ProgCounter = new GraphicalCounter(QStringLiteral("ProgCounter"), PracticePanel);
    // The screen's tints: questions ahead, the one asked, right answers, given-up ones. Every dot
    // stands out from the page (3:1 or more): questions to come in grey, the current one in dark
    // orange, those answered in green and those given up in red.
    ProgCounter->DefaultColor = QColor(0x8C, 0x82, 0x79);
    ProgCounter->CurrentColor = QColor(0xA3, 0x5A, 0x00);
    ProgCounter->PreviousColor = QColor(0x3C, 0xA0, 0x5A);
    ProgCounter->OtherColor = QColor(0xB3, 0x26, 0x1E);
    HintPanel = new Node(QStringLiteral("HintPanel"), PracticePanel);
    HintKeywordButton = new Node(QStringLiteral("HintKeywordButton"), HintPanel);
    HintPrimitivesButton = new Node(QStringLiteral("HintPrimitivesButton"), HintPanel);
    HintStoryButton = new Node(QStringLiteral("HintStoryButton"), HintPanel);
    PassButton = new Node(QStringLiteral("PassButton"), PracticePanel);
    GiveUpButton = new Node(QStringLiteral("GiveUpButton"), PracticePanel);
    PracticeDrawManagerNode =
        new sseugi::PracticeDrawManager(QStringLiteral("PracticeDrawManager"), PracticePanel);
    // The drawing panel gets these three nodes only now because they must exist first. The give-up
    // button's click is not connected below: the drawing panel answers it.
    PracticeDrawManagerNode->setQuizButtons(HintPanel, PassButton, GiveUpButton);

    connect(HintKeywordButton, &Node::clicked, this, &PracticeManager::OnClickHintKeywordButton);
    connect(HintPrimitivesButton, &Node::clicked, this,
            &PracticeManager::OnClickHintPrimitiveButton);
    connect(HintStoryButton, &Node::clicked, this, &PracticeManager::OnClickHintStoryButton);
    connect(PassButton, &Node::clicked, this, &PracticeManager::OnClickPassButton);
    connect(PracticeDrawManagerNode, &PracticeDrawManager::OnShowAnswer, this,
            &PracticeManager::OnShowAnswer);
    connect(PracticeDrawManagerNode, &PracticeDrawManager::OnDismissAnswer, this,
            &PracticeManager::OnDismissAnswer);
    // A word's next block may be of letters with other hints.
    connect(PracticeDrawManagerNode, &PracticeDrawManager::stateChanged, this,
            &PracticeManager::updateHints);
}

PracticeManager::~PracticeManager() {
    // A dialog left open must not call back into a screen that has gone.
    if (m_dialog)
        m_dialog->SetCallback([](int) {});
    delete m_nodes;
}

void PracticeManager::Start() {
    PracticeQuestionList all;
    // Without settings the list stays empty, and the screen takes the same way out as a quiz with
    // no questions.
    if (GlobalSettings* gs = settings()) {
        all = gs->PracticeQuestions();
        m_inOrder = gs->PracticeInOrder();
    }
    _questions.clear();
    for (const std::shared_ptr<PracticeQuestion>& q : all) {
        // A letter needs a pattern with at least one stroke, or there would be nothing to compare
        // a drawing with. One that fails here is not tried as a word, since the next branch
        // accepts only questions without characterData. NextQuestion relies on this filter when it
        // reads _charData unchecked for a question that has no word.
        if (q && q->characterData && q->characterData->gesturePattern &&
            !q->characterData->gesturePattern->strokes.empty())
            _questions << q;
        else if (q && !q->characterData && q->word && !q->word->blocks.isEmpty())
            _questions << q;
        else
            qCInfo(lcApp).noquote() << "practice question without a letter to draw left out";
    }
    if (_questions.isEmpty()) {
        // Nothing to ask: say so and go back, rather than a quiz of no questions.
        qCInfo(lcApp).noquote() << "no practice questions";
        // With the index at -1 the range checks in OnClickPassButton and showHint hold, so neither
        // touches the empty list.
        _questionIndex = -1;
        PracticeDrawManagerNode->Hide();
        PassButton->hide();
        GiveUpButton->hide();
        HintPanel->hide();
        // The dialog may be closed after this screen is gone. The QPointer is null by then, and
        // the callback leaves the member alone.
        QPointer<PracticeManager> self(this);
        newDialog()->Show(loc(app(), QStringLiteral("PRACTICE_EMPTY_TITLE")),
                          loc(app(), QStringLiteral("PRACTICE_EMPTY_BODY")), std::nullopt,
                          [self, app = app()](int) {
                              if (self)
                                  self->m_dialog = nullptr;
                              if (app)
                                  app->ReturnToBookmark();
                          });
        emit questionChanged();
        return;
    }
    InitPractice();
}

void PracticeManager::init(const Services& services) {
    SceneController::init(services);
    PracticeDrawManagerNode->init(services);
}

// Keeps the new dialog in m_dialog as well as returning it, so that the destructor can still
// replace its callback while it is open.
AlertDialog* PracticeManager::newDialog() {
    m_dialog = AlertDialog::CreateFromTemplate(app() ? app()->overlay() : nullptr);
    return m_dialog;
}

// Begins a round with whatever _questions holds, either the full list from Start or the missed
// ones. The question objects are shared, so the reset shows wherever else they are held.
void PracticeManager::InitPractice() {
    if (_questions.isEmpty())
        return;
    for (const std::shared_ptr<PracticeQuestion>& q : std::as_const(_questions)) {
        q->state = QuestionState::Unseen;
        q->attemptCount = 0;
        q->expGain = 0;
        q->hintsUsed = 0;
        q->answerShown = false;
    }
    if (!m_inOrder)
        Utils::Shuffle(_questions);
    // NextQuestion adds one before it searches, so -1 makes the round begin at index 0.
    _questionIndex = -1;
    NextQuestion();
}

// Moves to the question to ask and sets up the screen for it, or ends the round if none is left.
// The index is advanced before the search so that a question just passed is looked at last among
// the passed ones.
void PracticeManager::NextQuestion() {
    if (_questions.isEmpty())
        return;
    _questionIndex += 1;
    if (_questionIndex >= _questions.size())
        _questionIndex = 0;
    const int i = GetNextQuestionIndex();
    if (i == -1) {
        QuestionsComplete();
        return;
    }
    _questionIndex = i;
    // This is null for a word without characterData. askedLetters takes that as the sign to ask
    // the drawing panel for the letters of the current block.
    _charData = _questions[i]->characterData;
    const PracticeWord* word = _questions[i]->word.get();

    if (word) {
        // A word is asked by its meaning, and heard: its syllables are the answer.
        RomajiLabel->setText(word->meaningLoc.value(locIndex(app())));
        RomajiLabel->setColor(readableOn(QColor(0x3C, 0x32, 0x28), ScreenBackground));
    } else {
        RomajiLabel->setText(_charData->displayName());
        // The part of speech's hue, deep enough to be read on the screen's background.
        RomajiLabel->setColor(readableOn(
            AppManager::GetColorFromPartOfSpeech(int(_charData->partOfSpeech)), ScreenBackground));
    }
    // A word's meaning stands alone: the script is the course's, and the line is the meaning's.
    switch (word ? KanaSet(-1) : _charData->kanaSet) {
    case KanaSet::Hiragana:
        HiraLabel->show();
        KataLabel->hide();
        HangulLabel->hide();
        break;
    case KanaSet::Katakana:
        HiraLabel->hide();
        KataLabel->show();
        HangulLabel->hide();
        break;
    case KanaSet::Hangul:
        HiraLabel->hide();
        KataLabel->hide();
        HangulLabel->show();
        break;
    // A word arrives here as -1, which matches none of the cases above, so all three script labels
    // are hidden.
    default:
        HiraLabel->hide();
        KataLabel->hide();
        HangulLabel->hide();
        break;
    }
    // OnShowAnswer hid this button with the previous answer, so each question has to bring it
    // back.
    GiveUpButton->show();
    UpdateCounter();
    // CanPass reads _questionIndex and the states, so this has to follow the choice of the
    // question.
    PassButton->setActive(CanPass());
    PracticeDrawManagerNode->Show();
    PracticeDrawManagerNode->Init(_questions, _questionIndex);
    // This must come after the panel's Init: for a word the hints depend on the letters of the
    // block that the panel now holds.
    updateHints();
    if (AppManager* app = this->app())
        app->ForceRebuildLayoutNextFrame(PracticePanel);
    emit questionChanged();
}

// Unseen questions come first, from the front of the list. Only when none is left do passed ones
// return, beginning at the current index and then wrapping round. With 0 and 2 passed and 1 just
// answered, the index arrives as 2, so 2 is asked before 0. The result is -1 when every question
// is answered or given up.
int PracticeManager::GetNextQuestionIndex() const {
    const int n = int(_questions.size());
    for (int i = 0; i < n; ++i)
        if (_questions[i]->state == QuestionState::Unseen)
            return i;
    for (int i = std::max(_questionIndex, 0); i < n; ++i)
        if (_questions[i]->state == QuestionState::Passed)
            return i;
    // At index 0 the loop above has already covered the whole list, so there is no earlier part to
    // search.
    if (_questionIndex > 0)
        for (int i = 0; i < _questionIndex && i < n; ++i)
            if (_questions[i]->state == QuestionState::Passed)
                return i;
    return -1;
}

// True if some question other than the current one is still open. Passing the only open question
// would just bring it straight back. With the states Correct, Passed, current, GaveUp the index is
// 2: nothing after it is open, but question 1 is, so passing is allowed.
bool PracticeManager::CanPass() const {
    const int n = int(_questions.size());
    for (int i = _questionIndex + 1; i < n; ++i)
        if (_questions[i]->state == QuestionState::Unseen ||
            _questions[i]->state == QuestionState::Passed)
            return true;
    // Only Passed is checked here, because unseen questions are taken from the front and so none
    // is left before the current one.
    for (int i = 0; i < _questionIndex && i < n; ++i)
        if (_questions[i]->state == QuestionState::Passed)
            return true;
    return false;
}

bool PracticeManager::ShouldShowKeywordHint() const {
    for (const CharacterData* cd : askedLetters())
        if (cd && !cd->keyword.isEmpty())
            return true;
    return false;
}

// One primitive marked showInStory, in any letter asked for now, is enough to enable the button. A
// null letter gives an empty list, so the inner loop is skipped.
bool PracticeManager::ShouldShowPrimitivesHint() const {
    for (const CharacterData* cd : askedLetters())
        for (const PrimitiveData* p : cd ? cd->primitives : QList<const PrimitiveData*>{})
            if (p && p->showInStory)
                return true;
    return false;
}

// Runs for each new question and again on each stateChanged of the drawing panel. The story button
// is not set here, so its click handler checks only that there are letters.
void PracticeManager::updateHints() {
    HintKeywordButton->setInteractable(ShouldShowKeywordHint());
    HintPrimitivesButton->setInteractable(ShouldShowPrimitivesHint());
}

QList<const CharacterData*> PracticeManager::askedLetters() const {
    if (_charData)
        return {_charData};
    return PracticeDrawManagerNode->currentLetters();
}

QString
PracticeManager::lettersHint(const std::function<QString(const CharacterData&, int)>& body) const {
    // A letter's hint as it is; a block's gives each of its letters' own, the letter before it.
    const QList<const CharacterData*> letters = askedLetters();
    // A block of a single letter also gets its letter in front, because _charData is null there.
    // Only a question about one letter shows the bare hint, without a heading.
    QStringList parts;
    for (const CharacterData* cd : letters)
        if (cd)
            parts << (letters.size() > 1 || !_charData
                          ? QStringLiteral("<b>") + cd->kana + QStringLiteral("</b>  ")
                          : QString()) +
                         body(*cd, locIndex(app()));
    return parts.join(QStringLiteral("\n\n"));
}

// Rebuilds the whole row of dots from the states, one per question in list order.
void PracticeManager::UpdateCounter() {
    QList<GCState> states;
    for (int i = 0; i < _questions.size(); ++i) {
        switch (_questions[i]->state) {
        case QuestionState::Correct:
            states << GCState::Previous;
            break;
        case QuestionState::GaveUp:
            states << GCState::Other;
            break;
        // Unseen and passed questions both land here, so a passed one looks like a question still
        // to come until it is the current one again.
        default:
            states << (i == _questionIndex ? GCState::Current : GCState::Default);
        }
    }
    ProgCounter->Redraw(states);
}

// The ratio of the lighter luminance to the darker, each raised by 0.05, so the order of the
// arguments does not matter. Equal colours give 1, and black with white gives 1.05 / 0.05 = 21.
double PracticeManager::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fifty steps of 0.02 take even full lightness down to zero, so the limit of 100 leaves room to
// reach black. On a dark background the ratio may stay below 4.5, and the limit then ends the loop
// with black. A colour that already has enough contrast keeps its lightness.
QColor PracticeManager::readableOn(const QColor& colour, const QColor& background) {
    QColor c = colour.toHsl();
    // Darker in small steps of lightness, keeping the hue, until the text contrast is reached.
    for (int i = 0; i < 100 && contrast(c, background) < 4.5; ++i)
        c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(),
                             std::max(0.0f, c.lightnessF() - 0.02f), 1.0f);
    return c.toRgb();
}

PracticeQuestionList PracticeManager::missedQuestions() const {
    PracticeQuestionList out;
    for (const std::shared_ptr<PracticeQuestion>& q : _questions)
        if (q->state == QuestionState::GaveUp)
            out << q;
    return out;
}

// The missed questions must be collected before InitPractice, which sets every state back to
// Unseen. The list is narrowed to them, so choosing another round afterwards repeats only these
// until Start fills the list again.
void PracticeManager::PractiseMissed() {
    const PracticeQuestionList missed = missedQuestions();
    if (missed.isEmpty())
        return;
    _questions = missed;
    InitPractice();
}

void PracticeManager::QuestionsComplete() {
    UpdateCounter();
    PassButton->hide();
    GiveUpButton->hide();
    QPointer<PracticeManager> self(this);
    // The position of a button in this list is the number its callback receives: 0 for more, 1 for
    // done, and 2 for the missed ones. QuestionCompleteAlertHandler depends on this order, so the
    // optional button has to stay last.
    QStringList buttons{loc(app(), QStringLiteral("POPUP_TEST_DONE_MORE")),
                        loc(app(), QStringLiteral("POPUP_TEST_DONE_DONE"))};
    // The letters given up can be practised on their own, at once.
    if (!missedQuestions().isEmpty())
        buttons << loc(app(), QStringLiteral("POPUP_TEST_DONE_MISSED"));
    newDialog()->Show(
        loc(app(), QStringLiteral("POPUP_TEST_DONE_TITLE")), QString(), _questions, buttons,
        [self](int b) {
            if (self)
                self->QuestionCompleteAlertHandler(b);
        },
        app());
    // Escape is done with the quiz; another round is a choice of its own.
    if (m_dialog)
        m_dialog->SetDismissIndex(1);
}

// Any number other than 0 or 2 leaves the quiz, which covers both the done button and a dismissed
// dialog.
void PracticeManager::QuestionCompleteAlertHandler(int buttonIndex) {
    m_dialog = nullptr;
    if (buttonIndex == 0) {
        InitPractice();
        return;
    }
    if (buttonIndex == 2) {
        PractiseMissed();
        return;
    }
    if (AppManager* app = this->app())
        app->ReturnToBookmark();
}

void PracticeManager::OnClickPassButton() {
    if (_questionIndex < 0 || _questionIndex >= _questions.size() || !PassButton->active())
        return;
    const std::shared_ptr<PracticeQuestion>& q = _questions[_questionIndex];
    // An answer on show is final, and the last question left cannot be passed.
    if (isFinal(q->state) || PracticeDrawManagerNode->answered() || !CanPass())
        return;
    // The state is set now, while the move to another question waits for OnDismissAnswer.
    // NextQuestion then finds this one as Passed and can return to it after the unseen ones.
    q->state = QuestionState::Passed;
    // The letter is shown before the next question; Continue moves on.
    PracticeDrawManagerNode->ShowPassedAnswer();
}

// Counts a hint for the current question each time one is opened, so opening the same hint twice
// counts as two. InitPractice sets the count back to zero.
void PracticeManager::showHint(const QString& titleTag, const QString& body) {
    if (_questionIndex >= 0 && _questionIndex < _questions.size())
        _questions[_questionIndex]->hintsUsed += 1;
    QPointer<PracticeManager> self(this);
    newDialog()->Show(loc(app(), titleTag), body, std::nullopt, [self](int) {
        if (self)
            self->m_dialog = nullptr;
    });
}

void PracticeManager::OnClickHintKeywordButton() {
    if (askedLetters().isEmpty() || !HintKeywordButton->interactable())
        return;
    showHint(QStringLiteral("POPUP_HINT_KEYWORD_TITLE"),
             lettersHint([](const CharacterData& cd, int l) { return cd.keywordLoc.value(l); }));
}

// Writes one line for each primitive, with its sprite and its bold name in the primitive's own
// colour. Null entries are skipped, and a letter without primitives gives an empty text.
QString PracticeManager::primitivesHint(const CharacterData& cd, int locIndex) {
    QString body;
    for (const PrimitiveData* p : cd.primitives) {
        if (!p)
            continue;
        body += QStringLiteral("<color=") + RichText::hex(p->color) +
                QStringLiteral("><sprite name=\"") + p->id + QStringLiteral("\" tint=1><b>") +
                p->nameLoc.value(locIndex) + QStringLiteral("</b></color>\n");
    }
    return body;
}

void PracticeManager::OnClickHintPrimitiveButton() {
    if (askedLetters().isEmpty() || !HintPrimitivesButton->interactable())
        return;
    showHint(QStringLiteral("POPUP_HINT_PRIMS_TITLE"),
             lettersHint(&PracticeManager::primitivesHint));
}

void PracticeManager::OnClickHintStoryButton() {
    if (askedLetters().isEmpty())
        return;
    showHint(QStringLiteral("POPUP_HINT_STORY_TITLE"),
             lettersHint([](const CharacterData& cd, int l) { return cd.richStoryLoc.value(l); }));
}

// Once the answer is visible there is nothing left to pass or give up. NextQuestion sets both
// buttons again for the question that follows.
void PracticeManager::OnShowAnswer() {
    PassButton->hide();
    GiveUpButton->hide();
}

// The question just shown must have its new state by now, because NextQuestion decides by the
// states whether to go on or to end the round.
void PracticeManager::OnDismissAnswer() {
    NextQuestion();
}

void PracticeManager::OnClickBookmarkButton() {
    if (AppManager* app = this->app())
        app->ReturnToBookmark();
}

} // namespace sseugi
