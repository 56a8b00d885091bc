/*
 * Checks how a player is signed in and named: anonymous sign-in, the name popup, the name that
 * survives a restart, and what a second manager does in a later scene. Sign-in and storing a name
 * finish over several frames, so the tests step frames until the manager's fields change. The
 * scenes run against both the embedded and the shared backend, while the name cleaning is tested
 * as a plain function without an engine.
 */
#include "services/AuthenticationManager.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/Backend.h"
#include "engine/sdk/BackendAuth.h"
#include "engine/ui/InputField.h"
#include "tests/services/OnlineFixture.h"

#include <gtest/gtest.h>

using hunt::test::BackendKind;

namespace {

using SignIn = hunt::test::OnlineFixture;

TEST_P(SignIn, AFreshDataFolderSignsInAnonymouslyAndAsksForANameWithAnEmptyField) {
    AuthenticationManager* manager = MakePopup(MakeCanvas());
    // Old text in the field proves that opening the popup empties it.
    manager->nameInput->SetText("left over");
    ASSERT_TRUE(FramesUntil([&] { return manager->firebaseUser != nullptr; }));
    EXPECT_TRUE(log_.Contains("No user signed in — signing in anonymously..."));
    EXPECT_TRUE(log_.Contains("Signed in " + manager->firebaseUser->UserId));
    // The popup may open a frame after the user appears.
    Frames(1);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(manager->nameInput->text(), "");
    EXPECT_TRUE(log_.Contains("Opened Name Pop_up"));
}

TEST_P(SignIn, ABlankNameKeepsThePopupOpenAndATrimmedNameIsStored) {
    // Signing in with an empty name leaves the question open.
    AuthenticationManager* manager = SignedIn("");
    Frames(1);
    manager->nameInput->SetText("   ");
    manager->ConfirmNameFromPopup();
    Frames(2);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(manager->displayName, "");

    manager->nameInput->SetText("  Ann  ");
    manager->ConfirmNameFromPopup();
    EXPECT_FALSE(PopupOpen());
    // The popup closes within the call, but the name arrives later, once the backend has stored
    // it.
    ASSERT_TRUE(FramesUntil([&] { return !manager->displayName.empty(); }));
    EXPECT_EQ(manager->displayName, "Ann");
    EXPECT_EQ(engine::BackendAuth::DefaultInstance()->CurrentUser()->DisplayName, "Ann");
    EXPECT_TRUE(log_.Contains("Display name set to Ann"));
}

TEST_P(SignIn, ARestartSignsInAsTheSameUserWithNoPopup) {
    // The id is copied as a string because the manager does not outlive the restart.
    std::string uid = SignedIn("Ann")->firebaseUser->UserId;
    Restart();
    // The backend is selected again after the restart, before a manager signs in.
    target_.Use();
    log_.Clear();
    AuthenticationManager* manager = MakePopup(MakeCanvas());
    ASSERT_TRUE(FramesUntil([&] { return manager->firebaseUser != nullptr; }));
    Frames(2);
    EXPECT_EQ(manager->firebaseUser->UserId, uid);
    EXPECT_EQ(manager->displayName, "Ann");
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(log_.Contains("signing in anonymously"));
}

TEST_P(SignIn, ACopyInALaterSceneHandsOverItsPopupAndVanishes) {
    AuthenticationManager* first = SignedIn("Ann");
    AuthenticationManager* copy = MakePopup(MakeCanvas());
    engine::Ref<engine::GameObject> copyObject(copy->gameObject());
    Frames(1);
    EXPECT_FALSE(copyObject);
    EXPECT_EQ(AuthenticationManager::authenticationManagerInstance.get(), first);
    // popup_ is the popup MakePopup built last, the copy's own. The first manager takes it over
    // before the copy goes.
    EXPECT_EQ(first->namePopup.get(), popup_) << "the newest popup is the one used";
}

TEST_P(SignIn, ASceneWithoutAPopupSignsInAndSkipsTheQuestion) {
    auto* manager =
        engine::GameObject::Create("AuthenticationManager")->AddComponent<AuthenticationManager>();
    ASSERT_TRUE(FramesUntil([&] { return manager->firebaseUser != nullptr; }));
    EXPECT_EQ(manager->displayName, "");
}

INSTANTIATE_TEST_SUITE_P(Backends, SignIn, ::testing::Values(BackendKind::Embedded, BackendKind::Shared),
                         [](const auto& info) { return hunt::test::BackendName(info.param); });

TEST(AuthenticationManagerName, TheStoredNameIsTrimmedCappedAndFreeOfControlCharacters) {
    // Names are capped at 24 characters. In "abcdefghijklmnopqrstuvw yz" the space is the 24th, so
    // it survives the cut and is then trimmed, leaving 23. The literal before "Eve" is split
    // because E is a hex digit and would otherwise join the escape.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"  Ann  ", "Ann"},
        {"   ", ""},
        {"\tBob\n", "Bob"},
        {"A\x01n\x1bn", "Ann"},
        {"Zoë \xE2\x98\x85", "Zoë \xE2\x98\x85"},
        {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
        {"abcdefghijklmnopqrstuvw yz", "abcdefghijklmnopqrstuvw"},
        {"\xC2\x85"
         "Eve\x7F",
         "Eve"},
        {"<b>Ann</b>", "<b>Ann</b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AuthenticationManager::CleanDisplayName(c.typed), c.stored) << c.typed;
    }
}

} // namespace
