/*
 * Turns the bytes of an audio clip into 16-bit samples or a length in seconds. Opus work goes
 * through a function table from a library loaded at run time, while WAV is parsed here and needs
 * no library. The usual path is decodeClip, which picks a decoder by the leading bytes, then
 * resampledForRate when the clip is to play at another pace. Failure is reported as an empty
 * optional, not by an exception.
 */
#include "widgets/ClipAudio.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>
#include <cstring>

namespace sseugi {

// The static local runs the loader once and keeps its result, null included, so a failed load is
// not tried again in this process.
const SoundModule* soundModule() {
    static const SoundModule* const module = []() -> const SoundModule* {
        // The program's own folder, also for a tool that made no application object.
        const QString dir = QCoreApplication::instance()
                                ? QCoreApplication::applicationDirPath()
                                : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
        QLibrary library(QDir::cleanPath(dir + QStringLiteral("/" SSEUGI_SOUND_MODULE)));
        // The module stays loaded until the process ends: the output it made lives as long.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        // resolve() loads the library if needed and gives null when either the file or the symbol
        // is missing, so both cases end in the same warning below.
        auto entry = reinterpret_cast<SoundModuleEntryFunction>(library.resolve(SoundModuleEntry));
        const SoundModule* table = entry ? entry() : nullptr;
        if (!table) {
            qCWarning(lcApp).noquote()
                << "sound module cannot be loaded, sounds are silent:" << library.errorString();
        } else if (table->abi != SoundModule::Abi) {
            qCWarning(lcApp).noquote()
                << "sound module" << library.fileName() << "is of another build, sounds are silent";
            // Callers then see the same null as for a missing module and never call through a
            // table of another layout.
            table = nullptr;
        } else {
            qCInfo(lcApp).noquote() << "sound module:" << library.fileName();
        }
        return table;
    }();
    return module;
}

std::optional<double> opusLengthSeconds(const QByteArray& ogg) {
    const SoundModule* module = soundModule();
    return module ? module->opusLengthSeconds(ogg) : std::nullopt;
}

std::optional<ClipPcm> decodeOpus(const QByteArray& ogg) {
    const SoundModule* module = soundModule();
    return module ? module->decodeOpus(ogg) : std::nullopt;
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
            // Both the declared size and the bytes really present must cover the 16 bytes read
            // below.
            if (size < 16 || body + 16 > n)
                return std::nullopt;
            const quint16 format = qFromLittleEndian<quint16>(p + body);
            const quint16 channels = qFromLittleEndian<quint16>(p + body + 2);
            const quint32 rate = qFromLittleEndian<quint32>(p + body + 4);
            const quint16 bits = qFromLittleEndian<quint16>(p + body + 14);
            if (format != 1 || bits != 16 || channels < 1 || channels > 2 || rate < 8000 ||
                rate > 192000)
                return std::nullopt;
            // Holding a value here also marks that the format has been seen, which the data chunk
            // depends on.
            pcm = ClipPcm{int(rate), int(channels), {}};
        } else if (memcmp(p + at, "data", 4) == 0) {
            if (!pcm)
                return std::nullopt;
            // A streamed file leaves the size unset; the rest of the file is the data then.
            qsizetype data = size;
            if (data == 0 || data > n - body)
                data = n - body;
            const qsizetype frameBytes = 2 * pcm->channels;
            // A trailing part of a frame is dropped: 10 bytes of stereo, at 4 bytes a frame, keep
            // 8.
            pcm->samples = wav.mid(body, data - data % frameBytes);
            return pcm;
        }
        // Odd chunks carry a pad byte: a chunk at 12 with size 5 has its body at 20, and the next
        // one starts at 26.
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
    // A rate of zero would divide by zero below, and an empty clip has no last frame to clamp to.
    if (rate <= 0.0 || rate == 1.0 || pcm.samples.isEmpty())
        return pcm;
    const int ch = pcm.channels;
    const qsizetype frames = pcm.samples.size() / (2 * ch);
    // The sample rate stays the same and the frame count changes: 48000 frames at 0.75 become
    // 64000, so the clip lasts a third longer.
    const qsizetype outFrames = qsizetype(double(frames) / rate);
    ClipPcm out{pcm.sampleRate, ch, QByteArray(outFrames * 2 * ch, Qt::Uninitialized)};
    const char* in = pcm.samples.constData();
    char* o = out.samples.data();
    auto sample = [&](qsizetype frame, int c) {
        return int(qFromLittleEndian<qint16>(in + 2 * (frame * ch + c)));
    };
    for (qsizetype i = 0; i < outFrames; ++i) {
        const double x = double(i) * rate;
        // Output frame 5 at rate 0.75 falls at 3.75: a is 3, b is 4 and t is 0.75, so frame 4
        // weighs three times as much as frame 3. Past the last frame, b repeats it.
        const qsizetype a = qMin(qsizetype(x), frames - 1);
        const qsizetype b = qMin(a + 1, frames - 1);
        const double t = x - double(a);
        for (int c = 0; c < ch; ++c) {
            // The two weights add up to 1, so the result stays between the two samples and fits 16
            // bits.
            const double v = sample(a, c) * (1.0 - t) + sample(b, c) * t;
            qToLittleEndian<qint16>(qint16(qRound(v)), o + 2 * (i * ch + c));
        }
    }
    return out;
}

} // namespace sseugi
