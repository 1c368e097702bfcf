#include "tools/bench/ScriptedKeys.h"

#include <cstring>

namespace bench {

namespace {

namespace key = platform::key;

// One phase of the pattern: the keys held for a number of steps.
struct Phase {
    int steps;
    int keys[3];
};

// About 3.5 s of play at 15 ms a step: close in, strike, turn about, strike again, jump.
constexpr Phase Pattern[] = {
    {40, {key::W}},         {6, {}},           {3, {key::U}},  {10, {}},      {3, {key::I}},
    {10, {}},               {3, {key::U}},     {10, {}},       {25, {key::D}}, {30, {key::W}},
    {3, {key::I}},          {12, {}},          {3, {key::U, key::I}}, {30, {}}, {20, {key::A}},
    {20, {key::S}},         {3, {key::U}},     {10, {}},
};

int PatternLength()
{
    int length = 0;
    for (const Phase& phase : Pattern)
        length += phase.steps;
    return length;
}

}  // namespace

void ScriptedKeys::KeysOf(std::int64_t step, int* codes4)
{
    std::memset(codes4, 0, 4 * sizeof(int));
    static const int length = PatternLength();
    int at = static_cast<int>(step % length);
    for (const Phase& phase : Pattern) {
        if (at < phase.steps) {
            for (int k = 0; k < 3; ++k)
                codes4[k] = phase.keys[k];
            return;
        }
        at -= phase.steps;
    }
}

platform::ReadResult ScriptedKeys::Read(std::uint8_t* out)
{
    std::memset(out, 0, platform::KeyCount);
    int codes[4];
    KeysOf(current, codes);
    for (int k = 0; codes[k] != 0; ++k)
        out[codes[k]] = 0x80;
    return platform::ReadResult::Ok;
}

}  // namespace bench
