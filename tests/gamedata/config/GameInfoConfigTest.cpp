/*
 * Checks that configuration assets published in a package load into typed objects, are cached per
 * class and load again after another Init, and that the level and server lookups resolve as
 * expected. The package tests call Publish first, because GetConfig and ArrowAtlasHelper read what
 * it puts in place; the server path test fills its configuration by hand. ArrowAtlasHelper also
 * keeps a table derived from its configuration, which goes stale when that configuration is
 * edited.
 */
#include <gtest/gtest.h>

#include "gamedata/GameDataFixture.h"

namespace hull::test {
namespace {

using GameInfoConfigTest = GameDataFixture;

TEST_F(GameInfoConfigTest, ConfigurationsComeFromThePackageOncePerClass) {
  EXPECT_FALSE(GameInfoConfigServices::IsInit());
  Publish({{"GameInfoConfig", R"({"DropSpeed": 0.75})"},
           {"AotDllConfig", R"({"AotDlls": ["mscorlib", "System"]})"},
           {"HandControlConfig", "{}"}});
  const auto& main = GameInfoConfigServices::GameInfoConfig();
  ASSERT_TRUE(main);
  EXPECT_FLOAT_EQ(main->DropSpeed, 0.75F);
  EXPECT_FLOAT_EQ(main->UseCameraData.DesignResolutionY, 1280);  // a default inside a new configuration
  EXPECT_FLOAT_EQ(UseCameraData().DefaultSize, 15);              // and one of a record alone
  EXPECT_EQ(GameInfoConfigServices::GetConfig<GameInfoConfig>(), main);
  auto aot = GameInfoConfigServices::GetConfig<AotDllConfig>();
  ASSERT_TRUE(aot);
  EXPECT_EQ(aot->AotDlls, (std::vector<std::string>{"mscorlib", "System"}));
  // The asset is an empty JSON object, so 125 comes from the class's own defaults.
  EXPECT_FLOAT_EQ(GameInfoConfigServices::GetConfig<HandControlConfig>()->GetOffset(), 125);
  // A class whose asset the package lacks fails each time, and nothing is cached.
  EXPECT_THROW(GameInfoConfigServices::GetConfig<ArrowAtlasConfigs>(), Error);
  EXPECT_THROW(GameInfoConfigServices::GetConfig<ArrowAtlasConfigs>(), Error);

  // Init again: the cache is emptied and the next request loads again.
  GameInfoConfigServices::Init();
  EXPECT_FALSE(GameInfoConfigServices::IsInit());
  EXPECT_EQ(GameInfoConfigServices::GameInfoConfig(), main) << "kept until the new load completes";
  ASSERT_TRUE(FrameUntil([] { return GameInfoConfigServices::IsInit(); }));
  EXPECT_TRUE(GameInfoConfigServices::GetConfig<AotDllConfig>());
}

TEST_F(GameInfoConfigTest, ArrowLevelsMapToTheirAtlases) {
  Publish({{"GameInfoConfig", "{}"}, {"ArrowAtlasConfigs", "{}"}});
  struct Case {
    std::int32_t level;
    std::int32_t atlas;
  };
  // With an empty list, atlas 0 ends at level 50 and each later one spans 35 levels, so atlas 99
  // ends at 50 + 99 × 35 = 3515. Levels below 1 also land in atlas 0.
  for (const Case& c : {Case{-5, 0}, Case{1, 0}, Case{50, 0}, Case{51, 1}, Case{85, 1}, Case{86, 2}, Case{120, 2},
                        Case{3515, 99}, Case{50000, -1}}) {
    EXPECT_EQ(ArrowAtlasHelper::GetArrowAtlasIndex(c.level), c.atlas) << c.level;
  }
  // The levels from 3516 to 49999 belong to no atlas and throw; both ends of the gap are tried.
  EXPECT_THROW(ArrowAtlasHelper::GetArrowAtlasIndex(3516), IndexError);
  EXPECT_THROW(ArrowAtlasHelper::GetArrowAtlasIndex(49999), IndexError);
  // This takes a level, so 1 leads to atlas 0, while GetSpriteAtlasFoldName takes the atlas index
  // itself.
  EXPECT_EQ(ArrowAtlasHelper::GetArrowAtlasPath(1), "Assets/BundleRes/Art/Texture/Arrow/Arrow000/Arrow000.spriteatlas");
  EXPECT_EQ(ArrowAtlasHelper::GetSpriteAtlasFoldName(7), "Arrow007");
  EXPECT_EQ(ArrowAtlasHelper::GetSpriteAtlasFoldName(42), "Arrow042");
  EXPECT_EQ(ArrowAtlasHelper::GetSpriteAtlasFoldName(123), "Arrow123");
  EXPECT_EQ(ArrowAtlasHelper::GetSpriteAtlasFoldName(-1), "ArrowSkill");

  // An atlas of its own size: max = 50, 85, 95, 130, ...; the table is rebuilt once cleared.
  GameInfoConfigServices::GetConfig<ArrowAtlasConfigs>()->ArrowAtlasConfigList = {{2, 10}};
  // The lookups above already filled the table from the old sizes; left in place, it would still
  // put level 96 in atlas 2.
  ArrowAtlasHelper::_arrowAtlasMax().clear();
  EXPECT_EQ(ArrowAtlasHelper::GetArrowAtlasIndex(95), 2);
  EXPECT_EQ(ArrowAtlasHelper::GetArrowAtlasIndex(96), 3);
  EXPECT_EQ(ArrowAtlasHelper::_arrowAtlasMax()[3], 130);
}

TEST(ServerPathConfigTest, AddressesByKeyOrAsGiven) {
  ServerPathConfig config;
  EXPECT_THROW(config.GetLoginPath("eu"), InvalidOperationError);
  config.LoginServerPath = {{"cn", "http://cn"}, {"eu", "http://eu"}};
  config.DefaultGameServerPath = {{"cn", "ws://cn"}};
  EXPECT_EQ(config.GetLoginPath("eu"), "http://eu");
  // An unknown key falls back to the first entry; the lookup throws when there are no entries at
  // all.
  EXPECT_EQ(config.GetLoginPath("us"), "http://cn");
  EXPECT_EQ(config.GetLoginPath("https://direct"), "https://direct");
  EXPECT_EQ(config.GetGamePath("wss://direct"), "wss://direct");
  EXPECT_EQ(config.GetGamePath("x"), "ws://cn");
}

}  // namespace
}  // namespace hull::test
