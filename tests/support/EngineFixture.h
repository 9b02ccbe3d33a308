#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Clock.h"
#include "hull/engine/loop/Loop.h"
#include "support/TempDir.h"

namespace hull::test {

/// A fresh engine on a manual clock for each test. Any warning or error line in the log fails the
/// test unless the test said it expects it (ExpectLog).
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs `frames` frames, each `seconds` of real time long.
  void Step(int frames = 1, double seconds = 1.0 / 60);

  /// Runs `frame` until `done` holds, with a real pause of `pause` after each, so that work on
  /// other threads (transfers, file writes) moves on. False when `limit` of real time passes first.
  static bool FrameUntilDeadline(const std::function<bool()>& done, const std::function<void()>& frame,
                                 std::chrono::milliseconds limit, std::chrono::microseconds pause);

  /// Allows warning or error lines of `severity` that contain `text`; the test fails unless at least
  /// one such line is written.
  void ExpectLog(engine::LogSeverity severity, std::string text);
  /// Allows warning or error lines of `severity` that contain `text` (empty allows all of that
  /// severity) without requiring any.
  void AllowLog(engine::LogSeverity severity, std::string text = {});
  /// Every line written so far.
  std::vector<std::string> LogLines() const;

  engine::ManualClock& Clock() { return *clock_; }
  engine::Loop& Loop() { return engine::Loop::Instance(); }

 private:
  struct Expectation {
    engine::LogSeverity severity;
    std::string text;
    bool seen = false;
    bool required = true;
  };
  void OnLine(engine::LogSeverity severity, std::string_view line);

  std::shared_ptr<engine::ManualClock> clock_;
  engine::Log::Listener listener_;
  bool console_ = true;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::vector<std::string> unexpected_;
  std::vector<Expectation> expected_;
};

/// A fresh folder for the running test (a TempDir), removed when the test ends.
std::string TestFolder();
/// Removes the folders TestFolder made; the test main calls it after each test.
void RemoveTestFolders();

}  // namespace hull::test
