#pragma once

class Model;

// Releases a loaded model and all its elements in the toolkit's order, and nulls the pointer.
void ReleaseLoadedModel(Model*& model);
