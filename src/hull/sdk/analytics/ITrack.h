#pragma once

namespace hull {

/// A tracking service that the platform hub starts: `Init` when the hub starts, `Start` once the
/// hub is ready.
class ITrack {
 public:
  virtual ~ITrack() = default;
  virtual void Init() = 0;
  virtual void Start() = 0;
};

}  // namespace hull
