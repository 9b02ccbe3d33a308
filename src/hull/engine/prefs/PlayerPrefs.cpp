/*
 * Keeps the preferences as one JSON object in global state, read lazily from the file and written
 * back whole. An entry wraps its value in an object naming its kind, such as {"score": {"int":
 * 5}}. Getters go through Find and setters through Put, and both call Loaded first, so the file is
 * read before the first access. Changes only set a flag, which SaveIfChanged tests and a
 * successful Save clears.
 */
#include "hull/engine/prefs/PlayerPrefs.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"

namespace hull::engine {
namespace {

// `loaded` means that reading was attempted, not that it succeeded; `changed` marks values that
// have not been written yet.
struct PrefsState {
  std::string path;
  Json values = Json::object();
  bool loaded = false;
  bool changed = false;
};

PrefsState& State() {
  return Globals::Get<PrefsState>();
}

bool ValidEntry(const Json& entry) {
  // Exactly one kind per entry, so the loop below decides on its first pass; an unknown kind falls
  // out to false.
  if (!entry.is_object() || entry.size() != 1) return false;
  for (const auto& [kind, value] : entry.items()) {
    if (kind == "int") {
      return value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
             value.get<std::int64_t>() <= INT32_MAX;
    }
    // Whole numbers pass as well, so a hand-written {"float": 3} reads back as 3.0.
    if (kind == "float") return value.is_number();
    if (kind == "string") return value.is_string();
  }
  return false;
}

// Reads the file once. A file that can't be understood is moved aside, kept for a person to look at,
// and the values start empty.
PrefsState& Loaded() {
  auto& state = State();
  if (state.loaded) return state;
  // Set before reading, so a missing or malformed file is tried once and not again on later
  // accesses.
  state.loaded = true;
  auto& files = FileSystem::Current();
  if (state.path.empty() || !files.FileExists(state.path)) return state;
  std::string text;
  std::string problem;
  try {
    text = files.ReadAllText(state.path);
  } catch (const IoError& error) {
    problem = std::string("it can't be read: ") + error.what();
  }
  if (problem.empty()) {
    try {
      Json json = Json::parse(text);
      if (!json.is_object()) {
        problem = "it is not a JSON object";
      } else {
        for (const auto& [key, entry] : json.items()) {
          if (!ValidEntry(entry)) {
            problem = "the value of '" + key + "' is malformed";
            break;
          }
        }
        // Values are taken over only after the whole file passes: one malformed entry rejects the
        // rest too, never leaving a partial load.
        if (problem.empty()) state.values = std::move(json);
      }
    } catch (const Json::exception& error) {
      problem = std::string("the JSON is malformed: ") + error.what();
    }
  }
  if (!problem.empty()) {
    std::string aside = state.path + ".corrupt";
    try {
      files.Move(state.path, aside);
    } catch (const IoError& error) {
      Log::Error(error.what());
    }
    Log::Error("Player preferences '" + state.path + "' are unreadable (" + problem + "); kept as '" + aside +
               "', starting empty.");
  }
  return state;
}

// Returns null both for a missing key and for a key of another kind. The pointer leads into the
// stored values, so use it before they change.
const Json* Find(std::string_view key, const char* kind) {
  auto& values = Loaded().values;
  auto found = values.find(std::string(key));
  if (found == values.end()) return nullptr;
  auto value = found->find(kind);
  return value == found->end() ? nullptr : &*value;
}

void Put(std::string_view key, const char* kind, Json value) {
  auto& state = Loaded();
  Json entry = Json::object();
  entry[kind] = std::move(value);
  // Replaces the whole entry, so SetFloat on a key that held an int drops the int, and GetInt then
  // gives its default.
  state.values[std::string(key)] = std::move(entry);
  state.changed = true;
}

}  // namespace

void PlayerPrefs::SetFilePath(std::string path) {
  // Uses State rather than Loaded so that the old file is not read just to be forgotten. Unsaved
  // changes are dropped.
  auto& state = State();
  state.path = std::move(path);
  state.values = Json::object();
  state.loaded = false;
  state.changed = false;
}

const std::string& PlayerPrefs::FilePath() {
  return State().path;
}

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  const Json* value = Find(key, "int");
  return value ? static_cast<std::int32_t>(value->get<std::int64_t>()) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const Json* value = Find(key, "float");
  return value ? static_cast<float>(value->get<double>()) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key, "string");
  return value ? value->get<std::string>() : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  Put(key, "int", value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // The JSON library writes such numbers as null, which ValidEntry would refuse at the next load,
  // rejecting the whole file.
  if (!std::isfinite(value)) throw ArgumentError("A preference can't hold an infinite or undefined number.");
  Put(key, "float", static_cast<double>(value));
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Put(key, "string", std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  // Looks at the key alone, so it can be true while a getter of another kind returns its default.
  return Loaded().values.contains(std::string(key));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& state = Loaded();
  if (state.values.erase(std::string(key)) > 0) state.changed = true;
}

void PlayerPrefs::DeleteAll() {
  auto& state = Loaded();
  if (!state.values.empty()) state.changed = true;
  state.values = Json::object();
}

void PlayerPrefs::Save() {
  auto& state = Loaded();
  if (state.path.empty()) return;
  const std::string text = state.values.dump(2) + "\n";
  WriteFileAtomically(FileSystem::Current(), state.path, std::as_bytes(std::span(text.data(), text.size())));
  // Cleared only after the write, so when that throws, the next SaveIfChanged tries again.
  state.changed = false;
}

void PlayerPrefs::SaveIfChanged() {
  // Looks at State directly: if nothing was loaded, nothing can have changed, and the file need
  // not be read.
  auto& state = State();
  if (state.loaded && state.changed) Save();
}

}  // namespace hull::engine
