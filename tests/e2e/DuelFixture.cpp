/*
 * Starts a duel, waits through its phases and plays its turns for the tests. StartDuel has to come
 * first and FinishMatchmaking next, since turns begin only after the rival search. Player and
 * rival share one rig, so the turn state is read from TurnManager::playerTurn and from which of
 * the rig's two controllers is enabled. ShootZone and ShootTheSky go through simulated input,
 * while PlayTurns hands its hits and misses directly to TurnManager::AlterTurn.
 */
#include "tests/e2e/DuelFixture.h"

#include "ai/AICharacter.h"
#include "ai/BodyPart.h"
#include "ai/FPSAIController.h"
#include "content/scenes/LeaderboardPanel.h"
#include "content/scenes/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/SO_MainManager.h"
#include "levels/GamePlayManager.h"
#include "levels/TurnManager.h"
#include "player/FPSController.h"
#include "player/FPSInputController.h"
#include "player/Gun.h"
#include "services/AuthenticationManager.h"
#include "ui/UiGamePlay.h"

#include <limits>

namespace hunt::test {

using namespace KorvelScripts;
using engine::Vector3;

namespace {
// Every duel test plays the same draws.
constexpr int kSeed = 21;
} // namespace

void DuelFixture::StartDuel(const std::string& set, int number, bool withLeaderboard) {
    // The seed and "GameType" are set before StartLevel, so the level already finds both when it
    // loads.
    engine::Random::InitState(kSeed);
    engine::PlayerPrefs::SetString("GameType", "multi");
    if (withLeaderboard) {
        engine::Transform* canvas = content::scenes::UiKit::CanvasObject("Online Canvas", 30)->transform();
        content::scenes::BuildNamePopup(canvas);
        content::scenes::BuildLeaderboardPanel(canvas);
        // The outcome of the wait is not checked: if no user is signed in within 5 seconds,
        // userId_ keeps its value and the duel loads anyway. A test that needs the user must check
        // userId_ itself.
        RunUntil(
            [] {
                AuthenticationManager* auth = AuthenticationManager::authenticationManagerInstance.get();
                return auth != nullptr && auth->firebaseUser != nullptr;
            },
            5.0f);
        if (AuthenticationManager* auth = AuthenticationManager::authenticationManagerInstance.get()) {
            if (auth->firebaseUser) {
                userId_ = auth->firebaseUser->UserId;
            }
        }
    }
    StartLevel(set, number);
}

bool DuelFixture::FinishMatchmaking(float dt) {
    return RunUntil(
        [this] { return !Hud().matchMakingPanel->activeSelf() && State().TempData.IsLevelPlaying; }, 12.0f,
        dt);
}

TurnManager& DuelFixture::Turns() const {
    return *engine::Ref<TurnManager>(engine::FindObjectOfType<TurnManager>());
}

// The duel tests expect this to be back at 0 once the match is over, so 0 alone does not tell a
// new match from a finished one.
int DuelFixture::TurnCount() const {
    return Orchestrator().turnCount;
}

// A controller missing from the rig counts as off. Both can be off at once, which is how the
// change between turns is recognised.
bool DuelFixture::ControlsOn(bool player) const {
    if (player) {
        auto* input = Rig().GetComponent<FPSInputController>();
        return input != nullptr && input->enabled();
    }
    auto* rival = Rig().GetComponent<FPSAIController>();
    return rival != nullptr && rival->enabled();
}

float DuelFixture::WaitForTurn(bool player, float limit, float dt) {
    int frames = 0;
    // The flag tells whose turn it is and the enabled controller that it has begun, so both must
    // hold. Each failed check adds a frame through the comma expression: 270 of them at 1/60 give
    // 4.5 seconds. Running into the limit returns the time waited, not an error.
    RunUntil([&] { return Turns().playerTurn == player && ControlsOn(player) ? true : (++frames, false); },
             limit, dt);
    return static_cast<float>(frames) * dt;
}

bool DuelFixture::WaitForTurnEnd(float limit) {
    bool slowMotion = false;
    // Must be called while a turn is running, because between turns both controllers are off and
    // it would return at once. The bullet camera is played out inside the check, so slowMotion
    // remembers that it was seen.
    RunUntil(
        [&] {
            if (State().TempData.IsActionBulletOn) {
                slowMotion = true;
                WaitForTheBulletCamera();
            }
            return !ControlsOn(true) && !ControlsOn(false);
        },
        limit);
    return slowMotion;
}

// Compares the distance to the zones themselves, not to their creatures: with matching zones at 40
// and 25, the one at 25 is returned. Dead or inactive creatures are passed over, and null means
// that no zone matched.
BodyPart* DuelFixture::ZoneNamed(const std::string& zone) const {
    Vector3 me = Rig().transform()->position();
    BodyPart* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (AICharacter* creature : Creatures()) {
        if (!creature->isAlive || !creature->gameObject()->activeInHierarchy()) {
            continue;
        }
        for (BodyPart* part : creature->GetComponentsInChildren<BodyPart>()) {
            float distance = Vector3::Distance(me, part->transform()->position());
            if (part->gameObject()->name() == zone && distance < nearest) {
                nearest = distance;
                best = part;
            }
        }
    }
    return best;
}

std::string DuelFixture::ShootZone(const std::string& zone) {
    Gun& gun = CurrentGun();
    RunUntil(
        [&] {
            return gun.gunState == Gun::kReady && gun.AmmoIn > 0 &&
                   engine::Time::time() > gun.timefire + gun.FireRate;
        },
        3.0f);
    engine::Input::HoldKey(engine::KeyCode::LeftShift); // the held breath steadies the view
    Frames(30);
    std::string struck;
    // The zone is looked up anew for each of up to 30 attempts, since the creature may move or
    // another may come nearer.
    for (int attempt = 0; attempt < 30 && struck.empty(); ++attempt) {
        engine::Ref<BodyPart> part = ZoneNamed(zone);
        if (!part) {
            break;
        }
        LookAt(part->transform()->position(), 10);
        Frames(3); // the view settles where the look axes left it
        engine::Transform* view = Controller().FPSCamera->transform();
        engine::RaycastHit hit;
        // The part is tested again because frames have run since it was found. The ray uses the
        // gun's own layers and must strike this very zone first; if something else is in front, no
        // shot is fired and the aim is tried again.
        if (part &&
            engine::Physics::Raycast(view->position(), view->forward(), hit, engine::Mathf::Infinity,
                                     gun.ShootableLayers) &&
            hit.collider->gameObject() == part->gameObject()) {
            struck = part->gameObject()->name();
            engine::Input::PressButton("Fire1");
            Frames(2);
        }
    }
    // Reached whether or not a shot was fired, so neither the held key nor the look axes carry
    // over into later frames.
    engine::Input::ReleaseKey(engine::KeyCode::LeftShift);
    engine::Input::ClearSimulatedAxis("Mouse X");
    engine::Input::ClearSimulatedAxis("Mouse Y");
    return struck;
}

void DuelFixture::ShootTheSky() {
    Gun& gun = CurrentGun();
    RunUntil([&] { return gun.gunState == Gun::kReady && gun.AmmoIn > 0; }, 3.0f);
    engine::Transform* rig = Rig().transform();
    // A point 10 ahead and 40 up lies about 76 degrees above the horizon, since 40 / 10 is the
    // tangent of that angle.
    LookAt(rig->position() + rig->forward() * 10.0f + Vector3(0.0f, 40.0f, 0.0f), 40);
    engine::Input::PressButton("Fire1");
    Frames(2);
    engine::Input::ClearSimulatedAxis("Mouse X");
    engine::Input::ClearSimulatedAxis("Mouse Y");
}

void DuelFixture::PlayTurns(const std::vector<std::string>& player, const std::vector<std::string>& rival,
                            float dt) {
    // Starts at the current count, so a test may play some turns itself first. Even turns are the
    // player's and both lists are indexed by pair: turn 4 reads player[2] and turn 5 reads
    // rival[2]. Entries of turns already played are ignored but must still be there, and a list
    // that is too short throws.
    for (int turn = TurnCount(); turn < 6; ++turn) {
        const bool mine = turn % 2 == 0;
        WaitForTurn(mine, 6.0f, dt);
        const std::string& zone = (mine ? player : rival).at(static_cast<std::size_t>(turn / 2));
        // A null part stands for a miss, so a named zone that no living creature has also counts
        // as one.
        Turns().AlterTurn(zone.empty() ? nullptr : ZoneNamed(zone));
        Frames(1, dt);
    }
}

// Counts log entries, so the wording must match the logged message: user "abc" with 160 gives
// "Score submitted transactionally for abc: 160".
int DuelFixture::Posts(int score) const {
    return log_.Count(engine::LogLevel::Info,
                      "Score submitted transactionally for " + userId_ + ": " + std::to_string(score));
}

} // namespace hunt::test
