#pragma once

namespace hunt::content::scenes {

// The classic menu scene: build index and name.
constexpr int kClassicMenuIndex = 7;
constexpr const char* kClassicMenuName = "classic menu";

// Registers the classic menu: the weapon slots with their 3-D models, prices, buy and select buttons,
// the twenty mission buttons, the quality and music settings and the loading panel that leads into the
// classic hunt.
void RegisterClassicMenuScene();

} // namespace hunt::content::scenes
