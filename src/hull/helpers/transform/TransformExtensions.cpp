/*
 * Edits and queries scene nodes through free functions, and converts points between world, screen
 * and UI planes. Layer and tag changes run depth-first from a node through its descendants, active
 * or not, whereas the name searches for descendants and peers filter a list gathered from active
 * nodes. Single-axis setters read a vector, change one component and write the whole vector back.
 * Where a missing receiver throws, the check comes first and the plain dereferences after it rely
 * on that. No state is kept here: saved layers live in a dictionary the caller owns, which
 * SetLayerAndSaveDic fills and SetLayerByDic reads.
 */
#include "hull/helpers/transform/TransformExtensions.h"

#include "hull/base/error/Error.h"
#include "hull/base/math/Quaternion.h"
#include "hull/base/text/Text.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/render/Renderer.h"
#include "hull/engine/ui/canvas/Camera.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/helpers/algorithm/Algorithm.h"
#include "hull/helpers/scene/SceneExtensions.h"

namespace hull::Helper::ExtensionMethods {
namespace {

// Hands back the caller's own reference, so a check and the first use fit in one expression; the
// result must not outlive the argument.
const Ref<engine::Transform>& Require(const Ref<engine::Transform>& transform) {
  detail::RequireAlive(transform.get(), "transform");
  return transform;
}

// The parent lookup shared by the peer and ancestor queries. A root node is an error here, so
// those queries return null or empty only when a parent exists but nothing matches.
Ref<engine::Transform> RequireParent(const Ref<engine::Transform>& self) {
  auto parent = Require(self)->Parent();
  if (!parent) throw InvalidOperationError("'" + self->Name() + "' has no parent.");
  return parent;
}

// The node and its descendants that are active in the hierarchy, each before its children; empty
// for an inactive node.
void ActiveSubtree(const Ref<engine::Transform>& node, std::vector<Ref<engine::Transform>>& out) {
  // An inactive node ends its branch: whatever lies below it is inactive in the hierarchy too, so
  // there is nothing further to collect.
  if (!node->GameObject()->ActiveInHierarchy()) return;
  out.push_back(node);
  for (const auto& child : node->Children()) ActiveSubtree(child, out);
}

// When the result is not empty, index 0 is the node itself; FindChildren relies on that.
std::vector<Ref<engine::Transform>> ActiveSubtree(const Ref<engine::Transform>& node) {
  std::vector<Ref<engine::Transform>> out;
  ActiveSubtree(node, out);
  return out;
}

// Depth-first walk, parent before children, through inactive nodes as well. The child count is
// read after the visit and then stays fixed, so a visitor must not remove children while their
// siblings are still being walked.
template <class F>
void WalkCountOnce(const Ref<engine::Transform>& node, const F& visit) {
  visit(node);
  const std::int32_t count = node->ChildCount();
  for (std::int32_t i = 0; i < count; ++i) WalkCountOnce(node->GetChild(i), visit);
}

// The filter runs before the layer is written, so it sees the node's old layer; the ignoreLayer
// overload depends on that order. The action runs after the write and sees the new one.
void SetLayerWalk(const Ref<engine::Transform>& tran, std::int32_t layer, const TransformFilter& filter,
                  const TransformAction& doSomething) {
  if (!filter || filter(tran)) {
    tran->GameObject()->SetLayer(layer);
    if (doSomething) doSomething(tran);
  }
  // Outside the condition on purpose: a rejected node still passes the walk on to its children.
  const std::int32_t count = tran->ChildCount();
  for (std::int32_t i = 0; i < count; ++i) SetLayerWalk(tran->GetChild(i), layer, filter, doSomething);
}

// Unlike the two walks above, this one reads the child count again on each pass of the loop.
void SetTagWalk(const Ref<engine::Transform>& node, const std::string& tag) {
  node->GameObject()->SetTag(tag);
  for (std::int32_t i = 0; i < node->ChildCount(); ++i) SetTagWalk(node->GetChild(i), tag);
}

// Read, change, write back in world space. The receiver is checked by the read, so the later write
// through self needs no second check.
template <class Update>
void EditPosition(const Ref<engine::Transform>& self, const Update& update) {
  Vector3 v = Require(self)->Position();
  update(v);
  self->SetPosition(v);
}
// The same cycle relative to the parent, so a moved or rotated parent does not enter into the
// numbers.
template <class Update>
void EditLocalPosition(const Ref<engine::Transform>& self, const Update& update) {
  Vector3 v = Require(self)->LocalPosition();
  update(v);
  self->SetLocalPosition(v);
}
template <class Update>
void EditLocalScale(const Ref<engine::Transform>& self, const Update& update) {
  Vector3 v = Require(self)->LocalScale();
  update(v);
  self->SetLocalScale(v);
}

// Gives read access only; the setters below write through their own self once this check has
// passed.
const engine::RectTransform& RequireRect(const Ref<engine::RectTransform>& rect) {
  detail::RequireAlive(rect.get(), "rectangle transform");
  return *rect;
}

// Shared by GetFirstChild and GetLastChild. It tests the child's own flag rather than its state in
// the hierarchy, so a switched-on child of an inactive parent still counts, unlike in the searches
// built on ActiveSubtree.
Ref<engine::Transform> ChildAt(const Ref<engine::Transform>& self, bool findActiveObject, bool fromEnd) {
  if (!engine::IsAlive(self) || self->ChildCount() == 0) return nullptr;
  const std::int32_t count = self->ChildCount();
  for (std::int32_t n = 0; n < count; ++n) {
    // With three children and fromEnd, n = 0, 1, 2 gives the indexes 2, 1, 0.
    auto child = self->GetChild(fromEnd ? count - 1 - n : n);
    if (!findActiveObject || child->GameObject()->ActiveSelf()) return child;
  }
  return nullptr;
}

}  // namespace

// The 0 for a missing object is also a layer number, so a caller cannot tell the two cases apart
// by the result.
std::int32_t GetLayer(const Ref<engine::GameObject>& self) {
  return engine::IsAlive(self) ? self->Layer() : 0;
}

std::int32_t GetLayer(const Ref<engine::Component>& self) {
  return GetLayer(detail::ObjectOf(self));
}

void SetLayer(const Ref<engine::Transform>& tran, std::int32_t layer, const TransformFilter& filter,
              const TransformAction& doSomething) {
  SetLayerWalk(Require(tran), layer, filter, doSomething);
}

void SetLayer(const Ref<engine::GameObject>& self, std::int32_t layer) {
  if (engine::IsAlive(self)) SetLayer(self->Transform(), layer);
}

void SetLayer(const Ref<engine::Component>& target, std::int32_t layer) {
  if (engine::IsAlive(target)) SetLayer(target->Transform(), layer);
}

void SetLayer(const Ref<engine::Transform>& tran, std::string_view layerName) {
  SetLayer(tran, engine::Layers::NameToLayer(layerName));
}

// The ignored layer is compared with what a node has when the walk reaches it. With layer 5 and
// ignoreLayer 8, a node on 8 stays there while its child on 0 moves to 5.
void SetLayer(const Ref<engine::Transform>& tran, std::int32_t layer, std::int32_t ignoreLayer) {
  SetLayer(tran, layer, TransformFilter([ignoreLayer](Ref<engine::Transform> node) {
             return node->GameObject()->Layer() != ignoreLayer;
           }));
}

// An unknown ignoreLayerName becomes -1, which matches no node's layer, so nothing is left out.
void SetLayer(const Ref<engine::Transform>& tran, std::string_view layerName, std::string_view ignoreLayerName) {
  SetLayer(tran, engine::Layers::NameToLayer(layerName), engine::Layers::NameToLayer(ignoreLayerName));
}

void SetLayerAndSaveDic(const Ref<engine::Transform>& tran, std::int32_t layer, LayerDictionary* layerDic) {
  WalkCountOnce(Require(tran), [&](const Ref<engine::Transform>& node) {
    // Saving has to come before the write below, or the new layer would be stored. try_emplace
    // keeps an existing entry: a node on 0 sent to 5 and then to 8 with the same dictionary still
    // has 0 saved.
    if (layerDic != nullptr) layerDic->try_emplace(node->InstanceId(), node->GameObject()->Layer());
    node->GameObject()->SetLayer(layer);
  });
}

// Nodes without an entry, such as those added to the subtree after the save, keep their present
// layer. Because entries are not erased, the same dictionary can restore again, but it also blocks
// a fresh save for those ids.
void SetLayerByDic(const Ref<engine::Transform>& tran, const LayerDictionary* layerDic) {
  WalkCountOnce(Require(tran), [&](const Ref<engine::Transform>& node) {
    if (layerDic == nullptr) return;
    const auto saved = layerDic->find(node->InstanceId());
    if (saved != layerDic->end()) node->GameObject()->SetLayer(saved->second);
  });
}

// Nodes without a renderer keep their layer, which is the difference from SetLayer with a name.
void SetRenderLayer(const Ref<engine::Transform>& tran, std::string_view layerName) {
  const std::int32_t layer = engine::Layers::NameToLayer(layerName);
  for (const auto& renderer : Require(tran)->GameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    renderer->GameObject()->SetLayer(layer);
  }
}

void SetTag(const Ref<engine::Transform>& target, std::string_view tagName) {
  if (!engine::IsAlive(target)) return;
  // The tag is turned into a string once here and passed down by reference, instead of once per
  // node.
  SetTagWalk(target, std::string(tagName));
}

void SetTag(const Ref<engine::GameObject>& target, std::string_view tagName) {
  SetTag(engine::IsAlive(target) ? target->Transform() : nullptr, tagName);
}

void SetTag(const Ref<engine::Component>& target, std::string_view tagName) {
  SetTag(engine::IsAlive(target) ? target->Transform() : nullptr, tagName);
}

void SetSizeDeltaWidth(const Ref<engine::RectTransform>& self, float width) {
  Vector2 size = RequireRect(self).SizeDelta();
  size.x = width;
  self->SetSizeDelta(size);
}

void SetSizeDeltaHeight(const Ref<engine::RectTransform>& self, float height) {
  Vector2 size = RequireRect(self).SizeDelta();
  size.y = height;
  self->SetSizeDelta(size);
}

void SetAnchoredPositionX(const Ref<engine::RectTransform>& self, float pos) {
  Vector2 position = RequireRect(self).AnchoredPosition();
  position.x = pos;
  self->SetAnchoredPosition(position);
}

void SetAnchoredPositionY(const Ref<engine::RectTransform>& self, float pos) {
  Vector2 position = RequireRect(self).AnchoredPosition();
  position.y = pos;
  self->SetAnchoredPosition(position);
}

// Goes through the 3D form of the anchored position because the 2D one has no z; x and y are
// written back as read.
void SetAnchoredPositionZ(const Ref<engine::RectTransform>& self, float pos) {
  Vector3 position = RequireRect(self).AnchoredPosition3D();
  position.z = pos;
  self->SetAnchoredPosition3D(position);
}

void ResetRectTransform(const Ref<engine::RectTransform>& self) {
  const auto transform = RequireRect(self).Transform();
  transform->SetLocalPosition(Vector3(0.0f));
  // The constructor takes w first, so this is the identity rotation.
  transform->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  transform->SetLocalScale(Vector3(1.0f));
  // The offsets come last, so the edges end up where they put them and no later position write
  // moves the rectangle again.
  self->SetOffsetMax(Vector2(0.0f));
  self->SetOffsetMin(Vector2(0.0f));
}

// This is the world axis: under a rotated parent, a change of world x can alter several local
// components.
void SetPositionX(const Ref<engine::Transform>& self, float newValue) {
  EditPosition(self, [&](Vector3& v) { v.x = newValue; });
}
void SetPositionY(const Ref<engine::Transform>& self, float newValue) {
  EditPosition(self, [&](Vector3& v) { v.y = newValue; });
}
void SetPositionZ(const Ref<engine::Transform>& self, float newValue) {
  EditPosition(self, [&](Vector3& v) { v.z = newValue; });
}
void AddPositionX(const Ref<engine::Transform>& self, float deltaValue) {
  EditPosition(self, [&](Vector3& v) { v.x += deltaValue; });
}
void AddPositionY(const Ref<engine::Transform>& self, float deltaValue) {
  EditPosition(self, [&](Vector3& v) { v.y += deltaValue; });
}
void AddPositionZ(const Ref<engine::Transform>& self, float deltaValue) {
  EditPosition(self, [&](Vector3& v) { v.z += deltaValue; });
}
void SetLocalPositionX(const Ref<engine::Transform>& self, float newValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.x = newValue; });
}
void SetLocalPositionY(const Ref<engine::Transform>& self, float newValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.y = newValue; });
}
void SetLocalPositionZ(const Ref<engine::Transform>& self, float newValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.z = newValue; });
}
void AddLocalPositionX(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.x += deltaValue; });
}
void AddLocalPositionY(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.y += deltaValue; });
}
void AddLocalPositionZ(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalPosition(self, [&](Vector3& v) { v.z += deltaValue; });
}
void SetLocalScaleX(const Ref<engine::Transform>& self, float newValue) {
  EditLocalScale(self, [&](Vector3& v) { v.x = newValue; });
}
void SetLocalScaleY(const Ref<engine::Transform>& self, float newValue) {
  EditLocalScale(self, [&](Vector3& v) { v.y = newValue; });
}
void SetLocalScaleZ(const Ref<engine::Transform>& self, float newValue) {
  EditLocalScale(self, [&](Vector3& v) { v.z = newValue; });
}
void AddLocalScaleX(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalScale(self, [&](Vector3& v) { v.x += deltaValue; });
}
void AddLocalScaleY(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalScale(self, [&](Vector3& v) { v.y += deltaValue; });
}
void AddLocalScaleZ(const Ref<engine::Transform>& self, float deltaValue) {
  EditLocalScale(self, [&](Vector3& v) { v.z += deltaValue; });
}

