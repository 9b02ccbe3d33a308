#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/input/EventData.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/input/ExecuteEvents.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/panels/PanelComData.h"

namespace hull {

namespace engine {
class Image;
class InputField;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

class ButtonEx;
class ComStateGroup;
class ComStateGroupController;
class DropdownEX;
class ImageEX;
class ItemPresent;
class ItemPresent_Grid;
class ItemPresent_Loop;
class SliderEx;
class TextEx;
class UIPanelBase;
class UITreeObject;

/// Makes the item object of entry `index` in place of copying a presenter's default template.
using GetListItem = Delegate<Ref<engine::GameObject>(std::int32_t index)>;

/// How a panel is closed: at once without the close clip, normally, or by the panel tree.
enum class CloseTypeCode : std::int32_t { ShutDown = -1, NormalClose = 1, TreeClose = 2 };

/// Hears a panel open or close.
using UIPanelOpenCloseDelegate = Delegate<void(const Ref<UIPanelBase>& panel)>;

/// A view: code bound to one scene object, which finds its controls by child name through the
/// object's child table. Lookups of missing children log an error and give null; nothing throws.
/// The view refers to its object weakly: the scene (or the pool) owns it. Main thread only.
class UIBase : public Object, public std::enable_shared_from_this<UIBase> {
 public:
  bool IsInit() const { return isInit_; }
  Ref<engine::GameObject> UIGo() const { return uiGo_.lock(); }
  Ref<engine::RectTransform> RectTransform() const { return rectTransform_.lock(); }
  const Ref<hull::UIChildData>& UIChildData() const { return uiChildData_; }
  bool IsShowing() const { return isShowing_; }

  /// Binds the view to `go`: stores it, rebuilds its child table, finds its state groups, then
  /// OnGetAllComponent and OnInit.
  virtual void Init(const Ref<engine::GameObject>& go);
  virtual void SetUIGo(const Ref<engine::GameObject>& go);
  virtual void OnInit() {}
  virtual void OnGetAllComponent() {}
  virtual void OnRefresh(bool isOpen) { (void)isOpen; }
  virtual void OnUpdate() {}
  virtual void AddEvent() {}
  virtual void DelEvent() {}
  /// Sets the object's active state.
  virtual void ShowCom(bool isShow);
  virtual void OnDiepose() {}

  /// Unbinds: the object goes back to the scene-object pool, then OnDiepose.
  void Dispose();

  /// The state group of that name; null, with an error line, when the object has no controller.
  ComStateGroup* GetController(const std::string& name);

  Ref<engine::GameObject> GetOBJ(const std::string& childName);
  Ref<engine::RectTransform> GetRectTra(const std::string& childName);
  std::vector<Ref<engine::GameObject>> GetGroup(const std::string& childName);
  Ref<engine::Text> GetText(const std::string& childName);
  Ref<TextEx> GetTextEx(const std::string& childName);
  Ref<ImageEX> GetImageEX(const std::string& childName);
  Ref<engine::Image> GetImage(const std::string& childName);
  Ref<engine::InputField> GetInput(const std::string& childName);
  Ref<SliderEx> GetSliderEx(const std::string& childName);
  Ref<engine::Slider> GetSlider(const std::string& childName);
  Ref<engine::ScrollRect> GetScrollRect(const std::string& childName);
  Ref<DropdownEX> GetDropdownEX(const std::string& childName);
  Ref<ButtonEx> GetButtonEx(const std::string& childName);
  Ref<engine::Button> GetButton(const std::string& childName);
  /// The exported presenters, their callbacks installed; null when the child is missing.
  Ref<ItemPresent> GetItemPresent(const std::string& childName, RenderListItem onRenderCom);
  Ref<ItemPresent_Loop> GetItemPresent_Loop(const std::string& childName, RenderListItem onRenderCom,
                                            GetListItem getListItem);
  Ref<ItemPresent_Grid> GetItemPresent_Grid(const std::string& childName, RenderListItem onRenderCom,
                                            GetListItem getListItem);
  template <class T>
  Ref<T> GetChild(const std::string& childName) {
    return uiChildData_ ? uiChildData_->GetChild<T>(childName) : nullptr;
  }
  /// The view of class T bound to the exported object of that name.
  template <class T>
  Ref<T> GetCom(const std::string& childName);
  template <class T>
  std::vector<Ref<T>> GetGroup_MonoCom(const std::string& childName) {
    std::vector<Ref<T>> result;
    for (const auto& object : GetGroup(childName))
      result.push_back(engine::IsAlive(object) ? object->template GetComponent<T>() : nullptr);
    return result;
  }
  template <class T>
  std::vector<Ref<T>> GetGroup_UICom(const std::string& childName);

