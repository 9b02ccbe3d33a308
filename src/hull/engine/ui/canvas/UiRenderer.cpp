/*
 * Turns the enabled canvases into one draw list, reusing as much of the last frame as it can. Draw
 * first runs the canvas rebuild, which settles meshes and mask rectangles, then walks a flattened
 * plan of each canvas that draws on its own. Work is saved at two levels: a plan lasts until the
 * tree version changes, and a graphic's screen vertices last until an input in its cache differs.
 * Plans, list and counter share one state object in the global store.
 */
#include "hull/engine/ui/canvas/UiRenderer.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/scene/ObjectLifetime.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/canvas/RectMask2D.h"
#include "hull/engine/ui/graphics/Graphic.h"

namespace hull::engine {
namespace {

glm::mat4 LocalMatrix(const Transform& transform) {
  glm::vec3 position = transform.LocalPosition();
  glm::quat rotation = transform.LocalRotation();
  glm::vec3 scale = transform.LocalScale();
  // An unrotated transform, compared exactly, gets the same matrix as the general product below
  // without the matrix multiplications.
  if (rotation == glm::quat(1, 0, 0, 0)) {
    glm::mat4 m(1);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    m[2][2] = scale.z;
    m[3] = glm::vec4(position, 1);
    return m;
  }
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

// From world points to screen pixels for a canvas.
glm::mat4 ViewMatrix(const Camera* camera) {
  // Without a camera, world coordinates already are screen pixels.
  if (!camera) return glm::mat4(1);
  auto transform = camera->Transform();
  float upp = camera->UnitsPerPixel();
  auto pixels = camera->PixelRect();
  // Dividing by units per pixel turns world lengths into pixels: at 0.01 units per pixel, one unit
  // to the right becomes 100 pixels.
  glm::vec3 right = transform->Right() / upp, up = transform->Up() / upp, forward = transform->Forward();
  glm::vec3 origin = transform->Position();
  glm::mat4 m(1);
  // GLM stores columns, so m[0] gathers the x parts of the three axes; read as rows, the matrix is
  // right, up, forward.
  m[0] = glm::vec4(right.x, up.x, forward.x, 0);
  m[1] = glm::vec4(right.y, up.y, forward.y, 0);
  m[2] = glm::vec4(right.z, up.z, forward.z, 0);
  // Moves the camera's own position to the middle of its pixel rectangle: for 800 by 600 at (0, 0)
  // it lands on (400, 300). The last row stays 0, 0, 0, 1, so no perspective division is needed.
  m[3] = glm::vec4(-glm::dot(right, origin) + pixels.x + pixels.width / 2,
                   -glm::dot(up, origin) + pixels.y + pixels.height / 2, -glm::dot(forward, origin), 1);
  return m;
}

hull::Rect Intersect(const hull::Rect& a, const hull::Rect& b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Rectangles that don't meet give an empty one instead of a negative size: 0..10 and 20..30 give
  // x0 = 20 and x1 = 10, which becomes 20..20.
  return hull::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Color32 Darken(Color32 c) {
  return Color32(static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                 static_cast<std::uint8_t>(c.b / 2), c.a);
}

Color32 Grey(Color32 c) {
  // The weights add up to 1000, so white stays 255; pure red gives 255 * 299 / 1000 = 76. The
  // products are computed as int and don't overflow the byte.
  auto luminance = static_cast<std::uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000);
  return Color32(luminance, luminance, luminance, c.a);
}

// Fills the cache's screen vertices of `graphic`.
void BuildVertices(Graphic& graphic, const glm::mat4& matrix, float alpha, Graphic::DrawCache& cache) {
  const auto& mesh = graphic.Mesh();
  auto material = graphic.Material();
  bool gray = material && material->IsKeywordEnabled(kGrayKeyword);
  bool dark = material && material->IsKeywordEnabled(kDarkKeyword);
  bool outline = material && material->IsKeywordEnabled(kOutlineKeyword);
  cache.vertices.clear();
  cache.indices.clear();
  // The flag goes to the draw list with the graphic, in addition to the greying of the vertex
  // colours below.
  cache.effects = gray ? kDrawGray : kDrawNormal;
  // Holds the finished vertices of the mesh itself, because the outline copies made from them must
  // come earlier in the cache.
  std::vector<DrawVertex> body;
  body.reserve(mesh.Vertices().size());
  const Color tint = graphic.TintColor();
  const bool tinted = tint != Color::White();
  for (const auto& v : mesh.Vertices()) {
    glm::vec4 p = matrix * glm::vec4(v.position, 1);
    Color32 color = v.color;
    if (tinted) {
      auto times = [](std::uint8_t channel, float by) {
        // Adding 0.5 rounds to nearest, and the clamp stops a tint above 1 from overflowing the
        // byte: 200 * 2 gives 255.
        return static_cast<std::uint8_t>(std::clamp(static_cast<float>(channel) * by + 0.5f, 0.0f, 255.0f));
      };
      color = Color32(times(color.r, tint.r), times(color.g, tint.g), times(color.b, tint.b), times(color.a, tint.a));
    }
    // The inherited alpha multiplies the vertex's own: 255 at 0.5 gives 128 after rounding.
    color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * alpha + 0.5f);
    // Darkening comes before greying, so with both keywords the grey is taken from the halved
    // colour.
    if (dark) color = Darken(color);
    if (gray) color = Grey(color);
    body.push_back({Vector2(p.x, p.y), color, v.uv0});
  }
  // The outline is eight shifted copies of the whole mesh, stored first so that the mesh draws
  // over them. A quad of 4 vertices and 6 indices grows to 36 vertices and 54 indices.
  if (outline) {
    float width = material->HasProperty("_OutlineWidth") ? material->GetFloat("_OutlineWidth") : 1.5f;
    Color outlineColor = material->HasProperty("_OutlineColor") ? material->GetColor("_OutlineColor") : Color::Black();
    // 0.7 on both axes gives a length of about 0.99, so the diagonal copies move nearly as far as
    // the straight ones.
    static const Vector2 kDirections[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                           {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const auto& direction : kDirections) {
      auto base = static_cast<std::uint32_t>(cache.vertices.size());
      for (const auto& v : body) {
        Color32 c(outlineColor);
        // The outline fades with the vertex: outline alpha 255 over vertex alpha 128 gives 128.
        // Its colour takes no part in the tint, darkening or greying above.
        c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * static_cast<float>(v.color.a) / 255.0f);
        cache.vertices.push_back({v.position + direction * width, c, v.uv});
      }
      // Mesh indices count from 0, so each copy adds its own start: the second copy of a quad
      // begins at 4.
      for (auto index : mesh.Indices()) cache.indices.push_back(base + index);
    }
  }
  auto base = static_cast<std::uint32_t>(cache.vertices.size());
  cache.vertices.insert(cache.vertices.end(), body.begin(), body.end());
  for (auto index : mesh.Indices()) cache.indices.push_back(base + index);
}

// What one canvas draws, flattened from its tree: objects in drawing order (parents before
// children), each with the groups and masks that act on it and its graphics. It is rebuilt only
// when some tree changed shape (ObjectLifetime::TreeVersion), so a frame in which nothing moved
// in the hierarchy walks flat arrays and makes no type tests. The bare pointers stay valid while
// the version is unchanged: nothing leaves a tree without changing it.
struct DrawPlan {
  // A node owns one contiguous run in modifiers and one in graphics, each given by start and
  // count. Its parent index is smaller than its own index.
  struct Node {
    const Transform* transform;
    std::int32_t parent;  // index of the parent's node; -1 for the canvas object
    std::uint32_t firstModifier, modifierCount;
    std::uint32_t firstGraphic, graphicCount;
  };
  // Either group or mask is set, not both. full is the same object as mask when that is a Mask,
  // and null otherwise.
  struct Modifier {
    const CanvasGroup* group;
    const RectMask2D* mask;
    const Mask* full;
  };
  std::uint64_t treeVersion = 0;
  std::vector<Node> nodes;
  std::vector<Modifier> modifiers;
  std::vector<Graphic*> graphics;
  // Runs parallel to graphics, index for index; the canvas's list of drawn graphics takes its
  // entries from here.
  std::vector<WeakRef<Graphic>> weakGraphics;
  // Per-frame scratch, one entry per node.
  std::vector<glm::mat4> matrices;
  std::vector<float> alphas;
  std::vector<std::uint8_t> clips;
  std::vector<hull::Rect> clipRects;
  // Set when Draw uses the plan and cleared by the sweep at the end of Draw.
  bool seen = false;

