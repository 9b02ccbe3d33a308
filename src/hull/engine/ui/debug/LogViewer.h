#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {

/// Shows the newest lines of the engine log in the first Text of its object or its children, for
/// testers on a device. Lines may be written on any thread; they appear at the next late frame.
/// Warnings and errors are marked with their severity. The lines are shown as plain text, so a
/// message can't restyle the viewer.
class LogViewer : public Behaviour {
 public:
  /// The most lines kept and shown; at least 1.
  std::int32_t MaxLines = 30;
  /// Whether information lines are shown as well as warnings and errors.
  bool ShowInfo = true;

  LogViewer() = default;
  /// Leaves the log when the viewer goes without being disabled first (the engine torn down with
  /// it), so that no later line reaches a viewer that is gone.
  ~LogViewer() override;
  LogViewer(const LogViewer&) = delete;
  LogViewer& operator=(const LogViewer&) = delete;

  /// The lines held now, oldest first.
  std::vector<std::string> Lines() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void OnLog(LogSeverity severity, std::string_view message);

  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  bool dirty_ = false;
  Log::Listener listener_;
};

}  // namespace hull::engine