  Ref<ComStateGroupController> stateGroupController;

 protected:
  void SetIsInit(bool value) { isInit_ = value; }
  void SetIsShowing(bool value) { isShowing_ = value; }

 private:
  bool isInit_ = false;
  WeakRef<engine::GameObject> uiGo_;
  WeakRef<engine::RectTransform> rectTransform_;
  Ref<hull::UIChildData> uiChildData_;
  bool isShowing_ = false;
};

/// A sub-view inside a panel: shown while bound, and told when its object is enabled or disabled.
class UIComBase : public UIBase, public IEnableAndDisable {
 public:
  void Init(const Ref<engine::GameObject>& go) override;
  /// Sets the active state; showing refreshes (OnRefresh(true)), hiding runs OnDiepose.
  void ShowCom(bool isShow) override;
  void MonoEnable() override { AddEvent(); }
  void MonoDisable() override { DelEvent(); }
};

/// A panel, opened and closed through the panel service. Opening activates the object, runs
/// OnOpen, the first refresh and the one-shot open callback, then the "Open" clip, whose end
/// attaches the events. Closing detaches them and plays the "Close" clip (none for ShutDown),
/// whose end hides the object. A reopen during the close clip supersedes it: the old clip's end is
/// then ignored. Main thread only.
class UIPanelBase : public UIBase {
 public:
  std::string PanelName;
  /// The panel's node in the panel tree; set by the service.
  Ref<hull::UITreeObject> UITreeObject;
  bool IsOpening() const { return isOpening_; }
  bool IsCloseing() const { return isCloseing_; }
  bool IsNotDispose = false;
  /// Scaled seconds spent hidden, counted by the service.
  float CloseTime = 0;
  const UIPanelOpenCloseDelegate& OnUIPanelOpen() const { return onUIPanelOpen_; }
  void SetOnUIPanelOpen(UIPanelOpenCloseDelegate callback) { onUIPanelOpen_ = std::move(callback); }
  const UIPanelOpenCloseDelegate& OnUIPanelClose() const { return onUIPanelClose_; }
  void SetOnUIPanelClose(UIPanelOpenCloseDelegate callback) { onUIPanelClose_ = std::move(callback); }
  std::vector<Ref<engine::Button>> allCloseBtn;
  Ref<engine::Button> Btn_Help;
  static const std::vector<std::string>& allCloseBtnName();

  /// Names the object after the panel, binds it, and finds the close and help buttons.
  void Init(const Ref<engine::GameObject>& go) override;
  virtual void ShowEnd();
  virtual void OnSetValues(const std::vector<std::any>& values) { (void)values; }
  virtual void DoShowAnimation();
  virtual void DoHideAnimation();
  virtual void OnOpen() {}
  virtual void OnClose(CloseTypeCode closeTypeCode) { (void)closeTypeCode; }
  virtual void OnShowEnd() {}
  virtual void OnHideEnd() {}
  /// Default: OnRefresh(false).
  virtual void NewDay() { OnRefresh(false); }
  /// Default: ClosePanel(NormalClose).
  virtual void OnClickBtn_Close() { ClosePanel(CloseTypeCode::NormalClose); }
  virtual void OnClickBtn_Help() {}

  void SetValues(const std::vector<std::any>& values) { OnSetValues(values); }
  /// Nothing when already showing.
  void OpenPanel();
  /// OnRefresh(isOpen) while showing.
  void RefreshPanel(bool isOpen) {
    if (IsShowing()) OnRefresh(isOpen);
  }
  /// The service's per-frame call.
  void Update() { OnUpdate(); }
  /// Nothing when not showing.
  void ClosePanel(CloseTypeCode closeTypeCode);
  void HideEnd();
  /// Plays the open clip again.
  void Show() { DoShowAnimation(); }
  /// Hides without the close bookkeeping: at once for ShutDown, else through the close clip.
  void Hide(CloseTypeCode closeTypeCode);

