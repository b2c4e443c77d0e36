/*
 * Builds and fills the steps of a letter's lesson, each with a popup and, where it has one, a
 * thumbnail that stands in while the popup is closed, plus the primitives block of the lesson
 * view. A stage's Init takes a character, picks its texts by the language index from loc(), sets
 * TutorialText and then emits filled, so listeners find everything in place. A null character ends
 * Init with nothing changed. PrimitivesPanel is no stage: it gets its language as an argument and
 * hides itself when it has nothing to list.
 */
#include "lessons/LessonStages.h"

#include "core/AppManager.h"
#include "platform/RichText.h"
#include "widgets/AudioManager.h"

namespace sseugi {

LessonStage::LessonStage(const QString& name, Node* parent, bool withThumbnail)
    : Node(name, parent) {
    Popup = new Node(QStringLiteral("Popup"), this);
    // A stage made without a thumbnail relies on the null tests in ShowThumbnail and
    // HideThumbnail.
    if (withThumbnail)
        Thumbnail = new Node(QStringLiteral("Thumbnail"), this);
}

void LessonStage::ShowPopup() {
    Popup->show();
}

void LessonStage::HidePopup() {
    Popup->hide();
}

void LessonStage::ShowThumbnail() {
    if (Thumbnail)
        Thumbnail->show();
}

void LessonStage::HideThumbnail() {
    if (Thumbnail)
        Thumbnail->hide();
}

void LessonStage::HideAll() {
    HidePopup();
    HideThumbnail();
}

void LessonStage::OnClickThumbnail() {
    HideThumbnail();
    ShowPopup();
}

// Popup and thumbnail trade places here and in OnClickThumbnail, so one stands in for the other; a
// stage without a thumbnail just closes.
void LessonStage::OnClickClosePopup() {
    HidePopup();
    ShowThumbnail();
}

int LessonStage::loc() const {
    return m_services.app ? m_services.app->LocIndex() : 0;
}

// Finds the letters that tutorials are tied to: the script's first letter and the first one that
// brings new primitives, which may be in a later lesson. If the first lesson holds A and B without
// new primitives and the second holds C with one, the result is A and C.
LessonStage::TutorialRefs LessonStage::tutorialRefs(KanaSet script) const {
    TutorialRefs refs;
    const AppManager* app = m_services.app;
    if (!app)
        return refs;
    // The references come from the learner's own script: taken from the hiragana lessons, a
    // learner of the Hangul course would never be shown a tutorial.
    const QList<const LessonData*>& lessons = app->lessonsOf(script);
    for (const LessonData* l : lessons) {
        for (const CharacterData* c : l->characters) {
            if (refs.firstChar.isEmpty())
                refs.firstChar = c->kana;
            if (!c->newPrims.isEmpty()) {
                refs.firstCharWithPrims = c->kana;
                return refs;
            }
        }
        // Only the first lesson gives the first letter; an unavailable one gives none.
        if (refs.firstChar.isEmpty())
            return refs;
    }
    return refs;
}

// Gives the tutorial text only on the reference letter, chosen by primsReference, or on every
// letter in screenshot mode. An empty result means no tutorial. The script is the character's own,
// so the compared kana come from the same course.
QString LessonStage::tutorialFor(const CharacterData* cd, const QString& tag,
                                 bool primsReference) const {
    const AppManager* app = m_services.app;
    if (!app || !cd)
        return {};
    bool shown = app->IsScreenshotMode();
    if (!shown) {
        const TutorialRefs refs = tutorialRefs(cd->kanaSet);
        const QString& ref = primsReference ? refs.firstCharWithPrims : refs.firstChar;
        shown = !ref.isEmpty() && cd->kana == ref;
    }
    return shown ? app->GetLoc(tag) : QString();
}

// A null primitive gives an empty string, which lets callers append the result without a test.
QString LessonStage::primitivePicture(const PrimitiveData* p) {
    if (!p)
        return {};
    return QStringLiteral("<color=") + RichText::hex(p->color) +
           QStringLiteral("><sprite name=\"") + p->id + QStringLiteral("\" tint=1>");
}

// ---- character intro

CharIntroStage::CharIntroStage(const QString& name, Node* parent) : LessonStage(name, parent) {
    PopupRomajiLabel = new LabelNode(QStringLiteral("PopupRomajiLabel"), Popup);
    PopupKanaMoji = new sseugi::Moji(QStringLiteral("PopupKanaMoji"), Popup);
    PlayClipBtn = new Node(QStringLiteral("PlayClipBtn"), Popup);
    FlagImage = new ImageNode(QStringLiteral("FlagImage"), Popup);
    ThumbnailKanaMoji = new sseugi::Moji(QStringLiteral("ThumbnailKanaMoji"), Thumbnail);
    ThumbnailRomajiLabel = new LabelNode(QStringLiteral("ThumbnailRomajiLabel"), Thumbnail);
    // The list is indexed by language, so flag0 belongs to language 0 and Init can look up a flag
    // with loc().
    for (int i = 0; i < LanguageCount; ++i)
        FlagSprites << QStringLiteral("image://asset/Pictures/Flags/flag%1").arg(i);
    connect(PlayClipBtn, &Node::clicked, this, &CharIntroStage::OnClickPlayClipBtn);
}

void CharIntroStage::Init(const CharacterData* cd) {
    if (!cd)
        return;
    PopupRomajiLabel->setText(cd->romaji);
    PopupKanaMoji->setGesturePattern(cd->gesturePattern);
    ThumbnailRomajiLabel->setText(cd->romaji);
    ThumbnailKanaMoji->setGesturePattern(cd->gesturePattern);
    // Kept for the play button, which looks for the recording only when it is pressed.
    _romaji = cd->romaji;
    _kanaSet = cd->kanaSet;
    FlagImage->setPicture(FlagSprites.value(loc()));
    // A press whose clip never called back (no recording for the last character) must not keep
    // the button locked for this one.
    PlayClipBtn->setInteractable(true);
    ShowDrawingHints();
    TutorialText = tutorialFor(cd, QStringLiteral("CHARINTRO_TUT"), false);
    emit filled();
}

void CharIntroStage::OnClickPlayClipBtn() {
    AudioManager* audio = m_services.audio;
    if (!audio || !PlayClipBtn->interactable())
        return;
    // Without a clip no callback would ever come to unlock the button.
    if (!audio->HasKanaSpeech(_romaji, _kanaSet))
        return;
    // Locked before playback is asked for, so that a callback arriving during the call still
    // leaves the button unlocked.
    PlayClipBtn->setInteractable(false);
    // The callback may come after the button is gone; the guarded pointer is then null and nothing
    // is touched.
    QPointer<Node> btn = PlayClipBtn;
    audio->PlayKanaSpeech(_romaji, _kanaSet, [btn] {
        if (btn)
            btn->setInteractable(true);
    });
}

// Only the letter's shape is taken off the thumbnail, as it would show what to draw; the romaji
// label stays.
void CharIntroStage::HideDrawingHints() {
    ThumbnailKanaMoji->hide();
}

void CharIntroStage::ShowDrawingHints() {
    ThumbnailKanaMoji->show();
}

// ---- keyword

KeywordStage::KeywordStage(const QString& name, Node* parent) : LessonStage(name, parent) {
    PopupKeywordLabel = new LabelNode(QStringLiteral("PopupKeywordLabel"), Popup);
    PopupKeywordTextLabel = new LabelNode(QStringLiteral("PopupKeywordTextLabel"), Popup);
    PopupInfoIcon = new Node(QStringLiteral("PopupInfoIcon"), Popup);
    ThumbnailKeywordLabel = new LabelNode(QStringLiteral("ThumbnailKeywordLabel"), Thumbnail);
}

// Replaces the first match only, respecting case: banana with an turned into [an] gives b[an]ana.
// An empty search string would be found at position 0 and put the replacement in front, so it
// counts as no match.
QString KeywordStage::ReplaceFirst(const QString& text, const QString& search,
                                   const QString& replace) {
    const qsizetype at = search.isEmpty() ? -1 : text.indexOf(search, 0, Qt::CaseSensitive);
    if (at < 0)
        return text;
    return text.left(at) + replace + text.mid(at + search.size());
}

void KeywordStage::Init(const CharacterData* cd) {
    if (!cd)
        return;
    const int L = loc();
    const QString k = cd->keywordLoc.value(L);
    const QString alt = cd->altromajiLoc.value(L);
    // The language's alternative spelling comes first, because the keyword is searched for this
    // exact text.
    const QString s = alt.isEmpty() ? cd->romaji : alt;
    const QString inner = QStringLiteral("<color=") + RichText::hex(PrefixColor) +
                          QStringLiteral(">") + s + QStringLiteral("</color>");
    // The keyword is in the suffix colour with the sound's spelling coloured inside it. If the
    // spelling does not occur in the same case, the whole keyword keeps the suffix colour.
    const QString text = QStringLiteral("<color=") + RichText::hex(SuffixColor) +
                         QStringLiteral(">") + ReplaceFirst(k, s, inner);
    PopupKeywordLabel->setText(text);
    ThumbnailKeywordLabel->setText(text);
    const QString explanation = cd->keywordTextLoc.value(L);
    PopupKeywordTextLabel->setText(explanation);
    PopupInfoIcon->setActive(!explanation.isEmpty());
    TutorialText = tutorialFor(cd, QStringLiteral("KEYWORD_TUT"), false);
    emit filled();
}

// ---- new primitive

NewPrimStage::NewPrimStage(const QString& name, Node* parent) : LessonStage(name, parent) {
    PopupSpriteLabel = new LabelNode(QStringLiteral("PopupSpriteLabel"), Popup);
    PopupPrimNameLabel = new LabelNode(QStringLiteral("PopupPrimNameLabel"), Popup);
    PopupPrimTextLabel = new LabelNode(QStringLiteral("PopupPrimTextLabel"), Popup);
    ThumbnailSpriteLabel = new LabelNode(QStringLiteral("ThumbnailSpriteLabel"), Thumbnail);
    ThumbnailPrimNameLabel = new LabelNode(QStringLiteral("ThumbnailPrimNameLabel"), Thumbnail);
}

void NewPrimStage::Init(const CharacterData* cd) {
    // A letter without new primitives stops here: the labels keep their contents and filled is not
    // emitted.
    if (!cd || cd->newPrims.isEmpty())
        return;
    const int L = loc();
    PopupPrimTextLabel->setText(cd->richPrimTextLoc.value(L));
    // One primitive is pictured and named, the first, however many are new; the text above comes
    // from the character and not from the primitive.
    const PrimitiveData* p = cd->newPrims.first();
    const QString picture = primitivePicture(p);
    PopupSpriteLabel->setText(picture);
    ThumbnailSpriteLabel->setText(picture);
    const QString name = p ? p->nameLoc.value(L) : QString();
    PopupPrimNameLabel->setText(name);
    ThumbnailPrimNameLabel->setText(name);
    TutorialText = tutorialFor(cd, QStringLiteral("NEWPRIM_TUT"), true);
    emit filled();
}

// ---- primitives

PrimsStage::PrimsStage(const QString& name, Node* parent) : LessonStage(name, parent) {
    for (int i = 0; i < ListLabelCount; ++i)
        PopupPrimsListLabels << new LabelNode(QStringLiteral("PopupPrimsListLabel%1").arg(i),
                                              Popup);
    PopupPrimsDiagram = new sseugi::PrimsDiagram(QStringLiteral("PopupPrimsDiagram"), Popup);
    ThumbnailPrimsListLabel = new LabelNode(QStringLiteral("ThumbnailPrimsListLabel"), Thumbnail);
    ThumbnailPrimsDiagram =
        new sseugi::PrimsDiagram(QStringLiteral("ThumbnailPrimsDiagram"), Thumbnail);
}

QList<Node*> PrimsStage::popupPrimsListLabels() const {
    return QList<Node*>(PopupPrimsListLabels.begin(), PopupPrimsListLabels.end());
}

void PrimsStage::Init(const CharacterData* cd) {
    if (!cd)
        return;
    const int L = loc();
    const qsizetype n = cd->richPrims.size();
    // Lines lie in blocks of n per language: with n = 3, language 2 and label 1, the index is 2 *
    // 3 + 1 = 7. Labels from n on are emptied, or they would keep lines of the previous letter.
    for (qsizetype i = 0; i < PopupPrimsListLabels.size(); ++i)
        PopupPrimsListLabels[i]->setText(i < n ? cd->richPrimsLoc.value(L * n + i) : QString());
    PopupPrimsDiagram->Init(cd);
    ThumbnailPrimsDiagram->Init(cd);
    QString pictures;
    for (const PrimitiveData* p : cd->primitives)
        pictures += primitivePicture(p);
    ThumbnailPrimsListLabel->setText(pictures);
    TutorialText = tutorialFor(cd, QStringLiteral("PRIMS_TUT"), true);
    // Hints hidden for the previous letter come back for this one.
    ShowDrawingHints();
    emit filled();
}

void PrimsStage::HideDrawingHints() {
    ThumbnailPrimsDiagram->hide();
}

void PrimsStage::ShowDrawingHints() {
    ThumbnailPrimsDiagram->show();
}

// ---- story

StoryStage::StoryStage(const QString& name, Node* parent) : LessonStage(name, parent) {
    PopupStoryLabel = new LabelNode(QStringLiteral("PopupStoryLabel"), Popup);
}

void StoryStage::Init(const CharacterData* cd) {
    if (!cd)
        return;
    const int L = loc();
    PopupStoryLabel->setText(cd->richStoryLoc.value(L));
    TutorialText = tutorialFor(cd, QStringLiteral("STORY_TUT"), false);
    // The placeholder is filled after the lookup, so a translation can put the keyword where its
    // grammar wants it. An empty tutorial stays empty.
    TutorialText.replace(QStringLiteral("<KEYWORD>"), cd->keywordLoc.value(L));
    emit filled();
}

// ---- the primitives block

PrimitivesPanel::PrimitivesPanel(const QString& name, Node* parent) : Node(name, parent) {
    PrimitivesLabel = new LabelNode(QStringLiteral("PrimitivesLabel"), this);
    for (int i = 0; i < ListLabelCount; ++i)
        PrimsListLabels << new LabelNode(QStringLiteral("PrimsListLabel%1").arg(i), this);
    // The qualified name is needed because the member PrimsDiagram hides the type.
    PrimsDiagram = new sseugi::PrimsDiagram(QStringLiteral("PrimsDiagram"), this);
}

QList<Node*> PrimitivesPanel::primsListLabels() const {
    return QList<Node*>(PrimsListLabels.begin(), PrimsListLabels.end());
}

void PrimitivesPanel::Init(const CharacterData* charData, int locIndex) {
    if (!charData || charData->richPrims.isEmpty()) {
        hide();
        PrimitivesLabel->hide();
        return;
    }
    show();
    // The learner's language, as the stages show it: richPrimsLoc is one block of lines per
    // language.
    const int L = locIndex;
    const qsizetype n = charData->richPrims.size();
    PrimitivesLabel->setText(charData->richPrimTextLoc.value(L));
    PrimitivesLabel->show();
    // With two lines, labels 0 and 1 are filled and the rest are emptied, so a shorter list leaves
    // nothing of a longer one.
    for (qsizetype j = 0; j < PrimsListLabels.size(); ++j)
        PrimsListLabels[j]->setText(j < n ? charData->richPrimsLoc.value(L * n + j) : QString());
    PrimsDiagram->Init(charData);
}

} // namespace sseugi
