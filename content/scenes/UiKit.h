#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace hunt::content::scenes {

// The pieces the game's screens are built from: canvases that scale with the screen's height from a
// 1280 x 720 reference (so a phone's wide screen and a desktop window show the same layout), anchored
// rectangles, pictures, labels and buttons in the game's colours.
class UiKit {
public:
    static const engine::Vector2 kReference;
    static const engine::Color kPanel;
    static const engine::Color kAccent;
    static const engine::Color kButton;
    static const engine::Color kShade;
    static const engine::Color kDim;
    // Buttons of the second choice (home, later).
    static const engine::Color kSecondary;

    // A screen-space canvas object drawn at `sortingOrder`, with its scaler and a ray caster.
    static engine::GameObject* CanvasObject(const std::string& name, int sortingOrder);
    // The same canvas switched off, for a screen that shows later.
    static engine::Canvas* HiddenCanvas(const std::string& name, int sortingOrder);
    // A UI object under `parent`, its anchor and pivot at `anchor`, offset by `position`.
    static engine::RectTransform* Place(const std::string& name, engine::Transform* parent,
                                        const engine::Vector2& anchor, const engine::Vector2& position,
                                        const engine::Vector2& size);
    // A UI object stretched over its parent.
    static engine::RectTransform* Fill(const std::string& name, engine::Transform* parent);
    // A plain picture that lets clicks through.
    static engine::Image* Picture(engine::RectTransform* rect, const engine::Color& color);
    static engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size,
                               engine::TextAnchor alignment,
                               const engine::Color& color = engine::Color::white);
    // A button with a caption; `onClick` runs on each click.
    static engine::Button* MakeButton(engine::RectTransform* rect, const std::string& caption, int size,
                                      std::function<void()> onClick, const engine::Color& face = kButton);
    // A button whose click shows a rewarded video; `reward` runs once the video's reward is earned.
    // Without an ad manager the click does nothing.
    static engine::Button* RewardedButton(engine::RectTransform* rect, const std::string& caption, int size,
                                          std::function<void()> reward);
    // A full-screen dark backdrop with a centred panel of `size`; returns the panel.
    static engine::RectTransform* Dialog(engine::Transform* canvas, const engine::Vector2& size,
                                         const std::string& title);
};

} // namespace hunt::content::scenes
