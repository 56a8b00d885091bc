#pragma once

#include "engine/sdk/Backend.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The sign-in service of the backend: anonymous accounts that persist on this device (their id
// and secret are kept in the preference store), display names, state-change notices.
class BackendAuth {
public:
    using User = std::shared_ptr<BackendUser>;

    // The default sign-in instance; restores the account this device signed in with before.
    static BackendAuth* DefaultInstance();

    // The signed-in user, or nothing.
    User CurrentUser() const;
    // `handler` runs on the main thread once soon after subscribing and after every sign-in.
    int SubscribeStateChanged(std::function<void()> handler);
    void UnsubscribeStateChanged(int id);

    // Makes a new anonymous account and signs it in.
    void SignInAnonymouslyAsync(std::function<void(const BackendTask<User>&)> done);
    // E-mail accounts: this backend offers none, so both tasks fault.
    void CreateUserWithEmailAndPasswordAsync(const std::string& email, const std::string& password,
                                             std::function<void(const BackendTask<User>&)> done);
    void SignInWithEmailAndPasswordAsync(const std::string& email, const std::string& password,
                                         std::function<void(const BackendTask<User>&)> done);
    // Sets the display name of `user` (the signed-in user).
    void UpdateDisplayNameAsync(const User& user, const std::string& name,
                                std::function<void(const BackendTask<bool>&)> done);
};

} // namespace engine
