#pragma once

#include "engine/render/Mesh.h"

#include <string>

namespace engine {

class GameObject;

// A new scene object showing a built-in shape: a MeshFilter with the engine's shared mesh of the shape
// and a MeshRenderer with the default material. It has no collider (the content adds one where needed).
// The object is named after the shape unless `name` is given.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = {});

} // namespace engine
