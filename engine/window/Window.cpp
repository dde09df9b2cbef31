/*
 * Opens and closes an SDL window with its OpenGL context and keeps the size figures that the rest
 * of the program reads. A successful open leaves the context current and the size already read; a
 * failed one undoes its own steps, leaving both handles null. Resizing and the full-screen toggle
 * go through refreshSize, which updates pixel size and point scale together. Without a window,
 * refreshSize, toggleFullscreen and swap do nothing.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include "engine/window/Gl.h"

#include <cstdlib>

namespace engine {

// The context goes before the window it was made for. With both handles null, as after a failed
// open, the video subsystem is left alone, because open has already released it.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::displayPresent() {
    // SDL would try every video driver; without a display variable there is nothing to find,
    // and the dummy driver is no display at all.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    // Checked first, so a forced dummy driver wins even when a display variable is set. Variables
    // that are set but empty count as unset below.
    if (forced && std::string(forced) == "dummy") return false;
    return (x && *x) || (wayland && *wayland);
}

bool Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL 2 on the page's canvas, at the device's pixel ratio, sized by the page's style.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    const Uint32 platformFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    const Uint32 platformFlags = 0;
#endif
    // SDL applies GL attributes when it creates the window and context, so they must all be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | platformFlags;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    fullscreen_ = options.fullscreen;
    windowedWidth_ = options.width;
    windowedHeight_ = options.height;
    refreshSize();
    return true;
}

void Window::refreshSize() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    int points = 0, unused = 0;
    SDL_GetWindowSize(window_, &points, &unused);
    // For example, 2560 pixels across 1280 points give 2.0; a zero width on either side gives 1.0,
    // avoiding a division by zero.
    pointScale_ = points > 0 && width_ > 0 ? static_cast<float>(width_) / static_cast<float>(points) : 1.0f;
}

void Window::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    // The flag is already flipped, so this runs on the way into full screen, while the window
    // still reports its windowed size.
    if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Back from full screen the window has its earlier size, also where no window manager
    // restores it.
    if (!fullscreen_ && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    refreshSize();
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