  void Build(const GameObject& top) {
    nodes.clear();
    modifiers.clear();
    graphics.clear();
    weakGraphics.clear();
    Add(top, -1, true);
    // Sized here so that Walk can write by node index without growing anything.
    matrices.resize(nodes.size());
    alphas.resize(nodes.size());
    clips.resize(nodes.size());
    clipRects.resize(nodes.size());
  }

  void Add(const GameObject& object, std::int32_t parent, bool top) {
    // Leaves out the whole subtree, since the children are reached only from here.
    if (!object.ActiveSelf()) return;
    auto components = object.Components();
    // The top object is exempt from this test: its canvas may override sorting itself, and this is
    // the plan that draws it.
    if (!top) {
      for (const auto& component : components) {
        auto nested = As<Canvas>(component);
        if (nested && nested->IsActiveAndEnabled() && nested->OverrideSorting()) return;  // drawn on its own
      }
    }
    // Both starts are recorded before anything is appended; the counts follow once the object's
    // own components are in.
    Node node{object.Transform().get(),
              parent,
              static_cast<std::uint32_t>(modifiers.size()),
              0,
              static_cast<std::uint32_t>(graphics.size()),
              0};
    // Modifiers and graphics are gathered in separate loops, so a group or mask acts on the
    // object's graphics wherever it stands among the components.
    for (const auto& component : components) {
      auto behaviour = As<Behaviour>(component);
      if (!behaviour || !behaviour->Enabled()) continue;
      if (auto group = As<CanvasGroup>(component)) {
        modifiers.push_back({group.get(), nullptr, nullptr});
      } else if (auto mask = As<RectMask2D>(component)) {
        modifiers.push_back({nullptr, mask.get(), As<Mask>(component).get()});
      }
    }
    for (const auto& component : components) {
      auto graphic = As<Graphic>(component);
      if (!graphic || !graphic->Enabled()) continue;
      graphics.push_back(graphic.get());
      weakGraphics.push_back(graphic);
    }
    node.modifierCount = static_cast<std::uint32_t>(modifiers.size()) - node.firstModifier;
    node.graphicCount = static_cast<std::uint32_t>(graphics.size()) - node.firstGraphic;
    auto index = static_cast<std::int32_t>(nodes.size());
    // Stored before the recursion, which puts parents ahead of children, and after the object's
    // runs are complete, so that children can't append into them.
    nodes.push_back(node);
    for (const auto& child : object.Transform()->Children()) Add(*child->GameObject(), index, false);
  }
};

struct RendererState {
  DrawList list;
  std::unordered_map<const Canvas*, std::unique_ptr<DrawPlan>> plans;
  std::int64_t vertexRebuilds = 0;
  std::vector<DrawVertex> scratch;
  std::vector<std::uint32_t> scratchIndices;
};

// Draws one canvas. A new walker is made for each, so depth starts at 0 in every canvas.
struct Walker {
  DrawList& list;
  RendererState& state;
  Canvas& canvas;
  std::int32_t depth = 0;

