// The error lines the log hears while a test holds one of these.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

struct LogErrors {
    std::vector<std::string> errors;
    LogErrors() {
        engine::Log::messageReceived().add(this, [this](const engine::LogMessage& m) {
            if (m.kind == engine::LogKind::Error) errors.push_back(m.text);
        });
    }
    ~LogErrors() { engine::Log::messageReceived().remove(this); }
    LogErrors(const LogErrors&) = delete;
    LogErrors& operator=(const LogErrors&) = delete;
};
