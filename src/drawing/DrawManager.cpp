/*
 * Runs the writing practice of one character: repetitions with guides, then repetitions from
 * memory, one stroke at a time. Init shows the prompt, the continue button starts NextRep, and
 * NextRep and NextStroke call each other until AllRepsComplete opens the closing dialog. A drawn
 * stroke goes from the surface to the judge, and OnRecognize sends the verdict to
 * DrewCorrectStroke or refuseStroke. m_accepting says whether a stroke may be drawn and m_judging
 * whether a verdict is awaited, and both must change in step. Timed effects run as sequences,
 * which are killed before the state they touch is reset.
 */
#include "drawing/DrawManager.h"

#include "core/LearnerMemory.h"

#include "core/Flow.h"
#include "core/GlobalSettings.h"
#include "drawing/DrawingHelpers.h"
#include "platform/Log.h"
#include "platform/Sequence.h"
#include "widgets/AlertDialog.h"
#include "widgets/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace sseugi {

namespace {
// Used until the surface has been given a size by its view.
constexpr float DefaultDrawAreaSize = 600;
// The same grey as guideGrey gives the last stroke of a letter (50/255), so a finished letter can
// be brought to one even colour.
const QColor DarkestGrey = QColor::fromRgbF(50 / 255.0, 50 / 255.0, 50 / 255.0, 1);

using drawing::centre;
using drawing::grey;

// A colour tween from the node's colour at the tween's start to `to`.
template <typename N>
void tweenColor(Sequence& seq, double at, N* node, const QColor& to, double seconds) {
    // The node may be destroyed while the tween is pending, so both steps check the pointer. The
    // start colour is shared between them because the first writes it and the second reads it.
    QPointer<N> n(node);
    auto from = std::make_shared<QColor>();
    // The tween itself runs from 0 to 1 and each channel is mixed by hand: a channel going from
    // 1.0 to 0.2 stands at 0.6 when t is 0.5. Alpha is mixed too, so a half-faded node ends at the
    // alpha of the target.
    seq.insert(
        at,
        [n, from] {
            if (n)
                *from = n->color();
            return 0.0;
        },
        [n, from, to](double t) {
            if (!n)
                return;
            n->setColor(
                QColor::fromRgbF(float(from->redF() + (to.redF() - from->redF()) * t),
                                 float(from->greenF() + (to.greenF() - from->greenF()) * t),
                                 float(from->blueF() + (to.blueF() - from->blueF()) * t),
                                 float(from->alphaF() + (to.alphaF() - from->alphaF()) * t)));
        },
        1.0, seconds, Sequence::defaultEase());
}
} // namespace

// Builds the nodes and wires them up without starting anything: the surface stays disabled until
// NextStroke accepts input. The stage is made last of the parts because it is handed the surface,
// the feedback node and both arrow nodes.
DrawManager::DrawManager(const QString& name, Node* parent) : Node(name, parent) {
    Surface = new DrawingSurface;
    Surface->setParent(this);
    Judge = new StrokeJudge(*Surface, this);
    // The judge needs one line and the surface holds at most one, so a verdict is about a single
    // stroke.
    Judge->setMinLines(1);
    Surface->setMaxLines(1);
    Surface->setEnabled(false);
    GuideLineTemplate = new ReferenceStroke(QStringLiteral("GuideLineTemplate"), this);
    GuideLineTemplate->hide();
    GuideStrokesGroup = new Node(QStringLiteral("GuideStrokesGroup"), this);
    DrawingFeedbackNode = new sseugi::DrawingFeedback(QStringLiteral("DrawingFeedback"), this);
    CompletedRepCounter = new GraphicalCounter(QStringLiteral("CompletedRepCounter"), this);
    StrokeNumPanel = new Node(QStringLiteral("StrokeNumPanel"), this);
    CurStrokeLabel = new LabelNode(QStringLiteral("CurStrokeLabel"), StrokeNumPanel);
    StrokeCountLabel = new LabelNode(QStringLiteral("StrokeCountLabel"), StrokeNumPanel);
    ContinueButton = new Node(QStringLiteral("ContinueButton"), this);
    connect(ContinueButton, &Node::clicked, this, &DrawManager::OnClickContinueButton);
    UndoButton = new Node(QStringLiteral("UndoButton"), this);
    UndoButton->hide();
    connect(UndoButton, &Node::clicked, this, &DrawManager::OnClickUndoButton);
    ClearButton = new Node(QStringLiteral("ClearButton"), this);
    ClearButton->hide();
    connect(ClearButton, &Node::clicked, this, &DrawManager::OnClickClearButton);
    DirectionArrow = new PolylineNode(QStringLiteral("DirectionArrow"), this);
    DirectionArrow->hide();
    DirectionArrowHead = new PolylineNode(QStringLiteral("DirectionArrowHead"), DirectionArrow);
    m_stage = std::make_unique<StrokeStage>(this, Surface, DrawingFeedbackNode, DirectionArrow,
                                            DirectionArrowHead);
    connect(Surface, &DrawingSurface::strokeStarted, this, &DrawManager::OnDraw);
    connect(Judge, &StrokeJudge::recognised, this, &DrawManager::OnRecognize);
    connect(Judge, &StrokeJudge::recognisingChanged, this, &DrawManager::recognitionStateChanged);
    // The view lays the area out after the scene has started the phase: the guides follow.
    connect(Surface, &QQuickItem::widthChanged, this, [this] {
        // A width of zero means the layout has not happened yet; taking it would shrink the guides
        // to nothing, so the size set before is kept.
        if (Surface->width() <= 0)
            return;
        _drawAreaSize = float(Surface->width());
        drawing::sizeGuides(GuideLineTemplate, GuideStrokesGroup, _drawAreaSize);
    });
}

