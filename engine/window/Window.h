// The desktop window: an SDL window with an OpenGL 3.3 core context, its size in pixels,
// fullscreen and the swap. Opening fails cleanly (no display, no GL 3.3), so the caller can
// fall back to the headless loop.
#pragma once

#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Ten Days";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` set when there is no display or no suitable GL context.
    bool open(const WindowOptions& options, std::string& error);
    [[nodiscard]] bool isOpen() const { return window_ != nullptr; }

    // The drawable size in pixels (the window's size on screens without scaling).
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Pixels of the drawable per unit of the window's coordinates, which the mouse reports in
    // (the device's pixel ratio in a browser; 1 on most desktops).
    [[nodiscard]] float pointScale() const { return pointScale_; }
    // Re-reads the drawable size after a resize event.
    void refreshSize();
    // The size of a window that is not open, which fingers are measured against (the input's
    // tests run without a display).
    void assumeSize(int width, int height) {
        if (!window_) width_ = width, height_ = height;
    }
    void toggleFullscreen();
    void swap();
    [[nodiscard]] SDL_Window* handle() const { return window_; }

    // True when SDL can reach a display (no window is opened).
    [[nodiscard]] static bool displayPresent();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    float pointScale_ = 1.0f;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size before full screen
};

}  // namespace engine
