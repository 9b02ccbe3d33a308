#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/entity/EntityEvents.h"
#include "hull/core/service/SingletonEntity.h"

namespace hull {

namespace engine {
class GameObject;
}

class UIPanelBase;
class UITree;

/// A panel's description, supplied by the game code.
class IUIInfo {
 public:
  virtual ~IUIInfo() = default;
  /// Unique; the panel's name at the panel service.
  virtual std::string UIName() const = 0;
  /// The panel's object template.
  virtual std::string AssetPath() const = 0;
  /// The layer the panel opens on when it is opened as a missing ancestor.
  virtual std::int32_t UILayer() const = 0;
  /// Read on a root only (no Parent); empty: not a root. Trees of one scene exclude one another.
  virtual std::string UITreeScene() const = 0;
  virtual std::int32_t UIAniType() const = 0;
  /// The parent panel's UIName; empty for none.
  virtual std::string Parent() const = 0;
};

/// One panel's place in the navigation tree. The tree service owns every node; the links between
/// nodes are weak.
class UITreeObject {
 public:
  explicit UITreeObject(Ref<IUIInfo> info) : UIInfo(std::move(info)) {}

  /// Empty when no root reaches the node.
  WeakRef<hull::UITree> UITree;
  WeakRef<UITreeObject> Parent;
  /// In the order they were attached.
  std::vector<WeakRef<UITreeObject>> Childs;
  Ref<IUIInfo> UIInfo;
  /// 0 at the root, and on a node without a tree.
  std::int32_t TreeDeepIndex = 0;
  std::string PanelName() const { return UIInfo->UIName(); }

  /// Opens the panel with its own layer, animation type 0 and no values.
  void OpenPanel();
  void OpenPanel(std::int32_t uiLayer, std::int32_t aniType, const std::vector<std::any>& values);
  /// Closes it as the tree does (code TreeClose).
  void ClosePanel();
  /// Open, and not on its way out through its close clip.
  bool IsOpen() const;
  bool IsSame(const UITreeObject& uiTreeObject) const { return PanelName() == uiTreeObject.PanelName(); }
};

/// A tree: its root and the scene that it shares with the trees it excludes.
class UITree : public std::enable_shared_from_this<UITree> {
 public:
  std::string Id;
  std::string UITreeScene;
  Ref<UITreeObject> Start;

  /// Gives every node reached from Start this tree and its depth.
  void SetTreeObjectTree();
  void SetTreeObjectTree(const Ref<UITreeObject>& uiTreeObject, std::int32_t deepIndex);
};

/// Opens panels through their trees: a request closes the open panels of the same tree scene that
/// are not on the panel's way up (other trees, other branches, deeper levels), preloads the
/// templates of the panel and of its ancestors that are not open, and once all have arrived opens
/// those ancestors from the root down and the panel last. While a request waits the hide mask is
/// up; after 0.2 s of real time waiting, the load mask too. A template that can't be loaded drops
/// its request (and its hide mask). Main thread only.
class UITreeHelper final : public SingletonEntity<UITreeHelper>, public IUpdateEntity, public IShutDownEntity {
 public:
  /// One open request and what it has gathered.
  class CheckingTreeObject : public std::enable_shared_from_this<CheckingTreeObject> {
   public:
    CheckingTreeObject(Ref<UITreeObject> uiTreeObject, std::int32_t uiLayer, std::int32_t aniType,
                       std::vector<std::any> values);

    /// Ancestors to open; the back is the one nearest the root.
    std::vector<Ref<UITreeObject>> NeedOpen;
    std::vector<Ref<UITreeObject>> NeedClose;

    /// With `isLoad`, first asks for every template (ancestors root first, the panel last).
    /// Whether all have arrived.
    bool IsAllPanelReady(bool isLoad);
    void StartOpen();
    /// Gives back what arrived and cancels what has not.
    void ShutDown();
    /// Some template could not be had.
    bool Failed() const { return failed_; }
    const Ref<UITreeObject>& TreeObject() const { return _uiTreeObject; }

