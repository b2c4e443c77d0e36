#include "widgets/ClipAudio.h"

#include <QtEndian>
#include <cstring>
#include <memory>
#include <opusfile.h>
#include <vector>

namespace sseugi {

namespace {

struct OpusCloser {
    void operator()(OggOpusFile* f) const { op_free(f); }
};
using OpusFile = std::unique_ptr<OggOpusFile, OpusCloser>;

OpusFile openOpus(const QByteArray& ogg) {
    if (ogg.isEmpty())
        return nullptr;
    int error = 0;
    return OpusFile(op_open_memory(reinterpret_cast<const unsigned char*>(ogg.constData()),
                                   size_t(ogg.size()), &error));
}

constexpr int OpusRate = 48000;

} // namespace

std::optional<double> opusLengthSeconds(const QByteArray& ogg) {
    OpusFile f = openOpus(ogg);
    if (!f)
        return std::nullopt;
    const ogg_int64_t samples = op_pcm_total(f.get(), -1);
    if (samples < 0)
        return std::nullopt;
    return double(samples) / OpusRate;
}

std::optional<ClipPcm> decodeOpus(const QByteArray& ogg) {
    OpusFile f = openOpus(ogg);
    if (!f)
        return std::nullopt;
    const ogg_int64_t total = op_pcm_total(f.get(), -1);
    ClipPcm pcm;
    pcm.sampleRate = OpusRate;
    pcm.channels = 1;
    if (total > 0)
        pcm.samples.reserve(qsizetype(total) * 2);
    // Stereo frames of 120 ms at most per read, folded to one channel.
    std::vector<opus_int16> frame(2 * 5760);
    for (;;) {
        const int got = op_read_stereo(f.get(), frame.data(), int(frame.size()));
        if (got == OP_HOLE)
            continue; // a lost page in the middle: the rest still plays
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        const qsizetype at = pcm.samples.size();
        pcm.samples.resize(at + qsizetype(got) * 2);
        char* out = pcm.samples.data() + at;
        for (int i = 0; i < got; ++i)
            qToLittleEndian<qint16>(qint16((int(frame[2 * i]) + int(frame[2 * i + 1])) / 2),
                                    out + 2 * i);
    }
    return pcm;
}

std::optional<ClipPcm> decodeWav(const QByteArray& wav) {
    const char* p = wav.constData();
    const qsizetype n = wav.size();
    if (n < 12 || memcmp(p, "RIFF", 4) != 0 || memcmp(p + 8, "WAVE", 4) != 0)
        return std::nullopt;
    qsizetype at = 12;
    std::optional<ClipPcm> pcm;
    while (at + 8 <= n) {
        const quint32 size = qFromLittleEndian<quint32>(p + at + 4);
        const qsizetype body = at + 8;
        if (memcmp(p + at, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n)
                return std::nullopt;
            const quint16 format = qFromLittleEndian<quint16>(p + body);
            const quint16 channels = qFromLittleEndian<quint16>(p + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(p + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(p + body + 14);
            if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 8000 ||
                rate > 192000)
                return std::nullopt;
            pcm = ClipPcm{int(rate), int(channels), {}};
        } else if (memcmp(p + at, "data", 4) == 0) {
            if (!pcm)
                return std::nullopt;
            // A streamed file leaves the size unset; the rest of the file is the data then.
            qsizetype data = size;
            if (data == 0 || data > n - body)
                data = n - body;
            const qsizetype frameBytes = 2 * pcm->channels;
            pcm->samples = wav.mid(body, data - data % frameBytes);
            return pcm;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    return std::nullopt;
}

std::optional<ClipPcm> decodeClip(const QByteArray& bytes) {
    if (bytes.startsWith("OggS"))
        return decodeOpus(bytes);
    if (bytes.startsWith("RIFF"))
        return decodeWav(bytes);
    return std::nullopt;
}

ClipPcm resampledForRate(const ClipPcm& pcm, double rate) {
    if (rate <= 0.0 || rate == 1.0 || pcm.samples.isEmpty())
        return pcm;
    const int ch = pcm.channels;
    const qsizetype frames = pcm.samples.size() / (2 * ch);
    const qsizetype outFrames = qsizetype(double(frames) / rate);
    ClipPcm out{pcm.sampleRate, ch, QByteArray(outFrames * 2 * ch, Qt::Uninitialized)};
    const char* in = pcm.samples.constData();
    char* o = out.samples.data();
    auto sample = [&](qsizetype frame, int c) {
        return int(qFromLittleEndian<qint16>(in + 2 * (frame * ch + c)));
    };
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double x = double(i) * rate;
        const qsizetype a = qMin(qsizetype(x), frames - 1);
        const qsizetype b = qMin(a + 1, frames - 1);
        const double t = x - double(a);
        for (int c = 0; c < ch; ++c) {
            const double v = sample(a, c) * (1.0 - t) + sample(b, c) * t;
            qToLittleEndian<qint16>(qint16(qRound(v)), o + 2 * (i * ch + c));
        }
    }
    return out;
}

} // namespace sseugi