// Position and rotation are set in world space but the scale is local, so a scaled parent still
// affects the final size.
void ResetWorldTransform(const Ref<engine::Transform>& self) {
  Require(self)->SetPosition(Vector3(0.0f));
  self->SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  self->SetLocalScale(Vector3(1.0f));
}

void ResetLocalTransform(const Ref<engine::Transform>& self) {
  Require(self)->SetLocalPosition(Vector3(0.0f));
  self->SetLocalRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  self->SetLocalScale(Vector3(1.0f));
}

void SetAlignParent(const Ref<engine::Transform>& self, const Ref<engine::Transform>& parent) {
  // Keeping the world place during the move has no lasting effect, since the reset below
  // overwrites the local position, rotation and scale. The reset must follow the move, because
  // local values are relative to the new parent.
  Require(self)->SetParent(parent, true);
  ResetLocalTransform(self);
}

Ref<engine::Transform> SetParentChild(const Ref<engine::Transform>& self, const Ref<engine::Transform>& parent,
                                      std::string_view name) {
  Require(self);
  // Searches below parent, never parent itself, and in active nodes only. A missing parent throws
  // rather than giving null.
  auto node = FindChildren(parent, name);
  if (!node) return nullptr;
  self->SetParent(node, true);
  return self;
}

void DeleteChildrens(const Ref<engine::Transform>& self) {
  const std::int32_t count = Require(self)->ChildCount();
  // Destruction waits for the end of the frame, so the children stay in place and the indexes
  // remain valid through the loop. For the same reason ChildCount does not drop until then.
  for (std::int32_t i = 0; i < count; ++i) engine::Destroy(self->GetChild(i)->GameObject());
}

