/*
 * Runs a drawing quiz for one letter, or for a word written block by block. Init takes a question
 * and opens the surface; a finished drawing goes to the judge, and OnRecognize steps through
 * _testPhase, judging the same strokes against looser patterns until CorrectAnswer or
 * failedAttempt settles them. m_accepting, m_judging and m_answered decide which strokes, verdicts
 * and clicks still count. Pauses and animations are sequences held in QPointers, and they are
 * killed before the state their callbacks would touch is replaced.
 */
#include "practice/PracticeDrawManager.h"

#include "core/LearnerMemory.h"

#include "core/AppManager.h"
#include "core/GlobalSettings.h"
#include "drawing/DrawManager.h"
#include "drawing/DrawingHelpers.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "widgets/AudioManager.h"

#include <cmath>
#include <numbers>

namespace sseugi {

namespace {
// Used until the surface has been given a size by its view.
constexpr float DefaultDrawAreaSize = 600;
constexpr double SlideSeconds = 0.25;
// Counted from the start of the answer sequence, so the Continue prompt comes one second after the
// slide of 0.25 seconds has ended.
constexpr double ContinueAt = 1.25;
constexpr double ShakeSeconds = 0.5;
constexpr double ShakeStrength = 0.1;
constexpr int ShakeVibrations = 10;

using drawing::centre;
using drawing::grey;

// Kills without completing, so callbacks still pending do not run. A sequence that finished by
// itself has been deleted and has emptied the pointer, hence the check.
void killSequence(QPointer<Sequence>& s) {
    if (s)
        s->kill();
    s = nullptr;
}

const QString BrushSprite = QStringLiteral("<sprite name=\"brush\">");
const QString ExclamationSprite = QStringLiteral("<sprite name=\"exclamation\">");
} // namespace

// Builds the child nodes and connects them, with the surface switched off until Init has a
// question. The line limits of 1 are only starting values: Init and startBlock replace them with
// the stroke count of what is asked.
PracticeDrawManager::PracticeDrawManager(const QString& name, Node* parent) : Node(name, parent) {
    Surface = new DrawingSurface;
    Surface->setParent(this);
    Judge = new StrokeJudge(*Surface, this);
    Judge->setMinLines(1);
    Surface->setMaxLines(1);
    Judge->setScoreToAccept(ScoreToAccept);
    // A stroke started over a whole failed drawing starts a new one: none of the old strokes may
    // make up part of the next drawing.
    Surface->setRemoveStrategy(DrawingSurface::ClearAll);
    // The strokes must stay after a failed match, because nextPhase has the same ones judged again
    // with looser patterns.
    Judge->setClearNotRecognizedLines(false);
    Surface->setEnabled(false);
    GuideLineTemplate = new ReferenceStroke(QStringLiteral("GuideLineTemplate"), this);
    GuideLineTemplate->setColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1));
    GuideLineTemplate->hide();
    GuideStrokesGroup = new Node(QStringLiteral("GuideStrokesGroup"), this);
    DrawingFeedbackNode = new sseugi::DrawingFeedback(QStringLiteral("DrawingFeedback"), this);
    ContinueButton = new Node(QStringLiteral("ContinueButton"), this);
    ContinueButton->hide();
    CurStrokeLabel = new LabelNode(QStringLiteral("CurStrokeLabel"), this);
    StrokeCountLabel = new LabelNode(QStringLiteral("StrokeCountLabel"), this);
    ResetButton = new Node(QStringLiteral("ResetButton"), this);
    ResetButton->hide();
    connect(ContinueButton, &Node::clicked, this, &PracticeDrawManager::OnClickContinueButton);
    connect(ResetButton, &Node::clicked, this, &PracticeDrawManager::OnClickResetButton);
    connect(Surface, &DrawingSurface::strokeStarted, this, &PracticeDrawManager::OnDraw);
    connect(Surface, &DrawingSurface::strokeEnded, this, &PracticeDrawManager::OnDrawEnded);
    connect(Judge, &StrokeJudge::recognised, this, &PracticeDrawManager::OnRecognize);
    connect(Judge, &StrokeJudge::recognisingChanged, this,
            &PracticeDrawManager::recognitionStateChanged);
    // A width of zero or less is ignored, so the last usable size stays in force and the guides
    // are not shrunk to nothing.
    connect(Surface, &QQuickItem::widthChanged, this, [this] {
        if (Surface->width() <= 0)
            return;
        _drawAreaSize = float(Surface->width());
        drawing::sizeGuides(GuideLineTemplate, GuideStrokesGroup, _drawAreaSize);
    });
}

// The sequences stop here, before the base class takes down the child nodes that their setters
// move and colour.
PracticeDrawManager::~PracticeDrawManager() {
    killCurSequence();
    killSequence(m_promptClose);
    killSequence(m_answerSequence);
    for (QPointer<Sequence>& s : m_shakes)
        killSequence(s);
}

