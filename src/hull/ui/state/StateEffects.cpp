/*
 * Registers the effects' fields for reflection and puts a controller's current group index onto a
 * target such as a graphic, label, rectangle or image. An effect binds itself to its controller on
 * waking, and Check is the entry that applies the state. The table effects look the index up with
 * GetInfo inside SetState, and differ mainly in what they do when no entry matches. The active and
 * click effects have no table: they fold a list of conditions into one bool through Holds. Each
 * target is tested for being alive before it is touched.
 */
#include "hull/ui/state/StateEffects.h"

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/language/BridgeHotFix.h"

HULL_REGISTER_ENUM(hull::StateRelationType, And, Or);

namespace hull {

HULL_REGISTER_TYPE(StateEffectBase) {
  type.Base<engine::Behaviour>().Field("StateGroup", &StateEffectBase::StateGroup);
}
HULL_REGISTER_TYPE(StateGroupInfo) {
  type.Field("StateGroupName", &StateGroupInfo::StateGroupName);
}
HULL_REGISTER_TYPE(StateGroupInfo_Active) {
  // Naming an inherited member through the derived class still yields a pointer to a member of the
  // base. The cast turns it into a member pointer of the registered type; the Index fields below
  // need the same.
  type.Field("StateGroupName",
             static_cast<std::string StateGroupInfo_Active::*>(&StateGroupInfo_Active::StateGroupName))
      .Field("UseIndexs", &StateGroupInfo_Active::UseIndexs)
      .Field("RelationType", &StateGroupInfo_Active::RelationType);
}
HULL_REGISTER_TYPE(ColorInfo) {
  type.Field("Index", static_cast<std::int32_t ColorInfo::*>(&ColorInfo::Index)).Field("Color", &ColorInfo::Color);
}
HULL_REGISTER_TYPE(FontSizeInfo) {
  type.Field("Index", static_cast<std::int32_t FontSizeInfo::*>(&FontSizeInfo::Index))
      .Field("Type", &FontSizeInfo::Type)
      .Field("SizeValue", &FontSizeInfo::SizeValue);
}
HULL_REGISTER_TYPE(GrayInfo) {
  type.Field("Index", static_cast<std::int32_t GrayInfo::*>(&GrayInfo::Index));
}
HULL_REGISTER_TYPE(LanguageInfo) {
  type.Field("Index", static_cast<std::int32_t LanguageInfo::*>(&LanguageInfo::Index))
      .Field("LanguageId", &LanguageInfo::LanguageId);
}
HULL_REGISTER_TYPE(RTInfo) {
  type.Field("Index", static_cast<std::int32_t RTInfo::*>(&RTInfo::Index))
      .Field("IsChangePos", &RTInfo::IsChangePos)
      .Field("Pos", &RTInfo::Pos)
      .Field("IsChangePivot", &RTInfo::IsChangePivot)
      .Field("Pivot", &RTInfo::Pivot)
      .Field("IsChangeAnchors", &RTInfo::IsChangeAnchors)
      .Field("MinAnchor", &RTInfo::MinAnchor)
      .Field("MaxAnchor", &RTInfo::MaxAnchor)
      .Field("IsChangeSize", &RTInfo::IsChangeSize)
      .Field("ChangeSizeDir", &RTInfo::ChangeSizeDir)
      .Field("Size", &RTInfo::Size)
      .Field("IsChangeScale", &RTInfo::IsChangeScale)
      .Field("Scale", &RTInfo::Scale);
}
HULL_REGISTER_TYPE(SpriteInfo) {
  type.Field("Index", static_cast<std::int32_t SpriteInfo::*>(&SpriteInfo::Index))
      .Field("SpritePath", &SpriteInfo::SpritePath);
}
HULL_REGISTER_TYPE(TextInfo) {
  type.Field("Index", static_cast<std::int32_t TextInfo::*>(&TextInfo::Index))
      .Field("LanguageID", &TextInfo::LanguageID);
}

// Each instance of the template is a type of its own, so each info struct needs its own
// registration. The concrete effects below name these instances as their base, and a new table
// effect needs a line here too.
#define HULL_REGISTER_STATE_TABLE(Info)                            \
  HULL_REGISTER_TYPE(StateEffectInfoBase<Info>) {                  \
    type.Base<StateEffectBase>()                                   \
        .Field("GroupInfo", &StateEffectInfoBase<Info>::GroupInfo) \
        .Field("Infos", &StateEffectInfoBase<Info>::Infos);        \
  }
HULL_REGISTER_STATE_TABLE(ColorInfo)
HULL_REGISTER_STATE_TABLE(FontSizeInfo)
HULL_REGISTER_STATE_TABLE(GrayInfo)
HULL_REGISTER_STATE_TABLE(LanguageInfo)
HULL_REGISTER_STATE_TABLE(RTInfo)
HULL_REGISTER_STATE_TABLE(SpriteInfo)
HULL_REGISTER_STATE_TABLE(TextInfo)
#undef HULL_REGISTER_STATE_TABLE

HULL_REGISTER_TYPE(StateEffect_Active) {
  type.Base<StateEffectBase>()
      .Field("Target", &StateEffect_Active::Target)
      .Field("IsHide", &StateEffect_Active::IsHide)
      .Field("GroupInfos", &StateEffect_Active::GroupInfos);
}
// checkData and relationType are left out: Check works them out again from the conditions.
HULL_REGISTER_TYPE(StateEffect_BtnClick) {
  type.Base<StateEffectBase>()
      .Field("Target", &StateEffect_BtnClick::Target)
      .Field("GroupInfos", &StateEffect_BtnClick::GroupInfos);
}
HULL_REGISTER_TYPE(StateEffect_Color) {
  type.Base<StateEffectInfoBase<ColorInfo>>()
      .Field("Graphic", &StateEffect_Color::Graphic)
      .Field("DefaultColor", &StateEffect_Color::DefaultColor);
}
HULL_REGISTER_TYPE(StateEffect_FontSize) {
  type.Base<StateEffectInfoBase<FontSizeInfo>>().Field("Text", &StateEffect_FontSize::Text);
}
HULL_REGISTER_TYPE(StateEffect_ImageEffect) {
  type.Base<StateEffectInfoBase<GrayInfo>>().Field("Gray", &StateEffect_ImageEffect::Gray);
}
// _languageId is registered, but it holds just until a state with an entry is applied, because
// SetState overwrites it.
HULL_REGISTER_TYPE(StateEffect_Language) {
  type.Base<StateEffectInfoBase<LanguageInfo>>()
      .Field("_targetLabel", &StateEffect_Language::_targetLabel)
      .Field("_languageId", &StateEffect_Language::_languageId);
}
HULL_REGISTER_TYPE(StateEffect_RT) {
  type.Base<StateEffectInfoBase<RTInfo>>()
      .Field("Target", &StateEffect_RT::Target)
      .Field("DefaultInfo", &StateEffect_RT::DefaultInfo);
}
HULL_REGISTER_TYPE(StateEffect_Sprite) {
  type.Base<StateEffectInfoBase<SpriteInfo>>()
      .Field("Target", &StateEffect_Sprite::Target)
      .Field("IsLanguage", &StateEffect_Sprite::IsLanguage);
}
HULL_REGISTER_TYPE(StateEffect_Text) {
  type.Base<StateEffectInfoBase<TextInfo>>().Field("Target", &StateEffect_Text::Target);
}

// Binding happens here and nowhere else in these effects, so StateGroup must be set before the
// object wakes. Assigning it later leaves the effect unbound.
void StateEffectBase::Awake() {
  if (engine::IsAlive(StateGroup)) {
    StateGroup->AddGroup(this);
  } else {
    engine::Log::Error(DebugName() + " 的关联控制器为空");
  }
}

// With UseIndexs {0, 2} the condition holds at index 2 and fails at 1. A missing group is looked
// up as -1, so it fails unless -1 is listed.
bool StateGroupInfo_Active::Check(ComStateGroupController& controller) const {
  const std::int32_t index = controller.GetCurIndex(StateGroupName);
  return std::find(UseIndexs.begin(), UseIndexs.end(), index) != UseIndexs.end();
}

namespace {

// Keeps the order of the conditions and any repeated name; AddGroup is what binds a repeated name
// once.
std::vector<std::string> Names(const std::vector<StateGroupInfo_Active>& infos) {
  std::vector<std::string> names;
  for (const auto& info : infos) names.push_back(info.StateGroupName);
  return names;
}

/// The conditions under the first entry's relation; nothing for no entries.
std::optional<bool> Holds(const std::vector<StateGroupInfo_Active>& infos, ComStateGroupController* controller,
                          StateRelationType& relation) {
  // No value means the question can't be answered, which is different from false: callers then
  // leave the target as it is, and `relation` is not written.
  if (infos.empty() || !engine::IsAlive(controller)) return std::nullopt;
  // The RelationType of later entries is ignored, so And and Or can't be mixed in one list.
  relation = infos.front().RelationType;
  // Stops at the first deciding entry. Under And, results true, false, true end at the second with
  // false; under Or, false, true end at the second with true. Groups after that entry are not
  // looked up, so a missing one among them logs nothing.
  for (const auto& info : infos) {
    const bool holds = info.Check(*controller);
    if (relation == StateRelationType::And && !holds) return false;
    if (relation == StateRelationType::Or && holds) return true;
  }
  // Getting here under And means that no condition failed, so the answer is true; under Or it
  // means that none held, so it is false.
  return relation == StateRelationType::And;
}

std::string GameText(std::int32_t id) {
  return BridgeHotFix::LanguageOf(id);
}

}  // namespace

// Reports the first condition's group alone, while Check weighs the whole list. Don't use this
// index to tell whether the target is shown.
std::int32_t StateEffect_Active::CurIndex() {
  if (GroupInfos.empty() || !engine::IsAlive(StateGroup)) return -1;
  return StateGroup->GetCurIndex(GroupInfos.front().StateGroupName);
}
std::vector<std::string> StateEffect_Active::GetStateGroupInfo() {
  return Names(GroupInfos);
}
// checkData changes only when there is an answer, so after a failed evaluation it still holds the
// previous one. The bool returned says whether there was an answer, not what it was.
bool StateEffect_Active::Evaluate() {
  auto result = Holds(GroupInfos, StateGroup.get(), relationType);
  if (result) checkData = *result;
  return result.has_value();
}
void StateEffect_Active::Check() {
  if (!Evaluate()) return;
  // The comparison flips the answer when IsHide is set: holding conditions give true != false,
  // shown, without IsHide, and true != true, hidden, with it.
  if (engine::IsAlive(Target)) Target->SetActive(checkData != IsHide);
}

std::int32_t StateEffect_BtnClick::CurIndex() {
  if (GroupInfos.empty() || !engine::IsAlive(StateGroup)) return -1;
  return StateGroup->GetCurIndex(GroupInfos.front().StateGroupName);
}
std::vector<std::string> StateEffect_BtnClick::GetStateGroupInfo() {
  return Names(GroupInfos);
}
void StateEffect_BtnClick::Check() {
  auto result = Holds(GroupInfos, StateGroup.get(), relationType);
  if (!result) return;
  // Stored before the target is tested, so the answer stays readable even when the target is gone.
  checkData = *result;
  if (engine::IsAlive(Target)) Target->SetInteractable(checkData);
}

void StateEffect_Color::SetState(std::int32_t stateGroupIndex) {
  const ColorInfo* info = GetInfo(stateGroupIndex);
  // Falling back to DefaultColor keeps the previous state's colour from lingering. A missing group
  // arrives as -1 and normally ends here too.
  SetColor(info ? info->Color : DefaultColor);
}
void StateEffect_Color::SetColor(const hull::Color& color) {
  if (engine::IsAlive(Graphic)) Graphic->SetColor(color);
}

void StateEffect_FontSize::SetState(std::int32_t stateGroupIndex) {
  // Without an entry the last size stays, so the result depends on the path taken: with size 20
  // for state 0 and 30 for state 1, going from 1 to 2 leaves 30. Type has no influence here.
  if (const FontSizeInfo* info = GetInfo(stateGroupIndex)) SetData(info->SizeValue);
}
void StateEffect_FontSize::SetData(std::int32_t size) {
  if (engine::IsAlive(Text)) Text->SetFontSize(size);
}

void StateEffect_ImageEffect::SetState(std::int32_t stateGroupIndex) {
  // GrayInfo carries nothing but its index, so the mere presence of an entry is the switch.
  if (engine::IsAlive(Gray)) Gray->SetEffect(GetInfo(stateGroupIndex) != nullptr);
}

void StateEffect_Language::SetState(std::int32_t stateGroupIndex) {
  if (const LanguageInfo* info = GetInfo(stateGroupIndex)) {
    // The id is kept so that LanguageChange can rebuild the text later without asking the
    // controller again.
    _languageId = info->LanguageId;
    LanguageChange();
  }
}
void StateEffect_Language::LanguageChange() {
  // While GetLanguage gives nothing the label keeps its text. The id is already stored, so a later
  // LanguageChange can still show it.
  if (engine::IsAlive(_targetLabel) && BridgeHotFix::GetLanguage()) _targetLabel->SetText(GameText(_languageId));
}
void StateEffect_Language::SetLanguage(std::int32_t lan) {
  _languageId = lan;
  LanguageChange();
}

void StateEffect_RT::SetState(std::int32_t stateGroupIndex) {
  const RTInfo* info = GetInfo(stateGroupIndex);
  // DefaultInfo goes through the same flags as an entry. If state 1 changes the scale but
  // DefaultInfo has IsChangeScale off, leaving state 1 for a state without an entry keeps the
  // changed scale.
  SetInfo(info ? *info : DefaultInfo);
}
void StateEffect_RT::SetInfo(const RTInfo& info) {
  if (!engine::IsAlive(Target)) return;
  if (info.IsChangePivot) Target->SetPivot(info.Pivot);
  // Anchors go in before the size, because the size below is set against the anchors in force at
  // that moment.
  if (info.IsChangeAnchors) {
    Target->SetAnchorMin(info.MinAnchor);
    Target->SetAnchorMax(info.MaxAnchor);
  }
  if (info.IsChangeSize) {
    using Axis = engine::RectTransform::Axis;
    if (info.ChangeSizeDir != 1) Target->SetSizeWithCurrentAnchors(Axis::Horizontal, info.Size.x);
    if (info.ChangeSizeDir != 0) Target->SetSizeWithCurrentAnchors(Axis::Vertical, info.Size.y);
  }
  if (info.IsChangeScale) Target->Transform()->SetLocalScale(info.Scale);
  if (info.IsChangePos) Target->SetAnchoredPosition(info.Pos);
}

std::string SpriteInfo::GetSprite(const engine::GameObject& owner, bool isLanguage) const {
  std::string path = isLanguage ? LanguageMonoCollector::GetSpriteName_Lan(SpritePath) : SpritePath;
  // The error doesn't stop the caller: the empty path is still returned and ends up as the image's
  // address. `owner` serves the log line alone.
  if (path.empty()) engine::Log::Error("LanguageSpriteInfo 没有获取到图片 [" + owner.DebugName() + "]");
  return path;
}

void StateEffect_Sprite::SetState(std::int32_t stateGroupIndex) {
  if (const SpriteInfo* info = GetInfo(stateGroupIndex)) {
    SetSprite(info->GetSprite(*GameObject(), IsLanguage));
    return;
  }
  // Clearing comes first so that the image doesn't go on showing the previous state's sprite.
  SetSprite("");
  engine::Log::Warning(Format("没有此状态图标:\n{0}", stateGroupIndex) + " [" + DebugName() + "]");
}
void StateEffect_Sprite::LanguageChange() {
  // The path is not stored, so the whole lookup runs again from the controller's index and picks
  // up the new language's variant.
  SetState(CurIndex());
}
void StateEffect_Sprite::SetSprite(const std::string& path) {
  if (engine::IsAlive(Target)) Target->SetUrl(path);
}
void StateEffect_Sprite::Start() {
  // IsLanguage is read once here for registration; turning it on later affects the path but
  // doesn't add the effect to the registry.
  if (IsLanguage) LanguageMonoCollector::Add(this);
}
void StateEffect_Sprite::OnDestroy() {
  // Not guarded by IsLanguage, since the flag may have been cleared after Start. The registry was
  // handed a plain `this`, which must not stay there once the object is destroyed.
  LanguageMonoCollector::Remove(this);
}

void StateEffect_Text::SetState(std::int32_t stateGroupIndex) {
  const TextInfo* info = GetInfo(stateGroupIndex);
  // A state without an entry blanks the label, unlike StateEffect_Language, which keeps the old
  // text. No id is remembered here either, so a language switch shows when the state is next
  // applied.
  if (engine::IsAlive(Target)) Target->SetText(info ? GameText(info->LanguageID) : std::string());
}

}  // namespace hull
