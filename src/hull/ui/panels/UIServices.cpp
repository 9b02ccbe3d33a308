/*
 * Opens, shows, closes and disposes UI panels by name. An open request finds or makes the panel,
 * gets its game object from the pool or the built-in resources, puts it under a numbered layer
 * parent and records it as open. An asynchronous request waits in _waitOpenPanel until its object
 * arrives. Held, open and waiting panels sit in three dictionaries that share the panel name as
 * key. Active has to run before a panel is opened, because opening goes through LayerHelper.
 * Update ages hidden panels and disposes those left closed too long.
 */
#include "hull/ui/panels/UIServices.h"

#include <cmath>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/log/LogHelper.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/resources/objects/GOObjectPoolServices.h"
#include "hull/ui/components/ShakeCamera.h"
#include "hull/ui/controls/DropdownEX.h"
#include "hull/ui/panels/CusCanvasScaler.h"
#include "hull/ui/panels/ResourceSeams.h"
#include "hull/ui/tree/UITreeHelper.h"

HULL_REGISTER_TYPE(hull::UILayerInfo) {
  type.Base<hull::engine::Behaviour>().Field("Layer", &hull::UILayerInfo::Layer);
}

namespace hull {

namespace {
bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.starts_with(prefix);
}
}  // namespace

// Names.

std::string UICodeHelper::GetPanelName(const std::string& comName) {
  // Scans left to right and replaces the tag wherever it occurs, not just at the start:
  // "Panel_A_Panel_B" gives "UIA_UIBPanel". A name without the tag only gains the suffix, so "Foo"
  // gives "FooPanel".
  std::string result;
  const std::string tag = PanelTag;
  for (std::size_t at = 0; at < comName.size();) {
    if (comName.compare(at, tag.size(), tag) == 0) {
      result += "UI";
      at += tag.size();
    } else {
      result += comName[at++];
    }
  }
  return result + "Panel";
}

// The prefix must stand at the very start and match in case: "Btn_Close" gives "ButtonEx",
// "MyBtn_Close" gives "". ListTag isn't tested here, so a "List_" name gives "" too.
std::string UICodeHelper::GetType(const std::string& name) {
  if (StartsWith(name, BtnTag)) return "ButtonEx";
  if (StartsWith(name, TextTag)) return "Text";
  if (StartsWith(name, ImageTag)) return "Image";
  if (StartsWith(name, TextInput)) return "InputField";
  if (StartsWith(name, Slider)) return "Slider";
  return "";
}

// Layers.

void UIPanelLayerHelper::ShakeLayer(std::int32_t layer, std::int32_t count, float timer) {
  // Indexing adds an empty weak reference for a new layer, so a layer never shaken and one whose
  // component was destroyed both take the branch below.
  Ref<ShakeCamera> shake = _layerShake[layer].lock();
  if (!engine::IsAlive(shake)) {
    shake = GetLayerParent(layer)->GameObject()->AddComponent<ShakeCamera>();
    // Off until set up, so that the first shake starts with the layer's amplitude.
    shake->SetEnabled(false);
    shake->positionShake = Vector3(5, 5, 0);
    _layerShake[layer] = shake;
  }
  // Count and time are written before enabling, so the shake starts with this call's values and
  // not those of the last one.
  shake->cycleCount = count;
  shake->cycleTime = timer;
  shake->SetEnabled(true);
}

Ref<engine::RectTransform> UIPanelLayerHelper::GetLayerParent(std::int32_t layer) {
  if (auto found = _layerParent.find(layer); found != _layerParent.end()) {
    // The cache holds weak references: when the layer object has been destroyed, the code falls
    // through, builds a new parent and overwrites the entry at the end.
    if (auto parent = found->second.lock(); engine::IsAlive(parent)) return parent;
  }
  auto object = engine::GameObject::Create(Format("[UI_{0}]", layer));
  object->Transform()->SetParent(Root, false);
  auto rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition3D({0, 0, 0});
  object->Transform()->SetLocalScale({1, 1, 1});
  // The parent and the RectTransform must be in place before this: UILayerInfo::Awake looks up its
  // own rect and a canvas above it, and may replace the full-stretch anchors with a centred
  // column.
  auto info = object->AddComponent<UILayerInfo>();
  info->Layer = layer;
  // Inserts the new parent before the first sibling with a larger number: with layers 1, 3 and 5
  // present, layer 4 takes index 2, in front of 3 and behind 5. Children without UILayerInfo are
  // passed over, and the new object can't match itself because its number is equal, not larger. If
  // no number is larger, the order stays as it is.
  for (std::int32_t index = 0; index < Root->ChildCount(); ++index) {
    auto child = Root->GetChild(index);
    auto other = child->GameObject()->GetComponent<UILayerInfo>();
    if (other && other->Layer > layer) {
      object->Transform()->SetSiblingIndex(index);
      break;
    }
  }
  _layerParent[layer] = rect;
  return rect;
}