// May be called again with other buttons: the old give-up button is disconnected first, so that it
// cannot end a question any more and the same button passed twice is not connected twice. The
// other two nodes are kept for ShowDrawPrompt to shake, and any of the three may be null.
void PracticeDrawManager::setQuizButtons(Node* hintPanel, Node* passButton, Node* giveUpButton) {
    if (GiveUpButton)
        disconnect(GiveUpButton, nullptr, this, nullptr);
    HintPanel = hintPanel;
    PassButton = passButton;
    GiveUpButton = giveUpButton;
    if (GiveUpButton)
        connect(GiveUpButton, &Node::clicked, this, &PracticeDrawManager::OnClickGiveUpButton);
}

QString PracticeDrawManager::phaseName(TestPhase phase) {
    switch (phase) {
    case TestPhase::CorrectPosDirOrder:
        return QStringLiteral("CorrectPosDirOrder");
    case TestPhase::CorrectDirOrder:
        return QStringLiteral("CorrectDirOrder");
    case TestPhase::CorrectPos:
        return QStringLiteral("CorrectPos");
    case TestPhase::Correct:
        return QStringLiteral("Correct");
    case TestPhase::OtherPosDirOrder:
        return QStringLiteral("OtherPosDirOrder");
    }
    return {};
}

// Copies the pattern and asks for stroke order and direction in the two DirOrder phases only.
// Position is no part of the copy: LoadGesturePermutations sets it on the judge. The copy's id
// becomes the phase name, so a match in these phases does not name a letter, unlike one in
// OtherPosDirOrder, whose patterns keep their own ids.
recogniser::StrokePattern
PracticeDrawManager::phasePattern(const recogniser::StrokePattern& pattern, TestPhase phase) {
    recogniser::StrokePattern p = pattern;
    const bool strict =
        phase == TestPhase::CorrectPosDirOrder || phase == TestPhase::CorrectDirOrder;
    p.useLinesOrder = strict;
    p.useLinesDirections = strict;
    p.id = phaseName(phase).toStdString();
    return p;
}

void PracticeDrawManager::killCurSequence() {
    killSequence(_curSequence);
}

// The flag changes before the surface does: if switching the surface off ends a stroke,
// OnDrawEnded must already find the flag false and leave that stroke out.
void PracticeDrawManager::setAccepting(bool on) {
    m_accepting = on;
    Surface->setEnabled(on);
}

// Sets m_judging, without which OnRecognize ignores a verdict. The rechecks of nextPhase run while
// m_accepting is false, so they pass through here without effect and the drawing stays under
// judgement until a verdict settles it.
void PracticeDrawManager::recognitionStateChanged() {
    // From the last stroke's end to the verdict no stroke is taken: one drawing, one verdict, and
    // no stroke of the pause is judged with the patterns of a recheck.
    // A stroke short of the whole letter starts a recognition that stops at once: no drawing yet.
    if (Judge->recognising() && m_accepting && Surface->heldStrokeCount() >= _strokeCount) {
        m_judging = true;
        setAccepting(false);
    }
}

// Starts the question at questionIndex. An index out of range, a null question or one with nothing
// to draw is logged and leaves the current question as it was, because the return comes before any
// state is changed. A question with both a letter pattern and a word is asked as a letter.
void PracticeDrawManager::Init(const PracticeQuestionList& questions, int questionIndex) {
    const std::shared_ptr<PracticeQuestion> q =
        questionIndex >= 0 && questionIndex < questions.size() ? questions[questionIndex] : nullptr;
    const bool letter = q && q->characterData && q->characterData->gesturePattern &&
                        !q->characterData->gesturePattern->strokes.empty();
    const bool word = q && !letter && q->word && !q->word->blocks.isEmpty();
    if (!letter && !word) {
        qCInfo(lcApp).noquote() << "PracticeDrawManager: no letter to draw at "
                                << QString::number(questionIndex);
        return;
    }
    // Whatever the previous question left pending must not reach this one.
    killCurSequence();
    killSequence(m_answerSequence);
    setAccepting(false);
    m_judging = false;
    m_answered = false;
    m_questions = questions;
    _curQuestion = q;
    // From here on exactly one of _charData and m_word is set, and the other methods tell a letter
    // from a word by testing m_word. Both, and m_block, must be in place before targetPattern is
    // asked for the stroke count.
    _charData = letter ? q->characterData : nullptr;
    m_word = word ? q->word : nullptr;
    m_block = 0;
    m_blockWritten = false;
    m_blockScores.clear();
    _strokeCount = int(targetPattern().strokes.size());
    _drawAreaSize = Surface->width() > 0 ? float(Surface->width()) : DefaultDrawAreaSize;
    GuideLineTemplate->setSize({_drawAreaSize, _drawAreaSize});

    // Reset before the prompt, since ShowDrawPrompt returns at once while a drawing is under way.
    _curStrokeIndex = 0;
    ShowDrawPrompt();
    StrokeCountLabel->setText(QStringLiteral("/") + QString::number(_strokeCount));
    UpdateStrokeCounter(1);
    ContinueButton->hide();
    DrawingFeedbackNode->setKanaSet(_charData ? _charData->kanaSet : KanaSet::Hangul);
    ResetButton->hide();
    Surface->ClearLines();
    for (PolylineNode* line : Surface->lines())
        line->setColor(PrevStrokeColor);
    clearGuides();
    // Both limits are the exact stroke count, so a drawing is judged as a whole: a letter of three
    // strokes is not complete with two, and a fourth stroke is not part of it.
    Judge->setMinLines(_strokeCount);
    Surface->setMaxLines(_strokeCount);
    Judge->setRecordingContext(_charData ? _charData->kana : m_word->blocks[0].text, -1);
    // The character rule: the whole drawing at once.
    Judge->setFullCharacterRecognition(true);
    if (GlobalSettings* gs = m_services.settings)
        gs->setFullCharacterRecognition(true);

    // Collects the letters of this quiz for the last check, which asks whether the learner wrote
    // one of the others instead. These are copies, so asking for order and direction here leaves
    // the questions' own patterns alone; questions without a letter pattern are skipped.
    _allGesturePatterns.clear();
    for (const std::shared_ptr<PracticeQuestion>& other : questions) {
        if (!other || !other->characterData || !other->characterData->gesturePattern)
            continue;
        recogniser::StrokePattern p = *other->characterData->gesturePattern;
        p.useLinesOrder = true;
        p.useLinesDirections = true;
        _allGesturePatterns.push_back(std::move(p));
    }
    // LoadGesturePermutations reads the phase, so the phase is set first, and strokes are accepted
    // only once the judge has its patterns.
    _testPhase = TestPhase::CorrectPosDirOrder;
    LoadGesturePermutations();
    setAccepting(true);
    playAsked();
    emit stateChanged();
}

