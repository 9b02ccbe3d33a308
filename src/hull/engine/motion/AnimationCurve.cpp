/*
 * Stores keys in strictly rising time order and interpolates between neighbours. Construction and
 * SetKeys go through SortKeys, while AddKey finds the sorted place itself; Evaluate's binary
 * search and Hermite's division by the span both rely on that order. Evaluate first wraps the time
 * into the keyed range, then picks the span around it. The JSON codec at the end reads into locals
 * and builds the curve through the same constructor.
 */
#include "hull/engine/motion/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

HULL_REGISTER_TYPE(Keyframe) {
  type.Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent);
}
HULL_REGISTER_ENUM(CurveWrapMode, Clamp, Loop, PingPong);

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

// Of keys at the same time, the last given stays.
void SortKeys(std::vector<Keyframe>& keys) {
  // Checked before sorting, because a NaN time would break the ordering that stable_sort requires.
  for (const Keyframe& key : keys) {
    if (!std::isfinite(key.time)) throw ArgumentError("A key's time must be a finite number.");
  }
  // Stability keeps equal times in the order given, so overwriting below leaves the last one.
  // Times 1 (value 5), 0, 1 (value 7) become 0, 1 (value 7).
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  std::vector<Keyframe> unique;
  unique.reserve(keys.size());
  for (const Keyframe& key : keys) {
    if (!unique.empty() && unique.back().time == key.time) {
      unique.back() = key;
    } else {
      unique.push_back(key);
    }
  }
  keys = std::move(unique);
}

// Needs a.time < b.time, which unique sorted keys guarantee; otherwise the span would be zero.
// With flat tangents from (0, 0) to (2, 10), time 0.5 gives s = 0.25 and a weight of 0.15625 for
// b, so the result is 1.5625.
float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  const float span = b.time - a.time;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are per second but the polynomial runs over s from 0 to 1, so they are scaled by the
  // span.
  const float m0 = a.outTangent * span;
  const float m1 = b.inTangent * span;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * m1;
}

// `time` brought into [start, end] by the wrap mode of the side it lies on.
float Wrap(float time, float start, float end, CurveWrapMode mode) {
  const float length = end - start;
  // The length test also keeps fmod from dividing by zero.
  if (mode == CurveWrapMode::Clamp || length <= 0) return std::clamp(time, start, end);
  float offset = std::fmod(time - start, length);
  // fmod keeps the sign of its first argument. On a curve from 0 to 2, time -0.5 gives -0.5, moved
  // here to 1.5.
  if (offset < 0) offset += length;
  if (mode == CurveWrapMode::Loop) return start + offset;
  // Back and forth: even laps forwards, odd laps backwards.
  const float laps = std::floor((time - start) / length);
  // fabs is needed because laps before the start are negative. For time -0.5 on a curve from 0 to
  // 2, laps is -1, which is odd, so the result is 2 - 1.5 = 0.5, the mirror image.
  const bool backwards = std::fmod(std::fabs(laps), 2.0f) == 1.0f;
  return backwards ? end - offset : start + offset;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  SortKeys(keys_);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // Sorts the argument before assigning it, so a throw leaves the curve's own keys as they were.
  SortKeys(keys);
  keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope below.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  // Using the slope as both facing tangents makes the cubic collapse to a line: from (1, 0) to (3,
  // 4) it is 2 per second.
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  // If both times are equal, the constructor merges the two keys into one.
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1 || !std::isfinite(time)) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  // A time exactly at the first or last key is not wrapped, so a looping curve still gives its
  // last value at its own end; one full length later it gives the first key's value.
  if (time < start) time = Wrap(time, start, end, preWrap_);
  if (time > end) time = Wrap(time, start, end, postWrap_);
  // Finds the first key strictly later than the time, so a time exactly on a key belongs to the
  // span that starts there. This is also where a held value (infinite slope) steps to the next
  // one.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0), EarlierKey);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  return Hermite(*(next - 1), *next, time);
}

