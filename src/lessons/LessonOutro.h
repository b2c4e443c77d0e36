#pragma once

#include "core/Content.h"
#include "drawing/Moji.h"
#include "lessons/CourseScreens.h"
#include "widgets/Counters.h"

namespace sseugi {

// One tile of the lesson outro: the character drawn from its pattern and its romanisation.
class MojiRomajiTile : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::Moji* Moji READ moji CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* RomajiLabel READ romajiLabel CONSTANT)

public:
    explicit MojiRomajiTile(const QString& name = {}, Node* parent = nullptr);
    sseugi::Moji* moji() const;
    LabelNode* romajiLabel() const;
    void Init(const CharacterData* cd);

protected:
    struct Bare {};
    explicit MojiRomajiTile(Bare) {}
    Node* makeEmpty() const override { return new MojiRomajiTile(Bare{}); }
};

// The lesson outro: script and lesson number, the closing text, the primitives that made their
// debut in the lesson, the time spent on it and a tile for every character learned.
class LessonOutroManager : public sseugi::LessonScreenManager {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(sseugi::LabelNode* TimeLabel READ timeLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PrimitivesLabel READ primitivesLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* PrimitivesPanel READ primitivesPanel CONSTANT)
    Q_PROPERTY(sseugi::Node* MojiPanel READ mojiPanel CONSTANT)

public:
    explicit LessonOutroManager(QObject* parent = nullptr);

    LabelNode* timeLabel() const { return TimeLabel; }
    LabelNode* primitivesLabel() const { return PrimitivesLabel; }
    Node* primitivesPanel() const { return PrimitivesPanel; }
    Node* mojiPanel() const { return MojiPanel; }

    Q_INVOKABLE void OnClickPracticeButton();
    Q_INVOKABLE void OnClickContinueButton();

    void SetCharsPrims();
    void SetTime(KanaSet kanaSet, int lessonIndex);
    void FillMojiPanel(const QList<const CharacterData*>& characters);

    // The rich text that pictures the primitives whose debut is in these characters.
    static QString PrimitivePictures(const QList<const CharacterData*>& characters);

protected:
    void Start() override;

private:
    LabelNode* TimeLabel = nullptr;
    LabelNode* PrimitivesLabel = nullptr;
    Node* PrimitivesPanel = nullptr;
    Node* MojiPanel = nullptr;
};

} // namespace sseugi