// Returns the pattern of the current block or of the letter. The block index is kept within the
// word: with three blocks an index of 3 would give the last one. With nothing to draw the result
// is a static empty pattern, so the reference stays valid and the stroke count is 0.
const StrokePattern& PracticeDrawManager::targetPattern() const {
    static const StrokePattern none;
    if (m_word)
        return m_word->blocks[qBound(0, m_block, int(m_word->blocks.size()) - 1)].pattern;
    return _charData && _charData->gesturePattern ? *_charData->gesturePattern : none;
}

void PracticeDrawManager::playAsked() {
    AudioManager* audio = m_services.audio;
    if (!audio)
        return;
    if (m_word)
        audio->PlayAudioClip(m_word->clip);
    else if (_charData)
        audio->PlayKanaSpeech(_charData->romaji, _charData->kanaSet);
}

// With three blocks and the second being drawn, written is true, false, false. In the pause after
// the second is accepted m_block is still 1 but m_blockWritten is set, so it is true, true, false.
QVariantList PracticeDrawManager::wordBlocks() const {
    QVariantList out;
    if (!m_word)
        return out;
    for (int i = 0; i < m_word->blocks.size(); ++i)
        out << QVariantMap{
            {QStringLiteral("text"), m_word->blocks[i].text},
            {QStringLiteral("written"), i < m_block || (i == m_block && m_blockWritten)},
            {QStringLiteral("current"), i == m_block}};
    return out;
}

int PracticeDrawManager::blockCount() const {
    return m_word ? int(m_word->blocks.size()) : 0;
}

QList<const CharacterData*> PracticeDrawManager::currentLetters() const {
    if (m_word)
        return m_word->blocks[qBound(0, m_block, int(m_word->blocks.size()) - 1)].letters;
    return _charData ? QList<const CharacterData*>{_charData} : QList<const CharacterData*>{};
}

// Does for the next block what Init does for a question, with m_block set first because
// targetPattern depends on it. The attempt count is left alone, so failures in earlier blocks
// still count towards the prompts and the review of the whole word.
void PracticeDrawManager::startBlock(int block) {
    m_block = block;
    m_blockWritten = false;
    _strokeCount = int(targetPattern().strokes.size());
    _curStrokeIndex = 0;
    clearGuides();
    Surface->ClearLines();
    StrokeCountLabel->setText(QStringLiteral("/") + QString::number(_strokeCount));
    UpdateStrokeCounter(1);
    Judge->setMinLines(_strokeCount);
    Surface->setMaxLines(_strokeCount);
    Judge->setRecordingContext(m_word->blocks[block].text, -1);
    _testPhase = TestPhase::CorrectPosDirOrder;
    LoadGesturePermutations();
    m_judging = false;
    setAccepting(true);
    ShowDrawPrompt();
    emit stateChanged();
}

