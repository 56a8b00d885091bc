#include "player/FPSController.h"

#include "engine/render/Camera.h"

void FPSController::HideGun(bool visible) {
    if (engine::Camera* view = GunView.get()) {
        view->SetEnabled(visible);
    }
}
