/*
 * Checks the text table that presents benchmark rows, by formatting three sample rows and reading
 * the result back line by line. The rows cover a missed goal, a met goal and a benchmark that
 * measured nothing. Notes are expected below the rows, so the line order is header, rows, then
 * notes.
 */
#include "tools/bench/BenchTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A final newline adds no empty entry, so the line counts below hold.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

std::vector<bench::Row> SampleRows()
{
    bench::Row load;
    load.name = "load";
    load.figure = "12.5 ms";
    load.baseline = "4.10 ms read";
    // 12.5 / 4.1 is about 3.049, shown as 3.05x; this row keeps the default ratio unit.
    load.ratio = 12.5 / 4.1;
    load.goal = "<= 2x";
    load.met = false;

    bench::Row frame;
    frame.name = "frame";
    frame.figure = "90.1 fps";
    frame.baseline = "330 fps bare";
    frame.ratio = 90.1 / 330.0;
    frame.ratioUnit = "x bare";
    frame.goal = ">= 67 fps";
    frame.met = true;

    // Figure, baseline, ratio and verdict stay at their defaults, which must come out as n/a three
    // times and as missed.
    bench::Row audio;  // nothing measured
    audio.name = "audio";
    audio.goal = ">= 100x";
    audio.note = "no sound system";
    return {load, frame, audio};
}

TEST(BenchTable, OneAlignedLinePerRowEndingInItsVerdict)
{
    const std::vector<std::string> lines = Lines(bench::FormatTable(SampleRows()));
    ASSERT_EQ(lines.size(), 5u);  // header, three rows, one note
    EXPECT_EQ(lines[0].rfind("name", 0), 0u);
    // The header fixes the column; each row's figure must start at the same offset.
    const std::size_t figureColumn = lines[0].find("figure");
    const char* verdicts[] = {"missed", "met", "missed"};
    const char* figures[] = {"12.5 ms", "90.1 fps", "n/a"};
    for (int i = 0; i < 3; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i + 1)];
        // The verdict is whatever follows the last space, so trailing padding would make this
        // check fail.
        const std::string verdict = line.substr(line.find_last_of(' ') + 1);
        EXPECT_EQ(verdict, verdicts[i]) << line;
        EXPECT_EQ(line.substr(figureColumn, std::string(figures[i]).size()), figures[i]) << line;
    }
}

TEST(BenchTable, RatiosCarryTheirUnitAndMissingOnesReadNotAvailable)
{
    const std::vector<std::string> lines = Lines(bench::FormatTable(SampleRows()));
    EXPECT_NE(lines[1].find("3.05x"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("0.273x bare"), std::string::npos) << lines[2];
    // figure, baseline and ratio of the unmeasured row
    std::size_t count = 0;
    for (std::size_t at = lines[3].find("n/a"); at != std::string::npos; at = lines[3].find("n/a", at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << lines[3];
    EXPECT_EQ(lines[4], "audio: no sound system");
}

}  // namespace
