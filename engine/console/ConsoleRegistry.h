// The console's commands and expression words by name. The interpreter's own commands
// register here like any subsystem's (an ad layer adds `ad`, the audio layer `played`), so
// the console grows with the engine without a central switch. Names the console promises but
// no subsystem of this build provides fail as "not available", naming what is missing.
#pragma once

#include <functional>
#include <string>

#include "engine/console/Operand.h"

namespace engine {

class CommandInterpreter;
class ExpressionEvaluator;
class TokenStream;

class ConsoleRegistry {
public:
    // Runs one command; the stream holds the tokens after the command word.
    using Command = std::function<void(CommandInterpreter&, TokenStream&)>;
    // Reads the tokens after the expression word and yields its value.
    using Expression = std::function<Operand(ExpressionEvaluator&, TokenStream&)>;

    // Both return true so a registration can initialise a namespace-scope constant.
    static bool addCommand(const std::string& name, Command command);
    static bool addExpression(const std::string& name, Expression expression);
    [[nodiscard]] static const Command* command(const std::string& name);
    [[nodiscard]] static const Expression* expression(const std::string& name);

    // What a promised but missing command or expression needs ("the simulated ad services"),
    // or null when the name is not one of them.
    [[nodiscard]] static const char* missingSubsystem(const std::string& name);

    // State a subsystem keeps outside the runtime, put back before each script file so
    // every file starts as a fresh process would.
    static bool addReset(std::function<void()> reset);
    static void resetAll();
};

}  // namespace engine
