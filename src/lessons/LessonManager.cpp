/*
 * Runs a lesson one letter at a time: a page with the keyword and story, popup stages walked with
 * Next, then a drawing phase. LoadLesson() fills the nodes the view shows, and startCharacter()
 * clears what the previous letter left and builds its stage list. Next on the last stage, or the
 * Draw button, opens the drawing phase, whose completion signal either returns to the bookmark in
 * review or records the time and completes the character. Meanwhile a repeating one-second
 * sequence counts the time, and the destructor keeps the place reached, so that resumeKeptPlace()
 * can replay it when the letter is loaded again.
 */
#include "lessons/LessonManager.h"

#include <limits>

#include "core/AppManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RichText.h"
#include "platform/Sequence.h"
#include "widgets/AudioManager.h"

#include <QGuiApplication>

#include <algorithm>

namespace sseugi {

LessonScrollView::LessonScrollView(const QString& name, Node* parent) : Node(name, parent) {
    m_content = new Node(QStringLiteral("Content"), this);
}

// Unchanged values return early, so loading letter after letter with offsets of 0 emits no
// needless offsetsChanged().
void LessonScrollView::setOffsets(qreal left, qreal bottom) {
    if (left == m_offsetLeft && bottom == m_offsetBottom)
        return;
    m_offsetLeft = left;
    m_offsetBottom = bottom;
    emit offsetsChanged();
}

// Builds the node tree under m_nodes, which has no parent and is therefore deleted in the
// destructor. Panels made under the scroll view's content move with the page; those made directly
// under m_nodes, such as the buttons, the stages and the drawing panel, do not.
LessonSceneBase::LessonSceneBase(QObject* parent) : SceneController(parent) {
    m_nodes = new Node(QStringLiteral("Lesson"));
    HeaderLabel = new LabelNode(QStringLiteral("HeaderLabel"), m_nodes);
    ProgressPanel = new Node(QStringLiteral("ProgressPanel"), m_nodes);
    LessonProgCounter = new GraphicalCounter(QStringLiteral("LessonProgCounter"), ProgressPanel);
    ProgBar = new sseugi::ProgBar(QStringLiteral("ProgBar"), ProgressPanel);
    BookmarkButton = new Node(QStringLiteral("BookmarkButton"), m_nodes);
    ScrollView = new LessonScrollView(QStringLiteral("ScrollView"), m_nodes);
    Node* content = ScrollView->content();
    RomajiPanel = new Node(QStringLiteral("RomajiPanel"), content);
    RomajiLabel = new LabelNode(QStringLiteral("RomajiLabel"), RomajiPanel);
    KeywordPanel = new Node(QStringLiteral("KeywordPanel"), content);
    KeywordLabel = new LabelNode(QStringLiteral("KeywordLabel"), KeywordPanel);
    StoryLabel = new LabelNode(QStringLiteral("StoryLabel"), content);
    PrimitivesPanel = new sseugi::PrimitivesPanel(QStringLiteral("PrimitivesPanel"), content);
    StrokeDiagram = new sseugi::StrokeDiagram(QStringLiteral("StrokeDiagram"), content);
    FinalStoryLabel = new LabelNode(QStringLiteral("FinalStoryLabel"), m_nodes);
    DrawButton = new Node(QStringLiteral("DrawButton"), m_nodes);
    NextButton = new Node(QStringLiteral("NextButton"), m_nodes);
    TutorialLabel = new LabelNode(QStringLiteral("TutorialLabel"), m_nodes);
    CharIntroStage = new sseugi::CharIntroStage(QStringLiteral("CharIntroStage"), m_nodes);
    KeywordStage = new sseugi::KeywordStage(QStringLiteral("KeywordStage"), m_nodes);
    NewPrimStage = new sseugi::NewPrimStage(QStringLiteral("NewPrimStage"), m_nodes);
    PrimsStage = new sseugi::PrimsStage(QStringLiteral("PrimsStage"), m_nodes);
    StoryStage = new sseugi::StoryStage(QStringLiteral("StoryStage"), m_nodes);
    DrawManager = new sseugi::DrawManager(QStringLiteral("DrawManager"), m_nodes);
    DrawManager->hide();

    connect(DrawManager, &DrawManager::OnPhaseComplete, this,
            &LessonSceneBase::OnDrawingPhaseComplete);
    connect(DrawManager, &DrawManager::OnHideGuides, this, &LessonSceneBase::OnDrawingHideGuides);
    connect(DrawManager, &DrawManager::OnShowGuides, this, &LessonSceneBase::OnDrawingShowGuides);

    // Closing the app or sending it to the background must not lose the seconds counted since
    // the last full minute.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Any state other than active saves, so one trip to the background may call this several
        // times; the calls after the first find no unsaved seconds and return.
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState s) {
                    if (s != Qt::ApplicationActive)
                        saveCountedTime();
                });
        connect(gui, &QCoreApplication::aboutToQuit, this, &LessonSceneBase::saveCountedTime);
    }
}

