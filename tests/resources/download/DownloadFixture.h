#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/resources/download/DownloadGameService.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace hull::test {

/// What a subscriber saw of one download, as "start 999", "update 4096", "success 5000" or
/// "failure <message>".
struct DownloadRecord {
  std::vector<std::string> events;
  bool Ended() const {
    return !events.empty() && (events.back().rfind("success", 0) == 0 || events.back().rfind("failure", 0) == 0);
  }
  /// At most one start, first; updates; one end, last; or no events at all.
  bool WellFormed() const {
    int ends = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string& event = events[i];
      if (event.rfind("start", 0) == 0 && i != 0) return false;
      if (event.rfind("success", 0) == 0 || event.rfind("failure", 0) == 0) ++ends;
      if (ends > 0 && i + 1 < events.size()) return false;
    }
    return ends <= 1;
  }
};

/// `size` bytes that do not compress, the same for the same seed.
inline std::string RandomContent(std::size_t size, std::uint32_t seed = 7) {
  std::mt19937 random(seed);
  std::string content(size, '\0');
  for (auto& c : content) c = static_cast<char>(random() & 0xFF);
  return content;
}

/// A download service of its own on the loopback server, stepped by hand: each frame runs the
/// engine (which hands web data to the main thread) and then the service.
class DownloadFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    service = NewService();
  }

  /// A service as a fresh start makes one, recording every event by serial id.
  Ref<DownloadGameService> NewService() {
    auto made = MakeRef<DownloadGameService>();
    ServiceEntity::Instance()->AddChild(made);
    made->AddDownloadStart([this](Object&, const DownloadStartEventArgs& e) {
      records[e.SerialId()].events.push_back("start " + std::to_string(e.CurrentLength()));
    });
    made->AddDownloadUpdate([this](Object&, const DownloadUpdateEventArgs& e) {
      records[e.SerialId()].events.push_back("update " + std::to_string(e.CurrentLength()));
    });
    made->AddDownloadSuccess([this](Object&, const DownloadSuccessEventArgs& e) {
      records[e.SerialId()].events.push_back("success " + std::to_string(e.CurrentLength()));
    });
    made->AddDownloadFailure([this](Object&, const DownloadFailureEventArgs& e) {
      records[e.SerialId()].events.push_back("failure " + e.ErrorMessage());
    });
    return made;
  }

  void Frame(double seconds = 1.0 / 60) {
    Step(1, seconds);
    service->Update(static_cast<float>(seconds), static_cast<float>(seconds));
  }
  /// Runs frames until `done` holds or some real seconds pass.
  bool RunUntil(const std::function<bool()>& done, double seconds = 1.0 / 60, int limitMs = 10000) {
    return FrameUntilDeadline(
        done, [&] { Frame(seconds); }, std::chrono::milliseconds(limitMs), std::chrono::microseconds(200));
  }
  bool RunToEnd(std::int32_t serialId) {
    return RunUntil([&] { return records[serialId].Ended(); });
  }
  /// A few frames more, to show that nothing else arrives.
  void Settle(int frames = 10) {
    for (int i = 0; i < frames; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  const std::string& Last(std::int32_t serialId) { return records[serialId].events.back(); }

  LoopbackServer server;
  TempDir folder;
  Ref<DownloadGameService> service;
  std::map<std::int32_t, DownloadRecord> records;
};

}  // namespace hull::test
