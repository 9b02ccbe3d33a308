/*
 * Drives web requests against a loopback HTTP server and local files, and checks their results,
 * headers, bodies, limits and timeouts. Responses are delivered through the main-thread queue, so
 * a test sends a request and then runs that queue until the request is done. Two tests install a
 * client that wraps the current one: it starts the transfer with a listener of its own, which
 * counts or alters events before passing them to the request's listener. Those tests put the
 * earlier client back at the end, because the current client is shared state.
 */
#include "hull/engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "hull/base/error/Error.h"
#include "hull/base/io/ByteStream.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/web/HeaderNames.h"
#include "support/Bytes.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace hull::engine {
namespace {
using namespace std::chrono_literals;

using test::Pattern;
using test::Text;

// Passes every event on to the listener it wraps, so that a wrapper overrides only what it changes.
struct ForwardingListener : IWebTransferListener {
  // Has to be set before the transfer starts: events are passed through it without a null check.
  Ref<IWebTransferListener> inner;
  void OnResponse(std::int64_t code, WebHeaders headers) override { inner->OnResponse(code, std::move(headers)); }
  // The answer must travel back, as it tells the caller whether the chunk was taken.
  bool OnData(std::span<const std::byte> chunk) override { return inner->OnData(chunk); }
  void OnComplete(WebResult result, std::int64_t code, std::string error) override {
    inner->OnComplete(result, code, std::move(error));
  }
};

class WebRequestTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's own thread acts as the main thread. Clearing the queue keeps work left by an
    // earlier test from running in this one's pump.
    MainThread::BindToCurrentThread();
    MainThread::Clear();
  }

  // Runs the main-thread queue, as frames do, until the request is done or `limit` passes.
  bool Pump(const WebRequest& request, std::chrono::milliseconds limit = 2000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
      MainThread::RunPending();
      std::this_thread::sleep_for(1ms);
    }
    // Asked again after the loop, so that a request finished by the last run before the deadline
    // still counts. Running out of time gives false rather than a failure, hence the ASSERT_TRUE
    // around the calls.
    return request.IsDone();
  }
  // Runs the queue for the whole duration whatever happens, which gives late events the chance to
  // show themselves after a request has ended.
  void PumpFor(std::chrono::milliseconds duration) {
    auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
      MainThread::RunPending();
      std::this_thread::sleep_for(1ms);
    }
  }

  // GoogleTest builds a new fixture for each test, so files, faults and recorded requests do not
  // carry over.
  test::LoopbackServer server;
};
}  // namespace

TEST_F(WebRequestTest, GetKeepsTheBodyAndCompletesOnlyInALaterRun) {
  server.AddFile("/hello.txt", "hello world", "text/plain");
  auto request = WebRequest::Get(server.Url("/hello.txt"));
  int completions = 0;
  request->Completed += [&] { ++completions; };
  request->Send();
  // Nothing has run the queue since Send, so the request cannot be done yet, however fast the
  // server answers.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(completions, 0);
  ASSERT_TRUE(Pump(*request));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(request->Result(), WebResult::Success);
  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->Text(), "hello world");
  // Asked for in lower case on purpose: response header names match whatever their case.
  EXPECT_EQ(request->ResponseHeader("content-length"), "11");
  EXPECT_EQ(request->ResponseHeader("Content-Type"), "text/plain");
  EXPECT_EQ(request->Error(), "");
  // A request is good for one Send; a finished one cannot be sent again.
  EXPECT_THROW(request->Send(), InvalidOperationError);
  // Content is not decoded for us, so we never ask for an encoding.
  EXPECT_EQ(server.LastRequest("/hello.txt")->Header("Accept-Encoding"), "");
}

