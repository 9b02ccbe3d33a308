#include "hull/base/math/MathJson.h"

#include <array>
#include <optional>

#include "hull/base/text/Text.h"

namespace hull {

namespace {

constexpr std::array<const char*, 4> kXyzw = {"x", "y", "z", "w"};
constexpr std::array<const char*, 4> kRgba = {"r", "g", "b", "a"};
constexpr std::array<const char*, 4> kRect = {"x", "y", "width", "height"};

// Puts the key in front of a nested error, as the field binding does.
[[noreturn]] void Rethrow(std::string_view key, const FormatError& error) {
  std::string message = error.what();
  if (message.rfind("Key '", 0) == 0) throw FormatError("Key '" + std::string(key) + "." + message.substr(5));
  throw FormatError("Key '" + std::string(key) + "': " + message);
}

template <class T>
void ReadComponents(const Json& json, std::span<T* const> values, std::span<const char* const> names,
                    std::string_view expected, JsonBindContext& context) {
  if (json.is_array()) {
    if (json.size() != values.size()) detail::ThrowJsonExpected(expected, json);
    for (std::size_t i = 0; i < values.size(); ++i) {
      try {
        JsonCodec<T>::Read(json[i], *values[i], context);
      } catch (const FormatError& error) {
        throw FormatError("[" + std::to_string(i) + "]: " + error.what());
      }
    }
    return;
  }
  if (!json.is_object()) detail::ThrowJsonExpected(expected, json);
  for (const auto& [key, item] : json.items()) {
    std::size_t index = 0;
    while (index < names.size() && key != names[index]) ++index;
    if (index == names.size()) throw FormatError("Key '" + key + "': " + std::string(expected) + " has no such part.");
    try {
      JsonCodec<T>::Read(item, *values[index], context);
    } catch (const FormatError& error) {
      Rethrow(key, error);
    }
  }
}

template <class T>
void WriteComponents(Json& json, std::span<const T> values, std::span<const char* const> names) {
  json = Json::object();
  for (std::size_t i = 0; i < values.size(); ++i) JsonCodec<T>::Write(values[i], json[names[i]]);
}

// "#RRGGBB" or "#RRGGBBAA"; nothing when the text is neither.
std::optional<Color32> ReadHex(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  std::array<std::uint8_t, 4> channels = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = hull::text::HexDigitValue(text[1 + i * 2]);
    const int low = hull::text::HexDigitValue(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return Color32(channels[0], channels[1], channels[2], channels[3]);
}

Color32 ReadHexOrThrow(const Json& json) {
  auto color = ReadHex(json.get<std::string>());
  if (!color)
    throw FormatError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + json.get<std::string>() + "'.");
  return *color;
}

}  // namespace

namespace detail {
void ReadJsonComponents(const Json& json, std::span<float* const> values, std::span<const char* const> names,
                        std::string_view expected, JsonBindContext& context) {
  ReadComponents<float>(json, values, names, expected, context);
}
void ReadJsonComponents(const Json& json, std::span<std::int32_t* const> values, std::span<const char* const> names,
                        std::string_view expected, JsonBindContext& context) {
  ReadComponents<std::int32_t>(json, values, names, expected, context);
}
void WriteJsonComponents(Json& json, std::span<const float> values, std::span<const char* const> names) {
  WriteComponents<float>(json, values, names);
}
void WriteJsonComponents(Json& json, std::span<const std::int32_t> values, std::span<const char* const> names) {
  WriteComponents<std::int32_t>(json, values, names);
}
}  // namespace detail

namespace {

template <class V, std::size_t N>
void ReadVector(const Json& json, V& value, std::string_view expected, JsonBindContext& context) {
  using Component = std::remove_reference_t<decltype(value[0])>;
  std::array<Component*, N> parts{};
  V read = value;
  for (std::size_t i = 0; i < N; ++i) parts[i] = &read[static_cast<glm::length_t>(i)];
  detail::ReadJsonComponents(json, std::span<Component* const>(parts), std::span(kXyzw.data(), N), expected, context);
  value = read;
}

template <class V, std::size_t N>
void WriteVector(const V& value, Json& json) {
  using Component = std::remove_cv_t<std::remove_reference_t<decltype(value[0])>>;
  std::array<Component, N> parts{};
  for (std::size_t i = 0; i < N; ++i) parts[i] = value[static_cast<glm::length_t>(i)];
  detail::WriteJsonComponents(json, std::span<const Component>(parts), std::span(kXyzw.data(), N));
}

}  // namespace

void JsonCodec<Vector2>::Read(const Json& json, Vector2& value, JsonBindContext& context) {
  ReadVector<Vector2, 2>(json, value, "a vector [x, y]", context);
}
void JsonCodec<Vector2>::Write(const Vector2& value, Json& json) {
  WriteVector<Vector2, 2>(value, json);
}
void JsonCodec<Vector3>::Read(const Json& json, Vector3& value, JsonBindContext& context) {
  ReadVector<Vector3, 3>(json, value, "a vector [x, y, z]", context);
}
void JsonCodec<Vector3>::Write(const Vector3& value, Json& json) {
  WriteVector<Vector3, 3>(value, json);
}
void JsonCodec<Vector4>::Read(const Json& json, Vector4& value, JsonBindContext& context) {
  ReadVector<Vector4, 4>(json, value, "a vector [x, y, z, w]", context);
}
void JsonCodec<Vector4>::Write(const Vector4& value, Json& json) {
  WriteVector<Vector4, 4>(value, json);
}
void JsonCodec<Vector2Int>::Read(const Json& json, Vector2Int& value, JsonBindContext& context) {
  ReadVector<Vector2Int, 2>(json, value, "an integer vector [x, y]", context);
}
void JsonCodec<Vector2Int>::Write(const Vector2Int& value, Json& json) {
  WriteVector<Vector2Int, 2>(value, json);
}
void JsonCodec<Vector3Int>::Read(const Json& json, Vector3Int& value, JsonBindContext& context) {
  ReadVector<Vector3Int, 3>(json, value, "an integer vector [x, y, z]", context);
}
void JsonCodec<Vector3Int>::Write(const Vector3Int& value, Json& json) {
  WriteVector<Vector3Int, 3>(value, json);
}

void JsonCodec<Quaternion>::Read(const Json& json, Quaternion& value, JsonBindContext& context) {
  Quaternion read = value;
  const std::array<float*, 4> parts = {&read.x, &read.y, &read.z, &read.w};
  detail::ReadJsonComponents(json, parts, kXyzw, "a quaternion [x, y, z, w]", context);
  value = read;
}
void JsonCodec<Quaternion>::Write(const Quaternion& value, Json& json) {
  const std::array<float, 4> parts = {value.x, value.y, value.z, value.w};
  detail::WriteJsonComponents(json, parts, kXyzw);
}

void JsonCodec<Color>::Read(const Json& json, Color& value, JsonBindContext& context) {
  if (json.is_string()) {
    value = Color(ReadHexOrThrow(json));
    return;
  }
  Color read = value;
  const std::array<float*, 4> parts = {&read.r, &read.g, &read.b, &read.a};
  detail::ReadJsonComponents(json, parts, kRgba, "a colour [r, g, b, a] or \"#RRGGBBAA\"", context);
  value = read;
}
void JsonCodec<Color>::Write(const Color& value, Json& json) {
  const std::array<float, 4> parts = {value.r, value.g, value.b, value.a};
  detail::WriteJsonComponents(json, parts, kRgba);
}

void JsonCodec<Color32>::Read(const Json& json, Color32& value, JsonBindContext& context) {
  if (json.is_string()) {
    value = ReadHexOrThrow(json);
    return;
  }
  std::array<std::int32_t, 4> channels = {value.r, value.g, value.b, value.a};
  const std::array<std::int32_t*, 4> parts = {&channels[0], &channels[1], &channels[2], &channels[3]};
  detail::ReadJsonComponents(json, parts, kRgba, "a colour [r, g, b, a] of 0 to 255 or \"#RRGGBBAA\"", context);
  for (std::size_t i = 0; i < 4; ++i) {
    if (channels[i] < 0 || channels[i] > 255) {
      throw FormatError(std::string("Key '") + kRgba[i] + "': expected a channel from 0 to 255, found " +
                        std::to_string(channels[i]) + ".");
    }
  }
  value = Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                  static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]));
}
void JsonCodec<Color32>::Write(const Color32& value, Json& json) {
  const std::array<std::int32_t, 4> parts = {value.r, value.g, value.b, value.a};
  detail::WriteJsonComponents(json, parts, kRgba);
}