 private:
  friend class UIServices;
  // Makes the ends of running clips stale.
  void ForgetAnimations() { ++generation_; }
  void CloseClicked() { OnClickBtn_Close(); }
  void HelpClicked() { OnClickBtn_Help(); }
  Delegate<void()> EndOf(void (UIPanelBase::*step)());
  void Attach(bool attach);

  bool isOpening_ = false;
  bool isCloseing_ = false;
  bool eventsAdded_ = false;
  // Each open or close starts a new animation generation; an end of an older one is ignored.
  std::uint64_t generation_ = 0;
  UIPanelOpenCloseDelegate onUIPanelOpen_;
  UIPanelOpenCloseDelegate onUIPanelClose_;
  Delegate<void()> closeListener_;
  Delegate<void()> helpListener_;
};

class UIHelper {
 public:
  /// A world point seen by the main camera, as a local point of `parent` under the UI canvas.
  static Vector2 WorldToUI(const Ref<engine::RectTransform>& parent, const Vector3& worldPos);
  /// The normalised scroll position that centres `target` in the view's viewport, within 0..1;
  /// the current position when the content doesn't exceed the viewport. `isForce` lays the
  /// content out first.
  static float GetScrollRectPro(const Ref<engine::ScrollRect>& sr, const Ref<engine::RectTransform>& target,
                                bool isForce);
  /// The world position of the rectangle's centre.
  static Vector3 Clear_Pivot_Offset(const Ref<engine::RectTransform>& rec);
  static Vector2 UICenterPos(const Ref<engine::RectTransform>& rectTransform);
  static Vector2 UILocalCenterPos(const Ref<engine::RectTransform>& rectTransform);
  /// Whether the pointer's last position lies in the rectangle on screen.
  static bool MouseInArea(const Ref<engine::RectTransform>& rectTransform);
  /// Passes a pointer event to the nearest handler of kind H below the object on top.
  template <class H>
  static void RaycastThrough(engine::PointerEventData& data, engine::ExecuteEvents::EventFunction<H> function) {
    auto top = data.pointerCurrentRaycast.gameObject ? data.pointerCurrentRaycast.gameObject : data.pointerDrag;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::Current().RaycastAll(data, hits);
    for (const auto& hit : hits) {
      if (!engine::IsAlive(hit.gameObject) || hit.gameObject == top) continue;
      auto handler = engine::ExecuteEvents::GetEventHandler<H>(hit.gameObject);
      if (handler && handler != top) {
        engine::ExecuteEvents::Execute<H>(handler, data, function);
        return;
      }
    }
  }
  /// The vertical safe-area insets in canvas units: (OffsetMin, OffsetMax).
  static std::pair<Vector2, Vector2> GetSafeAreaOffsetMax(float scaleFactor);

  /// The view bound to `go`: the one already bound, or a new T bound now (Init) and tied to the
  /// object by a UIBingMono. Null for a missing object, or when the bound view is no T.
  template <class T>
  static Ref<T> GetCom(const Ref<engine::GameObject>& go) {
    static_assert(std::is_base_of_v<UIBase, T>, "GetCom binds views");
    if (!engine::IsAlive(go)) return nullptr;
    if (auto bing = go->GetComponent<UIBingMono>()) return std::dynamic_pointer_cast<T>(bing->Data());
    auto view = MakeRef<T>();
    view->Init(go);
    go->AddComponent<UIBingMono>()->Init(view);
    return view;
  }
};

template <class T>
Ref<T> UIBase::GetCom(const std::string& childName) {
  return UIHelper::GetCom<T>(GetOBJ(childName));
}

template <class T>
std::vector<Ref<T>> UIBase::GetGroup_UICom(const std::string& childName) {
  std::vector<Ref<T>> result;
  for (const auto& object : GetGroup(childName)) result.push_back(UIHelper::GetCom<T>(object));
  return result;
}

}  // namespace hull