// Sets up the judge for the current phase. The first phase asks for place, order and direction,
// the second drops place, the third asks for place but drops order and direction, and the fourth
// drops all three. The last compares with the other letters of the quiz, in order and direction
// but at any place. It must run after each change of _testPhase or of the block, or the judge
// would go on using the old patterns.
void PracticeDrawManager::LoadGesturePermutations() {
    const StrokePattern& own = targetPattern();
    std::vector<recogniser::StrokePattern> patterns;
    if (_testPhase == TestPhase::OtherPosDirOrder) {
        // The letter asked is left out by id, since the earlier phases have already judged it; a
        // second question with the same letter is left out with it.
        for (const recogniser::StrokePattern& p : _allGesturePatterns)
            if (p.id != own.id)
                patterns.push_back(p);
    } else {
        patterns.push_back(phasePattern(own, _testPhase));
    }
    const bool fixedArea =
        _testPhase == TestPhase::CorrectPosDirOrder || _testPhase == TestPhase::CorrectPos;
    Judge->setFixedArea(fixedArea);
    // Size and place are judged as a teacher judges them, in the frame the learner's own letter
    // sets (in written order at the strictest check, in any order where order is not asked), so a
    // well-formed letter written a little small or off centre is not refused for it; the setting
    // "Strict size and place" keeps the box's own coordinates.
    const GlobalSettings* gs = m_services.settings;
    if (fixedArea && !(gs && gs->strictSizeAndPlace())) {
        std::vector<float> scores;
        // One passing score for each stroke of the letter, in the letter's stroke order, chosen by
        // how many points the stroke has.
        for (const StrokeLine& s : own.strokes)
            scores.push_back(DrawManager::passingScore(int(s.points.size())));
        Judge->setDrawingFrame(own, _testPhase == TestPhase::CorrectPosDirOrder, std::move(scores));
        Judge->setFragmentCheck({});
    } else {
        Judge->clearDrawingFrame();
        // Without the frame, a piece of a stroke drawn for the whole of it is what outOfProportion
        // asks of the strict check; the worker makes it with the attempt.
        Judge->setFragmentCheck(
            _testPhase == TestPhase::CorrectPosDirOrder ? own.strokes : std::vector<StrokeLine>{});
    }
    Judge->setPatterns(std::move(patterns));
    // The strictest check is set before anything is drawn (a new question, block or attempt):
    // its list is prepared on the worker meanwhile. The looser ones follow a verdict at once.
    if (_testPhase == TestPhase::CorrectPosDirOrder)
        Judge->preparePatternsAhead();
}

// Chooses the prompt by the number of failed attempts so far: none gives the plain request, one
// shakes the hint panel, two shake the pass button, and three or more shake the give-up button.
// Only the first prompt has its own text for words. It does nothing once a stroke of the current
// drawing is finished.
void PracticeDrawManager::ShowDrawPrompt() {
    if (_curStrokeIndex != 0)
        return;
    killSequence(m_promptClose);
    // The count lives in the question and Init does not reset it, so a question that is asked
    // again carries on from its earlier attempts.
    const int attempts = _curQuestion->attemptCount;
    QString tag;
    if (attempts <= 0) {
        tag = m_word ? QStringLiteral("PRACTICE_WORD_PROMPT") : QStringLiteral("DRAW_PROMPT_TRY1");
    } else if (attempts == 1) {
        tag = QStringLiteral("DRAW_PROMPT_TRY2");
        shake(HintPanel);
    } else if (attempts == 2) {
        tag = QStringLiteral("DRAW_PROMPT_TRY3");
        shake(PassButton);
    } else {
        tag = QStringLiteral("DRAW_PROMPT_TRY4");
        shake(GiveUpButton);
    }
    m_promptText = BrushSprite + loc(tag);
    DrawingFeedbackNode->Show(m_promptText);
    QPointer<PracticeDrawManager> self(this);
    m_promptClose = new Sequence(this);
    // The close is the prompt's own: a verdict, a success or the Continue text shown since stays.
    m_promptClose
        ->insertCallback(PromptSeconds,
                         [self] {
                             if (!self)
                                 return;
                             const sseugi::DrawingFeedback* f = self->DrawingFeedbackNode;
                             if (f->speechBubble()->active() &&
                                 f->feedbackLabel()->text() == self->m_promptText)
                                 self->DrawingFeedbackNode->Hide();
                         })
        .play();
}

void PracticeDrawManager::shake(Node* target) {
    if (!target)
        return;
    // Finished shakes have left empty pointers behind; without this the list would grow with each
    // prompt.
    m_shakes.removeAll(nullptr);
    // Two shakes of one node would both write its scale, so the older one is dropped. Its closing
    // reset does not run then, but the new shake sets the scale from its own first step.
    for (QPointer<Sequence>& s : m_shakes)
        if (s && s->property("target").value<QObject*>() == target)
            killSequence(s);
    QPointer<Node> t(target);
    auto* seq = new Sequence(this);
    seq->setProperty("target", QVariant::fromValue<QObject*>(target));
    // A punch of the scale that dies away: ten vibrations in half a second.
    seq->append([] { return 0.0; },
                [t](double v) {
                    // The swing shrinks as v goes from 0 to 1. At v = 0.025 the sine reaches its
                    // first peak and the scale is 1 + 0.1 * 0.975 = 1.0975; at v = 1 the swing is
                    // 0, so the motion ends at the normal size.
                    if (t)
                        t->setScaleX(1.0 +
                                     ShakeStrength * (1.0 - v) *
                                         std::sin(2 * std::numbers::pi * ShakeVibrations * v));
                },
                1.0, ShakeSeconds, QEasingCurve::Linear)
        .appendCallback([t] {
            if (t)
                t->setScaleX(1.0);
        })
        .play();
    m_shakes << seq;
}

