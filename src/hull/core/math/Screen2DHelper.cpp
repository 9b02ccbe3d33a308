/*
 * Each fit reads the current screen size, picks a camera size and publishes it with the visible
 * half-extents to one shared ScreenFit. The getters read that state, so they give 0 until a fit or
 * a setter has run.
 */
#include "hull/core/math/Screen2DHelper.h"

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"

namespace hull {

namespace {
struct ScreenFit {
  float orthographicSize = 0;
  float worldWidth = 0;
  float worldHight = 0;
};

ScreenFit& Fit() {
  return Globals::Get<ScreenFit>();
}

struct ScreenSize {
  float width;
  float height;
};

ScreenSize Screen() {
  engine::IDevice& device = engine::Device::Current();
  std::int32_t width = device.ScreenWidth();
  std::int32_t height = device.ScreenHeight();
  // Checked before the callers divide by these values; a throw here leaves the previous fit in
  // place.
  if (width <= 0 || height <= 0) throw ArgumentError("The screen size is invalid.");
  return {static_cast<float>(width), static_cast<float>(height)};
}

float Publish(float size, float worldWidth, float worldHight) {
  auto& fit = Fit();
  fit.orthographicSize = size;
  fit.worldWidth = worldWidth;
  fit.worldHight = worldHight;
  return size;
}
}  // namespace

float Screen2DHelper::CountOrthographicSize(float defaultSize, float designResolutionX, float designResolutionY,
                                            float minScale) {
  ScreenSize screen = Screen();
  float r = screen.width / screen.height;
  if (r > minScale) return Publish(defaultSize, r * defaultSize, defaultSize);
  float design = designResolutionX / designResolutionY;
  // Keeps the design width visible on narrower screens. For a 1920x1080 design, default size 5,
  // minScale 1.5 and a 1024x768 screen, the size is 1.778 / 1.333 * 5 = 6.67 and the half-width
  // 8.89.
  float size = design / r * defaultSize;
  // The visible half-height is the size itself.
  return Publish(size, design * defaultSize, size);
}

float Screen2DHelper::CountOrthographicSizeWidth(float defaultSize, float designResolutionX, float designResolutionY,
                                                 float minScale) {
  ScreenSize screen = Screen();
  float q = screen.height / screen.width;
  if (q > minScale) {
    // For a 1080x1920 design and default size 9.6, w is 5.4. A 1080x2400 screen has q = 2.22, so
    // with minScale 1.8 the size becomes 12.
    float w = defaultSize / (designResolutionY / designResolutionX);
    float size = w * q;
    return Publish(size, w, size);
  }
  // The visible half-width follows from the size and the screen's shape.
  return Publish(defaultSize, defaultSize / q, defaultSize);
}

float Screen2DHelper::NowOrthographicSize() {
  return Fit().orthographicSize;
}
void Screen2DHelper::SetNowOrthographicSize(float value) {
  Fit().orthographicSize = value;
}
float Screen2DHelper::NowWorldWidth() {
  return Fit().worldWidth;
}
void Screen2DHelper::SetNowWorldWidth(float value) {
  Fit().worldWidth = value;
}
float Screen2DHelper::NowWorldHight() {
  return Fit().worldHight;
}
void Screen2DHelper::SetNowWorldHight(float value) {
  Fit().worldHight = value;
}

}  // namespace hull
