#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace hull::engine {
class GUIContent;
class GUIStyle;
}  // namespace hull::engine

namespace hull {

/// Drawing aids of the editor's scene view: in the shipped program each does nothing.
class GizmosX {
 public:
  GizmosX() = delete;

  static void DrawWireArc(const glm::vec3&, const glm::vec3&, const glm::vec3&, float, float) {}
  static void DrawSolidArc(const glm::vec3&, const glm::vec3&, const glm::vec3&, float, float) {}
  static void DrawWireDisc(const glm::vec3&, const glm::vec3&, float) {}
  static void DrawSolidDisc(const glm::vec3&, const glm::vec3&, float) {}
  static void Label(const glm::vec3&, const std::string&) {}
  static void Label(const glm::vec3&, const engine::GUIContent&, const engine::GUIStyle&) {}
};

}  // namespace hull
