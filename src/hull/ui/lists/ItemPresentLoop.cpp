/*
 * Binds entries to two recycling scroll views, a list and a grid, whose item objects are reused as
 * the user scrolls. On Awake the presenter makes itself the view's item source, so GetObject
 * supplies objects and ReturnObject takes them back. ProvideData plays an entry's opening clip if
 * it has not been played yet and then runs the render callback. Setting new data clears payAni,
 * the record of clips already played. ItemPresentItemEffect works beside such a view on the same
 * object: it hides newly provided items through their alpha and reveals them one by one on a
 * timer.
 */
#include "hull/ui/lists/ItemPresentLoop.h"

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/ui/lists/RecycleSizeUtils.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/panels/PanelComData.h"

namespace hull {

void ItemPresent_Loop::Register(TypeBuilder<ItemPresent_Loop>& type) {
  // The fields are inherited from ItemPresentRecycle, so `&ItemPresent_Loop::NoDataState` is a
  // pointer to a member of that base; the casts turn it into one of this class.
  type.Base<RecycleView>()
      .Field("NoDataState", static_cast<Ref<engine::GameObject> ItemPresent_Loop::*>(&ItemPresent_Loop::NoDataState))
      .Field("DefaultElement",
             static_cast<Ref<engine::GameObject> ItemPresent_Loop::*>(&ItemPresent_Loop::DefaultElement))
      .Field("OpenAni", static_cast<std::string ItemPresent_Loop::*>(&ItemPresent_Loop::OpenAni));
}

void ItemPresent_Grid::Register(TypeBuilder<ItemPresent_Grid>& type) {
  type.Base<RecycleViewMulti>()
      .Field("NoDataState", static_cast<Ref<engine::GameObject> ItemPresent_Grid::*>(&ItemPresent_Grid::NoDataState))
      .Field("DefaultElement",
             static_cast<Ref<engine::GameObject> ItemPresent_Grid::*>(&ItemPresent_Grid::DefaultElement))
      .Field("OpenAni", static_cast<std::string ItemPresent_Grid::*>(&ItemPresent_Grid::OpenAni));
}

void ItemPresentItemEffect::Register(TypeBuilder<ItemPresentItemEffect>& type) {
  type.Base<engine::Behaviour>()
      .Field("OpenAni", &ItemPresentItemEffect::OpenAni)
      .Field("ItemTempTime", &ItemPresentItemEffect::ItemTempTime)
      .Field("IsShow", &ItemPresentItemEffect::IsShow);
}

HULL_REGISTER_TYPE(ItemPresent_Loop) {
  ItemPresent_Loop::Register(type);
}
HULL_REGISTER_TYPE(ItemPresent_Grid) {
  ItemPresent_Grid::Register(type);
}
HULL_REGISTER_TYPE(ItemPresentItemEffect) {
  ItemPresentItemEffect::Register(type);
}

namespace {

Ref<UIAniController> AniOf(const Ref<engine::GameObject>& item) {
  if (!engine::IsAlive(item)) return nullptr;
  auto data = item->GetComponent<PanelComData>();
  if (!data) return nullptr;
  auto ani = data->UIAni.lock();
  return engine::IsAlive(ani) ? ani : nullptr;
}

bool HasPanelData(const Ref<engine::GameObject>& item) {
  return engine::IsAlive(item) && item->GetComponent<PanelComData>() != nullptr;
}

}  // namespace

// What both recycling presenters share.

template <class Base>
void ItemPresentRecycle<Base>::Awake() {
  Base::Awake();
  auto self = std::static_pointer_cast<ItemPresentRecycle<Base>>(this->shared_from_this());
  this->prefabSource = std::static_pointer_cast<IRecycleItemSource>(self);
  this->direction = this->m_Horizontal ? RecycleViewDirection::Horizontal : RecycleViewDirection::Vertical;
}

template <class Base>
void ItemPresentRecycle<Base>::OnDestroy() {
  if (engine::IsAlive(this->m_Content)) ClearOnDestroy();
  // Emptied last, so that items handed back through ReturnObject in the step above are destroyed
  // too.
  auto pooled = std::move(pool);
  pool.clear();
  for (const auto& item : pooled) {
    if (engine::IsAlive(item)) engine::Destroy(item->GameObject());
  }
}

template <class Base>
Ref<engine::GameObject> ItemPresentRecycle<Base>::GetObject(std::int32_t index) {
  // A pooled object may have shown a different entry, so the render callback must set everything
  // that differs between entries. `index` matters only to getListItem.
  while (!pool.empty()) {
    auto item = pool.front();
    pool.pop_front();
    if (!engine::IsAlive(item)) continue;
    item->GameObject()->SetActive(true);
    return item->GameObject();
  }
  if (getListItem) {
    const auto make = getListItem;
    auto made = make(index);
    if (!engine::IsAlive(made)) {
      // Logged rather than thrown, unlike in ItemPresent, so the caller receives null and has to
      // cope with it.
      engine::Log::Error("The item callback of the list '" + this->DebugName() + "' gave no item for entry " +
                         std::to_string(index) + ".");
      return nullptr;
    }
    return made;
  }
  if (!engine::IsAlive(DefaultElement)) return nullptr;  // its template is gone: no new items
  return engine::Instantiate(DefaultElement);
}

template <class Base>
void ItemPresentRecycle<Base>::ReturnObject(const Ref<engine::Transform>& trans) {
  if (!engine::IsAlive(trans)) return;
  auto item = trans->GameObject();
  // The callback chose this object for one index, so it is destroyed instead of being reused for
  // another.
  if (getListItem) {
    // Out of the content first: the view looks at its children again before the end of the frame.
    item->SetActive(false);
    trans->SetParent(nullptr, false);
    engine::Destroy(item);
    return;
  }
  item->SetActive(false);
  // Parked under the view rect and not under the content, whose children the view takes for its
  // shown items.
  auto park = this->viewRect();
  trans->SetParent(park ? park->Transform() : nullptr, false);
  pool.push_back(trans);
}

template <class Base>
void ItemPresentRecycle<Base>::PlayOpenOnce(const Ref<engine::Transform>& transform, std::int32_t index) {
  auto item = transform->GameObject();
  // Keyed by entry, not by object: entry 7 scrolled out and back in does not play again until new
  // data is set. An item without panel data is not recorded.
  if (!HasPanelData(item) || !HaveAni(OpenAni) || payAni.contains(index)) return;
  if (auto controller = AniOf(item)) controller->PlayAni(OpenAni, nullptr);
  payAni.insert(index);
}

template <class Base>
std::any ItemPresentRecycle<Base>::GetEntry(std::int32_t index) const {
  // After a count-only SetData there are no entries, and the callback receives an empty value.
  if (!haveData || index < 0 || static_cast<size_t>(index) >= objects.size()) return {};
  return objects[static_cast<size_t>(index)];
}

template <class Base>
void ItemPresentRecycle<Base>::SetObjects(std::vector<std::any> data, std::int32_t showItemIndex) {
  // Everything that ProvideData reads is replaced before the refill at the end, so no item is
  // bound to an old entry.
  payAni.clear();
  objects = std::move(data);
  haveData = true;
  this->totalCount = static_cast<std::int32_t>(objects.size());
  _showItemIndex = showItemIndex;
  if (engine::IsAlive(NoDataState)) NoDataState->SetActive(this->totalCount < 1);
  if (_isFirst) {
    // Brings the layout up to date once, so that the first refill works with the view's real size.
    engine::Canvas::ForceUpdateCanvases();
    _isFirst = false;
  }
  this->RefillCells(_showItemIndex, 0);
}

template <class Base>
float ItemPresentRecycle<Base>::GetSize(const Ref<engine::RectTransform>& item, bool includeSpacing) {
  // Read first, because the spacing and the grid used below come from the content's layout.
  this->ReadContentLayout();
  const bool horizontal = this->m_Horizontal;
  float size = includeSpacing ? this->m_ContentSpacing : 0;
  if (this->m_GridLayout) {
    // Grid cells all have one size, so the item itself is not measured. For a horizontal grid with
    // cells 100 wide, spacing 10 and content scale 0.5, the result is (10 + 100) * 0.5 = 55.
    size += horizontal ? this->m_GridLayout->CellSize().x : this->m_GridLayout->CellSize().y;
  } else {
    size += horizontal ? RecycleSizeUtils::GetPreferredWidth(item) : RecycleSizeUtils::GetPreferredHeight(item);
  }
  auto scale = this->m_Content->Transform()->LocalScale();
  return size * (horizontal ? scale.x : scale.y);
}

// Horizontal values are negated so that both axes count in the same direction. GetVector is the
// inverse: (30, 0) gives -30, and GetVector(-30) gives (30, 0) again.
template <class Base>
float ItemPresentRecycle<Base>::GetDimension(Vector2 vector) {
  return this->m_Horizontal ? -vector.x : vector.y;
}

// Takes the component on the scroll axis without the flip; a negative value stays negative.
template <class Base>
float ItemPresentRecycle<Base>::GetAbsDimension(Vector2 vector) {
  return this->m_Horizontal ? vector.x : vector.y;
}

template <class Base>
Vector2 ItemPresentRecycle<Base>::GetVector(float value) {
  return this->m_Horizontal ? Vector2(-value, 0) : Vector2(0, value);
}

template <class Base>
Vector2 ItemPresentRecycle<Base>::DefaultElementSize() const {
  if (!engine::IsAlive(DefaultElement)) return Vector2(0);
  auto rect = DefaultElement->GetComponent<engine::RectTransform>();
  return rect ? rect->SizeDelta() : Vector2(0);
}

// The template's members are defined in this .cpp, so other code can link only to the instances
// listed here. A further base class needs its own line.
template class ItemPresentRecycle<RecycleView>;
template class ItemPresentRecycle<RecycleViewMulti>;

// The list.

void ItemPresent_Loop::Awake() {
  ItemPresentRecycle::Awake();
  // Makes the first SetObjects update the canvases before it refills.
  _isFirst = true;
}

void ItemPresent_Loop::SetData(std::int32_t count, std::int32_t showItemIndex) {
  payAni.clear();
  objects.clear();
  haveData = false;
  totalCount = count;
  _showItemIndex = showItemIndex;
  RefillCells(showItemIndex, 0);
}

void ItemPresent_Loop::Clear(bool isDestroy) {
  // Set before the refill, which then has no entries to show.
  totalCount = 0;
  // With `isDestroy` the no-data object is left alone, since it may be going away as well.
  if (!isDestroy && engine::IsAlive(NoDataState)) NoDataState->SetActive(true);
  RefillCells(0, 0);
}

void ItemPresent_Loop::ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) {
  PlayOpenOnce(transform, index);
  auto item = transform->GameObject();
  // Named before the callback runs, so the callback already sees the name of the new entry.
  item->SetName(ItemPresent::ItemName + std::to_string(index));
  const auto render = onRenderCom;
  if (render) render(index, item, GetEntry(index));
}

