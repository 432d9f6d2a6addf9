#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/backend/sdl/GlHeaders.h"

namespace kv::engine::backend::sdl {

// A linked vertex + fragment shader pair. Sources are written without a version line: the program adds
// the one for GLSL 330 core (the ES 3.0 subset of it is all we use). Construction throws
// std::runtime_error with the compiler's log when a stage does not compile or link.
class GlProgram {
public:
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // A stage's source from its parts, in order (shared snippets, defines, the stage's own code).
    static std::string Join(std::initializer_list<const char*> parts);

    void Use() const { glUseProgram(program_); }

    // Uniform setters; a name the program does not use is ignored, as GL does.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);

    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace kv::engine::backend::sdl
