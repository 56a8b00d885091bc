#include "levels/WaterTextureHandler.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "framework/SO_Level.h"
#include "framework/SO_MainManager.h"
#include "framework/SO_MapSettings.h"

namespace KorvelScripts {

void WaterTextureHandler::Start() {
    myMeshRenderer = GetComponent<engine::MeshRenderer>();
    // The map settings' texture, not the level's own water texture.
    engine::Texture2D* texture =
        SO_MainManager::Instance()->SelectedSoLevel()->SoMapSettings->WaterTexture.get();
    myMeshRenderer->material()->SetMainTexture(texture);
}

} // namespace KorvelScripts