void UIPanelLayerHelper::ShowPanel(std::int32_t layer, const Ref<engine::GameObject>& panel) {
  if (!engine::IsAlive(panel)) return;
  auto parent = GetLayerParent(layer)->Transform();
  auto transform = panel->Transform();
  // Only a panel that is new to this layer is reparented; one reopened on the same layer keeps its
  // parent and scale, but is still moved to the front and has its size and position reset below.
  if (transform->Parent() != parent) {
    transform->SetParent(parent, false);
    transform->SetLocalScale({1, 1, 1});
  }
  transform->SetAsLastSibling();
  if (auto rect = panel->GetComponent<engine::RectTransform>()) {
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition3D({0, 0, 0});
  }
}

void UILayerInfo::Awake() {
  auto rect = GetComponent<engine::RectTransform>();
  _rectTransform = rect;
  if (!rect) return;
  auto canvas = GetComponentInParent<engine::Canvas>();
  auto scaler = canvas ? canvas->GetComponent<CusCanvasScaler>() : nullptr;
  const Vector2 size = canvas ? canvas->RenderingDisplaySize() : Vector2(0, 0);
  // Compares height over width with the scaler's limit. With a limit of 1.5, a 1600 x 1200 display
  // gives 0.75 and gets the column, while 1000 x 2000 gives 2 and is stretched. The test of size.x
  // comes first to keep the division from a zero width; without a canvas or scaler the layer is
  // stretched as well.
  if (scaler && size.x > 0 && scaler->MinResolution > size.y / size.x) {
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetSizeDelta({scaler->referenceResolution().x, 0});
    rect->SetAnchoredPosition({0, 0});
  } else {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition3D({0, 0, 0});
  }
}

// The service.

Ref<UIServices> UIServices::Current() {
  auto& slot = Globals::Get<detail::SingletonSlot<UIServices>>();
  // An instance whose Identify() is 0 counts as absent, so callers must be ready for null even
  // when the slot is filled.
  return slot.instance && slot.instance->Identify() != 0 ? slot.instance : nullptr;
}

void UIServices::Active() {
  auto prefab = engine::Resources::Load<engine::GameObject>("UI/UIRoot");
  if (!prefab) throw InvalidOperationError("The UI root \"UI/UIRoot\" is missing from the built-in resources.");
  root_ = engine::Instantiate(prefab);
  engine::DontDestroyOnLoad(root_);
  if (root_->Transform()->ChildCount() == 0) throw InvalidOperationError("The UI root has no canvas object.");
  auto canvasObject = root_->Transform()->GetChild(0)->GameObject();
  UICanvas = canvasObject->GetComponent<engine::Canvas>();
  if (!UICanvas) throw InvalidOperationError("The UI root's first child carries no canvas.");
  // Layer parents hang directly under the canvas object, so the canvas must be found first; its
  // scale factor is also needed for the offsets below.
  LayerHelper = MakeRef<UIPanelLayerHelper>(canvasObject->Transform());
  std::tie(OffsetMin, OffsetMax) = GetSafeAreaOffsetMax(UICanvas->ScaleFactor());
  // The callback outlives this call, so it holds the service weakly and doesn't keep it alive.
  // Once the service is gone the offset reads as (0, 0). It reads OffsetMax at call time, so later
  // changes to the field are seen.
  WeakRef<UIServices> weak = std::static_pointer_cast<UIServices>(shared_from_this());
  SafeAreaFix::SetOffsetMaxSource([weak](const engine::GameObject&) {
    auto self = weak.lock();
    return self ? self->OffsetMax : Vector2(0, 0);
  });
  InstallResourceSeams();
}

