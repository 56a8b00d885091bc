/*
 * Passes the link unchanged to the engine's URL opener.
 */
#include "framework/LinkScript.h"

#include "engine/platform/Application.h"

namespace KorvelScripts {

void LinkScript::OpenLink(const std::string& link) {
    engine::Application::OpenURL(link);
}

} // namespace KorvelScripts
