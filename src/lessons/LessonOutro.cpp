/*
 * Builds the closing screen of a lesson and fills it from the current lesson. Start sets the
 * header, then the pictures of the primitives that debuted, the time spent and the tiles. The tile
 * made in the constructor is both the first character's tile and the pattern the others are cloned
 * from. With no current lesson an empty character list is used, and the primitives panel and the
 * tile are hidden. The two buttons pass the learner's choice on to AppManager.
 */
#include "lessons/LessonOutro.h"

#include "core/AppManager.h"
#include "core/SceneNames.h"
#include "lessons/CourseScreens.h"
#include "platform/Log.h"
#include "platform/RichText.h"

namespace sseugi {

MojiRomajiTile::MojiRomajiTile(const QString& name, Node* parent) : Node(name, parent) {
    new sseugi::Moji(QStringLiteral("Moji"), this);
    new LabelNode(QStringLiteral("RomajiLabel"), this);
}

// Looked up by name so that a copy of a tile finds its own parts.
sseugi::Moji* MojiRomajiTile::moji() const {
    return childAs<sseugi::Moji>(QStringLiteral("Moji"));
}
LabelNode* MojiRomajiTile::romajiLabel() const {
    return childAs<LabelNode>(QStringLiteral("RomajiLabel"));
}

void MojiRomajiTile::Init(const CharacterData* cd) {
    if (!cd)
        return;
    // Either part may be missing, and then only the other is filled.
    if (LabelNode* label = romajiLabel())
        label->setText(cd->romaji);
    if (sseugi::Moji* m = moji())
        m->setGesturePattern(cd->gesturePattern);
}

LessonOutroManager::LessonOutroManager(QObject* parent)
    : LessonScreenManager(SceneNames::LessonOutro, parent) {
    TimeLabel = new LabelNode(QStringLiteral("TimeLabel"), m_nodes);
    PrimitivesPanel = new Node(QStringLiteral("PrimitivesPanel"), m_nodes);
    PrimitivesLabel = new LabelNode(QStringLiteral("PrimitivesLabel"), PrimitivesPanel);
    MojiPanel = new Node(QStringLiteral("MojiPanel"), m_nodes);
    new MojiRomajiTile(QStringLiteral("MojiRomajiTile"), MojiPanel);
}

void LessonOutroManager::Start() {
    AppManager* app = this->app();
    if (!app)
        return;
    FillHeader(QStringLiteral("LES_OUTRO_TITLE"), &LessonData::outroLoc);
    const LessonData* lesson = app->CurLesson();
    SetCharsPrims();
    SetTime(app->KanaSet(), app->LessonIndex());
    FillMojiPanel(lesson ? lesson->characters : QList<const CharacterData*>{});
}

QString LessonOutroManager::PrimitivePictures(const QList<const CharacterData*>& characters) {
    QString s;
    for (const CharacterData* c : characters) {
        // The debut test compares addresses, so the characters passed in must be the same objects
        // the primitives point to, not copies.
        for (const PrimitiveData* p : c->primitives) {
            // Listed once, under the character that introduces it; mirrored forms never.
            if (!p || p->debutChar != c || !p->showInStory || p->isReversed)
                continue;
            // The space goes before each entry but the first, so two pictures get one space
            // between them and none at the ends.
            if (!s.isEmpty())
                s += QLatin1Char(' ');
            s += QStringLiteral("<color=") + RichText::hex(p->color) +
                 QStringLiteral("><sprite name=\"") + p->id + QStringLiteral("\" tint=1>");
        }
    }
    return s;
}

void LessonOutroManager::SetCharsPrims() {
    const LessonData* lesson = app() ? app()->CurLesson() : nullptr;
    const QString s = lesson ? PrimitivePictures(lesson->characters) : QString();
    PrimitivesLabel->setText(s);
    PrimitivesPanel->setActive(!s.isEmpty());
}

void LessonOutroManager::SetTime(KanaSet kanaSet, int lessonIndex) {
    TimeLabel->setText(
        FormatLessonTime(app()->GetTotalLessonSecs(kanaSet, lessonIndex), services().localisation));
}

void LessonOutroManager::FillMojiPanel(const QList<const CharacterData*>& characters) {
    // The pattern tile has to be the first child of the panel; another kind of node there counts
    // as no tile.
    auto* tile = MojiPanel->children().isEmpty()
                     ? nullptr
                     : qobject_cast<MojiRomajiTile*>(MojiPanel->children().first());
    if (!tile) {
        qCWarning(lcApp).noquote() << "MojiPanel has no tile";
        return;
    }
    if (characters.isEmpty()) {
        tile->hide();
        return;
    }
    // The copies are made before the tile takes its own character. Five characters give four
    // clones, for indexes 1 to 4, and the tile itself takes index 0.
    for (qsizetype i = 1; i < characters.size(); ++i)
        static_cast<MojiRomajiTile*>(tile->cloneUnder(MojiPanel))->Init(characters[i]);
    tile->Init(characters[0]);
}

void LessonOutroManager::OnClickPracticeButton() {
    app()->PracticeCurrentLesson();
}

void LessonOutroManager::OnClickContinueButton() {
    app()->LessonOutroComplete();
}

} // namespace sseugi
