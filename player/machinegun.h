#pragma once

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class AudioSource;
class Camera;
class ParticleSystem;
class Transform;
} // namespace engine

class camerarotate;
class DemoShooting;
class raycastfire;
class weaponselector;

// The machine-gun rig's weapon model: aiming, the magazine and its display, the rhythm of fire set by
// the fire clip, reloads, the kick, casings and the muzzle flash. Its rays are cast by `raycastfire`.
class machinegun : public engine::Behaviour {
public:
    // The one machine gun of the scene; a second one removes itself.
    inline static engine::Ref<machinegun> _Instance;

    engine::Vector3 normalposition, aimposition, retractPos;
    float aimFOV = 45.0f;
    float normalFOV = 65.0f;
    float weaponnormalFOV = 32.0f;
    float weaponaimFOV = 20.0f;
    float speed = 1.0f;
    engine::Ref<engine::AudioSource> myAudioSource, fireAudioSource;
    engine::Ref<engine::AudioClip> emptySound, fireSound, readySound, reloadSound, reload2Sound;
    // The visible rounds of the magazine model, bullet1 first.
    engine::Ref<engine::Transform> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6, bullet7, bullet8;
    engine::Ref<engine::Transform> nextbullet;
    int projectilecount = 1;
    float inaccuracy = 0.02f;
    float spreadNormal = 0.08f;
    float spreadAim = 0.02f;
    float force = 500.0f;
    float damage = 50.0f;
    float range = 100.0f;
    float recoil = 5.0f;
    engine::Ref<engine::AnimationClip> fireAnim, reload2Anim, reloadAnim, readyAnim, hideAnim;
    float fireAnimSpeed = 1.1f;
    engine::Prefab shell;
    engine::Ref<engine::Transform> shellPos;
    float shellejectdelay = 0.0f;
    int ammo = 200;
    int currentammo = 20;
    int clipSize = 20;
    engine::Ref<engine::Transform> muzzle;
    engine::Ref<engine::ParticleSystem> muzzlesmoke;
    engine::Ref<engine::Camera> weaponcamera;
    engine::Ref<engine::Transform> recoilCamera;
    float nextField = 0.0f;
    float weaponnextfield = 0.0f;
    engine::Vector3 wantedrotation;
    bool canaim = true;
    bool canfire = true;
    bool canreload = true;
    bool retract = false;
    bool isreloading = false;
    engine::Ref<engine::Transform> rayfirer, player;
    engine::Ref<raycastfire> weaponfirer;
    engine::Ref<weaponselector> inventory;
    engine::Ref<engine::Animation> myanimation;
    engine::Ref<DemoShooting> demoShootInstance;
    // The vertical look component on `recoilCamera`, which takes the kick.
    engine::Ref<camerarotate> recoilLook;

    // The scene's machine gun, found when unset.
    static machinegun* Instance();
    // The machine gun among this object's children, looked up once and kept.
    machinegun* GetGunScript();

    void Awake() override;
    void Start() override;
    void Update() override;

    // Refills the magazine from the reserve with the clip the magazine's state calls for.
    void reload();
    // One shot, when the fire clip is not playing.
    void fire();

private:
    engine::Ref<machinegun> gunScript_;

    engine::Routine Setup();
    engine::Routine MuzzleFlash();
    engine::Routine EjectShell(float delay);
    engine::Routine Reloading(float waitTime);
    void ShowMagazine();
    void Pose();
    bool AnimationPlaying() const;
    bool FireHeld() const;
};
