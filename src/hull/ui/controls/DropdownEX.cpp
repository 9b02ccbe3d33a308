/*
 * Runs a drop-down list and two small layout components. Init stores the options and the callback,
 * selects the default through SetValue, then sizes the list area. The arrow button opens that
 * area, which makes the presenter build its items from dropdownInfos, and OnClickValue selects an
 * option and closes the area again. SafeAreaFix and SyncRectTransformSize work apart from the
 * list: each adjusts a rectangle once, at waking or at start, from the screen and the canvas above
 * it.
 */
#include "hull/ui/controls/DropdownEX.h"

#include <algorithm>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/ButtonEx.h"

HULL_REGISTER_TYPE(hull::DropdownEX) {
  using D = hull::DropdownEX;
  type.Base<hull::engine::Behaviour>()
      .Field("Label", &D::Label)
      .Field("Btn_Arrow", &D::Btn_Arrow)
      .Field("Selects", &D::Selects)
      .Field("ItemPresent", &D::ItemPresent)
      .Field("ScrollRect", &D::ScrollRect)
      .Field("MaxY", &D::MaxY)
      .Field("dropdownInfos", &D::dropdownInfos);
}
HULL_REGISTER_TYPE(hull::SafeAreaFix) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(hull::SyncRectTransformSize) {
  type.Base<hull::engine::Behaviour>()
      .Field("Size", &hull::SyncRectTransformSize::Size)
      .Field("Target", &hull::SyncRectTransformSize::Target);
}

