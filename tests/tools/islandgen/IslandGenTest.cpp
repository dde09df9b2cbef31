// islandgen on the shipped layout and on the smallest bad layouts: each of the latter is the
// shipped layout with one field changed, refused by name before any work, and the asset it
// would have replaced is left as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tools/islandgen/IslandGen.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Binary mode keeps line endings as they are, which the byte for byte comparison needs. A file
// that cannot be opened reads as an empty string, so a missing asset shows up as a mismatch.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before the tool is run.
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

const fs::path kShippedLayout = fs::path(TENDAYS_CONTENT_DIR) / "island/layout.json";
const fs::path kShippedAsset = fs::path(TENDAYS_CONTENT_DIR) / "assets/island.json";
// Deliberately not a valid asset: finding exactly this text afterwards proves that the tool did
// not write to the file.
constexpr const char* kOldAsset = "the asset as it was\n";

// A folder of the test's own: ctest runs the cases as processes side by side.
class IslandGenRun {
public:
    // Must be built inside a running test, since `current_test_info()` is null elsewhere. Two
    // alive at once in the same test would share a folder, and the second would wipe the first's
    // files, so they are used one after the other.
    IslandGenRun() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, such as
        // `Layouts/IslandGenBadLayoutTest`, which would otherwise turn into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("islandgen_" + name + "_" + std::to_string(getpid()));
        // Clears what a stopped run with the same process number may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeText(asset(), kOldAsset);
    }
    ~IslandGenRun() { fs::remove_all(dir_); }

    [[nodiscard]] fs::path layout() const { return dir_ / "layout.json"; }
    [[nodiscard]] fs::path asset() const { return dir_ / "island.json"; }
    // The layout can come from anywhere, but output goes to this folder's asset, so the shipped
    // asset is never overwritten. Each call replaces the captured text of the one before.
    int run(const fs::path& layoutPath) {
        std::ostringstream out, err;
        const int rc = islandgen::runIslandgen(layoutPath.string(), asset().string(), out, err);
        out_ = out.str();
        err_ = err.str();
        return rc;
    }
    [[nodiscard]] const std::string& out() const { return out_; }
    [[nodiscard]] const std::string& err() const { return err_; }
    // Looks for the `.tmp` file next to the asset; both a successful and a refused run must leave
    // none.
    [[nodiscard]] bool leftTemporary() const { return fs::exists(dir_ / "island.json.tmp"); }

private:
    fs::path dir_;
    std::string out_, err_;
};

TEST(IslandGenTest, ShippedLayoutWritesTheShippedAssetByteForByte) {
    IslandGenRun run;
    ASSERT_EQ(run.run(kShippedLayout), 0) << run.err();
    EXPECT_EQ(run.err(), "");
    // An exact comparison, so any change to the generator's output, even in number formatting,
    // needs the shipped asset regenerated along with it.
    EXPECT_EQ(readText(run.asset()), readText(kShippedAsset)) << "run `make island` after changing the generator";
    EXPECT_NE(run.out().find("161 x 161 heights"), std::string::npos) << run.out();
    EXPECT_FALSE(run.leftTemporary());
}

struct BadLayout {
    const char* name;
    // Edits a freshly parsed copy of the shipped layout, so changes do not add up between cases.
    std::function<void(json&)> change;
    std::vector<std::string> faults;  // every line the tool prints, in order, after "LAYOUT: "
};

