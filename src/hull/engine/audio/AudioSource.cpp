/*
 * Holds the settings of a sound source and makes sound clips. The setters bring values into range
 * instead of throwing, whereas `AudioClip::Create` refuses a bad length. Registration gives some
 * of the settings names for reflection.
 */
#include "hull/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {
namespace {

// `value` inside [low, high]; NaN becomes `low`.
float Within(float value, float low, float high) {
  // The negated test is what catches NaN, for which every ordered comparison is false.
  if (!(value >= low)) return low;
  return std::min(value, high);
}

}  // namespace

HULL_REGISTER_TYPE(AudioSource) {
  AudioSource::Register(type);
}

AudioClip::AudioClip() {
  name_ = "AudioClip";
}

Ref<AudioClip> AudioClip::Create(std::string name, float length) {
  // NaN is refused too; a length of zero is allowed.
  if (!(length >= 0)) throw ArgumentError("A sound can't have a negative length.");
  auto clip = MakeRef<AudioClip>();
  clip->name_ = std::move(name);
  clip->length_ = length;
  return clip;
}

void AudioSource::SetPriority(std::int32_t value) {
  priority_ = std::clamp(value, 0, 256);
}
void AudioSource::SetVolume(float value) {
  volume_ = Within(value, 0, 1);
}
void AudioSource::SetPitch(float value) {
  // NaN and the infinities give the normal pitch of 1; through `Within` alone NaN would become -3.
  pitch_ = std::isfinite(value) ? Within(value, -3, 3) : 1.0f;
}
void AudioSource::SetPanStereo(float value) {
  panStereo_ = Within(value, -1, 1);
}
void AudioSource::SetSpatialBlend(float value) {
  spatialBlend_ = Within(value, 0, 1);
}
void AudioSource::SetReverbZoneMix(float value) {
  reverbZoneMix_ = Within(value, 0, 1.1f);
}
void AudioSource::SetDopplerLevel(float value) {
  dopplerLevel_ = Within(value, 0, 5);
}
void AudioSource::SetSpread(float value) {
  spread_ = Within(value, 0, 360);
}
void AudioSource::SetMaxDistance(float value) {
  // Zero, negative values and NaN leave the previous distance in place.
  maxDistance_ = value > 0 ? value : maxDistance_;
}

void AudioSource::Register(TypeBuilder<AudioSource>& type) {
  type.Base<Behaviour>()
      .Field("Mute", &AudioSource::mute_)
      .Field("PlayOnAwake", &AudioSource::playOnAwake_)
      .Field("Loop", &AudioSource::loop_)
      .Field("Priority", &AudioSource::priority_)
      .Field("Volume", &AudioSource::volume_)
      .Field("Pitch", &AudioSource::pitch_);
}

}  // namespace hull::engine