// The nodes go last because keepPlace() still reads the drawing panel from them.
LessonSceneBase::~LessonSceneBase() {
    // Leaving the scene (the menu, settings) keeps the time counted on this character, and the
    // place reached in it.
    keepPlace();
    saveCountedTime();
    stopCountingTime();
    delete m_nodes;
}

void LessonSceneBase::init(const Services& services) {
    SceneController::init(services);
    for (LessonStage* s :
         {static_cast<LessonStage*>(CharIntroStage), static_cast<LessonStage*>(KeywordStage),
          static_cast<LessonStage*>(NewPrimStage), static_cast<LessonStage*>(PrimsStage),
          static_cast<LessonStage*>(StoryStage)})
        s->setServices(services);
    DrawManager->init(services);
}

void LessonSceneBase::Prepare() {
    LoadLesson();
    m_prepared = true;
}

// Loads only when Prepare() has not done so: a second load would reset the stages and the count,
// and take the kept place again.
void LessonSceneBase::Start() {
    // What LoadLesson asks of the view (its layout for the page's top, the kept place's panels)
    // it asks through the nodes and the next tick, which the view, bound by now, answers.
    if (!m_prepared)
        LoadLesson();
}

// Sets _charData, which the rest of the loading depends on, so a caller must stop when this
// returns false. The app's indexes start at zero and the learner's numbers at one: character index
// 0 shows as 1 on the counter.
bool LessonSceneBase::loadHeader() {
    AppManager* app = this->app();
    if (!app)
        return false;
    const int L = app->LessonIndex();
    const int C = app->CharacterIndex();
    const bool R = app->IsReviewing();
    BookmarkButton->setActive(R);
    _charData = app->CurCharacter();
    HeaderLabel->setText(app->GetLoc(QStringLiteral("PROGRESS_TITLE"))
                             .replace(QStringLiteral("<NUM>"), QString::number(L + 1)));
    LessonProgCounter->setCounterMax(app->LessonCharCount());
    LessonProgCounter->setCounterValue(C + 1);
    LessonProgCounter->setActive(app->IsScreenshotMode() || !R);
    if (!_charData) {
        qCInfo(lcApp).noquote() << "CharacterData not found for the lesson";
        return false;
    }
    return true;
}

// Needs the _charData set by loadHeader(). The pending resume step is killed so that it cannot act
// on the new letter, and the old count is stopped before CountTime() starts another, since two
// running sequences would count each second twice. In review no time is counted.
void LessonSceneBase::startCharacter() {
    AppManager* app = this->app();
    m_stagesWalked = false;
    m_finished = false;
    m_resuming.reset();
    if (m_resumeStep)
        m_resumeStep->kill();
    m_resumeStep = nullptr;
    stopCountingTime();
    m_unsavedSecs = 0;
    if (!app->IsReviewing()) {
        _secsElapsed = app->GetCharLessonSecs(_charData->kana);
        emit secsElapsedChanged();
        CountTime();
    }
    FinalStoryLabel->setText(QStringLiteral("<color=#514F51><b><align=center>") +
                             app->GetLoc(QStringLiteral("STORY_TITLE")) +
                             QStringLiteral("</align></b></color>\n\n") +
                             _charData->richStoryLoc.value(app->LocIndex()));
    FinalStoryLabel->hide();
    InitStages();
}

