/*
 * Builds the online screens for the tests and plays the part of other players. A test makes a
 * canvas first, then the popup or the panel on it; those builders remember the popup object and
 * the list container that PopupOpen and Rows read later. Other players' entries go straight to the
 * back end's store, past the services, and FramesUntil gives the services frames in which to catch
 * up.
 */
#include "tests/services/OnlineFixture.h"

#include "content/scenes/LeaderboardPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Backend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AuthenticationManager.h"
#include "services/DatabaseHandler.h"

namespace hunt::test {

engine::Transform* OnlineFixture::MakeCanvas() {
    // An existing main camera is reused, so a second canvas does not add another.
    if (!engine::Camera::main()) {
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    }
    auto* object = engine::GameObject::Create("Canvas");
    object->AddComponent<engine::RectTransform>();
    object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::GraphicRaycaster>();
    return object->transform();
}

AuthenticationManager* OnlineFixture::MakePopup(engine::Transform* canvas) {
    AuthenticationManager* manager = content::scenes::BuildNamePopup(canvas);
    popup_ = manager->namePopup.get();
    return manager;
}

DatabaseHandler* OnlineFixture::MakePanel(engine::Transform* canvas) {
    DatabaseHandler* handler = content::scenes::BuildLeaderboardPanel(canvas);
    list_ = handler->leaderboardContainer.get();
    return handler;
}

bool OnlineFixture::FramesUntil(const std::function<bool()>& done, float seconds) {
    // The limit is counted in frames of 1/60 s, so the default of 3 seconds allows about 180 of
    // them.
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
        if (done()) {
            return true;
        }
        Frames(1);
    }
    // Checks once more because the last frame stepped may be the one that fulfilled the condition.
    return done();
}

AuthenticationManager* OnlineFixture::SignedIn(const std::string& name) {
    AuthenticationManager* manager = MakePopup(MakeCanvas());
    // Uses EXPECT because ASSERT returns without a value and would not compile in a function that
    // returns a pointer. The confirmation below needs the signed-in user, so this wait comes
    // first.
    EXPECT_TRUE(FramesUntil([&] { return manager->firebaseUser != nullptr; }));
    if (!name.empty()) {
        manager->nameInput->SetText(name);
        manager->ConfirmNameFromPopup();
        EXPECT_TRUE(FramesUntil([&] { return !manager->displayName.empty(); }));
    }
    return manager;
}

engine::BackendAccount OnlineFixture::OtherPlayer(long long score, const std::string& name) {
    engine::BackendAccount who = engine::Backend::Current().store().CreateAnonymousAccount();
    nlohmann::json entry{{"score", score}};
    // An empty name leaves the key out of the entry altogether, which differs from storing an
    // empty string.
    if (!name.empty()) {
        entry["username"] = name;
    }
    Write(who, entry);
    return who;
}

void OnlineFixture::Write(const engine::BackendAccount& who, const nlohmann::json& entry) {
    // The callback ignores the current value and returns the new entry as it is, so it merges
    // nothing from an earlier one.
    engine::Backend::Current().store().Update(who, "leaderboard/" + who.uid,
                                              [&](const nlohmann::json&) { return entry; });
}

std::vector<std::string> OnlineFixture::Rows() const {
    std::vector<std::string> rows;
    for (int i = 0; list_ && i < list_->childCount(); ++i) {
        // Inactive labels are included, and a row needs at least three in the order rank, name,
        // score, since at() throws on a shorter list.
        auto labels = list_->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Text>(true);
        rows.push_back(labels.at(0)->text() + " " + labels.at(1)->text() + " " + labels.at(2)->text());
    }
    return rows;
}

bool OnlineFixture::PopupOpen() const {
    return popup_ && popup_->GetComponent<engine::Canvas>()->enabled();
}

} // namespace hunt::test
