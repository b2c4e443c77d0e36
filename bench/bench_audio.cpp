// Times a tap on a sound button to the start of its sound: from the call that plays a speech clip
// to the moment the audio output has taken the clip's first samples, the first tap of the process
// (which decodes its clip and starts the output) and then taps on other clips, as a learner goes
// through a lesson. Also prints what the compressed clips weigh and what decoding one costs.
// The app loads its sound module and opens its channel (the sound server's connection, the speech
// clips listed) once its first frame is shown; a tap that came sooner would do both itself, so the
// first tap is also given with the loading and the opening added (cold_first_ms), and both are
// held to the goal.
// Prints: case=load_module ms=V / case=clips ... / case=decode ... / case=open_output ms=W /
//         case=tap_to_sound first_ms=X cold_first_ms=V+W+X median_ms=Y max_ms=Z
// Without an audio output the latency is not measured, and it says so.
//
//   sseugi-bench-audio [taps]   (default 20)

#include "BenchTiming.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "widgets/AudioManager.h"
#include "widgets/ClipAudio.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace sseugi;

namespace {

constexpr double GoalMs = 50.0;

// Milliseconds from the call to the output's first samples; negative when nothing was taken
// within a second.
double tapToSound(AudioManager& audio, const QString& id, KanaSet script) {
    QElapsedTimer t;
    t.start();
    audio.PlayKanaSpeech(id, script);
    while (audio.playedMicroseconds() == 0) {
        if (t.elapsed() > 1000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("sseugi.debug=false\nsseugi.info=false"));
    const int taps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Assets::setRoot(QStringLiteral(SSEUGI_CONTENT_DIR));

    const auto loadStart = bench::Clock::now();
    if (!soundModule()) {
        std::printf("case=load_module the sound module cannot be loaded\n");
        return 1;
    }
    const double loadMs = bench::Milliseconds(bench::Clock::now() - loadStart);
    std::printf("case=load_module ms=%.1f\n", loadMs);

    // What the clips weigh, and the decoding of each.
    qint64 bytes = 0;
    double audioSeconds = 0;
    std::vector<double> decodeMs;
    QDirIterator it(QStringLiteral(SSEUGI_CONTENT_DIR "/Audio"), {QStringLiteral("*.opus")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray ogg = f.readAll();
        bytes += ogg.size();
        std::optional<ClipPcm> pcm;
        const auto start = bench::Clock::now();
        pcm = decodeOpus(ogg);
        decodeMs.push_back(bench::Milliseconds(bench::Clock::now() - start));
        if (pcm)
            audioSeconds += pcm->seconds();
    }
    if (decodeMs.empty()) {
        std::printf("no clips found under %s/Audio\n", SSEUGI_CONTENT_DIR);
        return 1;
    }
    std::sort(decodeMs.begin(), decodeMs.end());
    std::printf("case=clips count=%zu kib=%.0f audio_s=%.1f kbit_per_s=%.1f\n", decodeMs.size(),
                double(bytes) / 1024, audioSeconds,
                audioSeconds > 0 ? bytes * 8 / audioSeconds / 1000 : 0);
    std::printf("case=decode median_ms=%.3f max_ms=%.3f\n", decodeMs[decodeMs.size() / 2],
                decodeMs.back());

    QElapsedTimer opened;
    opened.start();
    AudioManager audio(nullptr);
    audio.OpenChannel();
    const double openMs = double(opened.nsecsElapsed()) / 1e6;
    if (!audio.hasOutput()) {
        std::printf("case=tap_to_sound no audio output: the latency could not be measured "
                    "(goal %.0f ms)\n",
                    GoalMs);
        return 0;
    }
    std::printf("case=open_output ms=%.1f\n", openMs);
    // The clips of a lesson, Hangul and kana, each tapped in turn after the last one ended.
    QList<QPair<QString, KanaSet>> clips;
    for (const AudioClip& c : audio.KanaSpeech())
        clips.append({c.name, KanaSet::Hangul});
    for (const AudioClip& c : audio.KanaScriptSpeech())
        clips.append({c.name, KanaSet::Hiragana});
    std::vector<double> ms;
    for (int i = 0; i < taps && !clips.isEmpty(); ++i) {
        const auto& [id, script] = clips[(i * 7) % clips.size()];
        const double t = tapToSound(audio, id, script);
        if (t < 0) {
            std::printf("case=tap_to_sound clip=%s: the output took nothing within a second\n",
                        qPrintable(id));
            return 1;
        }
        ms.push_back(t);
        // The output plays the clip out before the next tap; a tap that cuts a clip off is the
        // same path.
        QElapsedTimer rest;
        rest.start();
        while (rest.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    const double cold = loadMs + openMs + first;
    std::printf("case=tap_to_sound taps=%zu first_ms=%.1f cold_first_ms=%.1f median_ms=%.1f "
                "max_ms=%.1f goal_ms=%.0f %s\n",
                ms.size(), first, cold, ms[ms.size() / 2], ms.back(), GoalMs,
                std::max(cold, ms.back()) <= GoalMs ? "met" : "missed");
    return 0;
}