// The first and last stages are unconditional, so the list is never empty once built and
// _stages[0] exists. The others depend on the letter's content: one with a keyword but no
// primitives gets three stages, intro, keyword and story. Because the keyword is looked up in the
// learner's language, the number of stages can differ between languages.
void LessonSceneBase::InitStages() {
    const int L = (app() ? app()->LocIndex() : 0);
    _stages.clear();
    _stages << CharIntroStage;
    if (!_charData->keywordLoc.value(L).isEmpty())
        _stages << KeywordStage;
    if (!_charData->newPrims.isEmpty() && _charData->newPrims.first() &&
        !_charData->newPrims.first()->isReversed)
        _stages << NewPrimStage;
    if (!_charData->richPrims.isEmpty())
        _stages << PrimsStage;
    _stages << StoryStage;
    for (LessonStage* s : _stages)
        s->Init(_charData);
    // Hides all five stages, not just the chosen ones, so that a stage used by the previous letter
    // but skipped by this one leaves nothing on screen.
    for (LessonStage* s :
         {static_cast<LessonStage*>(CharIntroStage), static_cast<LessonStage*>(KeywordStage),
          static_cast<LessonStage*>(NewPrimStage), static_cast<LessonStage*>(PrimsStage),
          static_cast<LessonStage*>(StoryStage)})
        s->HideAll();
    _curStageIndex = 0;
    _stages[0]->ShowPopup();
    emit stageChanged();
}

void LessonSceneBase::UpdateTutorialText() {
    if (_stages.isEmpty())
        return;
    const QString t = _stages[_curStageIndex]->TutorialText;
    TutorialLabel->setText(t);
    TutorialLabel->setActive(!t.isEmpty());
}

// Moves one stage on, leaving the current stage's thumbnail in place of its popup. With three
// stages, two presses take the index from 0 to 2, and the third opens the drawing phase while the
// index stays at 2. The test of the button's active state also makes a call after
// hideStartButtons() do nothing.
void LessonSceneBase::OnClickNextButton() {
    if (_stages.isEmpty() || !NextButton->active())
        return;
    LessonStage* cur = _stages[_curStageIndex];
    cur->HidePopup();
    cur->ShowThumbnail();
    if (_curStageIndex + 1 < _stages.size()) {
        ++_curStageIndex;
        _stages[_curStageIndex]->ShowPopup();
        UpdateTutorialText();
        if (hidesProgressOnNext())
            ProgressPanel->hide();
        emit stageChanged();
        return;
    }
    cur->HideAll();
    m_stagesWalked = true;
    openDrawingAfterStages();
}

void LessonSceneBase::openDrawingAfterStages() {
    // The view ends where the drawing panel begins, so the panel never covers the story.
    ScrollView->setOffsets(0, DrawManager->size().height());
    DrawManager->Show();
    startDrawing();
    hideStartButtons();
    FinalStoryLabel->show();
    TutorialLabel->hide();
}

// A repetition of 0 or more marks a drawing phase that was under way when the place was kept. It
// continues from that repetition and the experience gained; otherwise the letter starts from its
// first.
void LessonSceneBase::startDrawing() {
    if (m_resuming && m_resuming->rep >= 0)
        DrawManager->Resume(_charData, m_resuming->rep, m_resuming->exp);
    else
        DrawManager->Init(_charData);
}

// Chooses what a return will find: nothing for a finished letter, the old place if its replay is
// still pending, or else the current state. Without the middle case, leaving before the next tick
// would overwrite the learner's place with the first stage.
void LessonSceneBase::keepPlace() {
    AppManager* app = this->app();
    if (!app || !_charData)
        return;
    if (m_finished) {
        app->ForgetLessonPlace(_charData);
        return;
    }
    // Gone before the place it was to resume was reached: that place is still the learner's.
    if (m_resumeStep && m_resuming) {
        app->KeepLessonPlace(*m_resuming);
        return;
    }
    LessonPlace place;
    place.character = _charData;
    place.stage = _curStageIndex;
    place.stagesWalked = m_stagesWalked;
    place.drawingShown = DrawManager->active();
    // The repetition and experience are recorded only if the drawing phase is running for this
    // very letter; startDrawing() later relies on that to tell a phase to resume from a new one.
    if (DrawManager->isUnderway(_charData)) {
        place.rep = DrawManager->curRep();
        place.exp = DrawManager->expTotalGained();
    }
    app->KeepLessonPlace(place);
}

