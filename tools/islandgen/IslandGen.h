// islandgen, the modder's tool behind `make island`: reads the island's layout
// (content/island/layout.json), checks all of it, and only then writes the terrain asset
// (content/assets/island.json) through a temporary file, so a bad layout or a failed write
// leaves the old asset as it was.
#pragma once

#include <iosfwd>
#include <string>

namespace islandgen {

// What the command line runs: 0 when the asset was written, 2 with the faults on `err`
// (each "islandgen: LAYOUT: field: what is wrong") when it was not.
int runIslandgen(const std::string& layoutPath, const std::string& outPath, std::ostream& out, std::ostream& err);

}  // namespace islandgen
