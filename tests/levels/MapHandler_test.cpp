/*
 * Builds small scenes of forest and savanna maps and checks which maps stay, how they are dressed
 * and what reaches the render settings and materials. The fixture makes the shared assets first;
 * Build then selects the level in a named set, fills the handler's list and runs one frame, so the
 * checks see the scene after the handler has woken. The selected set, the level and its map
 * settings are read through the one SO_MainManager, which is why tests change the level before the
 * code that uses it. The strip commands are the exception: they are called directly on a handler
 * with a hand-made list.
 */
#include "tests/support/EngineFixture.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"
#include "levels/MapHandler.h"
#include "levels/WaterTextureHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace hunt::test {
namespace {

using namespace KorvelScripts;
using engine::GameObject;

// A gameplay scene's maps: two forest maps sharing one map setting and a savanna map, each with its
// dressing; the global state selects a forest level of a set.
class MapHandlerTest : public EngineFixture {
protected:
    MapHandlerTest() {
        // Resources::Add takes ownership and hands back a plain pointer, so the members below are
        // non-owning handles to the assets.
        main_ = engine::Resources::Add("SO_MainManager", std::make_unique<SO_MainManager>());
        forest_ = MakeSettings("Forest", engine::Color(0.2f, 0.3f, 0.2f, 1.0f));
        savanna_ = MakeSettings("Savanna", engine::Color(0.8f, 0.7f, 0.4f, 1.0f));
        level_ = engine::Resources::Add("Level", std::make_unique<SO_Level>());
        level_->SoMapSettings = forest_;
        // The prefab is a factory that runs when a copy is made, so no environment object is in
        // the scene until then. The copy is looked up as "Env_Test(Clone)".
        engine::Prefabs::Register("Env_Test", [] { return GameObject::Create("Env_Test"); });
    }
    SO_MapSettings* MakeSettings(const std::string& name, const engine::Color& fog) {
        SO_MapSettings* settings = engine::Resources::Add(name, std::make_unique<SO_MapSettings>());
        settings->FogColor = fog;
        // Half the fog colour, so the forest gets green 0.15 for ambient against 0.3 for fog. The
        // two values differ, and a handler that mixed them up would fail the colour checks.
        settings->AmbientColor = fog * 0.5f;
        settings->Skybox = engine::Resources::Add(name + "Sky", std::make_unique<engine::Material>());
        settings->Environment = engine::Prefab("Env_Test");
        settings->WaterTexture =
            engine::Resources::Add(name + "Water", std::make_unique<engine::Texture2D>());
        return settings;
    }
    // Selects the level in a set called `setName`, then builds the maps and the handler the way a
    // scene does: the handler wakes once the scene is made.
    MapHandler* Build(const std::string& setName, bool instantiate) {
        SO_Levels* set = engine::Resources::Add(setName, std::make_unique<SO_Levels>());
        set->Name = setName;
        set->SoLevels.emplace_back(level_);
        set->SetSelectedLevelIndex(0);
        main_->SelectedSoLevels = set;
        engine().BeginBuild();
        // Both forest entries point at the same settings object, so matching a map to the level by
        // its settings must yield two maps, not one.
        const std::pair<const char*, SO_MapSettings*> maps[] = {
            {"Forest A", forest_}, {"Forest B", forest_}, {"Savanna", savanna_}};
        auto* handler = GameObject::Create("MapHandler")->AddComponent<MapHandler>();
        handler->instantiateEnvironments = instantiate;
        for (const auto& [name, settings] : maps) {
            MapHandler::ClsMaps entry;
            entry.Name = name;
            entry.SoMapSettings = settings;
            // Maps and dressings start inactive, so one found active afterwards was turned on by
            // the handler.
            entry.Map = Inactive(name);
            entry.Buildings = Inactive(std::string(name) + " Buildings");
            entry.Snow_Tree = Inactive(std::string(name) + " Snow");
            handler->Maps.push_back(entry);
        }
        engine().EndBuild();
        Frames(1);
        return handler;
    }
    static GameObject* Inactive(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Finds inactive objects too, which makes it the check for whether a map was destroyed or
    // merely hidden.
    static bool Exists(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name) {
                return true;
            }
        }
        return false;
    }
    // Returns false both for an inactive object and for one that is gone; tests that care about
    // the difference use Exists. The first object with the name decides, and the object's own flag
    // is read, not its parents'.
    static bool Active(const std::string& name) {
        for (GameObject* go : GameObject::All()) {
            if (go->name() == name) {
                return go->activeSelf();
            }
        }
        return false;
    }

    SO_MainManager* main_ = nullptr;
    SO_MapSettings* forest_ = nullptr;
    SO_MapSettings* savanna_ = nullptr;
    SO_Level* level_ = nullptr;
};

TEST_F(MapHandlerTest, KeepsEveryMapOfTheLevelsSettingsAndThrowsTheOthersAway) {
    Build("ClubHunt_Levels", false);
    EXPECT_TRUE(Active("Forest A"));
    EXPECT_TRUE(Active("Forest B")) << "two maps sharing the level's settings both stay";
    // The savanna map must be gone from the scene. Active would also be false for a map that was
    // just left switched off.
    EXPECT_FALSE(Exists("Savanna"));
    // The club hunt set is neither the bird nor the Christmas one, so both kinds of dressing stay
    // off even on a kept map.
    EXPECT_FALSE(Active("Forest A Buildings"));
    EXPECT_FALSE(Active("Forest A Snow"));
    EXPECT_FALSE(Exists("Env_Test(Clone)")) << "no environment copy unless asked";
    EXPECT_EQ(engine::RenderSettings::skybox(), forest_->Skybox.get());
    EXPECT_TRUE(engine::RenderSettings::fogColor() == forest_->FogColor);
    EXPECT_TRUE(engine::RenderSettings::ambientSkyColor() == forest_->AmbientColor);
}