// The dialog is not destroyed here and may still be answered later, so its callback is replaced by
// one that does nothing.
DrawManager::~DrawManager() {
    killPendingSteps();
    if (m_dialog)
        m_dialog->SetCallback([](int) {});
}

// Child k of the group is the guide of stroke k, because NextRep empties the group and NextStroke
// appends one guide per stroke. Gives null outside that range, for example at index -1 before the
// first stroke, so callers must check.
ReferenceStroke* DrawManager::guide(int k) const {
    const QList<Node*>& c = GuideStrokesGroup->children();
    return k >= 0 && k < c.size() ? qobject_cast<ReferenceStroke*>(c[k]) : nullptr;
}

// Brightness of guide i out of n, from light for the first stroke to 50/255 for the last. Up to
// four strokes go in steps of 50: n = 3 gives 150, 100, 50. With more strokes that would start too
// bright, so 200 to 50 is divided evenly: n = 5 gives 200, 162.5, 125, 87.5, 50. The division by n
// - 1 is reached only when n is above 4.
double DrawManager::guideGrey(int i, int n) {
    if (n > 4)
        return (200.0 - 150.0 * double(i) / double(n - 1)) / 255.0;
    return double((n - i) * 50) / 255.0;
}

// The more points a stroke has, the lower the score it needs: 0.87 at 2 points or fewer, 0.82 at
// 20 or more, linear in between, so 11 points need 0.845.
float DrawManager::passingScore(int pointCount) {
    const int m = std::clamp(pointCount, 2, 20);
    const float span = 0.87f - 0.82f;
    return 0.87f - span * float(m - 2) / 18.0f;
}

// Splits an id made by oneStroke: "12_DirNG" gives stroke 12 and suffix "DirNG". An id with no
// "_", with nothing before it, or with something other than a non-negative number there gives no
// value.
std::optional<DrawManager::PatternId> DrawManager::parsePatternId(const QString& id) {
    // The index runs up to the "_": a letter may have ten strokes or more.
    const qsizetype bar = id.indexOf(QLatin1Char('_'));
    if (bar <= 0)
        return std::nullopt;
    bool ok = false;
    const int k = id.left(bar).toInt(&ok);
    if (!ok || k < 0)
        return std::nullopt;
    return PatternId{k, id.mid(bar + 1)};
}

// Cuts one stroke out of the letter as a pattern of its own, whose id carries the stroke index and
// the suffix. The index must be valid, as it is not checked.
recogniser::StrokePattern DrawManager::oneStroke(const recogniser::StrokePattern& pattern,
                                                 int stroke, bool reversed, const QString& suffix) {
    recogniser::StrokePattern p;
    p.useLinesOrder = pattern.useLinesOrder;
    // Direction must count here, or a stroke and its reversed copy would match equally well and
    // "_OK" could not be told from "_DirNG".
    p.useLinesDirections = true;
    p.strokes = {pattern.strokes[size_t(stroke)]};
    if (reversed)
        std::reverse(p.strokes[0].points.begin(), p.strokes[0].points.end());
    p.id = (QString::number(stroke) + suffix).toStdString();
    return p;
}

// Two patterns per stroke, forward and reversed, for the whole letter: three strokes give "0_OK",
// "0_DirNG", "1_OK", "1_DirNG", "2_OK", "2_DirNG". The strokes not due are included so that a
// stroke drawn out of turn can be named in the feedback.
std::vector<recogniser::StrokePattern>
DrawManager::strokePatterns(const recogniser::StrokePattern& pattern) {
    std::vector<recogniser::StrokePattern> out;
    out.reserve(pattern.strokes.size() * 2);
    for (int i = 0; i < int(pattern.strokes.size()); ++i) {
        out.push_back(oneStroke(pattern, i, false, QStringLiteral("_OK")));
        out.push_back(oneStroke(pattern, i, true, QStringLiteral("_DirNG")));
    }
    return out;
}

