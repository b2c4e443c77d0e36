// The audio manager and the clip buttons on the manual clock, with no audio device: clip lengths
// from Ogg pages and WAV headers, the clip decoder, speech lookup, cut-off clips whose callbacks
// keep their time, and the lock of the clip buttons.
#include "OpusFixture.h"
#include "TestSupport.h"

#include "platform/Log.h"
#include "widgets/AudioManager.h"
#include "widgets/ClipAudio.h"
#include "widgets/ClipButtons.h"

#include "app/AppRunner.h"

#include <QBuffer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtEndian>

using namespace sseugi;
using namespace sseugi::test;

namespace {

// qToLittleEndian fixes the byte order whatever the host's, as RIFF needs. le32(16000) gives the
// bytes 80 3E 00 00.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// The size field counts the payload without the pad byte. A reader has to round an odd size up
// itself to reach the next chunk: "LIST" with "abc" claims 3 bytes and takes 12 in the file, 8 of
// header, 3 of payload and 1 of padding.
QByteArray chunk(const char* id, const QByteArray& payload) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(payload.size())) + payload;
    if (payload.size() % 2)
        c += '\0';
    return c;
}

// A WAV file described by its fields, so that a test row changes just the one it is about. The
// defaults last one second: 32000 bytes at 16000 samples a second and 2 bytes a sample.
struct Wav {
    int rate = 16000;
    int channels = 1;
    int bits = 16;
    int dataBytes = 32000;
    QByteArray before;     // chunks between "fmt " and "data"
    int fmtExtra = 0;      // bytes after the 16 of a plain PCM format chunk
    qint64 sizeField = -1; // what the data chunk claims, when it differs from what is there
    bool dataFirst = false;

    // Builds the format and data chunks first, since the RIFF size in front of them depends on
    // their length. With the defaults the body is 24 + 32008 = 32032 bytes, the RIFF size is 32036
    // with "WAVE" counted in, and the file is 32044 bytes long.
    QByteArray bytes() const {
        // Bytes of one sample across the channels. With no channels it is 0 and so is the byte
        // rate below, which is how the "zero byte rate" row gets its file.
        const int block = channels * bits / 8;
        QByteArray fmt = le16(1) + le16(quint16(channels)) + le32(quint32(rate)) +
                         le32(quint32(rate * block)) + le16(quint16(block)) + le16(quint16(bits)) +
                         QByteArray(fmtExtra, '\0');
        // Written by hand and not with chunk(), because the size may claim something other than
        // what follows. The filler is 0x01 and not zero, so that wavDecodes can tell sample data
        // from silence or from a header.
        QByteArray data = QByteArray("data", 4) +
                          le32(quint32(sizeField >= 0 ? sizeField : dataBytes)) +
                          QByteArray(dataBytes, '\x01');
        // The chunks in "before" go in only when the format comes first; dataFirst leaves them
        // out.
        const QByteArray body =
            dataFirst ? data + chunk("fmt ", fmt) : chunk("fmt ", fmt) + before + data;
        return QByteArray("RIFF", 4) + le32(quint32(body.size() + 4)) + QByteArray("WAVE", 4) +
               body;
    }
    // Clip of the default 16 kHz mono 16-bit format. The added 0.5 rounds the byte count, since a
    // product such as 0.7 * 16000 * 2 may come out a hair below 22400 and the cast would drop a
    // byte.
    static Wav lasting(double seconds) {
        Wav w;
        w.dataBytes = int(seconds * w.rate * 2 + 0.5);
        return w;
    }
};

// A failed QVERIFY returns from this helper alone, so the caller goes on with the test already
// marked as failed. The destructor of the QFile flushes and closes, so the bytes can be read as
// soon as this returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Most cases share one manager and one temporary content folder. Time moves only where a test
// calls Clock::step, so a callback's time can be checked against the clip lengths below without
// waiting. A slot ending in _data supplies the rows for the slot of the same name.
class TstAudio : public QObject {
    Q_OBJECT

    QTemporaryDir m_content;
    // Made once in initTestCase and owned by this object. What one case leaves in it is cleared by
    // init before the next.
    AudioManager* m_audio = nullptr;
    // Clip lengths of the fixture, in seconds.
    const QHash<QString, double> m_lengths{
        {"Audio/Speech/a", 1.0},      {"Audio/Speech/ka", 0.5},    {"Audio/Speech/shi", 2.0},
        {"Audio/Examples/x1", 0.3},   {"Audio/Examples/x2", 0.7},  {"Audio/Examples/x3", 1.2},
        {"Audio/Speech/Kana/a", 0.6}, {"Audio/Speech/Kana/n", 0.9}};
    // Clips shipped as Opus; "u" is there as a WAV of 0.5 s too, and the Opus one is the clip.
    const QHash<QString, double> m_opusLengths{
        {"Audio/Speech/o", 0.4}, {"Audio/Speech/u", 0.8}, {"Audio/Examples/x4", 1.6}};