TEST_F(WebRequestTest, ErrorStatusesAndMissingServersGiveTheirResultKinds) {
  server.ErrorPage(503, "/busy");
  auto busy = WebRequest::Get(server.Url("/busy"));
  auto missing = WebRequest::Get(server.Url("/missing"));
  test::LoopbackServer closed;
  const std::string closedUrl = closed.Url("/x");
  // Stopping the second server after taking its address leaves a port that refuses connections.
  closed.Stop();
  auto refused = WebRequest::Get(closedUrl);
  // All three are under way before the first is pumped. Pumping one also runs the queued work of
  // the others, so the later waits may end at once.
  for (auto* r : {&busy, &missing, &refused}) (*r)->Send();
  for (auto* r : {&busy, &missing, &refused}) ASSERT_TRUE(Pump(**r));

  EXPECT_EQ(busy->Result(), WebResult::ProtocolError);
  EXPECT_EQ(busy->ResponseCode(), 503);
  // For an error status the error text is the status line, and the body the server sent with it
  // stays readable.
  EXPECT_EQ(busy->Error(), "HTTP/1.1 503 Service Unavailable");
  EXPECT_NE(busy->Text().find("Error 503"), std::string::npos);
  EXPECT_EQ(missing->Result(), WebResult::ProtocolError);
  EXPECT_EQ(missing->ResponseCode(), 404);
  EXPECT_EQ(refused->Result(), WebResult::ConnectionError);
  EXPECT_FALSE(refused->Error().empty());
}

