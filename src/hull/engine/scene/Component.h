#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/engine/scene/EngineObject.h"

namespace hull {
class Type;
}

namespace hull::engine {

class GameObject;
class Transform;

/// Whether a message that finds no method is an error.
enum class SendMessageOptions : std::uint8_t { RequireReceiver, DontRequireReceiver };

/// A part of a scene object, held by it. Lives as long as its object unless destroyed on its own.
/// The lookups and messages act on the object the component belongs to.
class Component : public EngineObject {
 public:
  /// The scene object's name.
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& DebugName() const override;

  /// The scene object this belongs to. Throws DisposedError when destroyed.
  Ref<engine::GameObject> GameObject() const;
  Ref<engine::Transform> Transform() const;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  Ref<T> GetComponent() const;
  Ref<Component> GetComponent(const Type& type) const;
  template <class T>
  bool TryGetComponent(Ref<T>& component) const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const;

  void SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void SendMessage(std::string_view method, std::any argument,
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void BroadcastMessage(std::string_view method,
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void BroadcastMessage(std::string_view method, std::any argument,
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

 protected:
  Component() = default;

 private:
  friend class engine::GameObject;
  friend class ObjectLifetime;
  friend class AssetReader;
  WeakRef<engine::GameObject> gameObject_;
};

}  // namespace hull::engine

#include "hull/engine/scene/GameObject.h"