bool ItemPresent_Loop::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  return RecyclePass(viewBounds, contentBounds, true);
}

// The grid.

void ItemPresent_Grid::SetData(std::int32_t count) {
  payAni.clear();
  objects.clear();
  haveData = false;
  // Only stores the count; nothing is refilled here, so the caller has to start that itself.
  totalCount = count;
}

void ItemPresent_Grid::Clear() {
  totalCount = 0;
  RefillCells(0, 0);
}

Ref<engine::GameObject> ItemPresent_Grid::GetObject(std::int32_t index) {
  // Decided before the base call, which takes an object out of the pool and may leave it empty.
  const bool fromCallback = pool.empty() && getListItem;
  auto item = ItemPresentRecycle::GetObject(index);
  if (fromCallback) {
    objName = engine::IsAlive(item) ? item->Name() : std::string();
  } else if (engine::IsAlive(DefaultElement)) {
    objName = DefaultElement->Name();
  }
  return item;
}

void ItemPresent_Grid::ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) {
  PlayOpenOnce(transform, index);
  auto item = transform->GameObject();
  const auto render = onRenderCom;
  if (render) render(index, item, GetEntry(index));
  // The callback may have destroyed the item, so it is checked before it gets its name.
  if (engine::IsAlive(item)) item->SetName(ItemPresent::ItemName + std::to_string(index));
}

