/*
 * Builds the mesh of a sprite, or of a plain coloured rectangle without one, in the form its type
 * asks for. OnPopulateMesh first fits the rectangle to the sprite's aspect if wanted, then emits a
 * single quad, a bordered grid of up to nine quads, or a partly filled shape. Setters ignore equal
 * values and otherwise mark the mesh dirty, and the layout too where needed. PixelsPerUnit links
 * sprite pixels to canvas units for both the preferred size and the border widths.
 */
#include "hull/engine/ui/graphics/Image.h"

#include <algorithm>
#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/ui/canvas/Canvas.h"

namespace hull::engine {

HULL_REGISTER_ENUM(Image::Type, Simple, Sliced, Tiled, Filled);
HULL_REGISTER_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);
HULL_REGISTER_TYPE(Image) {
  Image::Register(type);
}
HULL_REGISTER_TYPE(RaycastTarget) {
  type.Base<Graphic>();
}

void Image::Register(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Field("Sprite", &Image::sprite_)
      .Field("Type", &Image::type_)
      .Field("FillMethod", &Image::fillMethod_)
      .Field("FillAmount", &Image::fillAmount_)
      .Field("FillClockwise", &Image::fillClockwise_)
      .Field("FillOrigin", &Image::fillOrigin_)
      .Field("FillCenter", &Image::fillCenter_)
      .Field("PreserveAspect", &Image::preserveAspect_)
      .Field("PixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier_);
}

// The last argument says whether a change also asks for a new layout; the pixel multiplier needs
// that because the preferred size is divided by it.
#define HULL_IMAGE_SETTER(Name, Type, member, layout) \
  void Image::Set##Name(Type value) {                 \
    if (member == value) return;                      \
    member = value;                                   \
    SetVerticesDirty();                               \
    if (layout) SetLayoutDirty();                     \
  }

HULL_IMAGE_SETTER(Type, Type, type_, true)
HULL_IMAGE_SETTER(FillMethod, engine::Image::FillMethod, fillMethod_, false)
HULL_IMAGE_SETTER(FillClockwise, bool, fillClockwise_, false)
HULL_IMAGE_SETTER(FillOrigin, std::int32_t, fillOrigin_, false)
HULL_IMAGE_SETTER(FillCenter, bool, fillCenter_, false)
HULL_IMAGE_SETTER(PreserveAspect, bool, preserveAspect_, false)
HULL_IMAGE_SETTER(PixelsPerUnitMultiplier, float, pixelsPerUnitMultiplier_, true)

void Image::SetSprite(Ref<engine::Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  SetVerticesDirty();
  SetLayoutDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so pushing a full image from 1 to 1.5 causes no rebuild.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

// Sprite pixels per canvas unit. A sprite at 200 on a canvas with reference 100 gives 2, so 64
// pixels take 32 units. A multiplier of 0 or less counts as 1, which keeps callers from dividing
// by zero through it.
float Image::PixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->PixelsPerUnit() : 100;
  auto canvas = Canvas();
  float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100;
  return spritePpu / reference * (pixelsPerUnitMultiplier_ > 0 ? pixelsPerUnitMultiplier_ : 1);
}

Ref<Texture2D> Image::MainTexture() const {
  return sprite_ ? sprite_->Texture() : nullptr;
}

float Image::PreferredWidth() const {
  if (!sprite_) return 0;
  return sprite_->Rect().width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
  if (!sprite_) return 0;
  return sprite_->Rect().height / PixelsPerUnit();
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  auto rect = RectTransform();
  // With both anchors at one point the parent's size no longer contributes, so the size delta set
  // next is the full size.
  rect->SetAnchorMax(rect->AnchorMin());
  rect->SetSizeDelta(Vector2(PreferredWidth(), PreferredHeight()));
}

// `uv` holds the low corner in x, y and the high corner in z, w.
void Image::Quad(VertexHelper& vertices, const hull::Rect& r, const Vector4& uv, Color32 color) {
  UIVertex quad[4] = {{Vector3(r.XMin(), r.YMin(), 0), color, Vector2(uv.x, uv.y)},
                      {Vector3(r.XMin(), r.YMax(), 0), color, Vector2(uv.x, uv.w)},
                      {Vector3(r.XMax(), r.YMax(), 0), color, Vector2(uv.z, uv.w)},
                      {Vector3(r.XMax(), r.YMin(), 0), color, Vector2(uv.z, uv.y)}};
  vertices.AddUIVertexQuad(quad);
}

