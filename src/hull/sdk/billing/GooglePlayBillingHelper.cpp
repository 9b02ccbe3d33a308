/*
 * Runs store billing as a round trip between the game and a Java plugin. A helper method checks
 * the connection where needed and calls the bridge, which makes a static Java call, with a fresh
 * proxy when an answer is expected. The plugin answers by calling Invoke on that proxy, which
 * posts to the main thread, where the helper updates the shared BillingState or runs the
 * purchase's callback. Purchases and queries are refused until a connection has succeeded; a
 * failed one schedules its own retry.
 */
#include "hull/sdk/billing/GooglePlayBillingHelper.h"

#include <cmath>

#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/core/routines/CoroutineHelper.h"
#include "hull/engine/java/JavaBridge.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/MainThread.h"

namespace hull {
namespace {

struct BillingState {
  bool isInit = false;
  PayCallBack payCallBack;  // the latest purchase's; each answer goes to its own purchase's
  // Kept apart from the list because an answer may hold no tokens: set with an empty list means
  // "asked, nothing open", unset means no answer is waiting.
  bool isGetNotCustomOrders = false;
  std::vector<std::string> notCustomOrders;
  std::int32_t initFailTimes = 0;
  Ref<engine::JavaObject> tool;
};

BillingState& State() {
  return Globals::Get<BillingState>();
}

// The one handle to the plugin class, made on first use.
engine::JavaObject& Tool() {
  auto& held = State().tool;
  // The handle is looked up again once it has been disposed, so a stale one is never used for a
  // call.
  if (!held || held->IsDisposed()) held = engine::JavaClass::Find(GooglePlayBillBridge::ClassName);
  return *held;
}

// Reads an argument as text; a missing one gives an empty string instead of a read past the end of
// the span.
std::string TextAt(std::span<const engine::JavaValue> args, std::size_t index) {
  return index < args.size() ? engine::FromJava<std::string>(args[index]) : std::string();
}

}  // namespace

bool GooglePlayBillingHelper::IsInit() {
  return State().isInit;
}

void GooglePlayBillingHelper::Init() {
  auto& state = State();
  if (state.isInit) return;
  state.isInit = false;
  state.isGetNotCustomOrders = false;
  try {
    GooglePlayBillBridge::GPBInit();
  } catch (const engine::JavaError& error) {
    // Without a plugin that answers, the attempt fails like any other, in a later frame.
    engine::MainThread::Post([message = std::string(error.what())] { OnInit(false, message); });
  }
}

void GooglePlayBillingHelper::StartPay(const std::string& payId, const std::string& orderId, PayCallBack callBack) {
  auto& state = State();
  if (!state.isInit) {
    if (callBack) callBack(false, "未初始化完成");
    return;
  }
  // The copy has to be stored first, as the next line moves `callBack` away.
  state.payCallBack = callBack;
  GooglePlayBillBridge::StartPay(payId, orderId, std::move(callBack));
}

void GooglePlayBillingHelper::QueryPurchases() {
  if (!State().isInit) return;
  GooglePlayBillBridge::QueryPurchases();
}

bool GooglePlayBillingHelper::GetNotCustomOrders(std::vector<std::string>& orders) {
  auto& state = State();
  // The caller's previous content is replaced. A moved-from vector has no guaranteed content,
  // hence the explicit clear below.
  orders = std::move(state.notCustomOrders);
  // Read before the reset. After an answer with no tokens the first call returns true with an
  // empty list, and the next returns false.
  const bool had = state.isGetNotCustomOrders;
  state.notCustomOrders.clear();
  state.isGetNotCustomOrders = false;
  return had;
}

void GooglePlayBillingHelper::Custom(const std::string& payToken) {
  GooglePlayBillBridge::CustomPurchases(payToken);
}

void GooglePlayBillingHelper::OnInit(bool bol, const std::string& msg) {
  auto& state = State();
  if (bol) {
    // Must be set before the query, because QueryPurchases returns without asking while it is
    // false.
    state.isInit = true;
    QueryPurchases();
    return;
  }
  state.isInit = false;
  const auto failures = ++state.initFailTimes;
  engine::Log::Error(Format("GooglePlayBilling init fail!! _initFailTimes : {0}", failures));
  engine::Log::Error(msg);
  // The pause doubles with the failure count: the first failure gives 2^0 = 1 second, the fourth
  // 2^3 = 8.
  const float pause = std::ldexp(1.0f, failures - 1);
  // The retry goes through Init, which does nothing if a connection has succeeded in the meantime.
  CoroutineHelper::DelayToDo(pause, CoroutineHelper::Action(&GooglePlayBillingHelper::Init));
}

void GooglePlayBillingHelper::OnPaySuccess(const PayCallBack& callBack, const std::string& payToken) {
  if (callBack) callBack(true, payToken);
}

void GooglePlayBillingHelper::OnPayFail(const PayCallBack& callBack, const std::string& errorMsg) {
  if (callBack) callBack(false, errorMsg);
}

void GooglePlayBillingHelper::OnQueryPurchasesBack(const std::vector<std::string>& payTokens) {
  engine::Log::Info(Format("OnQueryPurchasesBack Count:{0}", static_cast<std::int32_t>(payTokens.size())));
  auto& state = State();
  // A new answer replaces an uncollected one: tokens a and b followed by an answer with only b
  // leave just b.
  state.notCustomOrders = payTokens;
  state.isGetNotCustomOrders = true;
}

void GooglePlayBillBridge::GPBInit() {
  Ref<engine::JavaObject> callback = MakeRef<GPBInitCallBack>();
  Tool().CallStatic("Init", callback);
}

void GooglePlayBillBridge::StartPay(const std::string& payId, const std::string& orderId, PayCallBack callBack) {
  Ref<engine::JavaObject> callback = MakeRef<GPBPayCallBack>(std::move(callBack));
  Tool().CallStatic("StartPay", payId, orderId, callback);
}

void GooglePlayBillBridge::QueryPurchases() {
  Ref<engine::JavaObject> callback = MakeRef<GPBQueryPurchasesCallBack>();
  Tool().CallStatic("QueryPurchases", callback);
}

void GooglePlayBillBridge::CustomPurchases(const std::string& payToken) {
  Tool().CallStatic("CustomPurchases", payToken);
}

// Runs on whichever thread the plugin calls from, so it touches no billing state itself. The
// message is copied out of `args` before posting, since the span need not outlive the call. Method
// names not handled here go to the base class.
engine::JavaValue GPBInitCallBack::Invoke(std::string_view method, std::span<const engine::JavaValue> args) {
  if (method == "InitSuccess") {
    engine::MainThread::Post([] { GooglePlayBillingHelper::OnInit(true, ""); });
    return {};
  }
  if (method == "InitError") {
    engine::MainThread::Post([message = TextAt(args, 0)] { GooglePlayBillingHelper::OnInit(false, message); });
    return {};
  }
  return JavaProxy::Invoke(method, args);
}

engine::JavaValue GPBPayCallBack::Invoke(std::string_view method, std::span<const engine::JavaValue> args) {
  if (method == "PaySuccess") {
    // The task takes a copy of this proxy's own callback rather than the one in BillingState, so a
    // later purchase cannot receive this answer.
    engine::MainThread::Post(
        [callBack = callBack_, token = TextAt(args, 0)] { GooglePlayBillingHelper::OnPaySuccess(callBack, token); });
    return {};
  }
  if (method == "PayFail") {
    engine::MainThread::Post(
        [callBack = callBack_, message = TextAt(args, 0)] { GooglePlayBillingHelper::OnPayFail(callBack, message); });
    return {};
  }
  return JavaProxy::Invoke(method, args);
}

engine::JavaValue GPBQueryPurchasesCallBack::Invoke(std::string_view method, std::span<const engine::JavaValue> args) {
  if (method == "QueryPurchasesSuccess") {
    // A call without arguments counts as an answer with no tokens, so GetNotCustomOrders will
    // still report that one was waiting.
    auto tokens = args.empty() ? std::vector<std::string>() : engine::FromJava<std::vector<std::string>>(args[0]);
    engine::MainThread::Post([tokens = std::move(tokens)] { GooglePlayBillingHelper::OnQueryPurchasesBack(tokens); });
    return {};
  }
  return JavaProxy::Invoke(method, args);
}

}  // namespace hull
