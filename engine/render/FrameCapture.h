// The last frame a window drew, for the console's `screenshot FILE`. A window backend makes
// itself the current capture while it is open; headless runs have none, so a screenshot
// there is "not available".
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    // Writes the last drawn frame as a PNG; false with `error` set when it cannot.
    virtual bool writePng(const std::filesystem::path& file, std::string& error) = 0;

    [[nodiscard]] static FrameCapture* current();
    static void setCurrent(FrameCapture* capture);
};

}  // namespace engine
