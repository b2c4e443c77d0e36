#pragma once

#include "core/Content.h"
#include "platform/Node.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>

namespace sseugi {

class AudioManager;

// What both clip buttons share: pressed once, the button plays its clips one after another through
// the shared audio manager and stays locked (not interactable) until the last clip's length has
// elapsed; the next press starts again from the first clip.
class ClipButtonBase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens that play clips")
    // The button node the view draws and presses; its interactable flag is the lock.
    Q_PROPERTY(sseugi::Node* button READ button CONSTANT)
    Q_PROPERTY(int curClipIndex READ curClipIndex NOTIFY curClipIndexChanged)
    // The clips as asset paths, for scenes that author the list in QML.
    Q_PROPERTY(QStringList clipPaths READ clipPaths WRITE setClipPaths NOTIFY clipsChanged)

public:
    ~ClipButtonBase() override;

    const QList<const AudioClip*>& Clips() const { return _clips; }
    Node* button() const { return _button; }
    int curClipIndex() const { return _curClipIndex; }
    QStringList clipPaths() const;
    void setClipPaths(const QStringList& paths);

    // The channel the clips play on. One made by QML takes the one its engine was given.
    void setAudio(AudioManager* audio) { m_audio = audio; }

    // Plays the clip at the current index and chains to the next when its length has elapsed;
    // past the last clip the button is unlocked and the index starts over.
    Q_INVOKABLE void PlayNextClip();

signals:
    void curClipIndexChanged();
    void clipsChanged();

protected:
    // Takes the button and listens to its clicks; without one the component makes its own.
    ClipButtonBase(Node* button, QObject* parent);
    void setClipList(const QList<const AudioClip*>& clips);
    void appendClip(const AudioClip* clip);

    AudioManager* audio() const;

private:
    void setIndex(int index);

    QList<const AudioClip*> _clips;
    QPointer<Node> _button;
    int _curClipIndex = 0;
    AudioManager* m_audio = nullptr;
};

// A clip button with an authored, fixed list of clips.
class PlayClipButton : public sseugi::ClipButtonBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PlayClipButton(QObject* parent = nullptr) : ClipButtonBase(nullptr, parent) {}
    PlayClipButton(Node* button, const QList<const AudioClip*>& clips, QObject* parent = nullptr);
};

// A clip button whose list grows at run time: the extended lesson appends the clip of a spoken
// example to it.
class PlayHangulClipButton : public sseugi::ClipButtonBase {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PlayHangulClipButton(QObject* parent = nullptr) : ClipButtonBase(nullptr, parent) {}
    explicit PlayHangulClipButton(Node* button, QObject* parent = nullptr)
        : ClipButtonBase(button, parent) {}

    // Appends a clip; a missing clip (an example without a recording) is refused, since a clip
    // that never calls back would keep the button locked. Returns whether it was added.
    bool AddClip(const AudioClip* clip);
    Q_INVOKABLE bool AddClip(const QString& assetPath);
};

} // namespace sseugi
