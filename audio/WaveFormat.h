#pragma once

#include <cstdint>
#include <vector>

// The format of a wave: the sixteen bytes of a "fmt " chunk and, for formats other than
// PCM, the extension that follows them.
struct WaveFormat {
    static constexpr std::uint16_t PcmTag = 1;

    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint32_t averageBytesPerSecond = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    std::vector<std::uint8_t> extra;

    // A PCM format: block align = bits / 8 · channels, bytes per second = block align · rate.
    static WaveFormat Pcm(std::uint16_t channels, std::uint32_t samplesPerSecond, std::uint16_t bitsPerSample)
    {
        WaveFormat format;
        format.formatTag = PcmTag;
        format.channels = channels;
        format.samplesPerSecond = samplesPerSecond;
        format.bitsPerSample = bitsPerSample;
        format.blockAlign = static_cast<std::uint16_t>(bitsPerSample / 8 * channels);
        format.averageBytesPerSecond = format.blockAlign * samplesPerSecond;
        return format;
    }

    bool IsPcm() const { return formatTag == PcmTag; }
    // The byte that sounds as silence: 0x80 for 8-bit samples, 0 otherwise.
    std::uint8_t SilenceByte() const { return bitsPerSample == 8 ? 0x80 : 0x00; }
};
