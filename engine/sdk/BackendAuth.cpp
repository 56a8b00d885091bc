/*
 * A thin face over the current engine's Backend that turns each request into a task delivered
 * later. Answer runs the work after the backend's delay, stores either its result or its error in
 * the task, and hands that to the caller's callback. The work itself, including permission checks,
 * therefore runs at answer time and not when the method is called.
 */
#include "engine/sdk/BackendAuth.h"

#include "engine/sdk/BackendStore.h"

namespace engine {
namespace {
template <class T, class Work>
void Answer(std::function<void(const BackendTask<T>&)> done, Work work) {
    Backend::Current().Later([done = std::move(done), work = std::move(work)] {
        BackendTask<T> task;
        try {
            task.Result = work();
        } catch (const std::exception& e) {
            task.IsFaulted = true;
            task.Exception = e.what();
        }
        // Without a callback the work has still been done; only the report is dropped. An
        // exception from the callback is outside the try above and ends up in the log of
        // Backend::Later.
        if (done) {
            done(task);
        }
    });
}
} // namespace

BackendAuth* BackendAuth::DefaultInstance() {
    static BackendAuth auth; // stateless: the state lives in the current engine's Backend
    return &auth;
}

BackendAuth::User BackendAuth::CurrentUser() const {
    return Backend::Current().currentUser();
}

int BackendAuth::SubscribeStateChanged(std::function<void()> handler) {
    return Backend::Current().SubscribeStateChanged(std::move(handler));
}

void BackendAuth::UnsubscribeStateChanged(int id) {
    Backend::Current().UnsubscribeStateChanged(id);
}

void BackendAuth::SignInAnonymouslyAsync(std::function<void(const BackendTask<User>&)> done) {
    Answer<User>(std::move(done), [] {
        Backend& backend = Backend::Current();
        // Makes a new account on each call, even when a user is signed in. The argument opens the
        // store before SetSignedIn needs its key prefix. State-change handlers run inside this
        // call, so they hear of the sign-in before the callback does.
        backend.SetSignedIn(backend.store().CreateAnonymousAccount());
        return backend.currentUser();
    });
}

void BackendAuth::CreateUserWithEmailAndPasswordAsync(const std::string&, const std::string&,
                                                      std::function<void(const BackendTask<User>&)> done) {
    // The refusal reaches the caller as a faulted task, not as an exception. The return type is
    // spelled out because a lambda that only throws would be deduced as void and could not fill
    // the task's result.
    Answer<User>(std::move(done), []() -> User { throw BackendRefused("e-mail accounts are not offered"); });
}

void BackendAuth::SignInWithEmailAndPasswordAsync(const std::string&, const std::string&,
                                                  std::function<void(const BackendTask<User>&)> done) {
    Answer<User>(std::move(done), []() -> User { throw BackendRefused("e-mail accounts are not offered"); });
}

void BackendAuth::UpdateDisplayNameAsync(const User& user, const std::string& name,
                                         std::function<void(const BackendTask<bool>&)> done) {
    Answer<bool>(std::move(done), [user, name] {
        Backend& backend = Backend::Current();
        // Compares ids, not pointers, so an older user object for the same account is accepted,
        // while a null user or one replaced before the answer is refused.
        if (!user || !backend.account() || backend.account()->uid != user->UserId) {
            throw BackendRefused("permission denied: not the signed-in user");
        }
        // The store comes first: if it throws, the name in memory stays unchanged. The user object
        // is shared, so everyone holding it sees the new name.
        backend.store().SetDisplayName(*backend.account(), name);
        user->DisplayName = name;
        return true;
    });
}

} // namespace engine
