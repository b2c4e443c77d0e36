#pragma once

#include "sound/SoundModule.h"

#include <QByteArray>
#include <optional>

namespace sseugi {

// The sound module (the audio output and the Opus decoder), loaded on the first call from the
// library folder beside the program's own (SSEUGI_SOUND_MODULE, relative to the program's folder);
// null, with one warning in the log, when it cannot be loaded: the app is silent then.
const SoundModule* soundModule();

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
