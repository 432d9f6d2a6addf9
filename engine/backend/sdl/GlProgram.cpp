/*
 * Builds a GL program from two shader sources and sets its uniforms by name. The constructor
 * compiles both stages and links them; on failure it deletes what it made and throws with GL's
 * log. Each Set finds its location through a cache and writes to the program currently in use, so
 * Use has to come first.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace kv::engine::backend::sdl {
namespace {
constexpr std::string_view kVersion = "#version 330 core\n";

// GL's length counts the closing zero and is 0 when there is no log. The buffer has at least one
// zeroed byte, so an absent log reads as an empty string.
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// Hands GL the version line and the source as two strings with explicit lengths, since a
// string_view need not end in a zero. The version comes first, as GLSL requires.
GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[] = {kVersion.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(kVersion.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log goes with the shader, so it is copied out before the delete.
        const std::string log = ShaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}
}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(name) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // The destructor does not run for a constructor that throws, so the vertex shader must be
    // freed here.
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are just marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(program_);
        glDeleteProgram(program_);
        throw std::runtime_error(name_ + " shader program does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

std::string GlProgram::Join(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* p : parts) out += p;
    return out;
}

// Names that GL does not know are cached as well, as -1, which glUniform ignores. A location stays
// valid because the program is linked once.
GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
// No transpose: glm stores matrices by column, as GL reads them.
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace kv::engine::backend::sdl
