// A shader is written once; the target's version line (and, in a browser, its precision)
// is GlProgram's to give. No GL context is needed to check the text.
#include <gtest/gtest.h>

#include "engine/window/GlProgram.h"

using engine::GlProgram;

TEST(GlProgramSource, TheTargetsVersionLineReplacesTheSourcesOwn) {
    const std::string header = "#version 330 core\n";
    struct Case {
        const char* source;
        const char* body;  // what follows the target's header
    };
    const Case cases[] = {
        {"#version 330 core\nvoid main() {}\n", "void main() {}\n"},
        {"\n  #version 300 es\nin vec3 p;\n", "in vec3 p;\n"},  // leading blank lines, another version
        {"in vec3 p;\nvoid main() {}\n", "in vec3 p;\nvoid main() {}\n"},  // none given
        {"#version 330 core", ""},  // a version line alone, no newline
        {"// #version 100\nvoid main() {}\n", "// #version 100\nvoid main() {}\n"},  // not a version line
    };
    for (const Case& c : cases) {
        const std::string out = GlProgram::forTarget(c.source);
        EXPECT_EQ(out, header + c.body) << c.source;
        EXPECT_EQ(out.find("\n#version"), std::string::npos) << "a second version line: " << c.source;
    }
}
