#pragma once

class Entity;

// What the free-move controller and the camera-follow brain ask of the camera body they drive.
// Any other entity has no camera, and the calls do nothing for it.
void RequestCameraReaim(Entity& entity);
void AimCameraAt(Entity& entity, const float* point);
