/*
 * Exercises HttpSender against a loopback HTTP server while stepping the engine's frames by hand.
 * The fixture puts a recording web client around the current one, so a test can compare three
 * views of a call: the spec given to the client, the request the server received, and the response
 * the callback saw. Callbacks copy the response into a single optional slot; Record() empties it
 * and StepUntilSeen() runs frames until it fills, so requests that use it have to run one after
 * another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "hull/base/error/Error.h"
#include "hull/core/http/HttpSender.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/web/WebClient.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace hull::test {

namespace {

using namespace std::chrono_literals;

// Records what each transfer asked for, and the frame in which its completion reached the main
// thread (just after the request itself heard of it).
class RecordingClient : public engine::ForwardingWebClient {
 public:
  using ForwardingWebClient::ForwardingWebClient;

  // Sits between the transfer and the request's own listener and passes each event through
  // unchanged. It holds the client by raw pointer, so the client has to outlive its transfers and
  // the markers they post.
  struct Listener : engine::IWebTransferListener {
    Ref<engine::IWebTransferListener> inner;
    RecordingClient* client;
    void OnResponse(std::int64_t code, engine::WebHeaders headers) override {
      inner->OnResponse(code, std::move(headers));
    }
    bool OnData(std::span<const std::byte> chunk) override { return inner->OnData(chunk); }
    // The inner listener goes first, so whatever it posts to the main thread from this call is
    // queued before the marker. The other order would let the marker's frame run ahead of the
    // request's own completion.
    void OnComplete(engine::WebResult result, std::int64_t code, std::string error) override {
      inner->OnComplete(result, code, std::move(error));
      // The pointer is copied into the lambda instead of capturing this, because the listener may
      // be gone when the main thread runs the marker. Writing the frame there also keeps
      // completedFrame free of locking.
      engine::MainThread::Post([client = client] { client->completedFrame = engine::Time::FrameCount(); });
    }
  };

  Ref<engine::IWebTransfer> Start(engine::WebRequestSpec spec, Ref<engine::IWebTransferListener> listener) override {
    {
      // The lock covers only the list and is released before the transfer starts, so nothing in
      // the base call runs under it.
      std::lock_guard lock(mutex);
      // A copy is stored, since the spec itself is moved into the base call below.
      specs.push_back(spec);
    }
    auto wrapper = MakeRef<Listener>();
    wrapper->inner = std::move(listener);
    wrapper->client = this;
    return ForwardingWebClient::Start(std::move(spec), wrapper);
  }

  std::mutex mutex;
  std::vector<engine::WebRequestSpec> specs;
  // Stays -1 until the first marker has run.
  std::int64_t completedFrame = -1;
};

// What a callback saw, copied while the response was valid.
struct Seen {
  std::int64_t frame = 0;
  std::int64_t code = 0;
  bool httpError = false;
  bool networkError = false;
  bool anyError = false;
  std::string text;
  std::string message;
  // The holder as the response reports it: null when the request was made without one.
  Ref<engine::Behaviour> holder;
  // False when the response was made up without any request behind it, as happens when there is no
  // network.
  bool hadRequest = false;
};

}  // namespace

class HttpSenderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    client = MakeRef<RecordingClient>(engine::WebClient::Current());
    engine::WebClient::SetCurrent(client);
    // The server's root is the base address, so tests pass bare paths such as "/p".
    sender = MakeRef<HttpSender>(server.Url(""));
    Step();
  }

  // The slot is emptied when Record() is called, that is while the arguments of the send call are
  // evaluated. An answer left from an earlier request therefore can't satisfy the next wait, and a
  // callback that fires inside the send call still counts.
  HttpSender::Callback Record() {
    seen.reset();
    return [this](HttpResponse& response) {
      Seen s;
      s.frame = engine::Time::FrameCount();
      s.code = response.ResponseCode();
      s.httpError = response.IsHttpError();
      s.networkError = response.IsNetworkError();
      s.anyError = response.IsAnyError();
      s.text = response.Text();
      s.message = response.ErrorMessage();
      s.holder = response.Holder();
      s.hadRequest = response.Request() != nullptr;
      seen = s;
    };
  }

  // Runs frames, with real pauses for the transfer's thread, until the callback came.
  bool StepUntilSeen(std::chrono::milliseconds limit = 3000ms) {
    // Callers assert the result before they dereference seen, which is still empty if the limit
    // ran out.
    return FrameUntilDeadline([this] { return seen.has_value(); }, [this] { Step(); }, limit, 1ms);
  }

  RecordedRequest Last(const std::string& path) {
    auto last = server.LastRequest(path);
    // A function that returns a value can't use ASSERT, so a missing request is noted here and an
    // empty one returned; the caller's comparisons then run without touching an empty optional.
    EXPECT_TRUE(last) << path;
    return last.value_or(RecordedRequest{});
  }

  // Declared first and so destroyed last, after the sender and the client that talk to it.
  LoopbackServer server;
  Ref<RecordingClient> client;
  Ref<HttpSender> sender;
  std::optional<Seen> seen;
};

TEST_F(HttpSenderTest, JoinsArgumentsPercentEncoded) {
  EXPECT_EQ(HttpSender::HttpArgsJoin({}), "");
  // Arguments keep the order given, b before a. Separators inside a value are escaped, so "1&2=3"
  // can't split into two arguments; the non-ASCII key becomes its three UTF-8 bytes, and ~-._ pass
  // as they are.
  EXPECT_EQ(HttpSender::HttpArgsJoin({{"b", "x y"}, {"a", "1&2=3"}, {"名", "~-._"}}),
            "b=x%20y&a=1%262%3D3&%E5%90%8D=~-._");
}

TEST_F(HttpSenderTest, GetDeliversInTheFrameAfterCompletion) {
  server.AddFile("/p", "hello", "text/plain");
  sender->HttpGet(nullptr, "/p", {{"a", "1"}, {"b", "x y&z"}}, Record());
  // With a network the callback never comes from inside the call, even for a quick local answer.
  EXPECT_FALSE(seen);
  ASSERT_TRUE(StepUntilSeen());
  // The marker is posted just after the request's own completion, so a frame may begin between the
  // two: the delivery comes in the frame after the completion reached the main thread, which is the
  // marker's frame or the one after it.
  EXPECT_GE(seen->frame, client->completedFrame);
  EXPECT_LE(seen->frame, client->completedFrame + 1);
  EXPECT_EQ(seen->text, "hello");
  EXPECT_EQ(seen->code, 200);
  EXPECT_FALSE(seen->anyError);
  EXPECT_EQ(seen->message, "");
  EXPECT_TRUE(seen->hadRequest);
  EXPECT_EQ(seen->holder, nullptr);
  EXPECT_EQ(Last("/p").query, "a=1&b=x%20y%26z");

  sender->HttpGet(nullptr, "/p", {}, Record());
  ASSERT_TRUE(StepUntilSeen());
  EXPECT_EQ(Last("/p").query, "");
  // With no arguments the address goes out bare, without a trailing question mark.
  EXPECT_EQ(client->specs.back().url, server.Url("/p"));
}

TEST_F(HttpSenderTest, PostsEachKindOfBody) {
  server.AddFile("/post", "ok");
  const std::string raw = "{\"k\":1}";
  // A view into raw, which has to stay alive and unchanged for all the posts below.
  const auto bytes = std::as_bytes(std::span(raw));

  // The argument's type picks the kind of body. A list of pairs is joined like query arguments and
  // sent as a URL-encoded form.
  sender->HttpPost(nullptr, "/post", HttpForm{{"name", "a b"}, {"v", "1"}}, Record());
  ASSERT_TRUE(StepUntilSeen());
  auto request = Last("/post");
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.body, "name=a%20b&v=1");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");

  sender->HttpPost(nullptr, "/post", "plain text", "text/plain; charset=utf-8", Record());
  ASSERT_TRUE(StepUntilSeen());
  request = Last("/post");
  EXPECT_EQ(request.body, "plain text");
  EXPECT_EQ(request.Header("Content-Type"), "text/plain; charset=utf-8");

  // Without a content type the same kind of string is taken as the query and the body stays empty,
  // unlike the call above.
  sender->HttpPost(nullptr, "/post", "x=1&y=2", Record());
  ASSERT_TRUE(StepUntilSeen());
  request = Last("/post");
  EXPECT_EQ(request.query, "x=1&y=2");
  EXPECT_EQ(request.body, "");

  // An engine form arrives as separate parts, one for each field.
  engine::WebForm form;
  form.AddField("field", "value");
  sender->HttpPost(nullptr, "/post", form, Record());
  ASSERT_TRUE(StepUntilSeen());
  request = Last("/post");
  ASSERT_EQ(request.parts.size(), 1u);
  EXPECT_EQ(request.parts[0].name, "field");
  EXPECT_EQ(request.parts[0].content, "value");

  // Raw bytes are labelled as JSON unless a header says otherwise.
  sender->HttpPost(nullptr, "/post", bytes, Record());
  ASSERT_TRUE(StepUntilSeen());
  request = Last("/post");
  EXPECT_EQ(request.body, raw);
  EXPECT_EQ(request.Header("Content-Type"), "application/json");
  EXPECT_EQ(seen->text, "ok");

  // The caller's Content-Type replaces the JSON default, and other headers are sent beside it.
  sender->HttpPostWithHeader(nullptr, "/post", bytes, Record(), -1, {{"X-One", "1"}, {"Content-Type", "text/x"}});
  ASSERT_TRUE(StepUntilSeen());
  request = Last("/post");
  EXPECT_EQ(request.body, raw);
  EXPECT_EQ(request.Header("X-One"), "1");
  EXPECT_EQ(request.Header("Content-Type"), "text/x");

  // A header name with a colon is refused by an exception in the call itself, not by an error
  // response.
  EXPECT_THROW(sender->HttpPostWithHeader(nullptr, "/post", bytes, Record(), -1, {{"Bad:Name", "1"}}), ArgumentError);
}

TEST_F(HttpSenderTest, OnlyAPositiveTimeOutIsSet) {
  server.AddFile("/t", "t");
  // Each request is awaited before the next, so the specs are in the order of this list: -1 and 0
  // leave the limit at 0, and 5 is passed on.
  for (std::int32_t timeout : {-1, 0, 5}) {
    sender->HttpGet(nullptr, "/t", {}, Record(), timeout);
    ASSERT_TRUE(StepUntilSeen());
  }
  ASSERT_EQ(client->specs.size(), 3u);
  EXPECT_EQ(client->specs[0].totalTimeout, 0);
  EXPECT_EQ(client->specs[1].totalTimeout, 0);
  EXPECT_EQ(client->specs[2].totalTimeout, 5);
}

TEST_F(HttpSenderTest, WithoutNetworkTheCallbackComesAtOnce) {
  engine::Device::Default().SetReachability(engine::NetworkReachability::NotReachable);
  auto holder = engine::GameObject::Create("Holder")->AddComponent<CoroutineMonoHelper>();
  sender->HttpGet(holder, "/p", {}, Record());
  // No frame has been stepped since the call, so the callback must have run inside it.
  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->hadRequest);
  EXPECT_EQ(seen->holder, holder);
  EXPECT_TRUE(seen->networkError);
  EXPECT_TRUE(seen->anyError);
  EXPECT_FALSE(seen->httpError);
  // No status exists, so the code is -1, and the message below carries the same number.
  EXPECT_EQ(seen->code, -1);
  EXPECT_EQ(seen->text, "");
  EXPECT_EQ(seen->message, "Network Error: -1, Message: No Network");
  sender->HttpPost(nullptr, "/p", "a=1", nullptr);  // no callback: nothing to do
  Step(3);
  // Neither the server nor the client heard of the two calls: the sender gives up before it starts
  // a transfer.
  EXPECT_EQ(server.Requests().size(), 0u);
  EXPECT_TRUE(client->specs.empty());
}

TEST_F(HttpSenderTest, ErrorStatusesAndFailedConnections) {
  server.ErrorPage(404, "/missing");
  sender->HttpGet(nullptr, "/missing", {}, Record());
  ASSERT_TRUE(StepUntilSeen());
  EXPECT_TRUE(seen->httpError);
  // A status such as 404 is an HTTP error only; the two kinds exclude each other here, and
  // IsAnyError covers both.
  EXPECT_FALSE(seen->networkError);
  EXPECT_TRUE(seen->anyError);
  EXPECT_EQ(seen->code, 404);
  EXPECT_EQ(seen->text, "");
  EXPECT_TRUE(seen->message.starts_with("Http Error: 404, Message:")) << seen->message;

  // Stopped so that the next connection fails. No status arrives then, and the message shows code
  // 0, not the -1 of a missing network.
  server.Stop();
  sender->HttpGet(nullptr, "/gone", {}, Record());
  ASSERT_TRUE(StepUntilSeen());
  EXPECT_TRUE(seen->networkError);
  EXPECT_FALSE(seen->httpError);
  EXPECT_TRUE(seen->message.starts_with("Network Error: 0, Message: ")) << seen->message;
  // Some description has to follow the prefix, but its wording is left open.
  EXPECT_GT(seen->message.size(), std::string("Network Error: 0, Message: ").size());
}

TEST_F(HttpSenderTest, ADamagedContentCountsAsFailed) {
  server.AddFile("/file", "content");
  // This test changes the response inside the callback, so it keeps its own results instead of
  // using Record().
  std::optional<std::string> text;
  std::string message;
  bool anyError = false;
  sender->HttpGet(nullptr, "/file", {}, [&](HttpResponse& response) {
    EXPECT_FALSE(response.IsAnyError());
    EXPECT_EQ(response.Data().size(), 7u);
    // The response was good until this point. Once flagged, it hides its text and data and counts
    // as a network error, although the status in the message is still 200.
    response.SetIsCrcError(true);
    text = response.Text();
    message = response.ErrorMessage();
    anyError = response.IsAnyError();
    EXPECT_TRUE(response.Data().empty());
  });
  // The same kind of wait as StepUntilSeen(), which can't be used because it watches seen.
  for (int i = 0; i < 3000 && !text; ++i) {
    Step();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "");
  EXPECT_TRUE(anyError);
  EXPECT_EQ(message, "Network Error: 200, Message: File crc check failed");
}

TEST_F(HttpSenderTest, ARequestOfADestroyedHolderEndsWithoutCallback) {
  server.AddFile("/quick", "q");
  auto holder = engine::GameObject::Create("Holder")->AddComponent<CoroutineMonoHelper>();
  sender->HttpGet(holder, "/quick", {}, Record());
  // The holder dies before a single frame has run, so the answer can only arrive after it is gone.
  engine::DestroyImmediate(holder->GameObject());
  // Left alone, this answer comes within a few frames (see the other tests).
  for (int i = 0; i < 100; ++i) {
    Step();
    std::this_thread::sleep_for(3ms);
  }
  // Silence can only be shown by waiting: the loop above gave the answer at least 300 ms and 100
  // frames.
  EXPECT_FALSE(seen);

  // A destroyed holder given from the start: the shared host waits instead, and it is handed back.
  server.AddFile("/fast", "f");
  sender->HttpGet(holder, "/fast", {}, Record());
  ASSERT_TRUE(StepUntilSeen());
  EXPECT_EQ(seen->holder, holder);
  EXPECT_EQ(seen->text, "f");
}

TEST_F(HttpSenderTest, TheDefaultSenderIsSharedAndHasNoBase) {
  const auto& shared = HttpSender::DefaultInstance();
  EXPECT_EQ(HttpSender::DefaultInstance(), shared);
  EXPECT_EQ(shared->BaseUrl(), "");
  server.AddFile("/d", "d");
  // The base is empty, so the caller has to give the full address.
  shared->HttpGet(nullptr, server.Url("/d"), {}, Record());
  ASSERT_TRUE(StepUntilSeen());
  EXPECT_EQ(seen->text, "d");
}

}  // namespace hull::test
