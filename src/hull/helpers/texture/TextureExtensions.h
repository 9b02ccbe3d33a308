#pragma once

// Extension operations on textures, sprites and camera screenshots. Pixel (x, y) counts x from the
// left and y from the bottom row. New textures have the default 32-bit RGBA format with a mip
// chain unless said otherwise. A missing receiver throws NullError.

#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/ui/graphics/Texture.h"

namespace hull::engine {
class Camera;
}

namespace hull::Helper::ExtensionMethods {

/// A sprite over the whole texture with its pivot at the bottom-left corner.
Ref<engine::Sprite> Texture2DToSprite(const Ref<engine::Texture2D>& self);
/// A new texture of the same size and pixels in the default format.
Ref<engine::Texture2D> Clone(const Ref<engine::Texture2D>& self);
/// A new texture of the sprite's area (position and size truncated to whole pixels).
Ref<engine::Texture2D> SpriteToTexture2D(const Ref<engine::Sprite>& self);
/// The texture scaled by `scaleFactor` (sizes rounded up) with bilinear sampling; edge pixels repeat.
/// Throws ArgumentError for a factor that is not positive and finite.
Ref<engine::Texture2D> ScaleTextureBilinear(const Ref<engine::Texture2D>& self, float scaleFactor);
/// The same to `size` (rounded up).
Ref<engine::Texture2D> SizeTextureBilinear(const Ref<engine::Texture2D>& self, const Vector2& size);
/// The picture turned counter-clockwise by `eulerAngles` degrees about its centre, same size,
/// nearest-pixel sampling, transparent where nothing falls. Multiples of 90 turn exactly.
Ref<engine::Texture2D> RotateTexture(const Ref<engine::Texture2D>& self, float eulerAngles);
/// A texture of the same size and pixels in 24-bit RGB without mip chain. Pictures here live in
/// memory, so the pixels are copied rather than shared.
Ref<engine::Texture2D> ToTexture2D(const Ref<engine::Texture2D>& self);

/// Renders the camera once into a render target of its pixel size and reads it into a texture of
/// `textureFormat` without mip chain. The camera's own target comes back and the temporary one is
/// freed, even when a step throws.
Ref<engine::Texture2D> CameraScreenshotAsTexture(const Ref<engine::Camera>& self, engine::TextureFormat textureFormat);
Ref<engine::Texture2D> CameraScreenshotAsTextureRGB(const Ref<engine::Camera>& self);
Ref<engine::Texture2D> CameraScreenshotAsTextureRGBA(const Ref<engine::Camera>& self);
/// The screenshot as a sprite over the whole texture, pivot at the bottom-left corner.
Ref<engine::Sprite> CameraScreenshotAsSprite(const Ref<engine::Camera>& self, engine::TextureFormat textureFormat);
Ref<engine::Sprite> CameraScreenshotAsSpriteRGB(const Ref<engine::Camera>& self);
Ref<engine::Sprite> CameraScreenshotAsSpriteRGBA(const Ref<engine::Camera>& self);

}  // namespace hull::Helper::ExtensionMethods
