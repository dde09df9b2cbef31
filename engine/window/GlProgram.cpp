/*
 * Builds a GL program from a vertex and a fragment source, looks up its uniforms with a cache, and
 * describes vertex layouts made of floats. build must succeed before uniform is asked for a
 * location, since locations belong to the linked program. A stage that fails to compile or link
 * releases its GL object and leaves its log in the error text.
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
    // The extra byte keeps the buffer non-empty and terminated even when the log's length is 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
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

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    error = "link: " + infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(id_);
    id_ = 0;
    return false;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A name the program doesn't have is cached as -1, a location that glUniform calls silently
    // ignore.
    uniforms_.emplace(name, loc);
    return loc;
}

void describeInterleavedFloats(std::initializer_list<GLint> sizes) {
    GLsizei stride = 0;
    for (GLint n : sizes) stride += n * static_cast<GLsizei>(sizeof(float));
    GLuint index = 0;
    size_t offset = 0;
    for (GLint n : sizes) {
        glEnableVertexAttribArray(index);
        // GL takes the pointer as a byte offset into the bound buffer. Sizes {3, 3, 2} give a
        // stride of 32 and offsets 0, 12 and 24.
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        offset += static_cast<size_t>(n) * sizeof(float);
        ++index;
    }
}

}  // namespace engine