namespace hull {

bool DropdownEX::SelectsIsShow() const {
  return engine::IsAlive(Selects) && Selects->GameObject()->ActiveSelf();
}

void DropdownEX::Awake() {
  if (engine::IsAlive(Btn_Arrow))
    Btn_Arrow->OnClick() +=
        Delegate<void()>::Bind(std::static_pointer_cast<DropdownEX>(shared_from_this()), &DropdownEX::OnClickBtn_Arrow);
  ShowSelect(false);
}

// The presenter builds its items at each opening, so options changed while the list is closed
// appear the next time it opens. The area is activated before the items are built.
void DropdownEX::ShowSelect(bool show) {
  if (!engine::IsAlive(Selects)) return;
  Selects->GameObject()->SetActive(show);
  if (show && ItemPresent) ItemPresent->ShowItems(dropdownInfos);
}

void DropdownEX::SetValue(std::int32_t value) {
  if (value < 0 || static_cast<size_t>(value) >= dropdownInfos.size()) {
    engine::Log::Error("'" + DebugName() + "' has no option " + std::to_string(value) + ".");
    return;
  }
  // Stored before the callback runs, so a callback that reads Value() gets the new index.
  _value = value;
  if (engine::IsAlive(Label)) Label->SetText(dropdownInfos[static_cast<size_t>(value)]);
  // Calls a copy, because the callback may itself replace onValueChanged through SetEvent or Init.
  const auto callback = onValueChanged;
  if (callback) callback(value);
}

void DropdownEX::Init(std::vector<std::string> menus, RenderListItem renderListItem, std::int32_t defaultIndex) {
  Init(std::move(menus), std::move(renderListItem), nullptr, defaultIndex);
}

void DropdownEX::Init(std::vector<std::string> menus, RenderListItem renderListItem,
                      Delegate<void(std::int32_t)> onValueChangedCallback, std::int32_t defaultIndex) {
  dropdownInfos = std::move(menus);
  onValueChanged = std::move(onValueChangedCallback);
  // The callback fires here, before the item renderer is set and the area is sized. With an empty
  // menu even index 0 is out of range, so the label and _value stay as they were.
  SetValue(defaultIndex);
  if (ItemPresent) ItemPresent->SetRenderListItem(std::move(renderListItem));
  ChangeSizeY(static_cast<std::int32_t>(dropdownInfos.size()));
}

void DropdownEX::ChangeSizeY(std::int32_t count) {
  if (MaxY <= 0 || !ItemPresent || !engine::IsAlive(Selects)) return;
  const float item = ItemPresent->DefaultItemHeight();
  const float spacing = ItemPresent->ItemSpacing();
  // There is one gap fewer than items: 3 items of 40 with spacing 5 want 3 * 40 + 2 * 5 = 130,
  // which a MaxY of 100 cuts to 100. A count of 0 gives -5, which the clamp raises to one item,
  // 40.
  const float wanted = item * static_cast<float>(count) + spacing * static_cast<float>(count - 1);
  // std::clamp needs a lower bound no greater than the upper one; the inner max ensures that when
  // MaxY is smaller than one item.
  const float height = std::clamp(wanted, item, std::max(item, static_cast<float>(MaxY)));
  Selects->SetSizeDelta({Selects->SizeDelta().x, height});
}

// Reports the stored index again; the label is not touched and the index is not checked against
// the options.
void DropdownEX::Refresh() {
  const auto callback = onValueChanged;
  if (callback) callback(_value);
}

void DropdownEX::SetEvent(Delegate<void(std::int32_t)> onValueChangedCallback) {
  onValueChanged = std::move(onValueChangedCallback);
}

// A click while the list is open does nothing.
void DropdownEX::OnClickBtn_Arrow() {
  if (!SelectsIsShow()) ShowSelect(true);
}

void DropdownEX::OnClickValue(std::int32_t index) {
  SetValue(index);
  ShowSelect(false);
}

// Layout fixes.

namespace {
struct OffsetMaxSlot {
  SafeAreaFix::OffsetMaxSource source;
};
}  // namespace

void SafeAreaFix::SetOffsetMaxSource(OffsetMaxSource source) {
  Globals::Get<OffsetMaxSlot>().source = std::move(source);
}

Vector2 SafeAreaFix::OffsetMax(const engine::GameObject& object) {
  // An installed source replaces the whole calculation below; an empty one brings it back.
  if (const auto source = Globals::Get<OffsetMaxSlot>().source) return source(object);
  auto& device = engine::Device::Current();
  const engine::ScreenRect safe = device.SafeArea();
  // The safe area's y counts from the bottom, so y + height is its top edge. A screen 2400 high
  // with y 60 and height 2240 leaves an inset of 100, and a canvas scale of 2 turns that into (0,
  // -50).
  const float inset = static_cast<float>(device.ScreenHeight()) - (safe.y + safe.height);
  if (!(inset > 0)) return {0, 0};
  auto canvas = object.GetComponentInParent<engine::Canvas>();
  const float scale = canvas ? canvas->RootCanvas()->ScaleFactor() : 1.0f;
  return {0, -inset / (scale > 0 ? scale : 1.0f)};
}

void SafeAreaFix::Awake() {
  if (auto rect = GetComponent<engine::RectTransform>()) rect->SetOffsetMax(OffsetMax(*GameObject()));
}

// Caches the canvas rectangle and searches again only when the cached one is no longer alive.
Ref<engine::RectTransform> SyncRectTransformSize::MaxParent() {
  if (!engine::IsAlive(maxParent_)) {
    if (auto canvas = GetComponentInParent<engine::Canvas>())
      maxParent_ = canvas->GetComponent<engine::RectTransform>();
  }
  return maxParent_;
}

void SyncRectTransformSize::Start() {
  if (!engine::IsAlive(Target)) Target = GetComponent<engine::RectTransform>();
  auto parent = MaxParent();
  // Size.y is the divisor below, so 0 leaves Target as it is.
  if (!engine::IsAlive(Target) || !parent || Size.y == 0) return;
  engine::Canvas::ForceUpdateCanvases();  // the canvas's rectangle follows the screen
  // With Size 720 x 1280 and a canvas 1920 high, k is 1.5 and Target becomes 1080 x 1920.
  const float k = parent->Rect().height / Size.y;
  using Axis = engine::RectTransform::Axis;
  Target->SetSizeWithCurrentAnchors(Axis::Horizontal, k * Size.x);
  Target->SetSizeWithCurrentAnchors(Axis::Vertical, k * Size.y);
}

}  // namespace hull
