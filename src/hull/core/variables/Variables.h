#pragma once

// The concrete variables, one per held type. Each has a constructor without arguments (the
// type's default), one taking the value, a conversion from the value (a new variable each time)
// and one back to it; VarObject has no conversions.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Quaternion.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/base/time/DateTime.h"
#include "hull/core/variables/Decimal.h"
#include "hull/core/variables/Variable.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull {

#define HULL_VARIABLE_CLASS(Name, T)                 \
  class Name final : public Variable<T> {            \
   public:                                           \
    Name() = default;                                \
    Name(T value) : Variable<T>(std::move(value)) {} \
    operator T() const { return Value(); }           \
  };

// A held value that may be absent also converts from the present value alone.
#define HULL_OPTIONAL_VARIABLE_CLASS(Name, X)                                      \
  class Name final : public Variable<std::optional<X>> {                           \
   public:                                                                         \
    Name() = default;                                                              \
    Name(std::optional<X> value) : Variable<std::optional<X>>(std::move(value)) {} \
    Name(X value) : Variable<std::optional<X>>(std::move(value)) {}                \
    operator std::optional<X>() const { return Value(); }                          \
  };

HULL_VARIABLE_CLASS(VarBool, bool)
HULL_VARIABLE_CLASS(VarByte, std::uint8_t)
HULL_OPTIONAL_VARIABLE_CLASS(VarBytes, std::vector<std::uint8_t>)
/// One UTF-16 code unit.
HULL_VARIABLE_CLASS(VarChar, char16_t)
HULL_OPTIONAL_VARIABLE_CLASS(VarChars, std::vector<char16_t>)
/// Four float components r, g, b, a.
HULL_VARIABLE_CLASS(VarColor, Color)
/// Four byte components r, g, b, a.
HULL_VARIABLE_CLASS(VarColor32, Color32)
HULL_VARIABLE_CLASS(VarDateTime, DateTime)
HULL_VARIABLE_CLASS(VarDecimal, Decimal)
HULL_VARIABLE_CLASS(VarDouble, double)
HULL_VARIABLE_CLASS(VarFloat, float)
HULL_VARIABLE_CLASS(VarInt, std::int32_t)
HULL_VARIABLE_CLASS(VarLong, std::int64_t)
HULL_VARIABLE_CLASS(VarQuaternion, Quaternion)
HULL_VARIABLE_CLASS(VarRect, Rect)
HULL_VARIABLE_CLASS(VarSByte, std::int8_t)
HULL_VARIABLE_CLASS(VarShort, std::int16_t)
HULL_VARIABLE_CLASS(VarUInt, std::uint32_t)
HULL_VARIABLE_CLASS(VarULong, std::uint64_t)
/// The engine's base object type.
HULL_VARIABLE_CLASS(VarVessaObject, Ref<engine::EngineObject>)
HULL_VARIABLE_CLASS(VarGameObject, Ref<engine::GameObject>)
HULL_VARIABLE_CLASS(VarTransform, Ref<engine::Transform>)
HULL_VARIABLE_CLASS(VarMaterial, Ref<engine::Material>)
HULL_VARIABLE_CLASS(VarTexture, Ref<engine::Texture2D>)
HULL_VARIABLE_CLASS(VarUShort, std::uint16_t)
HULL_VARIABLE_CLASS(VarVector2, Vector2)
HULL_VARIABLE_CLASS(VarVector3, Vector3)
HULL_VARIABLE_CLASS(VarVector4, Vector4)

/// A text, which may be absent.
class VarString final : public Variable<std::optional<std::string>> {
 public:
  VarString() = default;
  VarString(std::optional<std::string> value) : Variable(std::move(value)) {}
  VarString(std::string value) : Variable(std::move(value)) {}
  VarString(const char* value) : Variable(value ? std::optional<std::string>(value) : std::nullopt) {}
  operator std::optional<std::string>() const { return Value(); }
};

/// Any value at all; it has no conversions.
class VarObject final : public Variable<std::any> {
 public:
  VarObject() = default;
  explicit VarObject(std::any value) : Variable(std::move(value)) {}
};

#undef HULL_VARIABLE_CLASS
#undef HULL_OPTIONAL_VARIABLE_CLASS

}  // namespace hull
