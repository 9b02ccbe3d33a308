/*
 * Runs RequestVersionFile against a loopback server to pin down which version file it delivers,
 * how often it retries and when its callbacks must stay silent. The callbacks only count their
 * calls and keep what they received, while the tests step frames by hand until one was called.
 * They then step a little longer to show that nothing else follows. The stored account links the
 * parts: when the main file's list names it, the test file is requested too. Cases that compare
 * request counts start a server of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/resources/version/RequestVersionFile.h"
#include "hull/resources/version/VersionInfoHelper.h"
#include "support/EngineFixture.h"
#include "support/ExpectError.h"
#include "support/LoopbackServer.h"

namespace hull::test {
namespace {

using namespace std::chrono_literals;

// Internal resource version 7, against 8 in the test file, is how the tests tell which file was
// delivered. The list names qa, the account that leads to the test file.
const char* const MainFile = R"({"ForceUpdateGame":false,"GameVersion":"1.2.0","InternalGameVersion":12,
  "TestAccountList":["tester","qa"],
  "SourceVersionData":{"InternalResourceVersion":7,"UpdatePrefixUri":"Update/7","VersionListLength":1000,
  "VersionListHashCode":-5,"VersionListMd5Code":"0123abcd","VersionListCompressedLength":400,
  "VersionListCompressedHashCode":99}})";

// Its own account list is empty and it is still delivered to qa, because the account is looked up
// in the main file's list.
const char* const TestFile = R"({"TestAccountList":[],"SourceVersionData":{"InternalResourceVersion":8,
  "UpdatePrefixUri":"Update/8","VersionListMd5Code":"feedbeef"}})";

class RequestVersionFileTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Keeps the account that a test stores in a file inside the test folder.
    engine::PlayerPrefs::SetFilePath(TestFolder() + "/prefs.json");
  }

  // Starts a series on `request` that records its outcome.
  void Start(RequestVersionFile& request) {
    request.StartRequest(
        server.Url("/v1/"),
        [this](VersionInfo info) {
          ++ends;
          received = std::move(info);
          // Read inside the callback on purpose: it shows that the resource part was already
          // stored when the callback ran, which a look afterwards could not prove.
          usedAtEnd = VersionInfoHelper::UsedSourceVersionData();
        },
        [this] { ++fails; });
  }

  // Steps frames until `done` holds or a few seconds pass.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    return FrameUntilDeadline(
        done, [this] { Step(); }, limit, 1ms);
  }
  bool StepUntilCalled() {
    return StepUntil([this] { return ends + fails > 0; });
  }
  // A few more frames, to show nothing else arrives.
  void Settle() {
    // Sleeping between the 20 frames gives a late answer at least 20 ms to arrive and be seen.
    for (int i = 0; i < 20; ++i) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
  }
  // Keeps the order of the server's request list, which lets a test compare the first series'
  // query with the last one's.
  std::vector<std::string> Queries(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& request : server.Requests()) {
      if (request.path == path) out.push_back(request.query);
    }
    return out;
  }

  LoopbackServer server;
  int ends = 0;
  int fails = 0;
  std::optional<VersionInfo> received;
  SourceVersionData usedAtEnd;
};

TEST_F(RequestVersionFileTest, DeliversTheVersionFileAndStoresItsResourcePartFirst) {
  server.AddFile("/v1/Version.txt", MainFile, "text/plain");
  server.AddFile("/v1/Version_Test.txt", TestFile, "text/plain");
  RequestVersionFile request;
  Start(request);
  EXPECT_EQ(ends, 0);  // never inside the call that starts it
  ASSERT_TRUE(StepUntilCalled());
  Settle();

  EXPECT_EQ(ends, 1);
  EXPECT_EQ(fails, 0);
  ASSERT_TRUE(received);
  EXPECT_FALSE(received->ForceUpdateGame);
  EXPECT_EQ(received->GameVersion, "1.2.0");
  EXPECT_EQ(received->InternalGameVersion, 12);
  EXPECT_EQ(received->TestAccountList, (std::vector<std::string>{"tester", "qa"}));
  const SourceVersionData& data = received->SourceVersionData;
  EXPECT_EQ(data.InternalResourceVersion, 7);
  EXPECT_EQ(data.UpdatePrefixUri, "Update/7");
  EXPECT_EQ(data.VersionListLength, 1000);
  // A negative value shows that hash codes are read as signed numbers.
  EXPECT_EQ(data.VersionListHashCode, -5);
  EXPECT_EQ(data.VersionListMd5Code, "0123abcd");
  EXPECT_EQ(data.VersionListCompressedLength, 400);
  EXPECT_EQ(data.VersionListCompressedHashCode, 99);
  EXPECT_EQ(usedAtEnd.VersionListMd5Code, "0123abcd");
  EXPECT_EQ(usedAtEnd.InternalResourceVersion, 7);

  EXPECT_EQ(server.RequestCount("/v1/Version.txt"), 1);
  // No account is stored, so the test file is not asked for even though the server has it.
  EXPECT_EQ(server.RequestCount("/v1/Version_Test.txt"), 0);
  const auto query = Queries("/v1/Version.txt").at(0);
  ASSERT_TRUE(query.starts_with("random="));
  // The prefix random= is 7 characters long; what follows has to parse as a whole number.
  EXPECT_NO_THROW((void)std::stoll(query.substr(7)));

  bool startLine = false;
  bool accountLine = false;
  for (const auto& line : LogLines()) {
    // Both addresses are logged at the start, although only the main file is requested in this
    // run.
    if (line.starts_with("StartRequestVersionInfo " + server.Url("/v1/Version.txt?random=")) &&
        line.find(" " + server.Url("/v1/Version_Test.txt?random=")) != std::string::npos)
      startLine = true;
    if (line == "useAccount  account: isTestAccount:False") accountLine = true;
  }
  EXPECT_TRUE(startLine);
  EXPECT_TRUE(accountLine);
}

TEST_F(RequestVersionFileTest, AByteOrderMarkExtraKeysAndAbsentKeysAreAccepted) {
  server.AddFile("/v1/Version.txt",
                 "\xEF\xBB\xBF{\"NewKey\":[1,2],\"SourceVersionData\":{\"InternalResourceVersion\":3,\"Extra\":{}}}");
  RequestVersionFile request;
  Start(request);
  ASSERT_TRUE(StepUntilCalled());
  EXPECT_EQ(ends, 1);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->SourceVersionData.InternalResourceVersion, 3);
  // Keys that the file leaves out keep their default values and don't make it unusable.
  EXPECT_EQ(received->GameVersion, "");
  EXPECT_TRUE(received->TestAccountList.empty());
}

TEST_F(RequestVersionFileTest, WhiteListMatchesOnlyAStoredAccountExactly) {
  struct Case {
    const char* account;
    std::vector<std::string> list;
    bool expected;
  };
  const Case cases[] = {
      {"", {"", "qa"}, false},        // an empty account never matches, not even an empty entry
      {"Tester", {"tester"}, false},  // letter case counts
      {"tester", {"qa", "tester"}, true},
      {"tester", {}, false},
      {"test", {"tester"}, false},
  };
  for (const Case& c : cases) {
    // Stores the account and logs the check's result, so the log and the preferences read after
    // the loop belong to the last case, test.
    VersionInfoHelper::SetAccout(c.account);
    EXPECT_EQ(VersionInfoHelper::GetAccount(), c.account);
    // The comparison takes whole names: test does not match tester, nor does a name that differs
    // only in case.
    EXPECT_EQ(VersionInfoHelper::CheckWhiteList(c.list), c.expected) << c.account;
  }
  EXPECT_EQ(LogLines().back(), "useAccount  account:test isTestAccount:False");
  EXPECT_EQ(engine::PlayerPrefs::GetString("VersionCheckAccount"), "test");
}

TEST_F(RequestVersionFileTest, ATestAccountGetsTheTestFileOrFallsBackToTheMainOne) {
  struct Case {
    const char* name;
    std::function<void(LoopbackServer&)> serveTest;
    std::int32_t expectedVersion;
  };
  const Case cases[] = {
      {"present", [](LoopbackServer& s) { s.AddFile("/v1/Version_Test.txt", TestFile); }, 8},
      {"missing", [](LoopbackServer&) {}, 7},
      {"error page", [](LoopbackServer& s) { s.ErrorPage(500, "/v1/Version_Test.txt"); }, 7},
      {"not a version file", [](LoopbackServer& s) { s.AddFile("/v1/Version_Test.txt", "<html>login</html>"); }, 7},
  };
  // Named in the main file's list, so every case below goes on to ask for the test file.
  VersionInfoHelper::SetAccout("qa");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer s;  // each case its own, so that counts start from zero
    s.AddFile("/v1/Version.txt", MainFile);
    c.serveTest(s);
    // Reset for each case, or the counts of the one before would end the wait at once.
    ends = fails = 0;
    received.reset();
    RequestVersionFile request;
    request.StartRequest(
        s.Url("/v1/"),
        [this](VersionInfo info) {
          ++ends;
          received = std::move(info);
          usedAtEnd = VersionInfoHelper::UsedSourceVersionData();
        },
        [this] { ++fails; });
    ASSERT_TRUE(StepUntilCalled());
    Settle();
    EXPECT_EQ(ends, 1);
    // Trouble with the test file alone is no failure: the main file, already received, is
    // delivered in its place.
    EXPECT_EQ(fails, 0);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->SourceVersionData.InternalResourceVersion, c.expectedVersion);
    EXPECT_EQ(usedAtEnd.InternalResourceVersion, c.expectedVersion);
    EXPECT_EQ(s.RequestCount("/v1/Version.txt"), 1);
    EXPECT_EQ(s.RequestCount("/v1/Version_Test.txt"), 1);  // never retried
  }
}

TEST_F(RequestVersionFileTest, AnUnusableAnswerIsTriedSixTimesWithOneQueryThenFails) {
  struct Case {
    const char* name;
    std::function<void(LoopbackServer&)> serve;
  };
  const Case cases[] = {
      {"server error", [](LoopbackServer& s) { s.ErrorPage(503, "/v1/Version.txt"); }},
      {"not found", [](LoopbackServer&) {}},
      {"sign-in page", [](LoopbackServer& s) { s.AddFile("/v1/Version.txt", "<html>Sign in</html>", "text/html"); }},
      {"empty object", [](LoopbackServer& s) { s.AddFile("/v1/Version.txt", "{}"); }},
      {"wrong kind",
       [](LoopbackServer& s) {
         // The version is a string instead of a number. It is refused and not converted, so it is
         // retried like a broken answer.
         s.AddFile("/v1/Version.txt", R"({"SourceVersionData":{"InternalResourceVersion":"7"}})");
       }},
      {"cut short", [](LoopbackServer& s) { s.AddFile("/v1/Version.txt", std::string(MainFile).substr(0, 40)); }},
  };
  ExpectLog(engine::LogSeverity::Error, "RequestVersionError ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A server for each case, so the requests counted below are those of one series only.
    LoopbackServer s;
    c.serve(s);
    ends = fails = 0;
    RequestVersionFile request;
    request.StartRequest(
        s.Url("/v1/"), [this](VersionInfo) { ++ends; }, [this] { ++fails; });
    ASSERT_TRUE(StepUntilCalled());
    Settle();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(ends, 0);
    std::vector<std::string> queries;
    for (const auto& r : s.Requests()) queries.push_back(r.query);
    // One first attempt and five retries. The retry count in the log starts at 0, so the sixth
    // attempt reports 5.
    ASSERT_EQ(queries.size(), 6u);
    // A set drops duplicates, so a size of 1 means that all six attempts used the same query.
    EXPECT_EQ(std::set<std::string>(queries.begin(), queries.end()).size(), 1u);
  }
  int counted = 0;
  for (const auto& line : LogLines()) {
    if (line.find("RequestVersionError ") != std::string::npos && line.ends_with("RetryCount 5")) ++counted;
  }
  EXPECT_EQ(counted, 6);  // once per case: the sixth attempt of each
}

TEST_F(RequestVersionFileTest, ANewSeriesDrawsNewQueriesAndHasEveryAttemptAgain) {
  ExpectLog(engine::LogSeverity::Error, "RequestVersionError ");
  server.ErrorPage(500, "/v1/Version.txt");
  RequestVersionFile request;
  Start(request);
  // Two requests prove that the first series has failed once and is now retrying, so the restart
  // below really interrupts it.
  ASSERT_TRUE(StepUntil([this] { return server.RequestCount("/v1/Version.txt") >= 2; }));
  // Abandon the running series halfway: the new one still gets six attempts of its own.
  Start(request);
  ASSERT_TRUE(StepUntilCalled());
  Settle();
  // Only the new series reports its failure; the abandoned one ends without a callback.
  EXPECT_EQ(fails, 1);
  const auto queries = Queries("/v1/Version.txt");
  const std::string last = queries.back();
  // Attempts of the abandoned series carry another query and are left out, so exactly six belong
  // to the new one. Had it inherited the old count, there would be fewer.
  EXPECT_EQ(std::count(queries.begin(), queries.end(), last), 6);
  EXPECT_NE(queries.front(), last);

  // After a failed series the same object starts again with the full count.
  fails = 0;
  Start(request);
  ASSERT_TRUE(StepUntilCalled());
  Settle();
  EXPECT_EQ(fails, 1);
  const auto again = Queries("/v1/Version.txt");
  EXPECT_EQ(std::count(again.begin(), again.end(), again.back()), 6);
  // Reusing the object after a failure draws a new query as well as a full set of attempts.
  EXPECT_NE(again.back(), last);
}

TEST_F(RequestVersionFileTest, RetriesStopWhenTheApplicationQuits) {
  ExpectLog(engine::LogSeverity::Error, "RequestVersionError ");
  server.ErrorPage(500, "/v1/Version.txt");
  RequestVersionFile request;
  Start(request);
  // Comes while the first request is still pending. Its answer is still handled and logged, but no
  // second attempt follows it.
  Loop().NotifyQuit();
  // Waits for the log line because neither callback will be called, so waiting for one would only
  // run into the time limit.
  ASSERT_TRUE(StepUntil([this] {
    const auto lines = LogLines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.find("RequestVersionError") != std::string::npos; });
  }));
  Settle();
  EXPECT_EQ(server.RequestCount("/v1/Version.txt"), 1);
  // Quitting ends the series silently and does not report it as a failure.
  EXPECT_EQ(ends + fails, 0);
}

TEST_F(RequestVersionFileTest, MayBeDestroyedInsideItsOwnCallbacksOrWhileWaiting) {
  ExpectLog(engine::LogSeverity::Error, "RequestVersionError ");
  VersionInfoHelper::SetAccout("qa");
  server.AddFile("/v1/Version.txt", MainFile);  // the test file is missing: the fallback path
  auto owned = std::make_unique<RequestVersionFile>();
  // Destroys the request while its own callback runs. The count goes up first, since the closure
  // may be gone once the reset has run.
  owned->StartRequest(
      server.Url("/v1/"), [&](VersionInfo) { ++ends, owned.reset(); }, [&] { ++fails; });
  ASSERT_TRUE(StepUntilCalled());
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(ends, 1);

  LoopbackServer down;
  down.ErrorPage(500);
  owned = std::make_unique<RequestVersionFile>();
  owned->StartRequest(
      down.Url("/v1/"), [&](VersionInfo) { ++ends; }, [&] { ++fails, owned.reset(); });
  // Waits for the failure alone: the success counted above would already satisfy a wait for either
  // callback.
  ASSERT_TRUE(StepUntil([this] { return fails > 0; }));
  EXPECT_EQ(owned, nullptr);

  // Destroyed while a request is in flight: no callback follows.
  LoopbackServer silent;
  silent.Silence();
  ends = fails = 0;
  owned = std::make_unique<RequestVersionFile>();
  owned->StartRequest(
      silent.Url("/v1/"), [&](VersionInfo) { ++ends; }, [&] { ++fails; });
  // Once the server has seen the request it is certainly in flight, and the server won't answer
  // it, so the reset below happens in the middle of a wait.
  ASSERT_TRUE(StepUntil([&] { return silent.RequestCount("/v1/Version.txt") == 1; }));
  owned.reset();
  Settle();
  EXPECT_EQ(ends + fails, 0);
}

TEST_F(RequestVersionFileTest, EmptyCallbacksAreRefused) {
  RequestVersionFile request;
  // A missing callback is refused by the call itself, before anything is sent; the request count
  // at the end confirms that for both calls.
  EXPECT_THROW(request.StartRequest(server.Url("/v1/"), nullptr, [] {}), NullError);
  EXPECT_THROW(request.StartRequest(
                   server.Url("/v1/"), [](VersionInfo) {}, nullptr),
               NullError);
  Settle();
  EXPECT_EQ(server.Requests().size(), 0u);
}

}  // namespace
}  // namespace hull::test
