#pragma once
// GameWindow: the game's window and its OpenGL ES 3.0 context (SDL2).
//
// Depends on SDL2's video subsystem and an OpenGL ES 3.0 driver (EGL or GLX; under Xvfb or
// SDL's "offscreen" driver Mesa's software renderer serves). One code path for desktop,
// phones and the web. The window is resizable and high-DPI aware: sizes in pixels are the
// drawable's (what OpenGL draws into), which a high-density screen makes larger than the
// window's own units. Swaps wait for the display (vsync) when the driver offers it; the
// frame loop caps the rate as well, for displays that do not.
// PumpEvents drains SDL's queue once a frame: every event goes to the input backend; the
// window itself handles resizing, focus, F11 and Alt+Enter (fullscreen on and off) and F3
// (the overlay switch it reports). What it cannot do: several windows, exclusive video
// modes (fullscreen is the desktop's size), a safe area (SDL 2 reports none).

#include "platform/render/GlesGraphicsDevice.h"

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Crashmoor {

class SdlInputBackend;

struct WindowOptions {
    std::string title = "Crashmoor";
    int width = 1280;  // window units
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;
    // Where linked shader programs are kept between launches (ProgramCache.h); empty: nowhere.
    std::filesystem::path programCacheFolder = ProgramCache::DefaultFolder();
};

class GameWindow {
public:
    // The window, or null with the reason in `error` (no display, no OpenGL ES 3.0).
    static std::unique_ptr<GameWindow> Open(const WindowOptions& options, std::string& error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Drains SDL's events into `input` (may be null) and the window's own handling.
    void PumpEvents(SdlInputBackend* input);
    void Swap();
    void ToggleFullscreen();

    bool Focused() const { return _focused; }
    bool Fullscreen() const { return _fullscreen; }
    int DrawableWidth() const { return _drawableWidth; }
    int DrawableHeight() const { return _drawableHeight; }
    // Drawable pixels per window unit (2 on a typical high-density screen).
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // True once after each F3 press.
    bool TakeOverlayToggle();
    GraphicsDevice& Device() { return *_device; }
    const std::string& DriverDescription() const { return _description; }

private:
    GameWindow() = default;
    void HandleWindowEvent(const SDL_Event& event, SdlInputBackend* input);
    void RefreshSize(SdlInputBackend* input);

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlesGraphicsDevice> _device;
    bool _focused = true;
    bool _fullscreen = false;
    bool _overlayToggle = false;
    int _drawableWidth = 1;
    int _drawableHeight = 1;
    float _pixelsPerUnit = 1.0f;
    std::string _description;
};

} // namespace Crashmoor