    // The path is relative to the content root and has no extension, like the keys of the tables
    // above.
    const AudioClip* clip(const char* path) { return m_audio->clipFor(QString::fromLatin1(path)); }

private slots:
    void initTestCase();
    void init();
    void wavLength_data();
    void wavLength();
    void shippedClipsHaveReadableLengths();
    void opusClip_data();
    void opusClip();
    void brokenOpusIsRefused_data();
    void brokenOpusIsRefused();
    void wavDecodes_data();
    void wavDecodes();
    void slowedClipKeepsItsShapeAtTheNewPace();
    void speechCallsBackAfterTheClipsLength_data();
    void speechCallsBackAfterTheClipsLength();
    void speechOfAScriptComesFromItsOwnClips_data();
    void speechOfAScriptComesFromItsOwnClips();
    void unknownSpeechIdIsIgnored_data();
    void unknownSpeechIdIsIgnored();
    void firstOfTwoSameNamedClipsIsSpoken();
    void laterRequestCutsOffButEarlierCallbackKeepsItsTime();
    void noOutputLogsOneLineAndKeepsTime();
    void silenceIsSaidOnceAndGoesByItself();
    void theSlowReplayTakesLonger();
    void buttonPlaysOnTheChannelItWasHanded();
    void clipButtonPlaysInOrderLockedThenReplaysFromFirst();
    void emptyClipButtonsStayUnlocked();
    void cutOffClipOfAButtonStillAdvances();
    void hangulButtonGrowsAndRefusesMissingClips();
    void buttonGoneBeforeItsCallback();
    void buttonViewDimsWhileLocked();
};

// The order matters: manual time and the silent probe are in place before the first manager
// exists, and the clip files are written before the root is set and the manager can look for them.
void TstAudio::initTestCase() {
    Clock::useManualTime();
    for (auto it = m_lengths.begin(); it != m_lengths.end(); ++it)
        writeFile(m_content.filePath(it.key() + ".wav"), Wav::lasting(it.value()).bytes());
    for (auto it = m_opusLengths.begin(); it != m_opusLengths.end(); ++it)
        writeFile(m_content.filePath(it.key() + ".opus"), opusTone(it.value()));
    // The second file for "u". Its length differs from the Opus clip's 0.8 s, so the time of the
    // callback shows which of the two was taken.
    writeFile(m_content.filePath("Audio/Speech/u.wav"), Wav::lasting(0.5).bytes());
    Assets::setRoot(m_content.path());
    // This test machine may have a sound card; the tests are about the silent channel.
    AudioManager::OutputProbe = [] { return false; };
    m_audio = new AudioManager(this);
    QVERIFY(m_audio);
}

// Runs before each test function and again before each data row. Three seconds outlast the longest
// fixture clip, 2.0 s, even when slowed to about 2.67 s.
void TstAudio::init() {
    // Whatever an earlier case left playing runs out first.
    Clock::step(3);
    // firstOfTwoSameNamedClipsIsSpoken overwrites the speech list, so it is loaded again here;
    // without this the later cases would not find "shi" or "ka".
    m_audio->LoadKanaSpeech();
    QVERIFY(m_audio->playingPath().isEmpty());
}

