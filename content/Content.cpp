#include "content/Content.h"

#include "content/scenes/BootScene.h"

namespace hunt::content {

void RegisterAll() { scenes::RegisterBootScene(); }

} // namespace hunt::content
