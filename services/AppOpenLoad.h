#pragma once

#include "engine/core/Behaviour.h"

// Holds the app-open flag that the splash screen sets; clears it at its first frame.
class AppOpenLoad : public engine::Behaviour {
public:
    // An app-open advertisement was asked for.
    inline static bool loadAppOpenAd = false;

    void Start() override;
};
