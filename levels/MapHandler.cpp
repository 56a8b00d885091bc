/*
 * Prepares the scene's map from the selected level. Awake first has GetData cache the selected
 * level set and level, and SetMap then reads that cache to activate the matching map, dress it and
 * light the scene, so the two cannot be swapped. The ground and water setters read the same cached
 * level and need GetData to have run. The two Delete operations stand apart: they edit the list of
 * maps itself and do not look at the selected level.
 */
#include "levels/MapHandler.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"

#include <initializer_list>
#include <utility>

namespace KorvelScripts {

void MapHandler::Awake() {
    // Nothing is caught: a missing reference stops the set-up where it is used.
    GetData();
    SetMap();
}

void MapHandler::GetData() {
    soMM = SO_MainManager::Instance();
    mySoLevels = soMM->SelectedSoLevels;
    levelId = mySoLevels->CheckedSelectedLevelIndex();
    // An index outside the list makes at() throw, which ends the set-up before a map is activated
    // or destroyed.
    soLevel = mySoLevels->SoLevels.at(static_cast<std::size_t>(levelId));
}

void MapHandler::SetMap() {
    if (instantiateEnvironments) {
        Instantiate(soLevel->SoMapSettings->Environment);
    }
    for (const ClsMaps& entry : Maps) {
        if (entry.SoMapSettings == soLevel->SoMapSettings) {
            entry.Map->SetActive(true);
            if (mySoLevels->Name == "BirdHunt_Levels") {
                entry.Buildings->SetActive(true);
            }
            if (mySoLevels->Name == "Christmas_Levels") {
                entry.Snow_Tree->SetActive(true);
            }
        } else {
            Destroy(entry.Map.get());
        }
    }
    SO_MapSettings& settings = *soLevel->SoMapSettings;
    engine::RenderSettings::SetSkybox(settings.Skybox.get());
    engine::RenderSettings::SetAmbientSkyColor(settings.AmbientColor);
    engine::RenderSettings::SetFogColor(settings.FogColor);
}

void MapHandler::SetGroundTexture() {
    if (engine::Texture2D* texture = soLevel->GroundTexture.get()) {
        groundMR->material()->SetMainTexture(texture);
    }
}

void MapHandler::SetWaterTexture() {
    if (engine::Texture2D* texture = soLevel->WaterTexture.get()) {
        waterMR->material()->SetMainTexture(texture);
    }
}

namespace {

// Destroys the maps of `daytime` and keeps the entries at `kept`, skipping positions the list lacks.
void DeleteMaps(std::vector<MapHandler::ClsMaps>& maps, EnumDayTimes daytime,
                std::initializer_list<std::size_t> kept) {
    // Destruction goes by daytime but keeping goes by position, so the two agree when the list
    // alternates: with six maps, day first, Day destroys those at 0, 2 and 4 and keeps 1, 3 and 5.
    for (const MapHandler::ClsMaps& entry : maps) {
        if (entry.SoMapSettings && entry.SoMapSettings->DayTime == daytime && entry.Map) {
            engine::Object::DestroyImmediate(entry.Map.get());
        }
    }
    std::vector<MapHandler::ClsMaps> remaining;
    // Positions refer to the old list, so the survivors are gathered in a new one; erasing in
    // place would shift them.
    for (std::size_t position : kept) {
        if (position < maps.size()) {
            remaining.push_back(maps[position]);
        }
    }
    maps = std::move(remaining);
}

} // namespace

void MapHandler::DeleteDayScenes() {
    DeleteMaps(Maps, EnumDayTimes::Day, {1, 3, 5});
}

void MapHandler::DeleteNightScenes() {
    DeleteMaps(Maps, EnumDayTimes::Night, {0, 2, 4});
}

} // namespace KorvelScripts
