#pragma once

#include <cstdint>

#include "hull/base/math/Vector.h"

namespace hull::Game::Helper {

/// A countdown in whole logic steps of the lock-step loop. Nothing clamps it: it may go to zero and
/// below. Belongs to its caller.
class LockStepRefreshValue {
 public:
  /// Full length `value` seconds in steps; starts full when `bol`, else at 0. Throws OverflowError
  /// for a length that is not finite or beyond 32 bits of steps.
  LockStepRefreshValue(float value, bool bol);
  /// Full length `value` seconds, starting at `startValue` seconds, both in steps.
  LockStepRefreshValue(float value, float startValue);

  std::int32_t BaseValue() const { return _baseValue; }
  void SetBaseValue(std::int32_t value) { _baseValue = value; }
  std::int32_t CurValue() const { return _curValue; }
  void SetCurValue(std::int32_t value) { _curValue = value; }

  /// One logic step. Wraps rather than overflows far below zero.
  void Update();
  /// Shortens by `basePro` of the full length, rounded to whole steps (halves to even); a negative
  /// fraction lengthens. Throws OverflowError when the steps do not fit 32 bits.
  void DelValue(float basePro);
  /// Restarts at the full length.
  void Refresh();
  /// (CurValue − fixInterpolation) / BaseValue in single precision: the remaining fraction, drawn
  /// between steps. Not finite for a length of 0.
  float GetPro(float fixInterpolation) const;

 private:
  std::int32_t _baseValue = 0;
  std::int32_t _curValue = 0;
};

}  // namespace hull::Game::Helper

namespace hull::Framework::Helper {

/// A logic position. ViewPos has no writer and stays zero.
class LogicPos {
 public:
  const Vector3& Position() const { return _logicPos; }
  void SetPosition(const Vector3& position) { _logicPos = position; }
  const Vector3& ViewPos() const { return _viewPos; }

 private:
  Vector3 _lastLogicPos{0.0f};
  Vector3 _logicPos{0.0f};
  Vector3 _viewPos{0.0f};
};

}  // namespace hull::Framework::Helper
