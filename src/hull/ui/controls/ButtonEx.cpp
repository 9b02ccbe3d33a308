/*
 * Gives a button its press animation, click feedback and a material for each state. A state change
 * runs from DoStateTransition through ApplyCurrentState to _prepareChildGraphics, which asks
 * StateConf for the state's material and passes it to the collected graphics, or tells their
 * customisers about the state. Materials sit in a store shared by all buttons, keyed by the joined
 * keywords, and are made when the shader arrives. Until then the graphics are given null, and a
 * later state change picks the material up.
 */
#include "hull/ui/controls/ButtonEx.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/language/BridgeHotFix.h"

HULL_REGISTER_ENUM(hull::SelectionStateType, Normal, Pressed, Disabled);
HULL_REGISTER_TYPE(hull::BtnDataInfo::State) {
  type.Field("StateType", &hull::BtnDataInfo::State::StateType).Field("Effects", &hull::BtnDataInfo::State::Effects);
}
HULL_REGISTER_TYPE(hull::BtnDataInfo) {
  type.Field("StateDefines", &hull::BtnDataInfo::StateDefines).Field("IsValide", &hull::BtnDataInfo::IsValide);
}
HULL_REGISTER_TYPE(hull::ButtonEx) {
  using B = hull::ButtonEx;
  type.Base<hull::engine::Button>()
      .Field("VisualRoot", &B::VisualRoot)
      .Field("LabelText", &B::LabelText)
      .Field("IconImage", &B::IconImage)
      .Field("usePressScaleAnimation", &B::usePressScaleAnimation)
      .Field("PressScale", &B::PressScale)
      .Field("speed", &B::speed)
      .Field("ClickSoundId", &B::ClickSoundId)
      .Field("DisableClickSound", &B::DisableClickSound)
      .Field("StateConf", &B::StateConf)
      .Field("InvalidClickLangId", &B::InvalidClickLangId);
}