void Image::OnPopulateMesh(VertexHelper& vertices) {
  hull::Rect r = RectTransform()->Rect();
  Color32 color(color_);
  if (preserveAspect_ && sprite_ && sprite_->Rect().height > 0 && r.height > 0) {
    float spriteRatio = sprite_->Rect().width / sprite_->Rect().height;
    float rectRatio = r.width / r.height;
    auto pivot = RectTransform()->Pivot();
    // The longer side is cut and the pivot shares out the space left over. A square sprite in a
    // 200 x 100 rectangle becomes 100 wide; a pivot x of 0.5 moves it right by 50, a pivot of 0
    // leaves it at the left edge.
    if (spriteRatio > rectRatio) {
      float height = r.width / spriteRatio;
      r.y += (r.height - height) * pivot.y;
      r.height = height;
    } else {
      float width = r.height * spriteRatio;
      r.x += (r.width - width) * pivot.x;
      r.width = width;
    }
  }
  switch (type_) {
    case Type::Simple:
      Quad(vertices, r, sprite_ ? sprite_->Uv() : Vector4(0, 0, 1, 1), color);
      break;
    case Type::Sliced:
    case Type::Tiled:
      Sliced(vertices, r, color);
      break;
    case Type::Filled:
      Filled(vertices, r, color);
      break;
  }
}

void Image::Sliced(VertexHelper& vertices, const hull::Rect& r, Color32 color) {
  // Without borders the grid would be just its middle cell, so one quad over the whole rectangle
  // does, and FillCenter has no effect.
  if (!sprite_ || sprite_->Border() == Vector4(0)) {
    Quad(vertices, r, sprite_ ? sprite_->Uv() : Vector4(0, 0, 1, 1), color);
    return;
  }
  Vector4 border = sprite_->Border();  // left, bottom, right, top in pixels
  Vector4 uv = sprite_->Uv();
  auto texture = sprite_->Texture();
  float tw = texture->Width() > 0 ? static_cast<float>(texture->Width()) : 1;
  float th = texture->Height() > 0 ? static_cast<float>(texture->Height()) : 1;
  // Border pixels become texture coordinates by dividing by the texture size, not the sprite size,
  // since the sprite may be part of a larger texture. An 8 pixel border in a 64 pixel texture is
  // 0.125.
  Vector4 inner(uv.x + border.x / tw, uv.y + border.y / th, uv.z - border.z / tw, uv.w - border.w / th);
  Vector4 size = border / PixelsPerUnit();
  // Borders wider than the rectangle shrink in proportion.
  float horizontal = size.x + size.z, vertical = size.y + size.w;
  // Left 30 and right 10 in a width of 20 are halved to 15 and 5, so the two columns meet instead
  // of overlapping.
  if (horizontal > r.width && horizontal > 0) {
    size.x *= r.width / horizontal;
    size.z *= r.width / horizontal;
  }
  if (vertical > r.height && vertical > 0) {
    size.y *= r.height / vertical;
    size.w *= r.height / vertical;
  }
  // Four cut positions per axis and their matching texture coordinates; cell (x, y) lies between
  // entries x and x + 1, y and y + 1.
  float xs[4] = {r.XMin(), r.XMin() + size.x, r.XMax() - size.z, r.XMax()};
  float ys[4] = {r.YMin(), r.YMin() + size.y, r.YMax() - size.w, r.YMax()};
  float us[4] = {uv.x, inner.x, inner.z, uv.z};
  float vs[4] = {uv.y, inner.y, inner.w, uv.w};
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      // Drops cells without area, such as the column of a border that is 0 or a middle squeezed
      // out by the shrinking above.
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      Quad(vertices, hull::Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
           Vector4(us[x], vs[y], us[x + 1], vs[y + 1]), color);
    }
  }
}

