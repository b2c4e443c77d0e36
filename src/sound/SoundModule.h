#pragma once

// What the app asks of its sound module, a library of its own that it loads once its first frame
// is on screen: the system's audio output (Qt Multimedia and the sound server's client libraries)
// and the Opus decoder. Left out of the executable, none of those libraries is loaded, nor are
// their symbols bound, while the app starts.
// The app and the module are built together from this header; abi tells a stale module apart.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace sseugi {

// A clip's sound as 16-bit signed samples in memory, ready for an audio output: the app decodes its
// clips itself so that playing one depends on no codec of the platform's media back end.
struct ClipPcm {
    int sampleRate = 48000;
    int channels = 1;
    QByteArray samples; // interleaved, little-endian

    double seconds() const {
        return samples.isEmpty() ? 0.0
                                 : double(samples.size()) / (2.0 * channels * double(sampleRate));
    }
};

// The channel to the system's default audio output. Used on the thread that made it.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Whether the system has any audio output now.
    virtual bool hasOutput() = 0;
    // The default output's name, for the log.
    virtual QString outputName() = 0;
    // Called whenever outputs come or go.
    virtual void watchOutputs(std::function<void()> changed) = 0;
    // A new stream to the default output in this format; the one before is stopped and dropped.
    virtual void open(int sampleRate, int channels) = 0;
    // Plays pcm (which must outlive the playing) on the stream opened last.
    virtual void start(QIODevice* pcm) = 0;
    virtual void stop() = 0;
    // Microseconds of the stream that the output has taken so far; 0 with no stream.
    virtual qint64 processedMicroseconds() const = 0;
};

struct SoundModule {
    static constexpr int Abi = 1;
    int abi = Abi;
    std::unique_ptr<SoundOutput> (*makeOutput)() = nullptr;
    std::optional<ClipPcm> (*decodeOpus)(const QByteArray& ogg) = nullptr;
    std::optional<double> (*opusLengthSeconds)(const QByteArray& ogg) = nullptr;
};

// The module's one exported symbol, a function that returns its table.
inline constexpr const char* SoundModuleEntry = "sseugi_sound_module";
using SoundModuleEntryFunction = const SoundModule* (*)();

} // namespace sseugi
