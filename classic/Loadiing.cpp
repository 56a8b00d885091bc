/*
 * Eases the bar toward full in Update and requests the hunting scene once, while Start reads the
 * mission number and resets the stored level selection.
 */
#include "classic/Loadiing.h"

#include "engine/math/Mathf.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>

void Loadiing::Start() {
    once = false;
    loadOnce = false;
    lvl = engine::PlayerPrefs::GetInt("StartDeerlevel", 1);
    engine::PlayerPrefs::SetInt("LevelSelection", 0);
}

void Loadiing::Update() {
    if (!loading) {
        return;
    }
    float fill = loading->fillAmount();
    // Each frame closes a share of the remaining gap, so progress slows near the end; at speed 1,
    // reaching 0.9 takes about 2.3 seconds.
    fill += (1.0f - fill) * engine::Mathf::Clamp01(speed * engine::Time::deltaTime());
    loading->SetFillAmount(fill);
    if (loadTxt) {
        loadTxt->SetText(std::to_string(static_cast<int>(std::nearbyint(fill * 100.0f))) + "%");
    }
    if (fill > 0.9f && !loadOnce) {
        loadOnce = true;
        engine::SceneManager::LoadScene("deer hunting 1");
    }
}
