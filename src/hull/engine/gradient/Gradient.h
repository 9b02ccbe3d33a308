#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Color.h"

namespace hull::engine {

struct GradientColorKey {
  Color color;
  /// Place along the gradient, 0 to 1.
  float time = 0;
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

/// Between two keys: blend them, or hold the later key's value up to its time.
enum class GradientMode : std::int32_t { Blend = 0, Fixed = 1 };

/// Colours along 0 to 1 from colour keys and alpha keys, each kept in time order. Without keys a
/// gradient is opaque white.
class Gradient {
 public:
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  void SetColorKeys(std::vector<GradientColorKey> keys);
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  /// The colour at `time`, clamped to [0, 1].
  Color Evaluate(float time) const;

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace hull::engine
