#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/engine/scene/EngineObject.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {

/// A named drawing program. It knows no code here: the draw list carries what its keywords ask.
/// Shaders are found by name; one object per name.
class Shader final : public EngineObject {
 public:
  /// The shader of that name, made on first request. An empty name gives null.
  static Ref<Shader> Find(const std::string& name);

  /// Values every material reads when it has none of its own.
  static void SetGlobalFloat(const std::string& name, float value);
  static float GetGlobalFloat(const std::string& name);
  /// The same by property id.
  static void SetGlobalFloat(std::int32_t id, float value);
  static float GetGlobalFloat(std::int32_t id);
  /// A number that stands for a property name: the same name gives the same id for the whole run
  /// of the program (resets of the global store included, so ids may be kept in statics); ids are
  /// positive. Any thread.
  static std::int32_t PropertyToID(const std::string& name);
  /// The name an id stands for. Throws ArgumentError for an id PropertyToID never gave.
  static std::string PropertyName(std::int32_t id);
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
  static bool IsKeywordEnabled(const std::string& keyword);
  /// Grows with every change of a global value or keyword.
  static std::uint32_t GlobalVersion();
};

/// Keywords that change how the draw list shows a graphic's triangles: greyed (the back end also
/// greys the texture), darkened, and outlined (a ring of copies behind, in "_OutlineColor", at
/// "_OutlineWidth" pixels, default black and 1.5).
inline constexpr const char* kGrayKeyword = "GRAY_ON";
inline constexpr const char* kDarkKeyword = "DARK_ON";
inline constexpr const char* kOutlineKeyword = "_OutLine";

/// A shader with values: keywords switched on, named floats, colours and textures. Version grows
/// with every change, so that what was drawn with it is drawn again.
class Material final : public EngineObject {
 public:
  /// A material of `shader` (may be null: the default look).
  explicit Material(Ref<engine::Shader> shader = nullptr);
  /// A copy with the same values.
  explicit Material(const Material& source);
  static Ref<Material> Create(Ref<engine::Shader> shader) { return MakeRef<Material>(std::move(shader)); }

  const Ref<engine::Shader>& Shader() const { return shader_; }
  void SetShader(Ref<engine::Shader> shader);

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  void SetKeyword(const std::string& keyword, bool enabled);
  /// Switched on here or globally (Shader::EnableKeyword).
  bool IsKeywordEnabled(const std::string& keyword) const;
  std::vector<std::string> ShaderKeywords() const;

  bool HasProperty(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  /// The material's value, else the global one, else 0.
  float GetFloat(const std::string& name) const;
  void SetColor(const std::string& name, const Color& value);
  /// White when unset.
  Color GetColor(const std::string& name) const;
  void SetTexture(const std::string& name, Ref<Texture2D> texture);
  Ref<Texture2D> GetTexture(const std::string& name) const;

  std::uint32_t Version() const { return version_; }

 private:
  Ref<engine::Shader> shader_;
  std::set<std::string> keywords_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Ref<Texture2D>> textures_;
  std::uint32_t version_ = 1;
};

/// Values laid over a material for one drawing, without copying the material.
class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  /// By property id (Shader::PropertyToID); throws ArgumentError for an unknown id.
  void SetFloat(std::int32_t id, float value) { floats_[Shader::PropertyName(id)] = value; }
  float GetFloat(std::int32_t id) const { return GetFloat(Shader::PropertyName(id)); }
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  void SetColor(const std::string& name, const Color& value) { colors_[name] = value; }
  Color GetColor(const std::string& name) const;
  bool IsEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace hull::engine