void DestroyAllChilds(const Ref<engine::Transform>& self) {
  DeleteChildrens(self);
}

// Matches any part of the name, case included: "Btn" finds "BtnOk" and "MyBtn" but not "btn".
// FindChildren, by contrast, wants the whole name.
std::vector<Ref<engine::Transform>> FindChildrens(const Ref<engine::Transform>& self, std::string_view name) {
  return Algorithm::FindAll(ActiveSubtree(Require(self)), [&](const Ref<engine::Transform>& node) {
    return node->Name().find(name) != std::string::npos;
  });
}

Ref<engine::Transform> FindChildren(const Ref<engine::Transform>& self, std::string_view name) {
  const auto subtree = ActiveSubtree(Require(self));
  // Starts at 1 to skip the node itself; an inactive node gives an empty list and the loop does
  // not run. The order is depth-first, so a match deep under the first child wins over the second
  // child.
  for (std::size_t i = 1; i < subtree.size(); ++i) {
    if (subtree[i]->Name() == name) return subtree[i];
  }
  return nullptr;
}

// Takes the parent's whole active subtree and keeps the direct children, so the cost grows with
// all active descendants. An inactive parent gives an empty list, and an inactive self is absent
// even with includeSrc.
std::vector<Ref<engine::Transform>> FindPeers(const Ref<engine::Transform>& self, bool includeSrc) {
  const auto parent = RequireParent(self);
  return Algorithm::FindAll(ActiveSubtree(parent), [&](const Ref<engine::Transform>& node) {
    return node->Parent() == parent && (includeSrc || node != self);
  });
}

