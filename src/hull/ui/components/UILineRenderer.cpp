/*
 * Turns a list of points into one quad per pair of neighbours and joins the quads at the corners.
 * OnPopulateMesh clears the mesh and hands Points to PopulateMesh, which first builds all segments
 * and then walks them in order, moving the shared corners of each pair before the earlier quad is
 * emitted. The corner order set in CreateLineSegment is what the texture coordinates and the
 * corner code rely on.
 */
#include "hull/ui/components/UILineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"

namespace hull {

Vector2 UILineRenderer::UV_TOP_CENTER_LEFT{0};
Vector2 UILineRenderer::UV_TOP_CENTER_RIGHT{0};
Vector2 UILineRenderer::UV_BOTTOM_CENTER_LEFT{0};
Vector2 UILineRenderer::UV_BOTTOM_CENTER_RIGHT{0};
std::array<Vector2, 4> UILineRenderer::middleUvs{};

void UILineRenderer::Register(TypeBuilder<UILineRenderer>& type) {
  type.Base<engine::Graphic>().Field("Points", &UILineRenderer::Points).Field("LineWidth", &UILineRenderer::LineWidth);
}

HULL_REGISTER_TYPE(UILineRenderer) {
  UILineRenderer::Register(type);
}

void UILineRenderer::SetPoints(const std::vector<Vector2Int>& points) {
  Points = points;
  SetVerticesDirty();
}

// Puts u at the middle of the texture and runs v from 0 to 1 across the line's width. The order
// matches the corners in CreateLineSegment: start minus, start plus, end plus, end minus.
void UILineRenderer::GeneratedUVs() {
  UV_TOP_CENTER_LEFT = UV_TOP_CENTER_RIGHT = Vector2(0.5f, 0);
  UV_BOTTOM_CENTER_LEFT = UV_BOTTOM_CENTER_RIGHT = Vector2(0.5f, 1);
  middleUvs = {UV_TOP_CENTER_LEFT, UV_BOTTOM_CENTER_LEFT, UV_BOTTOM_CENTER_RIGHT, UV_TOP_CENTER_RIGHT};
}

std::array<engine::UIVertex, 4> UILineRenderer::SetVbo(const std::array<Vector2, 4>& vertices,
                                                       const std::array<Vector2, 4>& uvs) {
  std::array<engine::UIVertex, 4> out;
  Color32 color(GetColor());
  for (size_t i = 0; i < 4; ++i) {
    out[i].position = Vector3(vertices[i], 0);
    out[i].color = color;
    out[i].uv0 = uvs[i];
  }
  return out;
}

// Offsets both ends by half the width along the normal. From (0,0) to (10,0) with width 5 the
// offset is (0,2.5), giving (0,-2.5), (0,2.5), (10,2.5), (10,-2.5). Coinciding points get a zero
// normal and a quad without area.
std::array<engine::UIVertex, 4> UILineRenderer::CreateLineSegment(Vector2 start, Vector2 end) {
  Vector2 normal(start.y - end.y, end.x - start.x);
  float length = glm::length(normal);
  normal = length > 1e-5f ? normal / length : Vector2(0);
  Vector2 offset = normal * LineWidth * 0.5f;
  return SetVbo({start - offset, start + offset, end + offset, end - offset}, middleUvs);
}

namespace {

Vector2 Normalised(Vector2 v) {
  float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector2(0);
}

// The unsigned angle between two directions, in radians, through degrees as the engine measures it.
float AngleBetween(Vector2 a, Vector2 b) {
  float root = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  // A direction without length gives 0, which fails the MIN_MITER_JOIN test and leaves that corner
  // open.
  if (root < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float cosine = std::clamp(glm::dot(a, b) / root, -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f * 0.01745329f;
}

}  // namespace

void UILineRenderer::PopulateMesh(engine::VertexHelper& vh, const std::vector<Vector2Int>& points) {
  GeneratedUVs();
  Vector2 pivot = RectTransform()->Pivot();
  std::vector<std::array<engine::UIVertex, 4>> segments;
  segments.reserve(points.size());
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vector2 start = Vector2(points[i]) - pivot;
    Vector2 end = Vector2(points[i + 1]) - pivot;
    segments.push_back(CreateLineSegment(start, end));
  }
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i + 1 < segments.size()) {
      auto& here = segments[i];
      auto& next = segments[i + 1];
      // Both directions point away from the shared corner, so the angle between them is the inner
      // one: a straight line gives pi, a full turn back 0.
      Vector2 a = Vector2(here[1].position - here[2].position);
      Vector2 b = Vector2(next[2].position - next[1].position);
      float angle = AngleBetween(a, b);
      Vector2 na = Normalised(a), nb = Normalised(b);
      float sign = na.x * nb.y - na.y * nb.x >= 0 ? 1.0f : -1.0f;
      // The distance to move along the edges until they meet. For (0,0), (10,0), (10,10) with
      // width 5 the angle is pi/2, the mitre 2.5 and the sign -1, so cornerA is (7.5,2.5) on the
      // inside and cornerB (12.5,-2.5) on the outside.
      float miter = LineWidth / (2 * std::tan(angle / 2));
      Vector2 cornerA = Vector2(here[2].position) - na * miter * sign;
      Vector2 cornerB = Vector2(here[3].position) + na * miter * sign;
      // Staying under half of either edge keeps the mitres at both ends of a segment from
      // crossing; very sharp angles would send the tip far out.
      if (miter < glm::length(a) / 2 && angle > MIN_MITER_JOIN && miter < glm::length(b) / 2) {
        here[2].position = Vector3(cornerA, 0);
        here[3].position = Vector3(cornerB, 0);
        next[0].position = Vector3(cornerB, 0);
        next[1].position = Vector3(cornerA, 0);
      }
    }
    // This quad is final now: its start was set by the previous pass and its end just above.
    engine::UIVertex quad[4] = {segments[i][0], segments[i][1], segments[i][2], segments[i][3]};
    vh.AddUIVertexQuad(quad);
  }
  // At four corners per segment, 16,000 segments still pass and 16,001 are refused.
  if (vh.CurrentVertCount() > 64000) {
    engine::Log::Error("Max Verticies size is 64000, current mesh vertcies count is [" +
                       std::to_string(vh.CurrentVertCount()) + "] - Cannot Draw");
    vh.Clear();
  }
}

void UILineRenderer::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  if (Points.size() < 2) return;
  PopulateMesh(vh, Points);
}

}  // namespace hull
