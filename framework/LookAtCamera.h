#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace KorvelScripts {

// A billboard: faces the camera once at its first frame or every frame.
class LookAtCamera : public engine::Behaviour {
public:
    // The main camera when unset at the first frame.
    engine::Ref<engine::Camera> lookAtCamera;
    bool lookOnlyOnAwake = false;

    void Start() override;
    void Update() override;

private:
    void Face();
};

} // namespace KorvelScripts
