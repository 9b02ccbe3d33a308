#pragma once

#include <cstdint>

#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// A piece of sound: a name and a length in seconds.
class AudioClip final : public EngineObject {
 public:
  static Ref<AudioClip> Create(std::string name, float length);
  AudioClip();
  float Length() const { return length_; }

 private:
  float length_ = 0;
};

/// The settings of a sound player on a scene object. This engine mixes no sound: the settings are
/// kept for the game code and a back end. Setters keep values in their ranges: priority 0 to 256,
/// volume and spatial blend 0 to 1, stereo pan -1 to 1, reverb zone mix 0 to
/// 1.1, Doppler level 0 to 5, spread 0 to 360 degrees, pitch -3 to 3, maximum distance above 0.
class AudioSource : public Behaviour {
 public:
  const Ref<AudioClip>& Clip() const { return clip_; }
  void SetClip(Ref<AudioClip> clip) { clip_ = std::move(clip); }
  bool Mute() const { return mute_; }
  void SetMute(bool value) { mute_ = value; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  bool Loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  std::int32_t Priority() const { return priority_; }
  void SetPriority(std::int32_t value);
  float Volume() const { return volume_; }
  void SetVolume(float value);
  float Pitch() const { return pitch_; }
  void SetPitch(float value);
  float PanStereo() const { return panStereo_; }
  void SetPanStereo(float value);
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float value);
  float ReverbZoneMix() const { return reverbZoneMix_; }
  void SetReverbZoneMix(float value);
  float DopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float value);
  float Spread() const { return spread_; }
  void SetSpread(float value);
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float value);

  static void Register(TypeBuilder<AudioSource>& type);

 private:
  Ref<AudioClip> clip_;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool loop_ = false;
  std::int32_t priority_ = 128;
  float volume_ = 1;
  float pitch_ = 1;
  float panStereo_ = 0;
  float spatialBlend_ = 0;
  float reverbZoneMix_ = 1;
  float dopplerLevel_ = 1;
  float spread_ = 0;
  float maxDistance_ = 500;
};

}  // namespace hull::engine
