// Writes the game's sound set into a folder (content/sounds): one WAV file per clip, made the
// same on every run. Usage: soundgen FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/audio/WavFile.h"
#include "tools/soundgen/Dsp.h"
#include "tools/soundgen/SoundSet.h"

// Renders, encodes and writes one recipe at a time, stopping at the first reported failure with
// earlier clips left in the folder. Exits 2 on a wrong argument count, 1 on a folder or write
// error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // With ec passed, failure is reported there instead of thrown; a folder that already exists is
    // no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::cerr << folder.string() << ": cannot be made: " << ec.message() << "\n";
        return 1;
    }
    uintmax_t total = 0;
    for (const auto& recipe : soundgen::soundSet()) {
        const std::string bytes = engine::WavFile::encode(soundgen::render(recipe), soundgen::kRate);
        const auto file = folder / (recipe.name + ".wav");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // A failed open also lands here, since the stream is then already in a failed state.
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::cerr << file.string() << ": cannot be written\n";
            return 1;
        }
        total += bytes.size();
    }
    // Whole KiB, rounded down: 2047 bytes print as 1.
    std::cout << soundgen::soundSet().size() << " sounds, " << total / 1024 << " KiB, in " << folder.string() << "\n";
    return 0;
}