  // One forward loop is enough because a parent's matrix, alpha and clip are filled in before its
  // children read them. base and baseAlpha carry what lies above the canvas object.
  void Walk(DrawPlan& plan, const glm::mat4& base, float baseAlpha) {
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
      const auto& node = plan.nodes[i];
      bool root = node.parent < 0;
      auto up = static_cast<size_t>(root ? 0 : node.parent);
      glm::mat4 matrix = (root ? base : plan.matrices[up]) * LocalMatrix(*node.transform);
      float alpha = root ? baseAlpha : plan.alphas[up];
      bool clip = root ? false : plan.clips[up] != 0;
      hull::Rect clipRect = root ? hull::Rect() : plan.clipRects[up];
      bool hideOwnGraphic = false;
      for (std::uint32_t m = 0; m < node.modifierCount; ++m) {
        const auto& modifier = plan.modifiers[node.firstModifier + m];
        if (modifier.group) {
          // Under a parent alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores parent
          // groups.
          alpha = modifier.group->IgnoreParentGroups() ? modifier.group->Alpha() : alpha * modifier.group->Alpha();
        } else {
          // The first mask on the way down sets the rectangle; later ones can only narrow it.
          clipRect = clip ? Intersect(clipRect, modifier.mask->ClipRect()) : modifier.mask->ClipRect();
          clip = true;
          // Affects this node's graphics alone; the children still draw, clipped to the mask.
          if (modifier.full) hideOwnGraphic = !modifier.full->ShowMaskGraphic();
        }
      }
      plan.matrices[i] = matrix;
      plan.alphas[i] = alpha;
      plan.clips[i] = clip ? 1 : 0;
      plan.clipRects[i] = clipRect;
      for (std::uint32_t g = 0; g < node.graphicCount; ++g) {
        auto at = node.firstGraphic + g;
        auto& graphic = *plan.graphics[at];
        if (hideOwnGraphic) {
          // Depth -1 marks a graphic that isn't drawn this frame.
          graphic.SetDepth(-1);
          continue;
        }
        Draw(graphic, plan.weakGraphics[at], matrix, alpha, clip, clipRect);
      }
    }
  }

