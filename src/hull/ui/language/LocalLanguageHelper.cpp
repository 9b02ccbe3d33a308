/*
 * Loads the built-in text table once, in the constructor, and answers lookups by id from a map
 * that does not change afterwards. The asset's JSON string is parsed record by record, so one bad
 * record costs only itself. A lookup by id alone first settles the language from the device, then
 * goes through the overload that takes a language, which finds the record and lets
 * GetLanguageHelper pick the text.
 */
#include "hull/ui/language/LocalLanguageHelper.h"

#include <cctype>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/log/Log.h"

HULL_REGISTER_TYPE(hull::LocalLanguageConfigs) {
  type.Base<hull::engine::ScriptableObject>().Field("JsonData", &hull::LocalLanguageConfigs::JsonData);
}

namespace hull {
namespace {

constexpr const char* kTablePath = "Config/LocalLanguageConfigs";

// Compares byte by byte. The casts to unsigned char are needed because std::tolower is undefined
// for negative values, which a plain char can hold for non-ASCII bytes.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The first key that matches in the object's iteration order wins. The pointer leads into the
// record and is valid only as long as the record is.
const Json* Member(const Json& record, std::string_view key) {
  for (auto it = record.begin(); it != record.end(); ++it) {
    if (SameIgnoringCase(it.key(), key)) return &it.value();
  }
  return nullptr;
}

// A missing or null text becomes the empty text and the record is kept; a number or other type
// throws, which drops the whole record.
std::string Text(const Json& record, std::string_view key) {
  const Json* value = Member(record, key);
  if (!value || value->is_null()) return {};
  if (!value->is_string()) throw FormatError("'" + std::string(key) + "' is not a text");
  return value->get<std::string>();
}

// Must list the same languages as the switch in GetLanguageHelper::GetLanguage. One listed here
// but not there would give the empty text instead of falling back to English.
bool Carried(engine::SystemLanguage language) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional:
    case L::English:
    case L::Unknown:
    case L::Korean:
      return true;
    default:
      return false;
  }
}

}  // namespace

LocalLanguageConfig::LocalLanguageConfig(std::string chineseSimplified, std::string chineseTraditional,
                                         std::string english, std::string korea)
    : chineseSimplified_(std::move(chineseSimplified)),
      chineseTraditional_(std::move(chineseTraditional)),
      english_(std::move(english)),
      korea_(std::move(korea)) {}

std::string GetLanguageHelper::GetLanguage(engine::SystemLanguage chooseLanguage, const ILanguageConfig& config) {
  using L = engine::SystemLanguage;
  switch (chooseLanguage) {
    case L::Chinese:
    case L::ChineseSimplified:
      return config.ChineseSimplified();
    case L::ChineseTraditional:
      return config.ChineseTraditional();
    case L::English:
    case L::Unknown:
      return config.English();
    case L::Korean:
      return config.Korea();
    default:
      return {};
  }
}

LocalLanguageHelper::LocalLanguageHelper() {
  std::string data;
  try {
    auto table = engine::Resources::Load<LocalLanguageConfigs>(kTablePath);
    if (!table) {
      engine::Log::Error(std::string("The built-in text table '") + kTablePath + "' is missing; texts show their ids.");
      return;
    }
    // The string is copied out, so parsing does not depend on the asset staying loaded.
    data = table->JsonData;
  } catch (const Error& failure) {
    engine::Log::Error(std::string("The built-in text table '") + kTablePath + "' can't be read: " + failure.what());
    return;
  }
  // With exceptions turned off, broken JSON yields a discarded value, which is not an array; it
  // therefore ends in the same message as valid JSON of another kind.
  Json records = Json::parse(data, nullptr, false);
  if (!records.is_array()) {
    engine::Log::Error(std::string("The built-in text table '") + kTablePath + "' holds no JSON array in JsonData.");
    return;
  }
  for (size_t index = 0; index < records.size(); ++index) {
    const Json& record = records[index];
    try {
      if (!record.is_object()) throw FormatError("not an object");
      const Json* id = Member(record, "Id");
      if (!id || !id->is_number_integer()) throw FormatError("'Id' is not a whole number");
      // Read as 64 bits and checked before narrowing, so an id such as 3000000000 is rejected
      // rather than wrapped to a different 32-bit id.
      const auto value = id->get<std::int64_t>();
      if (value < INT32_MIN || value > INT32_MAX) throw FormatError("'Id' is out of range");
      // All four texts are read before the map is touched, so a record that throws leaves an
      // earlier one with the same id in place.
      LocalLanguageConfig config(Text(record, "ChineseSimplified"), Text(record, "ChineseTraditional"),
                                 Text(record, "English"), Text(record, "Korea"));
      config.Id = static_cast<std::int32_t>(value);
      _localLanguageConfigs.insert_or_assign(config.Id, std::move(config));
    } catch (const Error& failure) {
      engine::Log::Error(std::string("The built-in text table '") + kTablePath + "' record " + std::to_string(index) +
                         " is skipped: " + failure.what());
    }
  }
}

std::string LocalLanguageHelper::GetLanguage(std::int32_t id) const {
  // Id 0 means no text. The overload with a language has no such rule: without a record for 0 it
  // returns "0", just as a missing id 7 returns "7".
  if (id == 0) return {};
  engine::SystemLanguage language = engine::Device::Current().Language();
  if (!Carried(language)) language = engine::SystemLanguage::English;
  return GetLanguage(id, language);
}

std::string LocalLanguageHelper::GetLanguage(std::int32_t id, engine::SystemLanguage chooseLanguage) const {
  const LocalLanguageConfig* config = GetConfig(id);
  if (!config) return std::to_string(id);
  return GetLanguageHelper::GetLanguage(chooseLanguage, *config);
}

const LocalLanguageConfig* LocalLanguageHelper::GetConfig(std::int32_t id) const {
  auto found = _localLanguageConfigs.find(id);
  return found == _localLanguageConfigs.end() ? nullptr : &found->second;
}

}  // namespace hull
