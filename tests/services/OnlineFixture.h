#pragma once

#include "engine/sdk/BackendStore.h"
#include "tests/support/BackendTarget.h"
#include "tests/support/EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

class AuthenticationManager;
class DatabaseHandler;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace hunt::test {

// The online services over one back end (the test's parameter), on a canvas with the name popup
// and the leaderboard panel as the menu carries them.
class OnlineFixture : public EngineFixture, public ::testing::WithParamInterface<BackendKind> {
protected:
    OnlineFixture() : target_(GetParam()) {}
    void SetUp() override { HUNT_USE_BACKEND(target_); }

    // A new canvas (a camera too, for screenshots) and on it the popup, the panel, or both.
    engine::Transform* MakeCanvas();
    AuthenticationManager* MakePopup(engine::Transform* canvas);
    DatabaseHandler* MakePanel(engine::Transform* canvas);
    // Steps frames until `done` holds (at most `seconds` of real time); true when it did.
    bool FramesUntil(const std::function<bool()>& done, float seconds = 3.0f);
    // Signs in through the popup and confirms `name` (empty: leaves the popup open).
    AuthenticationManager* SignedIn(const std::string& name);
    // Another player writing straight to the store: a new account with this entry.
    engine::BackendAccount OtherPlayer(long long score, const std::string& name = "");
    void Write(const engine::BackendAccount& who, const nlohmann::json& entry);
    // The rows of the leaderboard list, top to bottom: "rank name score".
    std::vector<std::string> Rows() const;
    // Whether the popup's canvas is on.
    bool PopupOpen() const;

    BackendTarget target_;
    engine::Transform* list_ = nullptr;
    engine::GameObject* popup_ = nullptr;
};

} // namespace hunt::test
