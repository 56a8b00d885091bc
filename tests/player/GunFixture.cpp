/*
 * Builds a small world in which a gun can fire without the game's real content: assets, a shell
 * pool, HUD parts and a sound manager, then a player rig for each design. The constructor makes
 * what all guns share and marks the level as playing. MakeAnyGun registers a factory for the rig,
 * instantiates it, stores its cameras and clips in the fixture and runs one frame. The remaining
 * helpers fire a gun, wait for a condition and count shells.
 */
#include "tests/player/GunFixture.h"

#include "classic/AS_Bullet.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/AudioManager.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_Weapons.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/MecanimControl.h"
#include "services/AdsManager.h"
#include "ui/UiGamePlay.h"

#include <memory>
#include <utility>

namespace hunt::test {

using namespace KorvelScripts;
using engine::GameObject;
using engine::Resources;

GunFixture::GunFixture() {
    // Static settings outlive a fixture, so they are set here and again in the destructor.
    AdsManager::isLowEndDevice = false;
    Gun::MouseSensitiveZoom = 0.5f;

    // Ownership of the asset passes to the resource registry; the raw pointer that comes back is
    // used just for wiring.
    SO_Weapon* weapon = Resources::Add("Test_Sniper", std::make_unique<SO_Weapon>());
    SO_Weapons* weapons = Resources::Add("Test_Weapons", std::make_unique<SO_Weapons>());
    weapons->SoWeapons.emplace_back(weapon);
    SO_Level* level = Resources::Add("Test_Level", std::make_unique<SO_Level>());
    SO_Levels* levels = Resources::Add("Test_Levels", std::make_unique<SO_Levels>());
    levels->SoLevels.emplace_back(level);
    // The list needs a selected level as well as an entry, so the same level fills both places.
    levels->SoLevel = level;

    engine::Prefabs::Register("Test_Shell", [] {
        GameObject* shell = GameObject::Create("Test_Shell");
        shell->AddComponent<engine::SphereCollider>()->SetRadius(0.01f);
        shell->AddComponent<engine::Rigidbody>();
        return shell;
    });
    shells_ = Resources::Add("Test_ShellPool", std::make_unique<SO_PoolObject>());
    shells_->GoToPool = engine::Prefab("Test_Shell");
    shells_->LifeSpan = 60.0f; // no shell goes back while a test counts them
    SO_Vfx* vfx = Resources::Add("Test_Vfx", std::make_unique<SO_Vfx>());
    vfx->SoSniperShell = shells_;

    main_ = Resources::Add("SO_MainManager", std::make_unique<SO_MainManager>());
    main_->SOs.Weapons = weapons;
    main_->SOs.Vfx = vfx;
    main_->SelectedSoLevels = levels;
    main_->TempData.IsLevelPlaying = true;

    GameObject* hud = GameObject::Create("HUD");
    hud_ = hud->AddComponent<UiGamePlay>();
    crosshair_ = GameObject::Create("Crosshair", hud->transform())->AddComponent<engine::Image>();
    scope_ = GameObject::Create("Scope", hud->transform())->AddComponent<engine::Image>();
    targetInScope_ = GameObject::Create("TargetInScope", hud->transform())->AddComponent<engine::Image>();
    scopeExtras_ = GameObject::Create("ScopeExtras", hud->transform());
    hud_->uiImages.Crosshair = crosshair_;
    hud_->uiImages.Scope = scope_;
    hud_->uiImages.TargetInScope = targetInScope_;
    hud_->GosDependentOnZoom = scopeExtras_;

    GameObject* audio = GameObject::Create("Audio");
    auto* manager = audio->AddComponent<AudioManager>();
    manager->asOtherSfx = audio->AddComponent<engine::AudioSource>();
}

GunFixture::~GunFixture() {
    AdsManager::isLowEndDevice = false;
    Gun::MouseSensitiveZoom = 0.5f;
}

// Gives null when the design's component factory builds a GunBase that is not a Gun; use
// MakeAnyGun for those.
Gun* GunFixture::MakeGun(const GunDesign& design) {
    return dynamic_cast<Gun*>(MakeAnyGun(design));
}

GunBase* GunFixture::MakeAnyGun(const GunDesign& design) {
    // The counter gives each rig its own names, such as Rig1 and Rig1_Idle, so a second gun in the
    // same test does not collide with the clips or prefab of the first.
    std::string prefix = "Rig" + std::to_string(++rigs_);
    std::vector<std::pair<std::string, engine::AnimationClip*>> clips;
    auto addClip = [&](const char* name, float length, engine::WrapMode mode) {
        // A length of zero or less leaves the clip out, which is how a design describes a gun
        // without that animation.
        if (length > 0.0f) {
            std::string asset = prefix + "_" + name;
            clips.emplace_back(
                name, Resources::Add(asset, std::make_unique<engine::AnimationClip>(asset, length, mode)));
        }
    };
    addClip("Idle", design.idle, engine::WrapMode::Loop);
    addClip("Shoot", design.shoot, engine::WrapMode::Once);
    addClip("Reload", design.reload, engine::WrapMode::Once);
    addClip("Bolt", design.bolt, engine::WrapMode::Once);

    // Everything is captured by value, because the registered factory outlives this call and a
    // reference to the locals or to the design would dangle. The clip pointers can be copied
    // because the registry owns the clips.
    engine::Prefabs::Register(prefix, [prefix, clips, design] {
        GameObject* root = GameObject::Create(prefix);
        root->AddComponent<engine::CharacterController>();
        auto* controller = root->AddComponent<FPSController>();
        GameObject* view = GameObject::Create("View", root->transform());
        view->transform()->SetLocalPosition(engine::Vector3(0.0f, 1.6f, 0.0f));
        auto* viewCamera = view->AddComponent<engine::Camera>();
        view->AddComponent<engine::AudioListener>();
        auto* weaponCamera =
            GameObject::Create("WeaponView", view->transform())->AddComponent<engine::Camera>();
        controller->GunView = weaponCamera;

        GameObject* gunObject = GameObject::Create("Gun", view->transform());
        gunObject->transform()->SetLocalPosition(engine::Vector3(0.3f, -0.25f, 0.5f));
        gunObject->AddComponent<engine::Animator>();
        auto* mecanim = gunObject->AddComponent<MecanimControl>();
        for (const auto& [name, clip] : clips) {
            auto record = std::make_shared<AnimationData>();
            // The record carries the short name, such as Shoot, and not the prefixed asset name,
            // so clips are called the same on every rig.
            record->clipName = name;
            record->clip = clip;
            record->wrapMode = clip->wrapMode();
            mecanim->animations.push_back(std::move(record));
        }
        // Without this the source could start by itself when the rig wakes.
        gunObject->AddComponent<engine::AudioSource>()->playOnAwake = false;
        // A design may bring its own kind of gun; a plain Gun is the default.
        GunBase* gun = design.component ? design.component(*gunObject) : gunObject->AddComponent<Gun>();
        gun->myMecanimControl = mecanim;
        gun->NormalCamera = viewCamera;
        gun->GunCamera = weaponCamera;
        GameObject* bullets = GameObject::Create("Bullets", gunObject->transform());
        // Switched off before the bullet component is added, so the template does not act as a
        // live bullet in the scene.
        bullets->SetActive(false);
        bullets->AddComponent<AS_Bullet>();
        gun->Bullets = bullets;
        gun->ShellSpawn = GameObject::Create("ShellSpawn", gunObject->transform())->transform();
        gun->MuzzlePoint = GameObject::Create("MuzzlePoint", gunObject->transform())->transform();
        // The typed hook runs just for a real Gun, while the general one below runs for any kind.
        // It comes second, so it can override what the first one set, and both see a fully wired
        // gun.
        if (auto* live = dynamic_cast<Gun*>(gun); live != nullptr && design.configure) {
            design.configure(*live);
        }
        if (design.configureAny) {
            design.configureAny(*gun);
        }
        return root;
    });
    rig_ = engine::Object::Instantiate(engine::Prefab(prefix));
    controller_ = rig_->GetComponent<FPSController>();
    // The parts are looked up on the instance by name and type; pointers made inside the factory
    // never leave it.
    view_ = rig_->transform()->Find("View")->gameObject()->GetComponent<engine::Camera>();
    weaponView_ = controller_->GunView.get();
    GunBase* gun = rig_->GetComponentInChildren<GunBase>();
    clips_ = gun->myMecanimControl.get();
    // Lets the rig's start-up code run, so the caller receives a gun that has already had its
    // first frame.
    Frames(1);
    return gun;
}

// Shoot reports nothing, so a shot is recognised by its traces: a new fire time or fewer loaded
// rounds. Either is enough, since two shots at the same game time would leave the fire time equal
// but still use up a round.
bool GunFixture::Fire(GunBase& gun) {
    float lastShot = gun.timefire;
    int loaded = gun.AmmoIn;
    gun.Shoot();
    return gun.timefire != lastShot || gun.AmmoIn < loaded;
}

// The condition is tested before each frame, so one that already holds costs no time, and once
// more after the last frame. With a maximum of 3 there are up to four tests and three frames; with
// 0 there is one test and no frame.
bool GunFixture::FramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    return done();
}

// Counts shells still out of the pool. The long life span set in the constructor keeps this equal
// to the shells ejected, as long as a test stays under 60 seconds.
int GunFixture::ShellsOut() const {
    return static_cast<int>(shells_->ActiveGos.size());
}

} // namespace hunt::test
