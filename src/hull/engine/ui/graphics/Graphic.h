#pragma once

#include <cstdint>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/graphics/DrawList.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/graphics/VertexHelper.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/rect/RectTransform.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

class Camera;
class Canvas;

/// A component that edits the mesh of the graphic on its object after the graphic built it. Every
/// enabled one runs, in component order, whenever that mesh is rebuilt.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vertices) = 0;
};

/// A mesh effect component: it marks its graphic for a new mesh when switched on or off.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDidApplyAnimationProperties();
};

/// Something that can refuse a raycast at a screen point (masks, custom shapes).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) = 0;
};

/// Anything drawn on a canvas. It builds its mesh (OnPopulateMesh, then the mesh effects) only
/// when marked dirty, in the canvas rebuild; the canvas draws the kept mesh every frame. It is hit
/// by raycasts over its rectangle when RaycastTarget is on. Colour multiplies the vertex colours;
/// the material's keywords change the drawn look (Material.h).
class Graphic : public Behaviour, public ICanvasElement, public IRectChangeListener {
 public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color);
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  /// Insets of the raycast area (left, bottom, right, top); negative values enlarge it.
  Vector4 RaycastPadding() const { return raycastPadding_; }
  void SetRaycastPadding(const Vector4& padding) { raycastPadding_ = padding; }
  /// The material drawn with: the assigned one, else the default (null: the plain look).
  virtual Ref<engine::Material> Material() const { return material_; }
  virtual void SetMaterial(Ref<engine::Material> material);
  /// The texture drawn with; null for plain colour.
  virtual Ref<Texture2D> MainTexture() const { return nullptr; }

  Ref<engine::RectTransform> RectTransform() const;
  /// The nearest canvas above (or on) this object, or null.
  Ref<engine::Canvas> Canvas() const;
  /// Place in the last drawing order of its canvas, -1 when it was not drawn.
  std::int32_t Depth() const { return depth_; }

  virtual void SetAllDirty();
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  /// Builds the mesh now, whatever the dirty marks say.
  void UpdateGeometryNow();

  /// Whether a raycast at `screenPoint` may hit this graphic, given the filters of this object and
  /// its parents (masks, transparency groups that block no raycasts). The rectangle test is the
  /// raycaster's.
  virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera);

  /// Fades the tint to `target` over `duration` seconds (scaled time unless `ignoreTimeScale`),
  /// the alpha too when `useAlpha`. A duration of 0 or less sets it at once. The tint multiplies
  /// the colour when drawn and leaves Color as it is (the controls' state transitions use it).
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  /// The tint drawn over the colour; white unless faded.
  Color TintColor() const { return tint_; }

  /// The kept mesh (local space), rebuilt by the last canvas rebuild.
  const VertexHelper& Mesh() const { return mesh_; }
  /// Grows with every rebuilt mesh.
  std::uint32_t MeshVersion() const { return meshVersion_; }

  // ICanvasElement.
  void Rebuild(CanvasUpdate executing) override;
  Ref<engine::Transform> ElementTransform() const override;
  bool IsDestroyed() const override { return !IsAlive(); }
  void OnRectTransformDimensionsChange() override;

  /// Meshes built since the global store was reset (for tests and benchmarks).
  static std::int64_t MeshRebuilds();

  static void Register(TypeBuilder<Graphic>& type);

  // What the canvas keeps between frames to draw this graphic again without work.
  struct DrawCache {
    glm::mat4 matrix{0};
    std::uint32_t meshVersion = 0xffffffffu;
    std::uint32_t materialVersion = 0;
    std::uint32_t globalVersion = 0;
    const engine::Material* material = nullptr;
    float alpha = -1;
    Color tint{-1, -1, -1, -1};
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::uint32_t effects = 0;
    Vector2 low{0}, high{0};  // bounds of the vertices
  };
  DrawCache& Cache() { return cache_; }
  void SetDepth(std::int32_t depth) { depth_ = depth; }

 protected:
  Graphic() = default;
  /// Builds the mesh of the graphic's look. The default fills the rectangle with the colour.
  virtual void OnPopulateMesh(VertexHelper& vertices);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

  Color color_ = Color::White();
  Ref<engine::Material> material_;
  bool raycastTarget_ = true;
  Vector4 raycastPadding_{0};

 private:
  Ref<ICanvasElement> SelfElement();
  void UpdateGeometry();

  VertexHelper mesh_;
  std::uint32_t meshVersion_ = 0;
  bool verticesDirty_ = true;
  std::int32_t depth_ = -1;
  DrawCache cache_;
  // A running colour fade.
  bool fading_ = false;
  Color tint_ = Color::White();
  Color fadeFrom_, fadeTo_;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  bool fadeUnscaled_ = false;
};

}  // namespace hull::engine