TEST_F(WebRequestTest, PostsFormsTextAndBytesWithTheirContentTypes) {
  server.AddFile("/post", "ok");
  WebForm multipart;
  multipart.AddField("name", "Hull \"one\"");
  // The length is given because the literal begins with a NUL, which would otherwise end the
  // string at once.
  multipart.AddBinaryData("blob", AsBytes(std::string("\x00\x01\xff", 3)), "data.bin");
  std::vector<Ref<WebRequest>> requests = {
      WebRequest::Post(server.Url("/post"), {{"a b", "1&2"}, {"c", "é"}}),
      WebRequest::Post(server.Url("/post"), multipart),
      WebRequest::Post(server.Url("/post"), "{\"k\":1}", "application/json"),
      WebRequest::Post(server.Url("/post"), AsBytes(std::string("\x00\x02", 2))),
  };
  std::vector<test::RecordedRequest> seen;
  for (auto& request : requests) {
    request->Send();
    ASSERT_TRUE(Pump(*request));
    EXPECT_EQ(request->Result(), WebResult::Success);
    // Copied before the next round, since all four requests go to the same path and only the last
    // one is asked for.
    seen.push_back(*server.LastRequest("/post"));
    EXPECT_EQ(seen.back().method, "POST");
  }
  // Keys and values are percent-encoded: the space becomes %20 rather than a plus sign, the &
  // inside a value becomes %26 so that it does not separate fields, and é becomes its two UTF-8
  // bytes.
  EXPECT_EQ(seen[0].body, "a%20b=1%262&c=%C3%A9");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");

  // Finding the prefix at position 0 makes this a starts-with test; the boundary after it is left
  // open.
  EXPECT_EQ(seen[1].Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  ASSERT_EQ(seen[1].parts.size(), 2u);
  EXPECT_EQ(seen[1].parts[0].name, "name");
  EXPECT_EQ(seen[1].parts[0].content, "Hull \"one\"");
  EXPECT_EQ(seen[1].parts[1].name, "blob");
  EXPECT_EQ(seen[1].parts[1].fileName, "data.bin");
  EXPECT_EQ(seen[1].parts[1].contentType, "application/octet-stream");
  EXPECT_EQ(seen[1].parts[1].content, std::string("\x00\x01\xff", 3));

  EXPECT_EQ(seen[2].body, "{\"k\":1}");
  EXPECT_EQ(seen[2].Header("Content-Type"), "application/json");
  EXPECT_EQ(seen[3].body, std::string("\x00\x02", 2));
  // Raw bytes posted without a content type are labelled as an octet stream.
  EXPECT_EQ(seen[3].Header("Content-Type"), "application/octet-stream");
}

TEST_F(WebRequestTest, HeadersWithLineBreaksOrNulAreRefusedAtOnce) {
  auto request = WebRequest::Get(server.Url("/x"));
  // A line break in a value would end the header line, so the first case would send a second
  // header named Injected. Names are held to more: they may not be empty or contain a space or a
  // colon either.
  const std::pair<std::string, std::string> bad[] = {
      {"X-Test", "a\r\nInjected: 1"},
      {"X-Test", "a\nb"},
      {"X-Test", std::string("a\0b", 3)},
      {"X\r\nTest", "a"},
      {"X Test", "a"},
      {"", "a"},
      {"X:Test", "a"},
  };
  for (const auto& [name, value] : bad) EXPECT_THROW(request->SetRequestHeader(name, value), ArgumentError) << name;
  // The refusals leave the request usable. The next call names the same header in another case and
  // so replaces this value instead of adding a second one.
  request->SetRequestHeader("X-Test", "fine");
  request->SetRequestHeader("x-test", "replaced");
  EXPECT_EQ(request->RequestHeader("X-TEST"), "replaced");
}

TEST_F(WebRequestTest, RangesGetPartialContentUnlessTheServerIgnoresThem) {
  const std::string content = Pattern(1000);
  server.AddFile("/big.bin", content);
  server.AddFile("/plain.bin", content);
  server.IgnoreRanges("/plain.bin");
  auto ranged = WebRequest::Get(server.Url("/big.bin"));
  // 999 is the index of the last byte of 1000, so this open range yields a single byte.
  ranged->SetRequestHeader("RANGE", "bytes=999-");
  auto between = WebRequest::Get(server.Url("/big.bin"));
  between->SetRequestHeader("Range", "bytes=10-19");
  auto ignored = WebRequest::Get(server.Url("/plain.bin"));
  ignored->SetRequestHeader("Range", "bytes=999-");
  for (auto* r : {&ranged, &between, &ignored}) {
    (*r)->Send();
    ASSERT_TRUE(Pump(**r));
  }
  EXPECT_EQ(ranged->ResponseCode(), 206);
  EXPECT_EQ(ranged->ResponseHeader("Content-Range"), "bytes 999-999/1000");
  EXPECT_EQ(ranged->Text(), content.substr(999));
  // Both ends of a range are inclusive: 10-19 is ten bytes.
  EXPECT_EQ(between->Text(), content.substr(10, 10));
  // An ignored range still counts as success and brings the whole body. A caller that wants to
  // append a part has to look for 206 first.
  EXPECT_EQ(ignored->ResponseCode(), 200);
  EXPECT_EQ(ignored->Text(), content);
}

TEST_F(WebRequestTest, StreamingHandsChunksInOrderAfterTheStatusAndHeaders) {
  const std::string content = Pattern(300000);
  server.AddFile("/stream.bin", content);
  auto request = WebRequest::Get(server.Url("/stream.bin"));
  request->SetRequestHeader("Range", "bytes=100-");
  // Far below the 299900 bytes to come, so the body is expected in more than one chunk.
  request->SetMaxPendingBytes(4096);
  std::string received;
  int chunks = 0;
  bool headersFirst = true;
  request->SetReceiver([&](std::span<const std::byte> chunk) {
    // Folded into one flag over all chunks: a single chunk that arrives before the status and
    // headers turns it false for good.
    headersFirst = headersFirst && request->ResponseCode() == 206 &&
                   request->ResponseHeader("Content-Range") == "bytes 100-299999/300000" &&
                   request->ResponseHeader("Content-Length") == "299900";
    EXPECT_TRUE(MainThread::IsMainThread());
    received += Text(chunk);
    ++chunks;
    return true;
  });
  request->Send();
  ASSERT_TRUE(Pump(*request));
  EXPECT_EQ(request->Result(), WebResult::Success);
  EXPECT_TRUE(headersFirst);
  EXPECT_GT(chunks, 1);
  EXPECT_EQ(received, content.substr(100));
  // With a receiver the bytes go there only; the request keeps none of them but still counts them.
  EXPECT_TRUE(request->Data().empty());
  EXPECT_EQ(request->DownloadedBytes(), 299900u);
}

namespace {
// Counts what the transfer hands over before the main thread takes it.
class CountingClient : public ForwardingWebClient {
 public:
  using ForwardingWebClient::ForwardingWebClient;
  struct Listener : ForwardingListener {
    // Points into the client, which therefore has to outlive the transfer. It is atomic because
    // the test reads it while the transfer may still be adding.
    std::atomic<std::size_t>* accepted;
    bool OnData(std::span<const std::byte> chunk) override {
      bool taken = inner->OnData(chunk);
      // A refused chunk is left out, so the sum covers only what the request has really accepted.
      if (taken) *accepted += chunk.size();
      return taken;
    }
  };
  Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) override {
    auto counting = MakeRef<Listener>();
    counting->inner = std::move(listener);
    counting->accepted = &accepted;
    return ForwardingWebClient::Start(std::move(spec), counting);
  }
  std::atomic<std::size_t> accepted{0};
};
}  // namespace

