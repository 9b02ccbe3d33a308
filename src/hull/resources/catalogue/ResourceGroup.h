#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

/// A named set of packages, as the game sees it. Every derived value is counted afresh on each
/// read from the catalogue's current resource table. Main thread.
class IResourceGroup {
 public:
  virtual ~IResourceGroup() = default;

  /// "" names the group of all packages.
  virtual const std::string& Name() const = 0;
  /// ReadyCount has reached TotalCount.
  virtual bool Ready() const = 0;
  virtual std::int32_t TotalCount() const = 0;
  /// How many of the group's packages the resource table holds.
  virtual std::int32_t ReadyCount() const = 0;
  /// Bytes: the sums of the lengths given with each AddResource, repeats included.
  virtual std::int64_t TotalLength() const = 0;
  virtual std::int64_t TotalZipLength() const = 0;
  /// Bytes: the catalogued Length of every package of the group that the table holds.
  virtual std::int64_t ReadyLength() const = 0;
  /// ReadyLength / TotalLength in single precision; 1 when TotalLength is 0 or less.
  virtual float Progress() const = 0;
  /// The full names of the group's packages, in the order they were first added.
  virtual std::vector<std::string> GetResourceNames() const = 0;
  /// Empties `results` and appends the same names. Null throws NullError "Results is invalid.".
  virtual void GetResourceNames(std::vector<std::string>* results) const = 0;
};

/// The group record of the catalogue. It shares the resource table it was made over (a new
/// catalogue replaces the table; an older group keeps counting the old one).
class ResourceGroup final : public IResourceGroup {
 public:
  /// A missing name throws NullError "Name is invalid."; a null table NullError "Resource infos
  /// is invalid.".
  ResourceGroup(NullableText name, Ref<const ResourceInfoTable> resourceInfos);

  const std::string& Name() const override { return name_; }
  bool Ready() const override;
  std::int32_t TotalCount() const override;
  std::int32_t ReadyCount() const override;
  std::int64_t TotalLength() const override { return totalLength_; }
  std::int64_t TotalZipLength() const override { return totalZipLength_; }
  std::int64_t ReadyLength() const override;
  float Progress() const override;
  std::vector<std::string> GetResourceNames() const override;
  void GetResourceNames(std::vector<std::string>* results) const override;

  bool HasResource(const ResourceName& resourceName) const;
  /// Adds the package to the set and the lengths to the sums; the sums grow also for a package
  /// already in the set. For the catalogue and the list readers.
  void AddResource(const ResourceName& resourceName, std::int32_t length, std::int32_t zipLength);
  /// Makes room for `count` packages in all, so that adding that many grows nothing. For the list
  /// readers, which know how many packages come.
  void Reserve(std::size_t count) { m_ResourceNames.reserve(count); }

 private:
  Ref<const ResourceInfoTable> m_ResourceInfos;
  OrderedSet<ResourceName> m_ResourceNames;
  std::string name_;
  std::int64_t totalLength_ = 0;
  std::int64_t totalZipLength_ = 0;
};

}  // namespace hull