std::pair<Vector2, Vector2> UIServices::GetSafeAreaOffsetMax(float scaleFactor) {
  auto& device = engine::Device::Current();
  const engine::ScreenRect safe = device.SafeArea();
  const float height = static_cast<float>(device.ScreenHeight());
  const float width = static_cast<float>(device.ScreenWidth());
  // A safe area as large as the screen, to within 0.001, needs no insets.
  if (std::abs(height - safe.height) <= 0.001f && std::abs(width - safe.width) <= 0.001f) return {{0, 0}, {0, 0}};
  // The negated test also catches NaN, which a plain "<= 0" would let through to the division.
  if (!(scaleFactor > 0)) scaleFactor = 1;
  // Only y is filled; x stays 0. With a height of 2000, a safe area of height 1900 at y 40 and
  // scale 2, OffsetMin is (0, 20) and OffsetMax is (0, -30): 40 / 2 at one edge, and the remaining
  // 60 / 2, negated, at the other.
  return {{0, safe.y / scaleFactor}, {0, -(height - safe.height - safe.y) / scaleFactor}};
}

void UIServices::Update(float deltaTime, float unscaledDeltaTime) {
  (void)unscaledDeltaTime;
  // Runs in two passes, first disposal and then updates. Panels to dispose are gathered before the
  // first is disposed, because DisposePanel erases from the dictionary being walked here.
  _needDisposePanel.clear();
  for (const auto& [name, panel] : _allUIDictionary) {
    if (panel->IsShowing() || panel->IsNotDispose || _waitOpenPanel.contains(name)) continue;
    // CloseTime adds up only while the panel is hidden, and OnPanelClose sets it back to 0. A
    // total of exactly 30 still keeps the panel.
    panel->CloseTime += deltaTime;
    if (panel->CloseTime > 30) _needDisposePanel.push_back(panel);
  }
  // The list moves to a local, so a Dispose that calls back into DisposeAllClosePanel can't change
  // the vector being walked.
  auto disposing = std::move(_needDisposePanel);
  _needDisposePanel.clear();
  for (const auto& panel : disposing) DisposePanel(panel);

  std::vector<Ref<UIPanelBase>> open;
  open.reserve(_openingUIPanelDic.size());
  for (const auto& [name, panel] : _openingUIPanelDic) open.push_back(panel);
  // Works on a copy because a panel's Update may open or close panels. The lookup skips a panel
  // that an earlier one has closed in this same frame, or whose name now belongs to another
  // object.
  for (const auto& panel : open) {
    auto found = _openingUIPanelDic.find(panel->PanelName);
    if (found != _openingUIPanelDic.end() && found->second == panel) panel->Update();
  }
}

// The caller must hold its own reference to the panel, as the erase drops the dictionary's. The
// name is freed before HideEnd and Dispose run, so a request for it from within them makes a new
// panel. The identity test keeps a different panel stored under the same name.
void UIServices::DisposePanel(const Ref<UIPanelBase>& panel) {
  auto found = _allUIDictionary.find(panel->PanelName);
  if (found != _allUIDictionary.end() && found->second == panel) _allUIDictionary.erase(found);
  if (panel->IsCloseing()) panel->HideEnd();  // its close clip never ended: finish the close first
  panel->ForgetAnimations();
  panel->Dispose();
}

void UIServices::DisposeAllClosePanel() {
  _needDisposePanel.clear();
  for (const auto& [name, panel] : _allUIDictionary) {
    // Unlike the timed pass in Update, this leaves a running close alone. Panels marked
    // IsNotDispose, or waiting for their object, are skipped here too.
    if (panel->IsShowing() || panel->IsCloseing() || panel->IsNotDispose || _waitOpenPanel.contains(name)) continue;
    _needDisposePanel.push_back(panel);
  }
  auto disposing = std::move(_needDisposePanel);
  _needDisposePanel.clear();
  for (const auto& panel : disposing) DisposePanel(panel);
}

void UIServices::ShutDown() {
  // Objects still on their way go back to the pool when they arrive.
  _waitOpenPanel.clear();
  requests_.clear();
  CloseAllPanel(CloseTypeCode::ShutDown);
  // Cleared after the closing, so one-time calls registered by close listeners are dropped as
  // well.
  PanelOpenOneCall.clear();
}

// Creation.

Ref<UIPanelBase> UIServices::GetUIPanel(const std::string& uiPanelName, bool isCreate) {
  if (auto found = _allUIDictionary.find(uiPanelName); found != _allUIDictionary.end()) return found->second;
  return isCreate ? GetUIPanelBase(uiPanelName) : nullptr;
}

