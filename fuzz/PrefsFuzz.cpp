// The preference store's reader and writer. The input is read as a store file; what reads
// must encode to a file that reads back to the same values, and encode the same again. The
// input is also read as a list of values to store (key bytes, a type, value bytes), which
// must survive encode and decode exactly: a save never writes what it cannot read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/platform/PlayerPrefs.h"

namespace {
using Values = std::map<std::string, engine::PreferenceStore::Stored>;

void roundTrip(const Values& values, const char* what) {
    const std::string file = engine::PreferenceStore::encode(values);
    Values back;
    std::string error;
    if (!engine::PreferenceStore::decode(file, back, error)) {
        std::fprintf(stderr, "%s: an encoded file does not decode: %s\n", what, error.c_str());
        std::abort();
    }
    if (!engine::PreferenceStore::same(values, back)) {
        std::fprintf(stderr, "%s: values changed through encode and decode\n", what);
        std::abort();
    }
    if (engine::PreferenceStore::encode(back) != file) {
        std::fprintf(stderr, "%s: the same values encode differently\n", what);
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Values read;
    std::string error;
    if (engine::PreferenceStore::decode(std::string(reinterpret_cast<const char*>(data), size), read, error))
        roundTrip(read, "a file that read");
    else if (error.empty())
        std::abort();

    FuzzedDataProvider in(data, size);
    Values made;
    while (in.remaining_bytes() > 0) {
        std::string key = in.ConsumeRandomLengthString(64);
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: made[key] = in.ConsumeIntegral<int32_t>(); break;
            case 1: {
                uint32_t bits = in.ConsumeIntegral<uint32_t>();
                float f;
                std::memcpy(&f, &bits, sizeof f);
                made[key] = f;
                break;
            }
            default: made[key] = in.ConsumeRandomLengthString(256); break;
        }
    }
    roundTrip(made, "values made from the input");
    return 0;
}