Sequence* DrawManager::newStep() {
    return m_stage->newStep();
}

// Stops every step the stage has made, which includes _curSequence since it comes from newStep;
// the pointer is cleared so that nothing uses it afterwards.
void DrawManager::killPendingSteps() {
    m_stage->killSteps();
    _curSequence = nullptr;
}

// Stops only the sequence of the last refused stroke and leaves other steps, such as a guide
// fading in, running.
void DrawManager::killCurSequence() {
    if (_curSequence)
        _curSequence->kill();
    _curSequence = nullptr;
}

// The one place where input is turned on or off. The flag is set before the buttons are updated
// because they read it.
void DrawManager::setAccepting(bool on) {
    m_accepting = on;
    Surface->setEnabled(on);
    updateTakeBackButtons();
}

// The buttons are visible throughout a repetition but can be pressed only at certain moments. Must
// be called after a change of the repetition, the stroke index, m_accepting, m_dialog or the
// refused stroke.
void DrawManager::updateTakeBackButtons() {
    const bool writing = _charData && _curRep >= 0 && _curRep < GuidedReps + GuidelessReps;
    UndoButton->setActive(writing);
    ClearButton->setActive(writing);
    // Only while a stroke may be drawn: not during a verdict, a slide, a dialog or between
    // repetitions, when a take-back would race the step that follows.
    const bool free = writing && m_accepting && !m_dialog;
    // There is something to take back when a stroke has been accepted in this repetition or a
    // refused one is still showing.
    const bool something = _curStrokeIndex > 0 || m_stage->refused();
    UndoButton->setInteractable(free && something);
    ClearButton->setInteractable(free && something);
}

void DrawManager::recognitionStateChanged() {
    // A stroke taken is judged before another may be drawn, so no stroke gets two verdicts.
    if (Judge->recognising() && m_accepting) {
        // Marks that a verdict is due; OnRecognize drops a result that comes without this mark.
        m_judging = true;
        setAccepting(false);
    }
}

// Resets everything to the prompt of a new character. A character without a stroke pattern is
// turned down before anything is touched, so the state before the call stays.
void DrawManager::Init(const CharacterData* cd) {
    if (!cd || !cd->gesturePattern) {
        qCInfo(lcApp).noquote() << "DrawManager: no character to draw";
        return;
    }
    // Whatever the previous character left pending must not reach this one.
    killPendingSteps();
    // m_dialog is cleared and the callback replaced before the click, so closing the old dialog
    // cannot run the answer code of the previous character.
    if (AlertDialog* d = m_dialog.data()) {
        m_dialog = nullptr;
        d->SetCallback([](int) {});
        d->OnClickButton(nullptr);
    }
    setAccepting(false);
    // A verdict still on its way for the previous character is then ignored by OnRecognize.
    m_judging = false;
    restoreInk();
    hideArrow();
    Surface->ClearLines();
    _curStrokeIndex = -1;
    _curConsecFailures = 0;

    _charData = cd;
    _strokeCount = int(cd->gesturePattern->strokes.size());
    Judge->setLetter(*cd->gesturePattern);
    m_accepted.clear();
    _drawAreaSize = Surface->width() > 0 ? float(Surface->width()) : DefaultDrawAreaSize;
    GuideLineTemplate->setSize({_drawAreaSize, _drawAreaSize});
    DrawingFeedbackNode->Hide();
    DrawingFeedbackNode->setKanaSet(cd->kanaSet);
    Judge->setMinLines(1);
    Surface->setMaxLines(1);
    // The stroke rule: every aspect of a stroke must be good.
    Judge->setFullCharacterRecognition(false);
    if (GlobalSettings* gs = m_services.settings)
        gs->setFullCharacterRecognition(false);
    _expTotalGained = 0;
    // -1 means the prompt is showing and no repetition has begun; OnClickContinueButton and
    // updateTakeBackButtons rely on it.
    _curRep = -1;
    CompletedRepCounter->setCounterMax(GuidedReps + GuidelessReps);
    CompletedRepCounter->setCounterValue(0);
    StrokeCountLabel->setText(QStringLiteral("/") + QString::number(_strokeCount));
    StrokeNumPanel->hide();
    CompletedRepCounter->Hide();
    ContinueButton->hide();
    showPrompt();
    updateTakeBackButtons();
    emit stateChanged();
}

