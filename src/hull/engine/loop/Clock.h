#pragma once

namespace hull::engine {

/// The loop's source of real time. Seconds from an arbitrary origin; never goes back.
class IClock {
 public:
  virtual ~IClock() = default;
  virtual double Now() const = 0;
};

/// The monotonic system clock; what the player runs on.
class SteadyClock final : public IClock {
 public:
  double Now() const override;
};

/// A clock that moves only when told to; what tests run on.
class ManualClock final : public IClock {
 public:
  double Now() const override { return now_; }
  /// Moves the clock forward. Throws ArgumentError for a negative or non-finite step.
  void Advance(double seconds);

 private:
  double now_ = 0;
};

}  // namespace hull::engine
