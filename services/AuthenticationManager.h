#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/BackendAuth.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class InputField;
} // namespace engine

// Keeps the backend's sign-in state: signs in anonymously whenever no user is signed in, and asks
// a user without a display name for one through the name popup. Persists from the first scene
// that holds it; a later copy hands over its popup and removes itself.
class AuthenticationManager : public engine::Behaviour {
public:
    // The first instance; persists across scene loads.
    static engine::Ref<AuthenticationManager> authenticationManagerInstance;

    // The backend's default sign-in instance (set on the first instance only).
    engine::BackendAuth* firebaseAuth = nullptr;
    // The signed-in user as last seen; read by the leaderboard.
    engine::BackendAuth::User firebaseUser;
    std::string displayName;
    std::string emailAddress;
    std::string photoUrl;
    // The name popup (an object with a canvas), its name field and its confirm button.
    engine::Ref<engine::GameObject> namePopup;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::Button> confirmButton;

    void Awake() override;
    void OnDestroy() override;

    // Bound to the popup's confirm button: stores the entered name in the user's profile.
    void ConfirmNameFromPopup();
    // E-mail account creation and sign-in; they only log their outcome.
    void SignUp(const std::string& email, const std::string& password);
    void SignIn(const std::string& email, const std::string& password);
    // Subscribed to the sign-in service's state changes.
    void AuthStateChanged();

    // A display name as it may be stored and shown on every player's board: surrounding white
    // space removed, control characters dropped, at most 24 characters.
    static std::string CleanDisplayName(std::string_view text);

private:
    void SignInAnonymously();
    void OpenNamePopup();
    void LogEmailOutcome(const char* what, const engine::BackendTask<engine::BackendAuth::User>& task);

    int stateSubscription_ = 0;
};
