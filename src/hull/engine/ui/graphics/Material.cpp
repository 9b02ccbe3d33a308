/*
 * Holds the values that drawing reads at two levels: one shared set kept in the Globals store
 * behind Shader's static functions, and the maps that a Material owns. A float or keyword the
 * material lacks is looked up in the shared set, while a missing colour gives white and a missing
 * texture gives null. Access by property id is turned back into a name first, so names are the
 * only keys under which values are stored. Changes are announced through two separate counters,
 * the shared version and the material's own, so noticing every change means watching both.
 */
#include "hull/engine/ui/graphics/Material.h"

#include <mutex>
#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"

namespace hull::engine {
namespace {

// Unlike the property ids below, this state is read and written without a lock, and it belongs to
// the global store, so it goes when that is reset.
struct ShaderState {
  std::unordered_map<std::string, Ref<Shader>> shaders;
  std::map<std::string, float> floats;
  std::set<std::string> keywords;
  std::uint32_t version = 0;
};

// Property ids outlive resets of the global store on purpose: components keep them in statics made
// once, and an id only ever stands for its one name, so nothing of a test leaks into the next.
struct PropertyIds {
  // Guards both containers together: they must grow in step, because an id is a position in one
  // and a value in the other.
  std::mutex mutex;
  std::unordered_map<std::string, std::int32_t> byName;
  std::vector<std::string> names;  // id - 1
};

PropertyIds& Ids() {
  static PropertyIds* ids = new PropertyIds();  // never destroyed: statics may ask during exit
  return *ids;
}

}  // namespace

std::int32_t Shader::PropertyToID(const std::string& name) {
  auto& ids = Ids();
  std::lock_guard lock(ids.mutex);
  // The candidate id is the count of names plus one, so the first name gets 1 and the third gets
  // 3. For a known name try_emplace keeps the stored id and the candidate is dropped.
  auto [it, added] = ids.byName.try_emplace(name, static_cast<std::int32_t>(ids.names.size() + 1));
  if (added) ids.names.push_back(name);
  return it->second;
}

// Returns a copy, not a reference, because another thread may add a name and reallocate the vector
// once the lock is released.
std::string Shader::PropertyName(std::int32_t id) {
  auto& ids = Ids();
  std::lock_guard lock(ids.mutex);
  // Testing for less than 1 first keeps a negative id from turning into a huge unsigned number in
  // the cast.
  if (id < 1 || static_cast<size_t>(id) > ids.names.size())
    throw ArgumentError("No shader property has the id " + std::to_string(id) + ".");
  return ids.names[static_cast<size_t>(id - 1)];
}

void Shader::SetGlobalFloat(std::int32_t id, float value) {
  SetGlobalFloat(PropertyName(id), value);
}

float Shader::GetGlobalFloat(std::int32_t id) {
  return GetGlobalFloat(PropertyName(id));
}

Ref<Shader> Shader::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& shaders = Globals::Get<ShaderState>().shaders;
  // The reference is to the map's own slot, created null for a new name, so the assignment below
  // also registers the shader for later calls.
  auto& shader = shaders[name];
  if (!shader) {
    shader = MakeRef<Shader>();
    shader->SetName(name);
  }
  return shader;
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
  auto& state = Globals::Get<ShaderState>();
  state.floats[name] = value;
  // Counts calls, not differences: writing the same value again still moves the version.
  ++state.version;
}

float Shader::GetGlobalFloat(const std::string& name) {
  auto& floats = Globals::Get<ShaderState>().floats;
  auto it = floats.find(name);
  // An unset global reads as 0, which a caller can't tell from a global set to 0.
  return it == floats.end() ? 0.0f : it->second;
}

void Shader::EnableKeyword(const std::string& keyword) {
  auto& state = Globals::Get<ShaderState>();
  state.keywords.insert(keyword);
  ++state.version;
}

void Shader::DisableKeyword(const std::string& keyword) {
  auto& state = Globals::Get<ShaderState>();
  state.keywords.erase(keyword);
  ++state.version;
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
  return Globals::Get<ShaderState>().keywords.count(keyword) > 0;
}

std::uint32_t Shader::GlobalVersion() {
  return Globals::Get<ShaderState>().version;
}

Material::Material(Ref<engine::Shader> shader) : shader_(std::move(shader)) {
  // The name is taken once, here; SetShader later leaves it as it is.
  name_ = shader_ ? shader_->Name() : "Material";
}

// The base is built afresh instead of copied, so the name is carried over by hand. The version
// starts again at 1, so equal versions on source and copy say nothing about equal contents. Shader
// and textures are shared through their references; the maps are separate from then on.
Material::Material(const Material& source)
    : EngineObject(),
      shader_(source.shader_),
      keywords_(source.keywords_),
      floats_(source.floats_),
      colors_(source.colors_),
      textures_(source.textures_) {
  name_ = source.name_;
}

void Material::SetShader(Ref<engine::Shader> shader) {
  CheckAlive();
  shader_ = std::move(shader);
  ++version_;
}

void Material::EnableKeyword(const std::string& keyword) {
  CheckAlive();
  // Only a real change moves the version: enabling a keyword that is already on does nothing.
  if (keywords_.insert(keyword).second) ++version_;
}

void Material::DisableKeyword(const std::string& keyword) {
  CheckAlive();
  if (keywords_.erase(keyword)) ++version_;
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
  if (enabled) {
    EnableKeyword(keyword);
  } else {
    DisableKeyword(keyword);
  }
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
  // Disabling a keyword on the material does not hide one that is switched on globally; both must
  // be off for false.
  return keywords_.count(keyword) > 0 || Shader::IsKeywordEnabled(keyword);
}

std::vector<std::string> Material::ShaderKeywords() const {
  return {keywords_.begin(), keywords_.end()};
}

// Looks at the material's own values only. A global float does not count, but a texture set to
// null does, since its entry exists.
bool Material::HasProperty(const std::string& name) const {
  return floats_.count(name) || colors_.count(name) || textures_.count(name);
}

void Material::SetFloat(const std::string& name, float value) {
  CheckAlive();
  auto [it, inserted] = floats_.try_emplace(name, value);
  // A new entry counts as a change even when its value equals the global one, because from now on
  // it hides later changes of the global.
  if (inserted || it->second != value) {
    it->second = value;
    ++version_;
  }
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : Shader::GetGlobalFloat(name);
}

void Material::SetColor(const std::string& name, const Color& value) {
  CheckAlive();
  colors_[name] = value;
  ++version_;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color::White();
}

void Material::SetTexture(const std::string& name, Ref<Texture2D> texture) {
  CheckAlive();
  textures_[name] = std::move(texture);
  ++version_;
}

Ref<Texture2D> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it != textures_.end() ? it->second : nullptr;
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it != colors_.end() ? it->second : Color::White();
}

}  // namespace hull::engine
