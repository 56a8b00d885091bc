/*
 * Leaves a decay effect where a bullet struck and can create a short-lived sound object. AS_Bullet
 * calls OnHit from ProcessHit, after placing the hit and flow effects itself.
 */
#include "classic/AS_BulletHiter.h"

#include "classic/AS_Bullet.h"
#include "classic/AS_SoundOnHit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/RaycastHit.h"

AS_BulletHiter::~AS_BulletHiter() = default;

void AS_BulletHiter::Awake() {
    if (!RootObject) {
        RootObject = transform()->root()->gameObject();
    }
}

void AS_BulletHiter::OnHit(const engine::RaycastHit& hit, AS_Bullet& bullet) {
    if (!DecayFX.valid()) {
        return;
    }
    // Tilts the bullet's heading downwards: a level (0, 0, 1) becomes (0, -0.2, 1), about 11
    // degrees below level.
    engine::Vector3 facing = bullet.transform()->forward() - engine::Vector3::up * 0.2f;
    if (engine::GameObject* decay =
            engine::Object::Instantiate(DecayFX, hit.point, engine::Quaternion::LookRotation(facing))) {
        engine::Object::Destroy(decay, DecayDuration);
    }
}

void AS_BulletHiter::AddAudio(const engine::Vector3& point) {
    engine::GameObject* sound = engine::GameObject::Create("SoundOnHit");
    // Kept inactive until Sounds is filled, because AS_SoundOnHit picks its clip in Start and
    // stays silent with an empty list.
    sound->SetActive(false);
    sound->transform()->SetPosition(point);
    auto* source = sound->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    auto* player = sound->AddComponent<AS_SoundOnHit>();
    player->Sounds = Sounds;
    sound->SetActive(true);
    engine::Object::Destroy(sound, 3.0f);
}
