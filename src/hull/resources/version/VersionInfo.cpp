/*
 * Converts version info to and from JSON through the type registry, so one field table per struct
 * drives both directions. The nested source version data is handled in a second pass by the same
 * helpers, and bad input is reported as FormatError, which RequestVersionFile catches.
 */
#include "hull/resources/version/VersionInfo.h"

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

// The strings are the JSON keys. After a rename, files with the old key still load, but that value
// is skipped without an error and the field keeps its initial value.
HULL_REGISTER_TYPE(SourceVersionData) {
  type.Field("InternalResourceVersion", &SourceVersionData::InternalResourceVersion)
      .Field("UpdatePrefixUri", &SourceVersionData::UpdatePrefixUri)
      .Field("VersionListLength", &SourceVersionData::VersionListLength)
      .Field("VersionListHashCode", &SourceVersionData::VersionListHashCode)
      .Field("VersionListMd5Code", &SourceVersionData::VersionListMd5Code)
      .Field("VersionListCompressedLength", &SourceVersionData::VersionListCompressedLength)
      .Field("VersionListCompressedHashCode", &SourceVersionData::VersionListCompressedHashCode);
}

// "SourceVersionData" must match the literal that WriteVersionInfo and ReadVersionInfo pass to
// leave this field to their second pass.
HULL_REGISTER_TYPE(VersionInfo) {
  type.Field("ForceUpdateGame", &VersionInfo::ForceUpdateGame)
      .Field("GameVersion", &VersionInfo::GameVersion)
      .Field("InternalGameVersion", &VersionInfo::InternalGameVersion)
      .Field("TestAccountList", &VersionInfo::TestAccountList)
      .Field("SourceVersionData", &VersionInfo::SourceVersionData);
}

namespace {

// Reads the registered fields of `type` whose keys are present, skipping unknown keys (a newer
// server may add some). `skip` names a field the caller reads itself.
void ReadKnownFields(const Type& type, void* self, const Json& json, std::string_view skip = {}) {
  JsonBindContext context;
  for (const FieldInfo* field : type.Fields()) {
    if (field->Name == skip || !field->ReadJson) continue;
    auto found = json.find(field->Name);
    // A missing key isn't an error: the field keeps the value it had in `self`.
    if (found == json.end()) continue;
    try {
      field->ReadJson(self, *found, context);
    } catch (const FormatError& error) {
      // Puts the key in front, so the message tells which field failed.
      throw FormatError(field->Name + ": " + error.what());
    }
  }
}

// Writes every registered field of `type` in declaration order; `nested` names a field the
// caller writes itself.
Json WriteFields(const Type& type, const void* self, std::string_view nested = {}) {
  Json json = Json::object();
  for (const FieldInfo* field : type.Fields()) {
    if (field->Name == nested) {
      // Holds the key's place in the order; WriteVersionInfo later assigns the filled object to
      // it.
      json[field->Name] = Json::object();
      continue;
    }
    if (field->WriteJson) field->WriteJson(self, json[field->Name]);
  }
  return json;
}

}  // namespace

std::string WriteVersionInfo(const VersionInfo& info) {
  Json json = WriteFields(Type::Of<VersionInfo>(), &info, "SourceVersionData");
  json["SourceVersionData"] = WriteFields(Type::Of<SourceVersionData>(), &info.SourceVersionData);
  return json.dump(2) + "\n";
}

VersionInfo ReadVersionInfo(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  // The parser gets the text without a leading UTF-8 byte order mark, which some editors add.
  if (text.starts_with(bom)) text.remove_prefix(bom.size());
  // With exceptions turned off, a syntax error gives a discarded value, which the next line turns
  // into a FormatError.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) throw FormatError("The version file is not JSON.");
  if (!json.is_object()) throw FormatError("The version file is not a JSON object.");
  auto source = json.find("SourceVersionData");
  // The one required key; all others may be absent.
  if (source == json.end() || !source->is_object())
    throw FormatError("The version file has no \"SourceVersionData\" object.");
  VersionInfo info;
  ReadKnownFields(Type::Of<VersionInfo>(), &info, json, "SourceVersionData");
  try {
    ReadKnownFields(Type::Of<SourceVersionData>(), &info.SourceVersionData, *source);
  } catch (const FormatError& error) {
    // Completes the path to the field: a bad length reads "SourceVersionData.VersionListLength: "
    // and then the cause.
    throw FormatError(std::string("SourceVersionData.") + error.what());
  }
  return info;
}

}  // namespace hull
