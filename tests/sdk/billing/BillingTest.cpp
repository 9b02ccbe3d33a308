/*
 * Plays the billing plugin behind the Java bridge and checks the connection, purchase and
 * unconsumed-order paths of the billing helpers. Plugin calls leave their callback proxies in
 * `inits`, `pays` and `queries`, in call order, and a test answers one by invoking a method on it
 * from another thread. Results reach the game at the next Step. A connection has to succeed before
 * purchases and queries go to the plugin, which is what Connect arranges.
 */
#include <gtest/gtest.h>

#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "sdk/SdkFixture.h"

namespace hull {
namespace {

using engine::JavaProxy;
using engine::JavaValue;
using engine::LogSeverity;

// The billing plugin: it keeps each callback for the test to answer from its own thread.
struct BillingTest : test::SdkFixture {
  std::vector<Ref<JavaProxy>> inits, pays, queries;
  std::vector<std::string> consumed;
  std::vector<std::pair<bool, std::string>> answers;

  void SetUp() override {
    // The base SetUp must run first, since it installs `phone` as the current bridge and prepares
    // the engine.
    SdkFixture::SetUp();
    auto& tool = phone->DefineClass(GooglePlayBillBridge::ClassName);
    // Makes a plugin method that stores its callback argument and returns an empty value. `at` is
    // the position of that argument: 2 for StartPay, after the product and the order, and 0 for
    // the other two. `into` refers to the fixture's own vector, so it stays valid after this
    // lambda returns.
    auto keep = [](std::vector<Ref<JavaProxy>>& into, std::size_t at) {
      return [&into, at](engine::ScriptedJavaObject*, std::span<const JavaValue> args) -> JavaValue {
        into.push_back(Cast<JavaProxy>(engine::FromJava<Ref<engine::JavaObject>>(args[at])));
        return {};
      };
    };
    tool.StaticMethods["Init"] = keep(inits, 0);
    tool.StaticMethods["StartPay"] = keep(pays, 2);
    tool.StaticMethods["QueryPurchases"] = keep(queries, 0);
    tool.StaticMethods["CustomPurchases"] = [this](engine::ScriptedJavaObject*,
                                                   std::span<const JavaValue> args) -> JavaValue {
      consumed.push_back(engine::FromJava<std::string>(args[0]));
      return {};
    };
  }

