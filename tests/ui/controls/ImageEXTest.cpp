/*
 * Plays an address-driven image against a loader that holds each request until the test answers
 * it, so loading, replacing, cancelling and destroying can be mixed in a chosen order. SetUp must
 * run first, because a waking image takes its default sprite from the resource folder and its
 * sprites from the installed loader. The tests compare two records, the loads asked for and the
 * sprites handed back, which together show who holds a sprite at a given moment. The language
 * tests go through the static LanguageMonoCollector registry and BridgeHotFix hooks that read
 * local variables, so assigning a variable and announcing a change plays a language switch.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/ui/graphics/Texture.h"
#include "hull/ui/controls/ImageEX.h"
#include "hull/ui/controls/LanguageMonoCollector.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull::test {
namespace {

using Strings = std::vector<std::string>;

/// A resource service that keeps the loads waiting until the test delivers them.
class FakeLoader final : public IUISpriteLoader {
 public:
  struct Load {
    std::string address;
    Delegate<void(Ref<engine::Sprite>)> loaded;
    bool cancelled = false;
  };
  // Keyed by serial id. Entries are not erased on cancel or delivery, so a cancelled load can
  // still be answered and Addresses() lists the requests in the order they were made.
  std::map<std::int32_t, Load> loads;
  Strings unloaded;
  // Ids count up from 1, so a literal id in a test is the position of the request: Deliver(2)
  // answers the second one.
  std::int32_t next = 1;

  std::int32_t LoadSprite(const std::string& address, Delegate<void(Ref<engine::Sprite>)> loaded) override {
    loads[next] = {address, std::move(loaded)};
    return next++;
  }
  void CancelLoad(std::int32_t serialId) override {
    // Cancelling just marks the entry and leaves its callback callable for a late Deliver. An
    // unknown id is ignored.
    if (auto found = loads.find(serialId); found != loads.end()) found->second.cancelled = true;
  }
  void UnloadAsset(const Ref<engine::Sprite>& sprite) override { unloaded.push_back(sprite->Name()); }

  /// Delivers the load of `id` as a sprite named after its address, even a cancelled one (as a
  /// late arrival would).
  Ref<engine::Sprite> Deliver(std::int32_t id) {
    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(4, 4), hull::Rect(0, 0, 4, 4));
    // at() throws for an id that was not requested, so a test waiting for a load that did not
    // happen fails here.
    sprite->SetName(loads.at(id).address);
    loads.at(id).loaded(sprite);
    return sprite;
  }
  Strings Addresses() const {
    Strings out;
    for (const auto& [id, load] : loads) out.push_back(load.address + (load.cancelled ? " cancelled" : ""));
    return out;
  }
};

class ImageEXTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A default sprite in the built-in resources, decoded by a stand-in for the player's decoder.
    const std::string folder = TestFolder();
    engine::Resources::SetRoot(folder);
    WriteTestFile(folder, "UI/UIImage/DefaultSprite.png", "PICTURE");
    engine::Texture2D::SetDecoder(
        [](std::span<const std::byte> bytes, std::int32_t& width, std::int32_t& height, std::vector<Color32>& pixels) {
          // Accepts exactly the seven bytes of the "PICTURE" file written above and turns them
          // into 2 x 2 white pixels, hence the four entries.
          if (bytes.size() != 7) return false;
          width = height = 2;
          pixels.assign(4, Color32(255, 255, 255, 255));
          return true;
        });
    loader = MakeRef<FakeLoader>();
    ImageEX::SetSpriteLoader(loader);
  }
  /// An image that wakes with `url`.
  Ref<ImageEX> Make(const std::string& url, std::int32_t useType = 0) {
    auto rect = Rect("Icon", {0, 0}, {50, 50});
    // The object is inactive while the component is added, so waking waits until UseType and the
    // address are in place.
    rect->GameObject()->SetActive(false);
    auto image = rect->GameObject()->AddComponent<ImageEX>();
    image->UseType = useType;
    image->SetUrl(url);  // stored only: not awake yet
    rect->GameObject()->SetActive(true);
    return image;
  }
  Ref<FakeLoader> loader;
};

TEST_F(ImageEXTest, AWakingImageShowsTheDefaultSpriteThenItsAddress) {
  auto image = Make("Icons/a");
  ASSERT_TRUE(ImageEX::DefaltSprite());
  EXPECT_EQ(image->Sprite(), ImageEX::DefaltSprite());
  EXPECT_EQ(loader->Addresses(), (Strings{"Icons/a"}));
  image->SetUrl("Icons/a");  // the same address loads once
  EXPECT_EQ(loader->loads.size(), 1u);
  auto a = loader->Deliver(1);
  EXPECT_EQ(image->Sprite(), a);
  // With its load delivered the image holds no serial id any more, which it reports as -1.
  EXPECT_EQ(image->SerialId(), -1);
  // Clearing the sprite falls back to the default one, so the image does not end up without a
  // picture.
  image->SetSprite(nullptr);
  EXPECT_EQ(image->Sprite(), ImageEX::DefaltSprite());
}

TEST_F(ImageEXTest, ANewAddressCancelsTheOldLoadAndEachSpriteGoesBackOnce) {
  auto image = Make("Icons/a");
  image->SetUrl("Icons/b");
  EXPECT_EQ(loader->Addresses(), (Strings{"Icons/a cancelled", "Icons/b"}));
  // The replacement is delivered first on purpose: if the late sprite of the first load were
  // accepted, it would overwrite b.
  auto b = loader->Deliver(2);
  loader->Deliver(1);  // a late arrival of the replaced load is handed straight back
  EXPECT_EQ(image->Sprite(), b);
  EXPECT_EQ(loader->unloaded, (Strings{"Icons/a"}));

  image->SetUrl("Icons/c");
  loader->Deliver(3);
  // Once c is shown, b has been handed back, while c itself is still held by the image.
  EXPECT_EQ(loader->unloaded, (Strings{"Icons/a", "Icons/b"}));
  image->SetUrl("");
  EXPECT_EQ(image->Sprite(), ImageEX::DefaltSprite());
  EXPECT_FALSE(image->IsUse());
  image->UnloadAsset();  // nothing left to hand back
  // Icons/c appears once although both the empty address and UnloadAsset had a chance to release
  // it.
  EXPECT_EQ(loader->unloaded, (Strings{"Icons/a", "Icons/b", "Icons/c"}));
}

TEST_F(ImageEXTest, ADisabledImageIgnoresAddresses) {
  auto image = Make("");
  image->SetEnabled(false);
  // While disabled, the image neither stores nor requests the address. Make("") asked for nothing
  // either, so the loader's list is completely empty.
  image->SetUrl("Icons/a");
  EXPECT_EQ(image->Url(), "");
  EXPECT_TRUE(loader->loads.empty());
}

TEST_F(ImageEXTest, DestructionCancelsTheLoadAndReleasesWhatWasLoaded) {
  auto pending = Make("Icons/a");
  engine::DestroyImmediate(pending->GameObject());
  EXPECT_EQ(loader->Addresses(), (Strings{"Icons/a cancelled"}));
  // The fake still calls the callback of the cancelled load. The image is already destroyed, so
  // the sprite must go straight back or nobody would release it.
  loader->Deliver(1);
  EXPECT_EQ(loader->unloaded, (Strings{"Icons/a"}));

  auto kept = Make("Icons/b", 1);  // UseType 1 keeps its sprite
  loader->Deliver(2);
  // Ids continue over the whole test, so Icons/b is load 2 and Icons/c is load 3. On destruction
  // just the image with UseType 0 returns its sprite, which is why Icons/b is absent from the
  // final list.
  auto released = Make("Icons/c", 0);
  loader->Deliver(3);
  engine::DestroyImmediate(kept->GameObject());
  engine::DestroyImmediate(released->GameObject());
  EXPECT_EQ(loader->unloaded, (Strings{"Icons/a", "Icons/c"}));
}

TEST_F(ImageEXTest, GreyIsAMaterialSwitchedOnAndOff) {
  auto image = Add<engine::Image>("Image", {0, 0}, {10, 10});
  auto gray = image->GameObject()->AddComponent<ImageGray>();
  gray->GrayMaterial = engine::Material::Create(nullptr);
  gray->SetEffect(true);
  EXPECT_EQ(image->Material(), gray->GrayMaterial);
  // Switching the effect off takes the grey material away again and leaves the image with none.
  gray->SetEffect(false);
  EXPECT_EQ(image->Material(), nullptr);
}

// Language components.

class Counter final : public ILanguageChange {
 public:
  // Counts notifications of both kinds, the one on joining and the ones on a change.
  int changes = 0;
  void LanguageChange() override { ++changes; }
};

TEST_F(ImageEXTest, TheRegistryTellsNewcomersOnceAndEveryMemberOnAChange) {
  Counter a, b;
  LanguageMonoCollector::Add(&a);
  LanguageMonoCollector::Add(&a);
  LanguageMonoCollector::Add(&b);
  EXPECT_EQ(a.changes, 1);
  LanguageMonoCollector::OnChange();
  LanguageMonoCollector::Remove(&b);
  LanguageMonoCollector::OnChange();
  // a is told once on its first Add, not at all on the second, and once for each of the two
  // changes: 3. b is told on its Add and on the first change and then leaves: 2.
  EXPECT_EQ(a.changes, 3);
  EXPECT_EQ(b.changes, 2);
  // The registry is static and was given a pointer to a local variable, so a must leave before it
  // goes out of scope.
  LanguageMonoCollector::Remove(&a);
}

TEST_F(ImageEXTest, SpriteAddressesTakeTheLanguageOfTheirFileName) {
  auto language = engine::SystemLanguage::ChineseSimplified;
  // The hook reads the variable by reference, so assigning it in the loop below is enough to
  // switch the language.
  BridgeHotFix::CurLanguage() = [&] { return language; };
  struct Case {
    engine::SystemLanguage language;
    std::string path, shown;
  };
  // The ending _CN becomes _TW for traditional Chinese and _EN for English, and stays for
  // simplified Chinese. The folder CN_Art is left alone, both endings of title_CN_CN change, plain
  // Chinese gives _EN, and an empty path stays empty.
  for (const Case& c :
       {Case{engine::SystemLanguage::ChineseSimplified, "UI/CN_Art/btn_CN.png", "UI/CN_Art/btn_CN.png"},
        Case{engine::SystemLanguage::ChineseTraditional, "UI/CN_Art/btn_CN.png", "UI/CN_Art/btn_TW.png"},
        Case{engine::SystemLanguage::English, "UI/CN_Art/btn_CN.png", "UI/CN_Art/btn_EN.png"},
        Case{engine::SystemLanguage::Chinese, "title_CN_CN", "title_EN_EN"},
        Case{engine::SystemLanguage::Korean, "", ""}}) {
    language = c.language;
    EXPECT_EQ(LanguageMonoCollector::GetSpriteName_Lan(c.path), c.shown) << c.path;
  }
}

TEST_F(ImageEXTest, LanguageTextsAndImagesFollowASwitch) {
  std::string suffix = "en";
  BridgeHotFix::GetLanguage() = [&](std::int32_t id) { return std::to_string(id) + suffix; };
  auto language = engine::SystemLanguage::English;
  BridgeHotFix::CurLanguage() = [&] { return language; };

  auto label = Add<engine::Text>("Label", {0, 0}, {100, 20});
  // TextLanguage must wake with its id already set. Waking without one logs a warning, as the end
  // of this test shows.
  label->GameObject()->SetActive(false);
  auto byId = label->GameObject()->AddComponent<TextLanguage>();
  byId->LanguageID = 4;
  label->GameObject()->SetActive(true);
  EXPECT_EQ(label->GetText(), "4en");

  auto image = Make("");
  auto picture = image->GameObject()->AddComponent<ImageLanguage>();
  picture->SpritePath = "Art/logo_CN.png";
  Step();  // it registers before its first frame
  EXPECT_EQ(image->Url(), "Art/logo_EN.png");

  suffix = "tw";
  language = engine::SystemLanguage::ChineseTraditional;
  // Both components fetch their text or address again when the registry announces the change: id 4
  // with the new suffix gives "4tw".
  LanguageMonoCollector::OnChange();
  EXPECT_EQ(label->GetText(), "4tw");
  EXPECT_EQ(image->Url(), "Art/logo_TW.png");

  engine::DestroyImmediate(label->GameObject());
  // A change with an empty sprite path logs an error and clears the image's address, which brings
  // back the default sprite.
  picture->SpritePath.clear();
  ExpectLog(engine::LogSeverity::Error, "LanguageSpriteInfo 没有获取到图片");
  LanguageMonoCollector::OnChange();  // the destroyed label is gone from the registry
  EXPECT_EQ(image->Url(), "");
  EXPECT_EQ(image->Sprite(), ImageEX::DefaltSprite());

  auto unset = Add<engine::Text>("Unset", {0, 0}, {100, 20})->GameObject();
  unset->SetActive(false);
  // Adding the component to an inactive object delays the warning until SetActive, after the
  // expectation has been set.
  unset->AddComponent<TextLanguage>();
  ExpectLog(engine::LogSeverity::Warning, "多语言id未设置");
  unset->SetActive(true);
}

}  // namespace
}  // namespace hull::test
