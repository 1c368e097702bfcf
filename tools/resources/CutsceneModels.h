#pragma once

#include "model/ModelData.h"

// The two cutscene objects: a framed picture board centred on the origin, facing +z, whose
// picture switch shows one drawing per variant (the opening 11, scene one 9).
ModelData BuildOpening();
ModelData BuildSceneOne();
