// `screenshot FILE`: the last frame a window drew, as a PNG. Only window runs draw frames.
#include "engine/console/CommandInterpreter.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/render/FrameCapture.h"

namespace engine {
namespace {
void screenshotCommand(CommandInterpreter&, TokenStream& in) {
    std::string file = in.name("a file name for the picture");
    in.expectEnd();
    FrameCapture* capture = FrameCapture::current();
    if (!capture)
        throw ScriptError::malformed("'screenshot' is not available: a headless run draws no frames (run with --window)");
    std::string error;
    if (!capture->writePng(file, error)) throw ScriptError::failed(error);
}

const bool registered = ConsoleRegistry::addCommand("screenshot", screenshotCommand);
}  // namespace
}  // namespace engine
