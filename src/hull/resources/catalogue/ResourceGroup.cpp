/*
 * Measures how much of a named set of packages the shared resource table holds. AddResource fills
 * the set and the two length sums; the readiness queries look each name up in the table again, so
 * a package entered or removed there shows at the next call without the group being told. Each
 * such query costs one lookup per package.
 */
#include "hull/resources/catalogue/ResourceGroup.h"

#include "hull/base/error/Error.h"

namespace hull {

ResourceGroup::ResourceGroup(NullableText name, Ref<const ResourceInfoTable> resourceInfos)
    : m_ResourceInfos(std::move(resourceInfos)) {
  // Checked before View() is read; a missing name is reported first even when the table is null
  // too.
  if (name.IsMissing()) throw NullError("Name is invalid.");
  if (!m_ResourceInfos) throw NullError("Resource infos is invalid.");
  name_ = std::string(name.View());
}

bool ResourceGroup::Ready() const {
  // A group without packages is ready, as 0 >= 0.
  return ReadyCount() >= TotalCount();
}

std::int32_t ResourceGroup::TotalCount() const {
  return static_cast<std::int32_t>(m_ResourceNames.size());
}

std::int32_t ResourceGroup::ReadyCount() const {
  std::int32_t count = 0;
  for (const ResourceName& name : m_ResourceNames) {
    if (m_ResourceInfos->contains(name)) ++count;
  }
  return count;
}

std::int64_t ResourceGroup::ReadyLength() const {
  std::int64_t length = 0;
  for (const ResourceName& name : m_ResourceNames) {
    if (auto found = m_ResourceInfos->find(name); found != m_ResourceInfos->end()) length += found->second.Length();
  }
  return length;
}

float ResourceGroup::Progress() const {
  // Keeps a zero or negative sum out of the division. With 600 bytes added and 150 held the result
  // is 0.25.
  if (totalLength_ <= 0) return 1.0f;
  return static_cast<float>(ReadyLength()) / static_cast<float>(totalLength_);
}

std::vector<std::string> ResourceGroup::GetResourceNames() const {
  std::vector<std::string> names;
  GetResourceNames(&names);
  return names;
}

void ResourceGroup::GetResourceNames(std::vector<std::string>* results) const {
  if (!results) throw NullError("Results is invalid.");
  results->clear();
  results->reserve(m_ResourceNames.size());
  for (const ResourceName& name : m_ResourceNames) results->push_back(name.FullName());
}

bool ResourceGroup::HasResource(const ResourceName& resourceName) const {
  return m_ResourceNames.contains(resourceName);
}

void ResourceGroup::AddResource(const ResourceName& resourceName, std::int32_t length, std::int32_t zipLength) {
  m_ResourceNames.insert(resourceName);
  totalLength_ += length;
  totalZipLength_ += zipLength;
}

}  // namespace hull
