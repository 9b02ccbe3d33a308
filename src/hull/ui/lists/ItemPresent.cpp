/*
 * Fills a layout group with one object per entry and can scroll to a chosen one. New data ends in
 * SetCount, which renders at once while the object is active in the hierarchy and otherwise leaves
 * a flag for OnEnable. RenderList clears the old items and starts the ShowCom coroutine, which
 * creates the items first and then renders them in order. Each Clear raises generation_, and
 * ShowCom stops once that no longer matches the number it was started with. Scroll requests wait
 * for LateUpdate, and a render drops a pending one, so ask for a scroll after setting the data.
 */
#include "hull/ui/lists/ItemPresent.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/panels/PanelComData.h"

namespace hull {

void ItemPresent::Register(TypeBuilder<ItemPresent>& type) {
  // The drop-down's template refers to its presenter through IItemPresent.
  type.Base<engine::Behaviour>()
      .Base<IItemPresent>()
      .Field("ScrollRect", &ItemPresent::ScrollRect)
      .Field("LayoutGroup", &ItemPresent::LayoutGroup)
      .Field("DefaultItem", &ItemPresent::DefaultItem)
      .Field("OpenAni", &ItemPresent::OpenAni)
      .Field("ItemSound", &ItemPresent::ItemSound)
      .Field("NoDataState", &ItemPresent::NoDataState)
      .Field("ItemIntervalTime", &ItemPresent::ItemIntervalTime);
}

HULL_REGISTER_TYPE(ItemPresent) {
  ItemPresent::Register(type);
}

namespace {

// The item's clip controller, or null when it has no panel data or the data has no controller.
Ref<UIAniController> AniOf(const Ref<engine::GameObject>& item) {
  if (!engine::IsAlive(item)) return nullptr;
  auto data = item->GetComponent<PanelComData>();
  if (!data) return nullptr;
  auto ani = data->UIAni.lock();
  // The locked pointer can still refer to an engine object that was destroyed, hence the second
  // check.
  return engine::IsAlive(ani) ? ani : nullptr;
}

}  // namespace

void ItemPresent::Awake() {
  rt_ = GetComponent<engine::RectTransform>();
}

void ItemPresent::OnEnable() {
  if (!_needRender) return;
  // Dropped before rendering, so that a render callback which deactivates the object and sets new
  // data can raise it again.
  _needRender = false;
  RenderList();
}

void ItemPresent::OnDestroy() {
  // Must come before the pool is emptied, because Clear moves the shown items into it when there
  // is no GetListItem.
  Clear();
  auto pooled = std::move(pool);
  pool.clear();
  for (const auto& item : pooled) {
    if (engine::IsAlive(item)) engine::Destroy(item);
  }
}

void ItemPresent::LateUpdate() {
  if (scrollToCellIndex < 0) return;
  std::int32_t index = scrollToCellIndex;
  // Reset before scrolling: GetItem throws for a bad index, and a request left standing would
  // throw again every frame.
  scrollToCellIndex = -1;
  DoScrollToCellCenter(index, scrollToCellTime);
}

// Data.

void ItemPresent::SetData(std::int32_t count) {
  objects.reset();
  SetCount(count);
}

void ItemPresent::SetObjects(std::vector<std::any> data) {
  // Counted before the move, which leaves `data` in an unspecified state.
  auto count = static_cast<std::int32_t>(data.size());
  objects = std::move(data);
  SetCount(count);
}

void ItemPresent::SetCount(std::int32_t count) {
  dataCount_ = count;
  if (GameObject()->ActiveInHierarchy()) {
    RenderList();
  } else {
    _needRender = true;
  }
}

std::any ItemPresent::EntryOf(std::int32_t index) const {
  // Gives an empty value where GetObject throws, so lists with only a count can still be rendered.
  if (!objects || index < 0 || static_cast<size_t>(index) >= objects->size()) return {};
  return (*objects)[static_cast<size_t>(index)];
}

std::any ItemPresent::GetObject(std::int32_t index) const {
  if (!objects) return {};
  if (index < 0 || static_cast<size_t>(index) >= objects->size())
    throw ArgumentError("The list has no entry " + std::to_string(index) + ".");
  return (*objects)[static_cast<size_t>(index)];
}

Ref<engine::GameObject> ItemPresent::GetItem(std::int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= allShowCom.size())
    throw ArgumentError("The list has no item " + std::to_string(index) + ".");
  return allShowCom[static_cast<size_t>(index)];
}

