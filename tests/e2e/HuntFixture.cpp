/*
 * Drives a real mission from test code: it loads the progress and a level, runs frames until the
 * game reaches a wanted state, and sends clicks and shots through the engine's input, while aiming
 * writes the controller's angles directly. StartLevel has to come before the helpers that work on
 * a running level, because they dereference the scene's singletons and player rig without a null
 * check. FinishBriefing and CloseBriefing then lead into play, where HuntDown repeats AimAt, Fire
 * and WaitForTheBulletCamera for each shot. The fixture caches none of these objects, so a later
 * call finds those of the scene loaded by then.
 */
#include "tests/e2e/HuntFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "content/Content.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "framework/MainManager.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_Scene.h"
#include "levels/GamePlayManager.h"
#include "levels/LevelHandler.h"
#include "levels/LevelsManager.h"
#include "levels/TextTyper.h"
#include "player/FPSController.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"
#include "player/SelfDamage.h"
#include "services/AuthenticationManager.h"
#include "ui/UiGamePlay.h"

#include <cmath>

namespace hunt::test {

using namespace KorvelScripts;
using engine::Vector3;

HuntFixture::HuntFixture() {
    content::RegisterAll();
    // The result is dropped on purpose: the call is made for its effect on the engine, ahead of
    // the first Click.
    engine().Get<engine::PointerInput>();
}

void HuntFixture::StartLevel(const std::string& set, int number) {
    // The saved progress loads first, as the start scene loads it; then the level lists hand over
    // the chosen set and mission.
    engine::GameObject::Create("Boot")->AddComponent<MainManager>();
    // MainManager gets a frame to start before the selection below is written, so that loading the
    // progress does not come after it.
    Frames(1);
    SO_MainManager& state = State();
    state.SelectedSoLevels = engine::Resources::Load<SO_Levels>(set);
    // Missions count from 1 and the list from 0, so mission 7 is index 6. Set and index must both
    // be chosen before the next line, which derives the scene from them.
    state.SelectedSoLevels->SetSelectedLevelIndex(number - 1);
    engine::SceneManager::LoadScene(state.SelectedSoScene()->BuildIndex);
    Frames(2); // the load at the end of the first frame, the level's start in the second
}

// False means the time ran out with the button still hidden. The check covers the button's parents
// too, so an active button under an inactive panel does not count.
bool HuntFixture::FinishBriefing(float seconds, float dt) {
    return RunUntil([this] { return Briefing().button->activeInHierarchy(); }, seconds, dt);
}

void HuntFixture::CloseBriefing() {
    Click(*Briefing().button);
}

void HuntFixture::Click(engine::GameObject& target) {
    auto* rect = target.GetComponent<engine::RectTransform>();
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 50) and (300,
    // 110) give (200, 80). The result is used as a mouse position unchanged, which relies on the
    // canvas corners being in screen coordinates.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Input::SetMousePosition({centre.x, centre.y});
    // The pointer rests on the target for a frame before the press; the frames after the press let
    // the click and its handler run before the caller looks at the outcome.
    Frames(1);
    engine::Input::PressKey(engine::KeyCode::Mouse0);
    Frames(3);
}

bool HuntFixture::NameTheHunter(const std::string& name) {
    auto popupOpen = [] {
        // The manager may not exist yet while the menu starts, so the lookup is repeated on each
        // poll and null simply counts as "not open".
        AuthenticationManager* auth = AuthenticationManager::authenticationManagerInstance.get();
        return auth != nullptr && auth->namePopup &&
               auth->namePopup->GetComponent<engine::Canvas>()->enabled();
    };
    if (!RunUntil(popupOpen, 3.0f)) {
        return false;
    }
    AuthenticationManager& auth = *AuthenticationManager::authenticationManagerInstance;
    Click(*auth.nameInput->gameObject());
    // The text goes to the event system, not to a given field, so the name field has to be clicked
    // first.
    engine::EventSystem::current()->SubmitText(name);
    Click(*auth.confirmButton->gameObject());
    // The popup must already be closed when the click's frames are over; only the display name
    // gets up to three more seconds to arrive.
    return !popupOpen() && RunUntil([&] { return !auth.displayName.empty(); }, 3.0f);
}

void HuntFixture::WaitForTheBulletCamera() {
    float longest = engine::Time::maximumDeltaTime();
    // A one-second frame would be cut down to the usual maximum step, so the limit is raised for
    // the loop and put back afterwards. After 3000 frames the loop gives up without reporting it,
    // and callers have to check the creature themselves.
    engine::Time::SetMaximumDeltaTime(1.0f);
    for (int frame = 0; frame < 3000 && State().TempData.IsActionBulletOn; ++frame) {
        Frames(1, 1.0f);
    }
    engine::Time::SetMaximumDeltaTime(longest);
}

bool HuntFixture::HuntDown(AICharacter& creature) {
    engine::Ref<AICharacter> target(&creature);
    for (int shot = 0; shot < 10 && target->isAlive; ++shot) {
        // The outcome of this wait is ignored: a gun that is still not ready after five seconds
        // costs one of the ten attempts instead of hanging the test.
        RunUntil([this] { return CurrentGun().gunState == Gun::kReady && CurrentGun().AmmoIn > 0; }, 5.0f);
        Seconds(0.7f); // past the fire rate
        AimAt(AimPoint(*target));
        Fire();
        WaitForTheBulletCamera();
        // Damage may land a little after the bullet camera ends. The wait stops at the death, so a
        // kill costs no extra time and a miss costs one second.
        RunUntil([target] { return !target->isAlive; }, 1.0f);
    }
    return !target->isAlive;
}

void HuntFixture::AimAt(const Vector3& point) {
    FPSController& controller = Controller();
    // Turning the view can also move the camera, which changes the direction to the point. Each
    // pass therefore measures again from the new position.
    for (int pass = 0; pass < 4; ++pass) {
        engine::Transform* view = controller.FPSCamera->transform();
        engine::Transform* root = Rig().transform();
        // Yaw and pitch are assigned as absolute angles, so the direction is taken in the rig
        // root's frame. A local direction of (1, 0, 1) gives yaw 45 and pitch 0; (0, 1, 1) gives
        // yaw 0 and pitch 45.
        Vector3 local = root->InverseTransformDirection(point - view->position());
        float yaw = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
        float pitch =
            std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z)) * engine::Mathf::Rad2Deg;
        // Each angle and its temp partner get the same value, leaving no difference between them
        // to turn the view further.
        controller.rotationX = controller.rotationXtemp = yaw;
        controller.rotationY = controller.rotationYtemp = pitch;
        controller.stunY = 0.0f;
        Frames(1);
    }
}

