/*
 * Checks the starting settings of an AudioSource, how its setters treat values out of range, and
 * that a clip cannot have a negative length.
 */
#include "hull/engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::engine {
namespace {

class AudioSourceTest : public test::EngineFixture {};

TEST_F(AudioSourceTest, SettingsStayInTheirRanges) {
  auto source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  EXPECT_EQ(source->Priority(), 128);
  EXPECT_EQ(source->MaxDistance(), 500);
  EXPECT_TRUE(source->PlayOnAwake());
  // Values past a limit land on it: volume 2 becomes 1, pan -3 becomes -1.
  source->SetVolume(2);
  source->SetPanStereo(-3);
  source->SetPriority(999);
  // NaN compares false with everything, so plain range comparisons would not catch it.
  source->SetSpread(NAN);
  // A negative distance leaves the 500 in place instead of moving to a limit.
  source->SetMaxDistance(-1);
  source->SetReverbZoneMix(5);
  EXPECT_EQ(source->Volume(), 1);
  EXPECT_EQ(source->PanStereo(), -1);
  EXPECT_EQ(source->Priority(), 256);
  EXPECT_EQ(source->Spread(), 0);
  EXPECT_EQ(source->MaxDistance(), 500);
  EXPECT_FLOAT_EQ(source->ReverbZoneMix(), 1.1f);
  source->SetClip(AudioClip::Create("bell", 2));
  EXPECT_EQ(source->Clip()->Length(), 2);
  EXPECT_THROW(AudioClip::Create("bad", -1), ArgumentError);
}

}  // namespace
}  // namespace hull::engine
