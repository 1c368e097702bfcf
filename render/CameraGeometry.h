#pragma once

// The small vector steps of the camera's turns, in single precision.

// out := a x b (right-handed); out may not alias a or b.
void CrossProduct(const float* a, const float* b, float* out3);

// The angle between a and b in degrees. False, with degrees untouched, when either vector is
// zero or when rounding puts the cosine outside [-1, 1]: the turn is then skipped.
bool TryAngleBetween(const float* a, const float* b, float& degrees);

// True when all three components are zero.
bool IsZeroVector(const float* v);
