/*
 * Loads built-in assets by path and type and keeps them in one process-wide state. `Load` checks
 * the path, derives the kind from the type, consults the cache, and only then looks for a file and
 * reads it. Reading may call `Load` again for the assets a document refers to, so the state also
 * lists the loads in progress. Only a finished asset enters the cache: a missing file or a failed
 * read is tried afresh next time.
 */
#include "hull/engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/ObjectLifetime.h"

namespace hull::engine {
namespace {

using Key = std::pair<std::string, const Type*>;
struct ResourceState {
  std::string root;
  std::map<Key, Ref<EngineObject>> cache;
  std::vector<Key> loading;  // what is being read, for loops of references

  ~ResourceState() {
    for (const auto& [key, asset] : cache) {
      // Only templates need this here: a SceneAsset releases its own roots in its destructor.
      if (auto root = As<GameObject>(asset)) ObjectLifetime::Release(*root);
    }
  }
};

ResourceState& State() {
  return Globals::Get<ResourceState>();
}

// Refuses paths that leave the resource folder.
void CheckPath(std::string_view path) {
  if (path.empty()) throw ArgumentError("A resource path can't be empty.");
  if (path.front() == '/' || path.front() == '\\') {
    throw ArgumentError("The resource path '" + std::string(path) + "' must be relative.");
  }
  size_t start = 0;
  // Compares whole parts between separators: "a/../b" is refused at its second part, while "a..b"
  // passes. Both kinds of slash count on every platform.
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") {
      throw ArgumentError("The resource path '" + std::string(path) + "' leaves the resource folder.");
    }
    start = end + 1;
  }
}

// Through the file seam, so that a fault double sees built-in reads too. Throws IoError.
std::string ReadFile(const std::filesystem::path& file) {
  return FileSystem::Current().ReadAllText(file.string());
}

enum class Kind { Text, Template, Scene, Settings, Any };

// Settings assets match by inheritance, the other kinds by the exact type. An unsuitable type
// throws before any file is looked for.
Kind KindOf(const Type& type) {
  if (&type == &Type::Of<TextAsset>()) return Kind::Text;
  if (&type == &Type::Of<GameObject>()) return Kind::Template;
  if (&type == &Type::Of<SceneAsset>()) return Kind::Scene;
  if (type.IsSubclassOf(Type::Of<ScriptableObject>()) || &type == &Type::Of<ScriptableObject>()) {
    return Kind::Settings;
  }
  if (&type == &Type::Of<EngineObject>() || &type == &Type::Of<hull::Object>()) return Kind::Any;
  throw ArgumentError("'" + type.FullName() + "' is not a kind of asset that can be loaded.");
}

// The file for `path`: as named when it has one of the extensions, else the first that exists.
std::filesystem::path FindFile(const std::string& root, std::string_view path, Kind kind) {
  std::filesystem::path base = std::filesystem::path(root.empty() ? "." : root) / std::string(path);
  std::string extension = base.extension().string();
  // A known extension counts only if that file exists; otherwise the name is treated as one
  // without extension and the candidates below are appended.
  if ((extension == ".json" || extension == ".txt" || extension == ".bytes") &&
      FileSystem::Current().FileExists(base.string())) {
    return base;
  }
  std::vector<const char*> extensions;
  switch (kind) {
    case Kind::Text:
      extensions = {".txt", ".bytes", ".json"};
      break;
    case Kind::Any:
      extensions = {".json", ".txt", ".bytes"};
      break;
    default:
      extensions = {".json"};
  }
  for (const char* candidate : extensions) {
    std::filesystem::path file = base;
    // Appends instead of replacing, so "v1.2" leads to "v1.2.json" and not to "v1.json".
    file += candidate;
    if (FileSystem::Current().FileExists(file.string())) return file;
  }
  return {};
}

Ref<EngineObject> Read(const std::filesystem::path& file, std::string_view path, const Type& type, Kind kind) {
  std::string name = file.stem().string();
  std::string shown = std::string(path);
  // The name used in messages: "Config/LogConfigs" is shown as "Config/LogConfigs.json".
  if (std::filesystem::path(shown).extension().empty()) shown += file.extension().string();
  std::string content = ReadFile(file);
  if (kind == Kind::Text || (kind == Kind::Any && file.extension() != ".json")) {
    return MakeRef<TextAsset>(std::move(name), std::move(content));
  }
  Json json = ParseJsonText(content, shown);
  // A list is a scene; any other JSON goes to the template reader, which refuses what is not an
  // object.
  if (kind == Kind::Any) kind = json.is_array() ? Kind::Scene : Kind::Template;
  switch (kind) {
    case Kind::Template: {
      auto root = ReadObjectTemplate(json, shown);
      // The file's name serves only as a default, so a name in the document wins, unlike for
      // settings assets below.
      if (!json.contains("name")) root->SetName(name);
      return root;
    }
    case Kind::Scene:
      return ReadSceneAsset(json, name, shown);
    default: {
      auto asset = ScriptableObject::CreateInstance(type);
      ReadSettingsAsset(*asset, json, shown);
      asset->SetName(name);
      return asset;
    }
  }
}

}  // namespace

void Resources::SetRoot(std::string folder) {
  auto& state = State();
  state.root = std::move(folder);
  // Cached paths are relative to the old folder and would otherwise still return its assets.
  state.cache.clear();
}

const std::string& Resources::Root() {
  return State().root;
}

Ref<EngineObject> Resources::Load(std::string_view path, const Type& type) {
  CheckPath(path);
  Kind kind = KindOf(type);
  auto& state = State();
  // The type is part of the key, so one file loaded as a TextAsset and as a GameObject gives two
  // separate assets.
  auto key = std::make_pair(std::string(path), &type);
  auto cached = state.cache.find(key);
  if (cached != state.cache.end()) {
    // A destroyed asset can still sit in the cache; its entry is dropped and the file read again.
    if (cached->second->IsAlive()) return cached->second;
    state.cache.erase(cached);
  }
  auto file = FindFile(state.root, path, kind);
  if (file.empty()) return nullptr;
  // If A refers to B and B to A, the second request for A finds its key here and throws, where it
  // would otherwise recurse without end.
  if (std::find(state.loading.begin(), state.loading.end(), key) != state.loading.end()) {
    throw FormatError("'" + std::string(path) + "' refers to itself through its references.");
  }
  state.loading.push_back(key);
  Ref<EngineObject> asset;
  try {
    asset = Read(file, path, type, kind);
  } catch (...) {
    // A key left behind would make the next load of this path look like a loop.
    std::erase(state.loading, key);
    throw;
  }
  std::erase(state.loading, key);
  state.cache[key] = asset;
  return asset;
}

void Resources::UnloadAsset(const Ref<EngineObject>& asset) {
  if (!asset) return;
  std::erase_if(State().cache, [&](const auto& entry) { return entry.second == asset; });
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 means that the cache holds the only reference.
  std::erase_if(State().cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace hull::engine