void HuntFixture::Fire() {
    engine::Input::PressButton("Fire1");
    // Callers read the bullet camera flag right after this returns, so the shot has to have taken
    // effect within these two frames.
    Frames(2);
}

SO_MainManager& HuntFixture::State() const {
    return *SO_MainManager::Instance();
}

SO_Levels& HuntFixture::Set() const {
    return *State().SelectedSoLevels;
}

GamePlayManager& HuntFixture::Orchestrator() const {
    return *GamePlayManager::instance;
}

TextTyper& HuntFixture::Briefing() const {
    return *Orchestrator().Scripts.TextTyper;
}

UiGamePlay& HuntFixture::Hud() const {
    return *UiGamePlay::instance;
}

engine::GameObject& HuntFixture::Rig() const {
    return *Orchestrator().PlayerGo;
}

FPSController& HuntFixture::Controller() const {
    return *engine::Ref<FPSController>(Rig().GetComponent<FPSController>());
}

// Read again on each call, so a weapon change shows up at once; do not hold the reference across
// one.
Gun& HuntFixture::CurrentGun() const {
    return *Orchestrator().PlayerGunHandle->CurrentGun;
}

SelfDamage& HuntFixture::Health() const {
    return *engine::Ref<SelfDamage>(Rig().GetComponent<SelfDamage>());
}

// Empty entries are skipped, so the pointers are valid when returned. They are plain pointers,
// though: code that runs frames while a creature may die should wrap them in a Ref, as HuntDown
// does.
std::vector<AICharacter*> HuntFixture::Creatures() const {
    std::vector<AICharacter*> creatures;
    LevelsManager& builder = *LevelsManager::instance;
    for (const engine::Ref<AICharacter>& creature : builder.levelHandlers.at(builder.levelId)->aiCharacters) {
        if (creature) {
            creatures.push_back(creature.get());
        }
    }
    return creatures;
}

std::vector<AICharacter*> HuntFixture::Targets() const {
    std::vector<AICharacter*> targets;
    for (AICharacter* creature : Creatures()) {
        if (creature->incrementAnimalKilledCounter) {
            targets.push_back(creature);
        }
    }
    return targets;
}

Vector3 HuntFixture::AimPoint(const AICharacter& creature, const std::string& zone) {
    for (BodyPart* part : creature.GetComponentsInChildren<BodyPart>()) {
        if (part->gameObject()->name() == zone) {
            return part->transform()->position();
        }
    }
    // Without a matching zone the aim is one unit above the creature's origin: a creature at (4,
    // 0, 9) gives (4, 1, 9).
    return creature.transform()->position() + Vector3(0.0f, 1.0f, 0.0f);
}

int HuntFixture::Events(const std::string& name) {
    return engine::Analytics::Count(name);
}

bool HuntFixture::OpenWindow(int width, int height) {
    // Asked before the window is touched, so a machine without a display gets a plain false and
    // the caller can skip its test.
    if (!engine::Window::DisplayAvailable()) {
        return false;
    }
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    return engine().Get<engine::Window>().Open(options);
}

engine::PixelImage HuntFixture::Screenshot(const std::filesystem::path& png) {
    // These expectations do not stop the function: after a failed draw or decode the caller still
    // receives an image, perhaps without pixels, and should check its size before reading it.
    EXPECT_TRUE(engine::Renderer::Instance().Screenshot(png));
    engine::PixelImage image;
    std::string error;
    EXPECT_TRUE(engine::ImageCodec::DecodeFile(png, image, error)) << error;
    return image;
}

} // namespace hunt::test
