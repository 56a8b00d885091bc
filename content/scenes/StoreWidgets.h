#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

namespace KorvelScripts {
class CanvasGroupHandler;
class UiWeaponStore;
} // namespace KorvelScripts

// The pieces the weapon store's screens share.
namespace hunt::content::scenes::store {

inline const engine::Color kGlow{0.95f, 0.76f, 0.30f, 0.55f};
inline const engine::Color kBarBack{0.10f, 0.14f, 0.11f, 1.0f};
inline const engine::Color kBarCeiling{0.33f, 0.40f, 0.34f, 1.0f};

// Calls `action` on the store while it lives.
std::function<void()> OnStore(KorvelScripts::UiWeaponStore* store,
                              std::function<void(KorvelScripts::UiWeaponStore&)> action);
// A button that switches `canvas` on or off (through the shared button component, with its sound).
void Toggles(engine::Button* button, engine::GameObject* canvas, bool on);
// A canvas group on `go` and the on/off handler that drives it.
KorvelScripts::CanvasGroupHandler* Handler(engine::GameObject* go);
// A dialog canvas over the store with a message at the top of its panel (returned).
engine::RectTransform* Dialog(const std::string& name, const std::string& message,
                              engine::GameObject*& canvas, const engine::Vector2& size = {620.0f, 360.0f});
// A button at the foot of a dialog's panel, `x` from its centre.
engine::Button* DialogButton(engine::RectTransform* panel, const std::string& name, float x,
                             const std::string& text, const engine::Color& face);

} // namespace hunt::content::scenes::store