Ref<UIPanelBase> UIServices::GetUIPanelBase(const std::string& uiPanelName) {
  auto panel = CreateUIPanelBase(uiPanelName);
  if (panel) {
    AddUIPanel(panel);
  } else {
    LogHelper::LogError("CreateUIPanelBase " + uiPanelName + " " + UICodeHelper::GetPanelName(uiPanelName) + " failed");
  }
  return panel;
}

Ref<UIPanelBase> UIServices::CreateUIPanelBase(const std::string& uiPanelName) {
  const std::string fullName = "UISystem.View." + UICodeHelper::GetPanelName(uiPanelName);
  const Type* type = nullptr;
  if (auto cached = _allUIType.find(fullName); cached != _allUIType.end()) {
    type = cached->second;
  } else {
    // The hook is copied before the call, so it stays valid if the called code replaces
    // GetHotUITypes. The registry is asked only when the hook is unset or returns null.
    if (GetHotUITypes) {
      auto hook = GetHotUITypes;
      type = hook(fullName);
    }
    if (!type) type = Type::Find(fullName);
    // A failed lookup is stored too, as null, so the hook and the registry are asked once per
    // class name.
    _allUIType[fullName] = type;
  }
  Ref<UIPanelBase> panel;
  if (type && type->CanCreate() && type->IsAssignableTo(Type::Of<UIPanelBase>()))
    panel = std::dynamic_pointer_cast<UIPanelBase>(type->CreateInstance());
  if (!panel) {
    engine::Log::Error("转换错误\n" + fullName);
    return nullptr;
  }
  panel->PanelName = uiPanelName;
  return panel;
}

void UIServices::AddUIPanel(const Ref<UIPanelBase>& uiPanelBase) {
  if (!uiPanelBase) throw NullError("uiPanelBase");
  Ref<UITreeObject> node;
  // The tree node is attached here, so a panel whose name isn't in the tree at this moment keeps
  // none from this call.
  if (auto tree = UITreeHelper::Existing(); tree && tree->TryGetTreeObject(uiPanelBase->PanelName, node))
    uiPanelBase->UITreeObject = node;
  // The first panel stored under a name stays; a second one with that name isn't stored.
  if (!_allUIDictionary.contains(uiPanelBase->PanelName))
    _allUIDictionary.insert_or_assign(uiPanelBase->PanelName, uiPanelBase);
}

// Opening.

bool UIServices::IsCurrent(const std::string& name, const Ref<void>& token) const {
  // Compares tokens by identity. After open, close and open again for one name, the first arrival
  // carries the old token and is refused, though the name is waiting again.
  auto request = requests_.find(name);
  return request != requests_.end() && request->second == token && _waitOpenPanel.contains(name);
}

Ref<UIPanelBase> UIServices::OpenPanelSync(const std::string& uiPanelName, const std::string& assetPath,
                                           std::int32_t uiLayer, std::int32_t aniType, const Values& values) {
  return OpenPanel(uiPanelName, assetPath, uiLayer, aniType, false, values);
}

Ref<UIPanelBase> UIServices::OpenPanelAsync(const std::string& uiPanelName, const std::string& assetPath,
                                            std::int32_t uiLayer, std::int32_t aniType, const Values& values) {
  return OpenPanel(uiPanelName, assetPath, uiLayer, aniType, true, values);
}

Ref<UIPanelBase> UIServices::OpenPanel(const std::string& uiPanelName, const std::string& assetPath,
                                       std::int32_t uiLayer, std::int32_t aniType, bool async, const Values& values) {
  // Null comes back only when the panel object can't be made. A returned panel may still be
  // waiting for its game object, or have failed to get one, so it isn't proof that the panel is
  // showing.
  auto panel = GetUIPanel(uiPanelName, true);
  if (panel) InterOpenPanel(panel, assetPath, uiLayer, aniType, async, values);
  return panel;
}

Ref<UIPanelBase> UIServices::OpenPanelWithTree(const std::string& uiPanelName, std::int32_t uiLayer,
                                               std::int32_t aniType, const Values& values) {
  auto panel = GetUIPanel(uiPanelName, true);
  // The panel object is made first, so the tree isn't asked to open a name that has no usable
  // class.
  if (panel) UITreeHelper::Instance()->CheckTree(uiPanelName, uiLayer, aniType, values);
  return panel;
}

