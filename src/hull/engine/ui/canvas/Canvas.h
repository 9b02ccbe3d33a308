#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

class Graphic;

enum class RenderMode : std::int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

/// The top of a tree of user-interface objects, which it draws. A root canvas in a screen-space
/// mode sizes its own rectangle to the screen divided by ScaleFactor every rebuild: overlay
/// canvases draw straight onto the screen (their world units are pixels); camera canvases sit
/// PlaneDistance in front of WorldCamera (overlay when it is missing). A canvas inside another
/// draws with it, unless OverrideSorting gives it a sorting order of its own. Canvases draw by
/// sorting order, then in the order they were enabled; inside a canvas, graphics draw in
/// hierarchy order (parents before children, earlier siblings first).
class Canvas final : public Behaviour {
 public:
  engine::RenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(engine::RenderMode mode) { renderMode_ = mode; }
  Ref<Camera> WorldCamera() const { return worldCamera_.lock(); }
  void SetWorldCamera(const Ref<Camera>& camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance) { planeDistance_ = distance; }
  std::int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  /// Canvas units per screen pixel's reciprocal: 2 draws everything twice as large.
  float ScaleFactor() const;
  /// Values at or below 0 are ignored. Only a root canvas has a scale factor of its own.
  void SetScaleFactor(float factor);
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
  std::int32_t TargetDisplay() const { return targetDisplay_; }
  void SetTargetDisplay(std::int32_t display) { targetDisplay_ = display; }
  bool PixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool value) { pixelPerfect_ = value; }

  bool IsRootCanvas() const;
  /// The top canvas of this tree (this at the top).
  Ref<Canvas> RootCanvas() const;
  /// The size of the screen it draws on, in pixels.
  Vector2 RenderingDisplaySize() const;
  /// The screen rectangle it covers, in pixels.
  hull::Rect PixelRect() const;
  /// The camera screen points go through: null for overlay canvases.
  Ref<Camera> EventCamera() const;

  /// The graphics drawn last time, in drawing order (what raycasts test).
  const std::vector<WeakRef<Graphic>>& DrawnGraphics() const { return drawn_; }

  /// Called before every canvas rebuild, before layout.
  static Multicast<void()>& WillRenderCanvases();
  /// Runs the rebuild now: layouts and meshes that are marked dirty.
  static void ForceUpdateCanvases();
  /// Every enabled canvas, in drawing order of the roots.
  static std::vector<Ref<Canvas>> AllCanvases();

  static void Register(TypeBuilder<Canvas>& type);

  // For the engine's rebuild and drawing.
  static void UpdateRootCanvases();
  std::vector<WeakRef<Graphic>>& MutableDrawn() { return drawn_; }
  std::int64_t EnableOrder() const { return enableOrder_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitToScreen();

  engine::RenderMode renderMode_ = engine::RenderMode::ScreenSpaceOverlay;
  WeakRef<Camera> worldCamera_;
  float planeDistance_ = 100;
  std::int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
  std::int32_t targetDisplay_ = 0;
  bool pixelPerfect_ = false;
  std::int64_t enableOrder_ = 0;
  std::vector<WeakRef<Graphic>> drawn_;
};

/// A transparency group: multiplies the alpha of every graphic below it and can make what lies
/// below not interactable or let raycasts through. IgnoreParentGroups stops the effect of groups
/// above.
class CanvasGroup final : public Behaviour {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  /// Whether the groups above and on `object` let it be used.
  static bool AllowsInteraction(const engine::GameObject& object);
  /// The product of the alphas that reach `object`.
  static float AlphaOf(const engine::GameObject& object);

  static void Register(TypeBuilder<CanvasGroup>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TellSelectables();
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

/// Sets the scale factor of the canvas on its object every frame, from the device screen.
/// Constant pixel size: ScaleFactor as given. Scale with screen size: the reference resolution is
/// fitted by width, by height or a mix (log-2 blend by MatchWidthOrHeight: 0 width, 1 height), or
/// by expanding or shrinking. Constant physical size: by the device dpi (the fallback when it is 0)
/// against the sprite dpi and the physical unit.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode : std::int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : std::int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit : std::int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  ScaleMode UiScaleMode() const { return uiScaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { uiScaleMode_ = mode; }
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }
  float ScaleFactor() const { return scaleFactor_; }
  /// Clamped to at least 0.01.
  void SetScaleFactor(float value) { scaleFactor_ = value < 0.01f ? 0.01f : value; }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  /// A component nearer to 0 than 0.00001 moves to +-0.00001.
  void SetReferenceResolution(const Vector2& value);
  ScreenMatchMode GetScreenMatchMode() const { return screenMatchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }
  float MatchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float value) { matchWidthOrHeight_ = value < 0 ? 0 : (value > 1 ? 1 : value); }
  Unit PhysicalUnit() const { return physicalUnit_; }
  void SetPhysicalUnit(Unit unit) { physicalUnit_ = unit; }
  float FallbackScreenDPI() const { return fallbackScreenDPI_; }
  void SetFallbackScreenDPI(float value) { fallbackScreenDPI_ = value; }
  float DefaultSpriteDPI() const { return defaultSpriteDPI_; }
  /// Clamped to at least 1.
  void SetDefaultSpriteDPI(float value) { defaultSpriteDPI_ = value < 1 ? 1 : value; }
  float DynamicPixelsPerUnit() const { return dynamicPixelsPerUnit_; }
  void SetDynamicPixelsPerUnit(float value) { dynamicPixelsPerUnit_ = value; }

  /// Computes and applies the factor now.
  virtual void Handle();
  virtual void HandleWorldCanvas();
  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  virtual void HandleConstantPhysicalSize();
  /// Gives the canvas this scale factor (and tells it only on change).
  void ApplyScaleFactor(float factor);
  void ApplyReferencePixelsPerUnit(float value);

  static void Register(TypeBuilder<CanvasScaler>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Ref<engine::Canvas> canvas_;
  ScaleMode uiScaleMode_ = ScaleMode::ConstantPixelSize;
  float referencePixelsPerUnit_ = 100;
  float scaleFactor_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  Unit physicalUnit_ = Unit::Points;
  float fallbackScreenDPI_ = 96;
  float defaultSpriteDPI_ = 96;
  float dynamicPixelsPerUnit_ = 1;
  float prevScaleFactor_ = 1;
  float prevReferencePixelsPerUnit_ = 100;
};

}  // namespace hull::engine
