#pragma once

class Camera;
class CameraBody;

// The camera a viewer carries; null for none.
Camera* ViewerCamera(CameraBody* viewer);