void TstAudio::wavLength_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<double>("seconds"); // negative: no length
    Wav w;
    QTest::newRow("16 kHz mono 16-bit") << w.bytes() << 1.0;
    Wav stereo;
    stereo.rate = 44100;
    stereo.channels = 2;
    stereo.dataBytes = 88200;
    QTest::newRow("44.1 kHz stereo") << stereo.bytes() << 0.5;
    Wav eight;
    eight.rate = 8000;
    eight.bits = 8;
    eight.dataBytes = 2000;
    QTest::newRow("8 kHz 8-bit") << eight.bytes() << 0.25;
    Wav list;
    // "abc" leaves the chunk at an odd length. A reader that skips 3 bytes and not 4 lands on the
    // pad byte and reads the following headers one byte off.
    list.before = chunk("LIST", "abc") + chunk("fact", le32(16000));
    QTest::newRow("odd-sized chunk before the data is padded") << list.bytes() << 1.0;
    Wav ext;
    // The format chunk is now 18 bytes long, so the data is found only by following the chunk's
    // own size and not at the usual offset 44.
    ext.fmtExtra = 2;
    QTest::newRow("format chunk with extension bytes") << ext.bytes() << 1.0;
    Wav streamed;
    streamed.dataBytes = 16000;
    // The claim is about 4 GB, but 16000 bytes are there, so the length has to come from the real
    // end of the file: 16000 / 32000 = 0.5 s.
    streamed.sizeField = 0xFFFFFFFF;
    QTest::newRow("size left unset by a streaming writer") << streamed.bytes() << 0.5;
    Wav past;
    // Believing the claim would give 2.0 s; the 32000 bytes present give 1.0.
    past.sizeField = 64000;
    QTest::newRow("size past the end of the file") << past.bytes() << 1.0;
    Wav first;
    // When the data chunk is met no byte rate is known yet, and the expected answer is no length
    // rather than a second pass.
    first.dataFirst = true;
    QTest::newRow("data before format") << first.bytes() << -1.0;
    // 30 bytes hold the 12 of the RIFF header, the 8 of the chunk header and 10 of the 16 format
    // bytes, so the byte rate itself is cut in half.
    QTest::newRow("cut inside the format") << w.bytes().left(30) << -1.0;
    QByteArray notRiff = w.bytes();
    notRiff.replace(0, 4, "RIFX");
    QTest::newRow("not little-endian RIFF") << notRiff << -1.0;
    Wav zero;
    zero.channels = 0;
    QTest::newRow("zero byte rate") << zero.bytes() << -1.0;
    QTest::newRow("empty") << QByteArray() << -1.0;
}

void TstAudio::wavLength() {
    QFETCH(QByteArray, bytes);
    QFETCH(double, seconds);
    // The buffer works on the fetched array without copying it, so "bytes" has to outlive it.
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<double> length = wavLengthSeconds(buffer);
    if (seconds < 0) {
        // value_or only feeds the failure message; the check itself is that there is no value,
        // which is not the same as a length of 0.
        QVERIFY2(!length, qPrintable(QString::number(length.value_or(0))));
    } else {
        QVERIFY(length);
        QCOMPARE(*length, seconds);
    }
}

void TstAudio::shippedClipsHaveReadableLengths() {
    // A clip whose length the manager cannot read would call back at once and cut chains short;
    // one that does not decode whole would be cut short itself.
    QStringList clips;
    // These are the real clips from the build's content folder, not the fixture. entryList does
    // not descend into folders, so Kana is listed besides its parent.
    for (const char* folder : {"Audio/Speech", "Audio/Speech/Kana", "Audio/Examples"}) {
        QDir dir(QStringLiteral(SSEUGI_CONTENT_DIR "/") + folder);
        for (const QString& f : dir.entryList({"*.opus", "*.wav"}, QDir::Files))
            clips << dir.filePath(f);
    }
    // A wrong content path gives empty lists, and the loop below would then pass without checking
    // a single clip.
    QVERIFY(clips.size() > 10);
    for (const QString& f : std::as_const(clips)) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::optional<double> length =
            f.endsWith(".opus") ? opusLengthSeconds(bytes) : wavLengthSeconds(f);
        QVERIFY2(length && *length > 0.1 && *length < 10, qPrintable(f));
        const std::optional<ClipPcm> pcm = decodeClip(bytes);
        QVERIFY2(pcm, qPrintable(f));
        // Ties the two readings together: the length taken from the headers or pages and the
        // length of the decoded samples may differ by less than a millisecond, which is 48 samples
        // at 48 kHz.
        QVERIFY2(qAbs(pcm->seconds() - *length) < 1e-3, qPrintable(f));
    }
}

namespace {

// Root mean square of 16-bit samples, over the whole clip.
double rms(const ClipPcm& pcm) {
    double sum = 0;
    // samples holds bytes, two for each 16-bit value.
    const qsizetype n = pcm.samples.size() / 2;
    for (qsizetype i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.samples.constData() + 2 * i);
        sum += v * v;
    }
    // An empty clip gives 0 and not the NaN of 0 / 0.
    return n ? std::sqrt(sum / double(n)) : 0.0;
}

} // namespace

// The lengths are whole numbers of 20 ms frames, as opusTone needs for an exact length.
void TstAudio::opusClip_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("channels");
    QTest::newRow("one frame") << 0.02 << 1;
    QTest::newRow("a syllable") << 0.4 << 1;
    QTest::newRow("a word") << 1.5 << 1;
    QTest::newRow("stereo, folded to one channel") << 0.6 << 2;
}

