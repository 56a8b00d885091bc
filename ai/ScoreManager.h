#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct GUISkin;
}

// A legacy on-screen score overlay: the score, the best shot distance and, for 3 s after a kill, the
// kill's distance and points.
class ScoreManager : public engine::Behaviour {
public:
    // Optional skin of the overlay.
    const engine::GUISkin* skin = nullptr;
    int Score = 0;
    float BestDistance = 0.0f;
    float lastestDistance = 0.0f;
    float timeTemp = 0.0f;
    bool showdistance = false;
    int scorePlus = 0;

    // Adds a kill's points, more for longer shots.
    void AddScore(int score, float distance);

    void Start() override;
    void Update() override;
    void OnGUI() override;
};
