#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/reflect/Type.h"

namespace hull {
template <class T, class Enable>
struct JsonCodec;
}

namespace hull::engine {

/// A key of a curve: the value at a time (seconds) and the slopes (value per second) on which the
/// curve arrives and leaves. An infinite slope holds the value up to the next key.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

/// How a curve goes on before its first key and after its last: holding the end value, repeating
/// the curve, or running it back and forth.
enum class CurveWrapMode : std::int32_t { Clamp = 0, Loop = 1, PingPong = 2 };

/// A function of time through keys, each span a cubic Hermite from the keys' values and tangents.
/// An empty curve is 0 everywhere, a single key its value. Keys are kept in time order.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Sorts the keys by time; of keys at the same time the last one is kept.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1); a single key when the times are the same.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);
  /// Flat at both ends: an S from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  /// Non-finite times give the value at the first key.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// The keys as a JSON-bound field sees them; setting sorts them as the constructor does.
  void SetKeys(std::vector<Keyframe> keys);
  std::int32_t Length() const { return static_cast<std::int32_t>(keys_.size()); }
  /// Throws IndexError outside 0 to Length - 1.
  const Keyframe& operator[](std::int32_t index) const;

  /// Inserts a key in time order and returns its index; -1 (and no change) when a key already
  /// sits at that time. A non-finite time throws ArgumentError.
  std::int32_t AddKey(const Keyframe& key);
  std::int32_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  /// Replaces the key at `index` and returns its new index in time order; a key at the same time
  /// elsewhere keeps its place and the old key stays (returns -1). Throws IndexError.
  std::int32_t MoveKey(std::int32_t index, const Keyframe& key);
  /// Throws IndexError.
  void RemoveKey(std::int32_t index);

  CurveWrapMode PreWrapMode() const { return preWrap_; }
  void SetPreWrapMode(CurveWrapMode mode) { preWrap_ = mode; }
  CurveWrapMode PostWrapMode() const { return postWrap_; }
  void SetPostWrapMode(CurveWrapMode mode) { postWrap_ = mode; }

 private:
  std::vector<Keyframe> keys_;
  CurveWrapMode preWrap_ = CurveWrapMode::Clamp;
  CurveWrapMode postWrap_ = CurveWrapMode::Clamp;
};

}  // namespace hull::engine

namespace hull {
/// A curve in JSON: {"Keys": [{"time", "value", "inTangent", "outTangent"}, ...], "PreWrapMode",
/// "PostWrapMode"}, or only the list of keys. Absent tangents are 0; keys are sorted on reading.
template <>
struct JsonCodec<engine::AnimationCurve, void> {
  static void Read(const Json& json, engine::AnimationCurve& value, JsonBindContext& context);
  static void Write(const engine::AnimationCurve& value, Json& json);
};
}  // namespace hull
