#pragma once

#include <cstdint>

// Where RandomInRange takes its numbers from: non-negative values, as the standard rand gives.
class RandomSource {
public:
    virtual std::int32_t Next() = 0;
    virtual ~RandomSource() = default;
};

// The source RandomInRange draws from; null restores the standard one, which is seeded from the
// calendar time in seconds before every draw (so draws within one second repeat).
void SetRandomSource(RandomSource* source);

// A number from low to high, both included; low when high is below low.
std::int32_t RandomInRange(std::int32_t low, std::int32_t high);

// With half 0: a equals b. Otherwise every component of a - b lies strictly within -half..half.
bool IsWithinBox(const float* a, const float* b, float half);