  void Draw(Graphic& graphic, const WeakRef<Graphic>& weak, const glm::mat4& matrix, float alpha, bool clip,
            const hull::Rect& clipRect) {
    auto& cache = graphic.Cache();
    auto material = graphic.Material();
    std::uint32_t materialVersion = material ? material->Version() : 0;
    std::uint32_t globalVersion = Shader::GlobalVersion();
    // Every input of BuildVertices must be compared here, or a change to it would leave old
    // vertices on screen. The matrix already includes the camera, so a camera move also rebuilds.
    // The clip rectangle is left out because it doesn't alter vertices.
    if (cache.meshVersion != graphic.MeshVersion() || cache.matrix != matrix || cache.alpha != alpha ||
        cache.tint != graphic.TintColor() || cache.material != material.get() ||
        cache.materialVersion != materialVersion || cache.globalVersion != globalVersion) {
      BuildVertices(graphic, matrix, alpha, cache);
      cache.meshVersion = graphic.MeshVersion();
      cache.matrix = matrix;
      cache.alpha = alpha;
      cache.tint = graphic.TintColor();
      cache.material = material.get();
      cache.materialVersion = materialVersion;
      cache.globalVersion = globalVersion;
      // The bounds are kept with the vertices, so the clip test below costs four comparisons even
      // when nothing was rebuilt.
      cache.low = Vector2(1e30f);
      cache.high = Vector2(-1e30f);
      for (const auto& v : cache.vertices) {
        cache.low = glm::min(cache.low, v.position);
        cache.high = glm::max(cache.high, v.position);
      }
      ++state.vertexRebuilds;
    }
    if (cache.indices.empty()) {
      graphic.SetDepth(-1);
      return;
    }
    if (clip) {
      // Culls only what lies wholly outside; a box that just touches the edge is still drawn.
      if (cache.high.x < clipRect.XMin() || cache.low.x > clipRect.XMax() || cache.high.y < clipRect.YMin() ||
          cache.low.y > clipRect.YMax()) {
        graphic.SetDepth(-1);
        return;
      }
    }
    // Counted after the early returns, so the depths of the drawn graphics run 0, 1, 2 without
    // gaps.
    graphic.SetDepth(depth++);
    canvas.MutableDrawn().push_back(weak);
    list.Append(graphic.MainTexture(), clip, clipRect, cache.effects, cache.vertices.data(), cache.vertices.size(),
                cache.indices.data(), cache.indices.size());
  }
};

}  // namespace

const DrawList& UiRenderer::Draw() {
  // Has to come first: the walk below reads the meshes, mask rectangles and canvas state that this
  // brings up to date.
  CanvasUpdateRegistry::Instance().PerformUpdate();
  auto& state = Globals::Get<RendererState>();
  auto& list = state.list;
  list.Clear();
  auto& device = Device::Current();
  list.width = device.ScreenWidth();
  list.height = device.ScreenHeight();
  for (const auto& canvas : Canvas::AllCanvases()) {
    // Cleared before the skip below, so a canvas that no longer draws on its own keeps no entries
    // from an earlier frame.
    canvas->MutableDrawn().clear();
    // A nested canvas without its own sorting is drawn as part of the plan of the canvas above it.
    if (!canvas->IsRootCanvas() && !canvas->OverrideSorting()) continue;
    auto camera = canvas->EventCamera();
    glm::mat4 parent = ViewMatrix(camera.get());
    float alpha = 1;
    // The plan starts at the canvas object, so the transforms and group alpha above it are folded
    // into the starting values.
    if (auto up = canvas->Transform()->Parent()) {
      parent = parent * up->LocalToWorldMatrix();
      alpha = CanvasGroup::AlphaOf(*up->GameObject());
    }
    auto& slot = state.plans[canvas.get()];
    if (!slot) slot = std::make_unique<DrawPlan>();
    auto& plan = *slot;
    plan.seen = true;
    // Tested per canvas, so a change in any tree makes each plan rebuild when its canvas is next
    // drawn.
    if (plan.treeVersion != ObjectLifetime::TreeVersion()) {
      plan.Build(*canvas->GameObject());
      plan.treeVersion = ObjectLifetime::TreeVersion();
    }
    Walker walker{list, state, *canvas};
    walker.Walk(plan, parent, alpha);
  }
  // Plans of canvases that no longer draw go; a canvas at a reused address would not find a stale
  // one valid, since adding it changed the tree.
  std::erase_if(state.plans, [](auto& entry) {
    // Reads and resets the mark in one go, so the next Draw starts with all plans unmarked.
    bool keep = entry.second->seen;
    entry.second->seen = false;
    return !keep;
  });
  return list;
}

const DrawList& UiRenderer::Last() {
  return Globals::Get<RendererState>().list;
}

std::int64_t UiRenderer::VertexRebuilds() {
  return Globals::Get<RendererState>().vertexRebuilds;
}

}  // namespace hull::engine