void TstAudio::opusClip() {
    QFETCH(double, seconds);
    QFETCH(int, channels);
    const QByteArray ogg = opusTone(seconds, channels);
    QVERIFY(!ogg.isEmpty());
    const std::optional<double> length = opusLengthSeconds(ogg);
    QVERIFY(length);
    QCOMPARE(*length, seconds); // to the sample: the encoder's delay and the end are trimmed
    const std::optional<ClipPcm> pcm = decodeClip(ogg);
    QVERIFY(pcm);
    QCOMPARE(pcm->sampleRate, 48000);
    QCOMPARE(pcm->channels, 1);
    // Two bytes for each sample of the single channel: 0.4 s is 19200 samples and 38400 bytes. A
    // decoder that kept the encoder's delay or the padding of the last frame would give more.
    QCOMPARE(pcm->samples.size(), qsizetype(qRound64(seconds * 48000)) * 2);
    // The tone's level is 8000 / sqrt(2), about 5657; a lossy codec keeps it within a few percent
    // (the first frame fades in).
    const double level = rms(*pcm);
    // The one-frame clip is nearly all fade-in, hence its lower floor. Both stereo channels carry
    // the same tone, so averaging them keeps the level near 5657, while adding them would give
    // about 11314 and fail the upper bound.
    QVERIFY2(level > (seconds < 0.1 ? 1000 : 5000) && level < 6200,
             qPrintable(QString::number(level)));
}

void TstAudio::brokenOpusIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = opusTone(0.4);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not Ogg") << QByteArray("OggT this is no stream at all");
    // The head page is 47 bytes long (28 of page header, 19 of packet) and the tags page 44.
    // Searching from 60 passes the start of the second page at 47 and finds the third at 91, so
    // the cut keeps both headers and no audio.
    QTest::newRow("headers only") << good.left(good.indexOf("OggS", 60));
    QByteArray head = good;
    // The length of the packet stays the same, but the page's checksum no longer matches either,
    // so the stream has no usable head whether a reader tests the checksum or the name first.
    head.replace("OpusHead", "OpusHeaf");
    QTest::newRow("no Opus head") << head;
    QTest::newRow("a WAV file") << Wav::lasting(0.2).bytes();
}

void TstAudio::brokenOpusIsRefused() {
    QFETCH(QByteArray, bytes);
    const std::optional<double> length = opusLengthSeconds(bytes);
    // A stream without audio may be reported as no length or as 0; both are accepted. The -1
    // appears only in the message.
    QVERIFY2(!length || *length == 0, qPrintable(QString::number(length.value_or(-1))));
    // Calls the Opus decoder directly, because decodeClip also takes WAV files and would rightly
    // accept the last row.
    const std::optional<ClipPcm> pcm = decodeOpus(bytes);
    QVERIFY(!pcm || pcm->samples.isEmpty());
}

// The rows expect whole 16-bit samples from the bytes really present. A rate of 0 marks a file
// that must be refused, and its other columns are then unused.
void TstAudio::wavDecodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rate"); // 0: refused
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleBytes");
    Wav w;
    QTest::newRow("16 kHz mono") << w.bytes() << 16000 << 1 << 32000;
    Wav stereo;
    stereo.rate = 44100;
    stereo.channels = 2;
    stereo.dataBytes = 4 * 441;
    QTest::newRow("44.1 kHz stereo") << stereo.bytes() << 44100 << 2 << 4 * 441;
    Wav list;
    list.before = chunk("LIST", QByteArray(7, 'x'));
    QTest::newRow("a chunk before the data") << list.bytes() << 16000 << 1 << 32000;
    Wav odd;
    // 33 bytes are 16 samples and one byte over, so 32 bytes are expected.
    odd.dataBytes = 33; // half a sample at the end is dropped
    QTest::newRow("half a sample") << odd.bytes() << 16000 << 1 << 32;
    Wav past;
    past.sizeField = 1 << 30;
    QTest::newRow("data size past the end") << past.bytes() << 16000 << 1 << 32000;
    Wav eight;
    // The decoder refuses 8-bit files although wavLength expects a length for them: a readable
    // length does not mean that a clip can be decoded.
    eight.bits = 8;
    QTest::newRow("8-bit") << eight.bytes() << 0 << 0 << 0;
    Wav first;
    first.dataFirst = true;
    QTest::newRow("data before fmt") << first.bytes() << 0 << 0 << 0;
    QTest::newRow("cut in the header") << w.bytes().left(30) << 0 << 0 << 0;
}

void TstAudio::wavDecodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, sampleBytes);
    const std::optional<ClipPcm> pcm = decodeClip(bytes);
    if (rate == 0) {
        QVERIFY(!pcm);
        return;
    }
    QVERIFY(pcm);
    QCOMPARE(pcm->sampleRate, rate);
    QCOMPARE(pcm->channels, channels);
    QCOMPARE(pcm->samples.size(), sampleBytes);
    // The filler of Wav::bytes. Any other first bytes would mean that the copy began inside a
    // header or at the wrong chunk.
    QVERIFY(pcm->samples.startsWith("\x01\x01"));
}

