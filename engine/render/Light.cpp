/*
 * Registers a light with the renderer on enable; disabling does nothing when no renderer exists.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
    Renderer::Instance().Register(this);
}

void Light::OnDisable() {
    if (Renderer* r = Renderer::Existing()) {
        r->Unregister(this);
    }
}

} // namespace engine
