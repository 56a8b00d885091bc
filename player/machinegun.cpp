/*
 * Runs a hand-held gun from input: pose and aim, visible rounds, shots, casings and reloads. Each
 * Update passes the spread and round count to the firer and the inventory, poses the gun,
 * refreshes the magazine and then tests the trigger. That order matters, since Pose grants
 * `canfire` again and ShowMagazine withdraws it when magazine and reserve are both empty. Flash,
 * casing and reload run as coroutines beside Update, while a playing animation and `isreloading`
 * keep shots and reloads apart.
 */
#include "player/machinegun.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "player/DemoShooting.h"
#include "player/camerarotate.h"
#include "player/raycastfire.h"
#include "player/weaponselector.h"

#include <algorithm>
#include <array>

using engine::Mathf;

namespace {

constexpr float kAxisHeld = 0.1f;
constexpr float kRetractSpeed = 5.0f;
constexpr float kKickDepth = 0.05f;
constexpr float kFlashSeconds = 0.05f;
// The throw of a casing: relative force and torque.
const engine::Vector3 kShellForce{60.0f, 70.0f, 0.0f};
const engine::Vector3 kShellTorque{500.0f, 20.0f, 800.0f};
// Share of a reload's clip before the magazine is full.
constexpr float kRefillShare = 0.35f;

// Round models are optional; an unset one is skipped.
void Show(const engine::Ref<engine::Transform>& round, bool on) {
    if (round) {
        round->gameObject()->SetActive(on);
    }
}

void PlayOnce(engine::AudioSource* source, engine::AudioClip* clip) {
    if (source == nullptr) {
        return;
    }
    source->clip = clip;
    source->loop = false;
    source->volume = 1.0f;
    source->Play();
}

} // namespace

machinegun* machinegun::Instance() {
    // Covers callers that ask before any Awake has registered a gun, by searching the scene and
    // keeping the result.
    if (!_Instance) {
        _Instance = engine::FindObjectOfType<machinegun>();
    }
    return _Instance.get();
}

machinegun* machinegun::GetGunScript() {
    if (!gunScript_) {
        gunScript_ = GetComponentInChildren<machinegun>();
    }
    return gunScript_.get();
}

