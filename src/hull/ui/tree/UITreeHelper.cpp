/*
 * Arranges panels in trees by their parent names and opens a panel together with its missing
 * ancestors, closing shown panels of the same scene that are not on its way up. Init builds nodes,
 * links and depths, then subscribes to the panel service, whose events keep _showingTreeObject
 * current. CheckTree works out what to close and open and starts loading the templates. A request
 * that is ready at once opens at once; otherwise it waits in _waitCheckTree under a hide mask
 * until Update opens or drops it.
 */
#include "hull/ui/tree/UITreeHelper.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/resources/objects/GOResourceServices.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"

namespace hull {

namespace {

// For work that is pointless without the service. Listen and the end of StartOpen ask
// UIServices::Current() themselves and put up with null.
Ref<UIServices> Panels() {
  auto services = UIServices::Current();
  if (!services) throw InvalidOperationError("The panel service is not running.");
  return services;
}

}  // namespace

// Nodes.

void UITreeObject::OpenPanel() {
  // Ancestors open this way, with the layer of their description, animation type 0 and no values.
  // The caller's own layer, animation and values go to the requested panel through the overload
  // below.
  Panels()->OpenPanelSync(UIInfo->UIName(), UIInfo->AssetPath(), UIInfo->UILayer(), 0, {});
}

void UITreeObject::OpenPanel(std::int32_t uiLayer, std::int32_t aniType, const std::vector<std::any>& values) {
  Panels()->OpenPanelSync(UIInfo->UIName(), UIInfo->AssetPath(), uiLayer, aniType, values);
}

void UITreeObject::ClosePanel() {
  Panels()->ClosePanel(UIInfo->UIName(), CloseTypeCode::TreeClose);
}

bool UITreeObject::IsOpen() const {
  auto services = Panels();
  const std::string name = UIInfo->UIName();
  if (!services->IsPanelOpen(name)) return false;
  // A panel playing its close clip is still listed as open, but it is on its way out.
  Ref<UIPanelBase> panel;
  // Counting a closing panel as not open makes FindNeedOpen list it again when it is an ancestor
  // of the requested panel.
  return !(services->TryGetOpeningPanel(name, panel) && panel && panel->IsCloseing());
}

void UITree::SetTreeObjectTree() {
  if (Start) SetTreeObjectTree(Start, 0);
}

void UITree::SetTreeObjectTree(const Ref<UITreeObject>& uiTreeObject, std::int32_t deepIndex) {
  // Every node has one parent and a root has none, so what lies below a root is a tree.
  if (!uiTreeObject) return;
  // The node holds its tree weakly; the strong reference is in _uiTrees. A node that this walk
  // never reaches keeps an empty link, which CheckTree reads as standing alone.
  uiTreeObject->UITree = weak_from_this();
  // The root gets 0, its children 1, their children 2. FindNeedClose compares these depths.
  uiTreeObject->TreeDeepIndex = deepIndex;
  auto children = uiTreeObject->Childs;
  for (const auto& weak : children) {
    if (auto child = weak.lock()) SetTreeObjectTree(child, deepIndex + 1);
  }
}

// Requests.

UITreeHelper::CheckingTreeObject::CheckingTreeObject(Ref<UITreeObject> uiTreeObject, std::int32_t uiLayer,
                                                     std::int32_t aniType, std::vector<std::any> values)
    : _uiTreeObject(std::move(uiTreeObject)), _uiLayer(uiLayer), _aniType(aniType), _values(std::move(values)) {}

// With `isLoad` it first asks for every template, so pass true once per request: a second time
// would spawn them all again. With false it just counts what has arrived.
bool UITreeHelper::CheckingTreeObject::IsAllPanelReady(bool isLoad) {
  if (isLoad) {
    auto resources = GOResourceServices::Instance();
    // The callback holds the request weakly, so a dropped request can die while its templates are
    // still loading.
    WeakRef<CheckingTreeObject> weak = shared_from_this();
    // The callback may run inside Spawn, before its id is known.
    auto received = [weak](const Ref<engine::GameObject>& prefab) {
      auto self = weak.lock();
      if (!self) {
        // Nobody is left to own a prefab that arrives this late, so it is given back here.
        if (prefab) GOResourceServices::Instance()->UnSpawn(prefab);
        return;
      }
      if (prefab) {
        self->_uiAsset.push_back(prefab);
      } else {
        self->failed_ = true;
      }
    };
    std::vector<std::string> paths;
    // NeedOpen runs from the nearest parent upwards, so walking it backwards asks for the topmost
    // ancestor first and the panel itself last.
    for (auto it = NeedOpen.rbegin(); it != NeedOpen.rend(); ++it) paths.push_back((*it)->UIInfo->AssetPath());
    paths.push_back(_uiTreeObject->UIInfo->AssetPath());
    for (const auto& path : paths) _loadIdentify.push_back(resources->Spawn(path, received));
  }
  // One template per ancestor plus the panel's own: two ancestors to open means three assets.
  // Since callbacks may run inside Spawn, this can already be true on the loading call.
  return !failed_ && _uiAsset.size() == NeedOpen.size() + 1;
}

void UITreeHelper::CheckingTreeObject::StartOpen() {
  auto close = NeedClose;
  for (const auto& node : close) node->ClosePanel();
  auto assets = std::move(_uiAsset);
  _uiAsset.clear();
  auto resources = GOResourceServices::Instance();
  // The instances were held to have the templates loaded. They are given back before the panels
  // open, as OpenPanelSync receives an asset path and not an instance.
  for (const auto& asset : assets) resources->UnSpawn(asset);
  while (!NeedOpen.empty()) {
    // The back is the topmost ancestor. For A above B above C, opening C gives NeedOpen {B, A}, so
    // A opens, then B, then C below, and a parent is asked to open before its child.
    auto node = NeedOpen.back();
    NeedOpen.pop_back();
    node->OpenPanel();
  }
  _uiTreeObject->OpenPanel(_uiLayer, _aniType, _values);
  // Asked for again because the opens above may have run other code; the completion hook runs
  // once, after the last open.
  if (auto services = UIServices::Current()) {
    const auto complete = services->OnUIChangeComplete;
    if (complete) complete();
  }
  _uiAsset.clear();
}

void UITreeHelper::CheckingTreeObject::ShutDown() {
  // Existing() may give null, and then there is nothing to give back to. Both lists are emptied
  // before that test, so a second call finds nothing to do.
  auto resources = GOResourceServices::Existing();
  auto assets = std::move(_uiAsset);
  _uiAsset.clear();
  auto ids = std::move(_loadIdentify);
  _loadIdentify.clear();
  if (!resources) return;
  for (const auto& asset : assets) resources->UnSpawn(asset);
  for (auto id : ids) resources->CancelSpawn(id);
}

// Tables.

void UITreeHelper::Init(const std::vector<Ref<IUIInfo>>& uiInfos) {
  // The three passes must stay in this order: a description may come before its parent's, so all
  // nodes exist before any is linked, and depths are set by walking the finished links.
  for (const auto& info : uiInfos) AddTreeObjects(info);
  std::vector<Ref<UITreeObject>> nodes;
  for (const auto& [name, node] : _allTreeObjects) nodes.push_back(node);
  for (const auto& node : nodes) SetTreeObjectParent(node);
  for (const auto& [id, tree] : _uiTrees) tree->SetTreeObjectTree();
  Listen(true);
}

void UITreeHelper::AddTreeObjects(const Ref<IUIInfo>& uiInfo) {
  if (!uiInfo) throw NullError("uiInfo");
  const std::string name = uiInfo->UIName();
  // The first description of a name wins; a later one with the same name is ignored without a
  // message.
  if (_allTreeObjects.contains(name)) return;
  auto node = MakeRef<UITreeObject>(uiInfo);
  _allTreeObjects.insert_or_assign(name, node);
  // A root has no parent name but does have a scene. With neither, the panel gets a node but no
  // tree, so opening it closes nothing and opens no ancestors.
  if (uiInfo->Parent().empty() && !uiInfo->UITreeScene().empty() && !_uiTrees.contains(name)) {
    auto tree = MakeRef<UITree>();
    tree->Id = name;
    tree->UITreeScene = uiInfo->UITreeScene();
    tree->Start = node;
    _uiTrees.insert_or_assign(name, tree);
  }
}

void UITreeHelper::SetTreeObjectParent(const Ref<UITreeObject>& uiTreeObject) {
  if (!uiTreeObject) throw NullError("uiTreeObject");
  const std::string parentName = uiTreeObject->UIInfo->Parent();
  if (parentName.empty()) return;
  auto found = _allTreeObjects.find(parentName);
  // A node whose parent is unknown stays unlinked, and its non-empty parent name also kept it from
  // becoming a root. It and whatever hangs below it therefore belong to no tree.
  if (found == _allTreeObjects.end()) return;
  uiTreeObject->Parent = found->second;
  // Nothing here checks for repeats, so linking the same node twice would list it twice among the
  // children.
  found->second->Childs.push_back(uiTreeObject);
}

bool UITreeHelper::TryGetTreeObject(const std::string& uiName, Ref<UITreeObject>& uiTreeObject) const {
  auto found = _allTreeObjects.find(uiName);
  uiTreeObject = found == _allTreeObjects.end() ? nullptr : found->second;
  return uiTreeObject != nullptr;
}

Ref<UITreeObject> UITreeHelper::GetUITreeObject(const std::string& uiName) const {
  auto found = _allTreeObjects.find(uiName);
  if (found == _allTreeObjects.end()) throw KeyNotFoundError("No panel description is called '" + uiName + "'.");
  return found->second;
}

// Opening through the tree.

void UITreeHelper::CheckTree(const std::string& panelName, std::int32_t uiLayer, std::int32_t aniType,
                             const std::vector<std::any>& values) {
  auto node = GetUITreeObject(panelName);
  // While a panel is waiting, a repeated request is ignored along with its layer, animation and
  // values; those of the first one stand.
  if (_waitCheckTree.contains(panelName)) return;
  auto request = MakeRef<CheckingTreeObject>(node, uiLayer, aniType, values);
  if (node->UITree.lock()) {
    FindNeedClose(*request, node);
    FindNeedOpen(*request, node);
  }
  // Requests settled in this call, opened or failed, never enter the waiting table and raise no
  // mask.
  if (request->IsAllPanelReady(true)) {
    request->StartOpen();
    return;
  }
  if (request->Failed()) {
    request->ShutDown();
    return;
  }
  // One mask goes up per queued request, and it is matched by one CloseHideMask when Update or
  // ShutDown takes the request out.
  ShowHideMask();
  AddUIToWait(panelName, request);
}

void UITreeHelper::FindNeedClose(CheckingTreeObject& checkingTreeObject, const Ref<UITreeObject>& checkTreeObject) {
  auto tree = checkTreeObject->UITree.lock();
  if (!tree) return;
  for (const auto& shown : _showingTreeObject) {
    auto shownTree = shown->UITree.lock();
    // Shown panels without a tree, or from another scene, are left alone, as is the requested
    // panel itself.
    if (!shownTree || shown->IsSame(*checkTreeObject) || shownTree->UITreeScene != tree->UITreeScene) continue;
    if (shownTree->Id != tree->Id) {
      checkingTreeObject.NeedClose.push_back(shown);
      continue;
    }
    // Take A with children B and D, and C under B. Opening C while A and D are shown closes D: its
    // depth 1 is below 2, but it is not an ancestor of C. A stays. Opening B while C is shown
    // closes C, because it lies deeper.
    bool onTheWayUp = shown->TreeDeepIndex < checkTreeObject->TreeDeepIndex && IsInSameTree(checkTreeObject, shown);
    if (!onTheWayUp) checkingTreeObject.NeedClose.push_back(shown);
  }
}

void UITreeHelper::FindNeedOpen(CheckingTreeObject& checkingTreeObject, const Ref<UITreeObject>& openTreeObject) {
  // Bounded by the number of nodes, so that hand-made parent loops end.
  auto steps = _allTreeObjects.size();
  for (auto node = openTreeObject->Parent.lock(); node && steps > 0; node = node->Parent.lock(), --steps) {
    // An ancestor that is already open is skipped but the climb goes on, since one further up may
    // be closed.
    if (node->IsSame(*openTreeObject) || node->IsOpen()) continue;
    checkingTreeObject.NeedOpen.push_back(node);
  }
}

// Tells whether the second node is an ancestor of the first. Siblings, descendants and the node
// itself give false, even though they share a tree.
bool UITreeHelper::IsInSameTree(const Ref<UITreeObject>& checkTreeObject, const Ref<UITreeObject>& treeObject) const {
  if (!checkTreeObject || !treeObject) return false;
  auto steps = _allTreeObjects.size();
  for (auto node = checkTreeObject->Parent.lock(); node && steps > 0; node = node->Parent.lock(), --steps) {
    if (node->IsSame(*treeObject)) return true;
  }
  return false;
}

void UITreeHelper::AddUIToWait(const std::string& panelName, const Ref<CheckingTreeObject>& checkingTreeObject) {
  // The clock starts with the first waiting request; later ones join it without restarting it.
  if (_waitCheckTree.empty()) _waitTime = 0;
  _waitCheckTree.insert_or_assign(panelName, checkingTreeObject);
}

// The panel service's events.

void UITreeHelper::Listen(bool add) {
  auto services = UIServices::Current();
  if (!services) return;
  auto self = std::static_pointer_cast<UITreeHelper>(shared_from_this());
  auto opened = Delegate<void(const Ref<UIPanelBase>&)>::Bind(self, &UITreeHelper::OnPanelOpen);
  auto closed = Delegate<void(const Ref<UIPanelBase>&)>::Bind(self, &UITreeHelper::OnPanelClose);
  // Removing before adding keeps a repeated Init from subscribing twice, and with `add` false the
  // removal is all that happens.
  services->OnPanelOpened().Remove(opened);
  services->OnPanelClosed().Remove(closed);
  if (add) {
    services->OnPanelOpened() += opened;
    services->OnPanelClosed() += closed;
  }
}

void UITreeHelper::OnPanelOpen(const Ref<UIPanelBase>& uiPanelBase) {
  // Panels are listed per opening, without a check for repeats; OnPanelClose takes out one
  // matching entry for each close.
  if (uiPanelBase && uiPanelBase->UITreeObject) _showingTreeObject.push_back(uiPanelBase->UITreeObject);
}

void UITreeHelper::OnPanelClose(const Ref<UIPanelBase>& uiPanelBase) {
  if (!uiPanelBase || !uiPanelBase->UITreeObject) return;
  auto found = std::find(_showingTreeObject.begin(), _showingTreeObject.end(), uiPanelBase->UITreeObject);
  if (found != _showingTreeObject.end()) _showingTreeObject.erase(found);
}

// Masks.

void UITreeHelper::ShowHideMask() {
  MainUIOpenHelper::ShowHideMask();
}

void UITreeHelper::CloseHideMask() {
  MainUIOpenHelper::CloseHideMask();
}

void UITreeHelper::ShowLoadMask() {
  // Update calls this on each frame past the delay, so the flag passes on just the first call
  // until the mask is closed.
  if (_isShowLoad) return;
  _isShowLoad = true;
  MainUIOpenHelper::ShowLoadMask();
}

void UITreeHelper::CloseLoadMask() {
  if (!_isShowLoad) return;
  _isShowLoad = false;
  MainUIOpenHelper::CloseLoadMask();
}

// Frames.

void UITreeHelper::Drop(const std::string& panelName, const Ref<CheckingTreeObject>& request) {
  auto found = _waitCheckTree.find(panelName);
  // The name alone is not enough: an open hook may have queued a new request for the same panel,
  // and that one must stay.
  if (found == _waitCheckTree.end() || found->second != request) return;
  _waitCheckTree.erase(found);
}

void UITreeHelper::Update(float delayTime, float realElapseSeconds) {
  (void)delayTime;
  _waitTime += realElapseSeconds;
  // Works on a copy, because opening panels can run hooks that call CheckTree and change the table
  // during the loop. The copied references also keep each request alive after Drop.
  std::vector<std::pair<std::string, Ref<CheckingTreeObject>>> waiting(_waitCheckTree.begin(), _waitCheckTree.end());
  for (const auto& [name, request] : waiting) {
    if (request->Failed()) {
      // A template that can't be had: the request goes, and so does its mask.
      request->ShutDown();
      Drop(name, request);
      CloseHideMask();
      continue;
    }
    if (!request->IsAllPanelReady(false)) continue;
    // Out of the table first, so that an open hook asking for this panel again is heard.
    Drop(name, request);
    request->StartOpen();
    // The hide mask comes down after the panels have been opened, not before.
    CloseHideMask();
    _needRemove.push_back(name);
  }
  _needRemove.clear();
  if (_waitCheckTree.empty()) {
    _waitTime = 0;
    CloseLoadMask();
  } else if (_waitTime >= 0.2f) {
    // Short loads never show the load mask. With frames of 0.1 s the sum reaches 0.2 on the second
    // frame, and the mask appears then if something is still waiting.
    ShowLoadMask();
  }
}

void UITreeHelper::ShutDown() {
  // Unsubscribes first, so that panels closing from here on no longer reach the list cleared
  // below. The nodes and trees are kept.
  Listen(false);
  std::vector<Ref<CheckingTreeObject>> waiting;
  for (const auto& [name, request] : _waitCheckTree) waiting.push_back(request);
  _waitCheckTree.clear();
  _needRemove.clear();
  _showingTreeObject.clear();
  for (const auto& request : waiting) {
    request->ShutDown();
    // Each dropped request had one hide mask up.
    CloseHideMask();
  }
}

}  // namespace hull
