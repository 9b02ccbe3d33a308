/*
 * Turns the manifest's JSON text into the plain structures that the packing step works on.
 * ReadManifest parses the text and hands each package to ReadPackage, which hands each file rule
 * to ReadRule; small typed readers at the bottom check a value's kind before they convert it. A
 * path such as "Packages[0].Files[1].Rect" is passed down along with the value, so that an error
 * can name the exact key. The first problem found ends the reading with PackError. Keys that are
 * left out keep the defaults of the structures.
 */
#include "Manifest.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <limits>

namespace hull::pack {
namespace {

using Json = nlohmann::ordered_json;

// An empty `where` means the manifest as a whole, and the key part is then left out of the
// message. Because this doesn't return, functions such as ReadLoadType can end with a call to it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw PackError("Manifest: " + (where.empty() ? std::string() : "key '" + where + "': ") + what);
}

// "Packages[0]" and "Kind" give "Packages[0].Kind"; at the top level the key stands alone.
std::string Join(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

// Also the check that `json` is an object, so it runs before the callers look up keys. Refusing
// unknown keys turns a misspelt optional key into an error instead of a silently used default.
void CheckKeys(const Json& json, const std::string& where, std::initializer_list<std::string_view> known) {
  if (!json.is_object()) Fail(where, "expected an object.");
  for (const auto& [key, value] : json.items()) {
    bool found = false;
    for (auto each : known) found = found || each == key;
    if (!found) Fail(Join(where, key), "unknown key.");
  }
}

std::string Text(const Json& json, const std::string& where) {
  if (!json.is_string()) Fail(where, "expected a text.");
  return json.get<std::string>();
}

bool Bool(const Json& json, const std::string& where) {
  if (!json.is_boolean()) Fail(where, "expected true or false.");
  return json.get<bool>();
}

// Accepts whole numbers from -2147483648 to 2147483647. A number written as 3.0 is a
// floating-point value to the parser and is refused.
std::int32_t Int32(const Json& json, const std::string& where) {
  if (!json.is_number_integer()) Fail(where, "expected an integer.");
  // Non-negative numbers are parsed as unsigned. They are compared as such, because read as a
  // signed 64-bit value 18446744073709551615 would become -1 and pass the range check below.
  if (json.is_number_unsigned()) {
    if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
      Fail(where, "the number does not fit 32 bits.");
    return static_cast<std::int32_t>(json.get<std::uint64_t>());
  }
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    Fail(where, "the number does not fit 32 bits.");
  return static_cast<std::int32_t>(value);
}

float Float(const Json& json, const std::string& where) {
  if (!json.is_number()) Fail(where, "expected a number.");
  return json.get<float>();
}

// The exact count is checked here, so ReadRule can index the result without a check of its own.
std::vector<float> Floats(const Json& json, const std::string& where, std::size_t count) {
  if (!json.is_array() || json.size() != count)
    Fail(where, "expected a list of " + std::to_string(count) + " numbers.");
  std::vector<float> values;
  for (std::size_t i = 0; i < count; ++i) values.push_back(Float(json[i], where + "[" + std::to_string(i) + "]"));
  return values;
}

// A text, or a list of texts.
std::vector<std::string> Texts(const Json& json, const std::string& where) {
  // An empty list is accepted and gives an empty result; a caller that needs at least one entry
  // checks for that itself, as ReadRule does for its patterns.
  if (json.is_string()) return {json.get<std::string>()};
  if (!json.is_array()) Fail(where, "expected a text or a list of texts.");
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < json.size(); ++i) texts.push_back(Text(json[i], where + "[" + std::to_string(i) + "]"));
  return texts;
}

hull::LoadType ReadLoadType(const Json& json, const std::string& where) {
  // The position of a name is the number that is cast to the enum, so the order here has to follow
  // the values of hull::LoadType. "LoadFromMemoryAndQuickDecrypt" is found at 2, the same as
  // writing 2 in the manifest.
  static constexpr std::string_view kNames[] = {"LoadFromFile", "LoadFromMemory", "LoadFromMemoryAndQuickDecrypt",
                                                "LoadFromMemoryAndDecrypt"};
  if (json.is_number_integer()) {
    const std::int32_t value = Int32(json, where);
    if (value < 0 || value > 3) Fail(where, "a load type is 0 to 3.");
    return static_cast<hull::LoadType>(value);
  }
  const std::string name = Text(json, where);
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) return static_cast<hull::LoadType>(i);
  }
  Fail(where, "unknown load type '" + name + "'.");
}

