/*
 * Keeps a running score and draws it with immediate GUI labels. AddScore updates the totals,
 * raises a flag and notes the game time; Update lowers the flag three seconds later, and OnGUI
 * draws the shot's label while it is up.
 */
#include "ai/ScoreManager.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/GUI.h"

#include <cmath>
#include <string>

void ScoreManager::Start() {
    Score = 0;
}

void ScoreManager::AddScore(int score, float distance) {
    lastestDistance = distance;
    int multiplier = distance > 1500.0f ? 10 : distance > 1000.0f ? 5 : distance > 500.0f ? 2 : 1;
    // The added 1 keeps shots under 10 from scoring nothing. With score 10 at distance 625 the
    // multiplier is 2 and the distance part 62 + 1, giving 1260.
    scorePlus = multiplier * score * (static_cast<int>(distance * 0.1f) + 1);
    Score += scorePlus;
    if (distance > BestDistance) {
        BestDistance = distance;
    }
    showdistance = true;
    // A further kill within the three seconds restarts the display time.
    timeTemp = engine::Time::time();
}

void ScoreManager::Update() {
    if (showdistance && engine::Time::time() >= timeTemp + 3.0f) {
        showdistance = false;
    }
}

void ScoreManager::OnGUI() {
    if (skin != nullptr) {
        engine::GUI::SetSkin(skin);
    }
    const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    engine::GUI::Label(engine::Rect(20, 20, 300, 40), "SCORE " + std::to_string(Score), 35, black);
    engine::GUI::Label(engine::Rect(20, 60, 300, 40),
                       "BEST " + std::to_string(static_cast<int>(std::floor(BestDistance))) + " M.", 20,
                       black);
    if (showdistance) {
        float w = static_cast<float>(engine::Screen::width());
        float h = static_cast<float>(engine::Screen::height());
        engine::GUI::Label(engine::Rect(w / 2 - 150, h / 2 - 50, 300, 100),
                           std::to_string(static_cast<int>(std::floor(lastestDistance))) + " M.\n+" +
                               std::to_string(scorePlus),
                           35, black);
    }
    if (skin != nullptr) {
        // Takes the skin off again so that later GUI drawing does not inherit it.
        engine::GUI::SetSkin(nullptr);
    }
}
