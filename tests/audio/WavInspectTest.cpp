/*
 * Runs the wav-inspect program on byte-built files and compares its exit status and printed text
 * with what the bytes call for. The tests write a temporary file, run the tool through Inspect()
 * and remove the file; the refusal texts come from MalformedWaves(), which also serves the
 * WaveFileIO tests, so both are held to the same wording.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/audio/WaveBadFiles.h"
#include "tests/support/ToolRun.h"

namespace {

ToolRun Inspect(const std::string& file) { return RunTool(WAV_INSPECT_PATH, file); }

TEST(WavInspect, PrintsTheFormatAndLengthOfAWave)
{
    // 88200 bytes at 4 bytes a frame are 22050 frames, one second at the default rate.
    const std::string path = wavebytes::WriteTemp("inspect.wav", wavebytes::PcmWave(wavebytes::Samples(88200)));
    const ToolRun run = Inspect(path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, path + "\n"
                                 "format tag: 1 (PCM)\n"
                                 "channels: 2\n"
                                 "samples per second: 22050\n"
                                 "bits per sample: 16\n"
                                 "block align: 4\n"
                                 "sample bytes: 88200\n"
                                 "length: 1000 ms\n");
    std::remove(path.c_str());
}

TEST(WavInspect, ATruncatedWaveCountsTheBytesPresent)
{
    wavebytes::Bytes file = wavebytes::PcmWave(wavebytes::Samples(44100), 1, 11025, 16);
    // The header still claims 44100 bytes, two seconds of 2-byte frames at 11025 Hz; the 22050
    // bytes left give 1000 ms.
    file.resize(file.size() - 22050);
    const std::string path = wavebytes::WriteTemp("inspect-cut.wav", file);
    const ToolRun run = Inspect(path);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("sample bytes: 22050\nlength: 1000 ms\n"), std::string::npos) << run.output;
    std::remove(path.c_str());
}

TEST(WavInspect, RefusesEveryMalformedFileWithItsReason)
{
    for (const NamedWave& wave : MalformedWaves()) {
        SCOPED_TRACE(wave.name);
        const std::string path = wavebytes::WriteTemp("inspect-bad.wav", wave.file);
        const ToolRun run = Inspect(path);
        EXPECT_EQ(run.status, 1);
        // The whole output must match, so a refusal may print nothing before or after this line.
        EXPECT_EQ(run.output, "wav-inspect: " + path + ": refused: " + wave.refusal + "\n");
        std::remove(path.c_str());
    }
    const ToolRun missing = Inspect("/nonexistent/none.wav");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "wav-inspect: /nonexistent/none.wav: refused: the file cannot be opened\n");
}

}  // namespace
