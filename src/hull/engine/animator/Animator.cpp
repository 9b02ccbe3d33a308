/*
 * Tracks clip playback as names and times; nothing here poses an object. Animator looks states up
 * in its controller and keeps a current and an optional next clip per layer, while Animation keeps
 * a flat list of named states. In both, Play or CrossFade sets the state up, Advance moves the
 * times, and Update feeds Advance the frame's time. The info getters only read what the last of
 * these calls left.
 */
#include "hull/engine/animator/Animator.h"

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"

namespace hull::engine {

HULL_REGISTER_TYPE(Animator) {
  Animator::Register(type);
}
HULL_REGISTER_TYPE(Animation) {
  Animation::Register(type);
}

AnimationClip::AnimationClip() {
  name_ = "AnimationClip";
}

Ref<AnimationClip> AnimationClip::Create(std::string name, float length, float frameRate, bool isLooping) {
  // Written as negated comparisons so that NaN is rejected too.
  if (!(length >= 0) || !(frameRate > 0))
    throw ArgumentError("A clip needs a length of 0 or more and a positive frame rate.");
  auto clip = MakeRef<AnimationClip>();
  clip->name_ = std::move(name);
  clip->length_ = length;
  clip->frameRate_ = frameRate;
  clip->isLooping_ = isLooping;
  return clip;
}

RuntimeAnimatorController::RuntimeAnimatorController() {
  name_ = "AnimatorController";
}

Ref<AnimationClip> RuntimeAnimatorController::FindClip(std::string_view name) const {
  for (const auto& clip : animationClips) {
    if (clip && clip->Name() == name) return clip;
  }
  return nullptr;
}

std::int32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a over the bytes; 0 is kept for "no state".
  std::uint32_t hash = 2166136261u;
  // The cast to an unsigned byte keeps characters above 127 from being sign-extended, so the hash
  // doesn't depend on whether char is signed.
  for (const char c : name) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  if (hash == 0) hash = 1;
  return static_cast<std::int32_t>(hash);
}

void Animator::Register(TypeBuilder<Animator>& type) {
  type.Base<Behaviour>();
}

Ref<AnimationClip> Animator::Require(std::string_view stateName) const {
  if (!controller_) throw InvalidOperationError("The animator has no controller.");
  auto clip = controller_->FindClip(stateName);
  if (!clip) throw ArgumentError("The animator has no state '" + std::string(stateName) + "'.");
  return clip;
}

void Animator::Play(std::string_view stateName, std::int32_t layer, float normalizedTime) {
  CheckAlive();
  if (layer < 0) throw ArgumentError("A layer can't be negative.");
  // Looked up before the layers grow, so an unknown state throws without changing anything.
  auto clip = Require(stateName);
  // Layers below the new one are created empty: playing layer 2 first makes three, and 0 and 1
  // then report the empty state instead of throwing.
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  // Resetting the whole layer also drops a cross-fade in progress.
  target = Layer{};
  target.current = clip;
  target.currentTime = normalizedTime * clip->Length();
}

void Animator::CrossFade(std::string_view stateName, float duration, std::int32_t layer) {
  CheckAlive();
  if (layer < 0) throw ArgumentError("A layer can't be negative.");
  auto clip = Require(stateName);
  // With nothing to fade from, or a duration that is zero, negative or NaN, the state starts at
  // once.
  if (static_cast<std::size_t>(layer) >= layers_.size() || !layers_[static_cast<std::size_t>(layer)].current ||
      !(duration > 0)) {
    Play(stateName, layer);
    return;
  }
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  // A second fade replaces the pending target; the current clip plays on as the source.
  target.next = clip;
  target.nextTime = 0;
  target.fadeLeft = duration;
}

const Animator::Layer& Animator::LayerAt(std::int32_t layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size())
    throw IndexError("The animator has no such layer.");
  return layers_[static_cast<std::size_t>(layer)];
}

AnimatorStateInfo Animator::Info(const Ref<AnimationClip>& clip, float time) {
  AnimatorStateInfo info;
  if (!clip) return info;
  info.name = clip->Name();
  info.shortNameHash = StringToHash(info.name);
  info.length = clip->Length();
  info.loop = clip->IsLooping();
  // Three seconds into a looping clip of 2 s gives 1.5. A clip of zero length reports 1, as if
  // played through.
  info.normalizedTime = clip->Length() > 0 ? time / clip->Length() : 1.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::int32_t layer) const {
  const Layer& l = LayerAt(layer);
  return Info(l.current, l.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(std::int32_t layer) const {
  const Layer& l = LayerAt(layer);
  return Info(l.next, l.nextTime);
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(std::int32_t layer) const {
  const Layer& l = LayerAt(layer);
  if (!l.current) return {};
  // The weight is 1 even during a cross-fade, and the next clip isn't listed.
  return {AnimatorClipInfo{l.current, 1.0f}};
}

void Animator::Advance(float seconds) {
  for (Layer& l : layers_) {
    if (!l.current) continue;
    l.currentTime += seconds;
    // Only clips that don't loop are held at their end; a looping clip's time keeps growing, which
    // lets normalizedTime count loops.
    if (!l.current->IsLooping() && l.currentTime > l.current->Length()) l.currentTime = l.current->Length();
    if (!l.next) continue;
    l.nextTime += seconds;
    l.fadeLeft -= seconds;
    if (l.fadeLeft <= 0) {
      // The target keeps the time it gathered while fading. A 0.3 s fade advanced in steps of 0.25
      // s ends on the second step, and the new current state stands at 0.5 s, not 0.
      l.current = l.next;
      l.currentTime = l.nextTime;
      l.next = nullptr;
      l.nextTime = 0;
    }
  }
}

void Animator::Update() {
  Advance(Time::DeltaTime());
}

float ClipPlayState::NormalizedTime() const {
  // A missing or zero-length clip gives 0 here, whereas Animator::Info gives 1 for zero length.
  return clip && clip->Length() > 0 ? time / clip->Length() : 0.0f;
}

void Animation::Register(TypeBuilder<Animation>& type) {
  type.Base<Behaviour>();
}

void Animation::AddClip(const Ref<AnimationClip>& clip, std::string name) {
  if (!clip) throw NullError("The clip is missing.");
  // Duplicate names are accepted, but Find returns the first. Adding may move the list, so
  // pointers obtained from Find must not be kept across this call.
  states_.push_back(ClipPlayState{name.empty() ? clip->Name() : std::move(name), clip, false, 0});
}

ClipPlayState* Animation::Find(std::string_view name) {
  for (auto& state : states_) {
    if (state.name == name) return &state;
  }
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  ClipPlayState* state = Find(name);
  if (state == nullptr) return false;
  // Reached only once the name is found, so an unknown name leaves the running state alone. Stop
  // clears the flags but keeps each state's time.
  Stop();
  state->isPlaying = true;
  state->time = 0;
  return true;
}

void Animation::Stop() {
  for (auto& state : states_) state.isPlaying = false;
}

bool Animation::IsPlaying() const {
  for (const auto& state : states_) {
    if (state.isPlaying) return true;
  }
  return false;
}

void Animation::Advance(float seconds) {
  for (auto& state : states_) {
    if (!state.isPlaying) continue;
    state.time += seconds;
    if (!state.clip->IsLooping() && state.time >= state.clip->Length()) {
      state.time = state.clip->Length();
      state.isPlaying = false;
    }
  }
}

void Animation::Update() {
  Advance(Time::DeltaTime());
}

}  // namespace hull::engine