void Image::Filled(VertexHelper& vertices, const hull::Rect& r, Color32 color) {
  if (fillAmount_ <= 0) return;
  Vector4 uv = sprite_ ? sprite_->Uv() : Vector4(0, 0, 1, 1);
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    hull::Rect part = r;
    Vector4 partUv = uv;
    // Rectangle and texture coordinates are cut by the same fraction, so the sprite is cropped and
    // not squashed. At 0.25 of a width of 200 with origin 1, the part is the rightmost 50 units
    // with the last quarter of the u range.
    if (fillMethod_ == FillMethod::Horizontal) {
      float width = r.width * fillAmount_;
      float uWidth = (uv.z - uv.x) * fillAmount_;
      if (fillOrigin_ == 1) {
        part.x = r.XMax() - width;
        partUv.x = uv.z - uWidth;
      } else {
        partUv.z = uv.x + uWidth;
      }
      part.width = width;
    } else {
      float height = r.height * fillAmount_;
      float vHeight = (uv.w - uv.y) * fillAmount_;
      if (fillOrigin_ == 1) {
        part.y = r.YMax() - height;
        partUv.y = uv.w - vHeight;
      } else {
        partUv.w = uv.y + vHeight;
      }
      part.height = height;
    }
    Quad(vertices, part, partUv, color);
    return;
  }
  // Radial: a fan from the centre over the swept angle, cut by the rectangle.
  constexpr float kPi = 3.14159265358979f;
  Vector2 center;
  float start;  // degrees
  float sweep;
  // Masking keeps the table lookups in 0 to 3 for whatever integer was set; 5 acts as 1.
  auto origin = fillOrigin_ & 3;
  if (fillMethod_ == FillMethod::Radial90) {
    static const float kStarts[4] = {90, 0, -90, 180};
    Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    center = corners[origin];
    start = kStarts[origin];
    sweep = 90;
  } else if (fillMethod_ == FillMethod::Radial180) {
    static const float kStarts[4] = {180, 90, 0, -90};
    Vector2 middles[4] = {
        {r.Center().x, r.YMin()}, {r.XMin(), r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
    center = middles[origin];
    start = kStarts[origin];
    sweep = 180;
  } else {
    static const float kStarts[4] = {-90, 0, 90, 180};
    center = r.Center();
    start = kStarts[origin];
    sweep = 360;
  }
  // Angles grow counter-clockwise, as in cos and sin, so a clockwise fill steps through them with
  // a negative sign.
  float direction = fillClockwise_ ? -1.0f : 1.0f;
  float total = sweep * fillAmount_;
  // Sends a ray from the centre and returns where it first meets an edge line. Axes along which
  // the ray barely moves are left out to avoid dividing by almost zero. From the middle of a 100 x
  // 100 rectangle, 45 degrees gives t of about 70.7, the upper-right corner.
  auto hit = [&](float degrees) {
    float radians = degrees * kPi / 180;
    Vector2 d(std::cos(radians), std::sin(radians));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.XMax() - center.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.XMin() - center.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.YMax() - center.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.YMin() - center.y) / d.y);
    if (t > 1e29f) t = 0;
    return center + d * t;
  };
  // Angles along the sweep: its ends and every rectangle corner between them.
  std::vector<float> steps{0, total};
  // Without the corners, the straight line between two rim points would cut them off. For a square
  // with Radial360, origin 0, clockwise and amount 0.5, the start is -90 and the total 180; the
  // corners lie at 45, 135, 225 and 315 along the sweep, so the steps become 0, 45, 135, 180.
  Vector2 corners[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
  for (const auto& corner : corners) {
    Vector2 offset = corner - center;
    // In Radial90 the centre is itself a corner and has no direction from itself.
    if (math::SqrMagnitude(offset) < 1e-8f) continue;
    float angle = std::atan2(offset.y, offset.x) * 180 / kPi;
    float along = (angle - start) * direction;
    while (along < 0) along += 360;
    while (along >= 360) along -= 360;
    // Strict on both sides because 0 and the total are already in the list; a repeat would add a
    // triangle without area.
    if (along > 0 && along < total) steps.push_back(along);
  }
  std::sort(steps.begin(), steps.end());
  // Maps a position to the texture by its place in the whole rectangle, so the picture stays still
  // while the fill grows. A rectangle without width or height uses the low texture coordinate.
  auto toUv = [&](const Vector2& p) {
    float u = r.width != 0 ? (p.x - r.XMin()) / r.width : 0;
    float v = r.height != 0 ? (p.y - r.YMin()) / r.height : 0;
    return Vector2(uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v);
  };
  // The centre becomes vertex `base` and the rim point of step i - 1 becomes `base + i`, whatever
  // the helper already held.
  auto base = vertices.CurrentVertCount();
  vertices.AddVert(Vector3(center, 0), color, toUv(center));
  for (float step : steps) {
    Vector2 p = hit(start + step * direction);
    vertices.AddVert(Vector3(p, 0), color, toUv(p));
  }
  for (std::int32_t i = 1; i + 1 < static_cast<std::int32_t>(steps.size()) + 1; ++i) {
    // Rim points follow the fill direction, so the last two indices swap for a counter-clockwise
    // fill to keep the same winding in both cases.
    if (fillClockwise_) {
      vertices.AddTriangle(base, base + i, base + i + 1);
    } else {
      vertices.AddTriangle(base, base + i + 1, base + i);
    }
  }
}

}  // namespace hull::engine
