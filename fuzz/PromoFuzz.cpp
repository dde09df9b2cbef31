// The cross promotion's downloaded data: the bytes are read as a descriptor and decoded as
// an icon, as the handler does with what a server sends. A refusal must say why; nothing may
// crash, hang or leak, and a descriptor that reads holds only what it counts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzHost.h"
#include "engine/ui/Sprite.h"
#include "monetization/Cross_Promo_Handler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::clearLines();  // a refused descriptor logs a line; the record is not a leak
    std::string why;
    auto descriptor = Cross_Promo_Handler::parseResponse(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    if (!descriptor && why.empty()) {
        std::fprintf(stderr, "a descriptor was refused without a reason\n");
        std::abort();
    }
    if (descriptor && descriptor->AppsCount != static_cast<int32_t>(descriptor->Items.size())) {
        std::fprintf(stderr, "a descriptor counts %d apps but holds %zu\n", descriptor->AppsCount, descriptor->Items.size());
        std::abort();
    }
    std::string error;
    auto icon = engine::Sprite::fromBytes("icon", std::vector<uint8_t>(data, data + size), error);
    if (icon && icon->pixels.size() != static_cast<size_t>(icon->width) * static_cast<size_t>(icon->height) * 4) {
        std::fprintf(stderr, "an icon's pixels do not match its size\n");
        std::abort();
    }
    if (!icon && error.empty()) std::abort();
    return 0;
}