// The signal is sent only when the number shown really changes, so callers may set the same number
// again freely.
void PracticeDrawManager::UpdateStrokeCounter(int k) {
    const QString text = QString::number(k);
    if (CurStrokeLabel->text() == text)
        return;
    CurStrokeLabel->setText(text);
    emit strokeNumberShown();
}

// Killing _curSequence matters when a stroke begins during the pause after a failed attempt: the
// pending callback would otherwise clear the surface under the new stroke and bring the prompt
// back. The old strokes are then removed by the ClearAll strategy set in the constructor.
void PracticeDrawManager::OnDraw() {
    qCDebug(lcApp).noquote() << "OnDraw";
    killCurSequence();
    DrawingFeedbackNode->Hide();
    if (PolylineNode* line = Surface->lines().value(_curStrokeIndex))
        line->setColor(CurStrokeColor);
    if (_curStrokeIndex == 0)
        UpdateStrokeCounter(1);
    ResetButton->hide();
}

void PracticeDrawManager::OnDrawEnded() {
    qCDebug(lcApp).noquote() << "OnDrawEnded";
    // A stroke cut short by the surface being switched off is not part of a drawing.
    if (!m_accepting)
        return;
    if (_curStrokeIndex >= _strokeCount - 1)
        return; // the surface holds the whole drawing and recognises it
    if (PolylineNode* line = Surface->lines().value(_curStrokeIndex))
        line->setColor(PrevStrokeColor);
    // The index counts finished strokes from 0 and the label shows the stroke to draw next. With
    // three strokes the first end gives index 1 and label 2, the second gives index 2 and label 3,
    // and the third returns above, leaving the rest to the judge.
    _curStrokeIndex += 1;
    UpdateStrokeCounter(_curStrokeIndex + 1);
    ResetButton->show();
    emit stateChanged();
}

// A match at a looser check names the mistake, because the stricter checks before it have failed.
// A letter written in the wrong order but in the right place fails the first two phases and
// matches CorrectPos, so the message is about order or direction. A match on CorrectDirOrder
// leaves size or place as the fault. A failed check moves on to the next one, except at the last,
// where nothing matched at all.
void PracticeDrawManager::OnRecognize(const RecognitionResult& rr) {
    // Only the drawing taken for this question is judged, once.
    if (!m_judging || m_answered || !_curQuestion)
        return;
    qCInfo(lcApp).noquote() << "OnRecognise " + phaseName(_testPhase) + " " +
                                   (rr.matched() ? rr.patternId() : QStringLiteral("-")) + " " +
                                   QString::number(rr.score());
    const bool matched = rr.matched();
    switch (_testPhase) {
    case TestPhase::CorrectPosDirOrder:
        if (!matched)
            nextPhase();
        else if (outOfProportion()) // nor a piece of a stroke for the whole of it
            failedAttempt(loc(QStringLiteral("DRAW_TEST_MISS_SIZEPOS")));
        else
            CorrectAnswer(rr);
        return;
    case TestPhase::CorrectDirOrder:
        if (matched)
            failedAttempt(loc(QStringLiteral("DRAW_TEST_MISS_SIZEPOS")));
        else
            nextPhase();
        return;
    case TestPhase::CorrectPos:
    case TestPhase::Correct:
        if (matched)
            failedAttempt(loc(QStringLiteral("DRAW_TEST_MISS_ORDERDIR")));
        else
            nextPhase();
        return;
    case TestPhase::OtherPosDirOrder:
        if (matched) {
            // In this phase the pattern id is a letter's own id, so it can be looked up; if no
            // letter is found, the name in the message stays empty.
            const CharacterData* other = quizCharacter(rr.patternId());
            const QString name =
                other ? other->kana + QStringLiteral(" / ") + other->displayName() : QString();
            failedAttempt(loc(QStringLiteral("DRAW_TEST_MISS_WRONG"))
                              .replace(QStringLiteral("<CHAR>"), name));
        } else {
            failedAttempt(loc(QStringLiteral("DRAW_MISS_NO_MATCH")));
        }
        return;
    }
}

// Asked after a match at the strictest check, for which LoadGesturePermutations has set up either
// the drawing frame or the fragment check, never both. The branch reads the result of whichever is
// in use; a negative stroke index means that no stroke is out of proportion.
bool PracticeDrawManager::outOfProportion() const {
    // In the letter's frame a stroke that the drawing phase would call too long, too short or out
    // of its place against the others is a size or position error, though the whole letter
    // scores well.
    if (Judge->drawingFrame())
        return Judge->lastOutOfProportion() >= 0;
    return Judge->lastHasFragment();
}

