/*
 * Checks that a session recording survives being written as text and read back, and that the
 * reader turns away text it can't accept. The first test fills a recording in memory, hands the
 * text from write straight to read and compares the two field by field. A table of faulty texts
 * then checks the refusal messages and that the caller's recording stays as it was. The last two
 * tests cover the extremes that must be accepted, and load, which starts from a path and refuses
 * oversized files and paths it can't read as a file.
 */
#include "engine/session/SessionRecording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "tests/support/TempFolder.h"

using engine::InputEvent;
using engine::RecordedInput;
using engine::SessionRecording;

// Values are compared for exact equality, not within a tolerance, so the text must carry enough
// digits to rebuild the same float or double. 1.0 / 30.0 and 0.1f have no exact binary form, so
// lost digits would show.
TEST(SessionRecording, EveryInputKindAndAwkwardPreferenceComesBackExactly) {
    SessionRecording r;
    r.seed = 424242;
    r.platform = engine::RuntimePlatform::IPhonePlayer;
    r.frameTime = 1.0 / 30.0;
    r.prefs["total_cash"] = int32_t{-7};
    r.prefs["volume"] = std::numeric_limits<float>::infinity();
    r.prefs["nan"] = std::numeric_limits<float>::quiet_NaN();
    // The length of 5 counts a, the byte 0xff, a newline, a quote and b. Written raw, the newline
    // would split the entry over two lines of a format that is read line by line.
    r.prefs["bytes"] = std::string("a\xff\n\"b", 5);
    r.prefs[""] = std::string();
    // Appends one input in call order with value2 at 0; callers that need another value2 or a
    // phase set it on r.inputs.back() afterwards. Frames must be passed in rising or equal order,
    // because the reader refuses a frame that goes back.
    auto add = [&](int64_t frame, InputEvent::Kind kind, std::string name, float value, bool held) {
        RecordedInput ri;
        ri.frame = frame;
        ri.input = {kind, std::move(name), value, 0, held};
        r.inputs.push_back(ri);
    };
    add(3, InputEvent::Kind::Axis, "Vertical", 0.1f, false);
    // The name holds a space, so the value can't be found by counting words from the left.
    add(3, InputEvent::Kind::Axis, "Mouse X", -0.0125f, false);
    add(3, InputEvent::Kind::Key, "LeftShift", 0, true);
    add(4, InputEvent::Kind::Button, "Jump", 0, false);
    add(9, InputEvent::Kind::Press, "UI/Combined mesh/Ok Button", 0, false);
    add(9, InputEvent::Kind::Drag, "UI/Log Panel", -12.5f, false);
    // The second number of a drag has no parameter in add. It differs from the first, -12.5, so
    // swapping the two would be noticed.
    r.inputs.back().input.value2 = 3;
    add(9, InputEvent::Kind::Touch, "UI/Main Canves/CutButton", 0, true);
    add(11, InputEvent::Kind::Touch, "UI/Main Canves/CutButton", 0, false);
    for (engine::PointerPhase phase : {engine::PointerPhase::Down, engine::PointerPhase::Up, engine::PointerPhase::Click,
                                       engine::PointerPhase::BeginDrag, engine::PointerPhase::Drag,
                                       engine::PointerPhase::EndDrag}) {
        add(11, InputEvent::Kind::Pointer, "UI/Joy Stick/Knob", 0.1f * static_cast<float>(phase) + 512, false);
        // A third has no short decimal form: printed with six digits, as -0.333333, it would read
        // back as a different float.
        r.inputs.back().input.value2 = -1.0f / 3;
        r.inputs.back().input.phase = phase;
    }
    // A change of frame time sits in the same list as the inputs, marked by frameTimeChange, so
    // its place among them is kept. It shares frame 11 with the entries before it.
    RecordedInput dt;
    dt.frame = 11;
    dt.frameTimeChange = true;
    dt.frameTime = 0.02;
    r.inputs.push_back(dt);
    // The end may not lie before the last recorded frame, here 11, or the reader would refuse the
    // text.
    r.endFrame = 50;
    r.state = "00ff00ff00ff00ff";

    SessionRecording back;
    std::string error;
    ASSERT_TRUE(SessionRecording::read(r.write(), back, error)) << error;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.platform, r.platform);
    EXPECT_EQ(back.frameTime, r.frameTime);
    EXPECT_EQ(back.endFrame, 50);
    EXPECT_EQ(back.state, r.state);
    // Checked before the lookups below, since operator[] on a standard map adds a missing key and
    // would hide a lost entry.
    ASSERT_EQ(back.prefs.size(), r.prefs.size());
    // std::get throws when the variant holds another type, so these lines check the type that came
    // back as well as the value.
    EXPECT_EQ(std::get<int32_t>(back.prefs["total_cash"]), -7);
    EXPECT_TRUE(std::isinf(std::get<float>(back.prefs["volume"])));
    EXPECT_TRUE(std::isnan(std::get<float>(back.prefs["nan"])));
    EXPECT_EQ(std::get<std::string>(back.prefs["bytes"]), std::string("a\xff\n\"b", 5));
    ASSERT_EQ(back.inputs.size(), r.inputs.size());
    for (size_t i = 0; i < r.inputs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.inputs[i].frame, r.inputs[i].frame);
        EXPECT_EQ(back.inputs[i].frameTimeChange, r.inputs[i].frameTimeChange);
        EXPECT_EQ(back.inputs[i].frameTime, r.inputs[i].frameTime);
        EXPECT_EQ(back.inputs[i].input.kind, r.inputs[i].input.kind);
        EXPECT_EQ(back.inputs[i].input.name, r.inputs[i].input.name);
        EXPECT_EQ(back.inputs[i].input.value, r.inputs[i].input.value);
        EXPECT_EQ(back.inputs[i].input.value2, r.inputs[i].input.value2);
        EXPECT_EQ(back.inputs[i].input.held, r.inputs[i].input.held);
        // Lines for the other kinds carry no phase word, so their phase is not compared.
        if (r.inputs[i].input.kind == InputEvent::Kind::Pointer) {
            EXPECT_EQ(back.inputs[i].input.phase, r.inputs[i].input.phase);
        }
    }
}

