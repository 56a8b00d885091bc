/*
 * Logs the equipped skin's key, with a second line for the sniper weapon set.
 */
#include "player/VfxBloodColorSkinBased.h"

#include "engine/core/Log.h"

void VfxBloodColorSkinBased::Tint(const std::string& key) {
    engine::Log::Info("Current skin key is " + key);
    if (SetName() == "SO_Weapons_Snipers") {
        engine::Log::Info("SO_Weapons_Snipers");
    }
}
