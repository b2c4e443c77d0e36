#pragma once

#include <QByteArray>
#include <optional>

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

// Length in seconds of an Ogg Opus stream from its last page, without decoding it; none when the
// bytes are not a readable Ogg Opus stream.
std::optional<double> opusLengthSeconds(const QByteArray& ogg);
// The whole stream decoded at 48 kHz, down-mixed to one channel; none when any of it is unreadable.
std::optional<ClipPcm> decodeOpus(const QByteArray& ogg);
// The samples of a 16-bit PCM WAV file; none for another encoding or a broken file.
std::optional<ClipPcm> decodeWav(const QByteArray& wav);
// Opus or WAV, told apart by their first bytes.
std::optional<ClipPcm> decodeClip(const QByteArray& bytes);

// The clip played at rate of its pace (0.75: a quarter slower, and lower, as a tape played slowly),
// by linear interpolation between the samples.
ClipPcm resampledForRate(const ClipPcm& pcm, double rate);

} // namespace sseugi