void machinegun::Awake() {
    if (rayfirer) {
        weaponfirer = rayfirer->GetComponent<raycastfire>();
    }
    myanimation = GetComponent<engine::Animation>();
    if (recoilCamera) {
        recoilLook = recoilCamera->GetComponent<camerarotate>();
    }
    // The first gun stays registered; a later one destroys its whole game object.
    if (_Instance && _Instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    _Instance = this;
}

void machinegun::Start() {
    // The round count set up before Start becomes the magazine's capacity, so it must be the full
    // load.
    clipSize = currentammo;
    nextField = normalFOV;
    if (myanimation) {
        myanimation->Stop();
    }
    StartCoroutine(Setup());
    demoShootInstance = DemoShooting::myInstance;
}

// Contains no wait, so it runs through in one go once started.
engine::Routine machinegun::Setup() {
    for (const auto* source : {&myAudioSource, &fireAudioSource}) {
        if (*source) {
            (*source)->Stop();
        }
    }
    // These values are handed over once; of them, Update refreshes just the inaccuracy later.
    if (raycastfire* firer = weaponfirer.get()) {
        firer->inaccuracy = inaccuracy;
        firer->range = range;
        firer->projectilecount = projectilecount;
        firer->force = force;
        firer->damage = damage;
    }
    if (!inventory && player) {
        inventory = player->GetComponent<weaponselector>();
    }
    if (weaponselector* store = inventory.get()) {
        // Gives the inventory this gun's reserve, not the rounds in the magazine.
        store->InitCurrentWeaponAmmo(ammo);
    }
    if (myanimation) {
        myanimation->Stop();
    }
    if (!isreloading) {
        PlayOnce(myAudioSource.get(), readySound.get());
        if (myanimation && readyAnim) {
            myanimation->Play(readyAnim->name());
        }
        canaim = true;
        canfire = true;
    }
    co_return;
}

bool machinegun::AnimationPlaying() const {
    return myanimation && myanimation->isPlaying();
}

bool machinegun::FireHeld() const {
    return engine::Input::GetAxis("Fire1") > kAxisHeld;
}

void machinegun::Update() {
    float dt = engine::Time::deltaTime();
    // Needs both a gap in the magazine and something in reserve; reload itself turns down repeats
    // while the button is held.
    if (engine::Input::GetButton("Reload") && currentammo < clipSize && ammo > 0) {
        reload();
    }
    // During slow motion the fields of view are left alone.
    if (!raycastfire::isSlowMoTrue) {
        // Each frame closes part of the gap: at 0.02 s, t is 0.04, so a view at 60 heading for 40
        // moves to 59.2.
        float t = Mathf::Clamp(2.0f * dt, 0.0f, 1.0f);
        if (engine::Camera* view = engine::Camera::main()) {
            view->SetFieldOfView(view->fieldOfView() + (nextField - view->fieldOfView()) * t);
        }
        if (engine::Camera* weapon = weaponcamera.get()) {
            weapon->SetFieldOfView(weapon->fieldOfView() + (weaponnextfield - weapon->fieldOfView()) * t);
        }
    }
    if (raycastfire* firer = weaponfirer.get()) {
        // This is the spread that Pose chose in the previous frame, as Pose runs further down.
        firer->inaccuracy = inaccuracy;
    }
    if (weaponselector* store = inventory.get()) {
        store->currentammo = currentammo;
    }
    Pose();
    engine::Quaternion wanted = engine::Quaternion::Euler(wantedrotation);
    transform()->SetLocalRotation(
        engine::Quaternion::Slerp(transform()->localRotation(), wanted, speed * dt * 3.0f));
    ShowMagazine();
    // The trigger counts either as a button or as an axis past the threshold.
    if (!isreloading && canfire && (engine::Input::GetButton("Fire1") || FireHeld())) {
        fire();
        if (DemoShooting* effects = demoShootInstance.get()) {
            effects->ThrowEffectsProjectile();
        }
    }
}

void machinegun::Pose() {
    float dt = engine::Time::deltaTime();
    engine::Vector3 goal;
    float moveSpeed = speed;
    // A retracted gun can neither aim nor fire, and both views return to their normal field.
    if (retract) {
        canaim = false;
        canfire = false;
        goal = retractPos;
        moveSpeed = kRetractSpeed;
        nextField = normalFOV;
        weaponnextfield = weaponnormalFOV;
    } else {
        // Granted anew each frame, so a block set elsewhere lasts only until the next Pose unless
        // it is set again.
        canfire = true;
        wantedrotation = engine::Vector3::zero;
        bool aiming = engine::Input::GetButton("Aim") || engine::Input::GetAxis("Aim") > kAxisHeld;
        // `canaim` is off during a reload, which brings the gun back to its normal position even
        // with the aim button held.
        if (aiming && canaim) {
            inaccuracy = spreadAim;
            goal = aimposition;
            nextField = aimFOV;
            weaponnextfield = weaponaimFOV;
        } else {
            inaccuracy = spreadNormal;
            goal = normalposition;
            nextField = normalFOV;
            weaponnextfield = weaponnormalFOV;
        }
    }
    // Moves at a steady speed and stops at the goal, which also draws back the shift that each
    // shot adds.
    transform()->SetLocalPosition(
        engine::Vector3::MoveTowards(transform()->localPosition(), goal, moveSpeed * dt));
}

void machinegun::ShowMagazine() {
    const std::array<const engine::Ref<engine::Transform>*, 8> rounds = {
        &bullet1, &bullet2, &bullet3, &bullet4, &bullet5, &bullet6, &bullet7, &bullet8};
    int n = currentammo;
    if (n >= 8) {
        for (const auto* round : rounds) {
            Show(*round, true);
        }
        nextbullet = nullptr;
        return;
    }
    if (n == 7) {
        return;
    }
    // With n rounds (0 to 6) the rounds above n + 1 are hidden and round n + 1 is the next one out.
    int next = std::max(n, 0) + 1;
    for (int i = next; i < 8; ++i) {
        Show(*rounds.at(static_cast<std::size_t>(i)), false);
    }
    // The loop starts at index 1 when empty, so the first round is hidden here.
    if (n <= 0) {
        Show(*rounds.at(0), false);
    }
    nextbullet = *rounds.at(static_cast<std::size_t>(next - 1));
    if (n > 0) {
        return;
    }
    if (ammo > 0) {
        // Called on each frame the magazine is empty, so the reload begins as soon as the last
        // shot's animation has ended.
        reload();
    } else {
        // Has to come after Pose in the frame, which has just allowed fire again.
        canfire = false;
        canreload = false;
        if (FireHeld()) {
            engine::AudioSource* source = myAudioSource.get();
            // Lets the empty click finish before it repeats while the trigger is held.
            if (source != nullptr && !source->isPlaying()) {
                PlayOnce(source, emptySound.get());
            }
        } else {
            canreload = true;
        }
    }
}

void machinegun::fire() {
    // The running animation sets the pace: no shot leaves until it has ended, and the next round
    // is shown again meanwhile.
    if (AnimationPlaying()) {
        Show(nextbullet, true);
        return;
    }
    Show(nextbullet, false);
    engine::Vector3 local = transform()->localPosition();
    // Shakes the gun along its own depth axis by up to 0.05 either way.
    local.z += engine::Random::Range(-kKickDepth, kKickDepth);
    transform()->SetLocalPosition(local);
    StartCoroutine(MuzzleFlash());
    if (camerarotate* look = recoilLook.get()) {
        // Scaled by frame time: a recoil of 1 in a 0.02 s frame lifts the pitch by 0.4 degrees.
        look->rotationY += recoil * engine::Time::deltaTime() * 20.0f;
    }
    if (raycastfire* firer = weaponfirer.get()) {
        firer->currentmuzzle = muzzle;
        // One trigger pull may send several projectiles, yet it costs a single round.
        for (int i = 0; i < projectilecount; ++i) {
            firer->firebullet();
        }
    }
    if (engine::AudioSource* source = fireAudioSource.get()) {
        source->clip = fireSound;
        // Varies the pitch between 0.9 and 1.1 so that repeated shots do not sound identical.
        source->pitch = 0.9f + 0.2f * engine::Random::value();
        source->Play();
    }
    if (myanimation && fireAnim) {
        if (engine::AnimationState* state = (*myanimation)[fireAnim->name()]) {
            state->SetSpeed(fireAnimSpeed);
        }
        myanimation->Play(fireAnim->name());
    }
    currentammo -= 1;
    StartCoroutine(EjectShell(shellejectdelay));
    if (currentammo <= 0) {
        // When the shot clip has just started, this call returns at once, and ShowMagazine tries
        // again in later frames.
        reload();
    }
}

engine::Routine machinegun::MuzzleFlash() {
    if (engine::ParticleSystem* smoke = muzzlesmoke.get()) {
        smoke->Emit(1);
    }
    if (!muzzle) {
        co_return;
    }
    engine::Vector3 euler = muzzle->localEulerAngles();
    // A random roll makes each flash look different.
    muzzle->SetLocalEulerAngles({euler.x, euler.y, engine::Random::Range(0.0f, 360.0f)});
    muzzle->gameObject()->SetActive(true);
    co_await engine::Wait(kFlashSeconds);
    // The muzzle may have been destroyed during the wait.
    if (muzzle) {
        muzzle->gameObject()->SetActive(false);
    }
}

engine::Routine machinegun::EjectShell(float delay) {
    co_await engine::Wait(delay);
    if (!shell || !shellPos) {
        co_return;
    }
    engine::Ref<engine::GameObject> casing =
        engine::Object::Instantiate(shell, shellPos->position(), shellPos->rotation());
    co_await engine::NextFrame();
    // The casing is checked again because a frame has passed since it was created.
    if (!casing) {
        co_return;
    }
    if (auto* body = casing->GetComponent<engine::Rigidbody>()) {
        body->AddRelativeForce(kShellForce);
        body->AddRelativeTorque(kShellTorque);
    }
    casing->transform()->SetLocalRotation(
        transform()->localRotation() *
        engine::Quaternion::Euler(0.0f, engine::Random::Range(-90.0f, 90.0f), 0.0f));
}

void machinegun::reload() {
    if (AnimationPlaying() || !canreload || isreloading) {
        return;
    }
    // With 3 rounds left, or an empty magazine and 4 in reserve, the second clip and sound are
    // used; an empty magazine with 20 in reserve takes the first.
    bool second = (currentammo >= 1 && currentammo <= 6) || ammo < 6;
    engine::AnimationClip* clip = second ? reload2Anim.get() : reloadAnim.get();
    // Without a clip the wait is zero and the refill is not delayed by an animation.
    StartCoroutine(Reloading(clip != nullptr ? clip->length() : 0.0f));
    PlayOnce(myAudioSource.get(), second ? reload2Sound.get() : reloadSound.get());
    if (myanimation && clip != nullptr) {
        myanimation->Play(clip->name());
    }
}

engine::Routine machinegun::Reloading(float waitTime) {
    isreloading = true;
    canaim = false;
    // For a 2 s clip the rounds arrive after 0.7 s, and the gun stays in its reloading state for
    // another 1.3 s.
    co_await engine::Wait(waitTime * kRefillShare);
    // Rounds left in the magazine are not given back to the reserve.
    int taken = std::min(clipSize, ammo);
    // With a capacity of 8 and 5 in reserve, the magazine gets 5 and the reserve drops to 0.
    currentammo = taken;
    ammo -= taken;
    if (weaponselector* store = inventory.get()) {
        // Keeps the inventory's reserve in step as soon as the rounds are taken.
        store->UpdateCurrentWeaponAmmo(ammo);
    }
    co_await engine::Wait(waitTime * (1.0f - kRefillShare));
    isreloading = false;
    canaim = true;
}
