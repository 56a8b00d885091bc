/*
 * Turns window events, on-screen controls and scripted input into one fixed state per frame.
 * HandleEvent and the setters mostly write pending state, such as device flags, summed mouse
 * movement and finger records; OnFrameBegin then latches the keys, derives buttons and axes from
 * them and publishes the touches. The down and up queries compare a stamped frame number with the
 * current one. The order inside OnFrameBegin matters, because buttons and axes read keys that must
 * already be latched.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How many axis units one pixel of mouse movement and one wheel notch make.
constexpr float kMouseAxisPerPixel = 0.1f;
// With these factors 20 pixels of movement read as 2.0 and three notches as 0.3.
constexpr float kScrollAxisPerNotch = 0.1f;

// Letters, digits and function keys are mapped by offset, which needs KeyCode to list each of
// these runs without gaps and in SDL's order: SDLK_c is A + 2, which is C. Keys without a
// counterpart give None, and HandleEvent drops them.
KeyCode FromSdl(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    }
    if (sym >= SDLK_0 && sym <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
    }
    switch (sym) {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // the phone's back key
        return KeyCode::Escape;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    default:
        return KeyCode::None;
    }
}

KeyCode MouseKey(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT:
        return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE:
        return KeyCode::Mouse2;
    default:
        return KeyCode::None;
    }
}

// The desktop mapping of the virtual buttons.
struct ButtonMapping {
    const char* button;
    KeyCode keys[2];
};
constexpr ButtonMapping kButtonMappings[] = {
    {"Fire1", {KeyCode::Mouse0, KeyCode::LeftControl}},
    {"Fire2", {KeyCode::Mouse1, KeyCode::None}},
    {"Aim", {KeyCode::Mouse1, KeyCode::None}},
    {"Jump", {KeyCode::Space, KeyCode::None}},
    {"Reload", {KeyCode::R, KeyCode::None}},
};

// Opposite directions cancel: both held give 1 - 1 = 0.
float Digital(bool plus, bool minus) {
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

} // namespace

InputSystem::InputSystem() {
    for (const auto& m : kButtonMappings) {
        // Created up front, because OnFrameBegin latches only the buttons already in the map.
        ButtonSwitch(m.button);
    }
}
InputSystem::~InputSystem() = default;

int InputSystem::frame() const {
    return Time::frameCount();
}

// Merges the sources into one held state and stamps the frame number when it changes, so down and
// up need no resetting: they stop matching as the frame count moves on. A second source joining a
// held switch makes no new down, and the switch goes up only once all have let go.
void InputSystem::Latch(Switch& s, bool deviceHeld, bool deviceTransient, int frameNumber) {
    // A press released again before the frame began is latched for this one frame: it reads held
    // and down now and up in the next frame, so a quick click or tap on a slow frame still acts.
    bool held = deviceHeld || deviceTransient || s.virtualHeld || s.scripted;
    if (held && !s.held) {
        s.downFrame = frameNumber;
    } else if (!held && s.held) {
        s.upFrame = frameNumber;
    }
    s.held = held;
    // Counted after `held` is set, so a press of 2 frames reads held in two frames: 2 goes to 1,
    // then to 0 with `scripted` cleared, and the third frame sees the release. A count of 0 is
    // skipped and means held until told otherwise.
    if (s.scripted && s.releaseIn > 0 && --s.releaseIn == 0) {
        s.scripted = false; // released at the next frame
    }
}

void InputSystem::OnFrameBegin() {
    int f = frame();
    for (auto& key : keys_) {
        Latch(key, key.hardware, key.transient, f);
    }
    for (auto& [name, button] : buttons_) {
        bool device = false;
        bool transient = false;
        for (const auto& m : kButtonMappings) {
            if (name == m.button) {
                for (KeyCode k : m.keys) {
                    if (k != KeyCode::None) {
                        const Switch& key = keys_[static_cast<std::size_t>(k)];
                        // Reads the latched key rather than the device flag, so a scripted key
                        // press also works the buttons mapped to it.
                        device |= key.held;
                        transient |= key.downFrame == f;
                    }
                }
            }
        }
        Latch(button, device, transient && !device, f);
    }
    for (auto& key : keys_) {
        key.transient = false;
    }

    frameMouseDelta_ = pendingMouseDelta_;
    pendingMouseDelta_ = {};
    frameScroll_ = {0.0f, pendingScroll_};
    pendingScroll_ = 0.0f;

    auto keyHeld = [this](KeyCode k) { return keys_[static_cast<std::size_t>(k)].held; };
    auto hardwareAxis = [&](const std::string& name) -> float {
        if (name == "Horizontal") {
            return Digital(keyHeld(KeyCode::D) || keyHeld(KeyCode::RightArrow),
                           keyHeld(KeyCode::A) || keyHeld(KeyCode::LeftArrow));
        }
        if (name == "Vertical") {
            return Digital(keyHeld(KeyCode::W) || keyHeld(KeyCode::UpArrow),
                           keyHeld(KeyCode::S) || keyHeld(KeyCode::DownArrow));
        }
        if (name == "Mouse X") {
            return frameMouseDelta_.x * kMouseAxisPerPixel;
        }
        if (name == "Mouse Y") {
            return frameMouseDelta_.y * kMouseAxisPerPixel;
        }
        if (name == "Mouse ScrollWheel") {
            return frameScroll_.y * kScrollAxisPerNotch;
        }
        return 0.0f;
    };
    // Makes sure the built-in axes exist, since the loop below fills only entries present in the
    // map.
    for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel"}) {
        AxisFor(name);
    }
    for (auto& [name, axis] : axes_) {
        float device = hardwareAxis(name);
        // A scripted value wins even when it is 0. Otherwise a nonzero device value beats the
        // on-screen one: with D held and a joystick at -0.5, "Horizontal" reads 1.
        if (axis.hasScripted) {
            axis.value = axis.scripted;
        } else if (device != 0.0f) {
            axis.value = device;
        } else {
            axis.value = axis.virtualValue;
        }
    }

    // Touches: a finger that ended last frame is gone; the others move on from Began.
    touches_.clear();
    std::erase_if(fingers_, [](const Finger& f) { return f.ending; });
    for (auto& finger : fingers_) {
        // The copy is published before the record is changed, so readers see this frame's phase
        // while the record is already being set up for the next.
        touches_.push_back(finger.touch);
        if (finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled) {
            // The record stays until the next frame begins; a new touch with the same id gets a
            // record of its own meanwhile, as HandleEvent passes over ending ones.
            finger.ending = true;
            continue;
        }
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = {};
        // With releaseIn 1 the tap is published as Began in this frame and as Ended in the next.
        // Device fingers carry 0 and do not count down.
        if (finger.releaseIn > 0 && --finger.releaseIn == 0) {
            finger.touch.phase = TouchPhase::Ended; // a scripted tap lifts at the next frame
        }
    }
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat != 0) {
            break;
        }
        KeyCode k = FromSdl(e.key.keysym.sym);
        if (k == KeyCode::None) {
            break;
        }
        Switch& s = keys_[static_cast<std::size_t>(k)];
        bool down = e.type == SDL_KEYDOWN;
        // `held` still shows the last latched frame, so `hardware` set with `held` clear means
        // that no frame has seen this press yet.
        if (!down && s.hardware && !s.held) {
            s.transient = true; // pressed and released between two frames
        }
        s.hardware = down;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) {
            break; // touches arrive as finger events
        }
        KeyCode k = MouseKey(e.button.button);
        if (k == KeyCode::None) {
            break;
        }
        Switch& s = keys_[static_cast<std::size_t>(k)];
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (!down && s.hardware && !s.held) {
            s.transient = true;
        }
        s.hardware = down;
        // SDL counts y downwards from the top, so it is flipped: on a screen 720 pixels high, y =
        // 100 becomes 620.
        mousePosition_ = {static_cast<float>(e.button.x), static_cast<float>(Screen::height() - e.button.y)};
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        mousePosition_ = {static_cast<float>(e.motion.x), static_cast<float>(Screen::height() - e.motion.y)};
        pendingMouseDelta_ += Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel));
        break;
    case SDL_MOUSEWHEEL:
        pendingScroll_ += static_cast<float>(e.wheel.y);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions from the top left; they become pixels from the
        // bottom left, so (0.5, 0.25) on a 1000 by 800 screen is (500, 600).
        Vector2 pos{e.tfinger.x * static_cast<float>(Screen::width()),
                    (1.0f - e.tfinger.y) * static_cast<float>(Screen::height())};
        int id = static_cast<int>(e.tfinger.fingerId);
        auto it = std::find_if(fingers_.begin(), fingers_.end(),
                               [id](const Finger& f) { return f.touch.fingerId == id && !f.ending; });
        // Motion or a lift from a finger not on record also makes a record, so `it` is valid
        // below.
        if (e.type == SDL_FINGERDOWN || it == fingers_.end()) {
            Finger f;
            f.touch.fingerId = id;
            f.touch.position = pos;
            f.touch.phase = TouchPhase::Began;
            fingers_.push_back(f);
            it = fingers_.end() - 1;
        }
        if (e.type == SDL_FINGERMOTION) {
            // Needs the old position, which is why `position` is updated last. Several moves
            // between frames add up: x going from 10 to 14 and then to 20 gives 4 + 6 = 10.
            it->touch.deltaPosition += pos - it->touch.position;
            // A finger that no frame has published yet stays Began when it moves, so that its
            // start is not hidden from readers.
            if (it->touch.phase != TouchPhase::Began) {
                it->touch.phase = TouchPhase::Moved;
            }
        } else if (e.type == SDL_FINGERUP) {
            it->touch.phase = TouchPhase::Ended;
        }
        it->touch.position = pos;
        break;
    }
    default:
        break;
    }
}

InputSystem::Switch& InputSystem::ButtonSwitch(std::string_view name) {
    auto it = buttons_.find(std::string(name));
    if (it == buttons_.end()) {
        it = buttons_.emplace(std::string(name), Switch{}).first;
    }
    return it->second;
}

const InputSystem::Switch* InputSystem::FindButton(std::string_view name) const {
    auto it = buttons_.find(std::string(name));
    return it == buttons_.end() ? nullptr : &it->second;
}

InputSystem::AxisState& InputSystem::AxisFor(std::string_view name) {
    auto it = axes_.find(std::string(name));
    if (it == axes_.end()) {
        it = axes_.emplace(std::string(name), AxisState{}).first;
    }
    return it->second;
}

float InputSystem::Axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second.value;
}

bool InputSystem::Button(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s != nullptr && s->held;
}

bool InputSystem::ButtonDown(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s != nullptr && s->downFrame == frame();
}

bool InputSystem::ButtonUp(std::string_view name) const {
    const Switch* s = FindButton(name);
    return s != nullptr && s->upFrame == frame();
}

bool InputSystem::Key(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count && keys_[static_cast<std::size_t>(key)].held;
}

bool InputSystem::KeyDown(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count &&
           keys_[static_cast<std::size_t>(key)].downFrame == frame();
}

bool InputSystem::KeyUp(KeyCode key) const {
    return key != KeyCode::None && key < KeyCode::Count &&
           keys_[static_cast<std::size_t>(key)].upFrame == frame();
}

// Looks at keys and mouse buttons only; a virtual button pressed on screen or by a script is kept
// in buttons_ and does not count.
bool InputSystem::AnyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Switch& s) { return s.held; });
}

bool InputSystem::AnyKeyDown() const {
    int f = frame();
    return std::any_of(keys_.begin(), keys_.end(), [f](const Switch& s) { return s.downFrame == f; });
}

void InputSystem::SetVirtualAxis(std::string_view name, float value) {
    AxisFor(name).virtualValue = value;
}

void InputSystem::SetVirtualButton(std::string_view name, bool pressed) {
    ButtonSwitch(name).virtualHeld = pressed;
}

void InputSystem::SimulateAxis(std::string_view name, float value) {
    AxisState& a = AxisFor(name);
    a.scripted = value;
    a.hasScripted = true;
}

void InputSystem::ClearSimulatedAxis(std::string_view name) {
    AxisState& a = AxisFor(name);
    a.scripted = 0.0f;
    a.hasScripted = false;
}

void InputSystem::SimulateButton(std::string_view name, bool held, int frames) {
    Switch& s = ButtonSwitch(name);
    s.scripted = held;
    s.releaseIn = held ? std::max(0, frames) : 0;
}

void InputSystem::SimulateKey(KeyCode key, bool held, int frames) {
    if (key == KeyCode::None || key >= KeyCode::Count) {
        return;
    }
    Switch& s = keys_[static_cast<std::size_t>(key)];
    s.scripted = held;
    s.releaseIn = held ? std::max(0, frames) : 0;
}

// Changes the position at once and the mouse axes in the next frame, while SetMousePosition
// changes only the position.
void InputSystem::MoveMouse(const Vector2& delta) {
    pendingMouseDelta_ += delta;
    mousePosition_ += delta;
}

void InputSystem::Tap(const Vector2& position, int frames) {
    static int nextScriptedFinger = 1000;
    Finger f;
    f.touch.fingerId = nextScriptedFinger++;
    f.touch.position = position;
    f.touch.phase = TouchPhase::Began;
    // At least 1, as 0 would start no countdown and the finger would never lift.
    f.releaseIn = std::max(1, frames);
    fingers_.push_back(f);
}

// Clears the sources but leaves `held` and the frame stamps, so a switch that was held passes
// through Latch once more and reports its release in the next frame. Axis values, by contrast,
// read 0 at once.
void InputSystem::ResetAll() {
    for (auto& k : keys_) {
        k.hardware = k.virtualHeld = k.scripted = false;
        k.releaseIn = 0;
    }
    for (auto& [name, b] : buttons_) {
        b.hardware = b.virtualHeld = b.scripted = false;
        b.releaseIn = 0;
    }
    for (auto& [name, a] : axes_) {
        a = AxisState{};
    }
    fingers_.clear();
    pendingMouseDelta_ = {};
    pendingScroll_ = 0.0f;
}

} // namespace engine
