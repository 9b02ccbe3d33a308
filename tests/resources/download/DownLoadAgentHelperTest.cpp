/*
 * Checks what a download asks of the web client and what becomes of a body that ends early
 * although the client reports success. A recording client is put in front of the current one, and
 * the fixture's service then downloads through it from the loopback server. Its shortBy is copied
 * into a listener when a transfer starts, so it must be set before the frames that start the
 * download.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "hull/engine/web/WebClient.h"
#include "resources/download/DownloadFixture.h"

namespace hull::test {
namespace {

// Records what each transfer asks for; with `shortBy` set, ends every transfer as a success after
// handing over all but that many bytes of its body, as a client that loses a connection's end
// without noticing would.
class ShortBodyClient final : public engine::ForwardingWebClient {
 public:
  using ForwardingWebClient::ForwardingWebClient;

  struct Listener final : engine::IWebTransferListener {
    Ref<engine::IWebTransferListener> target;
    // Negative until a Content-Length is seen. Without that header it stays so, and the first
    // chunk ends the transfer with nothing passed on.
    std::int64_t keep = -1;
    std::int64_t passed = 0;
    // Once set, nothing more reaches the target, which therefore gets one completion and not a
    // second from the real transfer.
    bool ended = false;
    std::mutex mutex;
    void OnResponse(std::int64_t code, engine::WebHeaders headers) override {
      // With a length of 100000 and shortBy 100, keep becomes 99900. The headers go on unchanged,
      // so the target still expects 100000 bytes.
      for (const auto& [name, value] : headers) {
        if (name == "Content-Length" && keep < 0) keep = std::stoll(value) - shortBy;
      }
      target->OnResponse(code, std::move(headers));
    }
    // Returns true after the early end, so the real transfer runs on quietly instead of being
    // refused.
    bool OnData(std::span<const std::byte> chunk) override {
      std::lock_guard lock(mutex);
      if (ended) return true;
      // Cuts the chunk that crosses the limit: with keep 99900 and 99000 passed, a chunk of 2000
      // bytes gives 900. The outer maximum keeps a negative rest from becoming a huge size.
      const auto take =
          static_cast<std::size_t>(std::max<std::int64_t>(0, std::min<std::int64_t>(chunk.size(), keep - passed)));
      passed += static_cast<std::int64_t>(take);
      if (take > 0 && !target->OnData(chunk.first(take))) return false;
      if (passed >= keep) {
        ended = true;
        target->OnComplete(engine::WebResult::Success, 200, "");
      }
      return true;
    }
    void OnComplete(engine::WebResult result, std::int64_t code, std::string error) override {
      std::lock_guard lock(mutex);
      if (!ended) target->OnComplete(result, code, std::move(error));
      ended = true;
    }
    std::int64_t shortBy = 0;
  };

  Ref<engine::IWebTransfer> Start(engine::WebRequestSpec spec, Ref<engine::IWebTransferListener> listener) override {
    // Recorded before the spec is moved on, and also when nothing is shortened.
    specs.push_back(spec);
    if (shortBy == 0) return ForwardingWebClient::Start(std::move(spec), std::move(listener));
    auto wrapper = MakeRef<Listener>();
    wrapper->target = std::move(listener);
    wrapper->shortBy = shortBy;
    return ForwardingWebClient::Start(std::move(spec), wrapper);
  }

  std::vector<engine::WebRequestSpec> specs;
  std::int64_t shortBy = 0;
};

class DownLoadAgentHelperTest : public DownloadFixture {
 protected:
  void SetUp() override {
    DownloadFixture::SetUp();
    client = MakeRef<ShortBodyClient>(engine::WebClient::Current());
    engine::WebClient::SetCurrent(client);
    server.AddFile("/f.bin", content);
  }
  const std::string content = RandomContent(100000);
  Ref<ShortBodyClient> client;
};

// Ten bytes on disk lead to a range from 9, because the last byte of a partial file is fetched
// again.
TEST_F(DownLoadAgentHelperTest, BoundsConnectingAndSilenceByTenSecondsButNotTheTransfer) {
  WriteTestFile(folder / "f.bin.download", content.substr(0, 10));
  const std::int32_t id = service->AddDownload(folder / "f.bin", server.Url("/f.bin"));
  ASSERT_TRUE(RunToEnd(id));
  ASSERT_EQ(client->specs.size(), 1u);
  const auto& spec = client->specs[0];
  EXPECT_EQ(spec.method, "GET");
  EXPECT_EQ(spec.connectTimeout, 10);
  EXPECT_EQ(spec.silenceTimeout, 10);
  EXPECT_EQ(spec.totalTimeout, 0) << "a long transfer that keeps moving is never cut";
  ASSERT_EQ(spec.headers.size(), 1u);
  EXPECT_EQ(spec.headers[0], (std::pair<std::string, std::string>("RANGE", "bytes=9-")));
}

// The client says success after 99900 bytes, so only a comparison with the announced length can
// find the gap. The bytes stay in the partial file, and the second download resumes one byte
// before their end, at 99899.
TEST_F(DownLoadAgentHelperTest, ABodyShortOfItsContentLengthFails) {
  client->shortBy = 100;
  const std::int32_t id = service->AddDownload(folder / "f.bin", server.Url("/f.bin"));
  ASSERT_TRUE(RunToEnd(id));
  EXPECT_EQ(Last(id), "failure The body ended after 99900 of 100000 bytes.");
  EXPECT_EQ(ReadTestFile(folder / "f.bin"), "<missing>");

  client->shortBy = 0;
  const std::int32_t again = service->AddDownload(folder / "f.bin", server.Url("/f.bin"));
  ASSERT_TRUE(RunToEnd(again));
  EXPECT_TRUE(ReadTestFile(folder / "f.bin") == content);
  EXPECT_EQ(client->specs.back().headers.at(0).second, "bytes=99899-") << "the good part is resumed";
}

}  // namespace
}  // namespace hull::test
