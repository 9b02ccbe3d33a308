#pragma once

#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/java/JavaObject.h"

namespace hull {

/// The answer of a purchase: success and the purchase token, or failure and the plugin's message.
using PayCallBack = Delegate<void(bool isSuccess, const std::string& tokenOrMessage)>;

/// Store billing through the application's Java plugin: connects (retrying after 1, 2, 4 ...
/// seconds of scaled game time until it succeeds), buys, and after every connection lists the
/// purchases paid but not consumed, for the game code to collect. The plugin may answer on any
/// thread; every answer is handed to the main thread first. Main thread.
class GooglePlayBillingHelper {
 public:
  GooglePlayBillingHelper() = delete;

  /// Connected; false until a connection succeeds.
  static bool IsInit();
  /// Asks the plugin to connect, unless connected. A Java call that fails counts as a failed
  /// connection.
  static void Init();
  /// Buys `payId` for the game's order `orderId`; `callBack` receives this purchase's own answer,
  /// in a later frame. Not connected: answers (false, "未初始化完成") at once and asks nothing.
  /// A failing Java call throws JavaError.
  static void StartPay(const std::string& payId, const std::string& orderId, PayCallBack callBack);
  /// Asks the plugin for the unconsumed purchases, when connected.
  static void QueryPurchases();
  /// Hands over the tokens of the last answer of the purchase query, once: true with them when
  /// an answer was waiting, else false with an empty list.
  static bool GetNotCustomOrders(std::vector<std::string>& orders);
  /// Asks the plugin to consume the purchase with `payToken`.
  static void Custom(const std::string& payToken);

 private:
  friend class GPBInitCallBack;
  friend class GPBPayCallBack;
  friend class GPBQueryPurchasesCallBack;
  static void OnInit(bool bol, const std::string& msg);
  static void OnPaySuccess(const PayCallBack& callBack, const std::string& payToken);
  static void OnPayFail(const PayCallBack& callBack, const std::string& errorMsg);
  static void OnQueryPurchasesBack(const std::vector<std::string>& payTokens);
};

/// The static calls into the plugin class. Main thread; a failing call throws JavaError.
class GooglePlayBillBridge {
 public:
  GooglePlayBillBridge() = delete;
  static constexpr const char* ClassName = "hull.plugin.GooglePlayBill.GooglePlayBillTool";

  static void GPBInit();
  static void StartPay(const std::string& payId, const std::string& orderId, PayCallBack callBack);
  static void QueryPurchases();
  static void CustomPurchases(const std::string& payToken);
};

/// "InitSuccess()" or "InitError(errorMsg)".
class GPBInitCallBack : public engine::JavaProxy {
 public:
  static constexpr const char* InterfaceName = "hull.plugin.GooglePlayBill.IGPBInitCallBack";
  GPBInitCallBack() : JavaProxy(InterfaceName) {}
  engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> args) override;
};

/// "PaySuccess(payToken)" or "PayFail(errorMsg)", for the purchase it was made for.
class GPBPayCallBack : public engine::JavaProxy {
 public:
  static constexpr const char* InterfaceName = "hull.plugin.GooglePlayBill.IGPBPayCallBack";
  explicit GPBPayCallBack(PayCallBack callBack) : JavaProxy(InterfaceName), callBack_(std::move(callBack)) {}
  engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> args) override;

 private:
  PayCallBack callBack_;
};

/// "QueryPurchasesSuccess(payTokens)".
class GPBQueryPurchasesCallBack : public engine::JavaProxy {
 public:
  static constexpr const char* InterfaceName = "hull.plugin.GooglePlayBill.IGPBQueryPurchasesCallBack";
  GPBQueryPurchasesCallBack() : JavaProxy(InterfaceName) {}
  engine::JavaValue Invoke(std::string_view method, std::span<const engine::JavaValue> args) override;
};

/// The store-neutral facade of the game code; each call forwards to GooglePlayBillingHelper.
class InAppPurchaseHelper {
 public:
  InAppPurchaseHelper() = delete;
  static void Init() { GooglePlayBillingHelper::Init(); }
  static void StartPay(const std::string& payId, const std::string& orderId, PayCallBack callBack) {
    GooglePlayBillingHelper::StartPay(payId, orderId, std::move(callBack));
  }
  static void Custom(const std::string& payToken) { GooglePlayBillingHelper::Custom(payToken); }
  static bool GetNotCustomOrders(std::vector<std::string>& orders) {
    return GooglePlayBillingHelper::GetNotCustomOrders(orders);
  }
};

}  // namespace hull
