/*
 * Binds a wrapper to its target, checking for null before any field changes, and counts its idle
 * time from this moment.
 */
#include "hull/core/objectpool/ObjectBase.h"

#include "hull/base/format/Format.h"

namespace hull {

void ObjectBase::Initialize(std::string name, Ref<Object> target, bool locked, std::int32_t priority) {
  if (!target) throw NullError(Format("Target '{0}' is invalid.", name));
  m_Name = std::move(name);
  m_Target = std::move(target);
  m_Locked = locked;
  m_Priority = priority;
  m_LastUseTime = DateTime::UtcNow();
}

}  // namespace hull
