/*
 * Draws random numbers in a range from one replaceable source shared by all callers, and tests
 * axis by axis whether two points are close.
 */
#include "scene/BrainMath.h"

#include <cstdlib>
#include <ctime>

namespace {

class StandardRandom final : public RandomSource {
public:
    std::int32_t Next() override
    {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        return std::rand();
    }
};

StandardRandom standardRandom;
RandomSource* current = &standardRandom;

}  // namespace

void SetRandomSource(RandomSource* source)
{
    current = source ? source : &standardRandom;
}

std::int32_t RandomInRange(std::int32_t low, std::int32_t high)
{
    if (high < low)
        return low;
    // Widened before subtracting, because the full 32-bit range spans 4294967296 values.
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    std::int64_t offset = current->Next() % span;
    // A negative draw is folded back into the range: -7 with span 5 gives -2, then 3.
    if (offset < 0)
        offset += span;
    return static_cast<std::int32_t>(low + offset);
}

bool IsWithinBox(const float* a, const float* b, float half)
{
    if (half == 0.0f)
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
    for (int i = 0; i < 3; ++i) {
        const float difference = a[i] - b[i];
        // Written as a negation so that a NaN difference counts as outside.
        if (!(-half < difference && difference < half))
            return false;
    }
    return true;
}
