/*
 * Lets fingers on the screen work a joystick, a look pad and buttons that feed the virtual axes
 * and buttons of Input. OnFrameBegin takes the touches that InputSystem published, binds a new
 * finger to the free control under it and drives that control until the finger lifts, when Release
 * returns its outputs to rest. A control's finger id, negative while it is free, is the state
 * shared by hit testing, input and drawing.
 */
#include "engine/input/TouchControls.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {
namespace {

TouchControls::Control MakeControl(std::string name, TouchControls::Kind kind, Rect area, std::string a,
                                   std::string b = {}) {
    TouchControls::Control c;
    c.name = std::move(name);
    c.kind = kind;
    c.area = area;
    if (kind == TouchControls::Kind::Button) {
        c.button = std::move(a);
    } else {
        c.axisX = std::move(a);
        c.axisY = std::move(b);
    }
    return c;
}

// Paints a white shape formed by alpha alone: a full disc for 0, or a ring from innerFraction out
// to the edge.
std::unique_ptr<Texture2D> CircleTexture(float innerFraction) {
    const int size = 64;
    auto texture = std::make_unique<Texture2D>(size, size, Color::clear);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            float r = Mathf::Sqrt(dx * dx + dy * dy);
            // One pixel is 1/32 of the radius, so the factor 64 * 0.5 = 32 makes alpha fade across
            // one pixel at the edge instead of leaving steps.
            float outer = Mathf::Clamp01((1.0f - r) * size * 0.5f);
            float inner = innerFraction > 0.0f ? Mathf::Clamp01((r - innerFraction) * size * 0.5f) : 1.0f;
            texture->SetPixel(x, y, Color(1, 1, 1, outer * inner));
        }
    }
    texture->Apply();
    return texture;
}

} // namespace

TouchControls::TouchControls() {
    // The default layout: move with the left thumb, look and act with the right.
    controls_.push_back(
        MakeControl("Move", Kind::Joystick, {0.0f, 0.0f, 0.4f, 0.6f}, "Horizontal", "Vertical"));
    controls_.push_back(MakeControl("Look", Kind::LookPad, {0.4f, 0.0f, 0.6f, 1.0f}, "Mouse X", "Mouse Y"));
    controls_.push_back(MakeControl("Fire", Kind::Button, {0.84f, 0.12f, 0.13f, 0.2f}, "Fire1"));
    controls_.push_back(MakeControl("Zoom", Kind::Button, {0.84f, 0.38f, 0.13f, 0.2f}, "Fire2"));
    controls_.push_back(MakeControl("Jump", Kind::Button, {0.7f, 0.05f, 0.12f, 0.18f}, "Jump"));
    controls_.push_back(MakeControl("Reload", Kind::Button, {0.7f, 0.28f, 0.12f, 0.18f}, "Reload"));
}

TouchControls::~TouchControls() = default;

// Areas are fractions of the screen, so the layout follows its size: on 1000 by 500 pixels, "Fire"
// starts at (840, 60) and is 130 by 100.
Rect TouchControls::ScreenRect(const Control& c) const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return {c.area.x * w, c.area.y * h, c.area.width * w, c.area.height * h};
}

TouchControls::Control* TouchControls::ControlAt(const Vector2& p) {
    // Buttons sit on top of the look pad: test them first.
    for (auto& c : controls_) {
        // A control that already has a finger is passed over, so a second finger on a held button
        // goes to the look pad beneath it if that is free.
        if (c.visible && c.kind == Kind::Button && c.finger < 0 && ScreenRect(c).Contains(p)) {
            return &c;
        }
    }
    for (auto& c : controls_) {
        if (c.visible && c.kind != Kind::Button && c.finger < 0 && ScreenRect(c).Contains(p)) {
            return &c;
        }
    }
    return nullptr;
}

// Input keeps a virtual value until it is set again, so a control that is let go must reset its
// outputs or it would go on acting.
void TouchControls::Release(Control& c) {
    c.finger = -1;
    c.lastDelta = {};
    if (c.kind == Kind::Button) {
        Input::SetVirtualButton(c.button, false);
    } else {
        Input::SetVirtualAxis(c.axisX, 0.0f);
        Input::SetVirtualAxis(c.axisY, 0.0f);
    }
}

void TouchControls::SetVisible(bool visible) {
    visible_ = visible;
    // Set when hiding as well, so that a first touch does not bring back controls that were hidden
    // by a call.
    shownOnce_ = true;
    if (!visible) {
        for (auto& c : controls_) {
            // OnFrameBegin returns early while the controls are hidden, so it could not release
            // these fingers later.
            if (c.finger >= 0) {
                Release(c);
            }
        }
    }
}

