/*
 * Fades the label a little each frame, then restores its colour and deactivates the object, ready
 * to be shown again.
 */
#include "classic/PurchaseFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

void PurchaseFadeOut::Start() {
    if (auto* text = GetComponent<engine::Text>()) {
        temp = text->color();
    }
}

void PurchaseFadeOut::Update() {
    auto* text = GetComponent<engine::Text>();
    if (text == nullptr) {
        return;
    }
    // The fade slows as it nears zero, hence the cut-off at 0.3; from full opacity at speed 1.5
    // that takes about 0.8 seconds.
    if (text->color().a > 0.3f) {
        text->SetColor(engine::Color::Lerp(text->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f),
                                           engine::Mathf::Clamp01(fadeSpeed * engine::Time::deltaTime())));
    } else {
        text->SetColor(temp);
        gameObject()->SetActive(false);
    }
}