// Adds no filter of its own for active nodes or for self, unlike FindPeers.
Ref<engine::Transform> FindPeer(const Ref<engine::Transform>& self, std::string_view name) {
  return RequireParent(self)->Find(name);
}

Ref<engine::Transform> FindParent(const Ref<engine::Transform>& self, std::string_view name) {
  for (auto node = RequireParent(self); node; node = node->Parent()) {
    // An inactive ancestor is passed over but the climb goes on, so an active one with that name
    // higher up is still found.
    if (node->GameObject()->ActiveInHierarchy() && node->Name() == name) return node;
  }
  return nullptr;
}

Ref<engine::Transform> GetFirstChild(const Ref<engine::Transform>& self, bool findActiveObject) {
  return ChildAt(self, findActiveObject, false);
}

Ref<engine::Transform> GetLastChild(const Ref<engine::Transform>& self, bool findActiveObject) {
  return ChildAt(self, findActiveObject, true);
}

// Builds the path from the node upwards by prepending names. For A/B/C/D with A as root, D gives
// "B/C/D", or "A/B/C/D" with isNeedLast. The parent's name is added before the root test, so B
// gives "A/B" either way; a root gives just its own name.
std::string GetHierarchyPath(const Ref<engine::Transform>& self, std::string_view splitter, bool isNeedLast) {
  if (!engine::IsAlive(self)) return "";
  std::string path = self->Name();
  auto node = self->Parent();
  while (node) {
    path = node->Name() + std::string(splitter) + path;
    node = node->Parent();
    // Here node is already the next ancestor; having no parent marks it as the root, which is left
    // out.
    if (node && !isNeedLast && !node->Parent()) break;
  }
  return path;
}

