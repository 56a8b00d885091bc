#pragma once

#include "engine/core/EventList.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/Cursor.h"

#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

// How the game window opens.
struct WindowOptions {
    std::string title = "hunt"; // caption
    int width = 1280;           // size in screen units
    int height = 720;
    bool fullScreen = false;  // start covering the screen
    bool resizable = true;    // the player may resize it
    bool paced = true;        // false: never wait for vsync (frame-rate measurements)
    bool depthBuffer = false; // a depth buffer of its own, so that frames can be drawn straight into it
};

// The game window: an SDL window with an OpenGL ES 3.0 context, and the event pump. At the start of
// each frame it reads the window's events: focus changes raise Application::NotifyFocus, minimising and
// restoring raise NotifyPause(true / false), closing asks Application::Quit(); every event is then
// handed to `events` (the input service listens there). It keeps Screen's size in step with the
// drawable, and applies Screen::fullScreen, the cursor's lock and visibility, and the swap interval
// (vsync when Application::targetFrameRate is -1, none otherwise so the app paces frames itself).
class Window : public Subsystem {
public:
    Window();
    ~Window() override;

    // Before input reads its events.
    int order() const override { return -100; }
    // Reads the window's events and applies the screen and cursor settings.
    void OnFrameBegin() override;

    // Opens the window and its GL context; false (logged) when no video device or context is there.
    bool Open(const WindowOptions& options);
    // Closes the window.
    void Close();
    // True while a window is open.
    bool isOpen() const { return window_ != nullptr; }
    // True when the window has a current GL context to draw with.
    bool hasContext() const { return context_ != nullptr; }
    // True when an Open failed (the renderer then does not try again).
    bool openFailed() const { return openFailed_; }
    // Shows the frame drawn into the window's back buffer.
    void SwapBuffers();
    // True when the window's own frame has a depth buffer.
    bool hasDepthBuffer() const { return depthBits_ > 0; }
    // Size of the drawable in pixels.
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // The SDL window (null when closed).
    SDL_Window* sdlWindow() const { return window_; }

    // Every SDL event read from the window, in order.
    EventList<const SDL_Event&> events;

    // True when a display can be reached: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER is
    // "offscreen" (drawing without a display).
    static bool DisplayAvailable();

private:
    void HandleWindowEvent(const SDL_Event& event);
    void SyncDrawableSize();
    void ApplyPlatformState();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool videoStarted_ = false;
    bool openFailed_ = false;
    bool minimised_ = false;
    bool appliedFullScreen_ = false;
    CursorLockMode appliedLock_ = CursorLockMode::None;
    bool appliedCursorVisible_ = true;
    int appliedSwapInterval_ = -2;
    bool paced_ = true;
    int depthBits_ = 0;
};

} // namespace engine