bool ItemPresent_Grid::UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) {
  return RecyclePass(viewBounds, contentBounds, !m_Horizontal);
}

// The reveal effect.

Delegate<void(std::int32_t, Ref<engine::GameObject>)> ItemPresentItemEffect::Handler() {
  auto self = std::static_pointer_cast<ItemPresentItemEffect>(shared_from_this());
  // Builds an equal delegate on each call, which is how OnDisable can remove the one added in
  // OnEnable.
  return Delegate<void(std::int32_t, Ref<engine::GameObject>)>::Bind(self, &ItemPresentItemEffect::OnProvideItem);
}

void ItemPresentItemEffect::OnEnable() {
  RecycleView = GetComponent<IItemEffect>();
  if (!RecycleView) throw NullError("'" + DebugName() + "' needs a recycling view on its object.");
  RecycleView->OnProvideItem() += Handler();
  // -1 means that nothing is revealed yet, so every item provided from now on starts hidden.
  _nowEffectIndex = -1;
}

void ItemPresentItemEffect::OnDisable() {
  if (RecycleView) RecycleView->OnProvideItem().Remove(Handler());
}

void ItemPresentItemEffect::OnProvideItem(std::int32_t dataIndex, Ref<engine::GameObject> obj) {
  if (!IsShow || !engine::IsAlive(obj)) return;
  auto group = obj->GetComponent<engine::CanvasGroup>();
  if (!group) group = obj->AddComponent<engine::CanvasGroup>();
  // Entries past the last revealed one wait at alpha 0. The others are shown at once with their
  // clip at its end, because a reused object may still be transparent or in mid-clip. With
  // _nowEffectIndex 4, entry 5 is hidden and entry 3 is shown.
  if (_nowEffectIndex < dataIndex) {
    group->SetAlpha(0);
  } else {
    group->SetAlpha(1);
    SetAniToEnd(obj);
  }
}

