#include "widgets/AudioManager.h"

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Sequence.h"

#include <QCoreApplication>
#include <QFile>

#include <QtEndian>
#include <algorithm>

namespace sseugi {

namespace {

quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}
// QIODevice::skip answers 0 for a skip of nothing, which is no failure here.
bool skipBytes(QIODevice& d, qint64 n) {
    return n == 0 || d.skip(n) == n;
}

} // namespace

std::optional<double> wavLengthSeconds(QIODevice& wav) {
    char riff[12];
    if (wav.read(riff, 12) != 12 || memcmp(riff, "RIFF", 4) != 0 ||
        memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    quint32 byteRate = 0;
    // Chunks follow one another, each padded to an even size; "fmt " must come before "data".
    for (;;) {
        char head[8];
        if (wav.read(head, 8) != 8)
            return std::nullopt;
        const quint32 size = le32(head + 4);
        if (memcmp(head, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            char fmt[16];
            if (wav.read(fmt, 16) != 16)
                return std::nullopt;
            // Of the 16 bytes read, the byte rate sits at offset 8 and the block alignment at 12;
            // the latter is only checked for zero.
            byteRate = le32(fmt + 8);
            const quint16 blockAlign = le16(fmt + 12);
            if (byteRate == 0 || blockAlign == 0)
                return std::nullopt;
            // Skips any extension plus the pad byte: a size of 17 leaves 1 + 1 = 2 bytes. The sum
            // is 64-bit, so a size near the 32-bit maximum cannot wrap.
            if (!skipBytes(wav, qint64(size) - 16 + (size & 1)))
                return std::nullopt;
        } else if (memcmp(head, "data", 4) == 0) {
            if (byteRate == 0)
                return std::nullopt;
            // Writers that stream leave the size unset (0 or 0xFFFFFFFF); the rest of the file is
            // the data then, and a size past the end of the file is cut to what is there.
            qint64 data = size;
            // A sequential device cannot tell how much is left, so there the declared size is used
            // as it stands.
            if (!wav.isSequential()) {
                const qint64 rest = wav.size() - wav.pos();
                if (data == 0 || data > rest)
                    data = rest;
            }
            return double(data) / double(byteRate);
        } else if (!skipBytes(wav, qint64(size) + (size & 1))) {
            return std::nullopt;
        }
    }
}

std::optional<double> wavLengthSeconds(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return wavLengthSeconds(f);
}

AudioManager::AudioManager(QObject* parent) : QObject(parent) {}

void AudioManager::OpenChannel() {
    if (!m_speechListed)
        LoadKanaSpeech();
    if (_probed)
        return;
    if (!OutputProbe)
        if (const SoundModule* module = soundModule()) {
            m_output = module->makeOutput();
            m_output->watchOutputs([this] { probeOutput(); });
        }
    probeOutput();
}

bool AudioManager::hasOutput() {
    OpenChannel();
    return _hasOutput;
}

AudioManager::~AudioManager() = default;

void AudioManager::probeOutput() {
    const bool has = OutputProbe ? OutputProbe() : m_output && m_output->hasOutput();
    if (_probed && has == _hasOutput)
        return;
    const bool first = !_probed;
    _probed = true;
    _hasOutput = has;
    if (has) {
        // A host's probe may say there is an output before the module was asked.
        if (!m_output)
            if (const SoundModule* module = soundModule())
                m_output = module->makeOutput();
        // The channel follows the system's default output, also when it appears later. One is
        // opened now, in the format of the course's clips, so that the first tap finds the sound
        // server already connected.
        if (m_output) {
            m_output->open(48000, 1);
            if (!first)
                qCInfo(lcApp).noquote() << "audio output:" << m_output->outputName();
        }
    } else {
        if (m_output)
            m_output->stop();
        qCInfo(lcApp) << "no audio output: sounds are silent, their callbacks keep time";
    }
    // Nothing was known before the first probe but that there was no output.
    if (!first || has)
        emit outputChanged();
}

qint64 AudioManager::playedMicroseconds() const {
    return m_output && !_playingPath.isEmpty() ? m_output->processedMicroseconds() : 0;
}

namespace {

// The clips of a folder, Opus ones first and then WAV ones; a name found twice keeps its first.
QList<AudioClip> clipsIn(const QString& folder) {
    QList<AudioClip> clips;
    for (const QString ext : {QStringLiteral(".opus"), QStringLiteral(".wav")})
        for (const QString& path : Assets::listAll(folder, ext))
            clips.append(AudioClip{path, path.section(QLatin1Char('/'), -1)});
    return clips;
}

} // namespace

void AudioManager::LoadKanaSpeech(const QString& folder) {
    m_kanaSpeech = clipsIn(folder);
    m_kanaScriptSpeech = clipsIn(folder + QStringLiteral("/Kana"));
    m_speechListed = true;
}

QList<AudioClip>& AudioManager::KanaSpeech() {
    if (!m_speechListed)
        LoadKanaSpeech();
    return m_kanaSpeech;
}

QList<AudioClip>& AudioManager::KanaScriptSpeech() {
    if (!m_speechListed)
        LoadKanaSpeech();
    return m_kanaScriptSpeech;
}

void AudioManager::PlayKanaSpeech(const QString& id, Callback callback) {
    PlayKanaSpeech(id, KanaSet::Hangul, std::move(callback));
}

const AudioClip* AudioManager::speechClip(const QString& id, KanaSet script) {
    const QList<AudioClip>& clips = script == KanaSet::Hangul ? KanaSpeech() : KanaScriptSpeech();
    for (const AudioClip& clip : clips)
        if (clip.name == id)
            return &clip;
    return nullptr;
}

void AudioManager::PlayKanaSpeech(const QString& id, KanaSet script, Callback callback) {
    if (const AudioClip* clip = speechClip(id, script))
        PlayAudioClip(clip, std::move(callback));
}

void AudioManager::PlayKanaSpeechSlow(const QString& id, KanaSet script) {
    const AudioClip* clip = speechClip(id, script);
    if (!clip)
        return;
    play(*clip, ClipLength(*clip) / SlowRate, SlowRate);
}

void AudioManager::noticeSilence() {
    if (m_noticeGiven)
        return;
    m_noticeGiven = true;
    m_noticeShown = true;
    emit silenceNoticeChanged();
    m_noticeEnd = Clock::after(
        SilenceNoticeSeconds, [this] { DismissSilenceNotice(); }, this);
}

void AudioManager::DismissSilenceNotice() {
    if (m_noticeEnd)
        m_noticeEnd->kill();
    m_noticeEnd = nullptr;
    if (!m_noticeShown)
        return;
    m_noticeShown = false;
    emit silenceNoticeChanged();
}

bool AudioManager::HasKanaSpeech(const QString& id, KanaSet script) {
    const QList<AudioClip>& clips = script == KanaSet::Hangul ? KanaSpeech() : KanaScriptSpeech();
    return std::any_of(clips.begin(), clips.end(),
                       [&](const AudioClip& clip) { return clip.name == id; });
}

void AudioManager::PlayAudioClip(const AudioClip* clip, Callback callback) {
    if (!clip)
        return;
    const double length = ClipLength(*clip);
    play(*clip, length);
    // Independent of the idle timer in play(), which a later clip cancels. If a 2 s clip is
    // replaced after 0.5 s by a 1 s clip, the channel goes idle at 1.5 s and the first callback
    // still comes at 2 s.
    if (callback)
        Clock::after(length, std::move(callback), this);
}

void AudioManager::play(const AudioClip& clip, double length, double rate) {
    if (_playingEnd)
        _playingEnd->kill();
    _playingPath = clip.assetPath;
    // The channel is idle again when the clip's length has elapsed, unless a later clip took it.
    _playingEnd = Clock::after(
        length,
        [this] {
            _playingPath.clear();
            emit playingChanged();
        },
        this);
    emit playingChanged();
    OpenChannel();
    if (!m_output || !_hasOutput) {
        noticeSilence();
        return;
    }
    m_output->stop();
    m_pcmBuffer.close();
    // Decoding a clip of a second takes about a millisecond; the last one is kept for a replay.
    if (m_decodedPath != clip.assetPath || m_decodedRate != rate) {
        m_decodedPath.clear();
        m_decoded.reset();
        const QString ext = audioClipExtension(clip.assetPath);
        QString error;
        const std::optional<QByteArray> bytes =
            ext.isEmpty() ? std::nullopt : Assets::readFile(clip.assetPath, ext, &error);
        if (bytes)
            m_decoded = decodeClip(*bytes);
        if (!m_decoded) {
            qCWarning(lcApp).noquote() << "audio clip cannot be decoded:" << clip.assetPath;
            return;
        }
        if (rate != 1.0)
            m_decoded = resampledForRate(*m_decoded, rate);
        m_decodedPath = clip.assetPath;
        m_decodedRate = rate;
    }
    // A stopped output does not always start again (Qt's PulseAudio output, cut off mid-clip), so
    // each clip has an output of its own; opening one takes a few milliseconds.
    m_output->open(m_decoded->sampleRate, m_decoded->channels);
    m_pcmBuffer.setData(m_decoded->samples);
    m_pcmBuffer.open(QIODevice::ReadOnly);
    m_output->start(&m_pcmBuffer);
}

double AudioManager::ClipLength(const AudioClip& clip) {
    if (auto it = _lengths.constFind(clip.assetPath); it != _lengths.constEnd())
        return *it;
    const QString ext = audioClipExtension(clip.assetPath);
    std::optional<double> length;
    if (ext == QStringLiteral(".opus")) {
        QString error;
        if (const std::optional<QByteArray> bytes = Assets::readFile(clip.assetPath, ext, &error))
            length = opusLengthSeconds(*bytes);
    } else if (!ext.isEmpty()) {
        length = wavLengthSeconds(Assets::filePath(clip.assetPath, ext));
    }
    if (!length)
        qCWarning(lcApp).noquote() << "audio clip has no readable length:" << clip.assetPath;
    _lengths.insert(clip.assetPath, length.value_or(0.0));
    return length.value_or(0.0);
}

const AudioClip* AudioManager::clipFor(const QString& assetPath) {
    if (auto it = _ownClips.constFind(assetPath); it != _ownClips.constEnd())
        return it->get();
    if (audioClipExtension(assetPath).isEmpty())
        return nullptr;
    auto clip =
        std::make_shared<AudioClip>(AudioClip{assetPath, assetPath.section(QLatin1Char('/'), -1)});
    _ownClips.insert(assetPath, clip);
    return clip.get();
}

} // namespace sseugi