void UIServices::InterOpenPanel(const Ref<UIPanelBase>& panel, const std::string& assetPath, std::int32_t uiLayer,
                                std::int32_t aniType, bool async, const Values& values) {
  if (!panel) throw NullError("panel");
  // A panel already showing only takes the new values; its layer and its place among its siblings
  // don't change.
  if (panel->IsShowing()) {
    panel->SetValues(values);
    return;
  }
  // A panel that already has its game object is shown again with it, and assetPath goes unused.
  if (panel->IsInit()) {
    InterOpenPanel(panel, uiLayer, aniType, values);
    return;
  }
  const std::string name = panel->PanelName;
  // The request already on its way stands, with its own layer and values; those of this call are
  // dropped.
  if (_waitOpenPanel.contains(name)) return;
  if (async) {
    // The arrival belongs to this request only: a later request of the name, or none, sends it back.
    const Ref<void> token = MakeRef<int>(0);
    // Token and waiting entry must both be stored before Spawn, since IsCurrent needs them even if
    // the callback runs at once.
    requests_[name] = token;
    _waitOpenPanel.insert_or_assign(name, panel);
    WeakRef<UIServices> weak = std::static_pointer_cast<UIServices>(shared_from_this());
    GOObjectPoolServices::Instance()->Spawn(
        assetPath, [weak, name, token, uiLayer, aniType, values](const Ref<engine::GameObject>& go) {
          auto self = weak.lock();
          if (!self || !self->IsCurrent(name, token)) {
            if (engine::IsAlive(go)) GOObjectPoolServices::Instance()->CancelOrUpSpawn(go, 0);
            return;
          }
          // IsCurrent has just confirmed the entry, so the iterator is valid. The panel is copied
          // out and the request cleared before opening, so code run by the opening no longer sees
          // the name as waiting.
          auto found = self->_waitOpenPanel.find(name);
          auto waitingPanel = found->second;
          self->_waitOpenPanel.erase(found);
          self->requests_.erase(name);
          if (!engine::IsAlive(go)) return;  // nothing to show: the panel stays closed
          self->InterOpenPanel(waitingPanel, go, uiLayer, aniType, values);
        });
    return;
  }
  Ref<engine::GameObject> go;
  // The path decides the source: "Assets/UI/Home.prefab" comes from the pool, "UI/Home" from the
  // built-in resources.
  const bool pooled = StartsWith(assetPath, "Assets");
  if (pooled) {
    go = GOObjectPoolServices::Instance()->SpawnSync(assetPath);
  } else if (auto prefab = engine::Resources::Load<engine::GameObject>(assetPath)) {
    // Made under its layer, so that it joins the UI root's scene before its first hook.
    go = engine::Instantiate(prefab, LayerHelper->GetLayerParent(uiLayer)->Transform());
  }
  // Panels from the built-in resources are exempt from both disposal passes.
  panel->IsNotDispose = !pooled;
  if (!engine::IsAlive(go)) {
    engine::Log::Error("The panel " + name + " has no object: \"" + assetPath + "\" can't be made.");
    return;
  }
  InterOpenPanel(panel, go, uiLayer, aniType, values);
}

void UIServices::InterOpenPanel(const Ref<UIPanelBase>& panel, const Ref<engine::GameObject>& go, std::int32_t uiLayer,
                                std::int32_t aniType, const Values& values) {
  // Init comes first because the shared last step reads the panel's object through UIGo().
  panel->Init(go);
  InterOpenPanel(panel, uiLayer, aniType, values);
}

void UIServices::InterOpenPanel(const Ref<UIPanelBase>& panel, std::int32_t uiLayer, std::int32_t aniType,
                                const Values& values) {
  (void)aniType;
  LayerHelper->ShowPanel(uiLayer, panel->UIGo());
  // Values go in before OpenPanel, so the opening can use them. The panel is recorded as open only
  // if it is showing afterwards; one that closed itself while opening isn't announced.
  panel->SetValues(values);
  panel->OpenPanel();
  if (panel->IsShowing()) OnPanelOpen(panel);
}

void UIServices::OnPanelOpen(const Ref<UIPanelBase>& uiPanelBase) {
  // A name already recorded fires nothing, so listeners run once per opening.
  if (_openingUIPanelDic.contains(uiPanelBase->PanelName)) return;
  _openingUIPanelDic.insert_or_assign(uiPanelBase->PanelName, uiPanelBase);
  // Calls a copy, so a listener may subscribe or unsubscribe while it runs.
  if (auto listeners = _onPanelOpen) listeners(uiPanelBase);
  if (auto found = PanelOpenOneCall.find(uiPanelBase->PanelName); found != PanelOpenOneCall.end()) {
    // Taken out of the map before the call, so a callback that registers again for this name is
    // kept for the next opening.
    auto once = std::move(found->second);
    PanelOpenOneCall.erase(found);
    if (once) once(uiPanelBase);
  }
}

