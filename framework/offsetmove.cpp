/*
 * Scrolls the main texture by an offset taken from total time, not summed per frame: 3 s at speed
 * 0.5 gives 1.5.
 */
#include "framework/offsetmove.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"

namespace KorvelScripts {

void offsetmove::Start() {
    rend = gameObject()->GetComponent<engine::MeshRenderer>();
}

void offsetmove::Update() {
    if (rend) {
        rend->material()->SetTextureOffset("_MainTex", {0.0f, engine::Time::time() * scrollSpeed});
    }
}

} // namespace KorvelScripts
