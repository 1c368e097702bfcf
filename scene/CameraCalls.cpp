#include "scene/CameraCalls.h"

// Unfinished: the camera body is not part of the program yet, so no entity has a camera to
// re-aim or to point. Once it is, these forward to CameraBody::SetReaimPending (1) and
// CameraBody::SetTarget.
void RequestCameraReaim(Entity&) {}

void AimCameraAt(Entity&, const float*) {}
