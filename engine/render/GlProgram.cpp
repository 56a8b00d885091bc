/*
 * Compiles and links a pair of shaders and sets the program's uniforms by name, looking up each
 * location once. Build must succeed before values are set. The setters act on whichever program is
 * current in GL, so the caller has to make this one current first. All of it, the destructor
 * included, needs a current GL context.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine {
namespace {

// Returns a shader the caller must delete, or 0 with the stage and the compiler's log in error.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating null; without a log, one character still
        // gives a valid buffer.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0) {
        error = std::string(name) + " " + error;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0) {
        // The vertex shader has already compiled and would leak here.
        glDeleteShader(vs);
        error = std::string(name) + " " + error;
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(id_, length, nullptr, log.data());
        error = std::string(name) + " link: " + log;
        glDeleteProgram(id_);
        // Keeps the destructor from deleting the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

// A name the program doesn't use yields -1, which is cached too; GL silently ignores uniform calls
// with that location.
GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) {
        return it->second;
    }
    GLint location = glGetUniformLocation(id_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const Vector2& value) {
    glUniform2f(Location(name), value.x, value.y);
}
void GlProgram::Set(const char* name, const Vector3& value) {
    glUniform3f(Location(name), value.x, value.y, value.z);
}
void GlProgram::Set(const char* name, const Vector4& value) {
    glUniform4f(Location(name), value.x, value.y, value.z, value.w);
}
void GlProgram::Set(const char* name, const Color& value) {
    glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
// For vec3 uniforms, where the four-component call is a GL error.
void GlProgram::SetRgb(const char* name, const Color& value) {
    glUniform3f(Location(name), value.r, value.g, value.b);
}
void GlProgram::Set(const char* name, const Matrix4x4& value) {
    // GL_FALSE means the 16 floats are read column by column, so the matrix must store them that
    // way.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value.m[0][0]);
}
// Reads three consecutive floats per element, so Vector3 must have no padding.
void GlProgram::SetArray(const char* name, const Vector3* values, int count) {
    if (count > 0) {
        glUniform3fv(Location(name), count, &values[0].x);
    }
}
// Repacks without alpha, since GL expects three floats per element: two colours become 6 floats,
// not 8.
void GlProgram::SetRgbArray(const char* name, const Color* values, int count) {
    std::vector<float> rgb;
    for (int i = 0; i < count; ++i) {
        rgb.insert(rgb.end(), {values[i].r, values[i].g, values[i].b});
    }
    if (count > 0) {
        glUniform3fv(Location(name), count, rgb.data());
    }
}
void GlProgram::SetArray(const char* name, const float* values, int count) {
    if (count > 0) {
        glUniform1fv(Location(name), count, values);
    }
}

} // namespace engine
