#pragma once

#include "core/Content.h"
#include "drawing/DrawingResult.h"
#include "platform/Node.h"

#include <QPointer>
#include <QStringList>

namespace sseugi {

class Localisation;

class Sequence;
struct PracticeQuestion;

// A character's face beside a speech bubble: every instruction, error and success message of a
// drawing screen. The face changes with the kind of message, its pictures with the script.
class DrawingFeedback : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::ImageNode* FaceImage READ faceImage CONSTANT)
    Q_PROPERTY(sseugi::Node* SpeechBubble READ speechBubble CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* FeedbackLabel READ feedbackLabel CONSTANT)

public:
    // Face picture indexes by use (1 and 3 are not used).
    enum Face {
        InfoFace = 0,
        RestingFace = 2,
        SuccessFace = 4,
        StrokeFace = 5,
        StrokeDirFace = 6,
        NoMatchFace = 7,
        DirectionFace = 8
    };

    explicit DrawingFeedback(const QString& name = {}, Node* parent = nullptr);

    QStringList HiraFaceSprites;
    QStringList KataFaceSprites;

    ImageNode* faceImage() const { return FaceImage; }
    Node* speechBubble() const { return SpeechBubble; }
    LabelNode* feedbackLabel() const { return FeedbackLabel; }
    int spriteIndex() const { return _spriteIndex; }

    sseugi::KanaSet KanaSet() const { return _kanaSet; }
    void setKanaSet(sseugi::KanaSet ks);

    void Show(const QString& text);
    void ShowInfo(const DrawingResult& r);
    void Show(const DrawingResult& r);
    int ShowSuccess(const DrawingResult& r);
    int ShowSuccess(const PracticeQuestion& pq);
    void Hide();
    // The interface texts the bubble speaks; without them it shows each tag with a "?".
    void setLocalisation(const Localisation* localisation) { m_localisation = localisation; }

    // The whole percentage of a score (ties to even) and the rank and XP it earns.
    static int percentage(float matchScore);
    static QString rankTag(int percent);
    static int experience(int percent);
    static QString infoTag(const DrawingResult& r);

private:
    void SetFaceSprite(int i);
    void FadeInBubble();
    int showSuccess(float matchScore);

    ImageNode* FaceImage = nullptr;
    Node* SpeechBubble = nullptr;
    LabelNode* FeedbackLabel = nullptr;
    sseugi::KanaSet _kanaSet = sseugi::KanaSet::Hiragana;
    int _spriteIndex = RestingFace;
    QPointer<Sequence> m_popSequence;
    const Localisation* m_localisation = nullptr;
};

} // namespace sseugi
