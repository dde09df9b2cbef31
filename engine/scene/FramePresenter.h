// Where a frame meets a screen. A window backend plugs in here: before the frame it turns the
// platform's events into input and picks the frame time; after the frame (everything updated,
// destroyed objects gone) it draws and shows it. Headless runs have none.
#pragma once

namespace engine {

class Runtime;

class FramePresenter {
public:
    virtual ~FramePresenter() = default;
    // Before the clock advances: may set the runtime's frame time and feed input.
    virtual void beforeFrame(Runtime& runtime) = 0;
    // The frame's render phase.
    virtual void present(Runtime& runtime) = 0;
};

}  // namespace engine
