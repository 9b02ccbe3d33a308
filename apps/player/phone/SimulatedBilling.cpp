#include <map>
#include <mutex>

#include "hull/sdk/billing/GooglePlayBillingHelper.h"
#include "phone/SimulatedVendors.h"

namespace hull::player {
namespace {

using engine::JavaValue;
using Args = std::span<const JavaValue>;

std::string TextAt(Args args, std::size_t index) {
  if (index >= args.size()) throw engine::JavaError("java.lang.IllegalArgumentException: missing argument");
  return engine::FromJava<std::string>(args[index]);
}

// The store's side of this phone's purchases: every purchase succeeds and stays owned (listed by
// the query) until it is consumed. Lines name products and orders, never a purchase token.
struct Store {
  std::mutex mutex;
  std::int32_t sold = 0;
  // Token -> product, in the order bought.
  std::map<std::string, std::string> unconsumed;
  std::vector<std::string> order;
};

}  // namespace

void InstallSimulatedBilling(SimulatedPhone& phone) {
  auto vendors = phone.Vendors();
  auto store = MakeRef<Store>();
  auto& tool = phone.Java().DefineClass(GooglePlayBillBridge::ClassName);

  tool.StaticMethods["Init"] = [vendors](engine::ScriptedJavaObject*, Args args) -> JavaValue {
    auto callback = CallbackArg(args, 0);
    SimulatedPhone::Say("store billing connects");
    vendors->Run([callback] { Answer(callback, "InitSuccess"); });
    return {};
  };

  tool.StaticMethods["StartPay"] = [vendors, store](engine::ScriptedJavaObject*, Args args) -> JavaValue {
    const auto payId = TextAt(args, 0);
    const auto orderId = TextAt(args, 1);
    auto callback = CallbackArg(args, 2);
    std::string token;
    {
      std::lock_guard lock(store->mutex);
      token = "simulated-purchase-" + std::to_string(++store->sold);
      store->unconsumed[token] = payId;
      store->order.push_back(token);
    }
    SimulatedPhone::Say("store sells " + payId + " for order " + orderId);
    vendors->Run([callback, token] { Answer(callback, "PaySuccess", {token}); });
    return {};
  };

  tool.StaticMethods["QueryPurchases"] = [vendors, store](engine::ScriptedJavaObject*, Args args) -> JavaValue {
    auto callback = CallbackArg(args, 0);
    std::vector<std::string> tokens;
    {
      std::lock_guard lock(store->mutex);
      tokens = store->order;
    }
    SimulatedPhone::Say("store lists " + std::to_string(tokens.size()) + " unconsumed purchase(s)");
    vendors->Run([callback, tokens] { Answer(callback, "QueryPurchasesSuccess", {tokens}); });
    return {};
  };

  tool.StaticMethods["CustomPurchases"] = [store](engine::ScriptedJavaObject*, Args args) -> JavaValue {
    const auto token = TextAt(args, 0);
    std::string product;
    {
      std::lock_guard lock(store->mutex);
      auto found = store->unconsumed.find(token);
      if (found != store->unconsumed.end()) {
        product = found->second;
        store->unconsumed.erase(found);
        std::erase(store->order, token);
      }
    }
    SimulatedPhone::Say(product.empty() ? std::string("store has no unconsumed purchase to consume")
                                        : "store consumes a purchase of " + product);
    return {};
  };
}

}  // namespace hull::player
