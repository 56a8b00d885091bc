#pragma once

#include "ui/UpgradeTypes.h"

#include <functional>

namespace KorvelScripts {
class UiWeaponStore;
}

namespace hunt::content::scenes {

// The store's upgrade dialog: the equipped weapon's levels of its four stats as rows of slots, the
// picture and price of the level on sale, three steps (now, next, top) and the confirm and cancel
// buttons. Returns what the stat's upgrade button calls to fill the dialog for that stat.
std::function<void(KorvelScripts::UpgradeTypes)> BuildUpgradeDialog(KorvelScripts::UiWeaponStore* store);

} // namespace hunt::content::scenes
