/*
 * Provides the decrypt callback and a fixture that writes test content to a folder, starts a
 * package-mode controller over it and waits until it is ready. Install leaves an update function
 * behind, so the frame methods of the base fixture drive the controller from then on.
 */
#pragma once

#include <string>

#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/resources/controller/DefaultResourceHelper.h"
#include "hull/resources/controller/LocalResourceController.h"
#include "hull/resources/lists/ResourceListCodec.h"
#include "resources/loader/ContentFixture.h"

namespace hull::test {

/// Undoes the masks as the resource service does.
inline DecryptResourceCallback TestDecrypt() {
  // Finish masked the bytes with these same XOR functions and the same key, so applying them again
  // restores the plain bytes. Other load types pass through unchanged.
  return [](const std::string&, const std::optional<std::string>&, std::int32_t loadType, std::int32_t,
            std::int32_t hashCode, ResourceState, std::vector<std::byte> bytes) {
    const ListMask key = HashCodeMask(hashCode);
    if (loadType == 3) EncryptionHelper::GetSelfXorBytes(bytes, key);
    if (loadType == 2) EncryptionHelper::GetQuickSelfXorBytes(bytes, key);
    return bytes;
  };
}

/// A package-mode controller over the test content, read and ready.
class LocalContentTest : public ContentFixture {
 protected:
  void Install(const Content& content, int agents = 3) {
    content.WriteLocal(folder);
    controller = MakeRef<LocalResourceController>(folder);
    controller->SetDecryptResourceCallback(TestDecrypt());
    controller->SetObjectPoolManager(ObjectPoolGameService::Instance());
    controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
    update = [this](float dt) {
      if (controller) controller->Update(dt, dt);
    };
    bool ready = false;
    // The decrypt callback, pool manager and helper are in place before Init starts work.
    controller->Init([&ready] { ready = true; }, agents);
    ASSERT_TRUE(FrameUntil([&] { return ready; }));
  }
  ResourceLoader& Loader() { return *controller->ResourceLoader(); }

  Ref<LocalResourceController> controller;
};

}  // namespace hull::test
