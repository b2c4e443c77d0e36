// The sound module: the audio output through Qt Multimedia and the Opus decoder through
// libopusfile, behind the table of sound/SoundModule.h. Built as a library the app loads at run
// time; only its entry is exported.

#include "sound/SoundModule.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QObject>
#include <QtEndian>
#include <opusfile.h>
#include <vector>

namespace sseugi {

namespace {

// Holds at most one sink. Until open has made it, start and stop do nothing and
// processedMicroseconds returns 0.
class QtSoundOutput final : public SoundOutput {
public:
    bool hasOutput() override { return !QMediaDevices::audioOutputs().isEmpty(); }
    QString outputName() override { return QMediaDevices::defaultAudioOutput().description(); }
    void watchOutputs(std::function<void()> changed) override {
        // Qt watches the sound server only while a QMediaDevices lives.
        if (!m_devices)
            m_devices = std::make_unique<QMediaDevices>();
        // The watcher is also the connection's context, so the callback is cut off when this
        // output is destroyed. A further call adds a callback beside the earlier one.
        QObject::connect(m_devices.get(), &QMediaDevices::audioOutputsChanged, m_devices.get(),
                         [changed = std::move(changed)] { changed(); });
    }
    void open(int sampleRate, int channels) override {
        // The new sink is built before the assignment destroys the old one, so the old stream is
        // stopped first.
        if (m_sink)
            m_sink->stop();
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(channels);
        format.setSampleFormat(QAudioFormat::Int16);
        // The default output is looked up on each open, so a changed default takes effect with the
        // next stream.
        m_sink = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
    }
    void start(QIODevice* pcm) override {
        if (m_sink)
            m_sink->start(pcm);
    }
    void stop() override {
        if (m_sink)
            m_sink->stop();
    }
    qint64 processedMicroseconds() const override { return m_sink ? m_sink->processedUSecs() : 0; }

private:
    std::unique_ptr<QMediaDevices> m_devices;
    std::unique_ptr<QAudioSink> m_sink;
};

struct OpusCloser {
    void operator()(OggOpusFile* f) const { op_free(f); }
};
using OpusFile = std::unique_ptr<OggOpusFile, OpusCloser>;

// The handle reads straight from ogg's bytes without copying them, so ogg must outlive it. The
// result is null for empty data or data that cannot be opened.
OpusFile openOpus(const QByteArray& ogg) {
    if (ogg.isEmpty())
        return nullptr;
    int error = 0;
    return OpusFile(op_open_memory(reinterpret_cast<const unsigned char*>(ogg.constData()),
                                   size_t(ogg.size()), &error));
}

// libopusfile decodes at 48 kHz whatever the rate of the original recording.
constexpr int OpusRate = 48000;

std::optional<double> opusLengthSeconds(const QByteArray& ogg) {
    OpusFile f = openOpus(ogg);
    if (!f)
        return std::nullopt;
    // The -1 asks for the whole stream. The count is per channel, so 72000 samples make 1.5
    // seconds in mono and stereo alike.
    const ogg_int64_t samples = op_pcm_total(f.get(), -1);
    if (samples < 0)
        return std::nullopt;
    return double(samples) / OpusRate;
}

std::optional<ClipPcm> decodeOpus(const QByteArray& ogg) {
    OpusFile f = openOpus(ogg);
    if (!f)
        return std::nullopt;
    // The total only sizes the reservation, at two bytes a sample; the loop ends when the decoder
    // returns 0.
    const ogg_int64_t total = op_pcm_total(f.get(), -1);
    ClipPcm pcm;
    pcm.sampleRate = OpusRate;
    pcm.channels = 1;
    if (total > 0)
        pcm.samples.reserve(qsizetype(total) * 2);
    // Stereo frames of 120 ms at most per read, folded to one channel.
    std::vector<opus_int16> frame(2 * 5760);
    for (;;) {
        // The buffer's size is given in values of both channels together, but got counts samples
        // per channel.
        const int got = op_read_stereo(f.get(), frame.data(), int(frame.size()));
        if (got == OP_HOLE)
            continue; // a lost page in the middle: the rest still plays
        // Any other error drops the whole clip, including what was decoded before it.
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        const qsizetype at = pcm.samples.size();
        pcm.samples.resize(at + qsizetype(got) * 2);
        char* out = pcm.samples.data() + at;
        // The two channels are averaged in int, since their sum can exceed 16 bits: 30000 and
        // 20000 add up to 50000 and are stored as 25000.
        for (int i = 0; i < got; ++i)
            qToLittleEndian<qint16>(qint16((int(frame[2 * i]) + int(frame[2 * i + 1])) / 2),
                                    out + 2 * i);
    }
    return pcm;
}

std::unique_ptr<SoundOutput> makeOutput() {
    return std::make_unique<QtSoundOutput>();
}

// The values are matched to the fields of SoundModule by position, so their order must follow the
// struct.
const SoundModule Module{SoundModule::Abi, &makeOutput, &decodeOpus, &opusLengthSeconds};

} // namespace

} // namespace sseugi

// C linkage keeps the symbol's name unmangled; it must stay equal to SoundModuleEntry, by which
// the app finds it.
extern "C" __attribute__((visibility("default"))) const sseugi::SoundModule* sseugi_sound_module() {
    return &sseugi::Module;
}
