/*
 * Plays a list of clips in turn when a button node is clicked, keeping the button disabled until
 * the last has ended. Each clip's callback from AudioManager advances the index and starts the
 * next one. The list holds plain pointers, so the clip records must outlive their use here.
 */
#include "widgets/ClipButtons.h"

#include "core/Services.h"
#include "platform/Log.h"
#include "widgets/AudioManager.h"

#include <QQmlEngine>

namespace sseugi {

ClipButtonBase::ClipButtonBase(Node* button, QObject* parent) : QObject(parent), _button(button) {
    // A button made here is a child of this object and goes with it; one passed in keeps its
    // parent.
    if (!_button) {
        _button = new Node(QStringLiteral("PlayClipButton"));
        _button->setParent(this);
    }
    connect(_button, &Node::clicked, this, &ClipButtonBase::PlayNextClip);
}

ClipButtonBase::~ClipButtonBase() = default;

QStringList ClipButtonBase::clipPaths() const {
    QStringList out;
    for (const AudioClip* c : _clips)
        out << c->assetPath;
    return out;
}

// Paths without a clip are logged and left out, so clipPaths() may return fewer than were given.
void ClipButtonBase::setClipPaths(const QStringList& paths) {
    QList<const AudioClip*> clips;
    for (const QString& p : paths) {
        if (const AudioClip* c = audio() ? audio()->clipFor(p) : nullptr)
            clips << c;
        else
            qCWarning(lcApp).noquote() << "AudioClip not found:" << p;
    }
    setClipList(clips);
}

void ClipButtonBase::setClipList(const QList<const AudioClip*>& clips) {
    _clips.clear();
    for (const AudioClip* c : clips) {
        // Nulls are dropped because clipPaths() dereferences every entry.
        if (c)
            _clips << c;
    }
    emit clipsChanged();
}

void ClipButtonBase::appendClip(const AudioClip* clip) {
    _clips << clip;
    emit clipsChanged();
}

void ClipButtonBase::setIndex(int index) {
    if (index == _curClipIndex)
        return;
    _curClipIndex = index;
    emit curClipIndexChanged();
}

AudioManager* ClipButtonBase::audio() const {
    return m_audio ? m_audio : servicesOf(qmlEngine(this)).audio;
}

// With two clips, the click plays index 0, the callbacks move to 1 and then 2, and 2 equals the
// size, so the button is enabled again and the index returns to 0.
void ClipButtonBase::PlayNextClip() {
    if (_curClipIndex < _clips.size()) {
        if (_button)
            _button->setInteractable(false);
        // The callback waits on the manager's clock and can fire after this object is gone.
        QPointer<ClipButtonBase> self(this);
        AudioManager* channel = audio();
        if (!channel)
            return;
        channel->PlayAudioClip(_clips[_curClipIndex], [self] {
            if (!self)
                return; // the button went with its scene
            // The index must move first, since PlayNextClip reads it to choose the clip.
            self->setIndex(self->_curClipIndex + 1);
            self->PlayNextClip();
        });
    } else {
        if (_button)
            _button->setInteractable(true);
        setIndex(0);
    }
}

PlayClipButton::PlayClipButton(Node* button, const QList<const AudioClip*>& clips, QObject* parent)
    : ClipButtonBase(button, parent) {
    setClipList(clips);
}

bool PlayHangulClipButton::AddClip(const AudioClip* clip) {
    if (!clip)
        return false;
    appendClip(clip);
    return true;
}

bool PlayHangulClipButton::AddClip(const QString& assetPath) {
    return AddClip(audio() ? audio()->clipFor(assetPath) : nullptr);
}

} // namespace sseugi
