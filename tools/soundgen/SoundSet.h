// The game's sound set: every clip the content plays, the island's ambience beds and the
// music, each made by a recipe of its own from the building blocks in Dsp.h. The generator
// (main.cpp, `make sounds`) writes them as content/sounds/NAME.wav: mono, 16-bit, 22.05 kHz.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct SoundRecipe {
    std::string name;
    float seconds;
    bool loop;  // made to repeat without a seam
    float peak;  // the loudest sample, of full scale
    std::function<void(std::vector<float>&, const std::string& name)> make;
};

const std::vector<SoundRecipe>& soundSet();
// The finished samples of one recipe.
std::vector<int16_t> render(const SoundRecipe& recipe);

}  // namespace soundgen
