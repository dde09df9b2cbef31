// The console's own commands: preferences, platform, launching and loading scenes, running
// frames, calls and writes by name, moving objects (with their character mover or navigation
// agent), the log, printing and expectations.
#include <algorithm>
#include <limits>
#include <optional>

#include "engine/console/CommandInterpreter.h"
#include "engine/console/Comparison.h"
#include "engine/console/ConsoleRegistry.h"
#include "engine/console/ScriptError.h"
#include "engine/core/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CharacterMover.h"
#include "engine/platform/GameHost.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Takes one token and parses it as a reference. A quoted string or a number is refused by its kind
// before parsing, so the error says what was expected instead of complaining about a character
// inside it.
Chain chainArgument(TokenStream& in, const char* what) {
    const Token& t = in.next(what);
    if (t.kind != TokenKind::Word) throw ScriptError::malformed(std::string("expected ") + what + ", found " + t.shown());
    return Chain::parse(t.text);
}

// The error the loader logged since line `since`, for a load that did not happen.
std::string loadError(size_t since, const std::string& scene) {
    // `since` is the number of log lines there were before the load, so errors from earlier loads
    // are not blamed for this one.
    const auto& lines = Log::lines();
    // Walks from the newest line back, with `i` one past the line it looks at, so the unsigned
    // counter never has to go below zero. With since = 3 and five lines it tests index 4, then
    // index 3, and stops.
    for (size_t i = lines.size(); i > since; --i)
        if (lines[i - 1].find("couldn't be loaded") != std::string::npos) return lines[i - 1];
    // Used when the load failed without logging the expected wording.
    return "the scene '" + scene + "' did not load";
}

// One evaluated comparison, with both operands kept so that a report can describe what was found.
struct Check {
    Operand lhs, rhs;
    CompareOp op = CompareOp::Equal;
    Comparison::Outcome outcome = Comparison::Outcome::DoesNotHold;
};

// Reads and evaluates `EXPR OP VALUE`, leaving the stream after VALUE.
Check check(ExpressionEvaluator& ev, TokenStream& in) {
    Check c;
    c.lhs = ev.operand(in);
    const Token& opToken = in.next("a comparison (==, !=, <, <=, >, >=, ~=, contains, !contains)");
    auto op = Comparison::parse(opToken.text);
    // A quoted operator is refused even when its text matches, so "==" in quotes is read as a
    // string in the wrong place.
    if (!op || opToken.kind == TokenKind::String)
        throw ScriptError::malformed("expected a comparison (==, !=, <, <=, >, >=, ~=, contains, !contains), found '" +
                                     opToken.shown() + "'");
    c.op = *op;
    c.rhs = ev.operand(in);
    c.outcome = Comparison::evaluate(c.lhs, c.op, c.rhs);
    return c;
}

// Throws what a comparison that does not hold reports.
[[noreturn]] void report(const Check& c, const std::string& prefix) {
    // A comparison that makes no sense for its left side is a mistake in the script, hence
    // malformed. The other outcomes below are failed expectations.
    if (c.outcome == Comparison::Outcome::NotApplicable)
        throw ScriptError::malformed(std::string(Comparison::symbol(c.op)) + " does not apply to " +
                                     Operand::kindOf(c.lhs.value) + " and " + Operand::kindOf(c.rhs.value));
    std::string found = prefix + "found " + c.lhs.describe();
    if (c.outcome == Comparison::Outcome::KindMismatch)
        throw ScriptError::failed(found + " (" + (c.lhs.absent ? "absent" : Operand::kindOf(c.lhs.value)) +
                                  "), which does not compare with " + c.rhs.describe() + " (" +
                                  (c.rhs.absent ? "absent" : Operand::kindOf(c.rhs.value)) + ")");
    // A literal right side is already visible in the script line. An expression is not, so its
    // current value is added to the message.
    if (!c.rhs.literal) found += ", and " + c.rhs.text + " is " + c.rhs.describe();
    throw ScriptError::failed(found);
}

// Evaluates first, then insists on the end of the line, and only then looks at the outcome;
// trailing words are therefore malformed even when the comparison holds.
void expectCommand(CommandInterpreter& ci, TokenStream& in) {
    Check c = check(ci.evaluator(), in);
    in.expectEnd();
    if (c.outcome != Comparison::Outcome::Holds) report(c, "");
}

