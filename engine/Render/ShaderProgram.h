#pragma once
// A linked GLSL program (vertex + fragment) with cached uniform locations. Needs a current GL context.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false with the compiler's log (naming the program) on failure.
  bool Load(std::string_view name, const char* vertexSource, const char* fragmentSource);
  void Unload();
  bool IsLoaded() const { return program != 0; }

  void Use() const;
  // -1 when the program has no such active uniform (setting it is then a no-op, as in GL).
  int Location(const char* uniform);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const glm::vec3& value);
  void Set(const char* uniform, const glm::vec4& value);
  void Set(const char* uniform, const glm::mat3& value);
  void Set(const char* uniform, const glm::mat4& value);

  uint32_t Handle() const { return program; }

 private:
  uint32_t program = 0;
  std::string name;
  std::unordered_map<std::string, int> locations;
};

}  // namespace engine::render
