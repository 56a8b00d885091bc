/*
 * Runs the data-driven weapon through shooting, bolting, reloading and hit effects, and also
 * checks the skin handler and the sound of a falling casing. The fixture adds pools, sounds and
 * animation clips of known length to the gun rig, so the weapon's timing can be predicted from
 * clip lengths. Shoot starts an action, and the weapon then moves from clip to clip as frames run,
 * so most tests wait for a state and compare the elapsed time. A shot must be preceded by
 * UntilReady, or it may be refused.
 */
#include "tests/player/ShotFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "framework/AudioManager.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_PoolObject.h"
#include "framework/SO_Vfx.h"
#include "framework/SO_Weapon.h"
#include "framework/SO_WeaponSounds.h"
#include "framework/SO_Weapons.h"
#include "player/BulletShellHandler.h"
#include "player/FPSController.h"
#include "player/MecanimControl.h"
#include "player/WeaponHandler.h"
#include "player/WeaponSkinHandler.h"
#include "player/bulletRotation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KorvelScripts;
using engine::GameObject;
using engine::Resources;
using engine::Vector3;

namespace {

// Expected times are sums of these lengths: a shot with its bolt takes 0.4 + 0.5 = 0.9 s. The
// three differ, so one clip cannot be mistaken for another by its duration.
constexpr float kShootClip = 0.4f;
constexpr float kReloadClip = 1.0f;
constexpr float kBoltClip = 0.5f;

// A played level with the data-driven weapon on the gun rig's view: clips of known lengths, the
// casing pool, a pool for each hit surface and the shotgun muzzle, and a fire sound.
class WeaponHandlerTests : public hunt::test::ShotFixture {
protected:
    WeaponHandlerTests() {
        MakeGun(GunDesign{}); // the rig: view camera and controller
        waterHits_ = MakePool("Test_WaterHits");
        woodHits_ = MakePool("Test_WoodHits");
        shotgunMuzzles_ = MakePool("Test_ShotgunMuzzles");
        SO_Vfx* vfx = main_->SOs.Vfx.get();
        vfx->SoWaterHit = waterHits_;
        vfx->SoWoodHit = woodHits_;
        vfx->SoShotgunMuzzle = shotgunMuzzles_;
        sounds_ = Resources::Add("Test_WeaponSounds", std::make_unique<SO_WeaponSounds>());
        sounds_->Fire = shotSound_;
    }

    // The weapon under the view, set up by `configure` before its first frame, which it runs.
    WeaponHandler* MakeHandler(const std::function<void(WeaponHandler&)>& configure = {}) {
        GameObject* go = GameObject::Create("Weapon", view_->transform());
        go->AddComponent<engine::Animator>();
        auto* clips = go->AddComponent<MecanimControl>();
        const std::pair<const char*, float> lengths[] = {
            {"Idle", 2.0f}, {"Shoot", kShootClip}, {"Reload", kReloadClip}, {"Bolt", kBoltClip}};
        // Builds the clips in code and registers them under the names that the tests later read
        // back through Clip. Idle loops, while the others play once and so have an end for the
        // weapon to act on.
        for (const auto& [name, length] : lengths) {
            std::string asset = std::string("Handler_") + name;
            auto* clip = Resources::Add(
                asset, std::make_unique<engine::AnimationClip>(
                           asset, length,
                           std::string(name) == "Idle" ? engine::WrapMode::Loop : engine::WrapMode::Once));
            auto record = std::make_shared<AnimationData>();
            record->clipName = name;
            record->clip = clip;
            record->wrapMode = clip->wrapMode();
            clips->animations.push_back(std::move(record));
        }
        auto* weapon = go->AddComponent<WeaponHandler>();
        weapon->my.MecanimControl = clips;
        weapon->my.MainCamera = view_;
        weapon->my.TargetLayers = engine::Physics::DefaultRaycastLayers;
        weapon->my.MuzzleSpawnPoint = GameObject::Create("Muzzle", go->transform())->transform();
        weapon->my.ShellSpawnPoint = GameObject::Create("ShellPort", go->transform())->transform();
        weapon->my.BulletShell = shells_;
        weapon->sfx = sounds_;
        weapon->vfx = main_->SOs.Vfx;
        weapon->scripts.FpsMotor = controller_;
        // Called after the default wiring and before the first frame, so a test can override any
        // of it and the weapon starts up with the final values.
        if (configure) {
            configure(*weapon);
        }
        Frames(1);
        return weapon;
    }

