#pragma once

#include <string>

#include "tests/model/ModelRelease.h"

class Model;
struct ModelData;

// Every field a loaded model keeps, as text in one fixed layout: elements by list position,
// texture references by texture name. Two models are the same when their texts are.
std::string Describe(const Model& model);
// The same text for the model a description must load as.
std::string Describe(const ModelData& data);