// Must come last in loading, because startCharacter() clears m_resuming and kills m_resumeStep.
// m_resuming is set before the step is scheduled, so keepPlace() can hand the place back if the
// scene goes first.
void LessonSceneBase::resumeKeptPlace() {
    AppManager* app = this->app();
    if (!app)
        return;
    const LessonPlace place = app->TakeLessonPlace(_charData);
    if (!place.character || place.character != _charData)
        return;
    // The scene's view lays its panels out once the scene has started: the drawing panel's
    // place is known from the next frame on.
    QPointer<LessonSceneBase> self(this);
    m_resuming = place;
    m_resumeStep = Clock::after(
        0.0,
        [self, place] {
            if (self && self->_charData == place.character)
                self->resumePlace(place);
        },
        this);
}

// Replays the learner's own presses, so popups, thumbnails and panels end up as they would by
// hand. A kept stage of 2 takes two presses of Next; if the letter now has only two stages, the
// walk stops at index 1. The loop never presses Next on the last stage, so opening the drawing
// phase is left to the lines below: by Next if all stages were walked, by Draw if the learner had
// skipped ahead.
void LessonSceneBase::resumePlace(const LessonPlace& place) {
    const int last = int(_stages.size()) - 1;
    while (_curStageIndex < std::min(place.stage, last) && NextButton->active())
        OnClickNextButton();
    if (place.stagesWalked && NextButton->active())
        OnClickNextButton();
    else if (place.drawingShown && DrawButton->active())
        OnClickDrawButton();
    // A phase under way but hidden (the Hangul view's Back) resumes when Draw is pressed.
    if (!place.drawingShown && place.rep >= 0)
        return;
    // Cleared once used, so that a later drawing phase starts anew instead of resuming the same
    // repetition again.
    m_resuming.reset();
}

void LessonSceneBase::hideStartButtons() {
    NextButton->hide();
    DrawButton->hide();
}

void LessonSceneBase::OnClickKanaSpeechButton() {
    if (_charData)
        audio()->PlayKanaSpeech(_charData->romaji, _charData->kanaSet);
}

void LessonSceneBase::OnClickBookmarkButton() {
    if (app())
        app()->ReturnToBookmark();
}

// The layout is forced first because the view writes the target's y during it, and an older value
// could be out of date. A target 300 units down the content scrolls the content up by 300, which
// brings it to the top of the view.
void LessonSceneBase::SnapTo(Node* target) {
    if (!target)
        return;
    ScrollView->forceLayout();
    // The target's place from the content's top, whatever the content's scroll position.
    ScrollView->content()->setAnchoredPosition({0, target->anchoredPosition().y()});
}

// Keeps two counts: the letter's total and the seconds since the last save. If the record holds
// 125, the save after 60 ticks writes 185 and sets the unsaved count back to 0. A save in between,
// such as on going to the background, restarts that minute.
void LessonSceneBase::CountTime() {
    auto* seq = new Sequence(this);
    seq->appendInterval(1.0)
        .appendCallback([this] {
            // A time read from the record may stand at the top of its range already: the count
            // stops there rather than wrap to a negative time.
            if (_secsElapsed < std::numeric_limits<int>::max())
                ++_secsElapsed;
            if (m_unsavedSecs < std::numeric_limits<int>::max())
                ++m_unsavedSecs;
            emit secsElapsedChanged();
            if (m_unsavedSecs == 60)
                saveCountedTime();
        })
        .setLoops(-1);
    _timeCoro = seq;
    seq->play();
}

void LessonSceneBase::stopCountingTime() {
    if (_timeCoro)
        _timeCoro->kill();
    _timeCoro = nullptr;
}

// Writes the whole total, not the unsaved seconds, which only tell whether there is anything to
// write. Repeated calls therefore never add the same seconds twice.
void LessonSceneBase::saveCountedTime() {
    AppManager* app = this->app();
    if (m_unsavedSecs == 0 || !_charData || !app || app->IsReviewing())
        return;
    m_unsavedSecs = 0;
    app->SetCharLessonSecs(_charData->kana, _secsElapsed);
    app->SaveUserdata();
}

// In review nothing is recorded and the learner goes back to the bookmark. Otherwise the total is
// written here directly, so the unsaved count is zeroed to keep a later save from writing it
// again.
void LessonSceneBase::OnDrawingPhaseComplete() {
    AppManager* app = this->app();
    if (!app || !_charData)
        return;
    if (app->IsReviewing()) {
        app->ReturnToBookmark();
        return;
    }
    stopCountingTime();
    m_unsavedSecs = 0;
    app->SetCharLessonSecs(_charData->kana, _secsElapsed);
    // Set before CharacterComplete(), so that if the scene is destroyed afterwards keepPlace()
    // forgets this letter instead of storing it. If the scene stays, startCharacter() clears the
    // flag for the next letter.
    m_finished = true;
    app->ForgetLessonPlace(_charData);
    if (!app->CharacterComplete())
        LoadLesson();
}