   private:
    friend class UITreeHelper;
    Ref<UITreeObject> _uiTreeObject;
    std::int32_t _uiLayer;
    std::int32_t _aniType;
    std::vector<std::any> _values;
    std::vector<Ref<engine::GameObject>> _uiAsset;
    std::vector<std::int64_t> _loadIdentify;
    bool failed_ = false;
  };

  UITreeHelper() = default;
  using SingletonEntity::Init;

  /// Builds the tables from every description (the first of a name wins) and listens to the panel
  /// service's opens and closes. Called once.
  void Init(const std::vector<Ref<IUIInfo>>& uiInfos);
  void AddTreeObjects(const Ref<IUIInfo>& uiInfo);
  void SetTreeObjectParent(const Ref<UITreeObject>& uiTreeObject);

  /// Opens `panelName` through its tree, now when every template is pooled, else once they have
  /// loaded. A second request for a panel that is waiting is dropped. Throws KeyNotFoundError for
  /// a name no description declared.
  void CheckTree(const std::string& panelName, std::int32_t uiLayer, std::int32_t aniType,
                 const std::vector<std::any>& values);
  void FindNeedClose(CheckingTreeObject& checkingTreeObject, const Ref<UITreeObject>& checkTreeObject);
  void FindNeedOpen(CheckingTreeObject& checkingTreeObject, const Ref<UITreeObject>& openTreeObject);
  /// Whether an ancestor of `checkTreeObject` (not itself) is `treeObject`.
  bool IsInSameTree(const Ref<UITreeObject>& checkTreeObject, const Ref<UITreeObject>& treeObject) const;
  void AddUIToWait(const std::string& panelName, const Ref<CheckingTreeObject>& checkingTreeObject);

  bool TryGetTreeObject(const std::string& uiName, Ref<UITreeObject>& uiTreeObject) const;
  /// Throws KeyNotFoundError for a name without a node.
  Ref<UITreeObject> GetUITreeObject(const std::string& uiName) const;

  void OnPanelOpen(const Ref<UIPanelBase>& uiPanelBase);
  void OnPanelClose(const Ref<UIPanelBase>& uiPanelBase);

  void ShowHideMask();
  void CloseHideMask();
  void ShowLoadMask();
  void CloseLoadMask();

  /// Opens the requests whose templates have all arrived; times the load mask in real seconds.
  void Update(float delayTime, float realElapseSeconds) override;
  std::int32_t ShutDownType() const override { return 0; }
  /// Stops listening and drops every waiting request, closing its hide mask. The tables stay.
  void ShutDown() override;

  // Read-only views for callers that inspect the service.
  const OrderedMap<std::string, Ref<UITreeObject>>& AllTreeObjects() const { return _allTreeObjects; }
  const OrderedMap<std::string, Ref<UITree>>& UITrees() const { return _uiTrees; }
  const std::vector<Ref<UITreeObject>>& ShowingTreeObjects() const { return _showingTreeObject; }
  std::int32_t WaitingCount() const { return static_cast<std::int32_t>(_waitCheckTree.size()); }
  bool IsShowLoad() const { return _isShowLoad; }

 protected:
  void OnInit() override {}

 private:
  void Listen(bool add);
  /// Takes the request out of the wait table if it is still there, closing its hide mask.
  void Drop(const std::string& panelName, const Ref<CheckingTreeObject>& request);

  OrderedMap<std::string, Ref<UITreeObject>> _allTreeObjects;
  OrderedMap<std::string, Ref<UITree>> _uiTrees;
  OrderedMap<std::string, Ref<CheckingTreeObject>> _waitCheckTree;
  float _waitTime = 0;
  bool _isShowLoad = false;
  std::vector<Ref<UITreeObject>> _showingTreeObject;
  std::vector<std::string> _needRemove;
};

}  // namespace hull
