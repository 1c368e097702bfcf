#pragma once

// Rotation matrices as OpenGL's glRotated builds them: angleDeg degrees counter-clockwise about
// the direction (x, y, z) seen from its tip, 16 floats column-major. Like OpenGL, the zero
// direction, and a direction off the coordinate axes no longer than RotationAxisCutoff, give the
// identity whatever the angle.
inline constexpr float RotationAxisCutoff = 1.0e-4f;

// Where BuildRotationMatrix takes its matrices from.
enum class RotationSource {
    OpenGL,    // the current context's matrix stack (needs the modelview mode selected)
    Computed,  // the same formula evaluated here, for work without a context
};

// The process-wide source; OpenGL unless changed. Returns the previous source.
RotationSource SetRotationSource(RotationSource source);
RotationSource CurrentRotationSource();

// The matrix from the current source.
void BuildRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16);

// The two sources, each usable directly.
void ComputeRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16);
void ReadGlRotationMatrix(float angleDeg, float x, float y, float z, float* matrix16);

// True when the direction is too short to turn about (see above).
bool IsNegligibleAxis(const float* direction3);

// Switches the source for a scope (tests without a context).
class ScopedRotationSource {
public:
    explicit ScopedRotationSource(RotationSource source) : previous(SetRotationSource(source)) {}
    ~ScopedRotationSource() { SetRotationSource(previous); }
    ScopedRotationSource(const ScopedRotationSource&) = delete;
    ScopedRotationSource& operator=(const ScopedRotationSource&) = delete;

private:
    RotationSource previous;
};
