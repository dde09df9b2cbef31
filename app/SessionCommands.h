// The subcommands that play without a person: `autoplay` (the mission bot) and `replay` (a
// recorded session played back headless).
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "CommonOptions.h"

struct AutoplayCommand {
    CommonOptions common;
    int mission = 0;
    bool all = false;
    std::string record;
    bool trace = false;
    int openDays = 1;
    bool window = false;
    bool maxSpeed = false;
    std::string windowSize = "1280x720";
    CLI::App* command = nullptr;

    void addTo(CLI::App& app);
    [[nodiscard]] int run() const;
};

struct ReplayCommand {
    CommonOptions common;
    std::string file;
    CLI::App* command = nullptr;

    void addTo(CLI::App& app);
    [[nodiscard]] int run() const;
};
