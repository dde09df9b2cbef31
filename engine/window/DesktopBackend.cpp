/*
 * Runs the window side of each frame around the game's own update. Before the update, events
 * become input and the clock gets its step; afterwards the sound, the scene cameras, the UI and
 * any minimaps are put out in that order, and the picture is copied from an off-screen framebuffer
 * to the window. Pointer events are matched against the layout built by the previous present,
 * which is what the player was looking at. The framebuffer keeps the last drawn picture for
 * reading back, and the time stamped before the update also serves the pacing wait at the end.
 */
#include "engine/window/DesktopBackend.h"

#include <SDL.h>
#include "engine/window/Gl.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"
#include "engine/packages/MiniMap.h"
#include "engine/platform/Application.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/audio/AudioWorld.h"
#include "engine/window/OpenAlAudio.h"

namespace engine {

namespace {
// Real frame times are held within these bounds: a stall (a scene load, a dragged window)
// must not turn into one huge step.
constexpr double kShortestFrame = 1.0 / 1000.0;
// A two second stall therefore advances the game by 0.1 s.
constexpr double kLongestFrame = 0.1;
constexpr double kDisplayFrame = 1.0 / 60.0;  // the pace when the display gives none
// The map shows the ground a few pixels a metre: a coarse grid draws it as well.
constexpr int kMapGroundSamples = 65;
constexpr float kMapSmallestPixels = 4;  // the map leaves out what it would draw narrower
}  // namespace

DesktopBackend::DesktopBackend() = default;

DesktopBackend::~DesktopBackend() {
    // Another capture may have been set since, and that one must stay.
    if (FrameCapture::current() == this) FrameCapture::setCurrent(nullptr);
    // The audio log owns the sound backend, so it is detached there and not deleted here.
    if (audio_) AudioLog::setBackend(nullptr);
    if (window_.isOpen()) {
        // GL objects can be deleted only while the window and its context exist. Renderbuffer
        // names still at 0 are ignored by GL.
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        GLuint rb[2] = {colour_, depth_};
        glDeleteRenderbuffers(2, rb);
    }
    input_.reset();
    ui_.reset();
    scene_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopBackend::open(const DesktopOptions& options, std::string& error) {
    options_ = options;
    if (!window_.open(options.window, error)) return false;
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    // The renderers need the GL context, so they are set up only after the window has opened.
    if (!scene_->init(error) || !ui_->init(error)) return false;
    input_ = std::make_unique<DesktopInput>(window_);
    if (!options.bindings.empty()) {
        KeyBindings bindings;
        std::string bindingError;
        // A bad bindings file is logged and the input keeps the bindings it had; opening goes on.
        if (bindings.load(options.bindings, bindingError)) input_->setBindings(std::move(bindings));
        else Log::error(bindingError);
    }
    if (options.playerInput) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (options.sound) {
        auto audio = std::make_unique<OpenAlAudio>();
        std::string audioError;
        if (audio->open(audioError)) {
            // The plain pointer is taken before ownership moves to the audio log. It stays null
            // when sound is off or fails to open, so each use checks it.
            audio_ = audio.get();
            AudioLog::setBackend(std::move(audio));
        } else {
            Log::info("The game runs silent: " + audioError);
        }
    }
    FrameCapture::setCurrent(this);
    return true;
}

void DesktopBackend::beforeFrame(Runtime& runtime) {
    // One backend outlives many hosts, so a changed runtime address marks a new one. Clearing
    // clockStarted_ keeps the time between two hosts out of the first step.
    if (&runtime != runtime_) {
        // A new game host: nothing is held in it yet, and nothing of the last one sounds.
        runtime_ = &runtime;
        input_->releaseAll();
        if (audio_) audio_->stopAll();
        clockStarted_ = false;
    }
    input_->beginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (options_.playerInput) {
            input_->handle(e, layout_);
        } else if (e.type == SDL_WINDOWEVENT) {
            // Without player input the events are still drained, and only window events matter, to
            // keep the size current.
            window_.refreshSize();
        }
    }
    if (options_.playerInput) input_->endFrame();

    auto now = std::chrono::steady_clock::now();
    if (options_.realTime) {
        // The first frame has no earlier stamp to measure from and takes 1/60 s.
        double dt = clockStarted_ ? std::chrono::duration<double>(now - lastFrame_).count() : kDisplayFrame;
        runtime.clock().fixedFrameTime = std::clamp(dt, kShortestFrame, kLongestFrame);
        if (frameTimeListener_) frameTimeListener_(runtime.clock().fixedFrameTime);
    }
    // Stamped even when frames keep a fixed time, because present measures its pacing from here.
    lastFrame_ = now;
    clockStarted_ = true;
}

void DesktopBackend::ensureTarget(int width, int height) {
    // Storage is made again only when the size changes; the three GL names are created once and
    // reused.
    if (fbo_ && width == targetWidth_ && height == targetHeight_) return;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    targetWidth_ = width;
    targetHeight_ = height;
}

void DesktopBackend::paintMap(Runtime& runtime, const RenderFrame& frame, MiniMap& map, const Rect& pixels,
                              float scale) {
    Transform* followed = map.followed();
    // Also guards the divisions below against a zero map scale or width.
    if (!followed || map.mapScale <= 0 || pixels.width < 2 || pixels.height < 2) return;
    // The map shows `mapScale` canvas units per world unit, around what it follows.
    float halfWidth = pixels.width / scale / map.mapScale * 0.5f;
    float halfHeight = pixels.height / scale / map.mapScale * 0.5f;
    Vector3 up = Vector3::forward();
    if (map.rotateWithTarget) {
        Vector3 f = followed->forward();
        f.y = 0;
        // A target facing straight up or down has no direction left on the ground; the map then
        // keeps world forward at its top.
        if (f.sqrMagnitude() > 1e-6f) up = f.normalized();
    }
    float height = std::max(map.cameraHeight, 50.0f);
    ViewSetup view = RenderQueue::topDown(followed->position() + Vector3(0, height, 0), up, halfWidth, halfHeight,
                                          height * 2);
    // What would be drawn under a few pixels of the map is left to its markers.
    view.smallestDrawn = kMapSmallestPixels * 2 * halfWidth / pixels.width;
    mapPlan_.shadows = false;
    mapPlan_.groundSamples = kMapGroundSamples;
    // Layout pixels count from the top and GL counts from the bottom: in a 720 high target, a map
    // at y 20 and 200 high starts at 720 - 20 - 200 = 500.
    GLint x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(targetHeight_ - pixels.y - pixels.height);
    glViewport(x, y, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    // A GL clear ignores the viewport, so the scissor is what confines one to the map's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, static_cast<GLsizei>(pixels.width), static_cast<GLsizei>(pixels.height));
    CameraItem camera;
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = {0.18f, 0.42f, 0.62f, 1};
    // Only the lights and settings are copied, so fog can be turned off without changing the frame
    // the main view uses. The objects to draw come from the plan, built from the full frame.
    RenderFrame unfogged;
    unfogged.lights = frame.lights;
    unfogged.settings = frame.settings;
    unfogged.settings.fog = false;
    mapPlan_.build(frame, view, -1, false, nullptr);
    scene_->draw(mapPlan_, unfogged, camera.clearFlags, camera.backgroundColor,
                 static_cast<float>(runtime.clock().unscaledTime));
}

void DesktopBackend::present(Runtime& runtime) {
    if (closed_ || !window_.isOpen()) return;
    // The sound follows every frame, drawn or not.
    if (audio_) audio_->present(AudioWorld::collect(runtime), runtime.clock().unscaledDeltaTime);
    // A window of zero size would break the aspect ratio and the framebuffer storage.
    const int width = std::max(1, window_.width()), height = std::max(1, window_.height());
    Screen::setSize(width, height);
    // With an interval of 3, frames whose count divides by 3 are drawn. The first present is drawn
    // whatever its count, so there is a picture to read back. A skipped frame returns before the
    // swap and the pacing wait.
    if (options_.drawInterval > 1 && drawn_ && runtime.clock().frameCount % options_.drawInterval != 0) {
        layout_.build(runtime, width, height);
        return;
    }
    ensureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    scene_->resetDrawCalls();
    ui_->resetDrawCalls();
    scene_->collectGarbage(runtime.clock().frameCount);

    RenderFrame frame = RenderWorld::collect(runtime);
    // Particles move in game time (a paused game holds them), by the time since they were
    // last drawn; a new scene's clock starts them afresh.
    const double now = runtime.clock().time;
    // Zero on the first draw or when the clock has gone back, otherwise at most a quarter second.
    // Time from skipped frames is included, as particleTime_ moves only when a frame is drawn.
    const double passed = particleTime_ < 0 || now < particleTime_ ? 0.0 : std::min(now - particleTime_, 0.25);
    particles_.update(frame.particles, static_cast<float>(passed));
    particleTime_ = now;
    // A minimap's camera draws into the map, never over the screen.
    std::vector<ObjectHandle> mapCameras;
    for (MiniMap* m : runtime.findObjectsOfType<MiniMap>())
        if (Transform* t = m->mapCamera.get()) mapCameras.push_back(t->gameObject()->handle());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    layout_.build(runtime, width, height);
    for (const CameraItem* seen : FramePlan::camerasSeen(frame, mapCameras)) {
        const CameraItem& camera = *seen;
        // The plan is rebuilt for each camera, so the world canvases below must be drawn with its
        // main view before the next camera replaces it.
        plan_.build(frame, camera, aspect, &particles_);
        scene_->draw(plan_, frame, camera.clearFlags, camera.backgroundColor,
                     static_cast<float>(runtime.clock().unscaledTime));
        ui_->drawWorld(layout_, plan_.main(), width, height);
    }
    if (options_.showShadowMap) scene_->drawShadowMapOverlay(width, height);

    // The UI calls back while drawing, so a map is painted at its own place among the elements. It
    // uses mapPlan_, which leaves plan_ untouched.
    ui_->setMapPainter([&](MiniMap& map, const Rect& pixels, float scale) { paintMap(runtime, frame, map, pixels, scale); });
    ui_->draw(layout_, options_.playerInput ? input_->pointerState() : UiPointerState{}, width, height);
    // The painter holds references to this call's locals and must not outlive it.
    ui_->setMapPainter(nullptr);
    drawCalls_ = scene_->drawCalls() + ui_->drawCalls();

    // The copy leaves the picture in the off-screen framebuffer, where lastFrame can read it; the
    // window's back buffer is not dependable after a swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.swap();
    drawn_ = true;

    if (options_.paced) {
        // With a fixed frame time the frames keep to it; a person's frames keep to the display.
        double target = options_.realTime ? kDisplayFrame : runtime.clock().fixedFrameTime;
        // Time spent counts from beforeFrame, so it includes the game's update: 10 ms used of a
        // 16.7 ms target leaves a 6.7 ms sleep. A frame already over its target does not wait.
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - lastFrame_).count();
        if (spent < target) std::this_thread::sleep_for(std::chrono::duration<double>(target - spent));
    }
}

PixelImage DesktopBackend::lastFrame() {
    PixelImage image;
    // An empty image tells the caller that nothing has been drawn.
    if (!drawn_ || !fbo_) return image;
    image.width = targetWidth_;
    image.height = targetHeight_;
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    std::vector<uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's rows start at the bottom.
    const size_t stride = static_cast<size_t>(image.width) * 4;
    // The top row of the image comes from the last GL row: for a height of 720, row 0 copies row
    // 719.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(image.height - 1 - y) * stride, stride,
                    image.rgba.data() + static_cast<size_t>(y) * stride);
    // Blending can leave any alpha in the target, so the picture is made fully opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool DesktopBackend::writePng(const std::filesystem::path& file, std::string& error) {
    PixelImage image = lastFrame();
    if (image.rgba.empty()) {
        error = "no frame has been drawn yet";
        return false;
    }
    return PngFile::write(file, image, error);
}

}  // namespace engine
