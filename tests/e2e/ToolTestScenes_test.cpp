/*
 * Loads small stand-alone scenes by name and drives them through simulated axes, keys and clicks
 * on their canvas, then reads the outcome from the components, the log and the on-screen readout.
 * The waits in a test add up: each stretch of game time is chosen to fall just before or just
 * after an expected event, so changing one wait moves the later checks too. A second,
 * parameterised suite reuses the same helpers to draw the scenes in a window and checks the
 * picture by counting colours.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/BoneColliders.h"
#include "ai/ColliderResizer.h"
#include "ai/Enemy.h"
#include "ai/EnemySpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "player/ProjectileController.h"
#include "player/SelfDamage.h"
#include "player/playercontroller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace hunt::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The standalone components' test scenes, loaded by name and run headless with the real frame loop.
class ToolScenes : public HuntFixture {
protected:
    // The debug flag is shared by the whole process, so it goes back to its earlier value here
    // even when a failed assertion ends the test early.
    ~ToolScenes() override { engine::Log::SetDebugBuild(debugBuild_); }

    // An ASSERT in this void helper returns from the helper alone, so a test goes on after a
    // failed open. The two frames let the load take effect before the active scene is read.
    void Open(const std::string& scene, int buildIndex) {
        ASSERT_EQ(engine::SceneManager::GetBuildIndexByName(scene), buildIndex);
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    }
    // Returns the first parentless object of that name, inactive ones included, or null. Objects
    // already marked for destruction are skipped, since they can still be listed until the engine
    // removes them.
    static GameObject* Root(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name && go->transform()->parent() == nullptr && !go->destroyRequested()) {
                return go;
            }
        }
        return nullptr;
    }
    // Counts objects whose name starts with `prefix`. With `activeOnly` false, hidden ones count
    // too, which lets a test tell "removed" from "merely switched off".
    static int Named(const std::string& prefix, bool activeOnly = true) {
        int n = 0;
        for (GameObject* go : GameObject::All()) {
            n += go->name().starts_with(prefix) && !go->destroyRequested() &&
                 (!activeOnly || go->activeInHierarchy());
        }
        return n;
    }
    // `canvasChild` is a path under the scene's "Stage Canvas". The press goes through the
    // fixture's Click rather than calling the button's handler directly.
    void Press(const std::string& canvasChild) {
        GameObject* canvas = Root("Stage Canvas");
        ASSERT_NE(canvas, nullptr);
        engine::Transform* button = canvas->transform()->Find(canvasChild);
        ASSERT_NE(button, nullptr) << canvasChild;
        Click(*button->gameObject());
    }
    // A missing row gives an empty text, but the canvas itself must exist, as its lookup is not
    // checked.
    static std::string ReadoutText(int row = 0) {
        engine::Transform* t = Root("Stage Canvas")->transform()->Find("Readout " + std::to_string(row));
        return t != nullptr ? t->GetComponentInChildren<engine::Text>()->text() : "";
    }

    // Read while the fixture is constructed, before a test body can change the flag; the
    // destructor puts this value back.
    bool debugBuild_ = engine::Log::isDebugBuild();
};

TEST_F(ToolScenes, TheShootingEnemiesShootTheSpawnerKeepsThemComingAndBulletsExpire) {
    Open("ShootingEnemyTest", 92);
    auto* health = Root("Player")->GetComponent<SelfDamage>();
    auto* spawner = Root("EnemySpawner")->GetComponent<EnemySpawner>();
    // Held through Ref because both bullets are destroyed during the test: a Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<GameObject> boardBullet(Root("Bullet To Board"));
    engine::Ref<GameObject> stray(Root("Stray Bullet"));
    Seconds(0.5f);
    EXPECT_FALSE(boardBullet) << "gone as it struck the board tagged Finish";
    EXPECT_TRUE(log_.Contains("Hit"));
    EXPECT_TRUE(stray);
    // The waits bracket the bullet's 1.5 s life: 0.5 + 0.9 = 1.4 s finds it alive, and 0.2 s more,
    // at 1.6 s, finds it gone.
    Seconds(0.9f);
    EXPECT_TRUE(stray);
    Seconds(0.2f);
    EXPECT_FALSE(stray) << "a bullet that hits nothing lasts 1.5 s";
    Seconds(1.0f);
    EXPECT_TRUE(Root("Sentry")->GetComponent<Enemy>()->ShootOnSight);
    EXPECT_LT(health->health, 1.0f) << "the sentry turned and shot";
    // This brings play to 1.6 + 1.0 + 3.8 = 6.4 s, past the spawns at 3 and 6 s but short of the
    // one at 9 s, hence two shooters.
    Seconds(3.8f);
    EXPECT_EQ(spawner->spawnList.size(), 2u) << "one shooter every three seconds";
    EXPECT_EQ(spawner->ObjectsNumber, 2);
    for (const auto& spawned : spawner->spawnList) {
        ASSERT_TRUE(spawned);
        EXPECT_TRUE(spawned->activeInHierarchy());
        EXPECT_NE(spawned->GetComponent<Enemy>(), nullptr);
    }
    auto* chaser = Root("Chaser")->GetComponent<Enemy>();
    EXPECT_TRUE(chaser->Attack);
    // Play reaches about 12.4 s, so the spawns at 9 and 12 s have happened as well and the readout
    // at the end says four.
    Seconds(6.0f);
    const float gap =
        Vector3::Distance(chaser->transform()->position(), Root("Player")->transform()->position());
    EXPECT_LT(gap, 12.5f) << "the chaser closed in to shooting range";
    EXPECT_LT(Vector3::Distance(Root("OlderChaser")->transform()->position(),
                                Root("Player")->transform()->position()),
              20.0f);
    EXPECT_GT(health->health, 0.5f);
    EXPECT_NE(ReadoutText().find("spawned 4"), std::string::npos) << ReadoutText();
}

TEST_F(ToolScenes, TheProjectilesFlyOnTheirButtonsSplashAndAreRemoved) {
    Open("ProjectileTest", 93);
    engine::Ref<GameObject> free(Root("Projectile"));
    engine::Ref<GameObject> onEnemy(Root("Projectile On Enemy"));
    Seconds(1.0f);
    EXPECT_EQ(free->transform()->position(), Vector3(-0.3f, 1.0f, 0.0f)) << "nothing flies before its launch";
    Press("Launch");
    Press("Launch At Enemy");
    // Both shots are still in the air at 0.4 s. The next wait reaches 0.8 s, past the enemy
    // flight's half second, and the one after reaches 1.1 s, when the free projectile goes.
    Seconds(0.4f);
    EXPECT_GT(free->transform()->position().z, 5.0f);
    EXPECT_TRUE(onEnemy);
    EXPECT_NE(ReadoutText().find("flying"), std::string::npos);
    Seconds(0.4f);
    EXPECT_FALSE(onEnemy) << "an enemy flight stops after half a second";
    // The splash is looked for among the dummy's own children, which proves it was attached to the
    // target and not left loose in the scene.
    GameObject* dummy = Root("Target Dummy");
    int onDummy = 0;
    for (int i = 0; i < dummy->transform()->childCount(); ++i) {
        GameObject* child = dummy->transform()->GetChild(i)->gameObject();
        onDummy +=
            child->name().starts_with("Vfx_FleshHit") && child->activeSelf() && !child->destroyRequested();
    }
    EXPECT_EQ(onDummy, 1) << "one splash sticks to the dummy";
    Seconds(0.3f);
    EXPECT_FALSE(free) << "a free flight stops after a second and goes 0.1 s later";
    // The bracket in the prefix narrows the count to names that have one right after the effect's
    // name.
    EXPECT_EQ(Named("Vfx_WaterHit("), 1) << "one splash where it landed";
    EXPECT_NE(ReadoutText().find("gone   onto the dummy: gone"), std::string::npos) << ReadoutText();
    Seconds(1.1f);
    EXPECT_EQ(Named("Vfx_WaterHit("), 0);
    // Inactive objects are counted here too, so a splash that was only hidden would fail the
    // check.
    EXPECT_EQ(Named("Vfx_FleshHit(", false), 0);
}

TEST_F(ToolScenes, TheOlderControllerLandsWalksWithTheTouchAxesAndHeals) {
    Open("OlderControllerTest", 94);
    auto* walker = Root("Walker")->GetComponent<playercontroller>();
    engine::Transform* body = walker->transform();
    Seconds(1.5f);
    EXPECT_TRUE(walker->controller->isGrounded());
    EXPECT_LT(body->position().y, 1.1f);
    EXPECT_NEAR(engine::Camera::main()->transform()->localPosition().y, 0.7f, 0.02f) << "the view eased up";
    const Vector3 start = body->position();
    // A simulated axis keeps its value until it is set again, so each direction is put back to
    // zero before the next is measured.
    engine::Input::SimulateAxis("Vertical", 1.0f);
    Seconds(1.0f);
    engine::Input::SimulateAxis("Vertical", 0.0f);
    engine::Input::SimulateAxis("Horizontal", -1.0f);
    Seconds(0.5f);
    engine::Input::SimulateAxis("Horizontal", 0.0f);
    Frames(2);
    const Vector3 moved = body->position() - start;
    // Both legs agree on 4 units a second: one second forward gives 4 along z, and half a second
    // to the left gives -2 along x.
    EXPECT_NEAR(moved.z, 4.0f, 0.3f);
    EXPECT_NEAR(moved.x, -2.0f, 0.3f);
    // The expected value counts from the engine clock's zero, so it relies on the scene being
    // opened right at the start. At about 3 s it comes to 600 + 300 = 900.
    EXPECT_NEAR(walker->hitpoints, 600.0f + 100.0f * engine::Time::time(), 10.0f) << "100 regained a second";
    Seconds(1.2f);
    EXPECT_GE(walker->hitpoints, walker->maxhitpoints);
    EXPECT_NE(ReadoutText().find("on the ground"), std::string::npos) << ReadoutText();
}

TEST_F(ToolScenes, TheHitColliderToolsBuildAndResizeCapsulesOnTheDeersBones) {
    Open("HitColliderTest", 95);
    GameObject* deer = Root("Deer");
    auto count = [deer] { return deer->GetComponentsInChildren<engine::CapsuleCollider>().size(); };
    const std::size_t before = count();
    Press("Create Bone Collider");
    // Torso, neck, head and tail one each, four limbs of three bones two each.
    EXPECT_EQ(count(), before + 12u);
    auto* knee = deer->transform()->Find("Model/Body/LegFL/KneeFL")->GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(knee, nullptr);
    // Direction 1 is the y axis.
    EXPECT_EQ(knee->direction(), 1) << "a leg bone runs along its up axis";
    EXPECT_FLOAT_EQ(knee->radius(), 0.07f);
    const float height = knee->height();
    // The tool doubles both sizes, radius 0.07 to 0.14, and the divide below halves them again.
    // The checks after the divide allow for rounding.
    Press("Multiply Collider Scales");
    EXPECT_FLOAT_EQ(knee->radius(), 0.14f);
    EXPECT_FLOAT_EQ(knee->height(), height * 2.0f);
    Press("Divide Collider Scales");
    EXPECT_NEAR(knee->radius(), 0.07f, 1e-6f);
    EXPECT_NEAR(knee->height(), height, 1e-5f);
    EXPECT_NE(ReadoutText().find("Bone capsules"), std::string::npos);
    Press("Reset Bone Arrays");
    EXPECT_TRUE(deer->GetComponent<KorvelScripts::BoneColliders>()->Bones.LeftArm.empty());
    Press("Create Bone Collider");
    EXPECT_EQ(count(), before + 12u) << "nothing left to build on";
    // The capsules the deer had before the first press are drawn as well, so the count is `before`
    // plus the twelve new ones.
    EXPECT_EQ(Named("Gizmo"), static_cast<int>(before + 12u)) << "each capsule drawn";
}

TEST_F(ToolScenes, TheDeveloperScriptsRunInADebugBuildAndStayInertInARelease) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug);
        // Without this, entries from the debug pass would still be in the log and break the
        // release pass's checks for absence.
        log_.Clear();
        // Set before the scene loads, so its scripts start with the flag already in place.
        engine::Log::SetDebugBuild(debug);
        Open("DeveloperScriptsTest", 96);
        engine::Transform* body = Root("zzTest Body")->transform();
        engine::Transform* target = Root("zzzTest Target")->transform();
        const Vector3 bodyFrom = body->position();
        engine::Input::PressKey(engine::KeyCode::O);
        // The two waits separate the delayed calls: at 10.2 s only the first has been logged, and
        // by 15.2 s the second has too.
        Seconds(10.2f, 0.1f);
        EXPECT_EQ(log_.Contains("----------------------DelCall()"), debug);
        EXPECT_FALSE(log_.Contains("----------------------ActionCall()"));
        Seconds(5.0f, 0.1f);
        EXPECT_EQ(log_.Contains("----------------------ActionCall()"), debug);
        EXPECT_EQ(log_.Count(engine::LogLevel::Info, "SceneIndex:  96 = "), debug ? 3 : 0);
        EXPECT_TRUE(log_.Contains("SceneIndex:  96 = DeveloperScriptsTest") == debug);
        // In 15.2 s at 1.5 a second the body covers about 22.8 units, which clears the threshold
        // of 20.
        EXPECT_EQ((body->position() - bodyFrom).magnitude() > 20.0f, debug) << "pushed along at 1.5 a second";
        EXPECT_EQ(target->position(), Vector3(-3.0f, 0.5f, 2.0f)) << "the worker is made but never started";
        EXPECT_EQ(ReadoutText(static_cast<int>(4)).starts_with("Debug build"), debug) << ReadoutText(4);
        if (debug) {
            EXPECT_EQ(ReadoutText(0), "----------------------ActionCall()") << "the panel's last line";
        }
    }
}

// Each scene drawn by the GL back end, kept under the build folder ("screenshots").
struct Shot {
    const char* scene;
    // Play time before the picture. ProjectileTest's 0.3 s catches both shots in flight, before
    // the enemy one stops at half a second.
    float seconds;
};

class ToolSceneScreens : public ToolScenes, public testing::WithParamInterface<Shot> {
protected:
    // Skipping here keeps the test body from running, so a machine without a display reports a
    // skip, not a failure.
    void SetUp() override {
        if (!OpenWindow()) {
            GTEST_SKIP() << "no offscreen display or OpenGL ES 3.0 context here";
        }
        folder_ = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder_);
    }
    std::filesystem::path folder_;
};

TEST_P(ToolSceneScreens, ShowsMoreThanAFlatColour) {
    const Shot& shot = GetParam();
    engine::SceneManager::LoadScene(shot.scene);
    Frames(2);
    // These two scenes have little to show until their buttons are pressed: the shots wait for a
    // launch and the bone capsules for their creation.
    if (std::string(shot.scene) == "ProjectileTest") {
        Press("Launch");
        Press("Launch At Enemy");
    } else if (std::string(shot.scene) == "HitColliderTest") {
        Press("Create Bone Collider");
    }
    Seconds(shot.seconds, 0.05f);
    engine::PixelImage image = Screenshot(folder_ / (std::string("tool-") + shot.scene + ".png"));
    ASSERT_EQ(image.width, engine::Screen::width());
    std::set<std::uint32_t> colours;
    for (const auto& c : image.pixels) {
        // Packs red, green and blue into one number and leaves alpha out, so (1, 2, 3) becomes
        // 65536 + 512 + 3 = 66051 and the set's size is the number of distinct colours.
        colours.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
    }
    EXPECT_GT(colours.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ToolSceneScreens,
                         testing::Values(Shot{"ShootingEnemyTest", 4.0f}, Shot{"ProjectileTest", 0.3f},
                                         Shot{"OlderControllerTest", 1.5f}, Shot{"HitColliderTest", 0.2f},
                                         Shot{"DeveloperScriptsTest", 1.0f}),
                         [](const testing::TestParamInfo<Shot>& info) {
                             // The scene's name becomes the test's name, which GoogleTest limits
                             // to letters, digits and underscores and requires to be unique.
                             return std::string(info.param.scene);
                         });

} // namespace
} // namespace hunt::test
