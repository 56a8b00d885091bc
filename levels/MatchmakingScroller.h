#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

#include <vector>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace KorvelScripts {

// The duel's opponent search on the HUD's matchmaking panel: a five-second countdown over a column
// of rival slots scrolling upward, then the column slows down, centres a randomly chosen slot in the
// window, holds it for two seconds and closes the panel, which starts play as a closed briefing does.
class MatchmakingScroller : public engine::Behaviour {
public:
    // The column whose children are the slots.
    engine::Ref<engine::RectTransform> content;
    // The visible window.
    engine::Ref<engine::RectTransform> maskArea;
    // Upward speed in UI units per second.
    float scrollSpeed = 150.0f;
    // Speed lost per second while slowing down.
    float deceleration = 50.0f;
    float itemHeight = 120.0f;
    float spacing = 20.0f;
    // Run state: the slots, from `content`'s children at the first frame.
    std::vector<engine::Ref<engine::RectTransform>> slots;
    // The column moves each frame.
    bool isScrolling = true;
    // The winner was chosen.
    bool matchFound = false;

    // Chooses `winnerSlot` and starts the slow-down; only the first call acts.
    void TriggerMatchFound(engine::RectTransform* winnerSlot);
    // Moves `slot` below the last slot of the list and rotates the list by one.
    void RecycleTopToBottom(engine::RectTransform* slot);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StartSearch();
    engine::Routine SlowDownAndCenter(engine::Ref<engine::RectTransform> winner);
};

} // namespace KorvelScripts
