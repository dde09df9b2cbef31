/*
 * Runs small console scripts through ScriptRunner and checks the status it returns and the text it
 * prints. The probe components at the top are registered under string names, the JSON scenes
 * written by the fixture place them on objects, and the scripts then read, set and call them by
 * those names. For a single script the path is run(): it writes the text to a file, gives the file
 * to a new runner and leaves the output in out for the test to compare. The static members of
 * ConsoleStatics outlive each runner, so a reset registered with ConsoleRegistry puts them back.
 * Scenes, scripts and expected messages depend on each other's names and numbers, so a change in
 * one usually needs a change in the others.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
enum class Mood { Calm, Angry };

// Holds one field for each kind of value a script has to convert: numbers, text, a vector, an
// enum, references to an object and to a component, a list and a template. Scripts and scene files
// reach a member only under the name given to it in the registration below, so a new member needs
// a line there too.
class ConsoleProbe : public Component {
public:
    int32_t count = 0;
    float speed = 0;
    std::string label;
    // Hit and Say write here, so a script can tell which overload ran and with what arguments.
    std::string last;
    Vector3 offset;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    // Main.json leaves this unset on purpose: the scripts compare it with null, and reading
    // peer.label has to fail with "ConsoleProbe.peer is null".
    Ref<ConsoleProbe> peer;
    std::vector<int32_t> numbers;
    std::shared_ptr<ObjectTemplate> spawn;

    // Raised by the button events in Media.json, which name this class and its Tap operation.
    int32_t taps = 0;
    float axis = 0;
    bool keyE = false;
    bool jump = false;

    // Copies the simulated input once a frame, so a script that sets an axis, key or button must
    // let a frame pass before it reads these fields.
    void update() override {
        axis = Input::getAxis("Horizontal");
        keyE = Input::getKey("E");
        jump = Input::getButton("Jump");
    }
    void Tap() { ++taps; }
    void Hit() { last = "Hit"; }
    // Shares its name with the overload above; the number of arguments in the script line decides
    // between them. "Hit 3" leaves "Hit 3" in last, while two arguments fit neither and the
    // message lists both signatures.
    void Hit(int32_t n) { last = "Hit " + std::to_string(n); }
    // The number goes through formatNumber, so 2 is joined as "2" and the script can expect "hi
    // there 2" with no decimals.
    void Say(std::string s, float f) { last = s + " " + formatNumber(f); }
    void Aim(Vector3 v) { offset = v; }
    void Feel(Mood m) { mood = m; }
    // The script passes a component, ConsoleCreature[0], where an object is wanted, and Link below
    // is given an object, @Player, where a component is wanted. Together they cover the conversion
    // in both directions.
    void Follow(Ref<GameObject> g) { target = g; }
    void Link(Ref<ConsoleProbe> p) { peer = p; }
    // The address is read back in the scripts through the expression "opened".
    void Open(std::string url) { Application::openURL(url); }
    // The runner has to catch this and report "ConsoleProbe.Fail threw: boom" with a Failed
    // status; an exception that got through would end the test instead.
    void Fail() { throw std::runtime_error("boom"); }
};

// Counts entries into the trigger box on the same object, the Cave in Media.json. In Main.json it
// sits on two objects, which makes the bare class name ambiguous and forces scripts to write an
// index.
class ConsoleCreature : public Component {
public:
    int32_t entered = 0;
    void onTriggerEnter(Collider&) override { ++entered; }
};

// Gives "until" something that becomes true only as game time passes. With the delay of 0.5 in
// Main.json a limit of 1 second succeeds and a limit of 0.1 runs out.
class ConsoleTimer : public Component {
public:
    float delay = 0;
    bool done = false;
    void start() override {
        // The call is scheduled with the delay found here, so the scene's value has to be in the
        // field before start runs.
        invoke([this] { done = true; }, delay);
    }
};

// Sits on no object in the scenes: scripts name the class itself, as in ConsoleStatics.calls.
class ConsoleStatics : public Component {
public:
    static int32_t calls;
    static bool awake;
    static void Ping() {
        ++calls;
        // The scripts search the log for this text, and "logcount" expects it exactly once after
        // one Ping.
        trace("ping");
    }
    // Differs from the field calls only by its capital letter. A script reads it inside an
    // expression like a value, and setting it is refused as read-only.
    static int32_t Calls() { return calls; }
};
int32_t ConsoleStatics::calls = 0;
bool ConsoleStatics::awake = false;
// The constant exists so that the reset is registered during static initialisation, before any
// test runs. Without the reset, one Ping in first.play would still be counted in second.play,
// which expects Calls to be 0.
const bool staticsReset = ConsoleRegistry::addReset([] {
    ConsoleStatics::calls = 0;
    ConsoleStatics::awake = false;
});
}  // namespace

// A specialisation must be declared before the first use that would instantiate it, so this stands
// ahead of the class registration.
template <>
struct engine::EnumNames<Mood> {
    // The order must follow the enumerators, since a name's place is its value: Angry is at index
    // 1, and the scripts expect mood to equal both 1 and "Angry".
    static std::vector<std::string> names() { return {"Calm", "Angry"}; }
};

REGISTER_CLASS(ConsoleProbe, engine::Component) {
    // The failure case for ConsoleProbe.nope expects the list of members in the message to begin
    // with "count", so this field stays first.
    field("count", &ConsoleProbe::count);
    field("speed", &ConsoleProbe::speed);
    field("label", &ConsoleProbe::label);
    field("last", &ConsoleProbe::last);
    field("offset", &ConsoleProbe::offset);
    field("mood", &ConsoleProbe::mood);
    field("target", &ConsoleProbe::target);
    field("peer", &ConsoleProbe::peer);
    field("numbers", &ConsoleProbe::numbers);
    field("spawn", &ConsoleProbe::spawn);
    field("taps", &ConsoleProbe::taps);
    field("axis", &ConsoleProbe::axis);
    field("keyE", &ConsoleProbe::keyE);
    field("jump", &ConsoleProbe::jump);
    op("Tap", &ConsoleProbe::Tap);
    // The address of an overloaded method is ambiguous on its own; the cast picks one. Both go
    // under the same name, so that the script's arguments can choose.
    op("Hit", static_cast<void (ConsoleProbe::*)()>(&ConsoleProbe::Hit));
    op("Hit", static_cast<void (ConsoleProbe::*)(int32_t)>(&ConsoleProbe::Hit));
    op("Say", &ConsoleProbe::Say);
    op("Aim", &ConsoleProbe::Aim);
    op("Feel", &ConsoleProbe::Feel);
    op("Follow", &ConsoleProbe::Follow);
    op("Link", &ConsoleProbe::Link);
    op("Open", &ConsoleProbe::Open);
    op("Fail", &ConsoleProbe::Fail);
}
REGISTER_CLASS(ConsoleCreature, engine::Component) { field("entered", &ConsoleCreature::entered); }
REGISTER_CLASS(ConsoleTimer, engine::Component) {
    field("delay", &ConsoleTimer::delay);
    field("done", &ConsoleTimer::done);
}
REGISTER_CLASS(ConsoleStatics, engine::Component) {
    // Marks the class as having no instances to look for: "count ConsoleStatics" is refused with
    // "is a static class" instead of giving 0.
    staticClass();
    field("calls", &ConsoleStatics::calls);
    field("awake", &ConsoleStatics::awake);
    op("Ping", &ConsoleStatics::Ping);
    op("Calls", &ConsoleStatics::Calls);
}

namespace {
// GoogleTest builds a new fixture for each test, so every test gets its own folder and content,
// and no file is left over from another test.
class ScriptFixture : public ::testing::Test {
protected:
    // Must stay declared before root, which is initialised from its path; members are initialised
    // in order of declaration.
    TempFolder temp{"tendays-console"};
    fs::path root = temp.path();
    // Receives what the runners print. It keeps growing across runners in one test until somebody
    // empties it, as run() does.
    std::ostringstream out;

    void SetUp() override {
        // The folders must come first: an output file stream does not create missing folders, and
        // write() would then fail without a word.
        fs::create_directories(root / "content/scenes");
        fs::create_directories(root / "content/templates");
        fs::create_directories(root / "content/assets");
        // The order matters: the message for "load Nowhere" is expected to list the scenes as
        // Main, Next, Broken, Media.
        write("content/build.json", R"({"scenes": ["Main", "Next", "Broken", "Media"]})");
        // Declares the sound and the material that Media.json refers to by name, in its
        // AudioSource and its RenderSettings.
        write("content/assets/media.json", R"({"assets": [{"type": "AudioClip", "name": "click", "length": 1},
                                                          {"type": "Material", "name": "Sky"}]})");
        // The canvas children are laid out to be reachable or not. Cover comes after Under at the
        // same place and is larger, so it hides it whole. Half spans y from -225 to -175 and
        // HalfCover from -210 to -160: the middle of Half is hidden, but a strip 15 high stays
        // free. Glass lies over PauseButton but is no raycast target, so presses pass through.
        // Bare has a Button but no Image, Offscreen lies far beyond half the canvas width of 1280,
        // and Loose has no canvas above it.
        write("content/scenes/Media.json", R"({"objects": [
            {"name": "Player", "components": [{"class": "ConsoleProbe"}]},
            {"name": "Canvas", "components": [{"class": "RectTransform", "sizeDelta": [1280, 720]}, {"class": "Canvas"}],
              "children": [
                {"name": "PauseButton", "components": [{"class": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [100, 50]},
                    {"class": "Image"}, {"class": "Button",
                    "onClick": [{"target": "Player", "class": "ConsoleProbe", "op": "Tap"}]}]},
                {"name": "Locked", "components": [{"class": "Button", "interactable": false}]},
                {"name": "Rise", "components": [{"class": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [100, 50]},
                    {"class": "Image"}, {"class": "Button",
                    "onDown": [{"target": "Player", "class": "ConsoleProbe", "op": "Tap"}],
                    "onUp": [{"target": "Player", "class": "ConsoleProbe", "op": "Tap"}]}]},
                {"name": "Panel", "active": false, "children": [{"name": "Hidden", "components": [{"class": "Button"}]}]},
                {"name": "Label"},
                {"name": "Under", "components": [{"class": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [100, 50]},
                    {"class": "Image"}, {"class": "Button"}]},
                {"name": "Half", "components": [{"class": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [100, 50]},
                    {"class": "Image"}, {"class": "Button",
                    "onClick": [{"target": "Player", "class": "ConsoleProbe", "op": "Tap"}]}]},
                {"name": "Bare", "components": [{"class": "RectTransform", "sizeDelta": [100, 50]}, {"class": "Button"}]},
                {"name": "Offscreen", "components": [{"class": "RectTransform", "anchoredPosition": [2000, 0], "sizeDelta": [100, 50]},
                    {"class": "Image"}, {"class": "Button"}]},
                {"name": "Cover", "components": [{"class": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 150]},
                    {"class": "Image"}]},
                {"name": "HalfCover", "components": [{"class": "RectTransform", "anchoredPosition": [0, -185], "sizeDelta": [300, 50]},
                    {"class": "Image"}]},
                {"name": "Glass", "components": [{"class": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [300, 150]},
                    {"class": "Image", "raycastTarget": false}]}]},
            {"name": "Loose", "components": [{"class": "Button"}]},
            {"name": "Speaker", "components": [{"class": "AudioSource", "clip": "click", "playOnAwake": true}]},
            {"name": "Horse", "components": [{"class": "Animator"}]},
            {"name": "Rider", "position": [0, 0, -20], "components": [{"class": "CharacterMover"}]},
            {"name": "Cave", "position": [10, 0, 0], "components": [{"class": "BoxCollider", "isTrigger": true,
                                                                    "size": [2, 2, 2]},
                                                                   {"class": "ConsoleCreature"}]},
            {"name": "Sky", "components": [{"class": "RenderSettings", "fog": true, "fogStartDistance": 5,
                                            "fogEndDistance": 40, "skybox": "Sky", "ambientIntensity": 0.5}]}]})");
        write("content/settings.json", "{}");
        // The only template, so "Crate" can be resolved and "Barrel" in the failure cases cannot.
        write("content/templates/Crate.json", R"({"object": {"name": "Crate"}})");
        // Hand is 1 above Player at 1 2 3, hence its world position 1 3 3. The second Wolf is
        // inactive and must still be counted among the ConsoleCreature components, as index 1.
        // "Combined mesh" has a space in its name so that a path needs quotes.
        write("content/scenes/Main.json", R"({"objects": [
            {"name": "Player", "position": [1, 2, 3],
             "components": [{"class": "ConsoleProbe", "count": 3, "speed": 0.7, "label": "Day 04",
                             "numbers": [5, 6], "target": "Player/Hand", "mood": "Angry", "spawn": "Crate"}],
             "children": [{"name": "Hand", "position": [0, 1, 0]}, {"name": "Combined mesh", "active": false}]},
            {"name": "Wolf", "components": [{"class": "ConsoleCreature"}]},
            {"name": "Wolf", "active": false, "components": [{"class": "ConsoleCreature"}]},
            {"name": "Door", "components": [{"class": "ConsoleTimer", "delay": 0.5}]}]})");
        write("content/scenes/Next.json", R"({"objects": [{"name": "Other"}]})");
        // Valid JSON, but its class is not registered, so loading fails on the content and the
        // message has to name the file.
        write("content/scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"class": "Nope"}]}]})");
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a runner opens the file. An existing file is overwritten, which lets run() reuse one name.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
    fs::path script(const std::string& name, const std::string& text) {
        write(name, text);
        return root / name;
    }
    // With no argument the data folder stays empty; a test passes one when saved preferences
    // should carry over from script to script.
    GameHostOptions options(fs::path dataDir = {}) {
        GameHostOptions o;
        o.contentDir = root / "content";
        o.dataDir = std::move(dataDir);
        return o;
    }
    // Empties the output first, so that a test sees only the latest run, and builds a new runner
    // for each call. The fixed file name matters: the failure test expects messages to start with
    // the path of case.play.
    ScriptStatus run(const std::string& text) {
        out.str("");
        ScriptRunner runner(options(), out);
        return runner.runFile(script("case.play", text));
    }
};
}  // namespace

TEST_F(ScriptFixture, ReadsWritesAndCallsByName) {
    // The positions build on each other. Player is set to 0 5 0, then its x to 2, giving 2 5 0;
    // Hand is 1 above at 2 6 0, and Wolf placed there with the offset 0 1 0 ends at 2 7 0. The
    // timer stops "until" at 0.5, and the wait of 0.25 makes it 0.75. A preference that is not
    // there equals 0 when compared with a number and "" when compared with text.
    const char* text = R"(# references
expect scene == ""
load Main
expect scene == "Main"
expect @Player.position == 1 2 3
expect @Player/Hand.position == 1 3 3
expect @Player/Hand.parent == @Player
expect @Player.childCount == 2
expect @Player.child[1].name == "Combined mesh"
expect @"Combined mesh".active == false
expect @Player/"Combined mesh".activeInHierarchy == false
expect ConsoleProbe.label == "Day 04"
expect ConsoleProbe.speed == 0.7
expect ConsoleProbe.numbers.length == 2
expect ConsoleProbe.numbers[1] == 6
expect ConsoleProbe.numbers contains 5
expect ConsoleProbe.target == @Player/Hand
expect ConsoleProbe.target.position.y == 3
expect ConsoleProbe.mood == 1
expect ConsoleProbe.mood == "Angry"
expect ConsoleProbe.spawn.name == "Crate"
expect ConsoleProbe.gameObject:ConsoleProbe == @Player:ConsoleProbe
expect ConsoleCreature[1].gameObject.active == false
expect count ConsoleCreature == 2
expect ConsoleProbe.peer == null
expect ConsoleProbe.count < ConsoleProbe.numbers[0]
# writes
set ConsoleProbe.count 7
set @Player.position 0 5 0
set @Player.position.x 2
set ConsoleProbe.numbers[0] 9
set ConsoleProbe.mood Calm
set ConsoleProbe.peer ConsoleProbe
set ConsoleProbe.spawn null
set @Player/Hand.active false
expect ConsoleProbe.count == 7
expect @Player.position == 2 5 0
expect ConsoleProbe.numbers[0] == 9
expect ConsoleProbe.mood == 0
expect ConsoleProbe.peer == @Player:ConsoleProbe
expect ConsoleProbe.spawn == null
expect @Player/Hand.activeInHierarchy == false
# calls: overloads by count, conversions by parameter type
call ConsoleProbe.Hit
expect ConsoleProbe.last == "Hit"
call ConsoleProbe.Hit 3
expect ConsoleProbe.last == "Hit 3"
call ConsoleProbe.Say "hi there" 2
expect ConsoleProbe.last == "hi there 2"
call ConsoleProbe.Aim 1 2 3
expect ConsoleProbe.offset == 1 2 3
call ConsoleProbe.Feel Angry
expect ConsoleProbe.mood == 1
call ConsoleProbe.Follow ConsoleCreature[0]
expect ConsoleProbe.target == @Wolf
call ConsoleProbe.Link @Player
expect ConsoleProbe.peer == ConsoleProbe
call @Wolf.SetActive false
expect @Wolf.active == false
call ConsoleStatics.Ping
expect ConsoleStatics.Calls == 1
expect ConsoleStatics.calls == 1
set ConsoleStatics.calls 5
expect ConsoleStatics.Calls == 5
set ConsoleStatics.awake true
expect ConsoleStatics.awake == true
expect log contains "ping"
expect logcount "ping" == 1
log clear
expect log !contains "ping"
call ConsoleProbe.Open "https://example.com/a"
expect opened == "https://example.com/a"
# time and moving
expect ConsoleTimer.done == false
until ConsoleTimer.done == true within 1
expect time ~= 0.5
wait 0.25
expect time ~= 0.75
place @Wolf at @Player/Hand 0 1 0
expect @Wolf.position == 2 7 0
place ConsoleTimer at ConsoleProbe
expect @Door.position == 2 5 0
print ConsoleProbe.label
print @Door.position
platform desktop
# preferences
pref set Mode string Survival
pref set total_cash float 4050
pref set Level_survival int 4
expect pref total_cash == 4050
expect pref Level_survival == 4.0
expect pref Mode == "Survival"
expect pref Absent == 0
expect file prefs.dat == false
pref save
expect file prefs.dat == true
prefs reset
expect pref Mode == ""
load Next
expect scene == "Next"
expect count ConsoleProbe == 0
)";
    EXPECT_EQ(run(text), ScriptStatus::Passed) << out.str();
    // Compared whole, so it also shows that passing lines print nothing: the two lines come from
    // the two print commands.
    EXPECT_EQ(out.str(), "Day 04\n2 5 0\n");
    // The command changes Application itself, so the value can still be read here after the runner
    // is gone.
    EXPECT_EQ(Application::platform(), RuntimePlatform::Desktop);
}

// Failed means the line was understood but something went wrong on running it: a different value,
// a null reference, an index past a list, a thrown exception, a time limit. Malformed means the
// line cannot be carried out as written: an unknown command or name, a missing object, an argument
// of the wrong type. An index too large is Failed for a list field but Malformed for a choice
// among components.
TEST_F(ScriptFixture, FailuresNameFileLineAndWhatWasFound) {
    struct Case {
        const char* script;
        ScriptStatus status;
        const char* message;  // what follows "FILE:LINE: "
    };
    using S = ScriptStatus;
    // Line numbers count from 1 and include blank lines, so the command after two empty lines is
    // reported at 3.
    const Case cases[] = {
        {"load Main\nexpect ConsoleProbe.count == 4\nprint \"after\"", S::Failed,
         ":2: expect ConsoleProbe.count == 4: found 3\n"},
        {"expect scene == \"Home\"", S::Failed, ":1: expect scene == \"Home\": found \"\"\n"},
        {"load Main\nexpect ConsoleProbe.count == ConsoleProbe.numbers[0]", S::Failed,
         "found 3, and ConsoleProbe.numbers[0] is 5"},
        {"load Main\nexpect ConsoleProbe.mood == \"Calm\"", S::Failed, "found 1 (Angry)"},
        {"load Main\nexpect ConsoleProbe.label == 4", S::Failed,
         "found \"Day 04\" (a string), which does not compare with 4 (a number)"},
        {"pref set Level_survival string 4\nexpect pref Level_survival == 4", S::Failed, "found \"4\" (a string)"},
        {"load Main\nexpect ConsoleProbe.peer.label == \"x\"", S::Failed, "ConsoleProbe.peer is null"},
        {"load Main\nexpect ConsoleProbe.numbers[5] == 1", S::Failed, "ConsoleProbe.numbers has 2 elements"},
        {"load Main\nuntil ConsoleTimer.done == true within 0.1", S::Failed, "not within 0.1 s: found False"},
        {"load Main\ncall ConsoleProbe.Fail", S::Failed, "ConsoleProbe.Fail threw: boom"},
        {"\n\nfrobnicate 3", S::Malformed, ":3: frobnicate 3: unknown command 'frobnicate'"},
        {"load Main\nexpect @Nobody.active == true", S::Malformed, "no object named 'Nobody' in the loaded scenes"},
        {"load Main\nexpect @Player/Foot.active == true", S::Malformed, "no object at the path 'Player/Foot'"},
        {"load Main\nexpect ConsoleCreature.gameObject.active == true", S::Malformed,
         "2 components of class ConsoleCreature in the loaded scenes: write ConsoleCreature[i]"},
        {"load Main\nexpect ConsoleCreature[2].enabled == true", S::Malformed, "hold 2 components of class ConsoleCreature"},
        {"load Main\nexpect ConsoleProbe.nope == 1", S::Malformed, "ConsoleProbe has no member 'nope' (members: count,"},
        {"load Main\nexpect @Player:ConsoleTimer.done == true", S::Malformed, "has no ConsoleTimer component"},
        {"load Main\nexpect Nonexistent.x == 1", S::Malformed, "unknown name 'Nonexistent'"},
        {"expect scene == Beach", S::Malformed, "unknown name 'Beach'"},
        {"load Main\ncall ConsoleProbe.Say 1 2", S::Malformed, "Say(string, float): argument 1: expected string, given 1"},
        {"load Main\ncall ConsoleProbe.Hit 1 2", S::Malformed, "cannot call ConsoleProbe.Hit: Hit(): given 2 arguments; Hit(int): given 2 arguments"},
        {"load Main\ncall ConsoleProbe.Feel Sleepy", S::Malformed, "expected one of Calm, Angry"},
        {"load Main\ncall ConsoleProbe.Hit 1.5", S::Malformed, "expected int, given 1.5"},
        {"load Main\ncall ConsoleProbe.Jump", S::Malformed, "ConsoleProbe has no operation 'Jump'"},
        {"load Main\nset @Player.activeInHierarchy false", S::Malformed, "@Player.activeInHierarchy is read-only"},
        {"load Main\nset ConsoleProbe.count \"many\"", S::Malformed, "expected int, given \"many\""},
        {"load Main\nset @Player.position 1 2", S::Malformed, "at the end of the line"},
        {"load Main\nset ConsoleProbe.spawn Barrel", S::Malformed, "no template named 'Barrel'"},
        {"load Main\nexpect ConsoleProbe.label < 3", S::Malformed, "< does not apply to a string and a number"},
        {"load Nowhere", S::Malformed, "no scene 'Nowhere' in the build list (Main, Next, Broken, Media)"},
        {"load Broken", S::Malformed, "Broken.json"},
        {"expect file ../x == true", S::Malformed, "climbs out"},
        {"expect file /etc/passwd == true", S::Malformed, "is absolute"},
        {"print \"open", S::Malformed, "a string is not closed"},
        {"wait -1", S::Malformed, "negative"},
        {"wait 1e12", S::Malformed, "more than 5184000 frames"},
        {"frames 1.5", S::Malformed, "a whole number"},
        {"ad vidnet banner deliver result Finished", S::Malformed, "the simulated vidnet banner has no event 'result'"},
        {"ad admob rewarded deliver rewarded 1", S::Malformed, "an AdMob reward is: rewarded AMOUNT TYPE"},
        {"ad ironsource rewarded deliver availability maybe", S::Malformed, "availability takes true or false"},
        {"ad unity rewarded ready", S::Malformed, "no simulated ad service 'unity'"},
        {"ad fan rewarded ready now", S::Malformed, "at the end of the line"},
        {"http serve * nothing.json", S::Malformed, "cannot read"},
        {"http serve * status 42", S::Malformed, "100 to 599"},
        {"pref set K int 1.5", S::Malformed, "whole number"},
        {"expect scene = \"Main\"", S::Malformed, "expected a comparison"},
        {"until scene == \"Main\"", S::Malformed, "within SECONDS"},
        {"expect scene == \"Main\" extra", S::Malformed, "unexpected 'extra'"},
        {"platform windows", S::Malformed, "android, ios or desktop"},
        {"expect count ConsoleStatics == 0", S::Malformed, "ConsoleStatics is a static class"},
        {"set ConsoleStatics.calls \"five\"", S::Malformed, "expected int, given \"five\""},
        {"expect ConsoleStatics.sleeping == true", S::Malformed, "ConsoleStatics has no field or static operation 'sleeping'"},
        {"set ConsoleStatics.Calls 1", S::Malformed, "ConsoleStatics.Calls is read-only"},
        {"screenshot home.png", S::Malformed, "'screenshot' is not available: a headless run draws no frames"},
    };
    for (const Case& c : cases) {
        ScriptStatus status = run(c.script);
        EXPECT_EQ(status, c.status) << c.script << "\n" << out.str();
        std::string expected = (root / "case.play").string();
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the output begins with the script's path and a colon.
        EXPECT_EQ(out.str().rfind(expected + ":", 0), 0u) << out.str();
        EXPECT_NE(out.str().find(c.message), std::string::npos) << c.script << "\n" << out.str();
        EXPECT_EQ(out.str().find("after"), std::string::npos) << "ran on past the failure: " << out.str();
    }
}

TEST_F(ScriptFixture, DrivesButtonsInputAudioAnimationRenderStateAndTriggers) {
    // Each tap is accounted for: two presses of PauseButton make 2, Rise held down makes 3 and let
    // go 4, a full press of Rise fires both its events for 6, and Half makes 7 through its free
    // strip. The sound has played once by itself through playOnAwake before the script plays it
    // again. Rider starts 20 away from the Cave, whose box reaches 1 to each side, so the offset
    // of 0.5 puts it inside; placing also clears its velocity, and the entry is counted only once
    // frames have run.
    const char* text = R"(load Media
press @PauseButton
press @Canvas/PauseButton
expect ConsoleProbe.taps == 2
hold @Rise down
expect ConsoleProbe.taps == 3
hold @Rise up
expect ConsoleProbe.taps == 4
press @Rise
expect ConsoleProbe.taps == 6
press @Half
expect ConsoleProbe.taps == 7
axis Horizontal 0.5
key E down
button Jump down
frames 1
expect ConsoleProbe.axis == 0.5
expect ConsoleProbe.keyE == true
expect ConsoleProbe.jump == true
key E up
frames 1
expect ConsoleProbe.keyE == false
expect played "click" == 1
expect @Speaker:AudioSource.isPlaying == true
expect AudioSource.clip.name == "click"
call AudioSource.play
expect played "click" == 2
set @Horse:Animator.param.Speed 2.5
call Animator.setBool "Run" true
expect Animator.param.Speed == 2.5
expect Animator.param.Run == true
expect render.fog == true
expect render.fogStart == 5
expect render.fogEnd == 40
expect render.skybox == "Sky"
expect render.ambientIntensity == 0.5
expect render.reflectionIntensity == 1
call @Rider:CharacterMover.move 0 0 1
expect @Rider:CharacterMover.velocity != 0 0 0
place @Rider at @Cave 0 0.5 0
expect @Rider.position == 10 0.5 0
expect @Rider:CharacterMover.velocity == 0 0 0
expect ConsoleCreature.entered == 0
frames 2
expect ConsoleCreature.entered == 1
)";
    EXPECT_EQ(run(text), ScriptStatus::Passed) << out.str();

    struct Case {
        const char* line;
        ScriptStatus status;
        const char* message;
    };
    // Here Failed covers a control that exists but cannot be used now, and Malformed a line that
    // asks for something unknown. The axis value 1e39 is a valid number for the script but above
    // the largest float, about 3.4e38.
    const Case cases[] = {
        {"press @Locked", ScriptStatus::Failed, "press @Locked: @Locked's Button is not interactable"},
        {"press @Hidden", ScriptStatus::Failed, "@Hidden is not active in the hierarchy (Canvas/Panel is hidden)"},
        {"press @Label", ScriptStatus::Malformed, "@Label (Canvas/Label) has no Button"},
        {"drag @Label 5 0", ScriptStatus::Failed, "drag @Label 5 0: @Label and its parents take no drag"},
        {"drag @Hidden 5 0", ScriptStatus::Failed, "@Hidden is not active in the hierarchy (Canvas/Panel is hidden)"},
        {"drag @Label 5", ScriptStatus::Malformed, "the drag's y movement"},
        {"drag @Label 5 0 hold", ScriptStatus::Failed, "drag @Label 5 0 hold: @Label and its parents take no drag"},
        {"drag @Label 5 0 keep", ScriptStatus::Malformed, "expected hold or the end of the line, found 'keep'"},
        {"hold @Locked down", ScriptStatus::Failed, "hold @Locked down: @Locked's Button is not interactable"},
        {"hold @Hidden up", ScriptStatus::Failed, "@Hidden is not active in the hierarchy"},
        {"hold @Rise sideways", ScriptStatus::Malformed, "expected down or up, found 'sideways'"},
        // A finger reaches only what the screen shows it, uncovered.
        {"press @Under", ScriptStatus::Failed, "press @Under: covered by Canvas/Cover"},
        {"hold @Under down", ScriptStatus::Failed, "hold @Under down: covered by Canvas/Cover"},
        {"press @Bare", ScriptStatus::Failed, "press @Bare: nothing of it takes a pointer"},
        {"press @Offscreen", ScriptStatus::Failed, "press @Offscreen: outside the screen"},
        {"press @Loose", ScriptStatus::Failed, "press @Loose: on no screen canvas"},
        {"axis Sideways 1", ScriptStatus::Malformed, "no input axis named 'Sideways'"},
        {"axis Vertical 1e39", ScriptStatus::Malformed, "the axis value 1e+39 is beyond a float"},
        {"key Banana down", ScriptStatus::Malformed, "no key named 'Banana'"},
        {"button Jump sideways", ScriptStatus::Malformed, "expected down or up"},
    };
    for (const Case& c : cases) {
        // The scene is loaded anew for every case, so a case starts without the presses and holds
        // of the one before.
        EXPECT_EQ(run(std::string("load Media\n") + c.line), c.status) << c.line << "\n" << out.str();
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
}

TEST_F(ScriptFixture, PromisedCommandsOfMissingSubsystemsAreNotAvailable) {
    for (const char* name : {"ad", "http", "installed", "press", "axis", "key", "button"}) {
        // Looks only at names that have no command registered in this build; for those the runner
        // must say the command is not available instead of calling it unknown. Registered ones are
        // covered by the other tests.
        if (ConsoleRegistry::command(name)) continue;
        EXPECT_EQ(run(std::string(name) + " x"), ScriptStatus::Malformed);
        EXPECT_NE(out.str().find("'" + std::string(name) + "' is not available"), std::string::npos) << out.str();
    }
    for (const char* name : {"shown", "events", "played", "render.fog"}) {
        // The same for names read inside an expression, which the registry keeps apart from
        // commands; "render.fog" is looked up as one name, dot included.
        if (ConsoleRegistry::expression(name)) continue;
        EXPECT_EQ(run(std::string("print ") + name), ScriptStatus::Malformed);
        EXPECT_NE(out.str().find("is not available"), std::string::npos) << out.str();
    }
}

TEST_F(ScriptFixture, EachFileStartsFresh) {
    // Leaves something behind in each place the second script looks: a preference, the opened
    // address, the log, the static counter and the loaded scene.
    fs::path first = script("first.play", R"(load Main
pref set K int 1
call ConsoleStatics.Ping
call ConsoleProbe.Open "https://example.com/a"
)");
    fs::path second = script("second.play", R"(expect pref K == 0
expect opened == ""
expect log !contains "ping"
expect ConsoleStatics.Calls == 0
expect scene == ""
)");
    // One runner takes both files, so it is the runner itself that has to clear the state between
    // them; a new runner for each would prove less.
    ScriptRunner runner(options(), out);
    EXPECT_EQ(runner.runFiles({first, second}), 0) << out.str();
    EXPECT_EQ(out.str(), "2 passed, 0 failed\n");

    // With a data folder given, what one file saves the next one reads.
    fs::path data = root / "data";
    // The preference is saved explicitly, because only what is saved is meant to reach the next
    // file; first.play above sets K without saving it.
    fs::path save = script("save.play", "pref set K int 1\npref save\n");
    fs::path read = script("read.play", "expect pref K == 1\n");
    out.str("");
    // The data folder is part of the options given at construction, so this half needs a runner of
    // its own.
    ScriptRunner shared(options(data), out);
    EXPECT_EQ(shared.runFiles({save, read}), 0) << out.str();
}

TEST_F(ScriptFixture, RunReportsEveryFileAndExitsWithTheWorstStatus) {
    fs::path pass = script("pass.play", "expect scene == \"\"\n");
    fs::path fail = script("fail.play", "expect scene == \"Home\"\n");
    fs::path bad = script("bad.play", "frobnicate\n");
    ScriptRunner runner(options(), out);
    // The worst file decides the result: 0 when all pass, 1 when a check fails, 2 when a script is
    // malformed or cannot be read. The passing script at the end shows that the run goes on after
    // the missing file, and being listed twice it counts twice, which gives 2 passed and 2 failed.
    EXPECT_EQ(runner.runFiles({pass, fail, root / "missing.play", pass}), 2);
    EXPECT_NE(out.str().find("missing.play: cannot read the script"), std::string::npos) << out.str();
    // The leading line break makes sure that the summary stands on a line of its own after the
    // messages.
    EXPECT_TRUE(out.str().ends_with("\n2 passed, 2 failed\n")) << out.str();
    out.str("");
    EXPECT_EQ(runner.runFiles({fail, pass}), 1);
    EXPECT_EQ(runner.runFiles({bad}), 2);
    // A folder opens as a stream that reads nothing: it is no empty script that passes.
    out.str("");
    EXPECT_EQ(runner.runFiles({root}), 2);
    EXPECT_NE(out.str().find(": a folder, not a script"), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().ends_with("\n0 passed, 1 failed\n")) << out.str();
}
