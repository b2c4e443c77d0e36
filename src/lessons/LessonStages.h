/*
 * Declares the steps of meeting a character, plus a separate panel that lists its primitives.
 * LessonStage holds what the steps share: a popup node, a thumbnail node, the tutorial text and
 * the scene's services. A controller hands over the services, then passes one CharacterData to
 * Init() on a stage, and each subclass adds the labels, images or diagrams its own step needs. QML
 * reads those nodes through CONSTANT properties, which carry no change signal, so the pointers
 * have to be in place before QML reads them and must not be swapped later.
 */
#pragma once

#include "core/Content.h"
#include "core/Services.h"
#include "drawing/Moji.h"
#include "drawing/PrimsDiagram.h"
#include "platform/Node.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace sseugi {

// One step of meeting a character: a popup shown over the lesson view while the step is current,
// and a thumbnail left behind once it is passed, which opens the popup again when tapped.
class LessonStage : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::Node* Popup READ popup CONSTANT)
    Q_PROPERTY(sseugi::Node* Thumbnail READ thumbnail CONSTANT)
    Q_PROPERTY(QString TutorialText READ tutorialText NOTIFY filled)

public:
    Node* popup() const { return Popup; }
    Node* thumbnail() const { return Thumbnail; }
    QString tutorialText() const { return TutorialText; }

    // Pure virtual, so each concrete stage supplies its own filling and LessonStage cannot be
    // created by itself.
    virtual void Init(const CharacterData* cd) = 0;
    // This and the four methods after it are neither slots nor Q_INVOKABLE, so QML cannot call
    // them. From QML a stage changes through the two OnClick methods.
    void ShowPopup();
    void HidePopup();
    void ShowThumbnail();
    void HideThumbnail();
    void HideAll();
    Q_INVOKABLE void OnClickThumbnail();
    // Closes a popup opened again from its thumbnail, leaving the thumbnail.
    Q_INVOKABLE void OnClickClosePopup();
    // Empty by default, so a caller may send both hint calls to any stage without asking its type.
    // CharIntroStage and PrimsStage override the pair.
    virtual void HideDrawingHints() {}
    virtual void ShowDrawingHints() {}

    // The characters a script's tutorials are shown on: its first letter, and its first letter
    // that brings a new primitive.
    struct TutorialRefs {
        QString firstChar;
        // The same letter as firstChar when the script's first letter already brings a primitive.
        QString firstCharWithPrims;
    };
    TutorialRefs tutorialRefs(KanaSet script) const;
    // The tag's text when the tutorial rule admits the character, else empty.
    QString tutorialFor(const CharacterData* cd, const QString& tag, bool primsReference) const;
    // "<color=#RRGGBB><sprite name="id" tint=1>", the colour left open.
    static QString primitivePicture(const PrimitiveData* p);
    // The learner's language index; 0 without the flow controller.
    int loc() const;
    // The scene's services, handed on by its controller before the first Init().
    void setServices(const Services& services) { m_services = services; }

    // Public, so C++ can assign it directly, but an assignment alone tells QML nothing: filled()
    // has to be emitted afterwards for bindings on TutorialText to update.
    QString TutorialText;

signals:
    void filled();

protected:
    // Protected, so a stage is built only through a subclass, which also decides through
    // withThumbnail whether a thumbnail is asked for.
    LessonStage(const QString& name, Node* parent, bool withThumbnail = true);

    // Null until set during construction; popup() and thumbnail() return these pointers unchecked.
    Node* Popup = nullptr;
    Node* Thumbnail = nullptr;
    // A copy of what setServices() was given, so a later change to the controller's own Services
    // object does not reach the stage until it is handed over again.
    Services m_services;
};

class CharIntroStage : public sseugi::LessonStage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* PopupRomajiLabel MEMBER PopupRomajiLabel CONSTANT)
    Q_PROPERTY(sseugi::Moji* PopupKanaMoji MEMBER PopupKanaMoji CONSTANT)
    Q_PROPERTY(sseugi::Moji* ThumbnailKanaMoji MEMBER ThumbnailKanaMoji CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ThumbnailRomajiLabel MEMBER ThumbnailRomajiLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* PlayClipBtn MEMBER PlayClipBtn CONSTANT)
    Q_PROPERTY(sseugi::ImageNode* FlagImage MEMBER FlagImage CONSTANT)

public:
    explicit CharIntroStage(const QString& name = QStringLiteral("CharIntroStage"),
                            Node* parent = nullptr);

    void Init(const CharacterData* cd) override;
    // Takes no argument, so what to play has to come from what the stage already holds.
    Q_INVOKABLE void OnClickPlayClipBtn();
    void HideDrawingHints() override;
    void ShowDrawingHints() override;

    LabelNode* PopupRomajiLabel = nullptr;
    sseugi::Moji* PopupKanaMoji = nullptr;
    sseugi::Moji* ThumbnailKanaMoji = nullptr;
    LabelNode* ThumbnailRomajiLabel = nullptr;
    Node* PlayClipBtn = nullptr;
    ImageNode* FlagImage = nullptr;
    // FlagSprites, _romaji and _kanaSet are plain members without a Q_PROPERTY, so QML does not
    // see them.
    QStringList FlagSprites;
    QString _romaji;
    // Reads as Hangul until something assigns it.
    KanaSet _kanaSet = KanaSet::Hangul;
};