// Starts in the middle of the practice without the prompt. A negative repetition leaves the prompt
// that Init has shown.
void DrawManager::Resume(const CharacterData* cd, int rep, int exp) {
    Init(cd);
    if (_charData != cd || rep < 0)
        return;
    ContinueButton->hide();
    ClearGuideGroup();
    // One less than wanted, because NextRep adds one. A number past the end is brought back to the
    // last repetition, so resuming does not open the closing dialog at once.
    _curRep = std::min(rep, GuidedReps + GuidelessReps - 1) - 1;
    NextRep();
    // Set after Init, which puts the total back to 0.
    _expTotalGained = exp;
    StrokeNumPanel->show();
    CompletedRepCounter->Show();
}

// Shows the whole letter at once, its guides shaded by stroke order. These copies are cleared
// before the first repetition, which makes its guides one by one.
void DrawManager::showPrompt() {
    ClearGuideGroup();
    ContinueButton->show();
    DrawingFeedbackNode->Show(loc(QStringLiteral("DRAW_START_PROMPT")));
    GuideLineTemplate->show();
    for (int i = 0; i < _strokeCount; ++i) {
        auto* g = showCopyOf(*GuideLineTemplate, GuideStrokesGroup);
        g->setName(QStringLiteral("Stroke") + QString::number(i));
        g->setPoints(toQPoints(_charData->gesturePattern->strokes[size_t(i)]));
        g->setColor(grey(guideGrey(i, _strokeCount)));
    }
    GuideLineTemplate->hide();
}

void DrawManager::ClearGuideGroup() {
    // The loop ends only because destroy takes the node out of the children at once; a delayed
    // removal would make it run for ever.
    while (!GuideStrokesGroup->children().isEmpty())
        GuideStrokesGroup->children().last()->destroy();
}

void DrawManager::OnClickContinueButton() {
    if (!_charData || !ContinueButton->active())
        return;
    ContinueButton->hide();
    // After a repetition the stroke index still stands on the last stroke, so NextStroke steps
    // past the end and moves on to the next repetition: with 3 strokes it goes from 2 to 3.
    if (_curRep != -1) {
        NextStroke();
        return;
    }
    ClearGuideGroup();
    NextRep();
    StrokeNumPanel->show();
    CompletedRepCounter->Show();
}

// Steps to the next repetition, or to the closing dialog when all are done. To run a particular
// repetition, callers set _curRep to one less first.
void DrawManager::NextRep() {
    _curRep += 1;
    m_attempt = {};
    emit stateChanged();
    if (_curRep >= GuidedReps + GuidelessReps) {
        AllRepsComplete();
        return;
    }
    _strokeScores.assign(size_t(_strokeCount), 0.0f);
    _curStrokeIndex = -1;
    // Must be empty before NextStroke, which passes it to the judge as the frame for the first
    // stroke.
    m_accepted.clear();
    ClearGuideGroup();
    NextStroke();
    CompletedRepCounter->setCounterValue(_curRep);
    if (_curRep < GuidedReps)
        emit OnShowGuides();
    else
        emit OnHideGuides();
}

// Makes the next stroke the one due: guide, patterns, passing score and number. Past the last
// stroke it hands over to NextRep, which calls back here for stroke 0.
void DrawManager::NextStroke() {
    _curConsecFailures = 0;
    _curStrokeIndex += 1;
    emit stateChanged();
    if (_curStrokeIndex >= _strokeCount) {
        NextRep();
        return;
    }
    GuideLineTemplate->show();
    auto* g = showCopyOf(*GuideLineTemplate, GuideStrokesGroup);
    g->setName(QStringLiteral("Stroke") + QString::number(_curStrokeIndex));
    g->setPoints(toQPoints(_charData->gesturePattern->strokes[size_t(_curStrokeIndex)]));
    g->setColor(CurStrokeColor);
    // A guide is made even when writing from memory and is merely hidden. guide(k) needs it in its
    // place, showDueGuide may reveal it after misses, and DrewCorrectStroke shows it in place of
    // the ink.
    if (IsLearning()) {
        QColor c = CurStrokeColor;
        c.setAlphaF(0);
        g->setColor(c);
        fadeInGuide(g);
    } else {
        g->hide();
    }
    GuideLineTemplate->hide();
    LoadGesturePermutations();
    SetGesturePassingScore();
    CurStrokeLabel->setText(QString::number(_curStrokeIndex + 1));
    emit strokeNumberShown();
    // The repetition is announced once, at its first stroke, so that later strokes do not bring
    // the message back.
    if (_curStrokeIndex == 0) {
        DrawingResult r;
        r.curRep = _curRep;
        r.hasKeyword = !_charData->keyword.isEmpty();
        DrawingFeedbackNode->ShowInfo(r);
    }
}

