#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "hull/base/memory/Ref.h"

namespace hull::engine {
class Transform;
}

namespace hull {

/// A named scene object that survives scene loads, under which other objects are grouped by name.
/// Made on demand, and again when it has been destroyed. Main thread only.
class ParentTransform {
 public:
  explicit ParentTransform(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  /// The parent object's transform; a new empty object named after this one, kept across scene
  /// loads, when there is none or it was destroyed.
  Ref<engine::Transform> Transform();
  /// The child object of this name, made under the parent on first request, and again when it has
  /// been destroyed.
  Ref<engine::Transform> GetOrAddChild(const std::string& childName);

 private:
  std::string name_;
  Ref<engine::Transform> transform_;
  std::unordered_map<std::string, Ref<engine::Transform>> childrens_;
};

/// The parent objects by name.
class ParentTransformHelper {
 public:
  ParentTransformHelper() = delete;

  /// The one registered under `name`, made on first request.
  static Ref<ParentTransform> GetParentTrans(const std::string& name);
};

}  // namespace hull
