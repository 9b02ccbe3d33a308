#include "EngineFixture.h"

#include <filesystem>
#include <thread>

#include "hull/engine/loop/MainThread.h"

namespace hull::test {

void EngineFixture::SetUp() {
  engine::MainThread::Clear();
  clock_ = std::make_shared<engine::ManualClock>();
  engine::Loop::Instance().SetClock(clock_);
  console_ = engine::Log::Console();
  engine::Log::SetConsole(false);
  listener_ =
      engine::Log::Listener([this](engine::LogSeverity severity, std::string_view line) { OnLine(severity, line); });
  engine::Log::AddListener(listener_);
}

void EngineFixture::TearDown() {
  engine::Log::RemoveListener(listener_);
  engine::Log::SetConsole(console_);
  std::lock_guard lock(mutex_);
  for (const auto& line : unexpected_) ADD_FAILURE() << "Unexpected log line: " << line;
  for (const auto& expectation : expected_) {
    if (expectation.required && !expectation.seen) {
      ADD_FAILURE() << "Expected a " << engine::ToString(expectation.severity) << " line containing \""
                    << expectation.text << "\"";
    }
  }
}

void EngineFixture::Step(int frames, double seconds) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(seconds);
    engine::Loop::Instance().RunFrame();
  }
}

bool EngineFixture::FrameUntilDeadline(const std::function<bool()>& done, const std::function<void()>& frame,
                                       std::chrono::milliseconds limit, std::chrono::microseconds pause) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    frame();
    std::this_thread::sleep_for(pause);
  }
  return true;
}

void EngineFixture::ExpectLog(engine::LogSeverity severity, std::string text) {
  std::lock_guard lock(mutex_);
  expected_.push_back({severity, std::move(text)});
}

void EngineFixture::AllowLog(engine::LogSeverity severity, std::string text) {
  std::lock_guard lock(mutex_);
  expected_.push_back({severity, std::move(text), false, false});
}

std::vector<std::string> EngineFixture::LogLines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void EngineFixture::OnLine(engine::LogSeverity severity, std::string_view line) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(line);
  if (severity == engine::LogSeverity::Info) return;
  bool allowed = false;
  for (auto& expectation : expected_) {
    if (expectation.severity == severity && line.find(expectation.text) != std::string_view::npos) {
      expectation.seen = true;
      allowed = true;
    }
  }
  if (!allowed) unexpected_.push_back(std::string(engine::ToString(severity)) + ": " + std::string(line));
}

namespace {
// The folders TestFolder made for the running test.
std::vector<std::unique_ptr<TempDir>>& TestFolders() {
  static std::vector<std::unique_ptr<TempDir>> folders;
  return folders;
}
}  // namespace

std::string TestFolder() {
  return TestFolders().emplace_back(std::make_unique<TempDir>())->Path();
}

void RemoveTestFolders() {
  TestFolders().clear();
}

void WriteTestFile(const std::string& folder, const std::string& path, const std::string& content) {
  WriteTestFile((std::filesystem::path(folder) / path).string(), content);
}

}  // namespace hull::test
