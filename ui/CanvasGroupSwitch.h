#pragma once

namespace engine {
class CanvasGroup;
}

namespace KorvelScripts {

// Shows a canvas group (alpha 1, interactable, blocking rays) or hides it (alpha 0, neither); a
// missing group is skipped.
void SwitchCanvasGroup(engine::CanvasGroup* group, bool isOn);

} // namespace KorvelScripts
