#pragma once

#include "core/Content.h"
#include "platform/QmlSingleton.h"
#include "widgets/ClipAudio.h"

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace sseugi {

class Sequence;

// Length in seconds of a PCM WAV stream: the data chunk's size over the format's byte rate, read
// from the header alone, so it is known without decoding and without an audio device. None when
// the stream is not a WAV file with a format and a data chunk.
std::optional<double> wavLengthSeconds(QIODevice& wav);
std::optional<double> wavLengthSeconds(const QString& file);

// Plays every sound of the app through one channel: speech clips found by the character's
// romanisation, and clips handed in by callers. A caller may be called back once the clip's length
// has elapsed on the app clock, whatever happens to the channel meanwhile. Without an audio output
// (a server, CI, the offscreen platform) the channel is silent but keeps its times, so callers
// behave the same.
// Asking the system for its outputs loads the sound module and connects to the sound server, and
// listing the clips walks the course's folders: none of it is done while the app starts. The app
// opens the channel once its first frame is on screen (OpenChannel); whatever needs it sooner
// opens it then.
class AudioManager : public QObject, public QmlSingleton<AudioManager> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The asset path of the clip the channel plays; empty when it is idle.
    Q_PROPERTY(QString playing READ playingPath NOTIFY playingChanged)
    Q_PROPERTY(bool hasOutput READ hasOutput NOTIFY outputChanged)
    // The notice that sound is off (no audio output), on show after the first sound asked for
    // without one; once a run.
    Q_PROPERTY(bool silenceNoticeShown READ silenceNoticeShown NOTIFY silenceNoticeChanged)

public:
    using Callback = std::function<void()>;

    // Not default-constructible, so that QML takes the app's through create().
    explicit AudioManager(QObject* parent);
    ~AudioManager() override;

    // Whether the platform has an audio output; the default asks the sound module. Replaced by
    // tests and by a host that wants the app silent.
    static inline std::function<bool()> OutputProbe;

    // The speech clips, searched in order by name: KanaSpeech speaks the Hangul letters and is
    // filled from "Audio/Speech" the first time either list is asked for, KanaScriptSpeech speaks
    // hiragana and katakana from its "Kana" folder (see speechClipPath: the two share
    // romanisations, not sounds). LoadKanaSpeech reads both again (after the content root
    // changed).
    QList<AudioClip>& KanaSpeech();
    QList<AudioClip>& KanaScriptSpeech();
    void LoadKanaSpeech(const QString& folder = QStringLiteral("Audio/Speech"));
    // Loads the sound module, connects to the system's default output and lists the speech clips,
    // unless done already: the first tap then finds the channel ready.
    Q_INVOKABLE void OpenChannel();

    // Speaks the character whose romanisation is id; an id without a clip is ignored: no sound
    // and no callback. Without a script the id names a Hangul letter.
    void PlayKanaSpeech(const QString& id, Callback callback);
    void PlayKanaSpeech(const QString& id, KanaSet script, Callback callback = {});
    Q_INVOKABLE void PlayKanaSpeech(const QString& id) { PlayKanaSpeech(id, Callback{}); }
    // The same clip at SlowRate of its pace, for a learner who wants to hear it again slowly.
    static constexpr double SlowRate = 0.75;
    void PlayKanaSpeechSlow(const QString& id, KanaSet script);
    // How long the silence notice stays, in seconds of the app clock.
    static constexpr double SilenceNoticeSeconds = 8.0;
    Q_INVOKABLE void DismissSilenceNotice();
    // Whether PlayKanaSpeech(id, script) has a clip to play (and so will call back).
    bool HasKanaSpeech(const QString& id, KanaSet script);
    // Stops what the channel plays, plays the clip once and, when given, calls back after the
    // clip's length. A missing clip is ignored like an unknown speech id.
    void PlayAudioClip(const AudioClip* clip, Callback callback = {});
    Q_INVOKABLE void PlayAudioClip(const QString& assetPath) { PlayAudioClip(clipFor(assetPath)); }

    // The clip's length in seconds from its Ogg pages or WAV header, read once per asset; 0 when
    // unreadable.
    double ClipLength(const AudioClip& clip);
    // A clip record for an asset path authored outside the course records (a clip button's list
    // in a scene); null when there is no such WAV asset. The manager keeps the record.
    const AudioClip* clipFor(const QString& assetPath);

    QString playingPath() const { return _playingPath; }
    // Opens the channel if it is not yet open.
    bool hasOutput();
    bool silenceNoticeShown() const { return m_noticeShown; }
    // The notice has been shown in this run (and is not shown again).
    bool silenceNoticeGiven() const { return m_noticeGiven; }
    // Microseconds of the playing clip that the audio output has taken so far; 0 before its first
    // samples left for the device, and without an output.
    qint64 playedMicroseconds() const;

signals:
    void playingChanged();
    void outputChanged();
    void silenceNoticeChanged();

private:
    void probeOutput();
    void play(const AudioClip& clip, double length, double rate = 1.0);
    const AudioClip* speechClip(const QString& id, KanaSet script);
    void noticeSilence();

    QBuffer m_pcmBuffer; // what the channel reads: the playing clip's samples
    // The channel, from the sound module: none without the module. Declared after the buffer it
    // reads, so that it is destroyed first.
    std::unique_ptr<SoundOutput> m_output;
    QString m_decodedPath; // the last clip decoded, kept for a replay
    double m_decodedRate = 1.0;
    std::optional<ClipPcm> m_decoded;
    bool m_noticeGiven = false;
    bool m_noticeShown = false;
    QPointer<Sequence> m_noticeEnd;
    bool _hasOutput = false;
    bool _probed = false;
    QList<AudioClip> m_kanaSpeech;
    QList<AudioClip> m_kanaScriptSpeech;
    bool m_speechListed = false;
    QString _playingPath;
    QPointer<Sequence> _playingEnd; // marks the channel idle at the clip's natural end
    QHash<QString, double> _lengths;
    QHash<QString, std::shared_ptr<AudioClip>> _ownClips;
};

} // namespace sseugi
