// How a scenario line can go wrong. A failed expectation (the game did something else) and a
// malformed line (the script is wrong, or names something that does not exist) end a script
// with different exit statuses, so tools can tell a game fault from a script fault.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

enum class ScriptStatus { Passed = 0, Failed = 1, Malformed = 2 };

class ScriptError : public std::runtime_error {
public:
    ScriptError(ScriptStatus status, const std::string& message) : std::runtime_error(message), status_(status) {}

    // An expectation did not hold; the message says what was found instead.
    [[nodiscard]] static ScriptError failed(const std::string& message) { return {ScriptStatus::Failed, message}; }
    // The line cannot be run as written.
    [[nodiscard]] static ScriptError malformed(const std::string& message) {
        return {ScriptStatus::Malformed, message};
    }

    [[nodiscard]] ScriptStatus status() const { return status_; }

private:
    ScriptStatus status_;
};

}  // namespace engine
