#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
} // namespace engine

namespace KorvelScripts {
class GamePlayManager;
class TextTyper;
class Timer;
class UiGamePlay;
} // namespace KorvelScripts

namespace hunt::content::scenes {

// The gameplay scene's screens: the in-level HUD (objective, level number, remaining targets,
// countdown, health bar, crosshair, scope, zoom slider, pause button, rewarded crossbow and skins,
// desktop hints), the briefing panel with its typed description, reward and continue button, the
// touch-controls rig with its control sets, the pause, pass and fail banners, offline prompt and
// loading cover, and the countdown.
class GameplayHud {
public:
    // What the rest of the scene wires to.
    struct Parts {
        engine::Ref<KorvelScripts::UiGamePlay> hud;
        engine::Ref<KorvelScripts::TextTyper> briefing;
        engine::Ref<KorvelScripts::Timer> countdown;
        engine::Ref<engine::Canvas> gameplayCanvas;
        engine::Ref<engine::GameObject> hudNavigation;
    };

    // Builds the screens and hands the orchestrator its HUD references.
    static Parts Build(KorvelScripts::GamePlayManager& orchestrator);
};

} // namespace hunt::content::scenes
