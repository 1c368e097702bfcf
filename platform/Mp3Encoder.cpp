/*
 * Feeds the samples to LAME in chunks, collects the bytes it returns, flushes the rest and then
 * writes the finished info frame over the start of the output. The order matters: the info frame
 * describes the whole stream, so it is fetched only after the flush. An encoding error discards
 * what was made so far.
 */
#include "platform/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

struct EncoderDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<std::uint8_t> EncodeMonoMp3(const std::int16_t* samples, std::size_t count, int samplesPerSecond,
                                        int kilobitsPerSecond)
{
    std::unique_ptr<lame_global_flags, EncoderDeleter> flags(lame_init());
    if (!flags)
        return {};
    lame_set_num_channels(flags.get(), 1);
    lame_set_mode(flags.get(), MONO);
    lame_set_in_samplerate(flags.get(), samplesPerSecond);
    lame_set_out_samplerate(flags.get(), samplesPerSecond);
    lame_set_brate(flags.get(), kilobitsPerSecond);
    lame_set_quality(flags.get(), 5);
    lame_set_bWriteVbrTag(flags.get(), 1);
    if (lame_init_params(flags.get()) < 0)
        return {};

    std::vector<std::uint8_t> out;
    // Gives a buffer of 8192 * 5 / 4 + 7200 = 17440 bytes.
    constexpr std::size_t Chunk = 8192;
    // The size lame asks for: 1.25 times the samples plus 7200 bytes.
    std::vector<unsigned char> buffer(Chunk * 5 / 4 + 7200);
    std::vector<short> piece(Chunk);
    for (std::size_t at = 0; at < count; at += Chunk) {
        // The last chunk may be short: 20000 samples go in as 8192, 8192 and 3616.
        const std::size_t n = std::min(Chunk, count - at);
        std::copy(samples + at, samples + at + n, piece.begin());
        const int made = lame_encode_buffer(flags.get(), piece.data(), piece.data(), static_cast<int>(n), buffer.data(),
                                            static_cast<int>(buffer.size()));
        // Zero is no error: LAME holds samples back until it has enough for a frame.
        if (made < 0)
            return {};
        out.insert(out.end(), buffer.begin(), buffer.begin() + made);
    }
    const int tail = lame_encode_flush(flags.get(), buffer.data(), static_cast<int>(buffer.size()));
    if (tail < 0)
        return {};
    out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    // The stream begins with a placeholder frame that the info frame now replaces.
    std::vector<unsigned char> tag(4096);
    const std::size_t tagSize = lame_get_lametag_frame(flags.get(), tag.data(), tag.size());
    // LAME returns 0 when it has no info frame and the needed size when the buffer is too small;
    // the last test keeps the copy inside out.
    if (tagSize == 0 || tagSize > tag.size() || tagSize > out.size())
        return {};
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return out;
}

}  // namespace platform