TEST_F(WebRequestTest, UndeliveredBytesStayBoundedWhileTheMainThreadIsBusy) {
  const std::string content = Pattern(2 << 20);
  server.AddFile("/huge.bin", content);
  // The bound has to hold both for a body handed to a receiver and for one the request stores
  // itself.
  for (const bool kept : {false, true}) {
    SCOPED_TRACE(kept ? "kept body" : "receiver");
    auto counting = MakeRef<CountingClient>(WebClient::Current());
    WebClient::SetCurrent(counting);
    auto request = WebRequest::Get(server.Url("/huge.bin"));
    request->SetMaxPendingBytes(64 * 1024);
    std::size_t received = 0;
    if (!kept) {
      request->SetReceiver([&](std::span<const std::byte> chunk) {
        received += chunk.size();
        return true;
      });
    }
    request->Send();
    std::this_thread::sleep_for(150ms);  // a long frame: nothing is handed over meanwhile
    // 64 KiB of limit plus 256 KiB of allowance make 327680 bytes, under a sixth of the 2 MiB
    // body, so a transfer that ignored the limit has plenty left to exceed it with.
    EXPECT_LT(counting->accepted.load(), 64u * 1024 + 256 * 1024);
    // Holding the transfer back must not end it: once the queue runs again, the rest of the body
    // has to arrive.
    ASSERT_TRUE(Pump(*request));
    EXPECT_EQ(request->Result(), WebResult::Success);
    if (kept) {
      EXPECT_TRUE(request->Text() == content);
    } else {
      EXPECT_EQ(received, content.size());
    }
    // Unwraps before the next round, which would otherwise put its counter around this one.
    WebClient::SetCurrent(counting->Inner());
  }
}

namespace {
// Reports a body length other than the peer's: none, or the given text.
class AnnouncingClient : public ForwardingWebClient {
 public:
  AnnouncingClient(Ref<IWebClient> inner, std::optional<std::string> length)
      : ForwardingWebClient(std::move(inner)), length_(std::move(length)) {}
  struct Listener : ForwardingListener {
    std::optional<std::string> length;
    void OnResponse(std::int64_t code, WebHeaders headers) override {
      // The peer's own length goes first, whatever the case of its name; otherwise two lengths
      // would stand side by side.
      std::erase_if(headers, [](const auto& header) { return SameHeaderName(header.first, "Content-Length"); });
      if (length) headers.emplace_back("Content-Length", *length);
      inner->OnResponse(code, std::move(headers));
    }
  };
  Ref<IWebTransfer> Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) override {
    auto announcing = MakeRef<Listener>();
    announcing->inner = std::move(listener);
    announcing->length = length_;
    return ForwardingWebClient::Start(std::move(spec), announcing);
  }

 private:
  std::optional<std::string> length_;
};
}  // namespace

TEST_F(WebRequestTest, KeptBodiesArriveWhateverLengthIsAnnounced) {
  const std::string content = Pattern(300000);
  test::TempDir dir;
  test::WriteTestFile(dir / "body.bin", content);
  server.AddFile("/body.bin", content);
  // Each round wraps this client directly, so the wrappers do not pile up and only one altered
  // length applies.
  const Ref<IWebClient> real = WebClient::Current();
  // The body is 300000 bytes. The list has no length, the right one, some that are too small, down
  // to 0 and one byte short, one too large and one that is no number. The announced length may
  // therefore decide neither how much is kept nor whether the request succeeds.
  const std::optional<std::string> announcements[] = {
      std::nullopt, "300000", "0", "1", "299999", "65536", "1000000", "not a number",
  };
  for (const auto& announced : announcements) {
    // The / operator binds tighter than +, so the path is joined before the scheme is put in
    // front.
    for (const std::string& url : {"file://" + dir / "body.bin", server.Url("/body.bin")}) {
      // One limit is far smaller than the body and the other is larger than all of it.
      for (const std::size_t limit : {std::size_t{4096}, std::size_t{1} << 20}) {
        SCOPED_TRACE(announced.value_or("(none)") + " " + url + " " + std::to_string(limit));
        WebClient::SetCurrent(MakeRef<AnnouncingClient>(real, announced));
        auto request = WebRequest::Get(url);
        request->SetMaxPendingBytes(limit);
        request->Send();
        ASSERT_TRUE(Pump(*request));
        EXPECT_EQ(request->Result(), WebResult::Success);
        EXPECT_EQ(request->DownloadedBytes(), content.size());
        EXPECT_EQ(request->Data().size(), content.size());
        EXPECT_TRUE(request->Text() == content);
      }
    }
  }
  WebClient::SetCurrent(real);
}

