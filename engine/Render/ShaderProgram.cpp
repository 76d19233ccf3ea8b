/*
 * Builds a GLSL program and sets its uniforms. Load compiles both stages, links them and stores
 * the handle only when the link succeeds, so after a failure the object is simply unloaded. Use
 * has to come before Set, because glUniform calls write to whichever program is in use. Locations
 * are looked up by name and kept until Unload.
 */
#include "engine/Render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Debug.h"
#include "engine/Render/Window.h"

namespace engine::render {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // Holds at least one character, so the buffer is never empty. The loops below strip terminators
  // and trailing newlines and turn the other newlines into spaces, which keeps the log on one
  // line.
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  for (char& c : log)
    if (c == '\n') c = ' ';
  return log;
}

GLuint Compile(GLenum stage, const char* source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  Debug::LogError("Shader '" + name + "' " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                  " stage does not compile: " + InfoLog(shader, false));
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Unload(); }

bool ShaderProgram::Load(std::string_view programName, const char* vertexSource, const char* fragmentSource) {
  Unload();
  name = programName;
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
  // Skipped after a vertex failure, so only the first error is logged.
  GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    Debug::LogError("Shader '" + name + "' does not link: " + InfoLog(p, true));
    glDeleteProgram(p);
    return false;
  }
  program = p;
  return true;
}

void ShaderProgram::Unload() {
  if (program && Window::HasCurrentContext()) glDeleteProgram(program);
  program = 0;
  // Locations belong to one linked program and may differ in the next.
  locations.clear();
}

void ShaderProgram::Use() const { glUseProgram(program); }

int ShaderProgram::Location(const char* uniform) {
  auto it = locations.find(uniform);
  if (it != locations.end()) return it->second;
  const int location = program ? glGetUniformLocation(program, uniform) : -1;
  // A missing uniform is cached as -1 too, so GL is asked once per name.
  locations.emplace(uniform, location);
  return location;
}

void ShaderProgram::Set(const char* u, int value) { glUniform1i(Location(u), value); }
void ShaderProgram::Set(const char* u, float value) { glUniform1f(Location(u), value); }
void ShaderProgram::Set(const char* u, const glm::vec3& v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::vec4& v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
// No transpose: glm stores matrices by column, as GL expects.
void ShaderProgram::Set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }
void ShaderProgram::Set(const char* u, const glm::mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace engine::render