// Tries the comparison, runs one frame, and tries again until it holds or the time is used up. The
// check comes before the frame, so a limit of 2 frames gives up to three checks with two frames
// between them, and `within 0` checks once without running any.
void untilCommand(CommandInterpreter& ci, TokenStream& in) {
    // The tail is read first, so a malformed one is reported before any frame runs.
    TokenStream tail = in;
    while (!tail.atEnd() && !tail.peekWord("within")) static_cast<void>(tail.next("a token"));
    // The scan stops at the first word `within`. If it reaches the end instead, there is no time
    // limit to read.
    if (tail.atEnd()) throw ScriptError::malformed("until needs 'within SECONDS' at the end");
    tail.expectWord("within");
    double seconds = tail.number("the seconds to wait at most");
    tail.expectEnd();
    if (seconds < 0) throw ScriptError::malformed("until cannot wait a negative time");
    const int frames = ci.framesFor(seconds);
    for (int frame = 0;; ++frame) {
        // Evaluation consumes tokens, so each attempt works on a new copy and `in` stays at the
        // start of the comparison.
        TokenStream attempt = in;
        Check c;
        std::optional<ScriptError> error;
        try {
            c = check(ci.evaluator(), attempt);
        } catch (const ScriptError& e) {
            error = e;  // what the line names may appear later (an object being created)
        }
        if (!error) {
            // This stands outside the try block, so leftover words between the comparison and
            // `within` end the command at once instead of being retried every frame.
            attempt.expectWord("within");
            if (c.outcome == Comparison::Outcome::Holds) return;
            // Operands that cannot be compared are reported straight away, without using up the
            // remaining time. Only a plain "does not hold" is worth waiting on.
            if (c.outcome != Comparison::Outcome::DoesNotHold) report(c, "");
        }
        // Tested after the attempt, so the state left by the last frame still gets its check
        // before the command gives up.
        if (frame >= frames) {
            std::string prefix = "not within " + formatNumber(seconds) + " s: ";
            // Keeps the status of the last error, so a reference that never resolved is still
            // reported as the kind of error it was, with the elapsed limit put in front.
            if (error) throw ScriptError(error->status(), prefix + error->what());
            // Does not return, which is what ends the loop when the comparison was evaluated but
            // never held.
            report(c, prefix);
        }
        // Goes through the interpreter rather than straight to the runtime, so waiting counts
        // towards the frame budget and can be stopped by it.
        ci.runFrames(1);
    }
}

// The word after the key decides both how the value is read and which typed setter stores it, so
// the same digits can be stored as an int, a float or a string.
void prefCommand(CommandInterpreter& ci, TokenStream& in) {
    PreferenceStore& prefs = ci.host().prefs();
    const Token& verb = in.next("set or save");
    if (verb.isWord("save")) {
        in.expectEnd();
        if (!prefs.save()) throw ScriptError::failed("the preference store could not be saved (see the log)");
        return;
    }
    if (!verb.isWord("set")) throw ScriptError::malformed("expected 'pref set' or 'pref save', found '" + verb.shown() + "'");
    std::string key = in.name("a preference key");
    const Token& type = in.next("a type (int, float or string)");
    if (type.isWord("int")) {
        const Token& v = in.next("an int value");
        // The range is tested before the cast, which is only defined for values an int32_t can
        // hold. 2147483647 is accepted; 2147483648 and 1.5 are refused.
        if (v.kind != TokenKind::Number || !v.integral || v.number < std::numeric_limits<int32_t>::min() ||
            v.number > std::numeric_limits<int32_t>::max())
            throw ScriptError::malformed("an int preference takes a whole number, not " + v.shown());
        prefs.setInt(key, static_cast<int32_t>(v.number));
    } else if (type.isWord("float")) {
        prefs.setFloat(key, static_cast<float>(in.number("a float value")));
    } else if (type.isWord("string")) {
        // Takes the token's text without testing its kind, so a string value does not have to be
        // quoted.
        prefs.setString(key, in.next("a string value").text);
    } else {
        throw ScriptError::malformed("a preference type is int, float or string, not '" + type.shown() + "'");
    }
    in.expectEnd();
}

// Requests a scene, runs the frame that performs the load, and judges success by the name of the
// scene that is current afterwards.
void loadCommand(CommandInterpreter& ci, TokenStream& in) {
    std::string name = in.name("a scene name");
    in.expectEnd();
    if (!ci.host().ok()) throw ScriptError::malformed("the game cannot load scenes: " + ci.host().error());
    Runtime& rt = ci.host().runtime();
    const auto& list = rt.buildList();
    // Looked up before the request, so a misspelt name is answered with the list of valid ones and
    // the running scene is left alone.
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        std::string names;
        for (const auto& s : list) names += (names.empty() ? "" : ", ") + s;
        throw ScriptError::malformed("no scene '" + name + "' in the build list (" + names + ")");
    }
    // Taken before the load, so that loadError searches only the lines this load adds.
    size_t since = Log::lines().size();
    rt.requestLoad(name);
    // The request is carried out within a frame, so one must run before the scene's name can be
    // compared. It is run on the runtime directly and is not counted in the frame budget.
    rt.frame();
    if (rt.scene().name() != name) throw ScriptError::malformed(loadError(since, name));
}

// Names the first scene of the build list in its fallback message, since no scene name is given on
// the line.
void startCommand(CommandInterpreter& ci, TokenStream& in) {
    in.expectEnd();
    GameHost& host = ci.host();
    if (!host.ok()) throw ScriptError::malformed("the game cannot start: " + host.error());
    size_t since = Log::lines().size();
    if (!host.start()) throw ScriptError::malformed(loadError(since, host.runtime().buildList().front()));
}

