#pragma once

#include <bit>
#include <cstdint>

#include "hull/data/hidden/HideValueBase.h"

namespace hull {

/// An int32 kept as value XOR key. Converts from and to the plain value; a conversion from a plain
/// value makes a new object with a key of its own.
class HideInt final : public HideValueBase<std::int32_t, std::int32_t> {
 public:
  HideInt(std::int32_t value) { Init(value); }
  operator std::int32_t() const { return Value(); }

  /// The wrapped 32-bit sum. It is also stored into `hideInt0`, which so changes too.
  friend HideInt operator+(HideInt& hideInt0, const HideInt& hideInt1) { return Add(hideInt0, hideInt1.Value()); }
  friend HideInt operator+(HideInt& hideInt0, std::int32_t value) { return Add(hideInt0, value); }

 protected:
  std::int32_t EnCode(std::int32_t value) const override { return value ^ RandomKey(); }
  std::int32_t UnCode(std::int32_t value) const override { return value ^ RandomKey(); }

 private:
  static HideInt Add(HideInt& target, std::int32_t value) {
    const auto sum =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(target.Value()) + static_cast<std::uint32_t>(value));
    target.SetValue(sum);
    return HideInt(sum);
  }
};

/// An int64 kept as value XOR key (the key widened, so the upper half stays as it is).
class HideLong final : public HideValueBase<std::int64_t, std::int64_t> {
 public:
  HideLong(std::int64_t value) { Init(value); }
  operator std::int64_t() const { return Value(); }

 protected:
  std::int64_t EnCode(std::int64_t value) const override { return value ^ std::int64_t{RandomKey()}; }
  std::int64_t UnCode(std::int64_t value) const override { return value ^ std::int64_t{RandomKey()}; }
};

/// A float kept as its IEEE-754 bit pattern XOR key; every pattern (NaN payloads, -0) comes back.
class HideFloat final : public HideValueBase<float, std::int32_t> {
 public:
  HideFloat(float value) { Init(value); }
  operator float() const { return Value(); }

 protected:
  std::int32_t EnCode(float value) const override { return std::bit_cast<std::int32_t>(value) ^ RandomKey(); }
  float UnCode(std::int32_t value) const override { return std::bit_cast<float>(value ^ RandomKey()); }
};

/// A double kept as its IEEE-754 bit pattern XOR the widened key.
class HideDouble final : public HideValueBase<double, std::int64_t> {
 public:
  HideDouble(double value) { Init(value); }
  operator double() const { return Value(); }

 protected:
  std::int64_t EnCode(double value) const override {
    return std::bit_cast<std::int64_t>(value) ^ std::int64_t{RandomKey()};
  }
  double UnCode(std::int64_t value) const override { return std::bit_cast<double>(value ^ std::int64_t{RandomKey()}); }
};

/// A flag kept as (1 or 0) XOR the key's low 8 bits.
class HideBool final : public HideValueBase<bool, std::uint8_t> {
 public:
  HideBool(bool value) { Init(value); }
  operator bool() const { return Value(); }

 protected:
  std::uint8_t EnCode(bool value) const override {
    return static_cast<std::uint8_t>((value ? 1 : 0) ^ (RandomKey() & 0xFF));
  }
  bool UnCode(std::uint8_t value) const override { return (value ^ (RandomKey() & 0xFF)) == 1; }
};

}  // namespace hull
