/*
 * Holds the game's data files and the registered world prefabs against each other, in both
 * directions, and then builds each world prefab to see that it runs quietly. The names come from
 * scanning every JSON file under the content folder's assets for a fixed set of field names. A new
 * data field that names prefabs must be added to that set, or its values go unchecked.
 */
#include "content/Content.h"
#include "content/prefabs/environment/WorldPrefabs.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace engine;

namespace {

// The data fields whose values name prefabs.
const std::set<std::string> kPrefabFields = {
    "Environment",   "GoMainSfx",      "GoRiverSfx",     "GoToPool", "SniperMuzzle",
    "ShotgunMuzzle", "GroundHit",      "FleshHit",       "WaterHit", "WoodHit",
    "GoStoreWeapon", "GoPlayerWeapon", "WeaponUiButton",
};

// Player rigs and the store's weapon button are built with their screens, not here.
bool BuiltLater(const std::string& name) {
    return name.starts_with("Rig_") || name == "Btn_Weapon";
}

void CollectPrefabNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            // Only a string under a listed field counts as a name. A listed field holding an
            // object is searched like any other value, so {"GoToPool": {"GroundHit": "A"}} yields
            // A. Bare strings in an array yield nothing, as they have no key of their own.
            if (kPrefabFields.contains(key) && value.is_string()) {
                out.insert(value.get<std::string>());
            } else {
                CollectPrefabNames(value, out);
            }
        }
    } else if (j.is_array()) {
        for (const auto& item : j) {
            CollectPrefabNames(item, out);
        }
    }
}

class WorldPrefabs : public hunt::test::EngineFixture {
protected:
    void SetUp() override {
        hunt::content::RegisterAll();
        // What a scene has: somebody listening.
        GameObject::Create("Main Camera")->AddComponent<AudioListener>();
    }

    // The warnings and errors logged, one a line.
    std::string Warnings() const {
        std::string text;
        for (const LogEntry& entry : log_.entries()) {
            // Relies on the log levels being ordered by severity, so that errors are included.
            if (entry.level >= LogLevel::Warning) {
                text += entry.message + "\n";
            }
        }
        return text;
    }

    // Every prefab name the game's data files give.
    std::set<std::string> NamesInData() {
        std::set<std::string> names;
        auto root = std::filesystem::path(engine().config().contentFolder) / "assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") {
                continue;
            }
            std::ifstream in(entry.path());
            // Parsing is told not to throw. A malformed file gives a discarded value, neither
            // object nor array, which adds no names and lets the scan go on.
            CollectPrefabNames(nlohmann::json::parse(in, nullptr, false), names);
        }
        return names;
    }
};

} // namespace

TEST_F(WorldPrefabs, EveryPrefabTheDataNamesIsRegistered) {
    std::set<std::string> names = NamesInData();
    // An empty or partial scan would let the loop below pass without checking much, so one known
    // name from each kind of data is required first.
    ASSERT_TRUE(names.contains("Env_Forest")) << "the scan found the map settings";
    ASSERT_TRUE(names.contains("Store_Shotgun_4")) << "the scan found the weapon rows";
    for (const std::string& name : names) {
        if (BuiltLater(name)) {
            continue;
        }
        EXPECT_TRUE(Prefabs::Exists(name)) << name << " is named by the data but nobody builds it";
    }
    // And nothing registered here goes unused by the data.
    for (const std::string& name : hunt::content::prefabs::WorldPrefabNames()) {
        EXPECT_TRUE(names.contains(name)) << name << " is built but no data names it";
    }
}

TEST_F(WorldPrefabs, EachBuildsAndRunsWithoutAWarning) {
    for (const std::string& name : hunt::content::prefabs::WorldPrefabNames()) {
        // Cleared for each prefab, so that a warning is blamed on the one that caused it.
        log_.Clear();
        GameObject* copy = Object::Instantiate(Prefab(name));
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->name(), name + "(Clone)");
        // A bare object with nothing but its Transform totals at most 1, so passing takes a child
        // or a further component.
        EXPECT_GT(copy->transform()->childCount() + static_cast<int>(copy->GetComponents<Component>().size()),
                  1)
            << name << " has something in it";
        // Running two frames also catches warnings that come from updating, not just from
        // building.
        Frames(2);
        EXPECT_EQ(log_.Count(LogLevel::Warning), 0) << name << ": " << Warnings();
        // Destroyed at once, so that this copy cannot log anything while the next prefab is being
        // checked.
        Object::DestroyImmediate(copy);
    }
}
