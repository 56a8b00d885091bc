/*
 * Registers the component as the current Gun1, leaves the rest of waking and starting to inherited
 * code, and can copy the live gun's ray mask.
 */
#include "player/Gun1.h"

#include "engine/core/GameObject.h"
#include "player/Gun.h"

engine::Ref<Gun1> Gun1::Instance;
float Gun1::MouseSensitiveZoom = 0.5f;

void Gun1::Awake() {
    Guarded("wake", [this] { Instance = this; });
    WakeCommon();
}

void Gun1::Start() {
    StartAlternative(true);
}

void Gun1::CopyValues() {
    if (const Gun* live = GetComponent<Gun>()) {
        ShootableLayers = live->ShootableLayers;
    }
}
