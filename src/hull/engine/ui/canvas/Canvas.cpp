/*
 * Fits root canvases to the screen, works out their scale factor and resolves the effect of nested
 * groups. On each Update a CanvasScaler picks a factor and stores it in its canvas;
 * UpdateRootCanvases later turns that factor into a rectangle size and a transform scale. The
 * enabled canvases share one global list, and the first of them hooks the rebuild to the loop's
 * Render event. Groups keep no combined result: alpha and interactability are found by walking up
 * the tree at each query.
 */
#include "hull/engine/ui/canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/controls/Selectable.h"

namespace hull::engine {
namespace {

// State shared by all canvases. The counter only grows, so an enable order is not handed out
// twice.
struct CanvasList {
  std::vector<WeakRef<Canvas>> canvases;
  Multicast<void()> willRender;
  std::int64_t enableCounter = 0;
  bool hooked = false;
};

void RebuildBeforeDrawing() {
  CanvasUpdateRegistry::Instance().PerformUpdate();
}

}  // namespace

HULL_REGISTER_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);
HULL_REGISTER_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
HULL_REGISTER_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
HULL_REGISTER_ENUM(CanvasScaler::Unit, Centimeters, Millimeters, Inches, Points, Picas);

HULL_REGISTER_TYPE(Canvas) {
  Canvas::Register(type);
}
HULL_REGISTER_TYPE(CanvasGroup) {
  CanvasGroup::Register(type);
}
HULL_REGISTER_TYPE(CanvasScaler) {
  CanvasScaler::Register(type);
}

