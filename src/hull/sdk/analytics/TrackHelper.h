#pragma once

namespace hull {

/// Starts the tracking services for the platform hub. Main thread.
class TrackHelper {
 public:
  TrackHelper() = delete;

  /// Starts, in order, the install attribution, the event attribution, the social login and the
  /// analytics service, whatever the channel's switches say.
  static void Init();
  /// Starts the install attribution's reporting.
  static void Start();
};

}  // namespace hull