void ItemPresent::Refresh() {
  // A copy, because the callback may replace onRenderCom while it runs. The loop follows
  // dataCount_, so the list must already be rendered for that count, or GetItem throws.
  const auto render = onRenderCom;
  for (std::int32_t index = 0; index < dataCount_; ++index) {
    auto item = GetItem(index);
    if (render) render(index, item, EntryOf(index));
  }
}

// Items.

void ItemPresent::RemoveAt(std::int32_t index) {
  auto item = GetItem(index);
  // Later items move down one index but keep their object names: after removing 1, the former item
  // 2 is found at 1.
  allShowCom.erase(allShowCom.begin() + index);
  if (!engine::IsAlive(item)) return;
  if (GetListItem) {
    // Hidden now, so that the layout no longer counts it before it goes at the end of the frame.
    item->SetActive(false);
    engine::Destroy(item);
  } else {
    item->SetActive(false);
    // Reuse starts at the front. Clearing items 0 to 2 into an empty pool leaves 2, 1, 0, so the
    // next entry 0 gets the former item 2.
    pool.push_back(item);
  }
}

void ItemPresent::Clear() {
  scrollToCellIndex = -1;
  // Raised before any item goes, so a ShowCom that is still on the stack sees the change when
  // control returns to it.
  ++generation_;
  if (reveal_) {
    auto reveal = std::move(reveal_);
    if (IsAlive()) StopCoroutine(reveal);
  }
  infoCount = static_cast<std::int32_t>(allShowCom.size());
  for (std::int32_t index = infoCount - 1; index >= 0; --index) {
    // Deactivating an item can run code that shortens the list, so the size is checked again on
    // each pass.
    if (static_cast<size_t>(index) < allShowCom.size()) RemoveAt(index);
  }
  allShowCom.clear();
  infoCount = 0;
}

void ItemPresent::RenderList() {
  Clear();
  std::uint64_t generation = generation_;
  // The coroutine runs up to its first wait inside this call. With an interval of 0 the whole list
  // is rendered before it returns.
  auto routine = StartCoroutine(ShowCom(dataCount_, generation));
  // A routine that ran to its end inside the start is not kept.
  if (generation == generation_ && routine && !routine->IsDone()) reveal_ = routine;
  if (engine::IsAlive(NoDataState)) NoDataState->SetActive(dataCount_ <= 0);
}

engine::Routine ItemPresent::ShowCom(std::int32_t count, std::uint64_t generation) {
  const bool ani = HaveAni(OpenAni);
  for (std::int32_t index = 0; index < count; ++index) {
    CreationOBJ(index, ItemIntervalTime <= 0, ani);
    if (generation != generation_) co_return;
  }
  for (std::int32_t index = 0; index < count; ++index) {
    // The wait also precedes the first item: three entries at 0.1 appear after about 0.1, 0.2 and
    // 0.3 seconds.
    if (ItemIntervalTime > 0) co_await engine::WaitForSeconds{ItemIntervalTime};
    // The render callback may have set new data or cleared the list.
    if (generation != generation_ || static_cast<size_t>(index) >= allShowCom.size()) co_return;
    RenderCom(index, allShowCom[static_cast<size_t>(index)], ani);
  }
  if (generation == generation_) reveal_ = nullptr;
}

