/*
 * Turns a layout file into the terrain asset in strict stages: size check, parse, readLayout(),
 * and only without faults writeIslandAsset() and the write to disk. A stage that fails prints to
 * err and returns 2 before the next one starts, so outPath itself is touched only by the final
 * rename.
 */
#include "tools/islandgen/IslandGen.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <system_error>

#include "tools/islandgen/IslandAsset.h"
#include "tools/islandgen/IslandLayout.h"

namespace islandgen {

namespace {

// The shipped layout is a few kilobytes; this is far past any hand-written one.
constexpr std::uintmax_t kMaxLayoutBytes = 1 << 20;

}  // namespace

int runIslandgen(const std::string& layoutPath, const std::string& outPath, std::ostream& out, std::ostream& err) {
    const std::string where = "islandgen: " + layoutPath + ": ";
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing, and gives the
    // size before the parser reads anything.
    const std::uintmax_t bytes = std::filesystem::file_size(layoutPath, ec);
    std::ifstream in(layoutPath, std::ios::binary);
    if (ec || !in) {
        err << "islandgen: cannot read " << layoutPath << "\n";
        return 2;
    }
    if (bytes > kMaxLayoutBytes) {
        err << where << "is " << bytes << " bytes; a layout is at most " << kMaxLayoutBytes << "\n";
        return 2;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        err << where << e.what() << "\n";
        return 2;
    }
    IslandLayout layout;
    const std::vector<std::string> faults = readLayout(doc, layout);
    if (!faults.empty()) {
        for (const std::string& fault : faults) err << where << fault << "\n";
        return 2;
    }

    const IslandAsset asset = writeIslandAsset(layout);
    // The temporary file goes beside outPath, since a rename cannot cross file systems.
    const std::string tmp = outPath + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << asset.text;
        // Flushing here brings a full disk to light while the old asset is still in place; the end
        // of the block then closes the file before the rename.
        if (!file.flush()) {
            err << "islandgen: cannot write " << tmp << "\n";
            std::remove(tmp.c_str());
            return 2;
        }
    }
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        err << "islandgen: cannot replace " << outPath << "\n";
        std::remove(tmp.c_str());
        return 2;
    }
    out << "islandgen: " << outPath << ": " << layout.resolution << " x " << layout.resolution << " heights, "
        << asset.trees << " trees\n";
    return 0;
}

}  // namespace islandgen