void Canvas::Register(TypeBuilder<Canvas>& type) {
  type.Base<Behaviour>()
      .Field("RenderMode", &Canvas::renderMode_)
      .Field("WorldCamera", &Canvas::worldCamera_)
      .Field("PlaneDistance", &Canvas::planeDistance_)
      .Field("SortingOrder", &Canvas::sortingOrder_)
      .Field("OverrideSorting", &Canvas::overrideSorting_)
      .Field("ScaleFactor", &Canvas::scaleFactor_)
      .Field("ReferencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
      .Field("TargetDisplay", &Canvas::targetDisplay_)
      .Field("PixelPerfect", &Canvas::pixelPerfect_);
}

void CanvasGroup::Register(TypeBuilder<CanvasGroup>& type) {
  type.Base<Behaviour>()
      .Field("Alpha", &CanvasGroup::alpha_)
      .Field("Interactable", &CanvasGroup::interactable_)
      .Field("BlocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("IgnoreParentGroups", &CanvasGroup::ignoreParentGroups_);
}

// Templates name the settings by their serialised field names.
void CanvasScaler::Register(TypeBuilder<CanvasScaler>& type) {
  type.Base<Behaviour>()
      .Field("m_UiScaleMode", &CanvasScaler::uiScaleMode_)
      .Field("m_ReferencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_)
      .Field("m_ScaleFactor", &CanvasScaler::scaleFactor_)
      .Field("m_ReferenceResolution", &CanvasScaler::referenceResolution_)
      .Field("m_ScreenMatchMode", &CanvasScaler::screenMatchMode_)
      .Field("m_MatchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_)
      .Field("m_PhysicalUnit", &CanvasScaler::physicalUnit_)
      .Field("m_FallbackScreenDPI", &CanvasScaler::fallbackScreenDPI_)
      .Field("m_DefaultSpriteDPI", &CanvasScaler::defaultSpriteDPI_)
      .Field("m_DynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit_);
}

// Canvas.

Multicast<void()>& Canvas::WillRenderCanvases() {
  return Globals::Get<CanvasList>().willRender;
}

void Canvas::ForceUpdateCanvases() {
  CanvasUpdateRegistry::Instance().PerformUpdate();
}

std::vector<Ref<Canvas>> Canvas::AllCanvases() {
  std::vector<Ref<Canvas>> out;
  for (const auto& weak : Globals::Get<CanvasList>().canvases) {
    auto canvas = weak.lock();
    if (engine::IsAlive(canvas) && canvas->IsActiveAndEnabled()) out.push_back(canvas);
  }
  // Enable order breaks ties: canvases with (sorting, enable) of (1, 1), (0, 3) and (0, 2) come
  // out as (0, 2), (0, 3), (1, 1).
  std::stable_sort(out.begin(), out.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
    return a->EnableOrder() < b->EnableOrder();
  });
  return out;
}

void Canvas::OnEnable() {
  auto& list = Globals::Get<CanvasList>();
  // Taken anew at each enable, so a canvas switched off and on again moves behind the others of
  // its sorting order.
  enableOrder_ = ++list.enableCounter;
  list.canvases.push_back(std::static_pointer_cast<Canvas>(shared_from_this()));
  // The flag keeps the rebuild from being hooked again by each further canvas. The hook stays in
  // place when canvases are disabled.
  if (!list.hooked) {
    list.hooked = true;
    Loop::Instance().Render += &RebuildBeforeDrawing;
  }
  // FitToScreen returns early without a RectTransform, so a canvas on a plain object gets one
  // here.
  if (!GetComponent<engine::RectTransform>()) GameObject()->AddComponent<engine::RectTransform>();
}

void Canvas::OnDisable() {
  auto& list = Globals::Get<CanvasList>().canvases;
  // Expired entries are dropped along with this canvas, which keeps the list from growing with
  // dead references.
  std::erase_if(list, [this](const WeakRef<Canvas>& weak) {
    auto canvas = weak.lock();
    return !canvas || canvas.get() == this;
  });
  // Raycasts test this list, so a disabled canvas must not leave its last drawn graphics in it.
  drawn_.clear();
}

bool Canvas::IsRootCanvas() const {
  // The search starts at the parent to keep this canvas itself out of it.
  auto parent = Transform()->Parent();
  return !parent || !parent->GameObject()->GetComponentInParent<Canvas>(true);
}

// Walks to the very top instead of stopping at the first canvas found: with A above B above C, a
// call on C sets `top` to C, then B, then A. The walk does not ask whether a canvas is enabled.
Ref<Canvas> Canvas::RootCanvas() const {
  Ref<Canvas> top = std::static_pointer_cast<Canvas>(std::const_pointer_cast<EngineObject>(shared_from_this()));
  auto transform = Transform()->Parent();
  while (transform) {
    if (auto canvas = transform->GetComponent<Canvas>()) top = canvas;
    transform = transform->Parent();
  }
  return top;
}

void Canvas::SetOverrideSorting(bool value) {
  if (value == overrideSorting_) return;
  overrideSorting_ = value;
  ObjectLifetime::TreeChanged();  // the canvases above draw without this tree, or with it again
}

// A nested canvas reports the root's factor and not its own field, so everything in one tree
// agrees on the scale.
float Canvas::ScaleFactor() const {
  if (IsRootCanvas()) return scaleFactor_;
  return RootCanvas()->scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // FitToScreen divides the screen size by the factor, so zero and negative values are refused
  // here.
  if (factor <= 0 || factor == scaleFactor_) return;
  scaleFactor_ = factor;
}

Vector2 Canvas::RenderingDisplaySize() const {
  auto& device = Device::Current();
  return {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
}

hull::Rect Canvas::PixelRect() const {
  Vector2 size = RenderingDisplaySize();
  return {0, 0, size.x, size.y};
}

// The root's mode and camera decide, also for a nested canvas. A camera canvas whose camera is
// missing or destroyed gets null too, which makes FitToScreen place it like an overlay.
Ref<Camera> Canvas::EventCamera() const {
  auto root = RootCanvas();
  if (root->renderMode_ == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  auto camera = root->WorldCamera();
  return engine::IsAlive(camera) ? camera : nullptr;
}

void Canvas::UpdateRootCanvases() {
  for (const auto& canvas : AllCanvases()) {
    if (canvas->IsRootCanvas()) canvas->FitToScreen();
  }
}

// Gives the rectangle the screen size in canvas units and scales it back up through the transform.
// On a 1920 x 1080 screen with factor 2 the rectangle is 960 x 540; as an overlay it sits at (960,
// 540, 0) with scale 2 and so spans 1920 x 1080 world units, one per pixel. It reads scaleFactor_
// directly because UpdateRootCanvases calls it for roots only.
void Canvas::FitToScreen() {
  if (renderMode_ == engine::RenderMode::WorldSpace) return;
  auto rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  Vector2 screen = RenderingDisplaySize();
  float scale = scaleFactor_;
  // With both anchors on the same corner the size delta is the whole size, and the centred pivot
  // makes the position set below the middle of the screen.
  rect->SetAnchorMin(Vector2(0));
  rect->SetAnchorMax(Vector2(0));
  rect->SetPivot(Vector2(0.5f));
  rect->SetSizeDelta(screen / scale);
  auto transform = Transform();
  auto camera = EventCamera();
  Vector3 position;
  Vector3 localScale;
  glm::quat rotation(1, 0, 0, 0);
  if (camera) {
    auto cameraTransform = camera->Transform();
    position = cameraTransform->Position() + cameraTransform->Forward() * planeDistance_;
    rotation = cameraTransform->Rotation();
    // World units per canvas unit. A camera of size 5 filling 1080 pixels has 10 / 1080 units per
    // pixel; at factor 2 the 540 canvas units of height become 540 * 2 * 10 / 1080 = 10, the full
    // height of the view.
    float world = scale * camera->UnitsPerPixel();
    localScale = Vector3(world, world, world);
  } else {
    position = Vector3(screen / 2.0f, 0);
    localScale = Vector3(scale, scale, scale);
  }
  if (transform->Position() != position) transform->SetPosition(position);
  if (transform->Rotation() != rotation) transform->SetRotation(rotation);
  if (transform->LocalScale() != localScale) transform->SetLocalScale(localScale);
  // Must follow SetPosition, since the local position read here results from the world position
  // set above.
  rect->SetAnchoredPosition(Vector2(transform->LocalPosition()));
}

// CanvasGroup.

void CanvasGroup::SetInteractable(bool value) {
  if (value == interactable_) return;
  interactable_ = value;
  TellSelectables();
}

void CanvasGroup::OnEnable() {
  TellSelectables();
}

void CanvasGroup::OnDisable() {
  TellSelectables();
}

void CanvasGroup::TellSelectables() {
  if (!IsAlive()) return;
  for (const auto& selectable : GetComponentsInChildren<Selectable>(true)) selectable->OnCanvasGroupChanged();
}

// Walks from the object upwards, and the nearest deciding group wins. Interactable is tested
// before IgnoreParentGroups, so a group that blocks still blocks when it ignores its parents,
// while an interactable one that ignores them returns true whatever lies above. Disabled groups
// have no say.
bool CanvasGroup::AllowsInteraction(const engine::GameObject& object) {
  auto transform = object.Transform();
  while (transform) {
    for (const auto& group : transform->GameObject()->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      if (!group->Interactable()) return false;
      if (group->IgnoreParentGroups()) return true;
    }
    transform = transform->Parent();
  }
  return true;
}

float CanvasGroup::AlphaOf(const engine::GameObject& object) {
  float alpha = 1;
  auto transform = object.Transform();
  while (transform) {
    for (const auto& group : transform->GameObject()->GetComponents<CanvasGroup>()) {
      if (!group->IsActiveAndEnabled()) continue;
      // Multiplied before the check below, so a group that ignores its parents still applies its
      // own alpha. With 0.5 here and 0.5 above, the result is 0.25, or 0.5 when this group ignores
      // its parents.
      alpha *= group->Alpha();
      if (group->IgnoreParentGroups()) return alpha;
    }
    transform = transform->Parent();
  }
  return alpha;
}

// CanvasScaler.

void CanvasScaler::SetReferenceResolution(const Vector2& value) {
  Vector2 fixed = value;
  for (int i = 0; i < 2; ++i) {
    // HandleScaleWithScreenSize divides by both components, so neither may be 0. The sign is kept.
    if (std::fabs(fixed[i]) < 0.00001f) fixed[i] = fixed[i] >= 0 ? 0.00001f : -0.00001f;
  }
  referenceResolution_ = fixed;
}

void CanvasScaler::OnEnable() {
  // Must come before Handle, which does nothing without a canvas.
  canvas_ = GetComponent<engine::Canvas>();
  Handle();
}

// Puts back 1 and 100, the values a new Canvas starts with.
void CanvasScaler::OnDisable() {
  ApplyScaleFactor(1);
  ApplyReferencePixelsPerUnit(100);
}

void CanvasScaler::Update() {
  Handle();
}

// Nested canvases are left alone, as they take their factor from the root. World space is tested
// first, so the scale mode has no influence there.
void CanvasScaler::Handle() {
  if (!canvas_ || !canvas_->IsRootCanvas()) return;
  if (canvas_->RenderMode() == RenderMode::WorldSpace) {
    HandleWorldCanvas();
    return;
  }
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
      HandleConstantPixelSize();
      break;
    case ScaleMode::ScaleWithScreenSize:
      HandleScaleWithScreenSize();
      break;
    case ScaleMode::ConstantPhysicalSize:
      HandleConstantPhysicalSize();
      break;
  }
}

// FitToScreen skips world-space canvases, so this factor does not change their rectangle or
// transform.
void CanvasScaler::HandleWorldCanvas() {
  ApplyScaleFactor(dynamicPixelsPerUnit_);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleConstantPixelSize() {
  ApplyScaleFactor(scaleFactor_);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleScaleWithScreenSize() {
  Vector2 screen = canvas_->RenderingDisplaySize();
  float factor = 1;
  switch (screenMatchMode_) {
    // Blending logarithms lets opposite ratios cancel. A 1600 x 300 screen against 800 x 600 has
    // ratios 2 and 0.5, with logs 1 and -1; at a match of 0.5 the blend is 0 and the factor 1,
    // where a plain average would give 1.25.
    case ScreenMatchMode::MatchWidthOrHeight: {
      float logWidth = std::log2(screen.x / referenceResolution_.x);
      float logHeight = std::log2(screen.y / referenceResolution_.y);
      float blend = logWidth + (logHeight - logWidth) * matchWidthOrHeight_;
      factor = std::pow(2.0f, blend);
      break;
    }
    // The smaller ratio leaves the canvas at least as large as the reference both ways: 1600 x 600
    // against 800 x 600 gives min(2, 1) = 1 and a canvas of 1600 x 600.
    case ScreenMatchMode::Expand:
      factor = std::min(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
      break;
    // The larger ratio keeps the canvas within the reference: the same screen gives 2 and a canvas
    // of 800 x 300.
    case ScreenMatchMode::Shrink:
      factor = std::max(screen.x / referenceResolution_.x, screen.y / referenceResolution_.y);
      break;
  }
  ApplyScaleFactor(factor);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::HandleConstantPhysicalSize() {
  float dpi = Device::Current().Dpi();
  float screenDpi = dpi == 0 ? fallbackScreenDPI_ : dpi;
  // How many of the chosen unit make an inch, so that dpi / target is pixels per unit.
  float target = 1;
  switch (physicalUnit_) {
    case Unit::Centimeters:
      target = 2.54f;
      break;
    case Unit::Millimeters:
      target = 25.4f;
      break;
    case Unit::Inches:
      target = 1;
      break;
    case Unit::Points:
      target = 72;
      break;
    case Unit::Picas:
      target = 6;
      break;
  }
  // With points, 96 dpi and the default settings, the factor is 96 / 72 = 1.33 and the reference
  // pixels per unit are 100 * 72 / 96 = 75.
  ApplyScaleFactor(screenDpi / target);
  ApplyReferencePixelsPerUnit(referencePixelsPerUnit_ * target / defaultSpriteDPI_);
}

void CanvasScaler::ApplyScaleFactor(float factor) {
  // The canvas is asked as well as the remembered value, so a factor set on the canvas by other
  // code is overwritten at the next Handle.
  if (factor == prevScaleFactor_ && canvas_ && canvas_->ScaleFactor() == factor) return;
  // canvas_ is a strong reference and can outlast the canvas's destruction, so a null test alone
  // is not enough.
  if (canvas_ && engine::IsAlive(canvas_)) canvas_->SetScaleFactor(factor);
  prevScaleFactor_ = factor;
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float value) {
  if (value == prevReferencePixelsPerUnit_) return;
  if (canvas_ && engine::IsAlive(canvas_)) canvas_->SetReferencePixelsPerUnit(value);
  prevReferencePixelsPerUnit_ = value;
}

}  // namespace hull::engine
