/*
 * Builds GL shader programs from sources shared between desktop GL and WebGL 2, and sets up vertex
 * attributes and texture sampling. build() compiles both stages through forTarget(), which
 * supplies the target's version line, then links them; uniform() is meant for after a successful
 * build. Failures come back as false, with the GL log in the error text.
 */
#include "engine/window/GlProgram.h"

#include <vector>

namespace engine {
namespace {
// The compiler's or linker's log of a shader or program, through its pair of getters.
template <class GetInt, class GetLog>
std::string infoLog(GLuint object, GetInt getInt, GetLog getLog) {
    GLint length = 0;
    getInt(object, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer a valid empty string when GL reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    const std::string text = GlProgram::forTarget(source);
    const char* sources[] = {text.c_str()};
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
            infoLog(s, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(s);
    return 0;
}
}  // namespace

std::string GlProgram::forTarget(const char* source) {
#ifdef __EMSCRIPTEN__
    static const char* const kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler3D;\nprecision highp sampler2DShadow;\n";
#else
    static const char* const kHeader = "#version 330 core\n";
#endif
    std::string body(source);
    // A version line the source gives itself is the target's to say.
    size_t start = body.find_first_not_of(" \t\r\n");
    // GLSL wants the version line first, so the source's own is cut, along with any blank space
    // before it. A source with nothing after that line leaves an empty body.
    if (start != std::string::npos && body.compare(start, 8, "#version") == 0) {
        size_t end = body.find('\n', start);
        body.erase(0, end == std::string::npos ? body.size() : end + 1);
    }
    return kHeader + body;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader has no program to own it yet, so it must be deleted here.
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and go when the program does, so this suits
    // both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    error = "link: " + infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(id_);
    // Zero keeps the destructor from deleting the program a second time.
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A name GL doesn't know is cached too, as -1, which the glUniform calls ignore.
    uniforms_.emplace(name, loc);
    return loc;
}

// Attribute locations follow the order of sizes: {2, 2, 4} gives a stride of 32 bytes and offsets
// 0, 8 and 16. The vertex buffer must be bound beforehand, as each pointer call records it.
void describeInterleavedFloats(std::initializer_list<GLint> sizes) {
    GLsizei stride = 0;
    for (GLint n : sizes) stride += n * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(n) * sizeof(float);
        ++index;
    }
}

// Acts on the texture currently bound. The filter also serves for shrinking, so GL_LINEAR or
// GL_NEAREST lets a texture without mipmaps be sampled.
void sampleClamped(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace engine