// Gives the judge the patterns and the frame for the stroke due, then opens the surface. Accepting
// comes last so that no stroke can be drawn against the patterns of the stroke before.
void DrawManager::LoadGesturePermutations() {
    Judge->setFixedArea(true);
    Judge->setPatterns(strokePatterns(*_charData->gesturePattern));
    // The strokes accepted so far set the letter's frame; "Strict size and place" judges on the
    // box's own coordinates instead.
    const GlobalSettings* gs = m_services.settings;
    Judge->setLetterStroke(_curStrokeIndex, m_accepted, gs && gs->strictSizeAndPlace());
    Judge->setRecordingContext(_charData->kana, _curStrokeIndex);
    m_judging = false;
    setAccepting(true);
}

void DrawManager::SetGesturePassingScore() {
    const int count =
        int(_charData->gesturePattern->strokes[size_t(_curStrokeIndex)].points.size());
    const float v = passingScore(count);
    Judge->setScoreToAccept(v);
    qCDebug(lcApp).noquote() << "pointCount: " + QString::number(count) +
                                    " scoreToAccept: " + QString::number(v);
}

// A new stroke ends the display of the refused one early: its pending sequence is killed, and the
// stage is told which guide belongs to the stroke being written.
void DrawManager::OnDraw() {
    killCurSequence();
    if (m_stage->strokeStarted(guide(_curStrokeIndex)))
        updateTakeBackButtons();
}

// Sorts a verdict into tap, match or no match. m_judging is cleared on each path before the stroke
// is handled, so a second result for the same stroke does nothing.
void DrawManager::OnRecognize(const RecognitionResult& rr) {
    // Only the verdict of a stroke taken while one was awaited counts.
    if (!m_judging || !_charData)
        return;
    // A tap is no stroke of the letter, whatever it happens to lie nearest to.
    if (isTap()) {
        m_judging = false;
        DrawingResult r;
        r.isError = true;
        r.drawingError = DrawingError::TooShort;
        refuseStroke(r);
        return;
    }
    if (rr.matched()) {
        const QString id = rr.patternId();
        qCInfo(lcApp).noquote() << id + " - total:" + QString::number(rr.score()) +
                                       " AngleDist: " + QString::number(rr.angleDistance()) +
                                       " CurveDist: " + QString::number(rr.curvatureDistance()) +
                                       " PosDist: " + QString::number(rr.positionDistance());
        const auto parsed = parsePatternId(id);
        m_judging = false;
        // The judge has already told a fragment, a stroke far too long and a stroke out of
        // place in the letter from the stroke due ("_PosNG").
        if (parsed && parsed->stroke == _curStrokeIndex && parsed->suffix == QLatin1String("OK")) {
            DrewCorrectStroke(rr.score());
        } else {
            DrewIncorrectStroke(id);
        }
        return;
    }
    // The free-shape check has been made with the rest of the judgement.
    qCInfo(lcApp).noquote() << "no gesture recognized";
    m_judging = false;
    DrewIncorrectStroke(std::nullopt);
}

// A tap has fewer than two points or a bounding box whose longer side is under TooShortExtent of
// the surface. The longer side is taken because a straight stroke is thin: one 5 wide and 300 high
// measures 300.
bool DrawManager::isTap() const {
    if (Surface->heldStrokes().empty())
        return false;
    const std::vector<QPointF>& pts = Surface->heldStrokes().back().points;
    if (pts.size() < 2)
        return true;
    const QRectF box = drawing::bounds(pts);
    const qreal side = Surface->width() > 0 ? Surface->width() : qreal(_drawAreaSize);
    return side > 0 && std::max(box.width(), box.height()) < TooShortExtent * side;
}

// Turns a pattern id into the error shown. With stroke 2 due, "2_DirNG" is a wrong direction,
// "0_DirNG" another stroke drawn backwards, "2_PosNG" a wrong size or place, and "1_OK" the wrong
// stroke. No id, or one that fits none of these, stays a plain mismatch.
void DrawManager::DrewIncorrectStroke(const std::optional<QString>& id) {
    DrawingResult r;
    r.isError = true;
    r.drawingError = DrawingError::ErrorNoMatch;
    if (id) {
        if (const auto parsed = parsePatternId(*id)) {
            const bool current = parsed->stroke == _curStrokeIndex;
            if (parsed->suffix == QLatin1String("DirNG")) {
                r.drawingError =
                    current ? DrawingError::ErrorDirection : DrawingError::ErrorStrokeDirection;
                r.mistakeStroke = parsed->stroke;
            } else if (parsed->suffix == QLatin1String("PosNG") && current) {
                r.drawingError = DrawingError::SizeOrPosition;
            } else if (parsed->suffix == QLatin1String("OK") && !current) {
                r.drawingError = DrawingError::ErrorStroke;
                r.mistakeStroke = parsed->stroke;
            }
        }
    }
    refuseStroke(r);
}

