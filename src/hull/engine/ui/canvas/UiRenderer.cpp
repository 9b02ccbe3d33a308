#include "hull/engine/ui/canvas/UiRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "hull/base/globals/Globals.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/CanvasUpdateRegistry.h"
#include "hull/engine/ui/canvas/RectMask2D.h"
#include "hull/engine/ui/graphics/Graphic.h"

namespace hull::engine {
namespace {

struct RendererState {
  DrawList list;
  std::int64_t vertexRebuilds = 0;
  std::vector<DrawVertex> scratch;
  std::vector<std::uint32_t> scratchIndices;
};

glm::mat4 LocalMatrix(const Transform& transform) {
  glm::vec3 position = transform.LocalPosition();
  glm::quat rotation = transform.LocalRotation();
  glm::vec3 scale = transform.LocalScale();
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
  if (!camera) return glm::mat4(1);
  auto transform = camera->Transform();
  float upp = camera->UnitsPerPixel();
  auto pixels = camera->PixelRect();
  glm::vec3 right = transform->Right() / upp, up = transform->Up() / upp, forward = transform->Forward();
  glm::vec3 origin = transform->Position();
  glm::mat4 m(1);
  m[0] = glm::vec4(right.x, up.x, forward.x, 0);
  m[1] = glm::vec4(right.y, up.y, forward.y, 0);
  m[2] = glm::vec4(right.z, up.z, forward.z, 0);
  m[3] = glm::vec4(-glm::dot(right, origin) + pixels.x + pixels.width / 2,
                   -glm::dot(up, origin) + pixels.y + pixels.height / 2, -glm::dot(forward, origin), 1);
  return m;
}

hull::Rect Intersect(const hull::Rect& a, const hull::Rect& b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return hull::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Color32 Darken(Color32 c) {
  return Color32(static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2),
                 static_cast<std::uint8_t>(c.b / 2), c.a);
}

Color32 Grey(Color32 c) {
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
  cache.effects = gray ? kDrawGray : kDrawNormal;
  std::vector<DrawVertex> body;
  body.reserve(mesh.Vertices().size());
  for (const auto& v : mesh.Vertices()) {
    glm::vec4 p = matrix * glm::vec4(v.position, 1);
    Color32 color = v.color;
    color.a = static_cast<std::uint8_t>(static_cast<float>(color.a) * alpha + 0.5f);
    if (dark) color = Darken(color);
    if (gray) color = Grey(color);
    body.push_back({Vector2(p.x, p.y), color, v.uv0});
  }
  if (outline) {
    float width = material->HasProperty("_OutlineWidth") ? material->GetFloat("_OutlineWidth") : 1.5f;
    Color outlineColor = material->HasProperty("_OutlineColor") ? material->GetColor("_OutlineColor") : Color::Black();
    static const Vector2 kDirections[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                           {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (const auto& direction : kDirections) {
      auto base = static_cast<std::uint32_t>(cache.vertices.size());
      for (const auto& v : body) {
        Color32 c(outlineColor);
        c.a = static_cast<std::uint8_t>(static_cast<float>(c.a) * static_cast<float>(v.color.a) / 255.0f);
        cache.vertices.push_back({v.position + direction * width, c, v.uv});
      }
      for (auto index : mesh.Indices()) cache.indices.push_back(base + index);
    }
  }
  auto base = static_cast<std::uint32_t>(cache.vertices.size());
  cache.vertices.insert(cache.vertices.end(), body.begin(), body.end());
  for (auto index : mesh.Indices()) cache.indices.push_back(base + index);
}

struct Walker {
  DrawList& list;
  RendererState& state;
  Canvas& canvas;
  std::int32_t depth = 0;

  void Walk(const GameObject& object, const glm::mat4& parent, float alpha, bool clip, hull::Rect clipRect, bool top) {
    if (!object.ActiveSelf()) return;
    auto components = object.Components();
    if (!top) {
      for (const auto& component : components) {
        auto nested = As<Canvas>(component);
        if (nested && nested->IsActiveAndEnabled() && nested->OverrideSorting()) return;  // drawn on its own
      }
    }
    auto transform = object.Transform();
    glm::mat4 matrix = parent * LocalMatrix(*transform);
    bool hideOwnGraphic = false;
    for (const auto& component : components) {
      auto behaviour = As<Behaviour>(component);
      if (!behaviour || !behaviour->Enabled()) continue;
      if (auto group = As<CanvasGroup>(component)) {
        alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
      } else if (auto mask = As<RectMask2D>(component)) {
        clipRect = clip ? Intersect(clipRect, mask->ClipRect()) : mask->ClipRect();
        clip = true;
        if (auto full = As<Mask>(component)) hideOwnGraphic = !full->ShowMaskGraphic();
      }
    }
    for (const auto& component : components) {
      auto graphic = As<Graphic>(component);
      if (!graphic || !graphic->Enabled()) continue;
      if (hideOwnGraphic) {
        graphic->SetDepth(-1);
        continue;
      }
      Draw(*graphic, matrix, alpha, clip, clipRect);
    }
    for (const auto& child : object.Transform()->Children()) {
      Walk(*child->GameObject(), matrix, alpha, clip, clipRect, false);
    }
  }

  void Draw(Graphic& graphic, const glm::mat4& matrix, float alpha, bool clip, const hull::Rect& clipRect) {
    auto& cache = graphic.Cache();
    auto material = graphic.Material();
    std::uint32_t materialVersion = material ? material->Version() : 0;
    std::uint32_t globalVersion = Shader::GlobalVersion();
    if (cache.meshVersion != graphic.MeshVersion() || cache.matrix != matrix || cache.alpha != alpha ||
        cache.material != material.get() || cache.materialVersion != materialVersion ||
        cache.globalVersion != globalVersion) {
      BuildVertices(graphic, matrix, alpha, cache);
      cache.meshVersion = graphic.MeshVersion();
      cache.matrix = matrix;
      cache.alpha = alpha;
      cache.material = material.get();
      cache.materialVersion = materialVersion;
      cache.globalVersion = globalVersion;
      ++state.vertexRebuilds;
    }
    if (cache.indices.empty()) {
      graphic.SetDepth(-1);
      return;
    }
    if (clip) {
      Vector2 low(1e30f), high(-1e30f);
      for (const auto& v : cache.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
      }
      if (high.x < clipRect.XMin() || low.x > clipRect.XMax() || high.y < clipRect.YMin() || low.y > clipRect.YMax()) {
        graphic.SetDepth(-1);
        return;
      }
    }
    graphic.SetDepth(depth++);
    canvas.MutableDrawn().push_back(std::static_pointer_cast<Graphic>(graphic.shared_from_this()));
    list.Append(graphic.MainTexture(), clip, clipRect, cache.effects, cache.vertices.data(), cache.vertices.size(),
                cache.indices.data(), cache.indices.size());
  }
};

}  // namespace

const DrawList& UiRenderer::Draw() {
  CanvasUpdateRegistry::Instance().PerformUpdate();
  auto& state = Globals::Get<RendererState>();
  auto& list = state.list;
  list.Clear();
  auto& device = Device::Current();
  list.width = device.ScreenWidth();
  list.height = device.ScreenHeight();
  for (const auto& canvas : Canvas::AllCanvases()) {
    canvas->MutableDrawn().clear();
    if (!canvas->IsRootCanvas() && !canvas->OverrideSorting()) continue;
    auto camera = canvas->EventCamera();
    glm::mat4 parent = ViewMatrix(camera.get());
    float alpha = 1;
    if (auto up = canvas->Transform()->Parent()) {
      parent = parent * up->LocalToWorldMatrix();
      alpha = CanvasGroup::AlphaOf(*up->GameObject());
    }
    Walker walker{list, state, *canvas};
    walker.Walk(*canvas->GameObject(), parent, alpha, false, {}, true);
  }
  return list;
}

const DrawList& UiRenderer::Last() {
  return Globals::Get<RendererState>().list;
}

std::int64_t UiRenderer::VertexRebuilds() {
  return Globals::Get<RendererState>().vertexRebuilds;
}

}  // namespace hull::engine