TEST_F(MapHandlerTest, DressesTheKeptMapForTheBirdAndChristmasHunts) {
    // The set's name alone picks the dressing here, as the level and its settings are the same in
    // all three cases. The dinosaur row covers a set that gets neither.
    const struct {
        const char* set;
        bool buildings;
        bool snow;
    } cases[] = {{"BirdHunt_Levels", true, false},
                 {"Christmas_Levels", false, true},
                 {"DinoHunt_Levels", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        Build(c.set, false);
        // Buildings are read from the first forest map and snow from the second, so between them
        // the checks touch both kept maps.
        EXPECT_EQ(Active("Forest A Buildings"), c.buildings);
        EXPECT_EQ(Active("Forest B Snow"), c.snow);
        // The next case builds objects with the same names, and Active stops at the first match,
        // so leftovers would answer for the new scene.
        for (GameObject* go : GameObject::All()) {
            engine::Object::DestroyImmediate(go);
        }
    }
}

TEST_F(MapHandlerTest, PlacesTheLevelsEnvironmentWhenAsked) {
    Build("ClubHunt_Levels", true);
    EXPECT_TRUE(Exists("Env_Test(Clone)"));
}

TEST_F(MapHandlerTest, ALevelWithoutMapSettingsStopsTheSetUpWhereItIsUsed) {
    level_->SoMapSettings.reset();
    // White is neither map's fog colour. If it is still there after the build, the handler stopped
    // before writing the fog.
    engine::RenderSettings::SetFogColor(engine::Color::white);
    Build("ClubHunt_Levels", false);
    EXPECT_TRUE(engine::RenderSettings::fogColor() == engine::Color::white);
}

TEST_F(MapHandlerTest, WaterAndGroundTexturesComeFromTheirOwnSources) {
    MapHandler* handler = Build("ClubHunt_Levels", false);
    GameObject* water = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Water");
    // The renderer needs its material before the handler runs, because the handler puts the
    // texture on that material.
    water->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Add("WaterMat", std::make_unique<engine::Material>()));
    water->AddComponent<WaterTextureHandler>();
    Frames(1);
    EXPECT_EQ(water->GetComponent<engine::MeshRenderer>()->material()->mainTexture(),
              forest_->WaterTexture.get())
        << "the water handler takes the map settings' texture";

    GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Plane, "Ground");
    ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Resources::Add("GroundMat", std::make_unique<engine::Material>()));
    // The ground renderer is handed over after the handler has woken, so SetGroundTexture is
    // called by hand, first without and then with a texture on the level. The second call shows
    // that the level is read afresh.
    handler->groundMR = ground->GetComponent<engine::MeshRenderer>();
    handler->SetGroundTexture();
    EXPECT_EQ(ground->GetComponent<engine::MeshRenderer>()->material()->mainTexture(), nullptr)
        << "a level without its own ground texture leaves the ground alone";
    level_->GroundTexture = engine::Resources::Add("LevelGround", std::make_unique<engine::Texture2D>());
    handler->SetGroundTexture();
    EXPECT_EQ(ground->GetComponent<engine::MeshRenderer>()->material()->mainTexture(),
              level_->GroundTexture.get());
}

TEST_F(MapHandlerTest, TheStripCommandsKeepOneKindOfMapOfSixAlternatingDayFirst) {
    // Forest settings keep their default time of day, which the test counts as day, so a single
    // night setting is enough for both kinds.
    SO_MapSettings* night = MakeSettings("Night", engine::Color::black);
    night->DayTime = EnumDayTimes::Night;
    const struct {
        bool stripDay;
        const char* kept[3];
    } cases[] = {{true, {"Map 1", "Map 3", "Map 5"}}, {false, {"Map 0", "Map 2", "Map 4"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stripDay ? "day maps go" : "night maps go");
        // The handler's object is inactive and no frame runs in this test, so the list still holds
        // all six maps when the strip command is called.
        auto* handler = Inactive("Handler")->AddComponent<MapHandler>();
        for (int i = 0; i < 6; ++i) {
            std::string name = "Map " + std::to_string(i);
            // Even numbers are day maps and odd numbers night maps, which gives the kept names in
            // the table: stripping day leaves 1, 3 and 5.
            handler->Maps.push_back({name, i % 2 == 0 ? forest_ : night, Inactive(name), nullptr, nullptr});
        }
        if (c.stripDay) {
            handler->DeleteDayScenes();
        } else {
            handler->DeleteNightScenes();
        }
        // Stops the test here on a wrong size, since the loop below indexes three entries.
        ASSERT_EQ(handler->Maps.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(handler->Maps[static_cast<std::size_t>(i)].Name, c.kept[i]);
            // The kept entries must still refer to living map objects, not just carry the right
            // names.
            EXPECT_TRUE(handler->Maps[static_cast<std::size_t>(i)].Map);
        }
        for (int i = 0; i < 6; ++i) {
            std::string name = "Map " + std::to_string(i);
            // With day maps stripped, map 1 gives true == true and must exist, while map 0 gives
            // false == true and must not. With night maps stripped both results swap. No frame has
            // run, so a destruction put off to the end of the frame would fail.
            EXPECT_EQ(Exists(name), (i % 2 == 1) == c.stripDay) << name << ": destroyed at once";
        }
        // Both cases use the names Map 0 to Map 5, so survivors of the first would be found by
        // Exists in the second.
        for (GameObject* go : GameObject::All()) {
            engine::Object::DestroyImmediate(go);
        }
    }
}

} // namespace
} // namespace hunt::test
