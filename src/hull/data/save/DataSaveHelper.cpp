/*
 * Holds one JSON object per data type in memory and moves it to and from its save file. LoadData
 * reads, decodes and parses a file into a Document; the getters and setters work on that object
 * alone, and changes reach the disk when SaveData encodes and writes it. All state lies in one
 * SaveState from Globals. For Player data an account must be set through OnGetPlayerAccount before
 * LoadData, and the document remembers that account, so a later switch does not redirect its save.
 */
#include "hull/data/save/DataSaveHelper.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/data/save/AppDataSaveFileHelper.h"
#include "hull/engine/log/Log.h"

namespace hull {

HULL_REGISTER_ENUM(LocalDataType, System, Player, Editor);

std::string_view ToString(LocalDataType type) {
  switch (type) {
    case LocalDataType::System:
      return "System";
    case LocalDataType::Player:
      return "Player";
    case LocalDataType::Editor:
      return "Editor";
  }
  // The returned view needs storage that outlives the call. It holds until the same thread asks
  // for another value without a name.
  thread_local std::string number;
  number = std::to_string(static_cast<std::int32_t>(type));
  return number;
}

namespace {
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kNegativeInfinity = "-Infinity";

// Starts as an empty object, so a new or empty save file yields a document that can be used at
// once.
struct Document {
  Json data = Json::object();
  /// For Player: the account it was loaded for, whose file it belongs to.
  std::string account;
  /// The file could not be read; it goes aside before a save replaces it.
  bool setAside = false;
};

// `fileHelper` is made on first use. `standBy` is the throwaway object GetData hands out for a
// type that is not loaded.
struct SaveState {
  OrderedMap<LocalDataType, Document> allData;
  Ref<DataSaveFileHelperBase> fileHelper;
  std::optional<std::string> playerAccount;
  Json standBy;
};

SaveState& State() {
  return Globals::Get<SaveState>();
}

// An account that can name a folder of its own: not empty, no separator or NUL, not "." or "..",
// and not the folder of another type.
bool IsUsableAccount(const std::optional<std::string>& account) {
  if (!account || account->empty()) return false;
  const std::string& text = *account;
  // The explicit length 3 brings the NUL into the set; a plain literal would end before it.
  if (text.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return false;
  return text != "." && text != ".." && text != "System" && text != "Editor";
}

// Wording for error messages; signed, unsigned and floating numbers all fall to the default.
std::string Kind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a flag";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

[[noreturn]] void Unsuitable(const std::string& key, const Json& value, std::string_view wanted) {
  throw CastError("The save member '" + key + "' is " + Kind(value) + ", not " + std::string(wanted) + ".");
}

template <class I>
I ToInteger(const std::string& key, const Json& value) {
  constexpr auto kMin = std::numeric_limits<I>::min();
  constexpr auto kMax = std::numeric_limits<I>::max();
  if (value.is_number_unsigned()) {
    const auto raw = value.get<std::uint64_t>();
    // An unsigned value is compared as uint64, so 3000000000 is refused for an int32 instead of
    // wrapping to a negative number. A refused value in any branch falls through to the range
    // error at the end.
    if (raw <= static_cast<std::uint64_t>(kMax)) return static_cast<I>(raw);
  } else if (value.is_number_integer()) {
    const auto raw = value.get<std::int64_t>();
    if (raw >= kMin && raw <= kMax) return static_cast<I>(raw);
  } else if (value.is_number_float()) {
    // Fractions are cut toward zero before the range test: 2.9 gives 2 and -2.9 gives -2.
    const double raw = std::trunc(value.get<double>());
    // Both bounds are exact doubles: -2^31 or -2^63, and 2^31 or 2^63 just past the maximum.
    if (raw >= static_cast<double>(kMin) && raw < -static_cast<double>(kMin)) return static_cast<I>(raw);
  } else {
    Unsuitable(key, value, "a number");
  }
  throw CastError("The save member '" + key + "' holds " + value.dump() + ", outside the range of the value.");
}

double ToDouble(const std::string& key, const Json& value) {
  if (value.is_number()) return value.get<double>();
  // Reads back the three spellings that NonFinite writes. Other texts, "1.5" among them, count as
  // unsuitable.
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<double>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<double>::infinity();
    if (text == kNegativeInfinity) return -std::numeric_limits<double>::infinity();
  }
  Unsuitable(key, value, "a number");
}

Json NonFinite(double value) {
  // JSON has no number for these values and the library would write null, so they are stored as
  // text.
  if (std::isnan(value)) return std::string(kNaN);
  return std::string(value > 0 ? kInfinity : kNegativeInfinity);
}

// The member `key` of `document`, or null when there is none.
const Json* Find(const std::string& key, Json& document) {
  auto found = document.find(key);
  return found == document.end() ? nullptr : &*found;
}

std::string FolderOf(LocalDataType type, const Document& document) {
  return type == LocalDataType::Player ? document.account : std::string();
}
}  // namespace

const std::optional<std::string>& DataSaveHelper::PlayerAccount() {
  return State().playerAccount;
}

void DataSaveHelper::OnGetPlayerAccount(NullableText playAccountId) {
  // Touches no loaded document. An empty account is stored as given, but IsHaveAccount then
  // answers false.
  State().playerAccount =
      playAccountId.IsMissing() ? std::nullopt : std::optional<std::string>(std::string(playAccountId.View()));
}

bool DataSaveHelper::IsHaveAccount() {
  return IsUsableAccount(State().playerAccount);
}

hull::DataSaveFileHelperBase& DataSaveHelper::DataSaveFileHelperBase() {
  auto& state = State();
  // Delayed until needed because the helper's constructor requires the persistent data folder to
  // be set.
  if (!state.fileHelper) state.fileHelper = MakeRef<AppDataSaveFileHelper>();
  return *state.fileHelper;
}

void DataSaveHelper::LoadData(LocalDataType localDataType) {
  if (localDataType == LocalDataType::Player && !IsHaveAccount()) {
    engine::Log::Error("未获取玩家账号，无法加载玩家数据");
    return;
  }
  auto& files = DataSaveFileHelperBase();
  // The folder has to exist before CreateFile below can put a file into it.
  files.CheckCreatePath(localDataType);
  const std::string path = files.GetFilePath(localDataType);
  std::string text;
  bool unread = false;
  if (files.FileExists(path)) {
    try {
      text = files.ReadData(path);
    } catch (const std::exception& error) {
      engine::Log::Error(error.what());
      text.clear();
      // The document starts empty, but the flag records that the file on disk may still hold data,
      // so SaveData moves it aside instead of overwriting it.
      unread = true;
    }
  } else {
    files.CreateFile(path);
  }
  Document document;
  if (!text.empty()) {
    const std::string plain = StringHelper::Uncode(text);
    try {
      document.data = Json::parse(plain);
    } catch (const Json::exception& error) {
      // Thrown before the document is stored, so one loaded earlier for this type stays in place.
      throw FormatError("The save file '" + path + "' holds no JSON: " + error.what());
    }
    if (!document.data.is_object()) throw FormatError("The save file '" + path + "' holds no JSON object.");
  }
  if (localDataType == LocalDataType::Player) document.account = *State().playerAccount;
  document.setAside = unread;
  // Replaces a document already loaded for the type; changes not yet saved are lost.
  State().allData.insert_or_assign(localDataType, std::move(document));
}

void DataSaveHelper::SaveData(LocalDataType localDataType) {
  auto& state = State();
  auto found = state.allData.find(localDataType);
  if (found == state.allData.end()) return;
  // A usable current account is required even though the path below comes from the document.
  if (localDataType == LocalDataType::Player && !IsHaveAccount()) return;
  Document& document = found->second;
  auto& files = DataSaveFileHelperBase();
  // Loaded under account "p1" and saved after a switch to "p2", the data still goes to the folder
  // of "p1".
  const std::string path = files.GetFilePath(localDataType, FolderOf(localDataType, document));
  // Encoded before any file is touched, so an error here leaves the disk as it was. Invalid UTF-8
  // is replaced by U+FFFD instead of making the dump throw.
  const std::string text = StringHelper::Encode(document.data.dump(4, ' ', false, Json::error_handler_t::replace));
  if (document.setAside) {
    files.SetAside(path);
    // Cleared once the file is aside; otherwise the next save would move the fresh file over the
    // ".unread" copy.
    document.setAside = false;
  }
  files.SaveData(path, text);
}

void DataSaveHelper::SaveAllData() {
  std::vector<LocalDataType> types;
  // The types are copied first, so no iterator into the map is held while files are written. An
  // exception from one save ends the loop, leaving the later types unsaved.
  for (const auto& entry : State().allData) types.push_back(entry.first);
  for (LocalDataType type : types) SaveData(type);
}

void DataSaveHelper::OutPlayerData() {
  // Drops the document without saving it; call SaveData first to keep changes. The file stays.
  State().allData.erase(LocalDataType::Player);
}

void DataSaveHelper::ClearData(LocalDataType localDataType) {
  auto& state = State();
  // Without a usable account there is no Player file to name, so only the memory part at the end
  // runs.
  if (localDataType != LocalDataType::Player || IsHaveAccount()) {
    auto& files = DataSaveFileHelperBase();
    const std::string path = files.GetFilePath(localDataType);
    if (files.FileExists(path)) files.DeleteFile(path);
    auto found = state.allData.find(localDataType);
    // The deleted file belongs to the current account, while the document may come from another.
    // Only when both paths agree is the unread file gone and the flag without purpose.
    if (found != state.allData.end() &&
        files.GetFilePath(localDataType, FolderOf(localDataType, found->second)) == path) {
      found->second.setAside = false;
    }
  }
  auto found = state.allData.find(localDataType);
  // Emptied, not erased: the type still counts as loaded, and a later SaveData writes an empty
  // object.
  if (found != state.allData.end()) found->second.data = Json::object();
}

void DataSaveHelper::ClearAllData() {
  ClearData(LocalDataType::System);
  ClearData(LocalDataType::Player);
  ClearData(LocalDataType::Editor);
  engine::Log::Info("清理本地数据完成");
}

bool DataSaveHelper::IsDataLoad(LocalDataType localDataType) {
  return State().allData.contains(localDataType);
}

Json& DataSaveHelper::GetData(LocalDataType localDataType) {
  auto& state = State();
  auto found = state.allData.find(localDataType);
  if (found != state.allData.end()) return found->second.data;
  engine::Log::Error("数据类型未加载 " + std::string(ToString(localDataType)));
  // Reset on each such call, so getters find no member and return their defaults, while values set
  // here never reach a file.
  state.standBy = Json::object();
  return state.standBy;
}

bool DataSaveHelper::IsHaveKey(const std::string& key, LocalDataType localDataType) {
  // A member holding null counts as present. A type that is not loaded logs an error and gives
  // false.
  return GetData(localDataType).contains(key);
}

void DataSaveHelper::SetInt(const std::string& key, std::int32_t value, LocalDataType localDataType) {
  GetData(localDataType)[key] = value;
}
void DataSaveHelper::SetLong(const std::string& key, std::int64_t value, LocalDataType localDataType) {
  GetData(localDataType)[key] = value;
}
void DataSaveHelper::SetBool(const std::string& key, bool value, LocalDataType localDataType) {
  GetData(localDataType)[key] = value;
}

void DataSaveHelper::SetString(const std::string& key, NullableText value, LocalDataType localDataType) {
  Json& document = GetData(localDataType);
  if (value.IsMissing()) {
    document[key] = nullptr;
  } else {
    document[key] = std::string(value.View());
  }
}

void DataSaveHelper::SetFloat(const std::string& key, float value, LocalDataType localDataType) {
  Json& document = GetData(localDataType);
  if (!std::isfinite(value)) {
    document[key] = NonFinite(value);
    return;
  }
  // The shortest text of the float, read as a double: a file holds 0.1, not 0.10000000149011612.
  const std::string text = fmt::format("{}", value);
  double widened = 0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  document[key] = widened;
}

void DataSaveHelper::SetDouble(const std::string& key, double value, LocalDataType localDataType) {
  Json& document = GetData(localDataType);
  if (std::isfinite(value)) {
    document[key] = value;
  } else {
    document[key] = NonFinite(value);
  }
}

std::int32_t DataSaveHelper::GetInt(const std::string& key, LocalDataType localDataType, std::int32_t defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  // The default stands in for a missing member only; null or a text throws CastError.
  return member ? ToInteger<std::int32_t>(key, *member) : defaultValue;
}

std::int64_t DataSaveHelper::GetLong(const std::string& key, LocalDataType localDataType, std::int64_t defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  return member ? ToInteger<std::int64_t>(key, *member) : defaultValue;
}

bool DataSaveHelper::GetBool(const std::string& key, LocalDataType localDataType, bool defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  if (!member) return defaultValue;
  // No conversion from numbers: a stored 1 is refused rather than read as true.
  if (!member->is_boolean()) Unsuitable(key, *member, "a flag");
  return member->get<bool>();
}

std::optional<std::string> DataSaveHelper::GetString(const std::string& key, LocalDataType localDataType,
                                                     NullableText defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  if (!member) {
    if (defaultValue.IsMissing()) return std::nullopt;
    return std::string(defaultValue.View());
  }
  // A stored null, as SetString writes for a missing text, wins over the default; only an absent
  // member yields `defaultValue`.
  if (member->is_null()) return std::nullopt;
  if (!member->is_string()) Unsuitable(key, *member, "a text");
  return member->get<std::string>();
}

float DataSaveHelper::GetFloat(const std::string& key, LocalDataType localDataType, float defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  return member ? static_cast<float>(ToDouble(key, *member)) : defaultValue;
}

double DataSaveHelper::GetDouble(const std::string& key, LocalDataType localDataType, double defaultValue) {
  const Json* member = Find(key, GetData(localDataType));
  return member ? ToDouble(key, *member) : defaultValue;
}

std::optional<std::string> DataSaveHelper::GetText(const std::string& key, LocalDataType localDataType) {
  const Json* member = Find(key, GetData(localDataType));
  if (!member) return std::nullopt;
  // Unlike in GetString, null is refused here, so an empty result means the member is absent.
  if (!member->is_string()) Unsuitable(key, *member, "a text");
  return member->get<std::string>();
}

std::optional<std::string> DataSaveHelper::GetBigIntegerText(const std::string& key, LocalDataType localDataType) {
  const Json* member = Find(key, GetData(localDataType));
  if (!member) return std::nullopt;
  std::string text;
  if (member->is_number_integer()) {
    // Covers plain JSON integers, signed or unsigned; larger values have to be stored as text.
    text = member->dump();
  } else if (member->is_string()) {
    text = member->get<std::string>();
  } else {
    Unsuitable(key, *member, "an integer text");
  }
  // Decimal digits with an optional sign; leading zeros are dropped so that nothing reads them
  // as octal.
  std::size_t digits = text.empty() || (text[0] != '-' && text[0] != '+') ? 0 : 1;
  const bool negative = digits == 1 && text[0] == '-';
  // The first test catches an empty text and a lone sign, which have no digits to check.
  if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos) {
    throw FormatError("The save member '" + key + "' is not a decimal integer.");
  }
  // "+007" gives "7". For "000" the search finds nothing, and the minimum keeps the last zero,
  // giving "0".
  const std::size_t first = std::min(text.find_first_not_of('0', digits), text.size() - 1);
  return (negative ? "-" : "") + text.substr(first);
}

void DataSaveHelper::LogUnreadable(const std::string& key, const std::exception& error) {
  engine::Log::Error("本地数据解析错误\n键:" + key);
  engine::Log::Error(error.what());
}

}  // namespace hull
