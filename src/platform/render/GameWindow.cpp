/*
 * Opens an SDL window with an OpenGL ES 3.0 context and a graphics device, tracks its size in
 * pixels, and turns SDL's event queue into window state and input. Open comes first, since the
 * other methods work on the window it made. PumpEvents hands events to the input backend before
 * acting on them itself, and Swap shows the drawn picture.
 */
#include "platform/render/GameWindow.h"

#include "platform/core/Log.h"
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>

namespace Crashmoor {

// Returns null with the reason in error when video, the window or the context fails; missing
// controllers are only logged.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Game controllers are optional: a machine without them still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info(std::string("no game controllers: ") + SDL_GetError());
    // SDL reads these attributes while creating the window and context, so they must be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the scene has its own depth buffer
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!options.visible) flags |= SDL_WINDOW_HIDDEN;
    // Owns each handle as soon as it exists, so an early return below frees what was made so far
    // through the destructor.
    std::unique_ptr<GameWindow> w(new GameWindow());
    w->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval applies to the current context, so this must come first.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // A driver may refuse vsync; swaps then happen without waiting.
    if (options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    w->_fullscreen = options.fullscreen;
    w->_device = std::make_unique<GlesGraphicsDevice>(ProgramCache(options.programCacheFolder));
    w->_description = GlesGraphicsDevice::VersionString() + " (" + SDL_GetCurrentVideoDriver() + ")";
    w->RefreshSize(nullptr);
    Log::Info("window " + std::to_string(w->_drawableWidth) + "x" + std::to_string(w->_drawableHeight) + ", " + w->_description +
              ", " + std::to_string(w->_device->ProgramBinaryFormats()) + " program binary formats");
    return w;
}

// Either handle may be null when Open gave up half way.
GameWindow::~GameWindow() {
    _device.reset(); // GPU objects go while the context is still current
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    // SDL's video stays up until the process ends: shutting it down unloads the OpenGL
    // driver, and a driver unloaded mid-run is what some drivers handle worst (and what
    // leak checkers cannot name). A later window reuses it.
}

// Window units and pixels differ on high-density screens: a window 1280 units wide with 2560
// drawable pixels gives 2.0 pixels per unit. Sizes of zero become 1 pixel, and a zero width gives
// a scale of 1.
void GameWindow::RefreshSize(SdlInputBackend* input) {
    int w = 1, h = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    _drawableWidth = dw > 0 ? dw : 1;
    _drawableHeight = dh > 0 ? dh : 1;
    _pixelsPerUnit = w > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(w) : 1.0f;
    if (input) input->SetWindowSize(w, h, _pixelsPerUnit);
}

void GameWindow::ToggleFullscreen() {
    _fullscreen = !_fullscreen;
    SDL_SetWindowFullscreen(_window, _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Reading clears the flag, so several F3 presses between two calls count as one.
bool GameWindow::TakeOverlayToggle() {
    const bool t = _overlayToggle;
    _overlayToggle = false;
    return t;
}

void GameWindow::HandleWindowEvent(const SDL_Event& e, SdlInputBackend* input) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: RefreshSize(input); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: _focused = false; break;
    // A restored window need not have the keyboard, so SDL is asked.
    case SDL_WINDOWEVENT_RESTORED: _focused = (SDL_GetWindowFlags(_window) & SDL_WINDOW_INPUT_FOCUS) != 0; break;
    default: break;
    }
}

void GameWindow::PumpEvents(SdlInputBackend* input) {
    // Open had no backend to tell, so this gives it the size before its first event.
    if (input) RefreshSize(input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (input) input->HandleEvent(e);
        if (e.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(e, input);
        } else if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            // Key repeats are filtered out above, so holding F11 toggles once.
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) ToggleFullscreen();
            if (k == SDLK_F3) _overlayToggle = true;
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            _focused = false;
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            _focused = true;
        }
    }
}

void GameWindow::Swap() { SDL_GL_SwapWindow(_window); }

} // namespace Crashmoor
