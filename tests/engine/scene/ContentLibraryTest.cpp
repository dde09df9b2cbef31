/*
 * Writes small JSON files into a temporary content folder and checks what ContentLibrary makes of
 * them: scenes, templates, assets and the build list. Holder is a component with fields of many
 * kinds, registered under their JSON names, so one class exercises much of the field reader. Good
 * files must give the right objects and references; bad ones must fail with an error that names
 * the file, the place and the reason. Other tests join the library to a Runtime to check scene
 * changes and copies, and the last ones cover limits on depth, number and size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
enum class Mood { Calm, Angry };

// A component with fields of many kinds, for the loader to fill and the tests to read back.
class Holder : public Component {
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    // References are written in JSON as object paths; the loader turns them into the object, or
    // for peer into the component of that type on it.
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<int32_t> numbers;
    std::vector<Ref<GameObject>> items;
    // Holds a template, not an object: the JSON gives a template's name, and nothing is built from
    // it at load.
    std::shared_ptr<ObjectTemplate> spawn;
    // Not registered below, so no file can set it; it counts calls of awake.
    int awakeCount = 0;
    void awake() override { ++awakeCount; }
};
}  // namespace

// The specialisation has to be declared before the registration below uses the mood field. It
// gives names without values, so their order is what ties each to its enumerator.
template <>
struct engine::EnumNames<Mood> {
    static std::vector<std::string> names() { return {"Calm", "Angry"}; }
};

// The strings are the keys that files use. A key that is not listed here is refused as an unknown
// field.
REGISTER_CLASS(Holder, engine::Component) {
    field("flag", &Holder::flag);
    field("count", &Holder::count);
    field("speed", &Holder::speed);
    field("label", &Holder::label);
    field("offset", &Holder::offset);
    field("tint", &Holder::tint);
    field("mood", &Holder::mood);
    field("target", &Holder::target);
    field("peer", &Holder::peer);
    field("numbers", &Holder::numbers);
    field("items", &Holder::items);
    field("spawn", &Holder::spawn);
}

namespace {
// Google Test builds a new fixture for each test, so each starts with an empty content folder of
// its own.
class ContentFixture : public ::testing::Test {
protected:
    // Must stay above root, which is initialised from it.
    TempFolder temp{"tendays-content"};
    fs::path root = temp.path();
    void SetUp() override {
        // An output stream does not create folders, so they are made here. There is none for
        // assets; tests that write assets make it themselves.
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
    }
    void write(const std::string& rel, const std::string& text) {
        // Replaces a file of the same name. The stream is a temporary, so the file is flushed and
        // closed when the statement ends, before a library reads it.
        std::ofstream(root / rel) << text;
    }
};
}  // namespace

TEST_F(ContentFixture, BuildsObjectsFieldsReferencesAndTemplates) {
    // "Lid" and "." are meant relative to the template's own root, whatever the instance is called
    // later.
    write("templates/Crate.json", R"({"object": {"name": "Crate", "tag": "rocks", "children": [{"name": "Lid"}],
        "components": [{"class": "Holder", "target": "Lid", "peer": ".", "count": 1}]}})");
    // Child refers to Box, which comes later in the file, so references can be settled only once
    // the objects they name exist.
    write("scenes/Main.json", R"({"objects": [
        {"name": "Root", "position": [1, 2, 3], "children": [
            {"name": "Child", "active": false, "layer": 14,
             "components": [{"class": "Holder", "enabled": false, "flag": true, "count": 7, "speed": 0.7,
                             "label": "Day 01", "offset": [0, 1, 0], "tint": "#FF000080", "mood": "Angry",
                             "target": "Root", "peer": "Root/Child", "numbers": [1, 2],
                             "items": ["Root", "Box"], "spawn": "Crate"}]}]},
        {"name": "Box", "template": "Crate", "position": [5, 0, 0],
         "components": [{"class": "Holder", "count": 2}]}]})");
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("Main", error);
    ASSERT_TRUE(scene) << error;
    GameObject* child = scene->findByPath("Root/Child");
    ASSERT_TRUE(child);
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->layer, 14);
    auto* h = child->getComponent<Holder>();
    ASSERT_TRUE(h);
    EXPECT_FALSE(h->enabled());
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->count, 7);
    // The value read must round to the same float as the literal 0.7f, so an exact comparison is
    // right.
    EXPECT_EQ(h->speed, 0.7f);
    EXPECT_EQ(h->label, "Day 01");
    // The last pair of digits is alpha: hex 80 is 128, out of 255.
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->target.get(), scene->findByPath("Root"));
    // The path leads to Child itself, and the field takes the Holder found there, so the component
    // refers to itself.
    EXPECT_EQ(h->peer.get(), h);
    EXPECT_EQ(h->numbers, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(h->items.size(), 2u);
    EXPECT_EQ(h->items[1].get(), scene->findByPath("Box"));
    ASSERT_TRUE(h->spawn);
    EXPECT_EQ(h->spawn->name, "Crate");
    // The template instance: its own references resolve inside it; scene keys override.
    GameObject* box = scene->findByPath("Box");
    auto* bh = box->getComponent<Holder>();
    EXPECT_EQ(box->tag, "rocks");
    // The scene's count of 2 replaces the template's 1, while target and peer, which the scene
    // does not mention, keep what the template says.
    EXPECT_EQ(bh->count, 2);
    // The template's "Lid" has become the Lid under Box.
    EXPECT_EQ(bh->target.get(), scene->findByPath("Box/Lid"));
    EXPECT_EQ(bh->peer.get(), bh);
    EXPECT_EQ(box->transform()->position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(h->awakeCount, 0);  // built dormant: no hooks before the scene goes live
}

TEST_F(ContentFixture, BadFilesAreRefusedWithFileObjectAndField) {
    // expect is a part of the message, not the whole of it.
    struct Case {
        const char* text;
        const char* expect;
    };
    // Each number is chosen to pass for something valid if it were cut down. 4294967296 is 2 to
    // the 32nd and would wrap to layer 0; 4294967297 would wrap to a count of 1; -2147483649 is
    // one below the smallest 32-bit integer. 1e400 is too large for a double and fails while the
    // text is parsed, with a path such as components[0].speed. 1e39 fits a double but not a float,
    // and fails when the field is set, with the name Holder.speed.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})", "object 'A': field 'Nope': unknown component class"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "speeed": 1}]}]})", "field 'Holder.speeed': unknown field"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Holder", "count": "x"}]}]}]})", "object 'A/B': field 'Holder.count': expected an integer"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "target": "Ghost"}]}]})", "field 'Holder.target': no object at 'Ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "peer": "A:Transform"}]}]})", "Transform is not a Holder"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "mood": "Sleepy"}]}]})", "unknown value 'Sleepy'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "spawn": "Missing"}]}]})", "no template named 'Missing'"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "field 'colour': unknown object key"},
        {R"({"objects": [{"name": "A",]})", "malformed JSON"},
        // Numbers beyond what the field's type holds are refused, never wrapped or made infinite.
        {R"({"objects":[1e400]})", "object '[0]': number too large: 1e400 (line 1, column 13)"},
        {"{\"objects\": [\n  {\"name\": \"A\",\n   \"position\": [0, 1e400, -10]}]}", "(line 3, column 20)"},
        {R"({"objects": [{"name": "A", "position": [0, 1e400, -10]}]})", "object 'A': field 'position[1]': number too large"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "Holder", "speed": -1e999}]}]}]})",
         "object 'A/B': field 'components[0].speed': number too large"},
        {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", "field 'position': [1]: number out of range for a float"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "speed": 1e39}]}]})", "field 'Holder.speed': number out of range for a float"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "offset": [1, 2, 4e38]}]}]})", "field 'Holder.offset': [2]: number out of range"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "field 'layer': expected a layer number 0 to 31"},
        {R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})", "field 'layer': expected a layer number 0 to 31"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "count": 4294967297}]}]})", "field 'Holder.count': integer out of range"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "count": 18446744073709551615}]}]})", "field 'Holder.count': integer out of range"},
        {R"({"objects": [{"name": "A", "components": [{"class": "Holder", "numbers": [1, -2147483649]}]}]})", "field 'Holder.numbers': [1]: integer out of range"},
    };
    Runtime rt;
    ContentLibrary lib(root);
    for (const Case& c : cases) {
        // The same file is written over for each case while one library serves them all, so each
        // load has to see the new text.
        write("scenes/Bad.json", c.text);
        std::string error;
        EXPECT_FALSE(lib.loadScene("Bad", error)) << c.text;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::string error;
    // Refused for the name itself, not reported as a missing file.
    EXPECT_FALSE(lib.loadScene("../etc/passwd", error));
    EXPECT_NE(error.find("not a scene name"), std::string::npos);
}

namespace {
// Has no data; it is there to be found by type after a scene change.
class Survivor : public Component {};
}  // namespace
REGISTER_CLASS(Survivor, engine::Component) {}

TEST_F(ContentFixture, LoadingReplacesSceneButKeepsPersistentObjects) {
    write("scenes/One.json", R"({"objects": [{"name": "Keeper", "components": [{"class": "Survivor"}]}, {"name": "Gone"}]})");
    write("scenes/Two.json", R"({"objects": [{"name": "Fresh"}]})");
    write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
    Runtime rt;
    ContentLibrary lib(root);
    // Broken is listed on purpose: the request gets past the list and fails in the loader. Nowhere
    // is not listed and fails earlier.
    rt.setBuildList({"One", "Two", "Broken"});
    // The lambda refers to lib, so lib has to be alive whenever the runtime loads a scene.
    rt.setLoader([&](const std::string& n, std::string& e) { return lib.loadScene(n, e); });
    // A request does nothing by itself; the scene changes during the next frame.
    rt.requestLoad("One");
    rt.frame();
    ASSERT_EQ(rt.scene().name(), "One");
    // Has to be marked before the next load, which destroys what is not marked.
    GameObject::dontDestroyOnLoad(rt.scene().findAny("Keeper"));
    // A Ref tests false once its object is destroyed, so it can be asked after the scene is gone,
    // as a raw pointer could not.
    Ref<GameObject> gone(rt.scene().findAny("Gone"));
    rt.requestLoad("Two");
    rt.frame();
    EXPECT_EQ(rt.scene().name(), "Two");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(rt.findObjectOfType<Survivor>());
    EXPECT_TRUE(rt.find("Fresh"));

    // Empties the log, so that the last line found below comes from this request.
    Log::clearLines();
    rt.requestLoad("Nowhere");
    rt.frame();
    EXPECT_EQ(rt.scene().name(), "Two");
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find("'Nowhere'"), std::string::npos);
    rt.requestLoad("Broken");  // in the build list but refused: the current scene runs on
    rt.frame();
    EXPECT_EQ(rt.scene().name(), "Two");
    EXPECT_TRUE(rt.find("Fresh"));
}

TEST_F(ContentFixture, InstantiateCopiesObjectAndRemapsInnerReferences) {
    // One reference points inside the copied tree and one outside it; the two must be treated
    // differently.
    write("scenes/S.json", R"({"objects": [{"name": "Orig", "children": [{"name": "Part"}],
        "components": [{"class": "Holder", "target": "Orig/Part", "items": ["Other"], "count": 3}]}, {"name": "Other"}]})");
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("S", error);
    ASSERT_TRUE(scene) << error;
    // Makes the loaded scene the live one, which the copy then joins.
    rt.setScene(std::move(scene));
    GameObject* copy = instantiate(rt.scene().findAny("Orig"), {1, 0, 0}, Quaternion::identity());
    auto* h = copy->getComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    // The copy's target is a Part whose parent is the copy, so it is not the original's Part.
    EXPECT_EQ(h->target->transform()->parent(), copy->transform());
    // Other is not part of what was copied, so the copy shares the reference with the original.
    EXPECT_EQ(h->items[0].get(), rt.scene().findAny("Other"));
    // No frame has run since the copy was made, so awake was called within instantiate.
    EXPECT_EQ(h->awakeCount, 1);
}

TEST_F(ContentFixture, AFailedInstantiationLeavesNothingBehind) {
    // The file itself is sound; its reference can fail only when an instance is built. That is why
    // findTemplate succeeds below and instantiate does not.
    write("templates/Bad.json", R"({"object": {"name": "Bad", "children": [{"name": "Part"}],
        "components": [{"class": "Holder", "target": "Nowhere"}]}})");
    // This object merely shares its name with the component class; it serves as the parent.
    write("scenes/S.json", R"({"objects": [{"name": "Holder"}]})");
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("S", error);
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    auto tpl = lib.findTemplate("Bad", error);
    ASSERT_TRUE(tpl) << error;
    GameObject* parent = rt.scene().findAny("Holder");
    EXPECT_FALSE(lib.instantiate(*tpl, rt.scene(), parent->transform(), {}, Quaternion::identity(), error));
    EXPECT_NE(error.find("no object at 'Nowhere'"), std::string::npos) << error;
    // The counts are taken after a whole frame, so a leftover that joins the scene late would show
    // up too.
    rt.frame();
    // The parent is the one object that remains: neither Bad nor its child Part is in the scene.
    EXPECT_EQ(rt.scene().objects().size(), 1u);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

// Every content file goes through one reader: a number a double cannot hold is a bad file
// naming the file, the object or asset, and the field.
TEST_F(ContentFixture, HugeNumbersInEveryKindOfContentFileAreBadFiles) {
    struct Case {
        const char* file;
        const char* text;
        const char* expect;
    };
    // 1e400 fails in parsing for each kind of file; the last case, 1e39, parses but does not fit
    // the clip's float length.
    const Case cases[] = {
        {"build.json", R"({"scenes": ["Boot", 1e400]})", "build.json: field 'scenes[1]': number too large: 1e400"},
        {"templates/Crate.json", R"({"object": {"name": "Crate", "children": [{"name": "Lid", "scale": [1, 1, 1e400]}]}})",
         "Crate.json: object 'Crate/Lid': field 'scale[2]': number too large"},
        {"assets/sounds.json", R"({"assets": [{"type": "AudioClip", "name": "click", "length": 1e400}]})",
         "sounds.json: asset 'click': field 'length': number too large"},
        {"assets/sounds.json", R"({"assets": [{"type": "AudioClip", "name": "click", "length": 1e39}]})",
         "sounds.json: asset 'click': field 'length': number out of range for a float"},
    };
    for (const Case& c : cases) {
        // An asset is looked up by type and name, not by file, so a file left over from the case
        // before could be the one that answers.
        fs::remove_all(root / "assets");
        fs::create_directories(root / "assets");
        write(c.file, c.text);
        Runtime rt;
        ContentLibrary lib(root);
        std::string error;
        std::vector<std::string> scenes;
        // The path picks the call that reads this kind of file. rfind with position 0 looks at the
        // start alone, so it tests for a prefix.
        if (std::string(c.file) == "build.json") EXPECT_FALSE(lib.readBuildList(scenes, error));
        else if (std::string(c.file).rfind("templates/", 0) == 0) EXPECT_FALSE(lib.findTemplate("Crate", error));
        else EXPECT_FALSE(lib.findAsset("AudioClip", "click", error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
        // The build list and the templates lie outside the assets folder and have to be removed
        // one by one.
        fs::remove(root / c.file);
    }
}

namespace {
// {"name": "L0", "children": [{"name": "L1", ... }]} nested `levels` deep.
std::string chain(size_t levels, const std::string& innermost = "") {
    std::string s;
    // For two levels this gives {"name": "L0", "children": [{"name": "L1", "children": []}]}, with
    // innermost placed inside the last pair of brackets.
    for (size_t i = 0; i < levels; ++i) s += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
    s += innermost;
    for (size_t i = 0; i < levels; ++i) s += "]}";
    return s;
}
}  // namespace

TEST_F(ContentFixture, ObjectTreesDeeperThanTheLimitAreRefused) {
    // A template that contains itself would grow without end; the depth limit is what stops it.
    write("templates/Nest.json", R"({"object": {"name": "Nest", "children": [{"name": "In", "template": "Nest"}]}})");
    struct Case {
        std::string objects;
        const char* file;
        const char* expect;  // empty: loads
    };
    // 64 levels, L0 to L63, load, and one more fails at L64. With 10000 levels the JSON reader's
    // own limit of 256 comes first: the outer object and its list take 2 levels, and each nested
    // object takes 2 more, so 127 objects fit, L0 to L126. The next has no name read yet and
    // appears as [0].
    const Case cases[] = {
        {chain(ContentLibrary::kMaxObjectDepth), "", ""},
        {chain(ContentLibrary::kMaxObjectDepth + 1), "Deep.json: object 'L0/L1/L2/.../L62/L63/L64'",
         "the object tree is deeper than 64 levels"},
        {chain(10000), "Deep.json: object 'L0/L1/L2/.../L125/L126/[0]'", "nested deeper than 256 levels"},
        {R"({"name": "Top", "template": "Nest"})", "Nest.json: object 'Nest/Nest/Nest/.../Nest/Nest/Nest'",
         "the object tree is deeper than 64 levels"},
    };
    Runtime rt;
    ContentLibrary lib(root);
    for (const Case& c : cases) {
        write("scenes/Deep.json", "{\"objects\": [" + c.objects + "]}");
        std::string error;
        auto scene = lib.loadScene("Deep", error);
        // True for an empty string, whose first character is the terminator.
        if (!*c.expect) {
            EXPECT_TRUE(scene) << error;
            continue;
        }
        EXPECT_FALSE(scene);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error.substr(0, 300);
        // Written out in full, the path from L0 to L126 alone would take more than 500 characters.
        EXPECT_LT(error.size(), 400u) << "the path of a deep tree is shortened";
    }
}

// Parsed files are kept for the run, but an edited file is read as it now is, even at the
// same size and within the same clock tick.
TEST_F(ContentFixture, AnEditedFileIsReadAnew) {
    Runtime rt;
    std::string error;
    // Names of equal length keep the file's size the same, so size cannot reveal the edit.
    for (const char* name : {"Aaa", "Bbb"}) {
        write("scenes/Edit.json", std::string(R"({"objects": [{"name": ")") + name + "\"}]}");
        // Each round has a new library, so text remembered beyond the life of one library would be
        // caught here as well.
        ContentLibrary lib(root);
        auto scene = lib.loadScene("Edit", error);
        ASSERT_TRUE(scene) << error;
        EXPECT_TRUE(scene->findByPath(name)) << name;
    }
}

// Large but sound: a scene of 100,000 objects loads whole.
TEST_F(ContentFixture, AHundredThousandObjectsLoad) {
    std::string text = "{\"objects\": [";
    // Each object gets a comma before it except the first, since JSON allows none at the end of a
    // list.
    for (int i = 0; i < 100000; ++i) text += (i ? ",{\"name\": \"o" : "{\"name\": \"o") + std::to_string(i) + "\"}";
    // Takes off the last closing brace so that the last object can be given a position; the next
    // line closes the object, the list and the file.
    text.resize(text.size() - 1);
    text += ", \"position\": [99999, 0, 0]}]}";
    write("scenes/Big.json", text);
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("Big", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(scene->objects().size(), 100000u);
    GameObject* last = scene->objects().back().get();
    // The last object in the file is also the last in the scene, so file order is kept. 99999 is a
    // whole number that a float holds exactly.
    EXPECT_EQ(last->name, "o99999");
    EXPECT_EQ(last->transform()->position().x, 99999.0f);
}

// A file past the size limit is refused by its size before a byte is read (the files here are
// sparse: all zeros, which would not parse); one at the limit is read.
TEST_F(ContentFixture, FilesPastTheSizeLimitAreRefusedBeforeTheyAreRead) {
    struct Case {
        const char* file;
        uintmax_t size;
    };
    // One byte past the limit for each kind of file, then a scene of 2 to the 40th bytes, far more
    // than could reasonably be read into memory.
    const Case cases[] = {
        {"build.json", ContentLibrary::kMaxFileBytes + 1},
        {"scenes/Vast.json", ContentLibrary::kMaxFileBytes + 1},
        {"templates/Vast.json", ContentLibrary::kMaxFileBytes + 1},
        {"assets/vast.json", ContentLibrary::kMaxFileBytes + 1},
        {"scenes/Vast.json", uintmax_t{1} << 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::remove_all(root / "assets");
        fs::create_directories(root / "assets");
        // resize_file needs a file that exists, so an empty one is made first.
        write(c.file, "");
        fs::resize_file(root / c.file, c.size);
        Runtime rt;
        ContentLibrary lib(root);
        std::string error;
        const std::string file = c.file;
        std::vector<std::string> scenes;
        // The asset asked for is in no file; the size error must come up before the search can end
        // in "not found".
        if (file == "build.json") EXPECT_FALSE(lib.readBuildList(scenes, error));
        else if (file.rfind("scenes/", 0) == 0) EXPECT_FALSE(lib.loadScene("Vast", error));
        else if (file.rfind("templates/", 0) == 0) EXPECT_FALSE(lib.findTemplate("Vast", error));
        else EXPECT_FALSE(lib.findAsset("AudioClip", "click", error));
        // The whole message is compared: the path, the file's own size and the limit of 8388608
        // bytes.
        EXPECT_EQ(error, (root / c.file).string() + ": " + std::to_string(c.size) + " bytes, more than the 8388608 a " +
                             "content file may have");
        // Two cases use the same scene file, so it is cleared away in between.
        fs::remove(root / c.file);
    }
    std::string text = R"({"objects": [{"name": "Edge"}]})";
    // Spaces after the closing brace are allowed in JSON, so the padding brings a sound file to
    // exactly the limit.
    text.resize(ContentLibrary::kMaxFileBytes, ' ');
    write("scenes/Edge.json", text);
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    EXPECT_TRUE(lib.loadScene("Edge", error)) << error;
}

// Runs on the real content folder, so it needs no temporary one.
TEST(ContentLibrary, TheShippedFilesAreFarInsideTheSizeLimit) {
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(TENDAYS_CONTENT_DIR)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        ++files;
        // An eighth of 8388608 is 1048576 bytes, so content has room to grow eightfold before a
        // file is refused.
        EXPECT_LE(e.file_size(), ContentLibrary::kMaxFileBytes / 8) << e.path();
    }
    // Without this, a folder with no JSON files in it would pass with nothing checked.
    EXPECT_GT(files, 0u);
}
