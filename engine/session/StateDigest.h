// A digest of where a session ended: every preference (key, type, value) and the active
// scene (its name, and for each object in scene order its path, own active flag and world
// position), hashed with 64-bit FNV-1a and written as 16 hex digits. Two runs that end in the
// same state print the same line, so a replay or a second bot run can be checked against it.
#pragma once

#include <string>

namespace engine {

class GameHost;

class StateDigest {
public:
    [[nodiscard]] static std::string of(GameHost& host);
};

}  // namespace engine
