#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/ui/panels/UIBase.h"

namespace hull {

class ShakeCamera;

/// The numbered layer parents under the UI canvas, ordered so that larger numbers are in front.
class UIPanelLayerHelper {
 public:
  explicit UIPanelLayerHelper(Ref<engine::Transform> root) : Root(std::move(root)) {}

  Ref<engine::Transform> Root;

  /// The parent "[UI_n]" of layer n, made full-size and put in order on first use.
  Ref<engine::RectTransform> GetLayerParent(std::int32_t layer);
  /// Puts `panel` under its layer's parent, in front of the layer's other panels, filling it.
  void ShowPanel(std::int32_t layer, const Ref<engine::GameObject>& panel);
  /// Shakes the layer's parent by up to 5 units across and up for `count` cycles of `timer` seconds;
  /// it comes back to rest by itself.
  void ShakeLayer(std::int32_t layer, std::int32_t count, float timer);

 private:
  std::map<std::int32_t, WeakRef<engine::RectTransform>> _layerParent;
  std::map<std::int32_t, WeakRef<ShakeCamera>> _layerShake;
};

/// Marks a layer parent with its number; on wide screens the layer becomes a centred column of the
/// canvas scaler's reference width.
class UILayerInfo : public engine::Behaviour {
 public:
  std::int32_t Layer = 0;

 protected:
  void Awake() override;

 private:
  WeakRef<engine::RectTransform> _rectTransform;
};

/// Maps panel names to panel classes and child-name prefixes to control kinds.
class UICodeHelper {
 public:
  static constexpr const char* PanelTag = "Panel_";
  static constexpr const char* BtnTag = "Btn_";
  static constexpr const char* TextTag = "Text_";
  static constexpr const char* ImageTag = "Image_";
  static constexpr const char* TextInput = "Input_";
  static constexpr const char* Slider = "Slider_";
  static constexpr const char* ListTag = "List_";

