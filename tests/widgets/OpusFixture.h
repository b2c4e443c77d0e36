#pragma once
// Ogg Opus streams of a tone, made with the reference encoder, so that the decoder is tested on
// bytes an encoder really writes and on lengths known to the sample.
#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <ogg/ogg.h>
#include <opus.h>
#include <vector>

namespace sseugi::test {

// seconds of a 440 Hz tone at 48 kHz (a whole number of 20 ms frames keeps the length exact); the
// last page's position trims the stream to that length, as encoders do.
inline QByteArray opusTone(double seconds, int channels = 1) {
    constexpr int Rate = 48000;
    constexpr int Frame = 960;
    int error = 0;
    OpusEncoder* enc = opus_encoder_create(Rate, channels, OPUS_APPLICATION_VOIP, &error);
    if (!enc)
        return {};
    opus_int32 preSkip = 0;
    opus_encoder_ctl(enc, OPUS_GET_LOOKAHEAD(&preSkip));
    ogg_stream_state os;
    ogg_stream_init(&os, 7);
    QByteArray out;
    auto pages = [&](bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            out.append(reinterpret_cast<const char*>(page.header), page.header_len);
            out.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    auto packet = [&](QByteArray bytes, ogg_int64_t granule, bool bos, bool eos, ogg_int64_t no) {
        ogg_packet p{};
        p.packet = reinterpret_cast<unsigned char*>(bytes.data());
        p.bytes = bytes.size();
        p.b_o_s = bos;
        p.e_o_s = eos;
        p.granulepos = granule;
        p.packetno = no;
        ogg_stream_packetin(&os, &p);
    };
    QByteArray head("OpusHead", 8);
    head += char(1);
    head += char(channels);
    head += QByteArray(2, '\0');
    qToLittleEndian<quint16>(quint16(preSkip), head.data() + 10);
    head += QByteArray(4, '\0');
    qToLittleEndian<quint32>(Rate, head.data() + 12);
    head += QByteArray(3, '\0'); // no gain, mapping family 0
    packet(head, 0, true, false, 0);
    pages(true);
    QByteArray tags("OpusTags", 8);
    tags += QByteArray(8, '\0'); // an empty vendor string and no comments
    packet(tags, 0, false, false, 1);
    pages(true);

    const qint64 samples = qRound64(seconds * Rate);
    const qint64 frames = (samples + preSkip + Frame - 1) / Frame;
    std::vector<opus_int16> pcm(size_t(Frame * channels));
    std::vector<unsigned char> buf(4000);
    for (qint64 f = 0; f < frames; ++f) {
        for (int i = 0; i < Frame; ++i)
            for (int c = 0; c < channels; ++c)
                pcm[size_t(i * channels + c)] =
                    opus_int16(8000 * std::sin(2 * M_PI * 440.0 * double(f * Frame + i) / Rate));
        const int n = opus_encode(enc, pcm.data(), Frame, buf.data(), int(buf.size()));
        if (n < 0)
            break;
        const bool last = f == frames - 1;
        const ogg_int64_t granule = last ? preSkip + samples : (f + 1) * Frame;
        packet(QByteArray(reinterpret_cast<const char*>(buf.data()), n), granule, false, last,
               f + 2);
        pages(last);
    }
    ogg_stream_clear(&os);
    opus_encoder_destroy(enc);
    return out;
}

} // namespace sseugi::test