// Names are compared exactly, upper and lower case included. A new kind needs a line here and its
// name in the message.
engine::PackageAssetKind ReadKind(const Json& json, const std::string& where) {
  const std::string name = Text(json, where);
  if (name == "Text") return engine::PackageAssetKind::Text;
  if (name == "Settings") return engine::PackageAssetKind::Settings;
  if (name == "Template") return engine::PackageAssetKind::Template;
  if (name == "Scene") return engine::PackageAssetKind::Scene;
  if (name == "Sprite") return engine::PackageAssetKind::Sprite;
  if (name == "Shader") return engine::PackageAssetKind::Shader;
  Fail(where, "unknown kind '" + name + "' (Text, Settings, Template, Scene, Sprite or Shader).");
}

FileRule ReadRule(const Json& json, const std::string& where) {
  FileRule rule;
  // The short form: a bare text is one pattern, and the other fields keep their defaults, so the
  // kind follows from each file's extension.
  if (json.is_string()) {
    rule.Patterns = {json.get<std::string>()};
    return rule;
  }
  CheckKeys(json, where, {"Files", "Kind", "Class", "Rect", "Pivot", "Border", "PixelsPerUnit"});
  if (!json.contains("Files")) Fail(Join(where, "Files"), "missing.");
  rule.Patterns = Texts(json["Files"], Join(where, "Files"));
  if (json.contains("Kind")) rule.Kind = ReadKind(json["Kind"], Join(where, "Kind"));
  if (json.contains("Class")) rule.Class = Text(json["Class"], Join(where, "Class"));
  if (json.contains("Rect")) {
    auto v = Floats(json["Rect"], Join(where, "Rect"), 4);
    rule.SpriteRect = Rect(v[0], v[1], v[2], v[3]);
  }
  if (json.contains("Pivot")) {
    auto v = Floats(json["Pivot"], Join(where, "Pivot"), 2);
    rule.Pivot = Vector2(v[0], v[1]);
  }
  if (json.contains("Border")) {
    auto v = Floats(json["Border"], Join(where, "Border"), 4);
    rule.Border = Vector4(v[0], v[1], v[2], v[3]);
  }
  if (json.contains("PixelsPerUnit")) rule.PixelsPerUnit = Float(json["PixelsPerUnit"], Join(where, "PixelsPerUnit"));
  if (rule.Patterns.empty()) Fail(Join(where, "Files"), "names no pattern.");
  // Kind and class are checked as a pair once both are read, so their order in the JSON doesn't
  // matter.
  if (rule.Kind == engine::PackageAssetKind::Settings && rule.Class.empty()) {
    Fail(Join(where, "Class"), "settings assets need their class's full name.");
  }
  // An absent kind also differs from Settings here, so a class without an explicit "Kind":
  // "Settings" is refused, even if the pattern is for ".asset" files.
  if (!rule.Class.empty() && rule.Kind != engine::PackageAssetKind::Settings) {
    Fail(Join(where, "Class"), "only settings assets (\"Kind\": \"Settings\") have a class.");
  }
  return rule;
}