TEST(SessionRecording, BadFilesAreRefusedNamingTheLine) {
    const std::string head = "tendays-session 1\nseed 1\n";
    struct Case {
        std::string text;
        std::string says;
    };
    // The second string is searched for inside the message, so it may stop short of the full
    // wording. Names with spaces make some faults subtle: in "axis Mouse X" the last word, X,
    // stands where the value belongs and isn't a number, so the value counts as absent.
    const Case cases[] = {
        {"", "empty"},
        {"a game save\n", "line 1: not a session recording"},
        {head + "frame 5 axis Vertical 1\n", "no end line"},
        {head + "frame 5 axis Vertical\nend 9\n", "line 3: axis takes a name and a value"},
        {head + "frame 5 axis Mouse X\nend 9\n", "line 3: axis takes a name and a value"},
        {head + "frame 5 axis  1\nend 9\n", "line 3: axis takes a name and a value"},
        {head + "frame 5 key E sideways\nend 9\n", "line 3: key takes a name and down or up"},
        {head + "frame 9 key E down\nframe 5 key E up\nend 9\n", "line 4: frames must not go back"},
        {head + "frame -1 key E down\nend 9\n", "line 3: frame takes a frame number"},
        {head + "frame 1 teleport Player\nend 9\n", "line 3: unknown input 'teleport'"},
        {head + "frame 1 pointer sideways 1 2 UI/Knob\nend 9\n", "line 3: pointer takes down, up, click"},
        {head + "frame 1 pointer drag 1 UI/Knob\nend 9\n", "line 3: pointer takes down, up, click"},
        {head + "frame 1 pointer up 1 2\nend 9\n", "line 3: pointer takes down, up, click"},
        {head + "pref 6b int 1e3\nend 9\n", "line 3: pref takes"},
        {head + "pref 6b float 00\nend 9\n", "line 3: pref takes"},
        {head + "dt 0\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        {head + "platform vr\nend 9\n", "line 3: platform must be"},
        {head + "teleport 1 2 3\nend 9\n", "line 3: unknown line 'teleport'"},
        // Runs until killed, or for longer than anyone played.
        {head + "end 9223372036854775807\n", "line 3: end takes a frame count from 0 to 10000000"},
        {head + "end 10000001\n", "line 3: end takes a frame count from 0 to 10000000"},
        {head + "frame 10 key E down\nend 9\n", "line 3: frame 10 is past the session's end (frame 9)"},
        // Numbers that are not finite, and frame times no run takes.
        {head + "frame 1 axis Vertical nan\nend 9\n", "line 3: an axis value must be a finite number"},
        {head + "frame 1 axis Mouse X -inf\nend 9\n", "line 3: an axis value must be a finite number"},
        {head + "frame 1 drag nan 0 UI/Log\nend 9\n", "line 3: drag takes its x and y movement (finite"},
        {head + "frame 1 drag 0 inf UI/Log\nend 9\n", "line 3: drag takes its x and y movement (finite"},
        {head + "frame 1 pointer down inf 2 UI/Knob\nend 9\n", "line 3: pointer takes down, up, click"},
        {head + "frame 1 pointer drag 1 nan UI/Knob\nend 9\n", "line 3: pointer takes down, up, click"},
        {head + "dt inf\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        {head + "dt nan\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        {head + "dt 1e-300\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        {head + "frame 2 dt inf\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        {head + "frame 2 dt 1.5\nend 9\n", "line 3: dt takes a number of seconds from 0.001 to 1"},
        // Text that is printed: only a digest, and a quoted word with its controls shown.
        {head + "end 9\nstate \x1b[2J\n", "line 4: state takes a digest of 16 hex digits"},
        {head + "frame 1 \x1b]0;owned\x07 x\nend 9\n", "line 3: unknown input '\\x1b]0;owned\\x07'"},
        {head + "\x1b[31mred\nend 9\n", "line 3: unknown line '\\x1b[31mred'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SessionRecording out;
        // The head sets seed 1 ahead of the fault, so a reader that filled the target as it went
        // would leave 1 here instead of 99.
        out.seed = 99;
        std::string error;
        EXPECT_FALSE(SessionRecording::read(c.text, out, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(out.seed, 99u) << "a refused file leaves the target alone";
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << "a control character reached the message";
    }
}

// Takes both ends of the frame time range, 0.001 and 1, and a last input on the same frame as the
// end. -3.4e38 is just inside the lowest float, about -3.4028e38, so it still counts as finite.
// There is no seed line, so that line is optional.
TEST(SessionRecording, TheLimitsThemselvesAreTaken) {
    const std::string text = "tendays-session 1\ndt 0.001\nframe 10000000 dt 1\nframe 10000000 axis Vertical -3.4e38\n"
                             "end 10000000\nstate 0123456789abcdef\n";
    SessionRecording r;
    std::string error;
    ASSERT_TRUE(SessionRecording::read(text, r, error)) << error;
    EXPECT_EQ(r.endFrame, SessionRecording::kMaxFrames);
    // The dt on its own line is not counted as an input; the two entries are the dt and the axis
    // on frame 10000000.
    EXPECT_EQ(r.inputs.size(), 2u);
}

TEST(SessionRecording, AFileTooLargeOrNotAFileIsRefusedBeforeItIsRead) {
    TempFolder folder("recording");
    // Sparse: the size is there without the bytes, so refusing it by its size costs nothing,
    // and reading it whole would be seen as time and memory.
    const std::filesystem::path big = folder.path() / "big\x1b[2J.txt";
    { std::ofstream(big) << "tendays-session 1\n"; }
    // One byte over the limit is the smallest size that must be refused. The temporary stream
    // above is closed when its statement ends, so its text is in the file before the size changes.
    std::filesystem::resize_file(big, SessionRecording::kMaxFileBytes + 1);
    SessionRecording r;
    std::string error;
    EXPECT_FALSE(SessionRecording::load(big, r, error));
    EXPECT_NE(error.find(std::to_string(SessionRecording::kMaxFileBytes + 1) + " bytes, more than the " +
                         std::to_string(SessionRecording::kMaxFileBytes) + " a recording may hold"),
              std::string::npos)
        << error;
    // The name on disk holds the escape byte itself, while the message must spell it out as a
    // backslash and x1b.
    EXPECT_NE(error.find("big\\x1b[2J.txt"), std::string::npos) << "the file's name, its controls shown: " << error;

    // A folder exists but isn't a file, so its message differs from the one for a missing path
    // below.
    EXPECT_FALSE(SessionRecording::load(folder.path(), r, error));
    EXPECT_NE(error.find(": not a file"), std::string::npos) << error;
    EXPECT_FALSE(SessionRecording::load(folder.path() / "absent.txt", r, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}