void TstAudio::slowedClipKeepsItsShapeAtTheNewPace() {
    // A rising ramp played at three quarters of its pace lasts a third longer and still rises
    // evenly from the same first to the same last level.
    ClipPcm ramp{16000, 1, QByteArray(2 * 1600, '\0')};
    // The levels run from 0 to 15990 in steps of 10, which stays inside 16 bits.
    for (int i = 0; i < 1600; ++i)
        qToLittleEndian<qint16>(qint16(i * 10), ramp.samples.data() + 2 * i);
    const ClipPcm slow = resampledForRate(ramp, AudioManager::SlowRate);
    QCOMPARE(slow.sampleRate, 16000);
    // 1600 samples at 16 kHz are 0.1 s, and 0.1 / 0.75 is about 0.133 s, or some 2133 samples at
    // the unchanged sample rate.
    QVERIFY(qAbs(slow.seconds() - ramp.seconds() / AudioManager::SlowRate) < 1e-3);
    const qsizetype n = slow.samples.size() / 2;
    auto at = [&](qsizetype i) {
        return qFromLittleEndian<qint16>(slow.samples.constData() + 2 * i);
    };
    QCOMPARE(at(0), qint16(0));
    // At 0.75 of the pace neighbouring samples lie 10 * 0.75 = 7.5 apart. Levels are whole
    // numbers, so a step is seen as 7 or 8, and rounding at both ends can move it by up to 1.
    for (qsizetype i = 1; i < n; ++i)
        QVERIFY2(qAbs(at(i) - at(i - 1) - 7.5) <= 1.0, qPrintable(QString::number(i)));
    // 15980 is the last level but one of the ramp, so the slowed clip has to reach into its final
    // step and not stop early.
    QVERIFY(at(n - 1) > 15980);
    // At the normal pace the samples must come back byte for byte.
    QCOMPARE(resampledForRate(ramp, 1.0).samples, ramp.samples);
}

void TstAudio::speechCallsBackAfterTheClipsLength_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<double>("length");
    QTest::newRow("a") << "a" << 1.0;
    QTest::newRow("ka") << "ka" << 0.5;
    QTest::newRow("u, Opus before WAV") << "u" << 0.8;
    QTest::newRow("shi") << "shi" << 2.0;
    QTest::newRow("o, Opus") << "o" << 0.4;
}

// The two steps bracket the end of the clip: for "ka" nothing may have happened at 0.46 s, and the
// callback must have come by 0.54 s.
void TstAudio::speechCallsBackAfterTheClipsLength() {
    QFETCH(QString, id);
    QFETCH(double, length);
    int calls = 0;
    m_audio->PlayKanaSpeech(id, [&] { ++calls; });
    QCOMPARE(m_audio->playingPath(), "Audio/Speech/" + id);
    Clock::step(length - 0.04);
    QCOMPARE(calls, 0);
    QCOMPARE(m_audio->playingPath(), "Audio/Speech/" + id);
    Clock::step(0.08);
    QCOMPARE(calls, 1);
    QVERIFY(m_audio->playingPath().isEmpty());
    Clock::step(length * 2);
    QCOMPARE(calls, 1); // played once, called back once
}

void TstAudio::speechOfAScriptComesFromItsOwnClips_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("clip"); // empty: nothing is played
    const int hira = int(KanaSet::Hiragana), kata = int(KanaSet::Katakana);
    QTest::newRow("Hangul a") << "a" << int(KanaSet::Hangul) << "Audio/Speech/a";
    QTest::newRow("hiragana a") << "a" << hira << "Audio/Speech/Kana/a";
    QTest::newRow("katakana a shares its twin's clip") << "a" << kata << "Audio/Speech/Kana/a";
    QTest::newRow("kana n") << "n" << kata << "Audio/Speech/Kana/n";
    // The fixture has "ka" only under Audio/Speech. A missing kana clip must lead to silence and
    // not to a fallback on the Hangul sound.
    QTest::newRow("a Hangul clip never speaks a kana") << "ka" << hira << "";
    QTest::newRow("a kana clip never speaks a Hangul letter") << "n" << int(KanaSet::Hangul) << "";
}

void TstAudio::speechOfAScriptComesFromItsOwnClips() {
    QFETCH(QString, id);
    QFETCH(int, script);
    QFETCH(QString, clip);
    int calls = 0;
    m_audio->PlayKanaSpeech(id, KanaSet(script), [&] { ++calls; });
    QCOMPARE(m_audio->playingPath(), clip);
    Clock::step(3);
    // A request that finds no clip drops its callback, so a caller waiting for it is not called
    // back at all.
    QCOMPARE(calls, clip.isEmpty() ? 0 : 1);
}

