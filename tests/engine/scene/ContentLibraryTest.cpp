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

class Holder : public Component {
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    Vector3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<int32_t> numbers;
    std::vector<Ref<GameObject>> items;
    std::shared_ptr<ObjectTemplate> spawn;
    int awakeCount = 0;
    void awake() override { ++awakeCount; }
};
}  // namespace

template <>
struct engine::EnumNames<Mood> {
    static std::vector<std::string> names() { return {"Calm", "Angry"}; }
};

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
class ContentFixture : public ::testing::Test {
protected:
    TempFolder temp{"tendays-content"};
    fs::path root = temp.path();
    void SetUp() override {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
    }
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
};
}  // namespace

TEST_F(ContentFixture, BuildsObjectsFieldsReferencesAndTemplates) {
    write("templates/Crate.json", R"({"object": {"name": "Crate", "tag": "rocks", "children": [{"name": "Lid"}],
        "components": [{"class": "Holder", "target": "Lid", "peer": ".", "count": 1}]}})");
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
    EXPECT_EQ(h->speed, 0.7f);
    EXPECT_EQ(h->label, "Day 01");
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 128.0f / 255.0f}));
    EXPECT_EQ(h->mood, Mood::Angry);
    EXPECT_EQ(h->target.get(), scene->findByPath("Root"));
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
    EXPECT_EQ(bh->count, 2);
    EXPECT_EQ(bh->target.get(), scene->findByPath("Box/Lid"));
    EXPECT_EQ(bh->peer.get(), bh);
    EXPECT_EQ(box->transform()->position(), (Vector3{5, 0, 0}));
    EXPECT_EQ(h->awakeCount, 0);  // built dormant: no hooks before the scene goes live
}

TEST_F(ContentFixture, BadFilesAreRefusedWithFileObjectAndField) {
    struct Case {
        const char* text;
        const char* expect;
    };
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
    };
    Runtime rt;
    ContentLibrary lib(root);
    for (const Case& c : cases) {
        write("scenes/Bad.json", c.text);
        std::string error;
        EXPECT_FALSE(lib.loadScene("Bad", error)) << c.text;
        EXPECT_NE(error.find("Bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(lib.loadScene("../etc/passwd", error));
    EXPECT_NE(error.find("not a scene name"), std::string::npos);
}

namespace {
class Survivor : public Component {};
}  // namespace
REGISTER_CLASS(Survivor, engine::Component) {}

TEST_F(ContentFixture, LoadingReplacesSceneButKeepsPersistentObjects) {
    write("scenes/One.json", R"({"objects": [{"name": "Keeper", "components": [{"class": "Survivor"}]}, {"name": "Gone"}]})");
    write("scenes/Two.json", R"({"objects": [{"name": "Fresh"}]})");
    write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
    Runtime rt;
    ContentLibrary lib(root);
    rt.setBuildList({"One", "Two", "Broken"});
    rt.setLoader([&](const std::string& n, std::string& e) { return lib.loadScene(n, e); });
    rt.requestLoad("One");
    rt.frame();
    ASSERT_EQ(rt.scene().name(), "One");
    GameObject::dontDestroyOnLoad(rt.scene().findAny("Keeper"));
    Ref<GameObject> gone(rt.scene().findAny("Gone"));
    rt.requestLoad("Two");
    rt.frame();
    EXPECT_EQ(rt.scene().name(), "Two");
    EXPECT_FALSE(gone);
    EXPECT_TRUE(rt.findObjectOfType<Survivor>());
    EXPECT_TRUE(rt.find("Fresh"));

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
    write("scenes/S.json", R"({"objects": [{"name": "Orig", "children": [{"name": "Part"}],
        "components": [{"class": "Holder", "target": "Orig/Part", "items": ["Other"], "count": 3}]}, {"name": "Other"}]})");
    Runtime rt;
    ContentLibrary lib(root);
    std::string error;
    auto scene = lib.loadScene("S", error);
    ASSERT_TRUE(scene) << error;
    rt.setScene(std::move(scene));
    GameObject* copy = instantiate(rt.scene().findAny("Orig"), {1, 0, 0}, Quaternion::identity());
    auto* h = copy->getComponent<Holder>();
    EXPECT_EQ(h->count, 3);
    EXPECT_EQ(h->target->transform()->parent(), copy->transform());
    EXPECT_EQ(h->items[0].get(), rt.scene().findAny("Other"));
    EXPECT_EQ(h->awakeCount, 1);
}

TEST_F(ContentFixture, AFailedInstantiationLeavesNothingBehind) {
    write("templates/Bad.json", R"({"object": {"name": "Bad", "children": [{"name": "Part"}],
        "components": [{"class": "Holder", "target": "Nowhere"}]}})");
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
    rt.frame();
    EXPECT_EQ(rt.scene().objects().size(), 1u);
    EXPECT_EQ(parent->transform()->childCount(), 0);
}