void JsonCodec<Rect>::Read(const Json& json, Rect& value, JsonBindContext& context) {
  if (!json.is_object()) detail::ThrowJsonExpected("a rectangle {\"x\", \"y\", \"width\", \"height\"}", json);
  Rect read = value;
  const std::array<float*, 4> parts = {&read.x, &read.y, &read.width, &read.height};
  detail::ReadJsonComponents(json, parts, kRect, "a rectangle", context);
  value = read;
}
void JsonCodec<Rect>::Write(const Rect& value, Json& json) {
  const std::array<float, 4> parts = {value.x, value.y, value.width, value.height};
  detail::WriteJsonComponents(json, parts, kRect);
}

void JsonCodec<Bounds>::Read(const Json& json, Bounds& value, JsonBindContext& context) {
  if (!json.is_object()) detail::ThrowJsonExpected("bounds {\"center\", \"extents\"}", json);
  Bounds read = value;
  for (const auto& [key, item] : json.items()) {
    Vector3* target = key == "center" ? &read.center : key == "extents" ? &read.extents : nullptr;
    if (!target) throw FormatError("Key '" + key + "': bounds have no such part.");
    try {
      JsonCodec<Vector3>::Read(item, *target, context);
    } catch (const FormatError& error) {
      Rethrow(key, error);
    }
  }
  value = read;
}
void JsonCodec<Bounds>::Write(const Bounds& value, Json& json) {
  json = Json::object();
  JsonCodec<Vector3>::Write(value.center, json["center"]);
  JsonCodec<Vector3>::Write(value.extents, json["extents"]);
}

}  // namespace hull
