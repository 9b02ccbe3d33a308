/*
 * Keeps a panel's table of exported children and answers look-ups by name. UIChildData::SetData
 * runs PanelComData::Init, which indexes the ComGroup records; GetRT and GetOBJ depend on that
 * index, while buttons and object groups are searched directly in their lists. The index holds
 * pointers into ComGroup, so Init must run again after that list is changed. UIBingMono is
 * separate: it passes a component's enabling and disabling on to a data object.
 */
#include "hull/ui/panels/PanelComData.h"

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/motion/UIAniController.h"

HULL_REGISTER_TYPE(hull::ExportInfo) {
  type.Field("Target", &hull::ExportInfo::Target).Field("ComGroup", &hull::ExportInfo::ComGroup);
}
HULL_REGISTER_TYPE(hull::ExportGroupInfo) {
  type.Field("Targte", &hull::ExportGroupInfo::Targte)
      .Field("IsLock", &hull::ExportGroupInfo::IsLock)
      .Field("Group", &hull::ExportGroupInfo::Group);
}
namespace {
using References = std::vector<std::shared_ptr<hull::Object>>;
template <class T>
std::shared_ptr<hull::Object> Get(const hull::WeakRef<T>& handle) {
  return handle.lock();
}
// Puts the next replacement into `handle`; a replacement of another kind is refused.
template <class T>
void Put(hull::WeakRef<T>& handle, const References& references, std::size_t& next) {
  // Each handle uses up exactly one reference, null ones included, which keeps later handles in
  // step. A null replacement clears the handle. If this throws, handles filled earlier stay
  // replaced.
  if (next >= references.size()) throw hull::ArgumentError("Wrong number of references.");
  const auto& object = references[next++];
  auto typed = std::dynamic_pointer_cast<T>(object);
  if (object && !typed) throw hull::CastError("A reference of the child table has the wrong type.");
  handle = typed;
}
}  // namespace

// The exported children sit inside records, so the table lists them itself for copies of the
// template to point at the copies.
HULL_REGISTER_TYPE(hull::PanelComData) {
  using P = hull::PanelComData;
  type.Base<hull::engine::Behaviour>()
      .Field("BtnGroup", &P::BtnGroup)
      .Field("UIAni", &P::UIAni)
      .Field("ComGroup", &P::ComGroup)
      .Field("OBJGroup", &P::OBJGroup)
      .References(
          "ComGroup",
          [](const P& data) {
            // The reader and the writer below must walk in the same order, target first and then
            // its components. Two records with 2 and 1 components give five entries, and the
            // writer takes index 3 as the second target. Expired handles are listed as null so
            // that the positions hold.
            References out;
            for (const auto& info : data.ComGroup) {
              out.push_back(Get(info.Target));
              for (const auto& component : info.ComGroup) out.push_back(Get(component));
            }
            return out;
          },
          [](P& data, const References& references) {
            std::size_t next = 0;
            for (auto& info : data.ComGroup) {
              Put(info.Target, references, next);
              for (auto& component : info.ComGroup) Put(component, references, next);
            }
          })
      .References(
          "OBJGroup",
          [](const P& data) {
            // Same rule as for ComGroup: the order and number of entries must match what the
            // writer consumes.
            References out;
            for (const auto& info : data.OBJGroup) {
              out.push_back(Get(info.Targte));
              for (const auto& object : info.Group) out.push_back(Get(object));
            }
            return out;
          },
          [](P& data, const References& references) {
            std::size_t next = 0;
            for (auto& info : data.OBJGroup) {
              Put(info.Targte, references, next);
              for (auto& object : info.Group) Put(object, references, next);
            }
          });
}
HULL_REGISTER_TYPE(hull::UIBingMono) {
  type.Base<hull::engine::Behaviour>();
}

