#pragma once

#include <cstdint>
#include <string>

#include "hull/engine/device/Device.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
class Text;
}

namespace hull {

class ImageEX;

/// Something that shows a text or a picture of the current language and shows it again after a
/// language switch.
class ILanguageChange {
 public:
  virtual ~ILanguageChange() = default;
  virtual void LanguageChange() = 0;
};

/// The registry of language-dependent components. Members are held by address: a component takes
/// itself out when it is destroyed. The set lives in the global store. Main thread only.
class LanguageMonoCollector {
 public:
  /// The game's current language (BridgeHotFix::CurLanguage); the device's while that is unset.
  static engine::SystemLanguage Cur();
  /// Registers `language`; a newcomer is told the language at once, a member is not told again.
  /// A null one is ignored.
  static void Add(ILanguageChange* language);
  static void Remove(ILanguageChange* language);
  /// Tells every member; the game code calls it after switching language. Members added or
  /// removed meanwhile are told or skipped as the set stands when their turn comes.
  static void OnChange();
  static bool Contains(const ILanguageChange* language);
  /// `spritePath` with its file name (extension included) turned into the current language's
  /// variant (GetSpriteName); empty for an empty path.
  static std::string GetSpriteName_Lan(const std::string& spritePath);
  /// For simplified Chinese `name` itself; for traditional Chinese every "_CN" becomes "_TW"; for
  /// any other language "_EN".
  static std::string GetSpriteName(const std::string& name);
};

/// A label showing the game's text of LanguageID (BridgeHotFix::GetLanguage), again after every
/// language switch. Registers when it wakes, leaves when destroyed. An id of 0 logs a warning.
class TextLanguage : public engine::Behaviour, public ILanguageChange {
 public:
  /// The label; the one on the same object when unset.
  Ref<engine::Text> Text;
  std::int32_t LanguageID = 0;

  void LanguageChange() override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

/// A picture whose address follows the language: SpritePath names the simplified Chinese file
/// (with "_CN" in its name). Registers before its first frame, leaves when destroyed.
class ImageLanguage : public engine::Behaviour, public ILanguageChange {
 public:
  /// The image; the one on the same object when unset.
  Ref<ImageEX> Target;
  std::string SpritePath;

  void LanguageChange() override;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace hull