// Searches the questions of this quiz first and then asks the app. The result is null when the
// quiz does not have the letter and there is no app to ask.
const CharacterData* PracticeDrawManager::quizCharacter(const QString& patternId) const {
    const std::string id = patternId.toStdString();
    for (const std::shared_ptr<PracticeQuestion>& q : m_questions)
        if (q && q->characterData && q->characterData->gesturePattern &&
            q->characterData->gesturePattern->id == id)
            return q->characterData;
    AppManager* app = m_services.app;
    return app ? app->GetCharacter(patternId) : nullptr;
}

void PracticeDrawManager::nextPhase() {
    // A block is not one of the quiz's letters: past the loosest check nothing else is asked.
    if (m_word && _testPhase == TestPhase::Correct) {
        failedAttempt(loc(QStringLiteral("DRAW_MISS_NO_MATCH")));
        return;
    }
    // Relies on the phases being declared in the order of the checks, with OtherPosDirOrder last:
    // OnRecognize ends that phase in a failed attempt whatever the verdict, so the value never
    // goes past the end.
    _testPhase = TestPhase(int(_testPhase) + 1);
    LoadGesturePermutations();
    emit stateChanged();
    // Comes last, because the verdict it leads to is read by OnRecognize against the new phase and
    // must come from the new patterns.
    Judge->RecheckHeldStrokes();
}

void PracticeDrawManager::failedAttempt(const QString& message) {
    m_judging = false;
    DrawingFeedbackNode->Show(ExclamationSprite + message);
    ResetForNextAttempt();
    emit stateChanged();
}

// Strokes are accepted again at once, while the failed drawing and its message stay visible for
// FailedAttemptPause. If the learner waits, the callback clears the surface and shows the prompt
// for the raised attempt count; if a stroke starts sooner, OnDraw cancels the callback.
void PracticeDrawManager::ResetForNextAttempt() {
    _curStrokeIndex = 0;
    _curQuestion->attemptCount += 1;
    _testPhase = TestPhase::CorrectPosDirOrder;
    LoadGesturePermutations();
    setAccepting(true);
    // One pause at a time: an earlier one must not cut this one short.
    killCurSequence();
    QPointer<PracticeDrawManager> self(this);
    _curSequence = new Sequence(this);
    _curSequence
        ->insertCallback(FailedAttemptPause,
                         [self] {
                             if (!self)
                                 return;
                             self->DrawingFeedbackNode->Hide();
                             self->Surface->ClearLines();
                             self->ShowDrawPrompt();
                             self->UpdateStrokeCounter(1);
                         })
        .play();
}

// The loop ends only because destroy takes the node out of children() at once; a deferred removal
// would keep it running for ever.
void PracticeDrawManager::clearGuides() {
    while (!GuideStrokesGroup->children().isEmpty())
        GuideStrokesGroup->children().last()->destroy();
}

// Adds stroke i of the letter or current block as a copy of the hidden template, which is shown
// just for the copying. i must be below the pattern's stroke count; both callers loop up to
// _strokeCount, which was taken from the same pattern.
ReferenceStroke* PracticeDrawManager::addAnswerStroke(int i, const QColor& color) {
    GuideLineTemplate->show();
    auto* g = showCopyOf(*GuideLineTemplate, GuideStrokesGroup);
    GuideLineTemplate->hide();
    g->setName(QStringLiteral("Stroke") + QString::number(i));
    g->setPoints(toQPoints(targetPattern().strokes[size_t(i)]));
    g->setColor(color);
    g->setSize({_drawAreaSize, _drawAreaSize});
    return g;
}

