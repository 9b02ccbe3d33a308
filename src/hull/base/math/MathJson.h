#pragma once

// JSON forms of the math types, found by the type registry's field binding:
//   a vector or quaternion   [x, y, ...] or {"x": .., "y": .., ...}
//   a colour                 [r, g, b, a], {"r": .., ...}, "#RRGGBB" or "#RRGGBBAA"
//   a rectangle              {"x", "y", "width", "height"}
//   bounds                   {"center": vector, "extents": vector}
// In an object an absent key keeps its value and an unknown key is an error. Writing gives the
// object forms.

#include "hull/base/math/Color.h"
#include "hull/base/math/Quaternion.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

namespace detail {
/// Reads `json` as a list of exactly `names.size()` numbers or as an object with some of `names`.
void ReadJsonComponents(const Json& json, std::span<float* const> values, std::span<const char* const> names,
                        std::string_view expected, JsonBindContext& context);
void ReadJsonComponents(const Json& json, std::span<std::int32_t* const> values, std::span<const char* const> names,
                        std::string_view expected, JsonBindContext& context);
void WriteJsonComponents(Json& json, std::span<const float> values, std::span<const char* const> names);
void WriteJsonComponents(Json& json, std::span<const std::int32_t> values, std::span<const char* const> names);
}  // namespace detail

template <>
struct JsonCodec<Vector2> {
  static void Read(const Json& json, Vector2& value, JsonBindContext& context);
  static void Write(const Vector2& value, Json& json);
};
template <>
struct JsonCodec<Vector3> {
  static void Read(const Json& json, Vector3& value, JsonBindContext& context);
  static void Write(const Vector3& value, Json& json);
};
template <>
struct JsonCodec<Vector4> {
  static void Read(const Json& json, Vector4& value, JsonBindContext& context);
  static void Write(const Vector4& value, Json& json);
};
template <>
struct JsonCodec<Vector2Int> {
  static void Read(const Json& json, Vector2Int& value, JsonBindContext& context);
  static void Write(const Vector2Int& value, Json& json);
};
template <>
struct JsonCodec<Vector3Int> {
  static void Read(const Json& json, Vector3Int& value, JsonBindContext& context);
  static void Write(const Vector3Int& value, Json& json);
};
template <>
struct JsonCodec<Quaternion> {
  static void Read(const Json& json, Quaternion& value, JsonBindContext& context);
  static void Write(const Quaternion& value, Json& json);
};
template <>
struct JsonCodec<Color> {
  static void Read(const Json& json, Color& value, JsonBindContext& context);
  static void Write(const Color& value, Json& json);
};
/// Channels are whole numbers from 0 to 255; "#RRGGBB" and "#RRGGBBAA" work too.
template <>
struct JsonCodec<Color32> {
  static void Read(const Json& json, Color32& value, JsonBindContext& context);
  static void Write(const Color32& value, Json& json);
};
template <>
struct JsonCodec<Rect> {
  static void Read(const Json& json, Rect& value, JsonBindContext& context);
  static void Write(const Rect& value, Json& json);
};
template <>
struct JsonCodec<Bounds> {
  static void Read(const Json& json, Bounds& value, JsonBindContext& context);
  static void Write(const Bounds& value, Json& json);
};

}  // namespace hull
