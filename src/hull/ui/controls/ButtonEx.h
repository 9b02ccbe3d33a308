#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/graphics/Material.h"

namespace hull::engine {
class Text;
}

namespace hull {

class ImageEX;

/// The button states passed to the graphics under a button (the toolkit's numbers); highlighted is
/// never passed on and selected is passed on as Normal.
enum class SelectionStateType : std::int32_t { Normal = 0, Pressed = 2, Disabled = 4 };

/// A graphic's own reaction to its button's state, in place of the state material.
class IStateCustomer {
 public:
  virtual ~IStateCustomer() = default;
  virtual void OnButtonStateChange(SelectionStateType state) = 0;
  virtual void OnSetMaterial(const Ref<engine::Material>& mater, engine::Graphic& graph) = 0;
  /// The scene object it sits on.
  virtual Ref<engine::GameObject> StateObject() const = 0;
};

/// The shader keywords of each button state, and the materials made from them, shared by every
/// button: one material per keyword code, made from the UI shader once it has arrived.
class BtnDataInfo {
 public:
  struct State {
    SelectionStateType StateType = SelectionStateType::Normal;
    /// Keywords switched on in this state; absent or empty means none.
    std::optional<std::vector<std::string>> Effects;
    std::string _spCode;
    bool spCodeRead_ = false;

    /// The keywords joined in order without separator; computed on the first read.
    const std::string& SPCode();
    const std::string& GetSpeicalCode() { return SPCode(); }
  };

  /// The address of the UI shader.
  static constexpr const char* kShaderAddress = "Assets/BundleRes/Shader/UIShaders/UI_SuperDefault.shader";

  /// The default set: Normal with no keywords, Pressed "DARK_ON", Disabled "GRAY_ON".
  BtnDataInfo();
  explicit BtnDataInfo(std::vector<State> stateDefines);

  std::vector<State> StateDefines;
  bool IsValide = false;

  /// Replaces the definitions with the default set.
  void MakeValid();
  /// The cached material of the state's keywords; on a miss it asks for the shader and gives null
  /// (the material serves from the next request after the shader has arrived).
  Ref<engine::Material> GetCurrentMater(SelectionStateType state);
  /// Asks for the UI shader; `callback` gets it in a later frame.
  void GetShader(Delegate<void(Ref<engine::Shader>)> callback);

  /// Every keyword the UI shader knows, in order.
  static const std::vector<std::string>& Effects();
  /// The materials by keyword code; never emptied while the engine runs.
  static std::map<std::string, Ref<engine::Material>>& keywordMaterDict();
  /// Where the shader comes from: given a callback, hands it the shader in a later frame. The
  /// default finds the engine's shader by the address on the next frame; the resource service
  /// replaces it.
  using ShaderSource = Delegate<void(Delegate<void(Ref<engine::Shader>)> callback)>;
  static void SetShaderSource(ShaderSource source);

  void Build();
  std::map<SelectionStateType, State> stateDict;
};

/// The shell's button: a press-scale of VisualRoot, a click sound through BridgeHotFix, a tip and
/// OnInvalidClick for clicks while its own interactable flag is off, and per-state materials for
/// every graphic beneath it (or their state customisers). It collects its graphics on the first
/// state it applies and keeps them until Refresh.
class ButtonEx : public engine::Button {
 public:
  Ref<engine::Transform> VisualRoot;
  Ref<engine::Text> LabelText;
  Ref<ImageEX> IconImage;
  bool usePressScaleAnimation = true;
  float PressScale = 0.98f;
  /// Scale units per second.
  float speed = 2;
  std::int32_t ClickSoundId = 20003;
  bool DisableClickSound = false;
  Ref<engine::Tween> _currentAni;
  Multicast<void()> OnInvalidClick;
  std::optional<BtnDataInfo> StateConf;
  SelectionStateType _lastSelectState = SelectionStateType::Normal;
  std::int32_t InvalidClickLangId = 0;

  /// The label's text; nothing without a label (and writes are ignored).
  std::optional<std::string> Text() const;
  void SetText(const std::string& text);
  /// The icon's address; nothing without an icon.
  std::optional<std::string> Icon() const;
  void SetIcon(const std::string& address);
  void Show(bool isShow);
  /// Collects the graphics again and applies the current state.
  void Refresh();
  void ChangeStateConfig(BtnDataInfo newConfig);
  void _prepareMaterial();
  void _prepareChildGraphics(SelectionStateType state);

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void DoStateTransition(SelectionState state, bool instant) override;
  void OnDestroy() override;

 private:
  struct Collected {
    WeakRef<engine::Graphic> graphic;
    IStateCustomer* customer = nullptr;
    WeakRef<engine::Component> customerComponent;  // the customer while it lives
  };
  void ApplyCurrentState();
  void ScaleTo(float scale);

  std::optional<std::vector<Collected>> _childGraphices;
};

}  // namespace hull