// Cases depend on the shipped values. `SharesNotOne` reports 1.2 because the other shares add up
// to 0.3. `TreeGridTooFine` keeps the spacing of 2: 10000 / 2 is 5000 cells a side, over the 4096
// allowed, and 10000 / 4096 gives the 2.4414062 in the message. `ZeroSize` expects three lines, so
// checking goes on after the first fault. `MisspeltField` adds a copy and keeps `views`, so only
// the unknown name is reported. `HugeTreeCount` is stored as a floating-point number yet counts as
// whole, so it fails on range, unlike 161.5.
const BadLayout kBadLayouts[] = {
    // What crashed or ran without end.
    {"ZeroSize", [](json& l) { l["size"] = {0, 0, 0}; },
     {"size[0]: must be between 1 and 10000, not 0", "size[1]: must be between 1 and 10000, not 0",
      "size[2]: must be between 1 and 10000, not 0"}},
    {"HugeTreeSpacing", [](json& l) { l["treeSpacing"] = 1e308; },
     {"treeSpacing: must be between 0.1 and 10000, not 1e+308"}},
    {"ZeroTreeSpacing", [](json& l) { l["treeSpacing"] = 0; }, {"treeSpacing: must be between 0.1 and 10000, not 0"}},
    {"ShortHillCenter", [](json& l) { l["hills"][0]["center"] = {1}; }, {"hills[0].center: must hold 2 numbers, not 1"}},
    {"HillWithoutHeight", [](json& l) { l["hills"][0].erase("height"); }, {"hills[0].height: is missing"}},
    {"ResolutionOne", [](json& l) { l["resolution"] = 1; }, {"resolution: must be between 2 and 4097, not 1"}},
    {"HugeResolution", [](json& l) { l["resolution"] = 100000; }, {"resolution: must be between 2 and 4097, not 100000"}},
    {"HugeTreeCount", [](json& l) { l["treeCount"] = 2e9; }, {"treeCount: must be between 0 and 20000, not 2000000000"}},
    // Types, lengths and names.
    {"NotAnObject", [](json& l) { l = json::array(); }, {"must be an object, not a list"}},
    {"ResolutionAsText", [](json& l) { l["resolution"] = "161"; }, {"resolution: must be a whole number, not a string"}},
    {"FractionalResolution", [](json& l) { l["resolution"] = 161.5; }, {"resolution: must be a whole number, not 161.5"}},
    {"NegativeSeed", [](json& l) { l["seed"] = -1; }, {"seed: must be between 0 and 9007199254740991, not -1"}},
    {"NullCoastRadius", [](json& l) { l["coast"]["radius"] = nullptr; }, {"coast.radius: must be a number, not null"}},
    {"HillNotAnObject", [](json& l) { l["hills"][0] = 3; }, {"hills[0]: must be an object, not a number"}},
    {"PathWithOneEnd", [](json& l) { l["paths"][0] = {{0, 0}}; }, {"paths[0]: must hold 2 entries, not 1"}},
    {"ViewRadiusTrue", [](json& l) { l["views"][0]["radius"] = true; }, {"views[0].radius: must be a number, not true or false"}},
    {"NoPrototypes", [](json& l) { l["prototypes"] = json::array(); }, {"prototypes: must hold 1 to 16 entries, not 0"}},
    {"QuoteInTerrainName", [](json& l) { l["terrainName"] = "Island\"Terrain"; },
     {"terrainName: must be 1 to 64 letters, digits, spaces or _ - . (a name the asset quotes as it stands)"}},
    {"MisspeltField", [](json& l) { l["veiws"] = l["views"]; }, {"veiws: is not a field of the layout"}},
    {"ZeroHillSpread", [](json& l) { l["hills"][0]["spread"] = 0; }, {"hills[0].spread: must be between 0.1 and 10000, not 0"}},
    {"ZeroNoiseFeature", [](json& l) { l["noise"]["featureSize"] = 0; },
     {"noise.featureSize: must be between 0.1 and 10000, not 0"}},
    // Rules between fields.
    {"SeaFloorAboveSea", [](json& l) { l["seaFloor"] = 1; }, {"seaFloor: must lie at or below seaLevel (-0.6), not at 1"}},
    {"TreeGridTooFine", [](json& l) { l["size"] = {10000, 40, 10000}; },
     {"treeSpacing: must be at least 2.4414062 on a terrain 10000 m across (at most 4096 cells a side), not 2"}},
    {"SharesNotOne", [](json& l) { l["prototypes"][0]["share"] = 0.9; },
     {"prototypes: their shares must add up to 1, not 1.2"}},
    {"FixedTreeOffTerrain", [](json& l) { l["fixedTrees"][0] = {500, 0}; },
     {"fixedTrees[0]: must lie on the terrain (x -160 to 160, z -160 to 160)"}},
};

class IslandGenBadLayoutTest : public ::testing::TestWithParam<BadLayout> {};

// Runs once for each row of the table, comparing the complete error text: an extra fault, a
// missing one or a different order fails.
TEST_P(IslandGenBadLayoutTest, IsRefusedByNameAndTheAssetStays) {
    IslandGenRun run;
    json layout = json::parse(readText(kShippedLayout));
    GetParam().change(layout);
    writeText(run.layout(), layout.dump(1));
    std::string expected;
    // The layout's path differs from run to run, so the prefix is put together here and the table
    // holds only the part after it.
    for (const std::string& fault : GetParam().faults) expected += "islandgen: " + run.layout().string() + ": " + fault + "\n";

    // 2 is the exit code for a refused layout; the shipped layout returns 0.
    EXPECT_EQ(run.run(run.layout()), 2);
    EXPECT_EQ(run.err(), expected);
    EXPECT_EQ(run.out(), "");
    EXPECT_EQ(readText(run.asset()), kOldAsset);
    EXPECT_FALSE(run.leftTemporary());
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, IslandGenBadLayoutTest, ::testing::ValuesIn(kBadLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that are not a layout at all.
TEST(IslandGenTest, UnreadableOrOversizedFilesAreRefused) {
    struct Case {
        std::string text;
        std::string fault;
    };
    // The first text breaks off on its second line, and the message must say so. The second is
    // valid JSON, so only its size can refuse it: 13 characters before the filler, 1048576 of
    // filler and 2 after make 1048591, which is 15 over the limit.
    const Case cases[] = {
        {"{\"seed\": 1,\n \"size\": [1, 2", "parse error at line 2"},
        {"{\"comment\": \"" + std::string(1 << 20, 'x') + "\"}", "is 1048591 bytes; a layout is at most 1048576"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, with the old asset put back, so one case cannot hide damage
        // done by another.
        IslandGenRun run;
        writeText(run.layout(), c.text);
        EXPECT_EQ(run.run(run.layout()), 2);
        EXPECT_NE(run.err().find(c.fault), std::string::npos) << run.err();
        EXPECT_EQ(readText(run.asset()), kOldAsset);
    }
    // The constructor creates the folder without a layout, so this path does not exist. The result
    // is again 2, but the message names the file as unreadable instead of listing a fault in it.
    IslandGenRun run;
    EXPECT_EQ(run.run(run.layout()), 2);  // no such file
    EXPECT_EQ(run.err(), "islandgen: cannot read " + run.layout().string() + "\n");
}

}  // namespace
