#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/lists/RecycleInterfaces.h"
#include "hull/ui/panels/UIBase.h"

namespace hull::engine {
class ScrollRect;
class Tween;
}  // namespace hull::engine

namespace hull {

template <class T>
class TypeBuilder;

/// A plain list: one item object per entry under LayoutGroup, each handed to onRenderCom. Items
/// come from the pool of hidden ones first, then from GetListItem, then from copies of
/// DefaultItem. With ItemIntervalTime above 0 the items are revealed one by one, each after that
/// many seconds of scaled time; a Clear or new data stops a reveal still running. Indices passed
/// in must be valid for the current data (a bad one throws). Main thread only.
class ItemPresent : public engine::Behaviour, public IItemPresentScroll, public IItemPresent {
 public:
  static constexpr const char* ItemName = "ListItem_";

  Ref<engine::RectTransform> RT() const { return rt_; }
  /// Needed only to scroll to a cell.
  Ref<engine::ScrollRect> ScrollRect;
  Ref<engine::RectTransform> LayoutGroup;
  Ref<engine::GameObject> DefaultItem;
  /// The items' opening clip; empty or "Null" for none.
  std::string OpenAni;
  /// Played once per rendered item; below 1 for none.
  std::int32_t ItemSound = 0;
  /// Shown while there are no entries.
  Ref<engine::GameObject> NoDataState;
  float ItemIntervalTime = 0;
  /// The pending scroll request, carried out late in the frame; -1 for none. It starts at 0, so
  /// the first late pass scrolls to the start.
  std::int32_t scrollToCellIndex = 0;
  float scrollToCellTime = 0;
  std::int32_t DataCount() const { return dataCount_; }
  void SetDataCount(std::int32_t value) { dataCount_ = value; }
  RenderListItem onRenderCom;
  hull::GetListItem GetListItem;
  /// Item i shows entry i.
  std::vector<Ref<engine::GameObject>> allShowCom;
  /// The bound entries; absent when only a count was set.
  std::optional<std::vector<std::any>> objects;
  std::int32_t infoCount = 0;
  std::deque<Ref<engine::GameObject>> pool;
  bool _needRender = false;

  void Init(RenderListItem render) { onRenderCom = std::move(render); }
  /// Renders `count` entries without data now, or when the component is next enabled.
  void SetData(std::int32_t count);
  template <class T>
  void SetData(const std::vector<T>& data) {
    std::vector<std::any> boxed;
    boxed.reserve(data.size());
    for (const auto& entry : data) boxed.emplace_back(entry);
    SetObjects(std::move(boxed));
  }
  /// Calls the render callback again for every shown item.
  void Refresh();
  Ref<engine::GameObject> GetItem(std::int32_t index) const;
  /// The entry of `index`; empty when no data is bound.
  std::any GetObject(std::int32_t index) const;
  template <class T>
  std::vector<Ref<T>> GetAllItem() const {
    std::vector<Ref<T>> result;
    for (const auto& item : allShowCom) result.push_back(engine::IsAlive(item) ? item->GetComponent<T>() : nullptr);
    return result;
  }
  /// The view bound to each shown item (bound on first request).
  template <class T>
  std::vector<Ref<T>> GetAllItemCom() const;
  /// Takes the item out of the list: destroyed when GetListItem made it, else hidden and pooled.
  void RemoveAt(std::int32_t index);
  /// Removes every item, last first, and cancels a pending scroll.
  void Clear();
  /// Scrolls so that item `index` is centred, taking `oneTime` seconds for the whole range (0 or
  /// less: at once); done in the next late pass.
  void ScrollToCellCenter(std::int32_t index, float oneTime) override;
  /// The scroll view's normalized position on its axis (vertical when it scrolls vertically).
  void SetScroll(float pro);
  static bool HaveAni(const std::string& str) { return !str.empty() && str != "Null"; }
  /// The default template's size delta: its size when its anchors do not stretch.
  Vector2 DefaultElementSize() const;

  // What a drop-down needs of it.
  void SetRenderListItem(RenderListItem renderListItem) override { onRenderCom = std::move(renderListItem); }
  void ShowItems(const std::vector<std::string>& options) override { SetData(options); }
  float DefaultItemHeight() const override { return DefaultElementSize().y; }
  float ItemSpacing() const override;

  static void Register(TypeBuilder<ItemPresent>& type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetObjects(std::vector<std::any> data);
  void SetCount(std::int32_t count);
  void RenderList();
  engine::Routine ShowCom(std::int32_t count, std::uint64_t generation);
  void CreationOBJ(std::int32_t index, bool active, bool ani);
  void RenderCom(std::int32_t index, const Ref<engine::GameObject>& com, bool ani);
  void DoScrollToCellCenter(std::int32_t index, float oneTime);
  std::any EntryOf(std::int32_t index) const;

  Ref<engine::RectTransform> rt_;
  std::int32_t dataCount_ = 0;
  // Each render or clear starts a new generation; a reveal of an older one stops.
  std::uint64_t generation_ = 0;
  Ref<engine::Coroutine> reveal_;
};

template <class T>
std::vector<Ref<T>> ItemPresent::GetAllItemCom() const {
  std::vector<Ref<T>> result;
  for (const auto& item : allShowCom) result.push_back(UIHelper::GetCom<T>(item));
  return result;
}

}  // namespace hull