TEST_F(WebRequestTest, AKeptBodyShowsWhatWasHandedOverAndKeepsItOnAbort) {
  const std::string content = Pattern(400000);
  server.AddFile("/slow.bin", content);
  // Slowed down so that the body is still arriving when the test looks at it and ends the
  // requests.
  server.Throttle(400000, "/slow.bin");
  auto aborted = WebRequest::Get(server.Url("/slow.bin"));
  auto disposed = WebRequest::Get(server.Url("/slow.bin"));
  auto dropped = WebRequest::Get(server.Url("/slow.bin"));
  for (auto* r : {&aborted, &disposed, &dropped}) (*r)->Send();
  auto end = std::chrono::steady_clock::now() + 2000ms;
  // The deadline turns a stalled transfer into a failed assertion below instead of an endless
  // loop.
  while (aborted->DownloadedBytes() < 60000 && std::chrono::steady_clock::now() < end) {
    MainThread::RunPending();
    const auto data = aborted->Data();
    // What can be read is exactly what has been counted, a prefix of the content; room reserved
    // for later bytes must not show.
    ASSERT_EQ(data.size(), aborted->DownloadedBytes());
    ASSERT_TRUE(Text(data) == content.substr(0, data.size()));
    std::this_thread::sleep_for(1ms);
  }
  // Ending the requests proves something only in mid-transfer, with at least 60000 of the 400000
  // bytes handed over.
  ASSERT_FALSE(aborted->IsDone());
  ASSERT_GE(aborted->DownloadedBytes(), 60000u);
  // The client goes on writing into the others' bodies until each ends.
  aborted->Abort();
  disposed->Dispose();
  // Gives up the test's only reference with neither Abort nor Dispose; the pump below must get
  // through what is still queued for it.
  dropped.reset();
  // Taken before the pump, so that bytes added after the abort would make the comparison fail.
  const std::string kept = aborted->Text();
  PumpFor(150ms);
  EXPECT_EQ(aborted->Result(), WebResult::ConnectionError);
  EXPECT_EQ(aborted->Text(), kept);
  EXPECT_EQ(aborted->DownloadedBytes(), kept.size());
  // Unlike Abort, which keeps the partial body, Dispose lets it go.
  EXPECT_TRUE(disposed->Data().empty());
}

TEST_F(WebRequestTest, SilenceAndTotalTimeoutsEndTheRequest) {
  server.Silence("/quiet");
  server.AddFile("/slow.bin", Pattern(100000));
  server.Throttle(20000, "/slow.bin");
  auto quiet = WebRequest::Get(server.Url("/quiet"));
  quiet->SetSilenceTimeout(0.15);
  auto slow = WebRequest::Get(server.Url("/slow.bin"));
  // This limit covers the whole request, so it applies even while bytes keep coming; the one above
  // is about the time without any.
  slow->SetTimeout(0.2);
  auto start = std::chrono::steady_clock::now();
  quiet->Send();
  slow->Send();
  ASSERT_TRUE(Pump(*quiet, 1000ms));
  ASSERT_TRUE(Pump(*slow, 1000ms));
  // The two run side by side, so the limits of 150 and 200 ms overlap and leave about 500 ms to
  // spare.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 700ms);
  EXPECT_EQ(quiet->Result(), WebResult::ConnectionError);
  EXPECT_NE(quiet->Error().find("timed out"), std::string::npos) << quiet->Error();
  EXPECT_EQ(slow->Result(), WebResult::ConnectionError);
  EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();
}

TEST_F(WebRequestTest, AbortAndDisposeDeliverNothingMore) {
  // A body without end cannot complete by itself, so whatever ends these requests is the call made
  // here.
  server.EndlessBody();
  auto aborted = WebRequest::Get(server.Url("/endless"));
  auto disposed = WebRequest::Get(server.Url("/endless2"));
  int chunks = 0, completions = 0;
  for (auto* r : {&aborted, &disposed}) {
    (*r)->SetReceiver([&](std::span<const std::byte>) { return ++chunks, true; });
    (*r)->Completed += [&] { ++completions; };
    (*r)->Send();
  }
  while (chunks < 4) MainThread::RunPending();
  aborted->Abort();
  disposed->Dispose();
  // Read after both calls: a chunk that was already queued at this point must not reach a receiver
  // any more.
  const int seen = chunks;
  PumpFor(100ms);
  EXPECT_EQ(chunks, seen);
  // Neither call raises Completed, although the aborted request does count as done. Code that
  // waits for the event alone would not hear of an abort.
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(aborted->IsDone());
  EXPECT_EQ(aborted->Result(), WebResult::ConnectionError);
  EXPECT_EQ(aborted->Error(), "Request aborted");
  EXPECT_TRUE(disposed->IsDisposed());
  // The name and value are valid, so the exception comes from the disposed state alone.
  EXPECT_THROW(disposed->SetRequestHeader("A", "b"), DisposedError);
}

