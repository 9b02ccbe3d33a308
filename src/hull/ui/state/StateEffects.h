#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/ui/controls/LanguageMonoCollector.h"
#include "hull/ui/state/ComStateGroupController.h"

namespace hull::engine {
class Button;
class GameObject;
class Graphic;
class RectTransform;
class Text;
}  // namespace hull::engine

namespace hull {

class ImageEX;
class ImageEffectMono;

enum class StateRelationType : std::int32_t { And = 0, Or = 1 };

/// A component that shows a state of groups of its controller StateGroup. It binds itself when it
/// wakes (an effect without a controller logs an error and never applies).
class StateEffectBase : public engine::Behaviour {
 public:
  Ref<ComStateGroupController> StateGroup;

  /// The index of the group it follows.
  virtual std::int32_t CurIndex() = 0;
  /// The names of the groups it follows.
  virtual std::vector<std::string> GetStateGroupInfo() = 0;
  /// Applies the current state.
  virtual void Check() = 0;
  virtual void OnAdd() {}

 protected:
  void Awake() override;
};

/// The state index an entry of a table belongs to.
struct InfoBase {
  std::int32_t Index = 0;
};
struct StateGroupInfo {
  std::string StateGroupName;
};
/// A condition: the group's index is one of UseIndexs (-1 stands for a missing group).
struct StateGroupInfo_Active : StateGroupInfo {
  std::vector<std::int32_t> UseIndexs;
  StateRelationType RelationType = StateRelationType::And;
  bool Check(ComStateGroupController& controller) const;
};

/// An effect with one entry per state index of the one group it follows.
template <class T>
class StateEffectInfoBase : public StateEffectBase {
 public:
  StateGroupInfo GroupInfo;
  std::vector<T> Infos;

  std::int32_t CurIndex() override {
    return engine::IsAlive(StateGroup) ? StateGroup->GetCurIndex(GroupInfo.StateGroupName) : -1;
  }
  std::vector<std::string> GetStateGroupInfo() override { return {GroupInfo.StateGroupName}; }
  void Check() override { SetState(CurIndex()); }
  /// The first entry of `index`, or null.
  const T* GetInfo(std::int32_t index) const {
    for (const T& info : Infos) {
      if (info.Index == index) return &info;
    }
    return nullptr;
  }
  bool GetInfo(std::int32_t index, T& info) const {
    const T* found = GetInfo(index);
    if (found) info = *found;
    return found != nullptr;
  }
  virtual void SetState(std::int32_t stateGroupIndex) = 0;
};

/// Shows or hides Target when the conditions hold (or, with IsHide, when they don't).
class StateEffect_Active : public StateEffectBase {
 public:
  Ref<engine::GameObject> Target;
  bool IsHide = false;
  std::vector<StateGroupInfo_Active> GroupInfos;
  bool checkData = false;
  StateRelationType relationType = StateRelationType::And;

  std::int32_t CurIndex() override;
  std::vector<std::string> GetStateGroupInfo() override;
  void Check() override;

 protected:
  /// The first entry's relation over the whole list; false for no entries.
  bool Evaluate();
};

/// Makes Target clickable exactly when the conditions hold.
class StateEffect_BtnClick : public StateEffectBase {
 public:
  Ref<engine::Button> Target;
  std::vector<StateGroupInfo_Active> GroupInfos;
  bool checkData = false;
  StateRelationType relationType = StateRelationType::And;

  std::int32_t CurIndex() override;
  std::vector<std::string> GetStateGroupInfo() override;
  void Check() override;
};

struct ColorInfo : InfoBase {
  hull::Color Color;
};
/// The graphic's colour of the state, or DefaultColor.
class StateEffect_Color : public StateEffectInfoBase<ColorInfo> {
 public:
  Ref<engine::Graphic> Graphic;
  hull::Color DefaultColor;
  void SetState(std::int32_t stateGroupIndex) override;
  void SetColor(const hull::Color& color);
};

struct FontSizeInfo : InfoBase {
  std::int32_t Type = 0;
  std::int32_t SizeValue = 0;
};
/// The label's font size of the state; unchanged for a state without an entry.
class StateEffect_FontSize : public StateEffectInfoBase<FontSizeInfo> {
 public:
  Ref<engine::Text> Text;
  void SetState(std::int32_t stateGroupIndex) override;
  void SetData(std::int32_t size);
};

struct GrayInfo : InfoBase {};
/// The image effect on in the states that have an entry, off in the others.
class StateEffect_ImageEffect : public StateEffectInfoBase<GrayInfo> {
 public:
  Ref<ImageEffectMono> Gray;
  void SetState(std::int32_t stateGroupIndex) override;
};

struct LanguageInfo : InfoBase {
  std::int32_t LanguageId = 0;
};
/// The label's game text of the state's id. It is not in the language registry: it follows a
/// switch when its group changes or LanguageChange is called.
class StateEffect_Language : public StateEffectInfoBase<LanguageInfo>, public ILanguageChange {
 public:
  Ref<engine::Text> _targetLabel;
  std::int32_t _languageId = 0;
  void SetState(std::int32_t stateGroupIndex) override;
  void LanguageChange() override;
  void SetLanguage(std::int32_t lan);
};

struct RTInfo : InfoBase {
  bool IsChangePos = false;
  Vector2 Pos{0};
  bool IsChangePivot = false;
  Vector2 Pivot{0.5f};
  bool IsChangeAnchors = false;
  Vector2 MinAnchor{0.5f};
  Vector2 MaxAnchor{0.5f};
  bool IsChangeSize = false;
  /// 0 the width only, 1 the height only, anything else both.
  std::int32_t ChangeSizeDir = 0;
  Vector2 Size{0};
  bool IsChangeScale = false;
  Vector3 Scale{1};
};
/// The rectangle's layout of the state, or DefaultInfo.
class StateEffect_RT : public StateEffectInfoBase<RTInfo> {
 public:
  Ref<engine::RectTransform> Target;
  RTInfo DefaultInfo;
  void SetState(std::int32_t stateGroupIndex) override;
  /// Applies the flagged parts: pivot, anchors, size, scale, then position.
  void SetInfo(const RTInfo& info);
};

struct SpriteInfo : InfoBase {
  std::string SpritePath;
  /// The path, in the current language's variant when `isLanguage`; an empty one logs an error.
  std::string GetSprite(const engine::GameObject& owner, bool isLanguage) const;
};
/// The image's address of the state; a state without an entry clears it with a warning. With
/// IsLanguage it is in the language registry from its start to its destruction.
class StateEffect_Sprite : public StateEffectInfoBase<SpriteInfo>, public ILanguageChange {
 public:
  Ref<ImageEX> Target;
  bool IsLanguage = false;
  void SetState(std::int32_t stateGroupIndex) override;
  void LanguageChange() override;
  void SetSprite(const std::string& path);

 protected:
  void Start() override;
  void OnDestroy() override;
};

struct TextInfo : InfoBase {
  std::int32_t LanguageID = 0;
};
/// The label's game text of the state's id, or the empty text.
class StateEffect_Text : public StateEffectInfoBase<TextInfo> {
 public:
  Ref<engine::Text> Target;
  void SetState(std::int32_t stateGroupIndex) override;
};

}  // namespace hull
