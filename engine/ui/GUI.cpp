/*
 * Turns each immediate-mode call into quads on the renderer's GUI draw list, keeping no record of
 * the elements themselves. A drawing call first passes the OnGUI check, then flips its rectangle
 * to y-up screen pixels, then adds a panel, text or texture. The tint and the skin persist between
 * calls in a per-engine subsystem, so setting them affects only what is drawn afterwards. Without
 * a renderer nothing is drawn, but buttons still answer clicks, because their hit test uses the
 * event system and not the draw list.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

#include <optional>

namespace engine {
namespace {

// Used whenever a style's font size is zero or negative.
constexpr int kDefaultFontSize = 12;

// The GUI's settings for one engine run.
class GUIState : public Subsystem {
public:
    Color color = Color::white;
    GUISkin defaultSkin;
    // A copy of the custom skin; while empty, the default skin applies.
    std::optional<GUISkin> skin;
    // Set after the first misplaced call, so a call repeated every frame cannot flood the log.
    bool warned = false;
};

GUIState& State() {
    return Engine::current().Get<GUIState>();
}

// False (with one log line per run) when called outside OnGUI.
bool CanDraw() {
    if (UISystem::Get().acceptsGUICalls()) {
        return true;
    }
    GUIState& state = State();
    if (!state.warned) {
        state.warned = true;
        Log::Warning("GUI calls only draw from OnGUI; this one was ignored");
    }
    return false;
}

// Null when no renderer exists, so callers must check before drawing.
DrawList2D* List() {
    Renderer* renderer = Renderer::Existing();
    return renderer != nullptr ? &renderer->guiDrawList2D() : nullptr;
}

// A GUI rectangle (top-left origin, y down) in screen pixels (bottom-left origin, y up).
Rect ToScreen(const Rect& r) {
    // The result's y is the bottom edge: on a 600-pixel-high screen, y 10 with height 30 gives 600
    // - 10 - 30 = 560, and the top edge lies at 590.
    return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

void Emit(DrawList2D& list, const UIMesh& mesh, const Rect& clip) {
    for (const UIQuad& quad : mesh.quads()) {
        list.AddQuad(quad.corners, quad.color, quad.texture, quad.uv, clip, quad.coverage);
    }
}

void DrawText(DrawList2D& list, const Rect& screen, std::string_view text, const GUIStyle& style) {
    if (text.empty() || screen.width <= 0.0f || screen.height <= 0.0f) {
        return;
    }
    // The origin is now bottom-left, so the bottom padding moves y, while both paddings shrink the
    // size. With 4 on every side, a 100 by 30 box leaves 92 by 22 for text.
    Rect inner{screen.x + static_cast<float>(style.padding.left),
               screen.y + static_cast<float>(style.padding.bottom),
               screen.width - static_cast<float>(style.padding.horizontal()),
               screen.height - static_cast<float>(style.padding.vertical())};
    Font* font = UISystem::Get().defaultFont();
    float size = static_cast<float>(style.fontSize > 0 ? style.fontSize : kDefaultFontSize);
    std::u32string codePoints = Utf8::Decode(text);
    // Wrapping uses the padded width, and the mesh is built from the same decoded text that the
    // lines were computed from.
    auto lines = TextLayout::Lines(*font, codePoints, size, style.wordWrap, inner.width);
    TextMesh::Settings settings;
    settings.rect = inner;
    settings.size = size;
    settings.alignment = style.alignment;
    settings.color = style.textColor * State().color;
    UIMesh mesh;
    TextMesh::Build(mesh, *font, codePoints, lines, settings);
    // Clips to the whole element and not the padded area, so glyphs may reach into the padding but
    // not past the edges.
    Emit(list, mesh, screen);
}

void DrawPanel(DrawList2D& list, const Rect& screen, const GUIStyle& style) {
    Color fill = style.backgroundColor * State().color;
    // The alpha is tested after tinting, so a clear style or a fully transparent tint adds no
    // quad.
    if (fill.a > 0.0f && screen.width > 0.0f && screen.height > 0.0f) {
        list.AddQuad(screen, fill);
    }
}

} // namespace

void GUI::Label(const Rect& position, std::string_view text) {
    Label(position, text, skin().label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!CanDraw()) {
        return;
    }
    if (DrawList2D* list = List()) {
        DrawText(*list, ToScreen(position), text, style);
    }
}

void GUI::Label(const Rect& position, std::string_view text, int fontSize, const Color& color) {
    // Works on a copy, so the skin's own label style stays unchanged.
    GUIStyle style = skin().label;
    style.fontSize = fontSize;
    style.textColor = color;
    Label(position, text, style);
}

void GUI::Box(const Rect& position, std::string_view text) {
    Box(position, text, skin().box);
}

void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!CanDraw()) {
        return;
    }
    if (DrawList2D* list = List()) {
        Rect screen = ToScreen(position);
        DrawPanel(*list, screen, style);
        DrawText(*list, screen, text, style);
    }
}

void GUI::DrawTexture(const Rect& position, const Texture2D* texture, ScaleMode scaleMode) {
    if (!CanDraw()) {
        return;
    }
    if (texture == nullptr) {
        Log::Warning("GUI::DrawTexture: no texture");
        return;
    }
    DrawList2D* list = List();
    // Empty rectangles leave here, before the height is used as a divisor below.
    if (list == nullptr || position.width <= 0.0f || position.height <= 0.0f) {
        return;
    }
    Rect screen = ToScreen(position);
    Rect uv{0, 0, 1, 1};
    float textureAspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    float rectAspect = screen.width / screen.height;
    if (scaleMode == ScaleMode::ScaleToFit) {
        Rect fitted = screen;
        // A texture wider than the rectangle keeps the full width: a 200 by 100 texture in a 100
        // by 100 rectangle becomes 100 by 50, then is centred.
        if (textureAspect > rectAspect) {
            fitted.height = screen.width / textureAspect;
        } else {
            fitted.width = screen.height * textureAspect;
        }
        fitted.SetCenter(screen.center());
        screen = fitted;
    } else if (scaleMode == ScaleMode::ScaleAndCrop) {
        // The quad keeps its size and the texture window shrinks instead: with aspects 2 and 1,
        // uv.width is 0.5 and uv.x is 0.25, which cuts a quarter off each side.
        if (textureAspect > rectAspect) {
            uv.width = rectAspect / textureAspect;
            uv.x = (1.0f - uv.width) * 0.5f;
        } else {
            uv.height = textureAspect / rectAspect;
            uv.y = (1.0f - uv.height) * 0.5f;
        }
    }
    list->AddQuad(screen, State().color, texture, uv);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin().button);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!CanDraw()) {
        return false;
    }
    Rect screen = ToScreen(position);
    if (DrawList2D* list = List()) {
        DrawPanel(*list, screen, style);
        DrawText(*list, screen, text, style);
    }
    for (const auto& change : EventSystem::current()->frameTransitions()) {
        // Both ends of the press must lie inside, so dragging onto or off the button before
        // releasing does not count as a click.
        if (change.action == PointerAction::Up && screen.Contains(change.position) &&
            screen.Contains(change.pressPosition)) {
            return true;
        }
    }
    return false;
}

Color GUI::color() {
    return State().color;
}

void GUI::SetColor(const Color& color) {
    State().color = color;
}

// The reference points into the shared state, so a later SetSkin can change or end what it refers
// to.
const GUISkin& GUI::skin() {
    GUIState& state = State();
    return state.skin ? *state.skin : state.defaultSkin;
}

void GUI::SetSkin(const GUISkin* skin) {
    GUIState& state = State();
    if (skin != nullptr) {
        // Copies the skin, so the caller's object need not outlive this call and later edits to it
        // have no effect here.
        state.skin = *skin;
    } else {
        state.skin.reset();
    }
}

} // namespace engine
