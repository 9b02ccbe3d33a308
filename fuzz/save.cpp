// A save file's text: decrypted and parsed as the loader does, then each member read back through
// the getters' conversions. The first byte chooses whether the rest is the stored (encrypted) text
// or the JSON inside it.
#include "FuzzSupport.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/data/save/SaveJson.h"

using namespace hull;

namespace {
void ReadMembers(const Json& document) {
  for (const auto& item : document.items()) {
    const Json& value = item.value();
    if (!value.is_string()) continue;
    const std::string& text = value.get_ref<const std::string&>();
    fuzz::Expect<FormatError, CastError>([&] { (void)detail::FromSaveText<std::vector<std::int32_t>>(text); });
    fuzz::Expect<FormatError, CastError>([&] { (void)detail::FromSaveText<std::vector<std::string>>(text); });
    fuzz::Expect<FormatError, CastError>([&] { (void)detail::FromSaveText<OrderedSet<std::int64_t>>(text); });
    fuzz::Expect<FormatError, CastError>(
        [&] { (void)detail::FromSaveText<OrderedMap<std::int32_t, std::string>>(text); });
    fuzz::Expect<FormatError, CastError>([&] { (void)detail::FromSaveText<OrderedMap<std::string, float>>(text); });
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const bool prepared = (fuzz::Prepare(), true);
  (void)prepared;
  std::string plain(fuzz::Text(data + 1, size - 1));
  if ((data[0] & 1) != 0) {
    bool opened = false;
    fuzz::Expect<FormatError>([&] {
      plain = StringHelper::Uncode(plain);
      opened = true;
    });
    if (!opened) return 0;
  }
  const Json document = Json::parse(plain, nullptr, false);
  if (document.is_object()) ReadMembers(document);
  return 0;
}
