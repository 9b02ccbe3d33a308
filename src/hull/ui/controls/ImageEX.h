#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/graphics/Material.h"

namespace hull {

/// Where ImageEX gets sprites by address: the resource service's asynchronous asset loads. The
/// service delivers in a later frame, never inside LoadSprite; a cancelled load never delivers.
class IUISpriteLoader {
 public:
  virtual ~IUISpriteLoader() = default;
  /// Queues the load of the sprite at `address`; returns its serial id, or -1 when the address is
  /// unknown (then `loaded` is never called). A failed load is logged by the service and not
  /// delivered.
  virtual std::int32_t LoadSprite(const std::string& address, Delegate<void(Ref<engine::Sprite>)> loaded) = 0;
  /// Drops a waiting or running load; an unknown id (such as -1) does nothing.
  virtual void CancelLoad(std::int32_t serialId) = 0;
  /// Hands a loaded sprite back.
  virtual void UnloadAsset(const Ref<engine::Sprite>& sprite) = 0;
};

/// An image that shows the sprite at an asset address, loaded through the sprite loader, and the
/// default sprite "UI/UIImage/DefaultSprite" of the built-in resources while it has none. It holds
/// at most one loaded sprite and hands exactly that one back, once, when it is replaced or
/// released. A new address cancels the load still pending for the old one, and so does
/// destruction, so an older picture never replaces a newer one. Main thread only.
class ImageEX : public engine::Image {
 public:
  /// 0: shows the default sprite when it wakes; 0 or less: releases what it loaded when destroyed.
  std::int32_t UseType = 0;

  /// The default picture, read once from the built-in resources (a PNG or JPEG file); null, with
  /// one warning, when it is missing or unreadable.
  static Ref<engine::Sprite> DefaltSprite();
  /// Installs the loader (the resource service's); without one an address shows the default sprite
  /// and logs an error.
  static void SetSpriteLoader(Ref<IUISpriteLoader> loader);
  static const Ref<IUISpriteLoader>& SpriteLoader();

  const std::string& Url() const { return urlPath; }
  /// Ignored when `path` is the current address or the component is disabled; else stored and,
  /// once awake, applied (SetIcon).
  void SetUrl(const std::string& path);
  /// An empty path releases the picture and shows the default sprite; another one starts loading
  /// it, cancelling the load still pending.
  void SetIcon(const std::string& path);
  /// Shows a loaded sprite, releasing the one shown before.
  void LoadSpriteComplete(Ref<engine::Sprite> sp);
  /// Hands the loaded sprite back and shows the default one; cancels a pending load.
  void UnloadAsset();
  /// Shows `sp`, or the default sprite for none.
  void SetSprite(Ref<engine::Sprite> sp);

  bool IsUse() const { return isUse; }
  std::int32_t SerialId() const { return _serialId; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CancelPending();

  std::string urlPath;
  bool isUse = false;
  std::int32_t _serialId = -1;
  bool _isAwake = false;
  Ref<engine::Sprite> loaded_;  // the sprite the loader gave, not yet handed back
};

/// A switchable look of an image (grey, for one).
class ImageEffectMono : public engine::Behaviour {
 public:
  virtual void SetEffect(bool isEffect) = 0;
};

/// Greys an image by giving it GrayMaterial, and gives it back its default material when off.
class ImageGray : public ImageEffectMono {
 public:
  /// The image; the one on the same object when unset.
  Ref<engine::Image> TargetImage;
  Ref<engine::Material> GrayMaterial;

  void SetEffect(bool isEffect) override;
};

}  // namespace hull
