#pragma once

class AuthenticationManager;
class DatabaseHandler;

namespace engine {
class Transform;
}

namespace hunt::content::scenes {

// The name of the leaderboard's row prefab.
inline constexpr const char* kLeaderboardSlotPrefab = "LeaderboardSlot";

// Builds the leaderboard panel onto `canvas`: a framed list of the ten best duel scores with a
// title, and the root object "DatabaseHandler" whose rows go into that list.
DatabaseHandler* BuildLeaderboardPanel(engine::Transform* canvas);

// Builds the name popup onto `canvas` (its own canvas, disabled until a name is needed: a title,
// the name field of at most 24 characters and the confirm button) and the root object
// "AuthenticationManager" that opens it.
AuthenticationManager* BuildNamePopup(engine::Transform* canvas);

} // namespace hunt::content::scenes
