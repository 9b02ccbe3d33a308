#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "hull/ui/lists/ItemPresent.h"
#include "hull/ui/lists/RecycleView.h"

namespace hull {

/// What the two recycling presenters share: they are their own item provider, pool what comes
/// back (parked, inactive, under the viewport) unless a GetListItem callback makes the items, in
/// which case returned items are taken out of the content and destroyed, and play each entry's
/// opening clip once per SetData however often its item is recycled. The scroll axis follows the
/// `horizontal` flag.
template <class Base>
class ItemPresentRecycle : public Base, public IRecycleItemSource {
 public:
  Ref<engine::GameObject> NoDataState;
  Ref<engine::GameObject> DefaultElement;
  std::string OpenAni;
  std::deque<Ref<engine::Transform>> pool;
  hull::GetListItem getListItem;
  RenderListItem onRenderCom;
  std::vector<std::any> objects;
  bool haveData = false;
  std::int32_t _showItemIndex = 0;
  bool _isFirst = false;
  std::set<std::int32_t> payAni;

  void Init(RenderListItem render, hull::GetListItem getItem) {
    onRenderCom = std::move(render);
    getListItem = std::move(getItem);
  }
  /// Binds the entries and refills so that `showItemIndex` comes first.
  template <class T>
  void SetData(const std::vector<T>& data, std::int32_t showItemIndex = 0) {
    std::vector<std::any> boxed;
    boxed.reserve(data.size());
    for (const auto& entry : data) boxed.emplace_back(entry);
    SetObjects(std::move(boxed), showItemIndex);
  }
  /// The data entry of `index`; empty without data or outside it.
  std::any GetEntry(std::int32_t index) const;

  Ref<engine::GameObject> GetObject(std::int32_t index) override;
  void ReturnObject(const Ref<engine::Transform>& trans) override;

  float GetSize(const Ref<engine::RectTransform>& item, bool includeSpacing = true) override;
  float GetDimension(Vector2 vector) override;
  float GetAbsDimension(Vector2 vector) override;
  Vector2 GetVector(float value) override;
  Vector2 DefaultElementSize() const;
  using Base::HaveAni;

 protected:
  void Awake() override;
  void OnDestroy() override;
  /// The opening clip of an entry not yet shown since the last SetData.
  void PlayOpenOnce(const Ref<engine::Transform>& transform, std::int32_t index);
  void SetObjects(std::vector<std::any> data, std::int32_t showItemIndex);
  virtual void ClearOnDestroy() = 0;
  virtual void Named(const Ref<engine::GameObject>& item) { (void)item; }
};

/// A recycling list of one template: only the items near the viewport exist.
class ItemPresent_Loop final : public ItemPresentRecycle<RecycleView> {
 public:
  /// Shows `count` entries without data, from `showItemIndex`; leaves NoDataState alone.
  void SetData(std::int32_t count, std::int32_t showItemIndex = 0);
  using ItemPresentRecycle::SetData;
  /// No entries; NoDataState shown unless `isDestroy`.
  void Clear(bool isDestroy = false);
  void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) override;
  bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;

  static void Register(TypeBuilder<ItemPresent_Loop>& type);

 protected:
  void Awake() override;
  void ClearOnDestroy() override { Clear(true); }
};

/// A recycling grid (several items per line) of one or more templates.
class ItemPresent_Grid final : public ItemPresentRecycle<RecycleViewMulti> {
 public:
  /// The name the last GetObject recorded; nothing here reads it.
  std::string objName;

  /// Sets the count only: it shows at the next refill or refresh, or as the view scrolls.
  void SetData(std::int32_t count);
  using ItemPresentRecycle::SetData;
  void Clear();
  Ref<engine::GameObject> GetObject(std::int32_t index) override;
  void ProvideData(const Ref<engine::Transform>& transform, std::int32_t index) override;
  /// A horizontal grid does not top up its last column after filling toward the end.
  bool UpdateItems(const Bounds& viewBounds, const Bounds& contentBounds) override;

  static void Register(TypeBuilder<ItemPresent_Grid>& type);

 protected:
  void ClearOnDestroy() override { Clear(); }
};

/// Fades the items of the recycling view on its own object in one by one, in entry order, one
/// every ItemTempTime seconds of scaled time, and plays their opening clip; items placed later than
/// the reveal has reached start transparent. The view must be on the same object.
class ItemPresentItemEffect : public engine::Behaviour {
 public:
  std::string OpenAni;
  float ItemTempTime = 0;
  std::int32_t _nowEffectIndex = -1;
  bool IsShow = true;
  /// Called when the reveal reaches the last item present.
  Delegate<void()> OnPlayEnd;
  Ref<IItemEffect> RecycleView;
  float _tempTime = 0;

  void Restart() { _nowEffectIndex = -1; }
  void OnProvideItem(std::int32_t dataIndex, Ref<engine::GameObject> obj);
  void ShowItemEffect();
  void DoShowEffect();
  void SetAniToEnd(const Ref<engine::GameObject>& item);
  static bool HaveAni(const std::string& str) { return !str.empty() && str != "Null"; }

  static void Register(TypeBuilder<ItemPresentItemEffect>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Delegate<void(std::int32_t, Ref<engine::GameObject>)> Handler();
};

}  // namespace hull
