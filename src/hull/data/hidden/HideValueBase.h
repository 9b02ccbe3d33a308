#pragma once

#include <array>
#include <cstdint>

#include "hull/core/random/RandomHelper.h"

namespace hull {

/// A value kept in memory only in encoded form: each object draws its own key when it is
/// initialised, and every write encodes the value into one of three slots, chosen at random, so the
/// place of the current value moves while the other slots keep stale encodings. The last value
/// read or written is also kept in plain, for display in a debugger.
///
/// T is the plain type, V the encoded one; a subclass supplies the encoding and must call Init in
/// its constructor. Value works the same through this base. Keys and slots come from the shared
/// generator (RandomHelper), so main thread only.
template <class T, class V>
class HideValueBase {
 public:
  virtual ~HideValueBase() = default;

  /// Starts over with a new key and zeroed slots, then stores `value`.
  void Init(T value) {
    _valueIndex = 0;
    _values = {};
    _randomKey = RandomHelper::GetRandom();
    SetValue(value);
  }

  T Value() const {
    const T value = UnCode(_values[static_cast<std::size_t>(_valueIndex)]);
    _showValue = value;
    return value;
  }
  void SetValue(T value) {
    _showValue = value;
    _valueIndex = RandomHelper::RandomNumber(0, kSlots);
    _values[static_cast<std::size_t>(_valueIndex)] = EnCode(value);
  }
  T SaveValue() const { return Value(); }

 protected:
  HideValueBase() = default;
  HideValueBase(const HideValueBase&) = default;
  HideValueBase& operator=(const HideValueBase&) = default;

  /// Never negative.
  std::int32_t RandomKey() const { return _randomKey; }
  virtual V EnCode(T value) const = 0;
  virtual T UnCode(V value) const = 0;

 private:
  static constexpr std::int32_t kSlots = 3;
  std::array<V, kSlots> _values{};
  std::int32_t _valueIndex = 0;
  mutable T _showValue{};
  std::int32_t _randomKey = 0;
};

}  // namespace hull
