// Scene files: any bytes are loaded as a scene of the real game (its templates and assets at
// hand); a scene that loads runs two frames. A refusal must say why; nothing may crash, hang
// or leak.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzHost.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto host = fuzz::freshHost();
    std::string error;
    auto scene = host->content().loadSceneText("Fuzz", text, "fuzz.json", error);
    if (!scene) {
        if (error.empty()) {
            std::fprintf(stderr, "a scene was refused without a reason\n");
            std::abort();
        }
        return 0;
    }
    engine::Runtime& rt = host->runtime();
    rt.setScene(std::move(scene));
    rt.frame();
    rt.frame();
    return 0;
}