class KeywordStage : public sseugi::LessonStage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* PopupKeywordLabel MEMBER PopupKeywordLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PopupKeywordTextLabel MEMBER PopupKeywordTextLabel CONSTANT)
    Q_PROPERTY(sseugi::Node* PopupInfoIcon MEMBER PopupInfoIcon CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ThumbnailKeywordLabel MEMBER ThumbnailKeywordLabel CONSTANT)

public:
    explicit KeywordStage(const QString& name = QStringLiteral("KeywordStage"),
                          Node* parent = nullptr);

    void Init(const CharacterData* cd) override;
    // Static and free of stage state: the result depends on the three strings alone.
    static QString ReplaceFirst(const QString& text, const QString& search, const QString& replace);

    LabelNode* PopupKeywordLabel = nullptr;
    LabelNode* PopupKeywordTextLabel = nullptr;
    Node* PopupInfoIcon = nullptr;
    LabelNode* ThumbnailKeywordLabel = nullptr;
    // The float divisor matters: 79 / 255 in integers would be 0 and the colour black, while 79 /
    // 255.0f gives about 0.31. The result is #4F5151, fully opaque.
    QColor PrefixColor = QColor::fromRgbF(79 / 255.0f, 81 / 255.0f, 81 / 255.0f, 1);
    // The same scaling gives the mid grey #808080.
    QColor SuffixColor = QColor::fromRgbF(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
};

class NewPrimStage : public sseugi::LessonStage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* PopupSpriteLabel MEMBER PopupSpriteLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PopupPrimNameLabel MEMBER PopupPrimNameLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* PopupPrimTextLabel MEMBER PopupPrimTextLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ThumbnailSpriteLabel MEMBER ThumbnailSpriteLabel CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ThumbnailPrimNameLabel MEMBER ThumbnailPrimNameLabel CONSTANT)

public:
    explicit NewPrimStage(const QString& name = QStringLiteral("NewPrimStage"),
                          Node* parent = nullptr);

    // Only for a character with a new primitive.
    void Init(const CharacterData* cd) override;

    LabelNode* PopupSpriteLabel = nullptr;
    LabelNode* PopupPrimNameLabel = nullptr;
    LabelNode* PopupPrimTextLabel = nullptr;
    LabelNode* ThumbnailSpriteLabel = nullptr;
    LabelNode* ThumbnailPrimNameLabel = nullptr;
};

class PrimsStage : public sseugi::LessonStage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(QList<sseugi::Node*> PopupPrimsListLabels READ popupPrimsListLabels CONSTANT)
    Q_PROPERTY(sseugi::PrimsDiagram* PopupPrimsDiagram MEMBER PopupPrimsDiagram CONSTANT)
    Q_PROPERTY(sseugi::LabelNode* ThumbnailPrimsListLabel MEMBER ThumbnailPrimsListLabel CONSTANT)
    Q_PROPERTY(sseugi::PrimsDiagram* ThumbnailPrimsDiagram MEMBER ThumbnailPrimsDiagram CONSTANT)

public:
    // Lines the popup has room for.
    static constexpr int ListLabelCount = 4;

    explicit PrimsStage(const QString& name = QStringLiteral("PrimsStage"), Node* parent = nullptr);

    void Init(const CharacterData* cd) override;
    void HideDrawingHints() override;
    void ShowDrawingHints() override;
    // Builds a new list on each call, because a QList of LabelNode pointers does not convert to
    // the QList of Node pointers that the property exposes. The labels themselves are shared, not
    // copied.
    QList<Node*> popupPrimsListLabels() const;

    // The typed list for C++ code; QML gets the same nodes through popupPrimsListLabels().
    QList<LabelNode*> PopupPrimsListLabels;
    sseugi::PrimsDiagram* PopupPrimsDiagram = nullptr;
    LabelNode* ThumbnailPrimsListLabel = nullptr;
    sseugi::PrimsDiagram* ThumbnailPrimsDiagram = nullptr;
};

// Adds a label for the popup only; unlike the other stages here, it declares no thumbnail content
// of its own.
class StoryStage : public sseugi::LessonStage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* PopupStoryLabel MEMBER PopupStoryLabel CONSTANT)

public:
    explicit StoryStage(const QString& name = QStringLiteral("StoryStage"), Node* parent = nullptr);

    void Init(const CharacterData* cd) override;

    LabelNode* PopupStoryLabel = nullptr;
};

// The primitives block of the lesson's scroll view: the primitives text, one line per
// primitive and the diagram coloured by primitive.
class PrimitivesPanel : public sseugi::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by controllers")
    Q_PROPERTY(sseugi::LabelNode* PrimitivesLabel MEMBER PrimitivesLabel CONSTANT)
    Q_PROPERTY(QList<sseugi::Node*> PrimsListLabels READ primsListLabels CONSTANT)
    Q_PROPERTY(sseugi::PrimsDiagram* PrimsDiagram MEMBER PrimsDiagram CONSTANT)

public:
    // Separate from PrimsStage::ListLabelCount, so changing one leaves the other at 4.
    static constexpr int ListLabelCount = 4;

    explicit PrimitivesPanel(const QString& name = QStringLiteral("PrimitivesPanel"),
                             Node* parent = nullptr);

    // The panel is a plain Node and not a LessonStage, so it has no loc() from there and is given
    // the language index by its caller.
    void Init(const CharacterData* charData, int locIndex);
    QList<Node*> primsListLabels() const;

    LabelNode* PrimitivesLabel = nullptr;
    QList<LabelNode*> PrimsListLabels;
    // The member bears the name of its type, so inside this class the type has to be written with
    // its namespace.
    sseugi::PrimsDiagram* PrimsDiagram = nullptr;
};

} // namespace sseugi
