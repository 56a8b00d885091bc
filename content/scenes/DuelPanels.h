#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace KorvelScripts {
class UiGamePlay;
}

namespace hunt::content::scenes {

// The duel's screens in the gameplay scene, handed to the HUD: the matchmaking reel of rival slots,
// the turn banners, the score pop-up with its badges, the score bar with the turn's countdown, and
// the duel's own win and loss panels. The turn logic reaches their parts by child position, so the
// order of children here is part of the layout.
class DuelPanels {
public:
    // Builds every duel screen; the score bar goes on the HUD canvas `hudCanvas`.
    static void Build(KorvelScripts::UiGamePlay& hud, engine::Transform* hudCanvas);
    // The matchmaking panel alone, inactive: its reel of ten rival slots and its countdown header.
    static engine::GameObject* BuildMatchmaking();
};

} // namespace hunt::content::scenes