TEST_F(WebRequestTest, AReceiverThatRefusesEndsWithADataProcessingError) {
  server.EndlessBody();
  auto request = WebRequest::Get(server.Url("/endless"));
  request->SetReceiver([](std::span<const std::byte>) { return false; });
  request->Send();
  ASSERT_TRUE(Pump(*request));
  EXPECT_EQ(request->Result(), WebResult::DataProcessingError);
  // The status had arrived before the refused chunk and stays readable, which tells this failure
  // apart from one of the server's.
  EXPECT_EQ(request->ResponseCode(), 200);
}

TEST_F(WebRequestTest, CutConnectionsAndGzipBodiesArriveAsSent) {
  server.AddFile("/cut.bin", Pattern(50000));
  server.CutAfter(1000, "/cut.bin");
  server.GzipBomb(8 << 20, "/bomb");
  auto cut = WebRequest::Get(server.Url("/cut.bin"));
  auto bomb = WebRequest::Get(server.Url("/bomb"));
  for (auto* r : {&cut, &bomb}) {
    (*r)->Send();
    ASSERT_TRUE(Pump(**r));
  }
  EXPECT_EQ(cut->Result(), WebResult::ConnectionError);
  EXPECT_EQ(cut->ResponseCode(), 200);
  // An upper bound only: how many of the bytes sent before the cut get through is not fixed.
  EXPECT_LE(cut->Data().size(), 1000u);
  EXPECT_EQ(bomb->Result(), WebResult::Success);
  // The header is passed on along with the compressed bytes, so decoding is left to the caller,
  // and the size held is the size sent, not the 8 MiB of zeros it stands for.
  EXPECT_EQ(bomb->ResponseHeader("Content-Encoding"), "gzip");
  EXPECT_EQ(bomb->Text(), test::GzipOfZeros(8 << 20));  // still compressed: about 8 KiB
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNeverToFiles) {
  test::TempDir dir;
  test::WriteTestFile(dir / "secret.txt", "secret");
  server.AddFile("/target", "landed");
  server.AddRedirect("/moved", "/target");
  // The file exists, and a direct request for such an address works, so the empty text below comes
  // from refusing the redirect. Following it would let a server choose which local file is read.
  server.AddRedirect("/sneaky", "file://" + dir / "secret.txt");
  auto moved = WebRequest::Get(server.Url("/moved"));
  auto sneaky = WebRequest::Get(server.Url("/sneaky"));
  for (auto* r : {&moved, &sneaky}) {
    (*r)->Send();
    ASSERT_TRUE(Pump(**r));
  }
  EXPECT_EQ(moved->Result(), WebResult::Success);
  EXPECT_EQ(moved->ResponseCode(), 200);
  EXPECT_EQ(moved->Text(), "landed");
  EXPECT_EQ(sneaky->Result(), WebResult::ConnectionError);
  EXPECT_EQ(sneaky->Text(), "");
}

TEST_F(WebRequestTest, ReusesTheConnectionForTheNextRequest) {
  server.AddFile("/a", "1");
  for (int i = 0; i < 2; ++i) {
    auto request = WebRequest::Get(server.Url("/a"));
    request->Send();
    // The first request has to finish before the second is sent; two at the same time could not
    // share the connection.
    ASSERT_TRUE(Pump(*request));
  }
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The client side gets a port for each connection, so equal ports mean that both requests used
  // the same one.
  EXPECT_EQ(requests[0].remotePort, requests[1].remotePort);
  EXPECT_EQ(server.RequestCount("/a"), 2);
}