void ItemPresentItemEffect::SetAniToEnd(const Ref<engine::GameObject>& item) {
  if (!HasPanelData(item) || !HaveAni(OpenAni)) return;
  if (auto controller = AniOf(item)) controller->SetAniToEnd(OpenAni);
}

void ItemPresentItemEffect::Update() {
  if (!IsShow || !RecycleView || RecycleView->itemTypeEnd() == 0) return;
  _tempTime -= engine::Time::DeltaTime();
  if (_tempTime <= 0) {
    ShowItemEffect();
    // Added rather than assigned, so overshoot carries over: 0.02 left and a frame of 0.05 give
    // -0.03, and with a step of 0.1 the next reveal is due in 0.07. At most one item is revealed
    // per frame.
    _tempTime += ItemTempTime;
  }
}

void ItemPresentItemEffect::ShowItemEffect() {
  if (!RecycleView) return;
  const std::int32_t old = _nowEffectIndex;
  const std::int32_t start = RecycleView->itemTypeStart();
  const std::int32_t end = RecycleView->itemTypeEnd();
  // `end` is exclusive. With a range of 3 to 8 and nothing revealed, the index jumps to 3 and then
  // steps through 4 to 7. It jumps again when scrolling has moved the range past it.
  if (old < start) {
    _nowEffectIndex = start;
  } else if (old < end - 1) {
    ++_nowEffectIndex;
  }
  // Also keeps OnPlayEnd from firing on every step while the last item stays the same; scrolling
  // to further entries makes it fire again.
  if (_nowEffectIndex == old) return;
  if (_nowEffectIndex >= end - 1) {
    // Called just before the last item becomes visible. The copy allows the handler to replace
    // OnPlayEnd.
    const auto ended = OnPlayEnd;
    if (ended) ended();
  }
  DoShowEffect();
}

void ItemPresentItemEffect::DoShowEffect() {
  if (!RecycleView) return;
  auto item = RecycleView->GetItem(_nowEffectIndex);
  if (!engine::IsAlive(item)) return;
  // Items provided while IsShow was off may have no group, and those were never hidden here.
  if (auto group = item->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
  if (HasPanelData(item) && HaveAni(OpenAni)) {
    if (auto controller = AniOf(item)) controller->PlayAni(OpenAni, nullptr);
  }
}

}  // namespace hull