    // Runs frames until the weapon may fire again.
    void UntilReady(WeaponHandler& weapon) {
        // A failed ASSERT here leaves this helper but not the calling test, which goes on with a
        // weapon that may not fire.
        ASSERT_TRUE(FramesUntil([&] {
            // Both conditions are needed: the flag tells that the clips are done, and the clock
            // must be strictly past the fire rate since the last shot.
            return weapon.isReadyToFire &&
                   engine::Time::time() > weapon.timeFire + weapon.dynamicProperties.FireRate;
        }));
    }

    std::string Clip(const WeaponHandler& weapon) const {
        return weapon.my.MecanimControl->GetCurrentClipName();
    }

    SO_PoolObject* waterHits_ = nullptr;
    SO_PoolObject* woodHits_ = nullptr;
    SO_PoolObject* shotgunMuzzles_ = nullptr;
    SO_WeaponSounds* sounds_ = nullptr;
};

} // namespace

TEST_F(WeaponHandlerTests, AShotKicksPlaysItsClipThenBoltsThrowsACasingAndIsReadyAtTheBoltsEnd) {
    WeaponHandler* weapon = MakeHandler();
    EXPECT_EQ(weapon->ammoLoaded, 10);
    EXPECT_TRUE(weapon->isReadyToFire);
    EXPECT_EQ(Clip(*weapon), "Idle");
    UntilReady(*weapon);

    int voices = Voices();
    weapon->Shoot();
    EXPECT_EQ(weapon->ammoLoaded, 9);
    EXPECT_FALSE(weapon->isReadyToFire);
    EXPECT_FLOAT_EQ(controller_->stunY, 2.0f);
    EXPECT_EQ(Clip(*weapon), "Shoot");
    EXPECT_EQ(Voices(), voices + 1);
    EXPECT_EQ(InUse(shotgunMuzzles_), 1);
    // Time of the shot, from which the bolt, the casing and the readiness are all measured.
    float shot = engine::Time::time();

    weapon->Shoot();
    EXPECT_EQ(weapon->ammoLoaded, 9) << "not ready: no second shot";
    ASSERT_TRUE(FramesUntil([&] { return Clip(*weapon) == "Bolt"; }));
    // The bolt begins when the shot clip ends, at 0.4 s. The tolerance of 0.05 s is three frames
    // at 60 frames a second.
    EXPECT_NEAR(engine::Time::time() - shot, kShootClip, 0.05f);
    ASSERT_TRUE(FramesUntil([&] { return ShellsOut() == 1; }));
    // The casing leaves 0.3 s before the bolt ends: 0.4 + 0.5 - 0.3 = 0.6 s after the shot. The
    // weapon is not ready until 0.9 s, which the next checks confirm.
    EXPECT_NEAR(engine::Time::time() - shot, kShootClip + kBoltClip - 0.3f, 0.05f);
    EXPECT_FALSE(weapon->isReadyToFire);
    ASSERT_TRUE(FramesUntil([&] { return weapon->isReadyToFire; }));
    EXPECT_NEAR(engine::Time::time() - shot, kShootClip + kBoltClip, 0.05f);
}

TEST_F(WeaponHandlerTests, ASemiAutomaticWeaponWhoseShotClipChambersGoesBackToIdleWithoutABolt) {
    WeaponHandler* weapon = MakeHandler([](WeaponHandler& w) {
        w.staticProperties.HasSingleAnimationForFireAndBolt = true;
        // Shorter than the 0.4 s shot clip, so the clip decides when the weapon is ready and not
        // the fire rate.
        w.dynamicProperties.FireRate = 0.1f;
    });
    UntilReady(*weapon);
    weapon->Shoot();
    ASSERT_TRUE(FramesUntil([&] { return weapon->isReadyToFire; }));
    EXPECT_EQ(Clip(*weapon), "Idle");
    // The casing belongs to the bolt step, so a weapon that skips the bolt throws none.
    EXPECT_EQ(ShellsOut(), 0);
}

