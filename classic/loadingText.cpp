/*
 * Advances a fractional index with time and shows the nearest entry.
 */
#include "classic/loadingText.h"

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

#include <cmath>

void loadingText::Update() {
    if (TextArray.empty()) {
        return;
    }
    auto entry = static_cast<std::size_t>(std::nearbyint(index));
    if (loading && entry < TextArray.size()) {
        loading->SetText(TextArray[entry]);
    }
    index += speed * engine::Time::deltaTime();
    // With four entries, 2.6 shows entry 3, and passing 3.0 restarts at 0.
    if (index > static_cast<float>(TextArray.size() - 1)) {
        index = 0.0f;
    }
}