  // Calls the callback by its Java method name, as the plugin would, and returns when the call has
  // ended. Its effect on the game side still needs a Step.
  static void Answer(const Ref<JavaProxy>& callback, const std::string& method, std::vector<JavaValue> args = {}) {
    test::FromOtherThread([&] { callback->Invoke(method, args); });
  }
  // The tag goes in front of the text, so that answers to several purchases can be told apart in
  // one list.
  PayCallBack Record(const std::string& tag) {
    return [this, tag](bool ok, const std::string& text) { answers.emplace_back(ok, tag + ":" + text); };
  }
  // Leaves the helper connected and one query waiting in `queries`, because a successful
  // connection asks for the unconsumed purchases.
  void Connect() {
    GooglePlayBillingHelper::Init();
    Answer(inits.back(), "InitSuccess");
    Step();
  }
};

TEST_F(BillingTest, APurchaseBeforeTheConnectionFailsAtOnceWithoutThePlugin) {
  GooglePlayBillingHelper::StartPay("gems_100", "order-1", Record("a"));
  // A null callback is accepted, and the failed purchase then ends without a report.
  GooglePlayBillingHelper::StartPay("gems_100", "order-1", nullptr);
  GooglePlayBillingHelper::QueryPurchases();
  EXPECT_EQ(answers, (std::vector<std::pair<bool, std::string>>{{false, "a:未初始化完成"}}));
  // Neither the purchases nor the query may reach the plugin before the connection is up, and none
  // of them starts a connection by itself.
  EXPECT_TRUE(phone->Calls().empty());
  EXPECT_FALSE(GooglePlayBillingHelper::IsInit());
}

TEST_F(BillingTest, FailedConnectionsAreRetriedAfterDoublingPausesUntilOneSucceeds) {
  ExpectLog(LogSeverity::Error, "GooglePlayBilling init fail!! _initFailTimes : 1");
  ExpectLog(LogSeverity::Error, "GooglePlayBilling init fail!! _initFailTimes : 2");
  ExpectLog(LogSeverity::Error, "GooglePlayBilling init fail!! _initFailTimes : 3");
  ExpectLog(LogSeverity::Error, "service unavailable");
  GooglePlayBillingHelper::Init();
  // Each failure is answered from the plugin's thread; the retry comes after 1, 2 and then 4 s.
  for (double pause : {1.0, 2.0, 4.0}) {
    // Answering `inits.back()` fails the newest attempt, so each round starts from the retry of
    // the round before.
    const auto attempts = inits.size();
    Answer(inits.back(), "InitError", {std::string("service unavailable")});
    Step(1, 0.05);
    EXPECT_FALSE(GooglePlayBillingHelper::IsInit());
    // For a pause of 1 s this makes 8 steps, 0.85 s with the short step above, and no retry yet.
    // Three more steps reach 1.15 s and exactly one retry. For 4 s the two checks fall at 3.85 s
    // and 4.15 s.
    Step(static_cast<int>(pause * 10) - 2, 0.1);
    EXPECT_EQ(inits.size(), attempts) << pause;
    Step(3, 0.1);
    EXPECT_EQ(inits.size(), attempts + 1) << pause;
  }
  // Failed attempts do not ask for purchases; the query comes with the success below.
  EXPECT_TRUE(queries.empty());
  Answer(inits.back(), "InitSuccess");
  Step();
  EXPECT_TRUE(GooglePlayBillingHelper::IsInit());
  EXPECT_EQ(queries.size(), 1u);  // every connection lists the unconsumed purchases

  // Connected: Init asks nothing more.
  phone->ClearCalls();
  GooglePlayBillingHelper::Init();
  EXPECT_TRUE(phone->Calls().empty());
}

TEST_F(BillingTest, APluginThatCannotBeReachedCountsAsAFailedConnection) {
  // A new bridge has to be installed as well as assigned, because SetUp made the old one current.
  // The missing class must end up as a counted failure, not as an exception leaving Init.
  phone = MakeRef<engine::ScriptedJavaBridge>();  // without the plugin class
  engine::JavaBridge::SetCurrent(phone);
  ExpectLog(LogSeverity::Error, "GooglePlayBilling init fail!! _initFailTimes : 1");
  ExpectLog(LogSeverity::Error, "ClassNotFoundException");
  GooglePlayBillingHelper::Init();
  Step();
  EXPECT_FALSE(GooglePlayBillingHelper::IsInit());
}

TEST_F(BillingTest, OverlappingPurchasesEachHearTheirOwnAnswer) {
  Connect();
  GooglePlayBillingHelper::StartPay("gems_100", "order-1", Record("first"));
  // Goes through the other helper on purpose: the call recorded below shows that it ends in the
  // same plugin method with its arguments in order.
  InAppPurchaseHelper::StartPay("gems_500", "order-2", Record("second"));
  EXPECT_EQ(phone->Calls().back(),
            "hull.plugin.GooglePlayBill.GooglePlayBillTool.StartPay(\"gems_500\", \"order-2\", "
            "hull.plugin.GooglePlayBill.IGPBPayCallBack)");
  ASSERT_EQ(pays.size(), 2u);
  // The second purchase is answered first. Each answer must find its own callback, and after the
  // Step they are delivered in order of arrival, not in order of purchase.
  Answer(pays[1], "PayFail", {std::string("user cancelled")});
  Answer(pays[0], "PaySuccess", {std::string("token-1")});
  EXPECT_TRUE(answers.empty());
  Step();
  EXPECT_EQ(answers,
            (std::vector<std::pair<bool, std::string>>{{false, "second:user cancelled"}, {true, "first:token-1"}}));
}

TEST_F(BillingTest, UnconsumedPurchasesAreHandedOverOnceAndConsumedByToken) {
  std::vector<std::string> orders{"stale"};
  // With nothing to hand over, the result is false and the list passed in is emptied, so the
  // "stale" entry cannot be taken for an order.
  EXPECT_FALSE(GooglePlayBillingHelper::GetNotCustomOrders(orders));
  EXPECT_TRUE(orders.empty());

  Connect();
  ASSERT_EQ(queries.size(), 1u);
  Answer(queries[0], "QueryPurchasesSuccess", {std::vector<std::string>{"tok-a", "tok-b"}});
  Step();
  const auto lines = LogLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "OnQueryPurchasesBack Count:2"), lines.end());
  EXPECT_TRUE(InAppPurchaseHelper::GetNotCustomOrders(orders));
  EXPECT_EQ(orders, (std::vector<std::string>{"tok-a", "tok-b"}));
  for (const auto& token : orders) InAppPurchaseHelper::Custom(token);
  // Each token collected is passed on to the plugin unchanged and in order. Collecting a second
  // time gives false, since the first call took the orders away.
  EXPECT_EQ(consumed, orders);
  EXPECT_FALSE(GooglePlayBillingHelper::GetNotCustomOrders(orders));
  EXPECT_TRUE(orders.empty());

  // A later answer replaces one not yet collected; an empty answer is still an answer.
  GooglePlayBillingHelper::QueryPurchases();
  GooglePlayBillingHelper::QueryPurchases();
  // `queries[0]` came from Connect, so the two new queries are 1 and 2. The empty answer to the
  // second replaces "tok-c" before it was collected, and the result is true with an empty list,
  // unlike the false given when no answer has come.
  Answer(queries[1], "QueryPurchasesSuccess", {std::vector<std::string>{"tok-c"}});
  Answer(queries[2], "QueryPurchasesSuccess", {JavaValue()});
  Step();
  EXPECT_TRUE(GooglePlayBillingHelper::GetNotCustomOrders(orders));
  EXPECT_TRUE(orders.empty());
}

}  // namespace
}  // namespace hull
