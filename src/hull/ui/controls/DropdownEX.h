#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace hull::engine

namespace hull {

class ButtonEx;

/// A list presenter's item callback: the item's index, its scene object and its data.
using RenderListItem = Delegate<void(std::int32_t index, const Ref<engine::GameObject>& item, const std::any& data)>;

/// What a drop-down needs of the list presenter that shows its options.
class IItemPresent {
 public:
  virtual ~IItemPresent() = default;
  virtual void SetRenderListItem(RenderListItem renderListItem) = 0;
  /// Builds one item per option and calls the item callback for each.
  virtual void ShowItems(const std::vector<std::string>& options) = 0;
  /// The height of one item.
  virtual float DefaultItemHeight() const = 0;
  /// The spacing of the layout group that stacks the items.
  virtual float ItemSpacing() const = 0;
};

/// A drop-down list: a label with the chosen option, an arrow button that opens the list area
/// Selects, and a list presenter that shows the options. Closed after waking and after every
/// choice. Main thread only.
class DropdownEX : public engine::Behaviour {
 public:
  Ref<engine::Text> Label;
  Ref<ButtonEx> Btn_Arrow;
  Ref<engine::RectTransform> Selects;
  Ref<IItemPresent> ItemPresent;
  Ref<engine::ScrollRect> ScrollRect;
  /// The greatest height of the list area; 0 or less leaves it alone.
  std::int32_t MaxY = 0;
  Delegate<void(std::int32_t index)> onValueChanged;
  std::vector<std::string> dropdownInfos;

  bool SelectsIsShow() const;
  std::int32_t Value() const { return _value; }
  /// Shows option `value` and tells onValueChanged; an index outside the options is logged and
  /// changes nothing.
  void SetValue(std::int32_t value);
  void Init(std::vector<std::string> menus, RenderListItem renderListItem, std::int32_t defaultIndex = 0);
  void Init(std::vector<std::string> menus, RenderListItem renderListItem,
            Delegate<void(std::int32_t)> onValueChangedCallback, std::int32_t defaultIndex = 0);
  /// Sizes the list area for `count` items, between one item and MaxY.
  void ChangeSizeY(std::int32_t count);
  void Refresh();
  void SetEvent(Delegate<void(std::int32_t)> onValueChangedCallback);
  void ShowSelect(bool show);
  void OnClickBtn_Arrow();
  /// For the item renderer: chooses `index` and closes the list.
  void OnClickValue(std::int32_t index);

 protected:
  void Awake() override;

 private:
  std::int32_t _value = 0;
};

/// Pulls its rectangle's top edge below the screen's top inset when it wakes.
class SafeAreaFix : public engine::Behaviour {
 public:
  /// The offset the panel service gives full-screen panels: (0, 0) without a top inset, else
  /// (0, −inset in canvas units). Replaceable by the panel service; the default reads the device
  /// and the canvas above `object`.
  using OffsetMaxSource = Delegate<Vector2(const engine::GameObject& object)>;
  static void SetOffsetMaxSource(OffsetMaxSource source);
  static Vector2 OffsetMax(const engine::GameObject& object);

 protected:
  void Awake() override;
};

/// Gives Target the aspect of Size, scaled to the height of the nearest canvas, before its first
/// frame.
class SyncRectTransformSize : public engine::Behaviour {
 public:
  Vector2 Size{720, 1280};
  /// Its own rectangle when unset.
  Ref<engine::RectTransform> Target;
  Ref<engine::RectTransform> MaxParent();

 protected:
  void Start() override;

 private:
  Ref<engine::RectTransform> maxParent_;
};

/// Names the editor icon of a class; the shell keeps nothing of it.
class TargetIconAttribute {
 public:
  explicit TargetIconAttribute(const Type& type) { (void)type; }
  std::string IconPath() const { return {}; }
};

}  // namespace hull
