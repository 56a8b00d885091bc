/*
 * Start settles which camera to use, and Face turns the object from Start or from Update,
 * depending on lookOnlyOnAwake. The main camera is looked up only once, and without a camera the
 * object keeps its rotation.
 */
#include "framework/LookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace KorvelScripts {

void LookAtCamera::Start() {
    if (!lookAtCamera) {
        lookAtCamera = engine::Camera::main();
    }
    if (lookOnlyOnAwake) {
        Face();
    }
}

void LookAtCamera::Update() {
    if (!lookOnlyOnAwake) {
        Face();
    }
}

void LookAtCamera::Face() {
    if (lookAtCamera) {
        transform()->LookAt(lookAtCamera->transform());
    }
}

} // namespace KorvelScripts