PackageSpec ReadPackage(const Json& json, const std::string& where) {
  CheckKeys(json, where, {"Name", "Variant", "Folder", "LoadType", "Compress", "InApp", "Groups", "Files"});
  PackageSpec spec;
  if (!json.contains("Name")) Fail(Join(where, "Name"), "missing.");
  spec.Name = Text(json["Name"], Join(where, "Name"));
  // A null variant counts as no variant. An empty text is kept as a variant and refused later by
  // CheckPackageName.
  if (json.contains("Variant") && !json["Variant"].is_null())
    spec.Variant = Text(json["Variant"], Join(where, "Variant"));
  if (json.contains("Folder")) spec.Folder = Text(json["Folder"], Join(where, "Folder"));
  if (json.contains("LoadType")) spec.LoadType = ReadLoadType(json["LoadType"], Join(where, "LoadType"));
  if (json.contains("Compress")) spec.Compress = Bool(json["Compress"], Join(where, "Compress"));
  if (json.contains("InApp")) spec.InApp = Bool(json["InApp"], Join(where, "InApp"));
  if (json.contains("Groups")) spec.Groups = Texts(json["Groups"], Join(where, "Groups"));
  if (!json.contains("Files")) Fail(Join(where, "Files"), "missing.");
  const Json& files = json["Files"];
  const std::string filesWhere = Join(where, "Files");
  // A single rule may stand without a list around it. In a list the index goes into the key path,
  // so the second rule is reported as "Files[1]".
  if (files.is_array()) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      spec.Files.push_back(ReadRule(files[i], filesWhere + "[" + std::to_string(i) + "]"));
    }
  } else {
    spec.Files.push_back(ReadRule(files, filesWhere));
  }
  if (spec.Files.empty()) Fail(filesWhere, "names no file.");
  return spec;
}

}  // namespace

Manifest ReadManifest(std::string_view text) {
  // With exceptions switched off, broken JSON comes back as a discarded value, which lets this
  // function report it as PackError like the other problems.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw PackError("Manifest: the text is not JSON.");
  CheckKeys(json, "",
            {"Platform", "AppVersion", "ApplicableGameVersion", "InternalResourceVersion", "GameVersion",
             "InternalGameVersion", "ForceUpdateGame", "TestAccountList", "UpdatePrefixUri", "Packages"});
  Manifest manifest;
  if (json.contains("Platform")) manifest.Platform = Text(json["Platform"], "Platform");
  if (json.contains("AppVersion")) manifest.AppVersion = Text(json["AppVersion"], "AppVersion");
  if (json.contains("ApplicableGameVersion")) {
    manifest.ApplicableGameVersion = Text(json["ApplicableGameVersion"], "ApplicableGameVersion");
  }
  if (json.contains("InternalResourceVersion")) {
    manifest.InternalResourceVersion = Int32(json["InternalResourceVersion"], "InternalResourceVersion");
  }
  if (json.contains("GameVersion")) manifest.GameVersion = Text(json["GameVersion"], "GameVersion");
  if (json.contains("InternalGameVersion")) {
    manifest.InternalGameVersion = Int32(json["InternalGameVersion"], "InternalGameVersion");
  }
  if (json.contains("ForceUpdateGame")) manifest.ForceUpdateGame = Bool(json["ForceUpdateGame"], "ForceUpdateGame");
  if (json.contains("TestAccountList")) {
    // Texts would also take a single text, but this key has to be a list, so that is checked
    // first.
    if (!json["TestAccountList"].is_array()) Fail("TestAccountList", "expected a list of texts.");
    manifest.TestAccountList = Texts(json["TestAccountList"], "TestAccountList");
  }
  if (json.contains("UpdatePrefixUri")) manifest.UpdatePrefixUri = Text(json["UpdatePrefixUri"], "UpdatePrefixUri");
  // "Packages" is the one required key at this level. The list may be empty; the test for the key
  // comes first, so the lookup after it finds a value.
  if (!json.contains("Packages") || !json["Packages"].is_array()) Fail("Packages", "expected a list of packages.");
  const Json& packages = json["Packages"];
  for (std::size_t i = 0; i < packages.size(); ++i) {
    manifest.Packages.push_back(ReadPackage(packages[i], "Packages[" + std::to_string(i) + "]"));
  }
  return manifest;
}

}  // namespace hull::pack
