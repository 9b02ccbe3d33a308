#include "hull/engine/gradient/Gradient.h"

#include <algorithm>

#include "hull/base/math/Scalar.h"

namespace hull::engine {
namespace {

template <class Key, class Value>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Value fallback, Value (*read)(const Key&)) {
  if (keys.empty()) return fallback;
  if (time <= keys.front().time) return read(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time > keys[i].time) continue;
    if (mode == GradientMode::Fixed) return read(keys[i]);
    const float span = keys[i].time - keys[i - 1].time;
    const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
    return read(keys[i - 1]) + (read(keys[i]) - read(keys[i - 1])) * t;
  }
  return read(keys.back());
}

template <class Key>
void SortByTime(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortByTime(keys);
  colorKeys_ = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortByTime(keys);
  alphaKeys_ = std::move(keys);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

Color Gradient::Evaluate(float time) const {
  const float t = math::Clamp01(time);
  Color rgb = Sample<GradientColorKey, Color>(colorKeys_, t, mode_, Color::White(),
                                              [](const GradientColorKey& key) { return key.color; });
  const float alpha = Sample<GradientAlphaKey, float>(alphaKeys_, t, mode_, 1.0f,
                                                      [](const GradientAlphaKey& key) { return key.alpha; });
  rgb.a = alpha;
  return rgb;
}

}  // namespace hull::engine
