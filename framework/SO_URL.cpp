/*
 * Hands the text that Read filled in to the platform's link opener, exactly as it was read.
 */
#include "framework/SO_URL.h"

#include "engine/assets/AssetReader.h"
#include "engine/platform/Application.h"

namespace KorvelScripts {

void SO_URL::OpenURL() {
    engine::Application::OpenURL(URL);
}

void SO_URL::Read(engine::AssetReader& in) {
    in.Field("URL", URL);
}

} // namespace KorvelScripts
