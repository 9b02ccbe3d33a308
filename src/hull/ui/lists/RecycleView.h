#pragma once

#include <cstdint>

#include "hull/ui/lists/RecycleViewBase.h"

namespace hull {

/// A recycling view of one item template. Items leaving at one edge are parked among the content's
/// children until the end of the pass, so that the other edge can reuse them without the provider;
/// data comes from `dataSource`.
class RecycleView : public RecycleViewBase, public IItemEffect, public IItemIndexInfo {
 public:
  WeakRef<IRecycleDataSource> dataSource;

  std::int32_t itemTypeStart() const override { return itemTypeStart_; }
  std::int32_t itemTypeEnd() const override { return itemTypeEnd_; }
  ProvideItemEvent& OnProvideItem() override { return onProvideItem_; }
  void SetOnProvideItem(ProvideItemEvent handlers) override { onProvideItem_ = std::move(handlers); }
  Ref<engine::GameObject> GetItem(std::int32_t dataIndex) override;
  std::int32_t GetViewIndex(const Ref<engine::GameObject>& go) override;
  std::int32_t GetDataIndex(const Ref<engine::GameObject>& go) override;
  std::int32_t ViewIndexToDataIndex(std::int32_t viewIndex) override;
  std::int32_t DataIndexToViewIndex(std::int32_t dataIndex) override;

  void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) override;

 protected:
  Ref<engine::RectTransform> GetFromTempPool(std::int32_t itemIdx) override;
  void ReturnToTempPool(bool fromStart, std::int32_t count) override;
  void ClearTempPool() override;
  ProvideItemEvent* ProvideEvent() override { return &onProvideItem_; }

 private:
  ProvideItemEvent onProvideItem_;
};

/// A recycling view of several item templates: the provider chooses the item for each entry, and
/// items leaving go straight back to it. Data comes from `dataSource`.
class RecycleViewMulti : public RecycleViewBase, public IItemEffect, public IItemIndexInfo {
 public:
  WeakRef<IRecycleMultiDataSource> dataSource;

  std::int32_t itemTypeStart() const override { return itemTypeStart_; }
  std::int32_t itemTypeEnd() const override { return itemTypeEnd_; }
  ProvideItemEvent& OnProvideItem() override { return onProvideItem_; }
  void SetOnProvideItem(ProvideItemEvent handlers) override { onProvideItem_ = std::move(handlers); }
  Ref<engine::GameObject> GetItem(std::int32_t dataIndex) override;
  std::int32_t GetViewIndex(const Ref<engine::GameObject>& go) override;
  std::int32_t GetDataIndex(const Ref<engine::GameObject>& go) override;
  std::int32_t ViewIndexToDataIndex(std::int32_t viewIndex) override;
  std::int32_t DataIndexToViewIndex(std::int32_t dataIndex) override;

  void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) override;

 protected:
  Ref<engine::RectTransform> GetFromTempPool(std::int32_t itemIdx) override;
  void ReturnToTempPool(bool fromStart, std::int32_t count) override;
  void ClearTempPool() override {}
  ProvideItemEvent* ProvideEvent() override { return &onProvideItem_; }

 private:
  ProvideItemEvent onProvideItem_;
};

/// The fixed-direction variants. A grid on the content must fix its row count (horizontal) or its
/// column count (vertical); another constraint logs an error when the view wakes.
class HorizontalRecycleView final : public RecycleView {
 protected:
  void Awake() override;
};

class VerticalRecycleView final : public RecycleView {
 protected:
  void Awake() override;
};

class HorizontalRecycleViewMulti final : public RecycleViewMulti {
 protected:
  void Awake() override;
};

class VerticalRecycleViewMulti final : public RecycleViewMulti {
 protected:
  void Awake() override;
};

}  // namespace hull