// Accepts the drawing. For a word with blocks left it keeps the block's score, shows a short
// message and starts the next block after a pause; the question itself stays open. Only a letter
// or the last block goes on to the score, the review and the answer animation.
void PracticeDrawManager::CorrectAnswer(const RecognitionResult& rr) {
    m_judging = false;
    if (m_word) {
        m_blockScores << rr.score();
        if (m_block + 1 < m_word->blocks.size()) {
            // The block is written: it joins the small ones above, and the next takes the box.
            setAccepting(false);
            DrawingFeedbackNode->Show(
                loc(QStringLiteral("PRACTICE_WORD_BLOCK_DONE"))
                    .replace(QStringLiteral("<N>"), QString::number(m_block + 1))
                    .replace(QStringLiteral("<TEXT>"), m_word->blocks[m_block].text));
            // The next index is fixed now and handed to the callback, while m_block stays on the
            // finished block during the pause. Giving up or passing in that time kills
            // _curSequence through ShowAnswer, so no new block starts over a shown answer.
            const int next = m_block + 1;
            m_blockWritten = true; // the small boxes show it written at once
            emit stateChanged();
            QPointer<PracticeDrawManager> self(this);
            killCurSequence();
            _curSequence = new Sequence(this);
            _curSequence
                ->insertCallback(BlockPauseSeconds,
                                 [self, next] {
                                     if (self)
                                         self->startBlock(next);
                                 })
                .play();
            return;
        }
    }
    float score = rr.score();
    // A word's score is the mean of its blocks: 0.9, 0.8 and 0.7 give 0.8.
    if (m_word) {
        score = 0;
        for (float s : m_blockScores)
            score += s;
        score /= float(m_blockScores.size());
    }
    // The order matters: ShowSuccess is handed the question with its score already set and returns
    // the points gained, and recordReview then reads both the points and the state.
    _curQuestion->matchScore = score;
    m_blockWritten = m_word != nullptr;
    _curQuestion->expGain = DrawingFeedbackNode->ShowSuccess(*_curQuestion);
    _curQuestion->state = QuestionState::Correct;
    recordReview();
    m_answered = true;
    setAccepting(false);
    ResetButton->hide();
    emit OnShowAnswer();
    emit stateChanged();

    killSequence(m_answerSequence);
    auto* seq = new Sequence(this);
    m_answerSequence = seq;
    const double a = _drawAreaSize;
    for (int i = 0; i < _strokeCount; ++i) {
        ReferenceStroke* g = addAnswerStroke(i, GuideLineTemplate->color());
        PolylineNode* d = Surface->lines().value(i);
        const QPointF c2 = centre(g->points());
        // Without a drawn line for this stroke both centres are the same, so the reference stroke
        // starts at home and does not move.
        const QPointF c1 = d ? centre(d->points()) : c2;
        const QPointF home = g->anchoredPosition();
        // Each reference stroke starts over the learner's own stroke and slides to its right
        // place. Points are fractions of the area: with a side of 600, a drawn centre at x 0.6 and
        // a reference centre at 0.5, it starts 60 to the right.
        g->setAnchoredPosition(home + QPointF(a * (c1.x() - c2.x()), a * (c1.y() - c2.y())));
        QPointer<ReferenceStroke> gp(g);
        if (d)
            drawing::fadeOut(*seq, 0, d, SlideSeconds);
        // Holds the colour the stroke has when its tween begins, which the getter stores and the
        // setter scales by 1 - t down to black: a grey of 0.5 is 0.25 at t = 0.5. It is shared
        // because both functions outlive this turn of the loop.
        auto from = std::make_shared<QColor>();
        seq->insert(
            0,
            [gp, from] {
                if (gp)
                    *from = gp->color();
                return 0.0;
            },
            [gp, from](double t) {
                if (gp)
                    gp->setColor(QColor::fromRgbF(float(from->redF() * (1 - t)),
                                                  float(from->greenF() * (1 - t)),
                                                  float(from->blueF() * (1 - t)), 1));
            },
            1.0, SlideSeconds, Sequence::defaultEase());
        drawing::slideTo(*seq, 0, g, home, SlideSeconds);
    }
    playAsked();
    QPointer<PracticeDrawManager> self(this);
    seq->insertCallback(ContinueAt, [self] {
        if (!self)
            return;
        self->DrawingFeedbackNode->Show(self->m_word
                                            ? self->wordText(QStringLiteral("PRACTICE_WORD_RIGHT"))
                                            : self->loc(QStringLiteral("DRAW_CONTINUE_PROMPT")));
        self->ContinueButton->show();
    });
    seq->play();
}

// Starting over by hand counts as an attempt, just as a failed drawing does, but the surface is
// cleared at once with no pause. It is refused while a drawing is being judged, whose verdict
// would otherwise fall on an empty surface.
void PracticeDrawManager::OnClickResetButton() {
    if (!_curQuestion || m_answered || m_judging)
        return;
    killCurSequence();
    _curStrokeIndex = 0;
    _curQuestion->attemptCount += 1;
    _testPhase = TestPhase::CorrectPosDirOrder;
    LoadGesturePermutations();
    setAccepting(true);
    DrawingFeedbackNode->Hide();
    Surface->ClearLines();
    ShowDrawPrompt();
    UpdateStrokeCounter(1);
    ResetButton->hide();
    emit stateChanged();
}

void PracticeDrawManager::OnClickGiveUpButton() {
    // Once the answer is on show nothing turns it into another: not a second give-up, not the
    // shown answer traced over.
    if (!_curQuestion || m_answered)
        return;
    // Set before recordReview, which reads the state to record the letter or word as given up and
    // to grant no points.
    _curQuestion->state = QuestionState::GaveUp;
    recordReview();
    ShowAnswer(QStringLiteral("PRACTICE_GAVE_UP_ANSWER"));
}

// Reports the result to the learner's memory, for a correct answer and for giving up. A question
// passed earlier and answered correctly later is still recorded as given up, yet it carries the
// points gained. Without a memory service nothing is recorded.
void PracticeDrawManager::recordReview() {
    if (!m_services.memory || !_curQuestion || (!_charData && !m_word))
        return;
    memory::Attempt a;
    // A letter seen before it was written (passed, then asked again) was not recalled.
    a.gaveUp = _curQuestion->state == QuestionState::GaveUp || _curQuestion->answerShown;
    a.hintUsed = _curQuestion->hintsUsed > 0;
    a.retriedStrokes = _curQuestion->attemptCount;
    const int xp = _curQuestion->state == QuestionState::Correct ? _curQuestion->expGain : 0;
    if (m_word)
        m_services.memory->reviewWord(KanaSet::Hangul, m_word->hangul, a, xp);
    else
        m_services.memory->reviewLetter(*_charData, a, xp);
}