const Keyframe& AnimationCurve::operator[](std::int32_t index) const {
  if (index < 0 || index >= Length()) throw IndexError("The curve has no key " + std::to_string(index) + ".");
  return keys_[static_cast<size_t>(index)];
}

std::int32_t AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) throw ArgumentError("A key's time must be a finite number.");
  // Finds the first key not earlier than the new one: either a clash at the same time or the place
  // to insert before.
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  if (at != keys_.end() && at->time == key.time) return -1;
  return static_cast<std::int32_t>(keys_.insert(at, key) - keys_.begin());
}

std::int32_t AnimationCurve::MoveKey(std::int32_t index, const Keyframe& key) {
  const Keyframe old = (*this)[index];
  // Removed before adding, so the new key may reuse the old time without clashing with itself.
  // With keys at 0, 1 and 2, moving index 0 to time 1.5 returns 1.
  RemoveKey(index);
  const std::int32_t moved = AddKey(key);
  // On a clash the old key goes back; its time was just freed, so this insertion finds no clash.
  if (moved < 0) AddKey(old);
  return moved;
}

void AnimationCurve::RemoveKey(std::int32_t index) {
  (void)(*this)[index];
  // The discarded operator[] call above has already thrown IndexError for a bad index, so this
  // iterator is in range.
  keys_.erase(keys_.begin() + index);
}

}  // namespace hull::engine

namespace hull {

void JsonCodec<engine::AnimationCurve, void>::Read(const Json& json, engine::AnimationCurve& value,
                                                   JsonBindContext& context) {
  // Everything is read into locals first, so a FormatError leaves `value` untouched. Wrap modes
  // absent from the JSON, or the plain list form, give Clamp.
  std::vector<engine::Keyframe> keys;
  engine::CurveWrapMode pre = engine::CurveWrapMode::Clamp;
  engine::CurveWrapMode post = engine::CurveWrapMode::Clamp;
  if (json.is_array()) {
    JsonCodec<std::vector<engine::Keyframe>>::Read(json, keys, context);
  } else if (json.is_object()) {
    for (const auto& [key, item] : json.items()) {
      try {
        if (key == "Keys") {
          JsonCodec<std::vector<engine::Keyframe>>::Read(item, keys, context);
        } else if (key == "PreWrapMode") {
          JsonCodec<engine::CurveWrapMode>::Read(item, pre, context);
        } else if (key == "PostWrapMode") {
          JsonCodec<engine::CurveWrapMode>::Read(item, post, context);
        } else {
          // Thrown inside the try so that the handler below adds the key's name, as it does for
          // errors from nested values.
          throw FormatError("unknown key");
        }
      } catch (const FormatError& error) {
        throw FormatError("Key '" + key + "': " + error.what());
      }
    }
  } else {
    detail::ThrowJsonExpected("a curve (an object or a list of keys)", json);
  }
  for (const auto& key : keys) {
    // Checked here so that bad input is reported as a FormatError; the constructor would throw
    // ArgumentError.
    if (!std::isfinite(key.time)) throw FormatError("A key's time must be a finite number.");
  }
  value = engine::AnimationCurve(std::move(keys));
  value.SetPreWrapMode(pre);
  value.SetPostWrapMode(post);
}

void JsonCodec<engine::AnimationCurve, void>::Write(const engine::AnimationCurve& value, Json& json) {
  // Writes the object form even for default wrap modes, with the same three keys that Read
  // accepts.
  json = Json::object();
  JsonCodec<std::vector<engine::Keyframe>>::Write(value.Keys(), json["Keys"]);
  JsonCodec<engine::CurveWrapMode>::Write(value.PreWrapMode(), json["PreWrapMode"]);
  JsonCodec<engine::CurveWrapMode>::Write(value.PostWrapMode(), json["PostWrapMode"]);
}

}  // namespace hull