std::string GetHierarchyPath(const Ref<engine::GameObject>& obj) {
  if (!engine::IsAlive(obj)) return "";
  return GetHierarchyPath(obj->Transform(), "/", false);
}

void GetScreenToUILocal(const Ref<engine::Camera>& cam, const Ref<engine::RectTransform>& rect,
                        const Vector2& screenPoint, Vector2& localResult) {
  // Cleared first so that a miss leaves a defined value. A caller cannot tell a miss from a hit at
  // the rectangle's local origin.
  localResult = Vector2(0.0f);
  Vector2 hit(0.0f);
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(RequireRect(rect), screenPoint, cam.get(),
                                                                       hit)) {
    localResult = hit;
  }
}

void GetScreenToUIWorld(const Ref<engine::Camera>& cam, const Ref<engine::RectTransform>& rect,
                        const Vector2& screenPoint, Vector3& worldResult) {
  worldResult = Vector3(0.0f);
  Vector3 hit(0.0f);
  if (engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(RequireRect(rect), screenPoint, cam.get(),
                                                                       hit)) {
    worldResult = hit;
  }
}

// The same camera projects to the screen and back, so the result is the point of at's plane that
// appears under from.
void ReCalculateUIPosition(const Ref<engine::Camera>& uiCamera, const Ref<engine::RectTransform>& from,
                           const Ref<engine::RectTransform>& at, Vector2& result) {
  const Vector2 screen =
      engine::RectTransformUtility::WorldToScreenPoint(uiCamera.get(), RequireRect(from).Transform()->Position());
  GetScreenToUILocal(uiCamera, at, screen, result);
}