// Records no review by itself: the flag stays with the question, and recordReview takes it into
// account when the question is later answered.
void PracticeDrawManager::ShowPassedAnswer() {
    if (!_curQuestion || m_answered)
        return;
    _curQuestion->answerShown = true;
    ShowAnswer(QStringLiteral("PRACTICE_PASSED_ANSWER"));
}

QString PracticeDrawManager::answerText(const Localisation* localisation, const QString& tag,
                                        const CharacterData& cd) {
    return drawing::loc(localisation, tag)
        .replace(QStringLiteral("<CHAR>"), cd.kana)
        .replace(QStringLiteral("<ROMAJI>"), cd.displayName());
}

// Closes the question and writes out the answer. All pending sequences are killed first, so that
// no prompt, clearing of the surface or next block comes over it. For a word the text names the
// whole word, but only the strokes of the current block are drawn. Unlike after a correct drawing,
// Continue can be clicked at once.
void PracticeDrawManager::ShowAnswer(const QString& tag) {
    m_answered = true;
    m_judging = false;
    setAccepting(false);
    killCurSequence();
    killSequence(m_promptClose);
    killSequence(m_answerSequence);
    Surface->ClearLines();
    clearGuides();
    ResetButton->hide();
    ContinueButton->show();
    DrawingFeedbackNode->Show(m_word ? wordText(tag == QLatin1String("PRACTICE_PASSED_ANSWER")
                                                    ? QStringLiteral("PRACTICE_WORD_PASSED")
                                                    : QStringLiteral("PRACTICE_WORD_GAVE_UP"))
                                     : answerText(m_services.localisation, tag, *_charData));
    playAsked();
    // The strokes come one after another, in their order, each in its grey: the letter is
    // written before the learner's eyes.
    auto* seq = new Sequence(this);
    m_answerSequence = seq;
    for (int i = 0; i < _strokeCount; ++i) {
        // The stroke starts fully transparent and its tween raises only the alpha, so the strokes
        // still to come cannot be seen before their turn. Each one starts when the one before it
        // is complete: the third begins after two stroke lengths.
        QColor c = grey(DrawManager::guideGrey(i, _strokeCount));
        c.setAlphaF(0);
        QPointer<ReferenceStroke> gp(addAnswerStroke(i, c));
        seq->insert(
            AnswerStrokeSeconds * i, [] { return 0.0; },
            [gp](double a) {
                if (!gp)
                    return;
                QColor k = gp->color();
                k.setAlphaF(float(a));
                gp->setColor(k);
            },
            1.0, AnswerStrokeSeconds, Sequence::defaultEase());
    }
    seq->play();
    emit OnShowAnswer();
    emit stateChanged();
}

void PracticeDrawManager::OnClickReplayButton() {
    if (m_word)
        playAsked();
    else
        drawing::playLetter(m_services.audio, _charData, false);
}

void PracticeDrawManager::OnClickSlowReplayButton() {
    drawing::playLetter(m_services.audio, _charData, true);
}

QString PracticeDrawManager::letterName() const {
    // The letter asked is not written out before it is answered: the sound buttons name the
    // romanisation only, as the prompt does.
    // A word is named by its meaning: its syllables are what the learner writes.
    if (m_word)
        return m_word->meaningLoc.value(m_services.app ? m_services.app->LocIndex() : 0);
    return _charData ? _charData->displayName() : QString();
}

// Empty when a letter is asked. The block number counts from 1, and without an app the meaning at
// index 0 is used.
QString PracticeDrawManager::wordText(const QString& tag) const {
    if (!m_word)
        return {};
    return loc(tag)
        .replace(QStringLiteral("<WORD>"), m_word->hangul)
        .replace(QStringLiteral("<ROMAJA>"), m_word->romaja)
        .replace(QStringLiteral("<MEANING>"),
                 m_word->meaningLoc.value(m_services.app ? m_services.app->LocIndex() : 0))
        .replace(QStringLiteral("<N>"), QString::number(m_block + 1));
}

void PracticeDrawManager::OnClickContinueButton() {
    // The button is hidden before the signal goes out, so a second click on the same answer is
    // dropped here and the answer is dismissed once.
    if (!ContinueButton->active())
        return;
    ContinueButton->hide();
    emit OnDismissAnswer();
}

// Takes the services, whereas Init takes a question. It belongs before the first Init, which
// already uses the settings, the sound and the translated texts.
void PracticeDrawManager::init(const Services& services) {
    m_services = services;
    DrawingFeedbackNode->setLocalisation(services.localisation);
}

QString PracticeDrawManager::loc(const QString& tag) const {
    return drawing::loc(m_services.localisation, tag);
}

} // namespace sseugi
