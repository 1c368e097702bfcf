/*
 * Wraps an mpg123 handle that Open configures, checks and hands out rewound to the first sample.
 * Open tests the file through the same Read and Rewind that callers use, and the destructor closes
 * the handle.
 */
#include "platform/Mp3Decoder.h"

#include <mpg123.h>

#include <cstdio>

#include "platform/FilePath.h"

namespace platform {
namespace {

bool InitLibrary()
{
    // Runs once however many files are opened; a failure is remembered and not tried again.
    static const bool ready = mpg123_init() == MPG123_OK;
    return ready;
}

mpg123_handle* Handle(void* handle)
{
    return static_cast<mpg123_handle*>(handle);
}

}  // namespace

std::unique_ptr<Mp3Decoder> Mp3Decoder::Open(const char* path)
{
    if (!path || !InitLibrary())
        return nullptr;
    std::unique_ptr<Mp3Decoder> decoder(new Mp3Decoder);
    int error = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &error);
    if (!mh)
        return nullptr;
    // From here the decoder owns the handle, so each early return below also closes and deletes
    // it.
    decoder->handle = mh;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Fixed 16-bit output at the file's own rate and channels.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    std::size_t count = 0;
    mpg123_rates(&rates, &count);
    for (std::size_t i = 0; i < count; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, LocalFilePath(path).c_str()) != MPG123_OK)
        return nullptr;
    long fileRate = 0;
    int fileChannels = 0;
    int encoding = 0;
    // MusicStream divides by the channel count and picks its format from it, so only 1 or 2 may
    // pass.
    if (mpg123_getformat(mh, &fileRate, &fileChannels, &encoding) != MPG123_OK || fileRate <= 0 ||
        (fileChannels != 1 && fileChannels != 2) || encoding != MPG123_ENC_SIGNED_16)
        return nullptr;
    decoder->rate = static_cast<std::uint32_t>(fileRate);
    decoder->channels = static_cast<std::uint16_t>(fileChannels);
    // A file that decodes to nothing is refused here rather than played as silence.
    std::int16_t probe[64];
    if (decoder->Read(probe, 64) == 0 || !decoder->Rewind())
        return nullptr;
    return decoder;
}

Mp3Decoder::~Mp3Decoder()
{
    if (handle) {
        mpg123_close(Handle(handle));
        mpg123_delete(Handle(handle));
    }
}

std::size_t Mp3Decoder::Read(std::int16_t* into, std::size_t count)
{
    std::size_t filled = 0;
    while (filled < count) {
        std::size_t done = 0;
        const int result = mpg123_read(Handle(handle), reinterpret_cast<unsigned char*>(into + filled),
                                       (count - filled) * sizeof(std::int16_t), &done);
        // Counted before the result is checked, so samples delivered along with the end or an
        // error are kept. mpg123 counts bytes: 8820 bytes add 4410 samples.
        filled += done / sizeof(std::int16_t);
        // A format notice is not an end, even when it brings no samples, so reading goes on.
        if (result == MPG123_NEW_FORMAT)
            continue;
        if (result != MPG123_OK || done == 0)
            break;
    }
    return filled;
}

bool Mp3Decoder::Rewind()
{
    return mpg123_seek(Handle(handle), 0, SEEK_SET) >= 0;
}

}  // namespace platform
