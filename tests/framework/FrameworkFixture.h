#pragma once

#include "content/Content.h"
#include "tests/support/EngineFixture.h"

namespace hunt::test {

// A fresh engine with the game's content registered (its data assets, prefabs and scenes).
class FrameworkFixture : public EngineFixture {
protected:
    FrameworkFixture() { hunt::content::RegisterAll(); }

    // A new engine on the same data folder with the content registered again: a relaunch.
    void Relaunch() {
        Restart();
        hunt::content::RegisterAll();
    }
};

} // namespace hunt::test