// Two cameras take part: the main one projects the world point to the screen, and uiCamera carries
// that screen point into the rectangle's plane. uiResult is computed even when the point is off
// the screen, so overScreen has to be looked at separately.
void WorldConvertToUI(const Ref<engine::Camera>& uiCamera, const Ref<engine::RectTransform>& rect,
                      const Vector3& worldPos, bool& overScreen, Vector2& uiResult) {
  const auto main = engine::Camera::Main();
  if (!main) throw NullError("There is no main camera.");
  const Vector3 screen = main->WorldToScreenPoint(worldPos);
  ObjectIsInCamera(uiCamera, worldPos, overScreen);
  GetScreenToUILocal(uiCamera, rect, Vector2(screen.x, screen.y), uiResult);
}

void ObjectIsInCamera(const Ref<engine::Camera>&, const Vector3& worldPos, bool& overScreen) {
  const auto main = engine::Camera::Main();
  if (!main) throw NullError("There is no main camera.");
  const Vector3 s = main->WorldToScreenPoint(worldPos);
  auto& device = engine::Device::Current();
  // True means outside. On a 1920 by 1080 screen, x = 1920 still counts as on it and 1920.5 does
  // not.
  overScreen = s.x < 0.0f || s.y < 0.0f || s.x > static_cast<float>(device.ScreenWidth()) ||
               s.y > static_cast<float>(device.ScreenHeight());
}

// The full text has to be set first, since the layout that tells how much fits is made from it.
// For "HELLO WORLD" (11 units) with 8 characters placed, 5 units are kept and the result is
// "HELLO…".
void SetTextWithEllipsis(const Ref<engine::Text>& textComponent, std::string_view input) {
  detail::RequireAlive(textComponent.get(), "text");
  textComponent->SetText(std::string(input));
  // The characters on the lines the layout keeps, counted in UTF-16 units of the input.
  const engine::TextLayout& layout = textComponent->Layout();
  std::size_t placed = 0;
  // A character counts when its line index is among the lines the layout kept; a negative index
  // means it was not placed.
  for (const auto& c : layout.chars) {
    if (c.line >= 0 && static_cast<std::size_t>(c.line) < layout.lines.size()) ++placed;
  }
  std::size_t visibleUnits = 0;
  std::size_t characters = 0;
  for (const char32_t c : text::CodePoints(input)) {
    if (characters++ == placed) break;
    // Code points above 0xFFFF take a surrogate pair, hence two units.
    visibleUnits += c > 0xFFFF ? 2 : 1;
  }
  if (text::Utf16Length(input) <= visibleUnits) return;
  // The guard matters because the type is unsigned: 2 - 3 would wrap to a huge length. With three
  // visible units or fewer, just the ellipsis remains.
  const std::size_t keep = visibleUnits > 3 ? visibleUnits - 3 : 0;
  textComponent->SetText(std::string(text::TruncateUtf16(input, keep)) + "\u2026");
}

}  // namespace hull::Helper::ExtensionMethods
