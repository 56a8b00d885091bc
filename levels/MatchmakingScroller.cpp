/*
 * Plays the opponent search as a countdown over a moving column. OnEnable starts the countdown
 * routine while Update scrolls the slots inside the column; when time is up, a random slot goes
 * through TriggerMatchFound to SlowDownAndCenter. That routine lowers scrollSpeed, which Update
 * keeps reading, then clears isScrolling and moves the column itself instead of the slots. At the
 * end it calls the briefing's DeActive and closes the panel.
 */
#include "levels/MatchmakingScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/CountdownText.h"
#include "levels/TextTyper.h"

#include <algorithm>
#include <limits>

namespace KorvelScripts {

namespace {

// The search runs this long before a rival is picked.
constexpr float kSearchSeconds = 5.0f;
// The centring takes half a second.
constexpr float kCentringRate = 2.0f;
// The picked rival stays in view this long before play starts.
constexpr float kHoldSeconds = 2.0f;

// The panel's header: child 1 of the parent's parent's parent of the column.
engine::Text* HeaderOf(engine::RectTransform* column) {
    engine::Transform* t = column->transform();
    for (int up = 0; up < 3 && t != nullptr; ++up) {
        t = t->parent();
    }
    if (t == nullptr || t->childCount() < 2) {
        return nullptr;
    }
    return t->GetChild(1)->gameObject()->GetComponent<engine::Text>();
}

} // namespace

void MatchmakingScroller::Start() {
    slots.clear();
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        slots.emplace_back(
            content->transform()->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>());
    }
}

void MatchmakingScroller::OnEnable() {
    StartCoroutine(StartSearch());
}

engine::Routine MatchmakingScroller::StartSearch() {
    engine::Ref<engine::Text> label = HeaderOf(content.get());
    float remaining = kSearchSeconds;
    while (remaining > 0.0f) {
        if (label) {
            label->SetText(CountdownText(remaining));
        }
        remaining -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    engine::Transform* column = content->transform();
    if (column->childCount() == 0) {
        co_return; // nobody to meet: the panel stays
    }
    int winner = engine::Random::Range(0, column->childCount());
    TriggerMatchFound(column->GetChild(winner)->gameObject()->GetComponent<engine::RectTransform>());
}

void MatchmakingScroller::TriggerMatchFound(engine::RectTransform* winnerSlot) {
    if (matchFound) {
        return;
    }
    // Set before the routine starts, so a second call cannot start another slow-down that would
    // also lower scrollSpeed.
    matchFound = true;
    StartCoroutine(SlowDownAndCenter(engine::Ref<engine::RectTransform>(winnerSlot)));
}

void MatchmakingScroller::Update() {
    if (!isScrolling) {
        return;
    }
    float step = scrollSpeed * engine::Time::deltaTime();
    for (const engine::Ref<engine::RectTransform>& slot : slots) {
        engine::Vector2 at = slot->anchoredPosition();
        slot->SetAnchoredPosition({at.x, at.y + step});
    }
    // With a window 400 units high and the default item height the limit is 200 + 60 = 260: a slot
    // centred there has its lower edge level with the window's top.
    const float top = maskArea->rect().height * 0.5f + itemHeight * 0.5f;
    for (const engine::Ref<engine::RectTransform>& slot : slots) {
        if (slot->anchoredPosition().y <= top) {
            continue;
        }
        // Out of the window at the top: it comes round again below the lowest slot.
        float lowest = std::numeric_limits<float>::infinity();
        // Searched afresh for each slot that leaves, so two leaving in one frame do not land on
        // the same place: with the lowest at -300 the first goes to -300 - 140 = -440 and the
        // second to -580.
        for (const engine::Ref<engine::RectTransform>& other : slots) {
            lowest = std::min(lowest, other->anchoredPosition().y);
        }
        slot->SetAnchoredPosition({slot->anchoredPosition().x, lowest - (itemHeight + spacing)});
        slot->transform()->SetAsLastSibling();
    }
}

void MatchmakingScroller::RecycleTopToBottom(engine::RectTransform* slot) {
    if (slots.empty()) {
        return;
    }
    float below = slots.back()->anchoredPosition().y - (itemHeight + spacing);
    slot->SetAnchoredPosition({slot->anchoredPosition().x, below});
    slot->transform()->SetAsLastSibling();
    std::rotate(slots.begin(), slots.begin() + 1, slots.end());
}

engine::Routine MatchmakingScroller::SlowDownAndCenter(engine::Ref<engine::RectTransform> winner) {
    // With the defaults this takes about 150 / 50 = 3 seconds, in which the slots still travel
    // roughly 225 units.
    while (scrollSpeed > 0.0f) {
        scrollSpeed -= deceleration * engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The last subtraction can take the speed below zero. With isScrolling off as well, Update
    // leaves the slots alone, so the winner's place in the column stays fixed while it is
    // measured.
    scrollSpeed = 0.0f;
    isScrolling = false;

    engine::Transform* column = content->transform();
    const engine::Vector2 start = content->anchoredPosition();
    // Both points are taken into the column's own space, so their difference is the distance the
    // column must move: window centre at -40 and winner at -300 give 260, upward.
    float offset = column->InverseTransformPoint(maskArea->transform()->position()).y -
                   column->InverseTransformPoint(winner->transform()->position()).y;
    const engine::Vector2 target{start.x, start.y + offset};
    float t = 0.0f;
    while (t < 1.0f) {
        t += kCentringRate * engine::Time::deltaTime();
        float c = engine::Mathf::Clamp01(t);
        // Smoothstep eases both ends of the move: a quarter of the time covers about 0.16 of the
        // way, half the time exactly half. The clamp keeps a long frame from overshooting.
        float s = 3.0f * c * c - 2.0f * c * c * c;
        content->SetAnchoredPosition(start + (target - start) * s);
        co_await engine::NextFrame();
    }
    content->SetAnchoredPosition(target);

    co_await engine::Wait(kHoldSeconds);
    if (TextTyper* briefing = engine::FindObjectOfType<TextTyper>(true)) {
        briefing->DeActive();
    }
    // TurnManager::MatchStart polls for this panel to go inactive before it starts the first
    // turn's clock, so the briefing is closed first.
    gameObject()->SetActive(false);
}

} // namespace KorvelScripts