void TouchControls::SetControlVisible(const std::string& name, bool visible) {
    for (auto& c : controls_) {
        if (c.name == name) {
            c.visible = visible;
            if (!visible && c.finger >= 0) {
                Release(c);
            }
        }
    }
}

void TouchControls::OnFrameBegin() {
    const auto& touches = Engine::current().Get<InputSystem>().touches();
    if (!touches.empty() && !shownOnce_) {
        visible_ = true; // the first touch of the screen shows the controls
        shownOnce_ = true;
    }
    if (!visible_) {
        return;
    }
    float radius = joystickRadius_ * static_cast<float>(Screen::height());
    for (const Touch& t : touches) {
        auto owner = std::find_if(controls_.begin(), controls_.end(),
                                  [&](const Control& c) { return c.finger == t.fingerId; });
        // Only a touch that begins on a control takes it; a finger that slides onto a button later
        // does not press it.
        if (t.phase == TouchPhase::Began && owner == controls_.end()) {
            if (Control* c = ControlAt(t.position)) {
                c->finger = t.fingerId;
                c->origin = c->current = t.position;
                if (c->kind == Kind::Button) {
                    Input::SetVirtualButton(c->button, true);
                }
            }
            continue;
        }
        if (owner == controls_.end()) {
            continue;
        }
        Control& c = *owner;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(c);
            continue;
        }
        Vector2 previous = c.current;
        c.current = t.position;
        if (c.kind == Kind::Joystick) {
            // Clamped by length, not per axis, so a diagonal is limited too: with a radius of 100,
            // an offset of (300, 400) becomes (60, 80) and gives axes of 0.6 and 0.8.
            Vector2 offset = Vector2::ClampMagnitude(c.current - c.origin, radius);
            Input::SetVirtualAxis(c.axisX, offset.x / radius);
            Input::SetVirtualAxis(c.axisY, offset.y / radius);
        } else if (c.kind == Kind::LookPad) {
            // Measured from the previous position, not from where the finger landed, so the pad
            // gives movement as a mouse does.
            c.lastDelta = c.current - previous;
            Input::SetVirtualAxis(c.axisX, c.lastDelta.x * lookPerPixel_);
            Input::SetVirtualAxis(c.axisY, c.lastDelta.y * lookPerPixel_);
        }
    }
    // A look pad that did not move this frame looks nowhere.
    for (auto& c : controls_) {
        // The virtual axes keep the last delta they were given, so without this a resting finger
        // would go on reporting motion.
        if (c.kind == Kind::LookPad && c.finger >= 0) {
            bool moved = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
                return t.fingerId == c.finger && t.phase == TouchPhase::Moved;
            });
            if (!moved) {
                Input::SetVirtualAxis(c.axisX, 0.0f);
                Input::SetVirtualAxis(c.axisY, 0.0f);
            }
        }
    }
}

void TouchControls::EnsureTextures() {
    if (!disc_) {
        disc_ = CircleTexture(0.0f);
        ring_ = CircleTexture(0.85f);
    }
}

void TouchControls::OnRender() {
    Renderer* renderer = Renderer::Existing();
    if (!visible_ || renderer == nullptr) {
        return;
    }
    EnsureTextures();
    DrawList2D& list = renderer->drawList2D();
    float radius = joystickRadius_ * static_cast<float>(Screen::height());
    for (const auto& c : controls_) {
        if (!c.visible) {
            continue;
        }
        Rect r = ScreenRect(c);
        if (c.kind == Kind::Joystick) {
            // While free, the ring rests at 40% of the area's width and height; once held it is
            // centred where the finger landed, and the knob is clamped as the input is.
            Vector2 centre = c.finger >= 0 ? c.origin : Vector2(r.x + r.width * 0.4f, r.y + r.height * 0.4f);
            Vector2 knob =
                c.finger >= 0 ? centre + Vector2::ClampMagnitude(c.current - c.origin, radius) : centre;
            list.AddQuad(Rect{centre.x - radius, centre.y - radius, radius * 2, radius * 2},
                         Color(1, 1, 1, 0.35f), ring_.get());
            list.AddQuad(Rect{knob.x - radius * 0.45f, knob.y - radius * 0.45f, radius * 0.9f, radius * 0.9f},
                         Color(1, 1, 1, 0.5f), disc_.get());
        } else if (c.kind == Kind::Button) {
            // The shorter side makes a centred square, so the disc stays round: an area of 130 by
            // 100 gives a disc 100 across, though touches count over the whole area.
            float d = std::min(r.width, r.height);
            Rect square{r.center().x - d * 0.5f, r.center().y - d * 0.5f, d, d};
            list.AddQuad(square, Color(1, 1, 1, c.finger >= 0 ? 0.6f : 0.3f), disc_.get());
        }
    }
}

} // namespace engine