void LessonSceneBase::OnDrawingHideGuides() {
    for (LessonStage* s : _stages)
        s->HideDrawingHints();
}

void LessonSceneBase::OnDrawingShowGuides() {
    for (LessonStage* s : _stages)
        s->ShowDrawingHints();
}

// The current character's own set decides; the app's set is used only when there is no character.
bool LessonSceneChoice::extended() const {
    const AppManager* app = servicesOf(qmlEngine(this)).app;
    if (!app)
        return false;
    const CharacterData* cd = app->CurCharacter();
    return (cd ? cd->kanaSet : app->KanaSet()) == KanaSet::Hangul;
}

// ---- the kana lesson

void LessonManager::LoadLesson() {
    // The order matters: the header supplies _charData, the drawing panel and the offsets are put
    // back from the previous letter, and startCharacter() builds the stages before
    // UpdateTutorialText() reads them.
    if (!loadHeader())
        return;
    AppManager* app = this->app();
    RomajiLabel->setText(_charData->romaji);
    SetKeywordText();
    StrokeDiagram->Show(_charData->gesturePattern);
    DrawManager->Hide();
    StoryLabel->setText(_charData->richStoryLoc.value(app->LocIndex()));
    PrimitivesPanel->Init(_charData, app->LocIndex());
    ProgBar->Init(app->GetCharExp(_charData->kana), 100);
    ScrollView->setOffsets(0, 0);
    // The page opens at its top: the lesson's title, progress and the letter's header first.
    ScrollView->forceLayout();
    ScrollView->content()->setAnchoredPosition({0, 0});
    DrawButton->show();
    startCharacter();
    NextButton->show();
    // Next hides this panel during a character, so each load has to bring it back, except in
    // review outside screenshot mode.
    ProgressPanel->setActive(!app->IsReviewing() || app->IsScreenshotMode());
    UpdateTutorialText();
    resumeKeptPlace();
}

// Colours the first match of the sound, ignoring case, and greys the rest. For the sound "a" in
// "l'acrobate" the match is at 2, giving a grey "l'", a highlighted "a" and a grey "crobate". If
// the sound does not occur, the whole keyword is grey.
void LessonManager::SetKeywordText() {
    const int L = app() ? app()->LocIndex() : 0;
    const QString k = _charData->keywordLoc.value(L);
    if (k.isEmpty()) {
        KeywordPanel->hide();
        return;
    }
    KeywordPanel->show();
    // The sound stands out where it sits in the learner's keyword: a translated keyword need not
    // begin with the romaji ("l'acrobate"), so its own romanisation of the sound is looked for.
    const QString alt = _charData->altromajiLoc.value(L);
    const QString sound = alt.isEmpty() ? _charData->romaji : alt;
    // An empty sound counts as not found, since searching for an empty string would match at 0
    // with nothing to highlight.
    const qsizetype at = sound.isEmpty() ? -1 : k.indexOf(sound, 0, Qt::CaseInsensitive);
    const QString grey =
        QStringLiteral("<color=") +
        RichText::hex(QColor::fromRgbF(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)) +
        QStringLiteral(">");
    if (at < 0) {
        KeywordLabel->setText(grey + k);
        return;
    }
    const QString before = at == 0 ? QString() : grey + k.left(at) + QStringLiteral("</color>");
    KeywordLabel->setText(before + QStringLiteral("<color=") +
                          RichText::hex(_keywordHighlightColor) + QStringLiteral(">") +
                          k.mid(at, sound.size()) + grey + k.mid(at + sound.size()));
}

// Skips the remaining stages, so m_stagesWalked stays false and a return reopens the drawing phase
// through this button. The start buttons are hidden first to stop a second press, and the view is
// shortened before SnapTo(), whose layout then uses the new height.
void LessonManager::OnClickDrawButton() {
    if (!_charData || !DrawButton->active())
        return;
    hideStartButtons();
    ScrollView->setOffsets(0, DrawManager->size().height());
    SnapTo(KeywordPanel);
    DrawManager->Show();
    startDrawing();
}

} // namespace sseugi