namespace hull {
namespace {

// Kept in Globals instead of in a button, so that buttons with the same keywords share one
// material and one shader source.
struct ButtonMaterials {
  std::map<std::string, Ref<engine::Material>> byCode;
  BtnDataInfo::ShaderSource source;
};

ButtonMaterials& Materials() {
  return Globals::Get<ButtonMaterials>();
}

std::vector<BtnDataInfo::State> DefaultStates() {
  BtnDataInfo::State normal, pressed, disabled;
  normal.StateType = SelectionStateType::Normal;
  pressed.StateType = SelectionStateType::Pressed;
  pressed.Effects = std::vector<std::string>{engine::kDarkKeyword};
  disabled.StateType = SelectionStateType::Disabled;
  disabled.Effects = std::vector<std::string>{engine::kGrayKeyword};
  return {normal, pressed, disabled};
}

}  // namespace

// The code is kept after the first read, so later edits to Effects do not change it. Order counts:
// gray then dark gives "GRAY_ONDARK_ON", while the reverse order gives another code and therefore
// a separate material.
const std::string& BtnDataInfo::State::SPCode() {
  if (!spCodeRead_) {
    spCodeRead_ = true;
    _spCode.clear();
    if (Effects) {
      for (const auto& effect : *Effects) _spCode += effect;
    }
  }
  return _spCode;
}

BtnDataInfo::BtnDataInfo() : StateDefines(DefaultStates()), IsValide(true) {
  Build();
}

BtnDataInfo::BtnDataInfo(std::vector<State> stateDefines) : StateDefines(std::move(stateDefines)), IsValide(true) {
  Build();
}

// Copies the definitions into a table by state, so it has to run again whenever StateDefines
// changes. If a state is defined twice, the later definition wins.
void BtnDataInfo::Build() {
  stateDict.clear();
  for (const State& state : StateDefines) stateDict.insert_or_assign(state.StateType, state);
}

void BtnDataInfo::MakeValid() {
  StateDefines = DefaultStates();
  IsValide = true;
  Build();
}

const std::vector<std::string>& BtnDataInfo::Effects() {
  static const std::vector<std::string> effects{engine::kGrayKeyword, engine::kDarkKeyword, engine::kOutlineKeyword};
  return effects;
}

// Hands out the shared map itself: a change made through this reference reaches every button.
std::map<std::string, Ref<engine::Material>>& BtnDataInfo::keywordMaterDict() {
  return Materials().byCode;
}

// Affects later cache misses only; materials already stored stay as they are.
void BtnDataInfo::SetShaderSource(ShaderSource source) {
  Materials().source = std::move(source);
}

void BtnDataInfo::GetShader(Delegate<void(Ref<engine::Shader>)> callback) {
  // Holds its own copy, so replacing the source during the call does not pull it away from under
  // the running one.
  const ShaderSource source = Materials().source;
  if (source) {
    source(std::move(callback));
    return;
  }
  engine::MainThread::Post([callback] { callback(engine::Shader::Find(kShaderAddress)); });
}

Ref<engine::Material> BtnDataInfo::GetCurrentMater(SelectionStateType state) {
  // A state that is not in the table keeps this default record and gets the material without
  // keywords.
  State record;
  if (auto found = stateDict.find(state); found != stateDict.end()) record = found->second;
  const std::string code = record.SPCode();
  if (auto found = keywordMaterDict().find(code); found != keywordMaterDict().end()) return found->second;
  const std::vector<std::string> effects = record.Effects.value_or(std::vector<std::string>{});
  // Captures code and effects by value and not the object, because the button or its configuration
  // may be gone by the time the shader arrives.
  GetShader([code, effects](Ref<engine::Shader> shader) {
    if (!shader) return;
    auto material = engine::Material::Create(shader);
    // Switches off all known keywords first, so that of these only the state's own end up enabled.
    for (const auto& keyword : BtnDataInfo::Effects()) material->DisableKeyword(keyword);
    for (const auto& keyword : effects) material->EnableKeyword(keyword);
    // Requests made before the shader arrives each create a material; the last one to finish stays
    // in the map.
    BtnDataInfo::keywordMaterDict().insert_or_assign(code, material);
  });
  return nullptr;
}

// The button.

std::optional<std::string> ButtonEx::Text() const {
  if (!engine::IsAlive(LabelText)) return std::nullopt;
  return LabelText->GetText();
}

void ButtonEx::SetText(const std::string& text) {
  if (engine::IsAlive(LabelText)) LabelText->SetText(text);
}

std::optional<std::string> ButtonEx::Icon() const {
  if (!engine::IsAlive(IconImage)) return std::nullopt;
  return IconImage->Url();
}

void ButtonEx::SetIcon(const std::string& address) {
  if (engine::IsAlive(IconImage)) IconImage->SetUrl(address);
}

void ButtonEx::Show(bool isShow) {
  GameObject()->SetActive(isShow);
}

// Dropping the list makes the next pass collect again, which is needed after graphics were added
// beneath the button. It also means customisers get OnSetMaterial again instead of
// OnButtonStateChange.
void ButtonEx::Refresh() {
  _childGraphices.reset();
  ApplyCurrentState();
}

void ButtonEx::ChangeStateConfig(BtnDataInfo newConfig) {
  StateConf = std::move(newConfig);
  Refresh();
}

// Must run before StateConf is used, as it fills a missing configuration with the defaults and
// replaces one marked as not valid. A valid one with no definitions at all is left alone, and its
// states then use no keywords.
void ButtonEx::_prepareMaterial() {
  if (!StateConf) {
    StateConf.emplace();
  } else if (!StateConf->IsValide) {
    StateConf->MakeValid();
  } else if (StateConf->stateDict.empty() && !StateConf->StateDefines.empty()) {
    StateConf->Build();  // read from an asset: the table follows the definitions
  }
}

void ButtonEx::_prepareChildGraphics(SelectionStateType state) {
  _lastSelectState = state;
  _prepareMaterial();
  auto material = StateConf->GetCurrentMater(state);
  // The first pass collects and hands out the material, to customisers through OnSetMaterial.
  // Later passes reuse the list: plain graphics get the new material, customisers only the state.
  if (!_childGraphices) {
    _childGraphices.emplace();
    for (const auto& graphic : GetComponentsInChildren<engine::Graphic>(true)) {
      Collected entry;
      if (auto customer = graphic->GetComponent<IStateCustomer>()) {
        // The raw pointer does not keep the customiser alive, so the weak reference stored next to
        // it must be checked before each use.
        entry.customer = customer.get();
        entry.customerComponent = std::dynamic_pointer_cast<engine::Component>(customer);
        _childGraphices->push_back(entry);
        customer->OnSetMaterial(material, *graphic);
      } else {
        entry.graphic = graphic;
        _childGraphices->push_back(entry);
        graphic->SetMaterial(material);
      }
    }
    return;
  }
  const auto entries = *_childGraphices;  // a customer may refresh the button
  for (const auto& entry : entries) {
    if (entry.customer) {
      if (engine::IsAlive(entry.customerComponent.lock())) entry.customer->OnButtonStateChange(state);
    } else if (auto graphic = entry.graphic.lock(); engine::IsAlive(graphic)) {
      graphic->SetMaterial(material);
    }
  }
}

void ButtonEx::ApplyCurrentState() {
  switch (CurrentSelectionState()) {
    case SelectionState::Highlighted:
      // Keeps the look of the state applied last.
      return;
    case SelectionState::Selected:
    case SelectionState::Normal:
      return _prepareChildGraphics(SelectionStateType::Normal);
    case SelectionState::Pressed:
      return _prepareChildGraphics(SelectionStateType::Pressed);
    case SelectionState::Disabled:
      return _prepareChildGraphics(SelectionStateType::Disabled);
  }
}

void ButtonEx::Start() {
  engine::Button::Start();
  ApplyCurrentState();
}

void ButtonEx::DoStateTransition(SelectionState state, bool instant) {
  // The base class goes first; the materials are then chosen from CurrentSelectionState and
  // swapped at once, whatever `instant` says.
  engine::Button::DoStateTransition(state, instant);
  ApplyCurrentState();
}

void ButtonEx::ScaleTo(float scale) {
  if (!usePressScaleAnimation || !engine::IsAlive(VisualRoot)) return;
  // Two running tweens would both write the scale, so the old one has to stop first.
  if (_currentAni) _currentAni->Kill();
  // The tween's functions hold the transform weakly, so a running animation does not keep it
  // alive; once it is gone, reads give 1 and writes are dropped.
  WeakRef<engine::Transform> root = VisualRoot;
  _currentAni = engine::Tweens::To(
      [root]() -> Vector3 {
        auto transform = root.lock();
        return engine::IsAlive(transform) ? transform->LocalScale() : Vector3(1);
      },
      [root](Vector3 value) {
        if (auto transform = root.lock(); engine::IsAlive(transform)) transform->SetLocalScale(value);
      },
      Vector3(scale), speed);
  // With a speed instead of a fixed duration, a release halfway through the press has a shorter
  // way back and takes less time.
  _currentAni->SetSpeedBased().SetLink(GameObject());
}

void ButtonEx::OnPointerDown(engine::PointerEventData& eventData) {
  engine::Button::OnPointerDown(eventData);
  // With the button's own flag off there is neither sound nor press scale.
  if (!interactable_) return;
  if (!DisableClickSound) {
    const auto sound = BridgeHotFix::Play2DSound();
    sound.InvokeIfAny(ClickSoundId);
  }
  ScaleTo(PressScale);
}

void ButtonEx::OnPointerUp(engine::PointerEventData& eventData) {
  engine::Button::OnPointerUp(eventData);
  ScaleTo(1);  // also when the button was switched off while held, so it never stays pressed in
}

void ButtonEx::OnPointerClick(engine::PointerEventData& eventData) {
  const bool interactable = interactable_;  // read before the click's handlers can change it
  engine::Button::OnPointerClick(eventData);
  if (interactable) return;
  // Calls a copy, so handlers can subscribe or unsubscribe without changing the list being run.
  const auto invalid = OnInvalidClick;
  invalid.InvokeIfAny();
  // OnInvalidClick fires regardless of the tip, which also needs an id above 0, a language source
  // and a bound ShowTip. With the default id of 0 no tip appears.
  if (InvalidClickLangId > 0 && BridgeHotFix::GetLanguage() && !BridgeHotFix::ShowTip().Empty()) {
    const std::string tip = BridgeHotFix::LanguageOf(InvalidClickLangId);
    const auto show = BridgeHotFix::ShowTip();
    show(tip);
  }
}

void ButtonEx::OnDestroy() {
  // Stops the animation before the base class tears the button down.
  if (_currentAni) _currentAni->Kill();
  engine::Button::OnDestroy();
}

}  // namespace hull
