/*
 * Keeps a mesh for each drawn component and rebuilds it only after something marked it dirty.
 * Setters and rectangle changes set the dirty flag and register the graphic with
 * CanvasUpdateRegistry, whose PreRender call to Rebuild fills the mesh and passes it through the
 * mesh modifiers. The tint is separate state that Update fades without touching the mesh. Raycast
 * walks up the parents to ask groups and filters whether a hit is allowed.
 */
#include "hull/engine/ui/graphics/Graphic.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/layout/LayoutRebuilder.h"

namespace hull::engine {
namespace {

struct GraphicStats {
  std::int64_t meshRebuilds = 0;
};

}  // namespace

HULL_REGISTER_TYPE(Graphic) {
  Graphic::Register(type);
}

void Graphic::Register(TypeBuilder<Graphic>& type) {
  type.Base<Behaviour>()
      .Field("Color", &Graphic::color_)
      .Field("Material", &Graphic::material_)
      .Field("RaycastTarget", &Graphic::raycastTarget_)
      .Field("RaycastPadding", &Graphic::raycastPadding_);
}

std::int64_t Graphic::MeshRebuilds() {
  return Globals::Get<GraphicStats>().meshRebuilds;
}

// The effect never edits the mesh here. It only requests a rebuild, in which UpdateGeometry calls
// ModifyMesh on the effects enabled at that moment.
void BaseMeshEffect::OnEnable() {
  if (auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnDidApplyAnimationProperties() {
  if (auto graphic = GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

Ref<engine::RectTransform> Graphic::RectTransform() const {
  return GetComponent<engine::RectTransform>();
}

Ref<engine::Canvas> Graphic::Canvas() const {
  return GetComponentInParent<engine::Canvas>(true);
}

// shared_from_this needs an object already owned by a shared pointer, so nothing that registers
// the graphic may run from a constructor.
Ref<ICanvasElement> Graphic::SelfElement() {
  return std::static_pointer_cast<Graphic>(shared_from_this());
}

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::SetMaterial(Ref<engine::Material> material) {
  if (material == material_) return;
  material_ = std::move(material);
  SetMaterialDirty();
}

// Goes through the virtual setters, so a subclass that overrides one of them is reached from here
// and from OnEnable too.
void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  if (auto rect = RectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

void Graphic::SetVerticesDirty() {
  // Set before the active check, so a change made while inactive is remembered; OnEnable then
  // registers the graphic and the rebuild picks it up.
  verticesDirty_ = true;
  if (!IsAlive() || !IsActiveAndEnabled()) return;
  CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(SelfElement());
}

void Graphic::SetMaterialDirty() {
  // The draw cache compares materials every frame; nothing has to be rebuilt.
}

void Graphic::Rebuild(CanvasUpdate executing) {
  if (executing == CanvasUpdate::PreRender && verticesDirty_) UpdateGeometry();
}

void Graphic::UpdateGeometryNow() {
  UpdateGeometry();
}

// The flag is cleared first, so a dirty mark set while the mesh is being built survives for a
// later rebuild. The version grows even when the mesh ends up empty, because holders of the old
// mesh must notice that too.
void Graphic::UpdateGeometry() {
  verticesDirty_ = false;
  mesh_.Clear();
  if (RectTransform()) OnPopulateMesh(mesh_);
  for (const auto& component : GameObject()->Components()) {
    auto* modifier = dynamic_cast<IMeshModifier*>(component.get());
    if (!modifier) continue;
    auto behaviour = As<Behaviour>(component);
    // Modifiers that aren't a Behaviour have no enabled state and run every time.
    if (behaviour && !behaviour->Enabled()) continue;
    modifier->ModifyMesh(mesh_);
  }
  ++meshVersion_;
  ++Globals::Get<GraphicStats>().meshRebuilds;
}

void Graphic::OnPopulateMesh(VertexHelper& vertices) {
  auto r = RectTransform()->Rect();
  Color32 color(color_);
  UIVertex quad[4] = {{Vector3(r.XMin(), r.YMin(), 0), color, Vector2(0, 0)},
                      {Vector3(r.XMin(), r.YMax(), 0), color, Vector2(0, 1)},
                      {Vector3(r.XMax(), r.YMax(), 0), color, Vector2(1, 1)},
                      {Vector3(r.XMax(), r.YMin(), 0), color, Vector2(1, 0)}};
  vertices.AddUIVertexQuad(quad);
}

Ref<engine::Transform> Graphic::ElementTransform() const {
  return IsAlive() ? Transform() : nullptr;
}

void Graphic::OnRectTransformDimensionsChange() {
  SetVerticesDirty();
}

// Checks this object first, then each ancestor, and stops at the first refusal. Disabled
// behaviours have no say.
bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) {
  if (!IsActiveAndEnabled()) return false;
  auto transform = Transform();
  bool ignoreParentGroups = false;
  bool continueTraversal = true;
  while (transform) {
    for (const auto& component : transform->GameObject()->Components()) {
      auto behaviour = As<Behaviour>(component);
      if (behaviour && !behaviour->IsActiveAndEnabled()) continue;
      if (auto group = As<CanvasGroup>(component)) {
        // Once a group ignores its parents, later groups are skipped, but raycast filters further
        // up can still refuse the hit.
        if (ignoreParentGroups) continue;
        if (!group->BlocksRaycasts()) return false;
        if (group->IgnoreParentGroups()) ignoreParentGroups = true;
        continue;
      }
      // A canvas with its own sorting ends the walk, though only after the remaining components of
      // its object have been asked.
      if (As<engine::Canvas>(component) && As<engine::Canvas>(component)->OverrideSorting()) continueTraversal = false;
      if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component.get())) {
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
      }
    }
    if (!continueTraversal) break;
    transform = transform->Parent();
  }
  return true;
}

// A new fade starts from the tint reached so far, so interrupting a running fade causes no jump.
// An inactive graphic takes the goal at once.
void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color goal = target;
  if (!useAlpha) goal.a = tint_.a;
  if (duration <= 0 || !IsActiveAndEnabled()) {
    fading_ = false;
    tint_ = goal;
    return;
  }
  fading_ = true;
  fadeFrom_ = tint_;
  fadeTo_ = goal;
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  fadeUnscaled_ = ignoreTimeScale;
}

// Red, green and blue are held at their present tint, so a colour fade still running stops where
// it is.
void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  Color goal = tint_;
  goal.a = alpha;
  CrossFadeColor(goal, duration, ignoreTimeScale, true);
}

void Graphic::Update() {
  if (!fading_) return;
  fadeElapsed_ += fadeUnscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  // The duration is above 0 here, since CrossFadeColor applies shorter fades at once. With 0.1 of
  // 0.5 seconds elapsed t is 0.2; capping at 1 makes a long frame end exactly on the goal.
  float t = fadeElapsed_ >= fadeDuration_ ? 1.0f : fadeElapsed_ / fadeDuration_;
  tint_ = math::Lerp(fadeFrom_, fadeTo_, t);
  if (t >= 1) fading_ = false;
}

void Graphic::OnEnable() {
  SetAllDirty();
}

void Graphic::OnDisable() {
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  verticesDirty_ = true;
  // Marked directly because SetLayoutDirty does nothing for a graphic that is not active and
  // enabled, while the layout still has to close the gap.
  if (auto rect = RectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
  depth_ = -1;
}

void Graphic::OnDestroy() {
  CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

}  // namespace hull::engine
