// A linked GLSL program and its uniforms by name. Compile and link errors are reported with
// the shader's log, once, when the program is made.
#pragma once

#include "engine/window/Gl.h"

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The shader source as this target compiles it: the version line and the precision of the
    // target (GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser) in place of any
    // version line the source starts with. Shaders are written once, valid as both.
    [[nodiscard]] static std::string forTarget(const char* source);

    // False with `error` holding the compiler's or linker's log.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(id_); }
    [[nodiscard]] GLint uniform(const char* name);
    [[nodiscard]] GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// For the vertex array and buffer bound now: attributes 0, 1, ... of `sizes` floats each, one
// after another in every vertex.
void describeInterleavedFloats(std::initializer_list<GLint> sizes);

// The bound 2D texture's sampling: `filter` both ways (GL_LINEAR, GL_NEAREST), clamped at
// its edges.
void sampleClamped(GLint filter);

}  // namespace engine
