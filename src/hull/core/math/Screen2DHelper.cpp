#include "hull/core/math/Screen2DHelper.h"

#include <cmath>

#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
struct ScreenFit {
  Delegate<ScreenSize()> source;
  float orthographicSize = 0;
  float worldWidth = 0;
  float worldHight = 0;
};

ScreenFit& Fit() {
  return Globals::Get<ScreenFit>();
}

ScreenSize Screen() {
  auto& fit = Fit();
  if (!fit.source) throw InvalidOperationError("The screen size is not known.");
  ScreenSize size = fit.source();
  if (!(size.Width > 0 && size.Height > 0 && std::isfinite(size.Width) && std::isfinite(size.Height)))
    throw ArgumentError("The screen size is invalid.");
  return size;
}

float Publish(float size, float worldWidth, float worldHight) {
  auto& fit = Fit();
  fit.orthographicSize = size;
  fit.worldWidth = worldWidth;
  fit.worldHight = worldHight;
  return size;
}
}  // namespace

void Screen2DHelper::SetScreenSource(Delegate<ScreenSize()> source) {
  Fit().source = std::move(source);
}

float Screen2DHelper::CountOrthographicSize(float defaultSize, float designResolutionX, float designResolutionY,
                                            float minScale) {
  ScreenSize screen = Screen();
  float r = screen.Width / screen.Height;
  if (r > minScale) return Publish(defaultSize, r * defaultSize, defaultSize);
  float design = designResolutionX / designResolutionY;
  float size = design / r * defaultSize;
  // The visible half-height is the size itself.
  return Publish(size, design * defaultSize, size);
}

float Screen2DHelper::CountOrthographicSizeWidth(float defaultSize, float designResolutionX, float designResolutionY,
                                                 float minScale) {
  ScreenSize screen = Screen();
  float q = screen.Height / screen.Width;
  if (q > minScale) {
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
