#pragma once

#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// An orthographic camera looking along its Transform's forward (+z). It sees a box
/// 2 x OrthographicSize high, as wide as the screen's aspect asks, centred on its position. Screen
/// points are pixels from the lower-left corner of the device screen. Perspective views are not
/// offered: the user interface needs none.
class Camera final : public Behaviour {
 public:
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float value) { nearClipPlane_ = value; }
  float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float value) { farClipPlane_ = value; }
  /// Cameras draw from low depth to high.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
  /// The part of the screen drawn into, as fractions of the screen (default all of it).
  hull::Rect ViewportRect() const { return viewport_; }
  void SetViewportRect(const hull::Rect& rect) { viewport_ = rect; }
  /// The same in pixels of the current device screen.
  hull::Rect PixelRect() const;
  float PixelWidth() const { return PixelRect().width; }
  float PixelHeight() const { return PixelRect().height; }

  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  /// World units per screen pixel.
  float UnitsPerPixel() const;

  /// The first enabled camera tagged "MainCamera", or null.
  static Ref<Camera> Main();
  /// Every enabled camera, by depth.
  static std::vector<Ref<Camera>> AllCameras();

  static void Register(TypeBuilder<Camera>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  float depth_ = 0;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  hull::Rect viewport_{0, 0, 1, 1};
};

}  // namespace hull::engine