void TstAudio::unknownSpeechIdIsIgnored_data() {
    QTest::addColumn<QString>("id");
    // Each id comes close to a real name or is empty; the lookup must match the whole name, case
    // included, or "A" would speak "a" and "sh" would speak "shi".
    QTest::newRow("no such clip") << "zz";
    QTest::newRow("case differs") << "A";
    QTest::newRow("prefix of a name") << "sh";
    QTest::newRow("empty") << "";
}

void TstAudio::unknownSpeechIdIsIgnored() {
    QFETCH(QString, id);
    // Something has to be playing, so that the test can tell an ignored request from one that
    // stops the channel and then plays nothing.
    m_audio->PlayKanaSpeech("shi");
    Clock::step(0.2);
    bool called = false;
    m_audio->PlayKanaSpeech(id, [&] { called = true; });
    QCOMPARE(m_audio->playingPath(), "Audio/Speech/shi"); // nothing was stopped
    Clock::step(5);
    QVERIFY(!called);
}

void TstAudio::firstOfTwoSameNamedClipsIsSpoken() {
    // The first entry has the name "a" but the path of x3, so the lookup goes by name and the
    // first match wins. The lengths, 1.2 s and 1.0 s, tell the two apart in the callback's time.
    m_audio->KanaSpeech() = {AudioClip{"Audio/Examples/x3", "a"}, AudioClip{"Audio/Speech/a", "a"}};
    double calledAt = -1;
    const double start = Clock::realtimeSinceStartup();
    m_audio->PlayKanaSpeech("a", [&] { calledAt = Clock::realtimeSinceStartup() - start; });
    QCOMPARE(m_audio->playingPath(), "Audio/Examples/x3");
    Clock::step(1.5);
    QVERIFY2(qAbs(calledAt - 1.2) < 0.04, qPrintable(QString::number(calledAt)));
}

// Times from the start: "shi" begins at 0 and is due at 2.0, x1 begins at 0.5 and is due at 0.8.
// The checks are made at 1.0, when only the second callback has come, and at 2.2, when both have.
void TstAudio::laterRequestCutsOffButEarlierCallbackKeepsItsTime() {
    const double start = Clock::realtimeSinceStartup();
    double firstAt = -1, secondAt = -1;
    m_audio->PlayKanaSpeech("shi", [&] { firstAt = Clock::realtimeSinceStartup() - start; });
    Clock::step(0.5);
    m_audio->PlayAudioClip(clip("Audio/Examples/x1"),
                           [&] { secondAt = Clock::realtimeSinceStartup() - start; });
    QCOMPARE(m_audio->playingPath(), "Audio/Examples/x1"); // cut off at once
    Clock::step(0.5);
    QVERIFY(qAbs(secondAt - 0.8) < 0.04);
    QVERIFY(m_audio->playingPath().isEmpty()); // the earlier clip does not come back
    QCOMPARE(firstAt, -1.0);
    Clock::step(1.2);
    QVERIFY2(qAbs(firstAt - 2.0) < 0.04, qPrintable(QString::number(firstAt)));
}

void TstAudio::noOutputLogsOneLineAndKeepsTime() {
    LogCapture log;
    {
        // The inner block destroys the manager before the log is counted, so a line written on its
        // way out would count too.
        AudioManager silent(nullptr);
        QVERIFY(!silent.hasOutput());
        int calls = 0;
        // The requests start 0.1 s apart, each cutting off the one before. Start plus length gives
        // the due times 1.0, 0.6, 1.2 and 2.3, and x2, started at 0.4, is due at 1.1.
        for (const char* id : {"a", "ka", "a", "shi"}) {
            silent.PlayKanaSpeech(QString::fromLatin1(id), [&] { ++calls; });
            Clock::step(0.1);
        }
        silent.PlayAudioClip(silent.clipFor("Audio/Examples/x2"), [&] { ++calls; });
        Clock::step(0.75);
        QCOMPARE(calls, 3); // by 1.15 s: "ka" (0.6), the first "a" (1.0) and x2 (1.1)
        Clock::step(2);
        QCOMPARE(calls, 5);
    }
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines().first().startsWith("no audio output"), qPrintable(log.lines().first()));
}

