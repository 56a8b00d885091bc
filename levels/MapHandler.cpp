#include "levels/MapHandler.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_Level.h"
#include "framework/SO_Levels.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"

namespace KorvelScripts {

void MapHandler::Awake() {
    // Nothing is caught: a missing reference stops the set-up where it is used.
    GetData();
    SetMap();
}

void MapHandler::GetData() {
    soMM = SO_MainManager::Instance();
    mySoLevels = soMM->SelectedSoLevels;
    levelId = mySoLevels->selectedLevelIndex;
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

} // namespace KorvelScripts
