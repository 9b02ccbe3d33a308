#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {
class GameObject;
class Transform;
}  // namespace hull::engine

namespace hull {

/// The axis a recycling view scrolls along.
enum class RecycleViewDirection : std::int32_t { Vertical = 0, Horizontal = 1 };

/// Something that can bring entry `index` into the middle of its view, moving `speed` units a
/// second (0 or less: at once).
class IItemPresentScroll {
 public:
  virtual ~IItemPresentScroll() = default;
  virtual void ScrollToCellCenter(std::int32_t index, float speed) = 0;
};

/// Hands out item objects and takes them back. GetObject may return a pooled item; ReturnObject
/// must take the item out of the view's content before it returns (park it elsewhere, or detach it
/// before destroying it).
class IRecycleItemSource {
 public:
  virtual ~IRecycleItemSource() = default;
  virtual Ref<engine::GameObject> GetObject(std::int32_t index) = 0;
  virtual void ReturnObject(const Ref<engine::Transform>& trans) = 0;
};

/// Fills an item for entry `idx`; entries of an unbounded list may be negative.
class IRecycleDataSource {
 public:
  virtual ~IRecycleDataSource() = default;
  virtual void ProvideData(const Ref<engine::Transform>& transform, std::int32_t idx) = 0;
};

class IRecycleMultiDataSource {
 public:
  virtual ~IRecycleMultiDataSource() = default;
  virtual void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) = 0;
};

/// The exact size, spacing excluded, of what precedes `itemsCount` lines (or entries).
class IRecycleSizeHelper {
 public:
  virtual ~IRecycleSizeHelper() = default;
  virtual Vector2 GetItemsSize(std::int32_t itemsCount) = 0;
};

/// Raised each time a view places an item: (data index, item). It comes before the item's data.
using ProvideItemEvent = Multicast<void(std::int32_t, Ref<engine::GameObject>)>;

/// What an item effect needs of a recycling view.
class IItemEffect {
 public:
  virtual ~IItemEffect() = default;
  virtual std::int32_t itemTypeStart() const = 0;
  virtual std::int32_t itemTypeEnd() const = 0;
  virtual ProvideItemEvent& OnProvideItem() = 0;
  virtual void SetOnProvideItem(ProvideItemEvent handlers) = 0;
  /// The item of entry `dataIndex`, or null when it has none.
  virtual Ref<engine::GameObject> GetItem(std::int32_t dataIndex) = 0;
};

/// Maps between items, their place among the view's items and their entries; -1 for none.
class IItemIndexInfo {
 public:
  virtual ~IItemIndexInfo() = default;
  virtual std::int32_t GetViewIndex(const Ref<engine::GameObject>& go) = 0;
  virtual std::int32_t GetDataIndex(const Ref<engine::GameObject>& go) = 0;
  virtual std::int32_t ViewIndexToDataIndex(std::int32_t viewIndex) = 0;
  virtual std::int32_t DataIndexToViewIndex(std::int32_t dataIndex) = 0;
  virtual Ref<engine::GameObject> GetItem(std::int32_t dataIndex) = 0;
};

}  // namespace hull