TEST_F(WeaponHandlerTests, AnEmptyWeaponReloadsTheWholeClipShortlyBeforeTheReloadClipEnds) {
    WeaponHandler* weapon = MakeHandler();
    // Emptied after the first frame, because the weapon has filled its clip with 10 rounds by
    // then.
    weapon->ammoLoaded = 0;
    UntilReady(*weapon);
    // With nothing loaded, the same call that would fire starts the reload.
    weapon->Shoot();
    EXPECT_TRUE(weapon->isReloading);
    EXPECT_EQ(Clip(*weapon), "Reload");
    float start = engine::Time::time();
    weapon->Shoot();
    EXPECT_EQ(weapon->ammoLoaded, 0) << "one reload at a time, no shot";
    ASSERT_TRUE(FramesUntil([&] { return weapon->ammoLoaded == 10; }));
    // The rounds go in 0.3 s before the 1.0 s clip ends, so the count jumps from 0 to 10 at about
    // 0.7 s. The bolt follows at once.
    EXPECT_NEAR(engine::Time::time() - start, kReloadClip - 0.3f, 0.05f);
    EXPECT_FALSE(weapon->isReloading);
    EXPECT_EQ(Clip(*weapon), "Bolt");
}

TEST_F(WeaponHandlerTests, ARoundByRoundReloadFillsTheClipExactlyOrLoadsOneRoundPerReload) {
    struct Case {
        bool toTheFullClip;
        int loaded;
    };
    for (const Case& c : {Case{true, 10}, Case{false, 1}}) {
        SCOPED_TRACE(c.toTheFullClip ? "to the full clip" : "one round");
        WeaponHandler* weapon = MakeHandler([&](WeaponHandler& w) {
            w.staticProperties.EnmReloadType = EnumReloadTypes::Progressive;
            w.staticProperties.HasProgressiveEmptyReload = c.toTheFullClip;
        });
        weapon->ammoLoaded = 0;
        UntilReady(*weapon);
        weapon->Shoot();
        // Waits 1.0 + 11 x 0.5 + 0.5 = 7 s. That leaves room for one round more than the ten the
        // clip holds, so an overfilled clip would show up.
        Seconds(kReloadClip + 11 * kBoltClip + 0.5f);
        EXPECT_EQ(weapon->ammoLoaded, c.loaded) << "never more rounds than the clip holds";
        if (c.toTheFullClip) {
            EXPECT_FALSE(weapon->isReloading);
            EXPECT_EQ(Clip(*weapon), "Idle");
        }
        // The old weapon has to be gone before the next case puts another one under the same view.
        // Destroy takes effect with the frame that follows.
        GameObject::Destroy(weapon->gameObject());
        Frames(1);
    }
}

TEST_F(WeaponHandlerTests, AShotBetweenTwoRoundsStopsTheRoundByRoundReload) {
    WeaponHandler* weapon = MakeHandler([](WeaponHandler& w) {
        w.staticProperties.EnmReloadType = EnumReloadTypes::Progressive;
        w.staticProperties.HasProgressiveEmptyReload = true;
    });
    weapon->ammoLoaded = 0;
    UntilReady(*weapon);
    weapon->Shoot();
    // Three rounds in and ready again is the moment between two rounds, in which a shot is
    // accepted.
    ASSERT_TRUE(FramesUntil([&] { return weapon->ammoLoaded == 3 && weapon->isReadyToFire; }));
    ASSERT_TRUE(FramesUntil([&] { return engine::Time::time() > weapon->timeFire + 0.5f; }));
    weapon->Shoot();
    // The shot uses one of the three rounds and ends the reload.
    EXPECT_EQ(weapon->ammoLoaded, 2);
    EXPECT_FALSE(weapon->isReloading);
    // Eight bolt lengths, long enough for more rounds to go in if the reload were still running.
    Seconds(4.0f);
    EXPECT_EQ(weapon->ammoLoaded, 2) << "no further round goes in";
}

TEST_F(WeaponHandlerTests, TheHitEffectFollowsTheStruckSurfacesTag) {
    // Holds the addresses of the fixture's pool members, so each row reads the pool that is
    // current when it runs. An untagged surface falls back to the ground effect.
    const std::pair<const char*, SO_PoolObject**> cases[] = {{"Animal", &fleshHits_},
                                                             {"Water", &waterHits_},
                                                             {"Wood", &woodHits_},
                                                             {"Ground", &groundHits_},
                                                             {"Untagged", &groundHits_}};
    // One weapon serves all six shots. Its 10 rounds cover them, so no reload gets in between, and
    // the short fire rate keeps the waits down to the clips.
    WeaponHandler* weapon = MakeHandler([](WeaponHandler& w) { w.dynamicProperties.FireRate = 0.1f; });
    for (const auto& [tag, pool] : cases) {
        SCOPED_TRACE(tag);
        GameObject* wall = Wall(10.0f, tag);
        int before = InUse(*pool);
        UntilReady(*weapon);
        weapon->Shoot();
        EXPECT_EQ(InUse(*pool), before + 1);
        // Removed at once, since the next wall stands at the same distance and the old one could
        // take the shot.
        GameObject::DestroyImmediate(wall);
    }
    GameObject* far = Wall(600.0f, "Ground");
    int before = InUse(groundHits_);
    UntilReady(*weapon);
    weapon->Shoot();
    EXPECT_EQ(InUse(groundHits_), before) << "beyond the shot's range";
    GameObject::DestroyImmediate(far);
}

