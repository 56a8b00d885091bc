#pragma once

namespace engine {
class GameObject;
}

namespace hunt::content::scenes {

// The layer of the briefing's showcase: only the showcase cameras draw it.
constexpr int kShowcaseLayer = 13;

// The briefing's showcase: a small stage far above the map with a model of every animal type and
// the three hunter figures (ordinary, machine-gun and Christmas sets). Each figure carries the camera
// that shows the stage beside the briefing panel, so the stage is seen exactly while a figure is.
class IntroShowcase {
public:
    // Builds the stage with its LevelIntroGos.
    static engine::GameObject* Build();
};

} // namespace hunt::content::scenes
