/*
 * Fills the lesson view for one letter and moves the learner between that view and the drawing
 * phase. LoadLesson destroys the previous letter's copied panels, sets the fixed labels, then
 * clones hidden templates for the spoken examples and advanced notes. Each clone goes into
 * _objectsForCleanup, which is how the next load finds it. The Draw button and the end of the
 * stages both lead into openDrawingView, and the back button undoes that swap. m_stagesDone links
 * these steps: it is cleared per letter and decides whether Next returns.
 */
#include "lessons/LessonManagerVela.h"

#include "core/AppManager.h"
#include "platform/Log.h"

namespace sseugi {

LessonManagerVela::LessonManagerVela(QObject* parent) : LessonSceneBase(parent) {
    Node* content = ScrollView->content();
    JamoLabel = new LabelNode(QStringLiteral("JamoLabel"), content);
    PartOfSpeechLabel = new LabelNode(QStringLiteral("PartOfSpeechLabel"), content);
    PronunciationLabel = new LabelNode(QStringLiteral("PronunciationLabel"), content);
    SpokenExamplesGroup = new Node(QStringLiteral("SpokenExamples"), content);
    SpokenExampleTemplate =
        new SpokenExamplesPanel(QStringLiteral("SpokenExampleTemplate"), m_nodes);
    SpokenExampleTemplate->hide();
    AdvancedHeaderPanel = new Node(QStringLiteral("AdvancedHeaderPanel"), content);
    AdvancedGroup = new Node(QStringLiteral("AdvancedPanels"), content);
    AdvancedPanelTemplate =
        new SimpleHeadBodyPanel(QStringLiteral("AdvancedPanelTemplate"), m_nodes);
    AdvancedPanelTemplate->hide();
    // The type is written with its namespace because inside this class the plain name means the
    // member.
    DrawPhaseStoryPanel =
        new sseugi::DrawPhaseStoryPanel(QStringLiteral("DrawPhaseStoryPanel"), m_nodes);
    DrawPhaseStoryPanel->hide();
}

void LessonManagerVela::LoadLesson() {
    // Runs before the header check, so a load that stops there leaves no example or note of the
    // previous letter behind.
    CleanupObjectsLeftoverFromPreviousLesson();
    DrawPhaseStoryPanel->Hide();
    ScrollView->show();
    if (!loadHeader())
        return;
    AppManager* app = this->app();
    const int L = app->LocIndex();
    RomajiLabel->setText(_charData->romaja);
    StrokeDiagram->Show(_charData->gesturePattern);
    DrawManager->Hide();
    PrimitivesPanel->Init(_charData, app->LocIndex());
    ProgBar->Init(app->GetCharExp(_charData->kana), 100);
    ScrollView->setOffsets(0, 0);
    DrawButton->show();
    startCharacter();
    // A new letter starts with its stages unwalked, so going back from drawing offers Next again.
    m_stagesDone = false;
    UpdateTutorialText();
    KeywordPanel->hide();
    // The stages are walked by Next here too: without it a learner could never reach the
    // keyword, primitive and story stages of a letter.
    NextButton->show();
    StoryLabel->setText(_charData->richStoryLoc.value(L));
    JamoLabel->setText(_charData->kana);
    KeywordLabel->setText(_charData->richKeywordLoc.value(L));
    PronunciationLabel->setText(_charData->richPronunciationLoc.value(L));
    PartOfSpeechLabel->setText(
        app->GetLoc(QStringLiteral("POS_") + partOfSpeechName(_charData->partOfSpeech).toUpper()));
    PartOfSpeechLabel->setColor(AppManager::GetColorFromPartOfSpeech(int(_charData->partOfSpeech)));
    LoadSpokenExamples();
    InitAdvancedPanels();
    DrawPhaseStoryPanel->Init(_charData, app->LocIndex());
    const SpokenExample& first = _charData->spokenExamples[0];
    qCInfo(lcApp).noquote() << "spoken Example1: " + first.hangul + " " + first.romaja + " " +
                                   first.meaningLoc.value(0);
    // Comes after the labels and copies are in place, since they change the height that the layout
    // works out.
    SnapScrollViewToTop();
    resumeKeptPlace();
}

void LessonManagerVela::LoadSpokenExamples() {
    const int L = (app() ? app()->LocIndex() : 0);
    // Nothing below shows a copy, so the template is made visible while it is cloned and hidden
    // again at the end.
    SpokenExampleTemplate->show();
    for (const SpokenExample& ex : _charData->spokenExamples) {
        // An entry without Hangul is an unused slot: with only entries 0 and 2 filled, two panels
        // are made.
        if (ex.hangul.isEmpty())
            continue;
        auto* copy = static_cast<SpokenExamplesPanel*>(
            SpokenExampleTemplate->cloneUnder(SpokenExamplesGroup));
        copy->clipButton()->setAudio(audio());
        copy->InitExampleData(ex.romaja, ex.hangul, ex.meaningLoc.value(L), ex.audioClip);
        _objectsForCleanup << copy;
    }
    SpokenExampleTemplate->hide();
}

void LessonManagerVela::InitAdvancedPanels() {
    const int L = (app() ? app()->LocIndex() : 0);
    AdvancedPanelTemplate->show();
    const auto& heads = _charData->advancedHeadLoc;
    const auto& bodies = _charData->advancedBodyLoc;
    // The first note's body decides whether the section exists at all.
    if (bodies[0].value(L).isEmpty()) {
        AdvancedHeaderPanel->hide();
    } else {
        AdvancedHeaderPanel->show();
        // Heading and body share index k, so a gap does not shift them: bodies 0 and 2 filled give
        // two panels with headings 0 and 2.
        for (size_t k = 0; k < bodies.size(); ++k) {
            if (bodies[k].value(L).isEmpty())
                continue;
            auto* copy =
                static_cast<SimpleHeadBodyPanel*>(AdvancedPanelTemplate->cloneUnder(AdvancedGroup));
            copy->InitText(heads[k].value(L), bodies[k].value(L));
            _objectsForCleanup << copy;
        }
    }
    AdvancedPanelTemplate->hide();
}

void LessonManagerVela::CleanupObjectsLeftoverFromPreviousLesson() {
    for (Node* n : _objectsForCleanup)
        n->destroy();
    // The nodes have been destroyed, so the list is emptied lest the next load destroy them twice.
    _objectsForCleanup.clear();
}

void LessonManagerVela::SnapScrollViewToTop() {
    ScrollView->forceLayout();
    ScrollView->content()->setAnchoredPosition({0, 0});
}

void LessonManagerVela::openDrawingView() {
    const double hs = ScrollView->size().height();
    const double hd = DrawManager->size().height();
    // The story panel gets the height left above the drawing panel: a view of 700 and a drawing
    // panel of 400 leave 700 - 400 - 10 = 290.
    DrawPhaseStoryPanel->Show(float(hs - hd - StoryPanelGap));
    ScrollView->hide();
    DrawManager->Show();
    // Back from the drawing phase and Draw again: the learner goes on where they were.
    if (!DrawManager->isUnderway(_charData))
        startDrawing();
    m_resuming.reset();
    hideStartButtons();
}

void LessonManagerVela::OnClickDrawButton() {
    if (!_charData || !DrawButton->active())
        return;
    openDrawingView();
}

void LessonManagerVela::openDrawingAfterStages() {
    m_stagesDone = true;
    m_stagesWalked = true;
    TutorialLabel->hide();
    openDrawingView();
}

void LessonManagerVela::OnClickDrawPhaseBackButton() {
    DrawPhaseStoryPanel->Hide();
    ScrollView->show();
    DrawManager->Hide();
    // The drawing phase can be started again, and initialised anew, from the view.
    DrawButton->show();
    // Draw pressed midway leaves m_stagesDone false, and Next comes back for the remaining stages.
    NextButton->setActive(!m_stagesDone);
}

} // namespace sseugi
