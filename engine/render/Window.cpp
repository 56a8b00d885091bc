/*
 * Opens an SDL window with an OpenGL ES context and keeps it in step with the engine's Screen,
 * Cursor and Application settings. Each frame OnFrameBegin drains the event queue, turns window
 * events into Application calls, passes every event to the listeners, then syncs the size and
 * applies changed settings. The applied fields remember what SDL was last told, so its setters run
 * only on a change. Open and Close share the window, context and video flags, which lets Close
 * undo an opening that stopped halfway.
 */
#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlDriverScope.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {

Window::Window() = default;

Window::~Window() {
    Close();
}

bool Window::DisplayAvailable() {
    // A variable that is set but empty counts as missing.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && v[0] != '\0';
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && std::strcmp(driver, "offscreen") == 0) {
        return true;
    }
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

bool Window::Open(const WindowOptions& options) {
    // A second Open changes nothing and ignores the new options.
    if (isOpen()) {
        return hasContext();
    }
    GlDriverScope driver;
    auto fail = [this](const char* what) {
        // The SDL error is logged before Close, whose own SDL calls could replace it. Close then
        // releases whatever had been made so far.
        Log::Warningf("window: {}: {}", what, SDL_GetError());
        openFailed_ = true;
        Close();
        return false;
    };
    if (!videoStarted_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return fail("no video device");
        }
        videoStarted_ = true;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into the renderer's own frame buffer, where the window's needs no depth; a window
    // drawn into straight needs it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBuffer ? 24 : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Sizes below 1 are raised to 1.
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (window_ == nullptr) {
        return fail("cannot open a window");
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        return fail("cannot make an OpenGL ES 3.0 context");
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    depthBits_ = 0;
    // The requested depth is only a wish; this asks what the current context really has, which is
    // why it follows MakeCurrent. hasDepthBuffer relies on the answer, and a failed query counts
    // as none.
    if (options.depthBuffer && SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits_) != 0) {
        depthBits_ = 0;
    }
    openFailed_ = false;
    // Recorded together with Screen's flag below, so that ApplyPlatformState sees no difference
    // and doesn't switch the mode again.
    appliedFullScreen_ = options.fullScreen;
    paced_ = options.paced;
    Screen::SetFullScreen(options.fullScreen);
    SyncDrawableSize();
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        Screen::SetDpi(dpi);
    }
    ApplyPlatformState();
    Log::Infof("window: {}x{} on the '{}' video driver", drawableWidth_, drawableHeight_,
               SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "?");
    return true;
}

// Releases in reverse order of creation: the context, then its window, then the video subsystem.
// Each handle is cleared once released, so calling this twice, or after a partial Open, does
// nothing more.
void Window::Close() {
    GlDriverScope driver;
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // SDL counts subsystem starts, so the quit must match the one start made in Open.
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

void Window::SyncDrawableSize() {
    if (window_ == nullptr) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Empty sizes are ignored, keeping the last usable one. Screen is compared too, so a size
    // changed there by other code is set back to the drawable's.
    if (w > 0 && h > 0 &&
        (w != drawableWidth_ || h != drawableHeight_ || w != Screen::width() || h != Screen::height())) {
        drawableWidth_ = w;
        drawableHeight_ = h;
        Screen::SetSize(w, h);
    }
}

void Window::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        Application::NotifyFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Application::NotifyFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs the notifications: one pause per minimising, and a resume only after a
        // pause.
        if (!minimised_) {
            minimised_ = true;
            Application::NotifyPause(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so both events can end the pause. Maximising a
    // window that was visible notifies nobody.
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (minimised_) {
            minimised_ = false;
            Application::NotifyPause(false);
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // One resize can bring both events; the second finds the size unchanged and does nothing.
    case SDL_WINDOWEVENT_RESIZED:
        SyncDrawableSize();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Application::Quit();
        break;
    default:
        break;
    }
}

void Window::ApplyPlatformState() {
    if (window_ == nullptr) {
        return;
    }
    bool full = Screen::fullScreen();
    if (full != appliedFullScreen_) {
        if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warningf("window: cannot change full screen: {}", SDL_GetError());
        }
        // Recorded even if the switch failed, so the warning appears once per requested change and
        // not every frame.
        appliedFullScreen_ = full;
        SyncDrawableSize();
    }
    CursorLockMode lock = Cursor::lockState();
    if (lock != appliedLock_) {
        // Locked hides the pointer and reports relative motion as well as grabbing; any other mode
        // but None only grabs.
        SDL_SetRelativeMouseMode(lock == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowGrab(window_, lock == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
        appliedLock_ = lock;
    }
    bool visible = Cursor::visible();
    if (visible != appliedCursorVisible_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
        appliedCursorVisible_ = visible;
    }
    // Waits for vsync only when the window is paced and no frame rate is asked for. A target of 60
    // gives 0, leaving the pacing to the application; a target of 0 counts as no target.
    int interval = (paced_ && Application::targetFrameRate() <= 0) ? 1 : 0;
    if (interval != appliedSwapInterval_ && context_ != nullptr) {
        SDL_GL_SetSwapInterval(interval);
        appliedSwapInterval_ = interval;
    }
}

void Window::OnFrameBegin() {
    if (window_ == nullptr) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        if (e.type == SDL_QUIT) {
            Application::Quit();
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
            // The window's own handling comes first, so listeners see the updated size and focus
            // state.
            HandleWindowEvent(e);
        }
        // Events that belong to other windows reach the listeners as well.
        events.Invoke(e);
    }
    // Runs even without a resize event, to catch a changed drawable or Screen size before the
    // frame is drawn.
    SyncDrawableSize();
    ApplyPlatformState();
}

void Window::SwapBuffers() {
    if (window_ != nullptr && context_ != nullptr) {
        GlDriverScope driver;
        SDL_GL_SwapWindow(window_);
    }
}

} // namespace engine