TEST_F(WebRequestTest, ALargeLocalFileArrivesWholeFromAnyStart) {
  const std::string content = Pattern(std::size_t{3} << 20);
  test::TempDir dir;
  test::WriteTestFile(dir / "list.bin", content);
  struct Case {
    const char* name;
    std::string range;
    std::size_t begin, length;
    bool receiver;
  };
  // Starts and ends are chosen off the multiples of 4096. With both ends inclusive, the third case
  // is 2100000 - 4095 + 1 = 2095906 bytes.
  const Case cases[] = {
      {"kept", "", 0, content.size(), false},
      {"kept, from an offset inside a page", "bytes=5000-", 5000, content.size() - 5000, false},
      {"kept, a range inside the file", "bytes=4095-2100000", 4095, 2100000 - 4095 + 1, false},
      {"streamed to a receiver", "", 0, content.size(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::Get("file://" + dir / "list.bin");
    // 1 GiB is far more than the 3 MiB file, so the limit on pending bytes plays no part here.
    request->SetMaxPendingBytes(std::size_t{1} << 30);
    if (!c.range.empty()) request->SetRequestHeader("Range", c.range);
    std::string streamed;
    if (c.receiver) {
      request->SetReceiver([&](std::span<const std::byte> chunk) {
        streamed += Text(chunk);
        return true;
      });
    }
    request->Send();
    ASSERT_TRUE(Pump(*request));
    EXPECT_EQ(request->Result(), WebResult::Success);
    const std::string expected = content.substr(c.begin, c.length);
    EXPECT_TRUE((c.receiver ? streamed : request->Text()) == expected);
    EXPECT_EQ(request->DownloadedBytes(), expected.size());
  }
}

TEST_F(WebRequestTest, FileAddressesAreReadAsWritten) {
  test::TempDir dir;
  // Both names exist, and both contents are 12 bytes long, so only the text itself reveals whether
  // %20 was wrongly decoded to a space.
  test::WriteTestFile(dir / "a%20b.txt", "literal name");
  test::WriteTestFile(dir / "a b.txt", "decoded name");
  auto literal = WebRequest::Get("file://" + dir / "a%20b.txt");
  auto ranged = WebRequest::Get("file://" + dir / "a%20b.txt");
  ranged->SetRequestHeader("Range", "bytes=8-");
  std::string streamed;
  ranged->SetReceiver([&](std::span<const std::byte> chunk) {
    streamed += Text(chunk);
    return true;
  });
  auto missing = WebRequest::Get("file://" + dir / "none.txt");
  for (auto* r : {&literal, &ranged, &missing}) {
    (*r)->Send();
    // Local files keep to the same rule as the network: they too finish only in a later run of the
    // queue.
    EXPECT_FALSE((*r)->IsDone());
    ASSERT_TRUE(Pump(**r));
  }
  EXPECT_EQ(literal->Result(), WebResult::Success);
  EXPECT_EQ(literal->Text(), "literal name");
  EXPECT_EQ(literal->ResponseHeader("Content-Length"), "12");
  EXPECT_EQ(streamed, "name");
  // First and last index, both inclusive, then the full size: the four bytes 8 to 11 of 12.
  EXPECT_EQ(ranged->ResponseHeader("Content-Range"), "bytes 8-11/12");
  EXPECT_EQ(missing->Result(), WebResult::ConnectionError);
  // With no status code to go by, the error text has to name the file.
  EXPECT_NE(missing->Error().find("none.txt"), std::string::npos);
}

}  // namespace hull::engine

namespace hull::engine {

TEST_F(WebRequestTest, TheServerServesFoldersAndFlipsBytesOnRequest) {
  test::TempDir dir;
  test::WriteTestFile(dir / "sub/data.bin", "abcdef");
  server.ServeFolder(dir.Path());
  server.FlipByte(2, "/sub/data.bin");
  auto flipped = WebRequest::Get(server.Url("/sub/data.bin"));
  // A path that climbs out of the served folder has to end in an error status instead of a file's
  // content.
  auto escape = WebRequest::Get(server.Url("/../etc/hostname"));
  for (auto* r : {&flipped, &escape}) {
    (*r)->Send();
    ASSERT_TRUE(Pump(**r));
  }
  // Index 2 counts from 0 and so hits the c, whose bits are all inverted. The cast is needed
  // because ~ turns the char into an int.
  EXPECT_EQ(flipped->Text(), std::string("ab") + static_cast<char>(~'c') + "def");
  EXPECT_EQ(escape->Result(), WebResult::ProtocolError);
  EXPECT_EQ(server.RequestCount("/sub/data.bin"), 1);
}

}  // namespace hull::engine