  /// "Panel_StartPage" gives "UIStartPagePanel": every "Panel_" becomes "UI", and "Panel" follows.
  static std::string GetPanelName(const std::string& comName);
  /// The control class a child-name prefix stands for, or "".
  static std::string GetType(const std::string& name);
};

/// The one service through which panels are made, opened, closed, found, refreshed and disposed.
/// Panels are found by name; the class of "Panel_X" is UISystem.View.UIXPanel, asked of the game
/// code's hook first, then of the type registry. Panels made from the built-in resources are kept
/// for ever; others are disposed after more than 30 s of scaled time hidden. Main thread only.
class UIServices final : public SingletonEntity<UIServices>,
                         public IActiveEntity<>,
                         public IUpdateEntity,
                         public IShutDownEntity {
 public:
  using Values = std::vector<std::any>;

  UIServices() = default;

  /// The running service, or null; never makes one.
  static Ref<UIServices> Current();

  Ref<engine::Canvas> UICanvas;
  Vector2 OffsetMin{0, 0};
  Vector2 OffsetMax{0, 0};
  /// Called by a panel's normal close; may be unset.
  Delegate<void()> OnUIChangeComplete;
  Ref<UIPanelLayerHelper> LayerHelper;
  /// The game code's panel classes by full class name; may be unset.
  Delegate<const Type*(const std::string& fullName)> GetHotUITypes;

  /// Builds the UI root from "UI/UIRoot" of the built-in resources. Throws InvalidOperationError
  /// when the template is missing or has no canvas.
  void Active() override;
  void Update(float deltaTime, float unscaledDeltaTime) override;
  std::int32_t ShutDownType() const override { return 0; }
  void ShutDown() override;

  Ref<UIPanelBase> OpenPanelSync(const std::string& uiPanelName, const std::string& assetPath, std::int32_t uiLayer,
                                 std::int32_t aniType, const Values& values = {});
  Ref<UIPanelBase> OpenPanelAsync(const std::string& uiPanelName, const std::string& assetPath, std::int32_t uiLayer,
                                  std::int32_t aniType, const Values& values = {});
  Ref<UIPanelBase> OpenPanel(const std::string& uiPanelName, const std::string& assetPath, std::int32_t uiLayer,
                             std::int32_t aniType, bool async, const Values& values = {});
  /// Hands the open to the panel tree, which opens the panel with its missing ancestors.
  Ref<UIPanelBase> OpenPanelWithTree(const std::string& uiPanelName, std::int32_t uiLayer, std::int32_t aniType,
                                     const Values& values = {});

  Ref<UIPanelBase> GetUIPanel(const std::string& uiPanelName, bool isCreate);
  Ref<UIPanelBase> GetUIPanelBase(const std::string& uiPanelName);
  /// A new panel object of the name's class, or null with an error line.
  Ref<UIPanelBase> CreateUIPanelBase(const std::string& uiPanelName);
  void AddUIPanel(const Ref<UIPanelBase>& uiPanelBase);

  void ClosePanel(const std::string& panelName, CloseTypeCode closeTypeCode);
  void ClosePanel(CloseTypeCode closeTypeCode, const std::vector<std::string>& panelNames);
  void CloseAllPanel(CloseTypeCode closeTypeCode);
  void RefreshPanel();
  void RefreshPanel(const std::string& uiName);

  /// Any panel object held, open or hidden.
  bool TryGetOpenedPanel(const std::string& panelName, Ref<UIPanelBase>& uiPanelBase) const;
  bool TryGetOpeningPanel(const std::string& panelName, Ref<UIPanelBase>& uiPanelBase) const;
  bool IsPanelOpen(const std::string& panelName) const;
  bool IsPanelOpen(const std::vector<std::string>& panelNames) const;
  void GetAllOpenedPanel(std::vector<Ref<UIPanelBase>>& panel) const;
  /// The first open panel, in opening order, that is a T.
  template <class T>
  Ref<T> FindOpeningPanel() const {
    for (const auto& [name, panel] : _openingUIPanelDic)
      if (auto found = std::dynamic_pointer_cast<T>(panel)) return found;
    return nullptr;
  }
  template <class T>
  bool TryFindOpeningPanel(Ref<T>& panel) const {
    panel = FindOpeningPanel<T>();
    return panel != nullptr;
  }
  template <class T>
  bool TryGetOpeningPanel(Ref<T>& uiPanelBase) const {
    return TryFindOpeningPanel(uiPanelBase);
  }

  void RegisterOpenOneCall(const std::string& panel, const UIPanelOpenCloseDelegate& action);
  Multicast<void(const Ref<UIPanelBase>&)>& OnPanelOpened() { return _onPanelOpen; }
  Multicast<void(const Ref<UIPanelBase>&)>& OnPanelClosed() { return _onPanelClose; }

  /// Disposes every hidden panel now, but none whose close clip still runs.
  void DisposeAllClosePanel();

  void OnPanelOpen(const Ref<UIPanelBase>& uiPanelBase);
  void OnPanelClose(const std::string& panelName);

  void InterOpenPanel(const Ref<UIPanelBase>& panel, const std::string& assetPath, std::int32_t uiLayer,
                      std::int32_t aniType, bool async, const Values& values);
  void InterOpenPanel(const Ref<UIPanelBase>& panel, const Ref<engine::GameObject>& go, std::int32_t uiLayer,
                      std::int32_t aniType, const Values& values);
  void InterOpenPanel(const Ref<UIPanelBase>& panel, std::int32_t uiLayer, std::int32_t aniType, const Values& values);

  /// The vertical safe-area insets in canvas units: (OffsetMin, OffsetMax).
  static std::pair<Vector2, Vector2> GetSafeAreaOffsetMax(float scaleFactor);

 protected:
  void OnInit() override {}

 private:
  // Drops a hidden panel from the service and disposes it.
  void DisposePanel(const Ref<UIPanelBase>& panel);
  bool IsCurrent(const std::string& name, const Ref<void>& token) const;

  std::map<std::string, const Type*> _allUIType;
  OrderedMap<std::string, Ref<UIPanelBase>> _allUIDictionary;
  OrderedMap<std::string, Ref<UIPanelBase>> _openingUIPanelDic;
  OrderedMap<std::string, Ref<UIPanelBase>> _waitOpenPanel;
  Multicast<void(const Ref<UIPanelBase>&)> _onPanelOpen;
  Multicast<void(const Ref<UIPanelBase>&)> _onPanelClose;
  std::map<std::string, Multicast<void(const Ref<UIPanelBase>&)>> PanelOpenOneCall;
  std::vector<Ref<UIPanelBase>> _needDisposePanel;
  // The token of each name's current asynchronous request.
  std::map<std::string, Ref<void>> requests_;
  Ref<engine::GameObject> root_;
};

}  // namespace hull