TEST_F(WeaponHandlerTests, AStruckCreatureIsFrozenAndMarkedButTakesNoDamage) {
    WeaponHandler* weapon = MakeHandler();
    AICharacter* deer = SpawnCreature("Deer", {30.0f, 0.0f, 0.0f});
    PutOnCentreRay(deer, "Head", 15.0f);
    float health = deer->currentHealth;
    // Waiting comes after the deer is placed, so the shot strikes it where it stands once the
    // frames have run.
    UntilReady(*weapon);
    weapon->Shoot();
    EXPECT_FLOAT_EQ(deer->currentHealth, health);
    EXPECT_EQ(weapon->TargetAICharacter.get(), deer);
    // This target is static and so shared by all bullets, not kept per weapon.
    EXPECT_EQ(bulletRotation::SniperTarget.get(), deer->transform());
    EXPECT_FLOAT_EQ(deer->mecanimControl->GetSpeed(), 0.0f);
}

TEST_F(WeaponHandlerTests, ARewardedSkinShowsNoMuzzleEffect) {
    // Set before the weapon is made, so it applies however early the weapon reads its data.
    main_->SOs.Weapons->SoWeapons.at(0)->isRewardedSkin = true;
    WeaponHandler* weapon = MakeHandler();
    UntilReady(*weapon);
    weapon->Shoot();
    // The spent round proves that the shot was fired, so the missing effect is not the result of a
    // refused shot.
    EXPECT_EQ(weapon->ammoLoaded, 9);
    EXPECT_EQ(InUse(shotgunMuzzles_), 0);
}

TEST_F(WeaponHandlerTests, ChangingASkinOnlyReachesForTheGlobalState) {
    auto* skins = GameObject::Create("Skins")->AddComponent<WeaponSkinHandler>();
    SO_Weapon* weapon = main_->SOs.Weapons->SoWeapons.at(0).get();
    weapon->SkinIndex = 0;
    // Asks for skin 2 on weapon 0. The handler fetches the main manager but leaves the weapon's
    // skin index at 0.
    skins->ChangeSkin(0, 2);
    EXPECT_EQ(skins->soMainManager.get(), main_);
    EXPECT_EQ(weapon->SkinIndex, 0);
}

TEST_F(WeaponHandlerTests, ACasingSoundsOneOfItsClipsOnEachContactOnceItHasItsSource) {
    GameObject* floor = GameObject::Create("Floor");
    // The floor's top is at -19.5 and a casing of radius 0.1 starts at -18, so it falls 1.4 units
    // before the first contact, well within the 120 frames allowed below.
    floor->transform()->SetPosition({0.0f, -20.0f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    for (bool validated : {true, false}) {
        SCOPED_TRACE(validated ? "validated" : "without its source");
        GameObject* casing = GameObject::Create("Casing");
        casing->transform()->SetPosition({validated ? 0.0f : 5.0f, -18.0f, 0.0f});
        casing->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        casing->AddComponent<engine::Rigidbody>();
        // Must not play by itself, or the voice count would rise without a contact.
        casing->AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* sound = casing->AddComponent<BulletShellHandler>();
        sound->Sounds.emplace_back(shotSound_);
        if (validated) {
            // This call gives the casing its audio source. The second pass leaves it out, and the
            // casing then lands silently.
            sound->OnValidate();
        }
        // Silences the manager's source for other effects before the count is read, so that a rise
        // comes from the casing.
        AudioManager::Instance()->asOtherSfx->Stop();
        int before = Voices();
        // Compares the outcome with what is expected: a voice must start in the first pass, while
        // in the second all 120 frames must go by without one.
        ASSERT_TRUE(FramesUntil([&] { return Voices() > before; }, 120) == validated);
        GameObject::Destroy(casing);
        Frames(1);
    }
}
