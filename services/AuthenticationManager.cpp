/*
 * Keeps a player signed in to the backend and asks for a display name when the account has none.
 * The first instance to wake subscribes to sign-in changes; AuthStateChanged then compares the
 * backend's user with the cached firebaseUser and copies its details, opens the name popup or
 * starts an anonymous sign-in. Confirming the popup cleans the typed name before it is sent. A
 * later instance hands its popup widgets to the first one and destroys itself.
 */
#include "services/AuthenticationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/LeaderboardRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

engine::Ref<AuthenticationManager> AuthenticationManager::authenticationManagerInstance;

namespace {

// The characters of a UTF-8 text (an invalid byte counts as one character).
std::vector<std::string_view> Characters(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes, and 0xE2
        // >> 4 is 0xE, so three. A stray continuation byte such as 0x80 matches no pattern and
        // counts as one.
        std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 1;
        // A sequence cut off by the end of the text is shortened to the bytes left, so i stops
        // exactly at text.size().
        length = std::min(length, text.size() - i);
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

// Expects a non-empty view, as Characters returns. Single bytes are decided first, so c[1] is read
// only where it exists. For example, C2 85 is dropped here, while C2 A9 goes on to the ValidName
// test.
bool IsControl(std::string_view c) {
    const auto lead = static_cast<unsigned char>(c[0]);
    if (c.size() == 1) {
        return lead < 0x20 || lead == 0x7F || lead >= 0x80; // a lone non-ASCII byte is not text
    }
    // U+0080..U+009F are C2 80..C2 9F; a multi-byte sequence that is not valid UTF-8 goes too.
    if (lead == 0xC2 && static_cast<unsigned char>(c[1]) < 0xA0) {
        return true;
    }
    return !engine::LeaderboardRules::ValidName(c);
}

bool IsSpace(std::string_view c) {
    return c == " " || c == "\t" || c == "\n" || c == "\r" || c == "\v" || c == "\f" || c == "\xC2\xA0";
}

} // namespace

std::string AuthenticationManager::CleanDisplayName(std::string_view text) {
    std::vector<std::string_view> kept;
    for (std::string_view c : Characters(text)) {
        // Spaces are tested before control characters because tab and newline are both. This way
        // "A\tB" becomes "A B" and not "AB".
        if (IsSpace(c)) {
            kept.push_back(" ");
        } else if (!IsControl(c)) {
            kept.push_back(c);
        }
    }
    auto first = std::find_if(kept.begin(), kept.end(), [](std::string_view c) { return c != " "; });
    // base() turns the reverse iterator into a position one past the last non-blank character.
    auto last = std::find_if(kept.rbegin(), kept.rend(), [](std::string_view c) { return c != " "; }).base();
    std::string name;
    int count = 0;
    // For text of blanks only, first is the end and last is the beginning, so the comparison must
    // be < and not != for the loop to stop at once. The cap counts characters, so the result may
    // hold more bytes than kMaxNameLength.
    for (auto it = first; it < last && count < engine::LeaderboardRules::kMaxNameLength; ++it, ++count) {
        name += *it;
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back(); // the cap may end on a blank
    }
    return name;
}

void AuthenticationManager::Awake() {
    if (!authenticationManagerInstance) {
        authenticationManagerInstance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
        firebaseAuth = engine::BackendAuth::DefaultInstance();
        engine::Ref<AuthenticationManager> self(this);
        // The subscription is kept so that OnDestroy can cancel it.
        stateSubscription_ = firebaseAuth->SubscribeStateChanged([self] {
            if (self) {
                self->AuthStateChanged();
            }
        });
        return;
    }
    // The surviving instance may have come from an earlier scene, so it takes over this scene's
    // popup, input and button before this object goes.
    AuthenticationManager& first = *authenticationManagerInstance;
    first.namePopup = namePopup;
    first.nameInput = nameInput;
    first.confirmButton = confirmButton;
    engine::Object::Destroy(gameObject());
}

void AuthenticationManager::OnDestroy() {
    // Awake sets firebaseAuth only in the instance that subscribes, and this test keeps a
    // duplicate from cancelling a subscription it never made.
    if (firebaseAuth) {
        firebaseAuth->UnsubscribeStateChanged(stateSubscription_);
        firebaseAuth = nullptr;
    }
}

void AuthenticationManager::AuthStateChanged() {
    engine::BackendAuth::User current = firebaseAuth->CurrentUser();
    // An unchanged user returns early, and a new one has its details copied. After a sign-out,
    // current is empty while firebaseUser is not: the cache is emptied and control falls through
    // to the anonymous sign-in, as it does when neither was set.
    if (firebaseUser || current) {
        if (current == firebaseUser) {
            return;
        }
        firebaseUser = current;
        if (current) {
            engine::Log::Info("Signed in " + current->UserId);
            if (current->DisplayName.empty()) {
                OpenNamePopup();
            } else {
                displayName = current->DisplayName;
            }
            emailAddress = current->Email;
            photoUrl = current->PhotoUrl;
            return;
        }
    }
    engine::Log::Info("No user signed in — signing in anonymously...");
    SignInAnonymously();
}

void AuthenticationManager::SignInAnonymously() {
    // The result is only logged here; firebaseUser is assigned in AuthStateChanged. The callback
    // captures nothing, so it needs no Ref to the manager.
    firebaseAuth->SignInAnonymouslyAsync([](const engine::BackendTask<engine::BackendAuth::User>& task) {
        if (task.IsCanceled) {
            engine::Log::Error("Anonymous sign-in was cancelled.");
        } else if (task.IsFaulted) {
            engine::Log::Error("Anonymous sign-in failed: " + task.Exception);
        } else if (task.Result) {
            engine::Log::Infof("User signed in successfully: {0} ({1})", task.Result->DisplayName,
                               task.Result->UserId);
        }
    });
}

void AuthenticationManager::OpenNamePopup() {
    // A scene without a popup cannot ask for a name; the step ends quietly.
    try {
        engine::Log::Info("Opened Name Pop_up");
        namePopup->GetComponent<engine::Canvas>()->SetEnabled(true);
        nameInput->SetText("");
    } catch (const engine::MissingReference&) {
    }
}

void AuthenticationManager::ConfirmNameFromPopup() {
    const std::string name = CleanDisplayName(nameInput->text());
    // A name with nothing left after cleaning returns before the popup is closed, so the player
    // can type another.
    if (name.empty()) {
        return;
    }
    namePopup->GetComponent<engine::Canvas>()->SetEnabled(false);
    if (!firebaseUser) {
        engine::Log::Error("Failed to set display name: no user signed in");
        return;
    }
    engine::Ref<AuthenticationManager> self(this);
    // The name is captured by value because the task can finish after this function has returned.
    // displayName changes only in the callback, so it keeps its old value when the update faults.
    engine::BackendAuth::DefaultInstance()->UpdateDisplayNameAsync(
        firebaseUser, name, [self, name](const engine::BackendTask<bool>& task) {
            if (task.IsFaulted) {
                engine::Log::Error("Failed to set display name: " + task.Exception);
                return;
            }
            if (self) {
                self->displayName = name;
            }
            engine::Log::Info("Display name set to " + name);
        });
}

void AuthenticationManager::LogEmailOutcome(const char* what,
                                            const engine::BackendTask<engine::BackendAuth::User>& task) {
    // The text in what opens the message, as in "E-mail sign-in was cancelled." A finished task
    // without a user logs nothing.
    if (task.IsCanceled) {
        engine::Log::Errorf("{} was cancelled.", what);
    } else if (task.IsFaulted) {
        engine::Log::Errorf("{} failed: {}", what, task.Exception);
    } else if (task.Result) {
        engine::Log::Infof("{0} succeeded: {1} ({2})", what, task.Result->DisplayName, task.Result->UserId);
    }
}

void AuthenticationManager::SignUp(const std::string& email, const std::string& password) {
    engine::Ref<AuthenticationManager> self(this);
    engine::BackendAuth::DefaultInstance()->CreateUserWithEmailAndPasswordAsync(
        email, password, [self](const auto& task) {
            // If the manager is destroyed before the task ends, the outcome is dropped without a
            // log entry.
            if (self) {
                self->LogEmailOutcome("Account creation", task);
            }
        });
}

void AuthenticationManager::SignIn(const std::string& email, const std::string& password) {
    engine::Ref<AuthenticationManager> self(this);
    // The callback only reports the outcome; the cached user and its details are left to
    // AuthStateChanged.
    engine::BackendAuth::DefaultInstance()->SignInWithEmailAndPasswordAsync(
        email, password, [self](const auto& task) {
            if (self) {
                self->LogEmailOutcome("E-mail sign-in", task);
            }
        });
}
