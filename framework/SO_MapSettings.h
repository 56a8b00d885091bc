#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {
class Material;
class Texture2D;
} // namespace engine

namespace KorvelScripts {

class SO_Scene;

// Whether a map is played by day or by night.
enum class EnumDayTimes { Day = 0, Night = 1 };

// The map set-up of a mission: the scene to load, the environment to place, its ambient sounds,
// sky, light and fog.
class SO_MapSettings : public engine::DataAsset {
public:
    // The gameplay scene to load.
    engine::Ref<SO_Scene> SoScene;
    // The scene's name.
    std::string SceneToLoad;
    // The environment copied into the scene at map set-up.
    engine::Prefab Environment;
    // Day or night.
    EnumDayTimes DayTime = EnumDayTimes::Day;
    // The main ambient sound: whether it plays, and the object whose audio source holds it.
    bool PlayMainSfx = false;
    engine::Prefab GoMainSfx;
    // The river sound: whether it plays, and the object whose audio source holds it.
    bool PlayRiverSfx = false;
    engine::Prefab GoRiverSfx;
    // The sky.
    engine::Ref<engine::Material> Skybox;
    // Ambient sky colour.
    engine::Color AmbientColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Fog colour.
    engine::Color FogColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Ground and water textures (hidden in the editor); the water texture handler applies the
    // water texture.
    engine::Ref<engine::Texture2D> GroundTexture;
    int WaterTextureId = 0;
    engine::Ref<engine::Texture2D> WaterTexture;

    void Read(engine::AssetReader& in) override;
};

} // namespace KorvelScripts

template <>
struct engine::EnumNames<KorvelScripts::EnumDayTimes> {
    static constexpr bool defined = true;
    static std::vector<std::pair<std::string_view, int>> entries() { return {{"Day", 0}, {"Night", 1}}; }
};
