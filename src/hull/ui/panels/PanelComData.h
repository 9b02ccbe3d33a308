#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/format/Format.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {

class ButtonEx;
class UIAniController;

/// One exported child of a view's template and the components it exports, found by exact class.
/// The references are authored inside the template and held weakly.
class ExportInfo {
 public:
  WeakRef<engine::GameObject> Target;
  std::vector<WeakRef<engine::Component>> ComGroup;

  /// Files the components by exact class; of two of one class the later wins.
  void Init();
  /// The component stored under exactly T (no base or derived class matches).
  template <class T>
  bool GetCom(Ref<T>& com) const {
    com = nullptr;
    auto found = comGroup.find(std::type_index(typeid(T)));
    if (found == comGroup.end()) return false;
    com = std::dynamic_pointer_cast<T>(found->second.lock());
    return com != nullptr;
  }
  Ref<engine::GameObject> OBJ() const { return Target.lock(); }
  Ref<engine::RectTransform> RT() const;

  std::unordered_map<std::type_index, WeakRef<engine::Component>> comGroup;
};

/// A named group of scene objects of a template.
class ExportGroupInfo {
 public:
  WeakRef<engine::GameObject> Targte;
  /// Authoring flag; nothing reads it.
  bool IsLock = false;
  std::vector<WeakRef<engine::GameObject>> Group;
};

/// The child table of a view's root object: its exported children, buttons, groups and animation
/// controller, authored with the template. Lookups by name are rebuilt by Init.
class PanelComData : public engine::Behaviour {
 public:
  std::vector<WeakRef<engine::Selectable>> BtnGroup;
  WeakRef<UIAniController> UIAni;
  std::vector<ExportInfo> ComGroup;
  std::vector<ExportGroupInfo> OBJGroup;

  /// Rebuilds the table by child name; a later export of one name replaces the earlier one.
  void Init();
  /// The export of `name`, or null with an error line.
  ExportInfo* GetExpendInfo(const std::string& name);
  /// The group named by an object called `name`; empty, with an error line, when there is none.
  std::vector<Ref<engine::GameObject>> GetExpendGroupInfo(const std::string& name);

  std::unordered_map<std::string, ExportInfo*> group;
};

/// Looks up the controls of a view's object by child name through its child table. Without a
/// table every lookup finds nothing, quietly. Errors are log lines, never exceptions.
class UIChildData {
 public:
  Ref<PanelComData> panelComData;

  void SetData(const Ref<PanelComData>& data);

  template <class T>
  Ref<T> GetChild(const std::string& childName) {
    if (!panelComData) return nullptr;
    ExportInfo* info = panelComData->GetExpendInfo(childName);
    if (!info) return nullptr;
    Ref<T> com;
    if (!info->GetCom(com))
      engine::Log::Error(Format(" Not Find [{0}] The Type Is [{1}]", childName, Type::Of<T>().FullName()));
    return com;
  }
  std::vector<Ref<engine::GameObject>> GetGroup(const std::string& childName);
  Ref<ButtonEx> GetButtonEx(const std::string& childName);
  Ref<engine::Button> GetButton(const std::string& childName);
  /// The buttons whose names are in `nameGroup`, in table order.
  std::vector<Ref<engine::Button>> GetTargetButton(const std::vector<std::string>& nameGroup);
  Ref<engine::RectTransform> GetRT(const std::string& childName);
  Ref<engine::GameObject> GetOBJ(const std::string& childName);

  bool HaveAni() const;
  /// Plays the clip `key` and calls `onEnd` when it reports its end; without such a clip calls
  /// `onEnd` at once.
  void PlayAni(const std::string& key, Delegate<void()> onEnd);
  void ChangeAniEvent(bool isAdd, const Delegate<void(const std::string&)>& ac);

 private:
  Ref<engine::Selectable> FindButton(const std::string& childName);
};

class UIChildDataHelper {
 public:
  /// A new lookup over the child table of `go`, rebuilt now.
  static Ref<UIChildData> CreateUIChildData(const Ref<engine::GameObject>& go);
};

/// A sub-view that hears its object's enabling and disabling.
class IEnableAndDisable {
 public:
  virtual ~IEnableAndDisable() = default;
  virtual void MonoEnable() = 0;
  virtual void MonoDisable() = 0;
};

/// Ties one view object to its scene object for the object's lifetime and passes the object's
/// enabling and disabling on to it.
class UIBingMono : public engine::Behaviour {
 public:
  /// Stores the view and tells it of the enabling at once, also when the object is inactive.
  void Init(Ref<Object> data);
  const Ref<Object>& Data() const { return data_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Tell(bool enabled) const;
  Ref<Object> data_;
};

}  // namespace hull
