/*
 * Forwards a component's name, tag, lookups and messages to its scene object. The calls go through
 * GameObject(), which throws for a destroyed component; DebugName is the exception.
 */
#include "hull/engine/scene/Component.h"

#include "hull/base/error/Error.h"

namespace hull::engine {

const std::string& Component::Name() const {
  return GameObject()->Name();
}

void Component::SetName(std::string name) {
  GameObject()->SetName(std::move(name));
}

// Must not check for life: CheckAlive and GameObject() call it to word their errors, and a check
// here would recurse. Falls back to the component's own name_ once the object is gone.
const std::string& Component::DebugName() const {
  if (auto owner = gameObject_.lock()) return owner->DebugName();
  return name_;
}

Ref<engine::GameObject> Component::GameObject() const {
  CheckAlive();
  // The link is weak because the object holds its components strongly; two strong links would keep
  // both in memory for good.
  auto owner = gameObject_.lock();
  if (!owner) throw DisposedError("The object of '" + DebugName() + "' is gone.");
  return owner;
}

Ref<engine::Transform> Component::Transform() const {
  return GameObject()->Transform();
}

const std::string& Component::Tag() const {
  return GameObject()->Tag();
}

bool Component::CompareTag(std::string_view tag) const {
  return GameObject()->CompareTag(tag);
}

Ref<Component> Component::GetComponent(const Type& type) const {
  return GameObject()->GetComponent(type);
}

void Component::SendMessage(std::string_view method, SendMessageOptions options) const {
  GameObject()->SendMessage(method, options);
}

void Component::SendMessage(std::string_view method, std::any argument, SendMessageOptions options) const {
  GameObject()->SendMessage(method, std::move(argument), options);
}

void Component::BroadcastMessage(std::string_view method, SendMessageOptions options) const {
  GameObject()->BroadcastMessage(method, options);
}

void Component::BroadcastMessage(std::string_view method, std::any argument, SendMessageOptions options) const {
  GameObject()->BroadcastMessage(method, std::move(argument), options);
}

}  // namespace hull::engine