void ItemPresent::CreationOBJ(std::int32_t index, bool active, bool ani) {
  Ref<engine::GameObject> item;
  auto parent = engine::IsAlive(LayoutGroup) ? LayoutGroup->Transform() : nullptr;
  // Destroyed objects are dropped from the pool until a live one turns up.
  while (!pool.empty() && !item) {
    item = pool.front();
    pool.pop_front();
    if (!engine::IsAlive(item)) item = nullptr;
  }
  if (!item && GetListItem) {
    const auto make = GetListItem;
    item = make(index);
    if (!engine::IsAlive(item)) throw NullError("The item callback of '" + DebugName() + "' gave no item.");
    item->Transform()->SetParent(parent, false);
  }
  if (!item) {
    if (!engine::IsAlive(DefaultItem)) throw NullError("'" + DebugName() + "' has no default item.");
    item = engine::Instantiate(DefaultItem, parent, false);
  }
  allShowCom.push_back(item);
  // With an opening clip the item is active at once but paused in that clip; without one it stays
  // hidden until RenderCom when there is an interval.
  item->SetActive(ani || active);
  if (ani) {
    if (auto controller = AniOf(item)) controller->PauseAni(OpenAni);
  }
  // Pooled items stay children of the layout in their old places, so each is moved to the end to
  // restore entry order.
  item->Transform()->SetAsLastSibling();
  item->SetName(ItemName + std::to_string(index));
}

void ItemPresent::RenderCom(std::int32_t index, const Ref<engine::GameObject>& com, bool ani) {
  com->SetActive(true);
  if (ani) {
    if (auto controller = AniOf(com)) controller->PlayAni(OpenAni, nullptr);
  }
  const auto render = onRenderCom;
  if (render) render(index, com, EntryOf(index));
  if (ItemSound >= 1 && !BridgeHotFix::Play2DSound().Empty()) {
    auto sound = BridgeHotFix::Play2DSound();
    sound.Invoke(ItemSound);
  }
}

// Scrolling.

void ItemPresent::ScrollToCellCenter(std::int32_t index, float oneTime) {
  // A second request in the same frame replaces the first.
  scrollToCellIndex = index;
  scrollToCellTime = oneTime;
}

void ItemPresent::SetScroll(float pro) {
  if (!engine::IsAlive(ScrollRect)) return;
  if (ScrollRect->Vertical()) {
    ScrollRect->SetVerticalNormalizedPosition(pro);
  } else {
    ScrollRect->SetHorizontalNormalizedPosition(pro);
  }
}

void ItemPresent::DoScrollToCellCenter(std::int32_t index, float oneTime) {
  if (!engine::IsAlive(ScrollRect)) return;
  const bool vertical = ScrollRect->Vertical();
  // A vertical view is at its start at 1 (the top), a horizontal one at 0 (the left).
  const float start = vertical ? 1.0f : 0.0f;
  float pro;
  // Also covers index 0 of an empty list, which has no item to look up.
  if (index < 1) {
    pro = start;
  } else if (index == dataCount_ - 1) {
    pro = 1 - start;
  } else {
    auto item = GetItem(index);
    pro = UIHelper::GetScrollRectPro(ScrollRect, item->GetComponent<engine::RectTransform>(), false);
  }
  const float begin = vertical ? ScrollRect->VerticalNormalizedPosition() : ScrollRect->HorizontalNormalizedPosition();
  float duration = 0;
  if (oneTime > 0) {
    if (pro == begin) {
      SetScroll(pro);
      return;
    }
    // `oneTime` is for the full range: from 1 to 0.25 with 0.4 takes 0.3 seconds.
    duration = oneTime * std::fabs(pro - begin);
  }
  if (!(duration > 0)) {
    SetScroll(pro);
    return;
  }
  // Held weakly so that the running tween does not keep the list alive.
  WeakRef<ItemPresent> weak = std::static_pointer_cast<ItemPresent>(shared_from_this());
  engine::Tweens::Value(
      begin, pro,
      [weak](float value) {
        if (auto self = weak.lock()) self->SetScroll(value);
      },
      duration)
      ->SetLink(GameObject());
}

Vector2 ItemPresent::DefaultElementSize() const {
  if (!engine::IsAlive(DefaultItem)) return Vector2(0);
  auto rect = DefaultItem->GetComponent<engine::RectTransform>();
  return rect ? rect->SizeDelta() : Vector2(0);
}

float ItemPresent::ItemSpacing() const {
  if (!engine::IsAlive(LayoutGroup)) return 0;
  if (auto group = LayoutGroup->GetComponent<engine::HorizontalOrVerticalLayoutGroup>()) return group->Spacing();
  return 0;
}

}  // namespace hull
