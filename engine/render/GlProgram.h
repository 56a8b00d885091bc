#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A linked GLSL ES program with its uniform locations looked up once by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false (with `error` set) when a stage fails. `name` only labels errors.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    // Makes it the current program.
    void Use() const { glUseProgram(id_); }
    // The GL name.
    GLuint id() const { return id_; }

    // Uniform setters; unknown names are ignored (the compiler may drop unused uniforms).
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector2& value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Color& value);
    void SetRgb(const char* name, const Color& value);
    void Set(const char* name, const Matrix4x4& value);
    // An array of vec3 or float uniforms.
    void SetArray(const char* name, const Vector3* values, int count);
    void SetRgbArray(const char* name, const Color* values, int count);
    void SetArray(const char* name, const float* values, int count);

private:
    GLint Location(const char* name);

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace engine