// Shows the error, lets the stroke be tried again and counts the miss. The stroke index does not
// move.
void DrawManager::refuseStroke(const DrawingResult& r) {
    DrawingFeedbackNode->Show(r);
    killCurSequence();
    QPointer<DrawManager> self(this);
    // Created before showRefusedStroke, which adds its fade to this sequence; play comes at the
    // very end, once everything is in it.
    _curSequence = newStep();
    showRefusedStroke(r.drawingError);
    if (!Judge->fixedArea())
        LoadGesturePermutations();
    else
        setAccepting(true);
    // A stroke missed once or more was retried, however often.
    if (_curConsecFailures == 0)
        m_attempt.retriedStrokes += 1;
    _curConsecFailures += 1;
    // Two misses in a row at a stroke written from memory: its guide shows the way.
    if (_curRep >= GuidedReps && _curConsecFailures == MissesBeforeGuide) {
        showDueGuide();
        m_attempt.hintUsed = true;
    }
    // The prompt comes after accepting was turned on above, because it turns it off again until
    // the dialog is answered. The count restarts so that a learner who goes on without guides gets
    // the full number of tries again.
    if (_curRep >= GuidedReps && _curConsecFailures == MaxConsecFailures) {
        _curConsecFailures = 0;
        m_attempt.stalled = true;
        PromptMoreGuidedPractice();
    }
    emit stateChanged();
    // Three seconds after the refusal the stage is told the pause is over, unless a new stroke or
    // an undo has killed the sequence before that.
    _curSequence
        ->insertCallback(3.0,
                         [self] {
                             if (self &&
                                 self->m_stage->pauseOver(self->guide(self->_curStrokeIndex)))
                                 self->updateTakeBackButtons();
                         })
        .play();
}

// The points of the stroke due are passed on only when it was drawn the wrong way round; for other
// errors the pointer is null.
void DrawManager::showRefusedStroke(DrawingError error) {
    QList<QPointF> due;
    const bool reversed = error == DrawingError::ErrorDirection && _curStrokeIndex >= 0 &&
                          _curStrokeIndex < _strokeCount;
    if (reversed)
        due = toQPoints(_charData->gesturePattern->strokes[size_t(_curStrokeIndex)]);
    if (m_stage->showRefused(*_curSequence, ErrorStrokeColor, RefusedFadeAt, RefusedFadeSeconds,
                             reversed ? &due : nullptr))
        updateTakeBackButtons();
}

QList<QPointF> DrawManager::arrowHead(const QList<QPointF>& pts) {
    return StrokeStage::arrowHead(pts);
}

void DrawManager::restoreInk() {
    if (m_stage->restoreInk())
        updateTakeBackButtons();
}

void DrawManager::hideArrow() {
    m_stage->hideArrow();
}

// Reveals the hidden guide of the stroke due. An active guide is left alone, so it does not blink
// out and fade in again. Alpha is set to 0 before it is shown, or it would flash at full strength
// first.
void DrawManager::showDueGuide() {
    ReferenceStroke* g = guide(_curStrokeIndex);
    if (!g || g->active())
        return;
    QColor c = CurStrokeColor;
    c.setAlphaF(0);
    g->setColor(c);
    g->show();
    fadeInGuide(g);
}

// The guide stroke fades in over half a second, then shows its direction.
void DrawManager::fadeInGuide(ReferenceStroke* g) {
    m_stage->fadeInGuide(g);
}

// Takes back one step: a refused stroke that is still showing, or else the last accepted stroke.
// Taking back a refused one keeps the stroke due and its count of misses.
void DrawManager::OnClickUndoButton() {
    if (!_charData || !UndoButton->interactable())
        return;
    if (m_stage->refused()) {
        // The refused stroke goes at once, with its verdict.
        killCurSequence();
        DrawingFeedbackNode->Hide();
        Surface->ClearLines();
        restoreInk();
        hideArrow();
        if (ReferenceStroke* g = guide(_curStrokeIndex))
            g->ShowDirection();
        emit stateChanged();
        return;
    }
    if (_curStrokeIndex <= 0)
        return;
    // With stroke 2 due, back is 1: the guides of strokes 2 and 1 are destroyed, one accepted
    // stroke is kept, the index goes to 0, and NextStroke raises it to 1.
    const int back = _curStrokeIndex - 1;
    m_attempt.retriedStrokes += 1; // an accepted stroke taken back is written again
    killCurSequence();
    Surface->ClearLines();
    // The guides of the stroke due and of the one taken back go; NextStroke makes the taken-back
    // stroke the one due again, guide and patterns.
    while (GuideStrokesGroup->children().size() > back)
        GuideStrokesGroup->children().last()->destroy();
    _strokeScores[size_t(back)] = 0;
    // The letter's frame is again that of the strokes before the one taken back.
    if (m_accepted.size() > size_t(back))
        m_accepted.resize(size_t(back));
    _curStrokeIndex = back - 1;
    DrawingFeedbackNode->Hide();
    NextStroke();
}

