// The desktop game: one window that every frame of the running game is drawn to. Before a
// frame it turns the window's events into input (when it plays for a person) and picks the
// frame time; after it, it draws the frame's cameras and the UI into an off-screen picture,
// shows it, and keeps it for screenshots. One backend serves one game host after another
// (a script run makes a host per file).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/FrameCapture.h"
#include "engine/render/PngFile.h"
#include "engine/render/FramePlan.h"
#include "engine/render/ParticleField.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/FramePresenter.h"
#include "engine/ui/UILayout.h"
#include "engine/window/DesktopInput.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/UiRenderer.h"
#include "engine/window/Window.h"

namespace engine {

class OpenAlAudio;

struct DesktopOptions {
    WindowOptions window;
    // A person plays: the window's input drives the game and frames take real time. Off for
    // scripts, whose input is the script's and whose frames keep the fixed frame time.
    bool playerInput = true;
    // Frames take the real time that passed; off keeps the runtime's fixed frame time (a
    // script, a test pressing through the game with real events).
    bool realTime = true;
    // Frames are spread out to real time (the frame time, or the display's rate); off draws
    // as fast as it can.
    bool paced = true;
    bool sound = true;
    // Draws one frame in this many; the UI is laid out every frame all the same, so pointers
    // hit what the game shows. For long automatic runs under a software renderer.
    int drawInterval = 1;
    std::filesystem::path bindings;  // the key bindings file (content/input.json)
    // Shows the sun's shadow map in the lower left corner (for looking at how it fits the view).
    bool showShadowMap = false;
};

class DesktopBackend final : public FramePresenter, public FrameCapture {
public:
    DesktopBackend();
    ~DesktopBackend() override;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // False with `error` set when no window opens (no display, no OpenGL 3.3).
    bool open(const DesktopOptions& options, std::string& error);

    void beforeFrame(Runtime& runtime) override;
    void present(Runtime& runtime) override;
    bool writePng(const std::filesystem::path& file, std::string& error) override;

    // Hears each real frame time as the frame takes it (a session recorder keeps them, so a
    // replay runs the same steps).
    void setFrameTimeListener(std::function<void(double)> listener) { frameTimeListener_ = std::move(listener); }

    // The window was closed.
    [[nodiscard]] bool closed() const { return closed_; }
    [[nodiscard]] const UILayout& layout() const { return layout_; }
    [[nodiscard]] Window& window() { return window_; }
    // The last drawn frame, read back.
    [[nodiscard]] PixelImage lastFrame();
    // Draw calls of the last frame (scene and UI).
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    // What the last frame's scene passes submitted (shadow map, views, particles, map).
    [[nodiscard]] const DrawStats& sceneSubmitted() const { return scene_->submitted(); }
    void setShowShadowMap(bool on) { options_.showShadowMap = on; }

private:
    void ensureTarget(int width, int height);
    void paintMap(Runtime& runtime, const RenderFrame& frame, MiniMap& map, const Rect& pixels, float scale);

    DesktopOptions options_;
    Window window_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<DesktopInput> input_;
    OpenAlAudio* audio_ = nullptr;  // owned by the audio log while open
    FramePlan plan_, mapPlan_;
    ParticleField particles_;
    double particleTime_ = -1;  // the game time the particles were last stepped to
    UILayout layout_;
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool drawn_ = false;
    bool closed_ = false;
    int drawCalls_ = 0;
    const Runtime* runtime_ = nullptr;
    std::chrono::steady_clock::time_point lastFrame_;
    bool clockStarted_ = false;
    std::function<void(double)> frameTimeListener_;
};

}  // namespace engine
