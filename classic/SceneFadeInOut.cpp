/*
 * Eases the image's colour toward clear or opaque, with sceneStarting choosing the direction in
 * Update.
 */
#include "classic/SceneFadeInOut.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

void SceneFadeInOut::Awake() {
    guiTexture = GetComponent<engine::Image>();
    if (guiTexture) {
        // Starts fully opaque, so the scene is covered before the first fade step.
        guiTexture->SetColor(clrOpaque);
    }
}

void SceneFadeInOut::Update() {
    if (!guiTexture) {
        return;
    }
    float t = engine::Mathf::Clamp01(fadeSpeed * engine::Time::deltaTime());
    if (sceneStarting) {
        guiTexture->SetColor(engine::Color::Lerp(guiTexture->color(), clrClear, t));
    } else {
        // StartScene may have switched the image off, and a disabled image would not show the
        // fade.
        guiTexture->SetEnabled(true);
        guiTexture->SetColor(engine::Color::Lerp(guiTexture->color(), clrOpaque, t));
    }
}

// Performs one step per call, so a complete fade needs repeated calls.
void SceneFadeInOut::StartScene() {
    if (!guiTexture) {
        return;
    }
    guiTexture->SetColor(engine::Color::Lerp(guiTexture->color(), clrClear,
                                             engine::Mathf::Clamp01(fadeSpeed * engine::Time::deltaTime())));
    // Easing only approaches zero, so the last 5 % is snapped to clear.
    if (guiTexture->color().a <= 0.05f) {
        guiTexture->SetColor(clrClear);
        guiTexture->SetEnabled(false);
        sceneStarting = false;
    }
}

float SceneFadeInOut::Alpha() const {
    return guiTexture ? guiTexture->color().a : 0.0f;
}