// Resolves both references and reads the whole line before it moves anything, so a bad reference
// or offset leaves the object where it was.
void placeCommand(CommandInterpreter& ci, TokenStream& in) {
    ExpressionEvaluator& ev = ci.evaluator();
    GameObject* mover = ev.objectOf(chainArgument(in, "the reference to move"));
    in.expectWord("at");
    GameObject* target = ev.objectOf(chainArgument(in, "the reference to move to"));
    Vector3 offset;
    // The offset is all or nothing: once anything follows the target, three numbers are required.
    if (!in.atEnd()) {
        offset.x = static_cast<float>(in.number("the offset's x"));
        offset.y = static_cast<float>(in.number("the offset's y"));
        offset.z = static_cast<float>(in.number("the offset's z"));
    }
    in.expectEnd();
    // Worked out before the move, so an object can be placed relative to itself: `place @A at @A 0
    // 1 0` raises it by one.
    Vector3 to = target->transform()->position() + offset;
    mover->transform()->setPosition(to);
    // A mover forgets its last move and an agent is put on the mesh at once, so what a
    // script reads next is already true.
    if (auto* character = mover->getComponent<CharacterMover>()) character->warp(to);
    // An agent that is disabled or on an inactive object is not warped; only its transform has
    // moved.
    if (auto* agent = mover->getComponent<NavAgent>(); agent && agent->isActiveAndEnabled()) agent->warp(to);
}

// Short commands are written here as lambdas and longer ones as functions above. Both get the
// stream positioned just after the command word, and each must deal with the rest of the line.
const bool registered = [] {
    ConsoleRegistry::addCommand("prefs", [](CommandInterpreter& ci, TokenStream& in) {
        in.expectWord("reset");
        in.expectEnd();
        ci.host().prefs().clear();
    });
    ConsoleRegistry::addCommand("pref", prefCommand);
    ConsoleRegistry::addCommand("platform", [](CommandInterpreter&, TokenStream& in) {
        std::string name = in.name("a platform (android, ios or desktop)");
        in.expectEnd();
        // Filled in by parsePlatform and passed on only when parsing succeeded, so an unknown name
        // leaves the current platform in place.
        RuntimePlatform p;
        if (!Application::parsePlatform(name, p))
            throw ScriptError::malformed("a platform is android, ios or desktop, not '" + name + "'");
        Application::setPlatform(p);
    });
    ConsoleRegistry::addCommand("start", startCommand);
    ConsoleRegistry::addCommand("load", loadCommand);
    // Refuses more than kMaxFrames, which is 60 * 60 * 60 * 24 = 5,184,000, before a single frame
    // runs.
    ConsoleRegistry::addCommand("frames", [](CommandInterpreter& ci, TokenStream& in) {
        int n = in.integer("the number of frames");
        in.expectEnd();
        if (n > CommandInterpreter::kMaxFrames)
            throw ScriptError::malformed("frames runs at most " + std::to_string(CommandInterpreter::kMaxFrames) + " frames");
        ci.runFrames(n);
    });
    // Turns seconds into whole frames, rounded up: at 60 frames per second, 0.5 s runs 30 frames
    // and 0.01 s still runs one.
    ConsoleRegistry::addCommand("wait", [](CommandInterpreter& ci, TokenStream& in) {
        double seconds = in.number("the seconds to wait");
        in.expectEnd();
        if (seconds < 0) throw ScriptError::malformed("wait cannot wait a negative time");
        ci.runFrames(ci.framesFor(seconds));
    });
    ConsoleRegistry::addCommand("until", untilCommand);
    // The evaluator takes the call's arguments from the rest of the line. The result is dropped,
    // as the command is used for its effect.
    ConsoleRegistry::addCommand("call", [](CommandInterpreter& ci, TokenStream& in) {
        Chain chain = chainArgument(in, "REF.operation");
        static_cast<void>(ci.evaluator().call(chain, in));
    });
    ConsoleRegistry::addCommand("set", [](CommandInterpreter& ci, TokenStream& in) {
        Chain chain = chainArgument(in, "REF.member");
        ci.evaluator().assign(chain, in);
    });
    ConsoleRegistry::addCommand("place", placeCommand);
    ConsoleRegistry::addCommand("log", [](CommandInterpreter&, TokenStream& in) {
        in.expectWord("clear");
        in.expectEnd();
        Log::clearLines();
    });
    // An absent operand is printed as such, so a missing preference can be told apart from one
    // that holds an empty string or zero.
    ConsoleRegistry::addCommand("print", [](CommandInterpreter& ci, TokenStream& in) {
        Operand v = ci.evaluator().operand(in);
        in.expectEnd();
        ci.out() << (v.absent ? std::string("(absent)") : v.value.toString()) << "\n";
    });
    ConsoleRegistry::addCommand("expect", expectCommand);
    return true;
}();
}  // namespace
}  // namespace engine