namespace hull {

namespace {
void NotFound(const std::string& name) {
  engine::Log::Error("没有找到目标 [" + name + "]");
}
std::string NameOf(const Ref<engine::Selectable>& button) {
  return engine::IsAlive(button) ? button->GameObject()->Name() : std::string();
}
}  // namespace

void ExportInfo::Init() {
  comGroup.clear();
  for (const auto& weak : ComGroup) {
    auto component = weak.lock();
    if (!component) continue;
    const engine::Component& ref = *component;
    // The key is the component's actual class, so an entry is filed under its exact type and not
    // under a base. Of two components of one class, the later one stays.
    comGroup.insert_or_assign(std::type_index(typeid(ref)), component);
  }
}

Ref<engine::RectTransform> ExportInfo::RT() const {
  auto target = Target.lock();
  return engine::IsAlive(target) ? target->GetComponent<engine::RectTransform>() : nullptr;
}

void PanelComData::Init() {
  group.clear();
  for (auto& info : ComGroup) {
    info.Init();
    auto target = info.Target.lock();
    // When two targets share a name, the later record wins. The stored pointer is to the element
    // inside ComGroup, which is why the loop takes records by reference.
    group.insert_or_assign(target ? target->Name() : std::string(), &info);
  }
}

ExportInfo* PanelComData::GetExpendInfo(const std::string& name) {
  auto found = group.find(name);
  if (found == group.end()) {
    NotFound(name);
    return nullptr;
  }
  return found->second;
}

// Reads OBJGroup itself, so it needs no Init, and the first record with the name wins. Objects
// that have gone are returned as null in their places, so positions match the list but callers
// must test each entry.
std::vector<Ref<engine::GameObject>> PanelComData::GetExpendGroupInfo(const std::string& name) {
  for (const auto& info : OBJGroup) {
    auto target = info.Targte.lock();
    if (!target || target->Name() != name) continue;
    std::vector<Ref<engine::GameObject>> objects;
    objects.reserve(info.Group.size());
    for (const auto& weak : info.Group) objects.push_back(weak.lock());
    return objects;
  }
  NotFound(name);
  return {};
}

// The index is rebuilt before the table is kept. Passing null detaches the table, and the look-ups
// then return empty results without logging.
void UIChildData::SetData(const Ref<PanelComData>& data) {
  if (data) data->Init();
  panelComData = data;
}

std::vector<Ref<engine::GameObject>> UIChildData::GetGroup(const std::string& childName) {
  return panelComData ? panelComData->GetExpendGroupInfo(childName) : std::vector<Ref<engine::GameObject>>{};
}

// Returns the first match in list order. GetButtonEx and GetButton cast the result, so a button of
// the other kind gives null with no error logged.
Ref<engine::Selectable> UIChildData::FindButton(const std::string& childName) {
  if (!panelComData) return nullptr;
  for (const auto& weak : panelComData->BtnGroup) {
    auto button = weak.lock();
    if (NameOf(button) == childName) return button;
  }
  engine::Log::Error(" Not Find ButtonEx [" + childName + "]");
  return nullptr;
}

Ref<ButtonEx> UIChildData::GetButtonEx(const std::string& childName) {
  return std::dynamic_pointer_cast<ButtonEx>(FindButton(childName));
}

Ref<engine::Button> UIChildData::GetButton(const std::string& childName) {
  return std::dynamic_pointer_cast<engine::Button>(FindButton(childName));
}

// Results follow the order of BtnGroup, not of nameGroup: asking for B, A in a table listing A, B
// returns A, B. Names without a button are skipped silently, and every button sharing a wanted
// name is returned.
std::vector<Ref<engine::Button>> UIChildData::GetTargetButton(const std::vector<std::string>& nameGroup) {
  std::vector<Ref<engine::Button>> buttons;
  if (!panelComData) return buttons;
  for (const auto& weak : panelComData->BtnGroup) {
    auto button = std::dynamic_pointer_cast<engine::Button>(weak.lock());
    if (!button || !engine::IsAlive(button)) continue;
    if (std::find(nameGroup.begin(), nameGroup.end(), button->GameObject()->Name()) != nameGroup.end())
      buttons.push_back(button);
  }
  return buttons;
}

Ref<engine::RectTransform> UIChildData::GetRT(const std::string& childName) {
  if (!panelComData) return nullptr;
  ExportInfo* info = panelComData->GetExpendInfo(childName);
  return info ? info->RT() : nullptr;
}

Ref<engine::GameObject> UIChildData::GetOBJ(const std::string& childName) {
  if (!panelComData) return nullptr;
  ExportInfo* info = panelComData->GetExpendInfo(childName);
  return info ? info->OBJ() : nullptr;
}

bool UIChildData::HaveAni() const {
  return panelComData && engine::IsAlive(panelComData->UIAni.lock());
}

void UIChildData::PlayAni(const std::string& key, Delegate<void()> onEnd) {
  if (HaveAni()) {
    auto controller = panelComData->UIAni.lock();
    if (controller->HaveAni(key)) {
      controller->PlayAni(key, std::move(onEnd));
      return;
    }
  }
  // Without a controller or that animation, the callback runs at once, so a caller waiting for the
  // end still continues. The move above is harmless here because that branch returns.
  if (onEnd) onEnd();
}

// To unsubscribe, pass the same delegate that was added.
void UIChildData::ChangeAniEvent(bool isAdd, const Delegate<void(const std::string&)>& ac) {
  if (!HaveAni()) return;
  auto controller = panelComData->UIAni.lock();
  if (isAdd)
    controller->OnTriggerAniEvent += ac;
  else
    controller->OnTriggerAniEvent -= ac;
}

// The result is never null; without a live object or a table it is simply a UIChildData with
// nothing to find.
Ref<UIChildData> UIChildDataHelper::CreateUIChildData(const Ref<engine::GameObject>& go) {
  auto data = MakeRef<UIChildData>();
  if (engine::IsAlive(go)) {
    if (auto table = go->GetComponent<PanelComData>()) data->SetData(table);
  }
  return data;
}

// OnEnable may have run before there was any data, and Tell then did nothing, so the data is told
// here as soon as it is stored.
void UIBingMono::Init(Ref<Object> data) {
  data_ = std::move(data);
  Tell(true);
}

void UIBingMono::OnEnable() {
  Tell(true);
}
void UIBingMono::OnDisable() {
  Tell(false);
}

void UIBingMono::Tell(bool enabled) const {
  // Data that is null or does not implement IEnableAndDisable is ignored, so any object may be
  // passed to Init.
  auto target = std::dynamic_pointer_cast<IEnableAndDisable>(data_);
  if (!target) return;
  if (enabled)
    target->MonoEnable();
  else
    target->MonoDisable();
}

}  // namespace hull
