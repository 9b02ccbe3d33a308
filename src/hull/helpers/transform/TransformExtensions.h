#pragma once

// Extension operations on the hierarchy and on UI placement: layers and tags of subtrees, per-axis
// transform setters, re-parenting, child, peer and parent queries, hierarchy paths, rectangle
// transform setters, world, screen and UI conversions, and fitting a text with an ellipsis. A
// missing receiver throws unless the operation says otherwise. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Transform.h"

namespace hull::engine {
class Camera;
class RectTransform;
class Text;
}  // namespace hull::engine

namespace hull::Helper::ExtensionMethods {

using TransformFilter = Delegate<bool(Ref<engine::Transform>)>;
using TransformAction = Delegate<void(Ref<engine::Transform>)>;
/// Saved layers, keyed by the transform's instance id.
using LayerDictionary = std::map<std::int32_t, std::int32_t>;

/// The layer; missing: 0.
std::int32_t GetLayer(const Ref<engine::GameObject>& self);
std::int32_t GetLayer(const Ref<engine::Component>& self);
/// Sets `layer` on the node and every descendant, parents first. The filter decides only whether a
/// node's own layer changes and whether the action runs for it; children of a rejected node are
/// still visited. What a callback throws reaches the caller, leaving the layers set so far.
void SetLayer(const Ref<engine::Transform>& tran, std::int32_t layer, const TransformFilter& filter = nullptr,
              const TransformAction& doSomething = nullptr);
/// The same on a present object's transform; missing: nothing.
void SetLayer(const Ref<engine::GameObject>& self, std::int32_t layer);
void SetLayer(const Ref<engine::Component>& target, std::int32_t layer);
/// The layer of that name (-1 when unnamed, which the engine refuses with ArgumentError).
void SetLayer(const Ref<engine::Transform>& tran, std::string_view layerName);
/// Leaves nodes whose layer is `ignoreLayer` as they are; their descendants still change.
void SetLayer(const Ref<engine::Transform>& tran, std::int32_t layer, std::int32_t ignoreLayer);
void SetLayer(const Ref<engine::Transform>& tran, std::string_view layerName, std::string_view ignoreLayerName);
/// Sets the layer on the whole subtree, first saving each node's layer in `layerDic` unless it
/// holds one already, so repeated calls keep the layers from before the first. Null: no saving.
void SetLayerAndSaveDic(const Ref<engine::Transform>& tran, std::int32_t layer, LayerDictionary* layerDic);
/// Gives every node of the subtree with a saved layer that layer back; the entries stay.
void SetLayerByDic(const Ref<engine::Transform>& tran, const LayerDictionary* layerDic);
/// Gives the layer of that name to the object of every renderer in the subtree, inactive included.
void SetRenderLayer(const Ref<engine::Transform>& tran, std::string_view layerName);
/// Tags the node and every descendant; missing: nothing. An undefined tag throws ArgumentError.
void SetTag(const Ref<engine::Transform>& target, std::string_view tagName);
void SetTag(const Ref<engine::GameObject>& target, std::string_view tagName);
void SetTag(const Ref<engine::Component>& target, std::string_view tagName);

void SetSizeDeltaWidth(const Ref<engine::RectTransform>& self, float width);
void SetSizeDeltaHeight(const Ref<engine::RectTransform>& self, float height);
void SetAnchoredPositionX(const Ref<engine::RectTransform>& self, float pos);
void SetAnchoredPositionY(const Ref<engine::RectTransform>& self, float pos);
/// The depth of the anchored position: the local z.
void SetAnchoredPositionZ(const Ref<engine::RectTransform>& self, float pos);
/// Local position zero, rotation identity, scale one, both edge offsets zero.
void ResetRectTransform(const Ref<engine::RectTransform>& self);

void SetPositionX(const Ref<engine::Transform>& self, float newValue);
void SetPositionY(const Ref<engine::Transform>& self, float newValue);
void SetPositionZ(const Ref<engine::Transform>& self, float newValue);
void AddPositionX(const Ref<engine::Transform>& self, float deltaValue);
void AddPositionY(const Ref<engine::Transform>& self, float deltaValue);
void AddPositionZ(const Ref<engine::Transform>& self, float deltaValue);
void SetLocalPositionX(const Ref<engine::Transform>& self, float newValue);
void SetLocalPositionY(const Ref<engine::Transform>& self, float newValue);
void SetLocalPositionZ(const Ref<engine::Transform>& self, float newValue);
void AddLocalPositionX(const Ref<engine::Transform>& self, float deltaValue);
void AddLocalPositionY(const Ref<engine::Transform>& self, float deltaValue);
void AddLocalPositionZ(const Ref<engine::Transform>& self, float deltaValue);
void SetLocalScaleX(const Ref<engine::Transform>& self, float newValue);
void SetLocalScaleY(const Ref<engine::Transform>& self, float newValue);
void SetLocalScaleZ(const Ref<engine::Transform>& self, float newValue);
void AddLocalScaleX(const Ref<engine::Transform>& self, float deltaValue);
void AddLocalScaleY(const Ref<engine::Transform>& self, float deltaValue);
void AddLocalScaleZ(const Ref<engine::Transform>& self, float deltaValue);

/// World position zero, world rotation identity, local scale one.
void ResetWorldTransform(const Ref<engine::Transform>& self);
/// Local position zero, local rotation identity, local scale one.
void ResetLocalTransform(const Ref<engine::Transform>& self);
/// Moves under `parent` and sits exactly on it.
void SetAlignParent(const Ref<engine::Transform>& self, const Ref<engine::Transform>& parent);
/// Moves under `FindChildren(parent, name)` keeping the world place, and gives `self`; null and
/// nothing moves when there is no such node.
Ref<engine::Transform> SetParentChild(const Ref<engine::Transform>& self, const Ref<engine::Transform>& parent,
                                      std::string_view name);
/// Destroys (at the end of the frame) the object of every child.
void DeleteChildrens(const Ref<engine::Transform>& self);
void DestroyAllChilds(const Ref<engine::Transform>& self);
/// The active subtree's nodes whose name contains `name`, the node itself included; empty when none.
std::vector<Ref<engine::Transform>> FindChildrens(const Ref<engine::Transform>& self, std::string_view name);
/// The first node of the active subtree, after the node itself, named exactly `name`; or null.
Ref<engine::Transform> FindChildren(const Ref<engine::Transform>& self, std::string_view name);
/// The parent's active children in order, the node itself only when `includeSrc`. Throws
/// InvalidOperationError for a node without parent.
std::vector<Ref<engine::Transform>> FindPeers(const Ref<engine::Transform>& self, bool includeSrc = false);
/// The parent's child at that name or "a/b" path, or null. Throws InvalidOperationError for a node
/// without parent.
Ref<engine::Transform> FindPeer(const Ref<engine::Transform>& self, std::string_view name);
/// The nearest active ancestor named exactly `name`, or null. Throws InvalidOperationError for a
/// node without parent.
Ref<engine::Transform> FindParent(const Ref<engine::Transform>& self, std::string_view name);
/// The first child (with `findActiveObject`, the first whose own flag is on); missing `self` or no
/// such child: null.
Ref<engine::Transform> GetFirstChild(const Ref<engine::Transform>& self, bool findActiveObject = true);
Ref<engine::Transform> GetLastChild(const Ref<engine::Transform>& self, bool findActiveObject = true);
/// The names from the node's parent (further up to the root's child, or the root itself with
/// `isNeedLast`) down to the node, joined by `splitter`. Missing: empty.
std::string GetHierarchyPath(const Ref<engine::Transform>& self, std::string_view splitter = "/",
                             bool isNeedLast = false);
std::string GetHierarchyPath(const Ref<engine::GameObject>& obj);

/// The point of `rect`'s local plane under the screen point seen through `cam`; (0, 0) when the
/// ray misses the plane.
void GetScreenToUILocal(const Ref<engine::Camera>& cam, const Ref<engine::RectTransform>& rect,
                        const Vector2& screenPoint, Vector2& localResult);
/// The world point on `rect`'s plane under the screen point; (0, 0, 0) when the ray misses.
void GetScreenToUIWorld(const Ref<engine::Camera>& cam, const Ref<engine::RectTransform>& rect,
                        const Vector2& screenPoint, Vector3& worldResult);
/// `from`'s world position on the screen through `uiCamera`, into `at`'s local plane.
void ReCalculateUIPosition(const Ref<engine::Camera>& uiCamera, const Ref<engine::RectTransform>& from,
                           const Ref<engine::RectTransform>& at, Vector2& result);
/// `worldPos` projected through the main camera: whether it falls off the screen (the right and
/// top edges count as on it), and where it lands in `rect`'s local plane through `uiCamera`.
/// Throws NullError when there is no main camera.
void WorldConvertToUI(const Ref<engine::Camera>& uiCamera, const Ref<engine::RectTransform>& rect,
                      const Vector3& worldPos, bool& overScreen, Vector2& uiResult);
/// The off-screen test alone; `uiCamera` is not consulted.
void ObjectIsInCamera(const Ref<engine::Camera>& uiCamera, const Vector3& worldPos, bool& overScreen);

/// Sets the text, cut to what its rectangle shows: the first visible − 3 UTF-16 units (never fewer
/// than none, never inside a character) and "…" when the whole does not fit.
void SetTextWithEllipsis(const Ref<engine::Text>& textComponent, std::string_view input);

}  // namespace hull::Helper::ExtensionMethods
