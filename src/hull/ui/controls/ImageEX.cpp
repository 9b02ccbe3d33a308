/*
 * Shows pictures loaded by address and falls back to a shared default sprite. SetUrl leads to
 * SetIcon, which cancels the pending load and starts a new one; the delivery reaches
 * LoadSpriteComplete only if its serial id is still the image's current one. UnloadAsset is the
 * one place that gives a held sprite back to the loader. The loader and the default sprite are
 * shared by all images through the global store.
 */
#include "hull/ui/controls/ImageEX.h"

#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Texture.h"

HULL_REGISTER_TYPE(hull::ImageEX) {
  type.Base<hull::engine::Image>().Field("UseType", &hull::ImageEX::UseType);
}
HULL_REGISTER_TYPE(hull::ImageEffectMono) {
  type.Base<hull::engine::Behaviour>();
}
HULL_REGISTER_TYPE(hull::ImageGray) {
  type.Base<hull::ImageEffectMono>()
      .Field("TargetImage", &hull::ImageGray::TargetImage)
      .Field("GrayMaterial", &hull::ImageGray::GrayMaterial);
}

namespace hull {
namespace {

constexpr const char* kDefaultSpritePath = "UI/UIImage/DefaultSprite";

struct ImageState {
  // Tells "not tried yet" from "tried and failed", so a missing file is not searched for, or
  // warned about, on every call.
  bool defaultRead = false;
  Ref<engine::Sprite> defaultSprite;
  Ref<IUISpriteLoader> loader;
  bool warnedNoLoader = false;
};

ImageState& State() {
  return Globals::Get<ImageState>();
}

// Tries .png first, then .jpg. A file that exists but can't be read or decoded ends the search, so
// the .jpg is not tried after a broken .png.
Ref<engine::Sprite> ReadDefaultSprite() {
  auto& files = engine::FileSystem::Current();
  const std::string base =
      (engine::Resources::Root().empty() ? std::string(".") : engine::Resources::Root()) + "/" + kDefaultSpritePath;
  for (const char* extension : {".png", ".jpg"}) {
    const std::string path = base + extension;
    try {
      if (!files.FileExists(path)) continue;
      const std::vector<std::byte> bytes = files.ReadAllBytes(path);
      auto texture = engine::Texture2D::Create(1, 1, "DefaultSprite");
      if (!texture->LoadImage(bytes)) {
        engine::Log::Warning("The default sprite '" + path + "' is not a picture.");
        return nullptr;
      }
      auto sprite = engine::Sprite::Create(
          texture, hull::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
      sprite->SetName("DefaultSprite");
      return sprite;
    } catch (const Error& failure) {
      engine::Log::Warning("The default sprite '" + path + "' can't be read: " + failure.what());
      return nullptr;
    }
  }
  engine::Log::Warning(std::string("The default sprite '") + kDefaultSpritePath + "' is missing.");
  return nullptr;
}

}  // namespace

Ref<engine::Sprite> ImageEX::DefaltSprite() {
  auto& state = State();
  // A sprite that has been destroyed since is read again; a failed read is not repeated.
  if (!state.defaultRead || (state.defaultSprite && !state.defaultSprite->IsAlive())) {
    state.defaultRead = true;
    state.defaultSprite = ReadDefaultSprite();
  }
  return state.defaultSprite;
}

void ImageEX::SetSpriteLoader(Ref<IUISpriteLoader> loader) {
  State().loader = std::move(loader);
}

const Ref<IUISpriteLoader>& ImageEX::SpriteLoader() {
  return State().loader;
}

void ImageEX::Awake() {
  _isAwake = true;
  if (UseType == 0) SetSprite(DefaltSprite());
  // Applies an address that SetUrl could only store before the image was awake.
  SetIcon(urlPath);
}

void ImageEX::SetUrl(const std::string& path) {
  if (path == urlPath || !Enabled()) return;
  urlPath = path;
  if (_isAwake) SetIcon(urlPath);
}

void ImageEX::CancelPending() {
  if (_serialId == -1) return;
  const std::int32_t pending = _serialId;
  // Cleared before the loader is called, so the image already counts as having no load pending
  // during CancelLoad.
  _serialId = -1;
  if (auto loader = State().loader) loader->CancelLoad(pending);
}

void ImageEX::SetIcon(const std::string& path) {
  if (path.empty()) {
    UnloadAsset();
    SetSprite(DefaltSprite());
    isUse = false;
    return;
  }
  isUse = true;
  // Only the load is cancelled; the picture shown now stays until the new one is delivered.
  CancelPending();
  auto loader = State().loader;
  if (!loader) {
    if (!State().warnedNoLoader) {
      State().warnedNoLoader = true;
      engine::Log::Error("No resource service can load '" + path + "' for '" + DebugName() + "'.");
    }
    return;
  }
  auto self = std::static_pointer_cast<ImageEX>(shared_from_this());
  // A delivery for a load this image has since cancelled or replaced is handed straight back.
  auto serial = std::make_shared<std::int32_t>(-1);
  // Weak references, so a pending load keeps neither the image nor the loader alive.
  WeakRef<ImageEX> weak = self;
  WeakRef<IUISpriteLoader> weakLoader = loader;
  const std::int32_t id = loader->LoadSprite(path, [weak, serial, weakLoader](Ref<engine::Sprite> sprite) {
    auto image = weak.lock();
    // If load 7 was replaced by load 8, _serialId is 8 while the late callback still holds 7, so
    // its sprite goes back to the loader.
    if (!engine::IsAlive(image) || image->_serialId != *serial || *serial == -1) {
      if (auto owner = weakLoader.lock(); owner && sprite) owner->UnloadAsset(sprite);
      return;
    }
    image->LoadSpriteComplete(std::move(sprite));
  });
  *serial = id;
  _serialId = id;
}

void ImageEX::LoadSpriteComplete(Ref<engine::Sprite> sp) {
  // Must come before UnloadAsset, which would otherwise cancel the load that has just been
  // delivered.
  _serialId = -1;
  UnloadAsset();
  // Stored only after the old sprite was released; the other way round UnloadAsset would hand back
  // the new one.
  loaded_ = sp;
  SetSprite(std::move(sp));
}

void ImageEX::UnloadAsset() {
  auto fallback = DefaltSprite();
  // The fallback is put on screen first, so the image no longer shows a sprite when that sprite is
  // handed back.
  if (const auto& shown = Sprite(); shown && shown != fallback) engine::Image::SetSprite(fallback);
  if (loaded_) {
    // loaded_ is emptied before the loader is called, so a nested call can't hand the same sprite
    // back twice.
    auto handed = std::move(loaded_);
    loaded_ = nullptr;
    if (auto loader = State().loader; loader && handed != fallback) loader->UnloadAsset(handed);
  }
  CancelPending();
}

void ImageEX::SetSprite(Ref<engine::Sprite> sp) {
  engine::Image::SetSprite(std::move(sp));
  // If the default sprite is missing too, the image stays without one.
  if (!Sprite()) engine::Image::SetSprite(DefaltSprite());
}

void ImageEX::OnDestroy() {
  engine::Image::OnDestroy();
  CancelPending();
  // A UseType above 0 skips the release, so the loaded sprite is not handed back; the pending load
  // was cancelled above in either case.
  if (UseType <= 0 && isUse) {
    UnloadAsset();
    urlPath.clear();
  }
}

void ImageGray::SetEffect(bool isEffect) {
  if (!engine::IsAlive(TargetImage)) TargetImage = GetComponent<engine::Image>();
  if (engine::IsAlive(TargetImage)) TargetImage->SetMaterial(isEffect ? GrayMaterial : nullptr);
}

}  // namespace hull