void DrawManager::OnClickReplayButton() {
    drawing::playLetter(m_services.audio, _charData, false);
}

void DrawManager::OnClickSlowReplayButton() {
    drawing::playLetter(m_services.audio, _charData, true);
}

QString DrawManager::letterName() const {
    return _charData ? _charData->kana + QLatin1Char(' ') + _charData->romaji : QString();
}

// Restarts the current repetition: the number is lowered by one and NextRep raises it again.
void DrawManager::OnClickClearButton() {
    if (!_charData || !ClearButton->interactable())
        return;
    killCurSequence();
    DrawingFeedbackNode->Hide();
    Surface->ClearLines();
    restoreInk();
    hideArrow();
    // The repetition starts again, and what happened in it so far still counts.
    memory::Attempt attempt = m_attempt;
    attempt.retriedStrokes += 1;
    _curRep -= 1;
    NextRep();
    m_attempt = attempt;
}

// Records the accepted stroke and replaces the ink by its guide: the guide appears where the ink
// is, slides home and takes its final grey. Input stays off until NextStroke.
void DrawManager::DrewCorrectStroke(float score) {
    setAccepting(false);
    if (_curStrokeIndex < 0 || _curStrokeIndex >= int(_strokeScores.size()))
        return;
    _strokeScores[size_t(_curStrokeIndex)] = score;
    // Stroke k of the frame is always the stroke accepted for stroke k of the letter.
    m_accepted.resize(size_t(_curStrokeIndex));
    m_accepted.push_back(Judge->lastJudgedStroke());
    PolylineNode* d = Surface->lines().value(0);
    ReferenceStroke* g = guide(_curStrokeIndex);
    if (!d || !g)
        return;
    // Kept because the fade changes the colour of the line; it is put back after the surface is
    // cleared, if the line still exists.
    const QColor inkColor = d->color();
    g->show();
    const QPointF c1 = centre(d->points());
    const QPointF c2 = centre(g->points());
    const double a = _drawAreaSize;
    const QPointF home = g->anchoredPosition();
    // Moves the guide so that its centre lies on that of the ink. Points are in the unit square,
    // so the difference is scaled by the side: centres at x 0.55 and 0.5 on a side of 600 shift it
    // by 30.
    g->setAnchoredPosition(home + QPointF(a * (c1.x() - c2.x()), a * (c1.y() - c2.y())));

    QPointer<PolylineNode> dp(d);
    QPointer<DrawManager> self(this);
    Sequence& seq = *newStep();
    drawing::fadeOut(seq, 0, d, 0.25);
    tweenColor(seq, 0, g, grey(guideGrey(_curStrokeIndex, _strokeCount)), 0.25);
    drawing::slideTo(seq, 0, g, home, 0.25);
    seq.insertCallback(0.25, [self, dp, inkColor] {
        if (self)
            self->Surface->ClearLines();
        if (dp)
            dp->setColor(inkColor);
    });

    // The next stroke starts at 0.35 s, after the fade and the clearing at 0.25 s; starting sooner
    // would let the clearing wipe out new ink.
    if (_curStrokeIndex + 1 < _strokeCount) {
        seq.insertCallback(0.35, [self] {
            if (!self)
                return;
            self->DrawingFeedbackNode->Hide();
            self->NextStroke();
        });
        seq.play();
        return;
    }
    CompletedRepCounter->setCounterValue(_curRep + 1);
    if (AudioManager* audio = m_services.audio)
        audio->PlayKanaSpeech(_charData->romaji, _charData->kanaSet);
    float sum = 0;
    for (float s : _strokeScores)
        sum += s;
    DrawingResult r;
    // The repetition's score is the mean over its strokes: 0.9, 0.84 and 0.9 give 0.88.
    r.matchScore = _strokeCount > 0 ? sum / float(_strokeCount) : 0.0f;
    const int repExp = DrawingFeedbackNode->ShowSuccess(r);
    _expTotalGained += repExp;
    // Must be set before recordReview, which sends the attempt off and empties it.
    m_attempt.guided = IsLearning();
    recordReview(repExp);
    // The other guides darken to the grey that the last stroke already reaches in its own tween,
    // so that one is left out.
    for (int k = 0; k < _strokeCount; ++k)
        if (k != _curStrokeIndex)
            if (ReferenceStroke* other = guide(k))
                tweenColor(seq, 0.25, other, DarkestGrey, 0.25);
    // One second to see the finished letter. NextStroke then steps past the last stroke and so
    // begins the next repetition.
    seq.insertCallback(1.0, [self] {
        if (!self)
            return;
        if (self->useContinueButton) {
            self->DrawingFeedbackNode->Show(self->loc(QStringLiteral("DRAW_CONTINUE_PROMPT")));
            self->ContinueButton->show();
        } else {
            self->NextStroke();
        }
    });
    seq.play();
    emit stateChanged();
}

