// A reference as a script writes it, parsed: where it starts (an object by name or path, or
// a class) and the member, index and component steps that follow.
//   @Name  @A/B/C  @"Combined mesh"  Class  Class[2]  @Obj:Class  REF.member[1].length
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ChainStep {
    enum class Kind { Member, Index, Component };
    Kind kind = Kind::Member;
    std::string name;  // member or class name
    int index = 0;
    std::string text;  // the chain as written up to and including this step
};

struct Chain {
    enum class Root { Object, Class };
    Root root = Root::Object;
    std::vector<std::string> path;  // object names from a root, or {class name}
    std::optional<int> classIndex;  // Class[i]
    std::string rootText;           // the root as written
    std::vector<ChainStep> steps;

    // The chain as written up to `steps` steps.
    [[nodiscard]] const std::string& textUpTo(size_t steps) const {
        return steps == 0 ? rootText : this->steps[steps - 1].text;
    }
    [[nodiscard]] const std::string& text() const { return textUpTo(steps.size()); }

    // Parses a reference word; throws a malformed ScriptError saying where it goes wrong.
    [[nodiscard]] static Chain parse(std::string_view text);
    // True if the word reads as a class name (an identifier).
    [[nodiscard]] static bool isIdentifier(std::string_view text);
};

}  // namespace engine