// Closing.

void UIServices::ClosePanel(const std::string& panelName, CloseTypeCode closeTypeCode) {
  if (auto found = _openingUIPanelDic.find(panelName); found != _openingUIPanelDic.end()) {
    // The copy keeps the panel alive if closing it removes the dictionary entry. A panel recorded
    // as open but no longer showing falls through to the waiting check.
    auto panel = found->second;
    if (panel->IsShowing()) {
      panel->ClosePanel(closeTypeCode);
      return;
    }
  }
  if (auto found = _waitOpenPanel.find(panelName); found != _waitOpenPanel.end()) {
    _waitOpenPanel.erase(found);  // the object goes back to the pool when it arrives
    requests_.erase(panelName);
  }
}

void UIServices::ClosePanel(CloseTypeCode closeTypeCode, const std::vector<std::string>& panelNames) {
  for (const auto& name : panelNames) ClosePanel(name, closeTypeCode);
}

void UIServices::CloseAllPanel(CloseTypeCode closeTypeCode) {
  std::vector<Ref<UIPanelBase>> open;
  for (const auto& [name, panel] : _openingUIPanelDic) open.push_back(panel);
  // Showing is tested again for each panel, since closing one may have closed others from the
  // copied list.
  for (const auto& panel : open)
    if (panel->IsShowing()) panel->ClosePanel(closeTypeCode);
}

// Calling this again for a name that is no longer open fires no listeners, but does restart its
// idle time.
void UIServices::OnPanelClose(const std::string& panelName) {
  if (_waitOpenPanel.erase(panelName) > 0) requests_.erase(panelName);
  if (auto found = _openingUIPanelDic.find(panelName); found != _openingUIPanelDic.end()) {
    auto panel = found->second;
    _openingUIPanelDic.erase(found);
    if (auto listeners = _onPanelClose) listeners(panel);
  }
  if (auto found = _allUIDictionary.find(panelName); found != _allUIDictionary.end()) found->second->CloseTime = 0;
}

// Refresh and queries.

void UIServices::RefreshPanel() {
  std::vector<Ref<UIPanelBase>> open;
  for (const auto& [name, panel] : _openingUIPanelDic) open.push_back(panel);
  for (const auto& panel : open) panel->RefreshPanel(false);
}

void UIServices::RefreshPanel(const std::string& uiName) {
  if (auto found = _openingUIPanelDic.find(uiName); found != _openingUIPanelDic.end()) {
    auto panel = found->second;
    panel->RefreshPanel(false);
  }
}

bool UIServices::TryGetOpenedPanel(const std::string& panelName, Ref<UIPanelBase>& uiPanelBase) const {
  auto found = _allUIDictionary.find(panelName);
  // The output is overwritten on a miss as well, with null.
  uiPanelBase = found == _allUIDictionary.end() ? nullptr : found->second;
  return uiPanelBase != nullptr;
}

bool UIServices::TryGetOpeningPanel(const std::string& panelName, Ref<UIPanelBase>& uiPanelBase) const {
  auto found = _openingUIPanelDic.find(panelName);
  uiPanelBase = found == _openingUIPanelDic.end() ? nullptr : found->second;
  return uiPanelBase != nullptr;
}

bool UIServices::IsPanelOpen(const std::string& panelName) const {
  return _openingUIPanelDic.contains(panelName);
}

bool UIServices::IsPanelOpen(const std::vector<std::string>& panelNames) const {
  // One open name is enough; an empty list gives false.
  for (const auto& name : panelNames)
    if (IsPanelOpen(name)) return true;
  return false;
}

void UIServices::GetAllOpenedPanel(std::vector<Ref<UIPanelBase>>& panel) const {
  // Appends to the caller's list without clearing it.
  for (const auto& [name, open] : _openingUIPanelDic) panel.push_back(open);
}

void UIServices::RegisterOpenOneCall(const std::string& panel, const UIPanelOpenCloseDelegate& action) {
  // Calls for one name add up and all go at its next opening. Registering while the panel is open
  // waits for the opening after that.
  PanelOpenOneCall[panel] += action;
}

}  // namespace hull
