#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// The settings canvas (disabled until opened): music, game-sound and UI-sound volumes, the look
// sensitivity and three quality toggles, with apply and cancel, each closing the canvas.
engine::GameObject* BuildSettingsPanel();

} // namespace hunt::content::scenes
