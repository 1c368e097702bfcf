/*
 * Checks listener and voice settings as a whole, so that one field out of range rejects the entire
 * set. DeferredSettings relies on this before it applies or stores a change.
 */
#include "audio/Sound3D.h"

#include <cmath>

namespace sound3d {
namespace {

bool Finite(const SoundVector& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Factor(float value)
{
    // NaN fails both comparisons and infinity the second, so no separate finite test is needed.
    return value >= 0.0f && value <= MaxFactor;
}

bool Distance(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

// An orientation needs two directions that span a plane.
bool Spanning(const SoundVector& a, const SoundVector& b)
{
    // The length of the cross product is zero for parallel or zero vectors: (0, 0, 1) with (0, 0,
    // 2) fails, with (0, 1, 0) it passes. Doubles keep products of tiny floats from vanishing.
    const double x = static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y;
    const double y = static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z;
    const double z = static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
    return x * x + y * y + z * z > 0.0;
}

}  // namespace

bool IsValid(const ListenerParameters& p)
{
    return Finite(p.position) && Finite(p.velocity) && Finite(p.front) && Finite(p.top) &&
           Spanning(p.front, p.top) && Distance(p.distanceFactor) && Factor(p.rolloffFactor) &&
           Factor(p.dopplerFactor);
}

bool IsValid(const Sound3DParameters& p)
{
    return Finite(p.position) && Finite(p.velocity) && Finite(p.coneOrientation) &&
           p.insideConeAngle <= MaxConeAngle && p.outsideConeAngle <= MaxConeAngle &&
           p.coneOutsideVolume >= SilentVolume && p.coneOutsideVolume <= 0 && Distance(p.minDistance) &&
           Distance(p.maxDistance) &&
           (p.mode == Sound3DMode::Normal || p.mode == Sound3DMode::HeadRelative || p.mode == Sound3DMode::Disabled);
}

}  // namespace sound3d
