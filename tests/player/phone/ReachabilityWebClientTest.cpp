/*
 * Checks the web client that fails requests while the simulated device has no network. The fixture
 * wraps the current client in a ReachabilityWebClient and installs it for the whole process, next
 * to a loopback server that counts what reaches it. One test goes through WebRequest and pumps the
 * main thread; the other calls the client directly to see on which thread, and how late, a failure
 * is reported.
 */
#include "phone/ReachabilityWebClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "hull/engine/device/Device.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/web/WebRequest.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {
using namespace std::chrono_literals;
using namespace engine;

class ReachabilityWebClientTest : public testing::Test {
 protected:
  void SetUp() override {
    MainThread::BindToCurrentThread();
    // Work left over from an earlier test would otherwise run inside Fetch's loop.
    MainThread::Clear();
    previous = WebClient::Current();
    WebClient::SetCurrent(MakeRef<ReachabilityWebClient>(previous));
    server.AddFile("/hello.txt", "hello", "text/plain");
  }
  void TearDown() override {
    // Both the client and the reachability are process-wide, so each is put back for the tests
    // that follow.
    WebClient::SetCurrent(previous);
    Device::Default().SetReachability(NetworkReachability::ViaLocalArea);
  }

  // Sends a GET and runs the main thread's pending work until the request is done. After 5 seconds
  // it returns the request unfinished, so a caller has to look at IsDone or the result.
  static Ref<WebRequest> Fetch(const std::string& url) {
    auto request = WebRequest::Get(url);
    request->Send();
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < end) {
      MainThread::RunPending();
      std::this_thread::sleep_for(1ms);
    }
    return request;
  }

  Ref<IWebClient> previous;
  test::LoopbackServer server;
};

TEST_F(ReachabilityWebClientTest, WithoutANetworkNothingReachesAServerAndLocalFilesStillRead) {
  test::TempDir dir;
  test::WriteTestFile(dir / "local.txt", "on the phone");

  Device::Default().SetReachability(NetworkReachability::NotReachable);
  auto offline = Fetch(server.Url("/hello.txt"));
  ASSERT_TRUE(offline->IsDone());
  EXPECT_EQ(offline->Result(), WebResult::ConnectionError);
  EXPECT_EQ(offline->ResponseCode(), 0);
  EXPECT_NE(offline->Error().find("Could not resolve host: 127.0.0.1"), std::string::npos) << offline->Error();
  EXPECT_EQ(server.RequestCount("/hello.txt"), 0);
  auto local = Fetch("file://" + (dir / "local.txt"));
  EXPECT_EQ(local->Result(), WebResult::Success) << local->Error();

  // The network back (or a carrier one): requests go out as before.
  for (auto network : {NetworkReachability::ViaCarrier, NetworkReachability::ViaLocalArea}) {
    Device::Default().SetReachability(network);
    auto online = Fetch(server.Url("/hello.txt"));
    EXPECT_EQ(online->Result(), WebResult::Success) << online->Error();
  }
  // One request for each of the two networks; the offline attempt added none.
  EXPECT_EQ(server.RequestCount("/hello.txt"), 2);
}

TEST_F(ReachabilityWebClientTest, OfflineFailuresComeFromItsThreadAndNeverAfterAnAbort) {
  Device::Default().SetReachability(NetworkReachability::NotReachable);
  // OnComplete runs on another thread while the test reads these fields, hence the atomics. The
  // thread id is stored before the count goes up, so whoever sees a completion also sees its
  // thread.
  struct Listener : IWebTransferListener {
    std::atomic<int> completions{0};
    std::atomic<bool> aborted{false};
    std::atomic<bool> late{false};
    std::atomic<std::thread::id> thread{};
    void OnResponse(std::int64_t, WebHeaders) override {}
    bool OnData(std::span<const std::byte>) override { return true; }
    void OnComplete(WebResult, std::int64_t, std::string) override {
      if (aborted) late = true;
      thread = std::this_thread::get_id();
      ++completions;
    }
  };
  auto client = WebClient::Current();
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    auto listener = MakeRef<Listener>();
    WebRequestSpec spec;
    spec.url = server.Url("/hello.txt");
    auto transfer = client->Start(std::move(spec), listener);
    if (i % 2 == 0) {
      transfer->Abort();
      // Set only once Abort has returned: a completion that got in before or during the abort is
      // allowed, one that starts afterwards counts as late.
      listener->aborted = true;
      std::this_thread::sleep_for(100us);
      EXPECT_FALSE(listener->late);
      EXPECT_LE(listener->completions, 1);
    } else {
      const auto end = std::chrono::steady_clock::now() + 5s;
      while (listener->completions == 0 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(100us);
      EXPECT_EQ(listener->completions, 1);
      EXPECT_NE(listener->thread.load(), std::this_thread::get_id()) << "never inside Start";
    }
  }
  EXPECT_EQ(server.RequestCount("/hello.txt"), 0);
}

}  // namespace
}  // namespace hull::player