void TstAudio::silenceIsSaidOnceAndGoesByItself() {
    AudioManager silent(nullptr);
    // The signal is expected once when the notice appears and once when it goes; sounds played
    // after that must not add to the count.
    QSignalSpy changed(&silent, &AudioManager::silenceNoticeChanged);
    // In a full run other managers have already played in silence by now, so starting from false
    // shows that the notice belongs to the manager and not to the process.
    QVERIFY(!silent.silenceNoticeShown() && !silent.silenceNoticeGiven());
    silent.PlayKanaSpeech(QStringLiteral("a"));
    QVERIFY(silent.silenceNoticeShown());
    QCOMPARE(changed.size(), 1);
    Clock::step(AudioManager::SilenceNoticeSeconds - 0.1);
    QVERIFY(silent.silenceNoticeShown());
    Clock::step(0.2);
    QVERIFY(!silent.silenceNoticeShown());
    QCOMPARE(changed.size(), 2);
    // Once a run: later sounds, slow ones too, say nothing more.
    silent.PlayKanaSpeech(QStringLiteral("ka"));
    silent.PlayKanaSpeechSlow(QStringLiteral("a"), KanaSet::Hangul);
    // "Shown" falls back to false when the notice goes, while "given" stays true; that is what
    // keeps the notice from coming back.
    QVERIFY(!silent.silenceNoticeShown() && silent.silenceNoticeGiven());
    QCOMPARE(changed.size(), 2);
    // Dismissed sooner, it stays dismissed.
    AudioManager other(nullptr);
    other.PlayKanaSpeech(QStringLiteral("a"));
    other.DismissSilenceNotice();
    QVERIFY(!other.silenceNoticeShown());
    // Runs past the time at which the notice would have gone by itself, so that a timer left over
    // from it cannot bring it back unseen.
    Clock::step(AudioManager::SilenceNoticeSeconds + 1);
    QVERIFY(!other.silenceNoticeShown());
}

void TstAudio::theSlowReplayTakesLonger() {
    AudioManager silent(nullptr);
    silent.PlayKanaSpeechSlow(QStringLiteral("ka"), KanaSet::Hangul);
    QCOMPARE(silent.playingPath(), QStringLiteral("Audio/Speech/ka"));
    // 0.5 s at 0.75 of its pace: two thirds of a second.
    Clock::step(0.6);
    // At its normal pace the clip would have ended at 0.5 s, so still playing at 0.6 shows that
    // the slowed length is the one being timed.
    QCOMPARE(silent.playingPath(), QStringLiteral("Audio/Speech/ka"));
    Clock::step(0.1);
    QVERIFY(silent.playingPath().isEmpty());
    silent.PlayKanaSpeechSlow(QStringLiteral("nothing"), KanaSet::Hangul);
    QVERIFY(silent.playingPath().isEmpty());
}

void TstAudio::buttonPlaysOnTheChannelItWasHanded() {
    // Each app run makes its own channel: a button plays on the one handed to it, never on
    // another that happens to be alive.
    AudioManager other(nullptr);
    PlayClipButton button;
    button.setAudio(&other);
    button.setClipPaths({"Audio/Examples/x1"});
    QCOMPARE(button.Clips().size(), 1);
    button.button()->click();
    QCOMPARE(other.playingPath(), QStringLiteral("Audio/Examples/x1"));
    QVERIFY(m_audio->playingPath().isEmpty());
    Clock::step(0.35);
    QVERIFY(other.playingPath().isEmpty());
    QVERIFY(button.button()->interactable());
}

void TstAudio::clipButtonPlaysInOrderLockedThenReplaysFromFirst() {
    const QStringList paths{"Audio/Examples/x1", "Audio/Examples/x2", "Audio/Speech/a"};
    PlayClipButton button;
    button.setAudio(m_audio);
    button.setClipPaths(paths);
    QCOMPARE(button.Clips().size(), 3);
    Node* node = button.button();
    // The second round shows that the last callback really put the index back, since the click has
    // to start again from x1.
    for (int round = 0; round < 2; ++round) {
        node->click();
        for (int i = 0; i < paths.size(); ++i) {
            QCOMPARE(button.curClipIndex(), i);
            QVERIFY(!node->interactable());
            QCOMPARE(m_audio->playingPath(), paths[i]);
            // Each pass steps 0.01 s more than the clip lasts. By the third clip this adds up to
            // at most 0.02 s, still inside the margin of 0.04, so the check before the callback
            // holds.
            Clock::step(m_lengths[paths[i]] - 0.04);
            QCOMPARE(button.curClipIndex(), i); // the next clip waits for this one's length
            Clock::step(0.05);
        }
        QVERIFY(node->interactable());
        QCOMPARE(button.curClipIndex(), 0);
    }
}

