/*
 * Open builds the overlay and attaches the component that runs it, then Update counts down until
 * the time is up or Close ends the show early. Both ways meet in Finish, which reports the outcome
 * and removes the overlay. The stored callback doubles as the running flag: once it is empty,
 * Update and Finish do nothing.
 */
#include "engine/sdk/AdPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/sdk/SdkPanel.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace engine {

AdPlaceholder* AdPlaceholder::Open(const std::string& network, const std::string& kind, float seconds,
                                   Finished finished) {
    GameObject* panel = SdkPanel::CreateOverlay("Advertisement", SdkPanel::kFullScreenOrder, Color(0.08f, 0.10f, 0.16f));
    Transform* area = panel->transform();
    SdkPanel::AddLabel(area, "Network", network, 28, {0.5f, 1.0f}, {0, -60}, {900, 50}, Color(0.75f, 0.80f, 0.90f));
    SdkPanel::AddLabel(area, "Kind", kind, 64, {0.5f, 0.5f}, {0, 90}, {1100, 110}, Color(1.0f, 0.85f, 0.35f));
    SdkPanel::AddLabel(area, "Notice", "This is a placeholder advertisement", 30, {0.5f, 0.5f}, {0, 0}, {1100, 50});
    Button* close = SdkPanel::AddButton(area, "Close", "Close", {1.0f, 1.0f}, {-110, -60}, {180, 70},
                                        Color(0.75f, 0.20f, 0.20f));
    Text* countdown = SdkPanel::AddLabel(area, "Countdown", "", 56, {0.5f, 0.5f}, {0, -110}, {300, 90},
                                         Color(0.55f, 0.90f, 0.55f));
    // The component sits on the root object of the overlay, so destroying its own object in Finish
    // takes the whole panel along.
    auto* placeholder = panel->transform()->root()->gameObject()->AddComponent<AdPlaceholder>();
    placeholder->secondsLeft_ = seconds;
    placeholder->finished_ = std::move(finished);
    placeholder->countdown_ = countdown;
    placeholder->close_ = close;
    placeholder->ShowCountdown();
    // The button holds a Ref instead of a raw pointer, and the click is ignored if the placeholder
    // is no longer there.
    close->onClick().AddListener([ref = Ref<AdPlaceholder>(placeholder)] {
        if (AdPlaceholder* p = ref.get()) {
            p->Close();
        }
    });
    showing_ = placeholder;
    return placeholder;
}

// A placeholder whose destruction has been requested counts as gone, even if the object still
// exists.
AdPlaceholder* AdPlaceholder::showing() {
    AdPlaceholder* p = showing_.get();
    return p != nullptr && !p->destroyRequested() ? p : nullptr;
}

void AdPlaceholder::Close() {
    Finish(false);
}

void AdPlaceholder::Update() {
    if (!finished_) {
        return;
    }
    // Unscaled time keeps the countdown running when game time is slowed or paused.
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ <= 1e-4f) {
        secondsLeft_ = 0.0f;
        Finish(true);
        return;
    }
    ShowCountdown();
}

void AdPlaceholder::OnDestroy() {
    // Torn down with the engine while still running: nobody is told any more.
    finished_ = nullptr;
}

void AdPlaceholder::ShowCountdown() {
    if (Text* text = countdown_.get()) {
        // Rounds up, so 4.2 seconds left shows 5. The small tolerance keeps rounding noise from
        // showing a second too many: 4.00005 shows 4. Update ends the show at the same tolerance,
        // so a running countdown shows at least 1.
        text->SetText(std::to_string(static_cast<int>(std::ceil(secondsLeft_ - 1e-4f))));
    }
}

void AdPlaceholder::Finish(bool watched) {
    if (!finished_) {
        return;
    }
    // The callback is moved out first, so a Close made from inside it cannot report a second time.
    // It is called last and from a local variable, so it no longer depends on this object's
    // members.
    Finished finished = std::exchange(finished_, nullptr);
    Object::Destroy(gameObject());
    finished(watched);
}

} // namespace engine
