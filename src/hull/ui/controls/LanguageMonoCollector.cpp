/*
 * Keeps texts and pictures in step with the current language. Components add themselves to a
 * shared set and are told the language at once; OnChange later tells them all again. TextLanguage
 * then fetches its text by id through the game's hook, while ImageLanguage derives a file name for
 * the language and gives it to its ImageEX. Each must leave the set when destroyed, since the set
 * holds plain pointers.
 */
#include "hull/ui/controls/LanguageMonoCollector.h"

#include <unordered_set>
#include <vector>

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/language/BridgeHotFix.h"

HULL_REGISTER_TYPE(hull::TextLanguage) {
  type.Base<hull::engine::Behaviour>()
      .Field("Text", &hull::TextLanguage::Text)
      .Field("LanguageID", &hull::TextLanguage::LanguageID);
}
HULL_REGISTER_TYPE(hull::ImageLanguage) {
  type.Base<hull::engine::Behaviour>()
      .Field("Target", &hull::ImageLanguage::Target)
      .Field("SpritePath", &hull::ImageLanguage::SpritePath);
}

namespace hull {
namespace {

struct Registry {
  std::unordered_set<ILanguageChange*> group;
};

Registry& Members() {
  return Globals::Get<Registry>();
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty search text matches at every position, so the loop below could not end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // is not replaced again.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

engine::SystemLanguage LanguageMonoCollector::Cur() {
  // The hook is asked on every call, so a language switch needs no reset here.
  const GetCurLanguage hook = BridgeHotFix::CurLanguage();
  return hook ? hook() : engine::Device::Current().Language();
}

void LanguageMonoCollector::Add(ILanguageChange* language) {
  if (!language) return;
  if (Members().group.insert(language).second) language->LanguageChange();
}

void LanguageMonoCollector::Remove(ILanguageChange* language) {
  Members().group.erase(language);
}

bool LanguageMonoCollector::Contains(const ILanguageChange* language) {
  return Members().group.contains(const_cast<ILanguageChange*>(language));
}

void LanguageMonoCollector::OnChange() {
  // LanguageChange may add or remove members, which would invalidate iterators of the set, so the
  // loop runs over a copy.
  const std::vector<ILanguageChange*> snapshot(Members().group.begin(), Members().group.end());
  for (ILanguageChange* member : snapshot) {
    // Looks the pointer up without dereferencing it, so a member destroyed earlier in this loop is
    // skipped.
    if (Contains(member)) member->LanguageChange();
  }
}

std::string LanguageMonoCollector::GetSpriteName(const std::string& name) {
  switch (Cur()) {
    case engine::SystemLanguage::ChineseSimplified:
      return name;
    case engine::SystemLanguage::ChineseTraditional:
      return ReplaceAll(name, "_CN", "_TW");
    default:
      return ReplaceAll(name, "_CN", "_EN");
  }
}

std::string LanguageMonoCollector::GetSpriteName_Lan(const std::string& spritePath) {
  if (spritePath.empty()) return {};
  const size_t slash = spritePath.rfind('/');
  const std::string file = slash == std::string::npos ? spritePath : spritePath.substr(slash + 1);
  // Only the file name is translated, so in English "Art_CN/btn_CN.png" becomes
  // "Art_CN/btn_EN.png" and the folder keeps its "_CN". A path ending in a slash has an empty file
  // name and comes back unchanged.
  return ReplaceAll(spritePath, file, GetSpriteName(file));
}

void TextLanguage::Awake() {
  LanguageMonoCollector::Add(this);
}

void TextLanguage::OnDestroy() {
  LanguageMonoCollector::Remove(this);
}

void TextLanguage::LanguageChange() {
  if (LanguageID == 0) {
    engine::Log::Warning("多语言id未设置 [" + DebugName() + "]");
    return;
  }
  if (!engine::IsAlive(Text)) Text = GetComponent<engine::Text>();
  const hull::GetHotLanguage hook = BridgeHotFix::GetLanguage();
  // Without a hook the label keeps the text it has.
  if (engine::IsAlive(Text) && hook) Text->SetText(hook(LanguageID));
}

void ImageLanguage::Start() {
  // Add calls LanguageChange immediately, so SpritePath must be set before Start runs.
  LanguageMonoCollector::Add(this);
}

void ImageLanguage::OnDestroy() {
  LanguageMonoCollector::Remove(this);
}

void ImageLanguage::LanguageChange() {
  const std::string address = LanguageMonoCollector::GetSpriteName_Lan(SpritePath);
  // An empty address is logged but still passed on; ImageEX takes it as a request for its default
  // sprite.
  if (address.empty()) engine::Log::Error("LanguageSpriteInfo 没有获取到图片 [" + DebugName() + "]");
  if (!engine::IsAlive(Target)) Target = GetComponent<ImageEX>();
  if (engine::IsAlive(Target)) Target->SetUrl(address);
}

}  // namespace hull