// Opens the closing dialog, worded for a review or a lesson. In both, button 0 means more practice
// and button 1 means going on, which RepsCompleteAlertCallback depends on.
void DrawManager::AllRepsComplete() {
    Flow* app = m_services.flow;
    const bool reviewing = app && app->IsReviewing();
    QString header, body;
    QStringList buttons;
    if (reviewing) {
        header = loc(QStringLiteral("POPUP_DRAW_REVDONE_TITLE"));
        body = loc(QStringLiteral("POPUP_DRAW_REVDONE_BODY"));
        buttons << loc(QStringLiteral("POPUP_DRAW_REVDONE_MORE"))
                << loc(QStringLiteral("POPUP_DRAW_REVDONE_DONE"));
    } else {
        header = loc(QStringLiteral("POPUP_DRAW_DONE_TITLE"));
        body = loc(QStringLiteral("POPUP_DRAW_DONE_BODY"))
                   .replace(QStringLiteral("<CHAR>"), _charData->romaji);
        // After the lesson's last letter comes its end, not another letter.
        const bool lastLetter = app && app->CharacterIndex() + 1 >= app->LessonCharCount();
        buttons << loc(QStringLiteral("POPUP_DRAW_DONE_MORE"))
                << loc(lastLetter ? QStringLiteral("POPUP_DRAW_DONE_LAST")
                                  : QStringLiteral("POPUP_DRAW_DONE_DONE"));
    }
    setAccepting(false);
    QPointer<DrawManager> self(this);
    m_dialog =
        AlertDialog::CreateFromTemplate(m_services.flow ? m_services.flow->overlay() : nullptr);
    m_dialog->Show(
        header, body, _charData, _expTotalGained, buttons,
        [self](int b) {
            if (self)
                self->RepsCompleteAlertCallback(b);
        },
        m_services.flow);
    // Escape goes on to what follows; practising more is a choice of its own.
    m_dialog->SetDismissIndex(1);
}

void DrawManager::RepsCompleteAlertCallback(int b) {
    // Cleared first, because updateTakeBackButtons keeps the buttons locked while a dialog is set.
    m_dialog = nullptr;
    if (b != 0) {
        emit OnPhaseComplete();
        return;
    }
    _expTotalGained = 0;
    // NextRep raises this to GuidedReps, the first repetition from memory, so extra practice skips
    // the guided ones. The experience starts from 0 so that the next dialog shows only what is
    // newly gained.
    _curRep = GuidedReps - 1;
    killCurSequence();
    Surface->ClearLines();
    NextRep();
}

// Offers a return to the guides after too many misses in a row from memory. The answer goes to
// GuidedPracticeAlertCallback, where 0 means no.
void DrawManager::PromptMoreGuidedPractice() {
    // Strokes wait for the answer.
    setAccepting(false);
    QPointer<DrawManager> self(this);
    m_dialog =
        AlertDialog::CreateFromTemplate(m_services.flow ? m_services.flow->overlay() : nullptr);
    m_dialog->Show(loc(QStringLiteral("POPUP_DRAW_GUIDE_HEADER")),
                   loc(QStringLiteral("POPUP_DRAW_GUIDE_BODY")),
                   QStringList{loc(QStringLiteral("POPUP_DRAW_GUIDE_NO")),
                               loc(QStringLiteral("POPUP_DRAW_GUIDE_YES"))},
                   [self](int b) {
                       if (self)
                           self->GuidedPracticeAlertCallback(b);
                   });
}

// On no, the same stroke is tried again and the repetition goes on. Any other answer starts over
// from repetition 0, with guides.
void DrawManager::GuidedPracticeAlertCallback(int b) {
    m_dialog = nullptr;
    if (b == 0) {
        setAccepting(true);
        return;
    }
    // The repetition is left for the guides: the letter was not written from memory.
    recordReview(0);
    _curRep = -1;
    killCurSequence();
    Surface->ClearLines();
    NextRep();
}

// Reports the attempt and then empties it, even without a memory service, so the same attempt is
// not reported twice.
void DrawManager::recordReview(int xp) {
    if (m_services.memory && _charData)
        m_services.memory->reviewLetter(*_charData, m_attempt, xp);
    m_attempt = {};
}

// Differs from Init only in case: this one hands over the services and must run first, as Init
// reads the settings and looks up the prompt's text.
void DrawManager::init(const Services& services) {
    m_services = services;
    DrawingFeedbackNode->setLocalisation(services.localisation);
}

QString DrawManager::loc(const QString& tag) const {
    return drawing::loc(m_services.localisation, tag);
}

} // namespace sseugi