void TstAudio::emptyClipButtonsStayUnlocked() {
    PlayClipButton plain;
    plain.setAudio(m_audio);
    PlayHangulClipButton hangul;
    hangul.setAudio(m_audio);
    plain.setClipPaths({"Audio/Examples/missing"}); // an authored path without a file
    QVERIFY(plain.Clips().isEmpty());
    // A click with no clips must not lock the button: the lock ends with a clip's callback, and
    // here there is none to come.
    for (ClipButtonBase* b : std::initializer_list<ClipButtonBase*>{&plain, &hangul}) {
        b->button()->click();
        QVERIFY(b->button()->interactable());
        QCOMPARE(b->curClipIndex(), 0);
        QVERIFY(m_audio->playingPath().isEmpty());
    }
}

void TstAudio::cutOffClipOfAButtonStillAdvances() {
    PlayHangulClipButton button;
    button.setAudio(m_audio);
    QVERIFY(button.AddClip(clip("Audio/Speech/a")));
    QVERIFY(button.AddClip(clip("Audio/Examples/x1")));
    button.button()->click();
    Clock::step(0.2);
    m_audio->PlayKanaSpeech("ka"); // the learner taps the speech button meanwhile
    QCOMPARE(m_audio->playingPath(), "Audio/Speech/ka");
    Clock::step(0.76);
    QCOMPARE(button.curClipIndex(), 0);
    Clock::step(0.08); // the cut-off clip's length has elapsed
    QCOMPARE(button.curClipIndex(), 1);
    QCOMPARE(m_audio->playingPath(), "Audio/Examples/x1");
    QVERIFY(!button.button()->interactable());
    Clock::step(0.3);
    QVERIFY(button.button()->interactable());
    QCOMPARE(button.curClipIndex(), 0);
}

void TstAudio::hangulButtonGrowsAndRefusesMissingClips() {
    // Declared before the button that works on it, so it is destroyed after it.
    Node own("ExampleButton");
    PlayHangulClipButton button(&own);
    button.setAudio(m_audio);
    QCOMPARE(button.button(), &own);
    // The cast names the overload that takes a clip, apart from the one below that takes a path.
    QVERIFY(!button.AddClip(static_cast<const AudioClip*>(nullptr)));
    QVERIFY(!button.AddClip(QStringLiteral("Audio/Examples/none")));
    QVERIFY(button.AddClip(QStringLiteral("Audio/Examples/x2")));
    own.click();
    Clock::step(0.75);
    QVERIFY(own.interactable());
    // Clips can be added after a round has been played. The next click starts from x2 again and
    // reaches x1 at 0.7 s, which is why x1 is playing at 0.75.
    QVERIFY(button.AddClip(QStringLiteral("Audio/Examples/x1")));
    QCOMPARE(button.clipPaths(), QStringList({"Audio/Examples/x2", "Audio/Examples/x1"}));
    own.click();
    Clock::step(0.75);
    QCOMPARE(m_audio->playingPath(), "Audio/Examples/x1");
    Clock::step(0.3);
    QVERIFY(own.interactable());
}

void TstAudio::buttonGoneBeforeItsCallback() {
    // On the heap, so that it can be destroyed while the manager still has its callback pending,
    // due at 0.3 s. The step below runs past that time with the button gone.
    auto* button = new PlayClipButton;
    button->setAudio(m_audio);
    button->setClipPaths({"Audio/Examples/x1", "Audio/Examples/x2"});
    button->button()->click();
    delete button; // its scene was unloaded mid-chain
    Clock::step(1.5);
    QVERIFY(m_audio->playingPath().isEmpty()); // the chain ended with the button
}

void TstAudio::buttonViewDimsWhileLocked() {
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine,
                            QUrl("qrc:/qt/qml/Sseugi/Widgets/widgets/PlayClipButtonView.qml"));
    // Declared before the view that is handed a pointer to it, so the view is destroyed first.
    PlayClipButton button;
    button.setAudio(m_audio);
    button.setClipPaths({"Audio/Examples/x1"});
    std::unique_ptr<QObject> view(component.createWithInitialProperties(
        {{"clipButton", QVariant::fromValue<QObject*>(&button)}}));
    QVERIFY2(view, qPrintable(component.errorString()));
    QCOMPARE(view->property("opacity").toDouble(), 1.0);
    QObject* area = view->findChild<QObject*>("playClipButton");
    QVERIFY(area && area->property("enabled").toBool());
    button.button()->click();
    // No event loop runs between the click and this check, so the view has to follow the lock at
    // once through its bindings.
    QVERIFY(view->property("opacity").toDouble() < 1);
    QVERIFY(!area->property("enabled").toBool()); // a locked button takes no press
    // Just past the 0.3 s of x1, whose callback unlocks the button and so restores the view.
    Clock::step(0.35);
    QCOMPARE(view->property("opacity").toDouble(), 1.0);
    QVERIFY(area->property("enabled").toBool());
}

QTEST_MAIN(TstAudio)
#include "tst_audio.moc"
