/*
 * Lays the benchmark's rows out as aligned text. Each row first becomes an array of cells, the
 * header being just another such array; the widest cell of each column then sets the padding, and
 * the notes follow below the lines.
 */
#include "tools/bench/BenchTable.h"

#include <algorithm>
#include <array>

namespace bench {

namespace {

constexpr std::size_t Columns = 6;
using Cells = std::array<std::string, Columns>;

// The order here must match the header in FormatTable, since cells and titles are paired by
// position alone.
Cells CellsOf(const Row& row)
{
    return {row.name,
            row.figure.empty() ? "n/a" : row.figure,
            row.baseline.empty() ? "n/a" : row.baseline,
            std::isfinite(row.ratio) ? FormatValue(row.ratio, "") + row.ratioUnit : "n/a",
            row.goal,
            row.met ? "met" : "missed"};
}

}  // namespace

std::string FormatTable(const std::vector<Row>& rows)
{
    std::vector<Cells> lines;
    lines.push_back({"name", "figure", "baseline", "ratio", "goal", "verdict"});
    for (const Row& row : rows)
        lines.push_back(CellsOf(row));

    std::array<std::size_t, Columns> widths{};
    for (const Cells& cells : lines)
        for (std::size_t c = 0; c < Columns; ++c)
            widths[c] = std::max(widths[c], cells[c].size());

    std::string text;
    for (const Cells& cells : lines) {
        std::string line;
        for (std::size_t c = 0; c < Columns; ++c) {
            line += cells[c];
            // Two spaces separate the columns, and the last one gets no padding, so lines carry no
            // trailing blanks.
            if (c + 1 < Columns)
                line += std::string(widths[c] - cells[c].size() + 2, ' ');
        }
        text += line + "\n";
    }
    for (const Row& row : rows) {
        if (!row.note.empty())
            text += row.name + ": " + row.note + "\n";
    }
    return text;
}

}  // namespace bench
