#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull {
template <class T, class Enable>
struct JsonCodec;
}

namespace hull::engine {

class PlayableDirector;
class PlayableBehaviour;
struct TimelineClip;

/// Where a timeline player stands in one clip when it calls the clip's behaviour.
struct Playable {
  /// Local time in the clip, seconds from its start, within [0, duration].
  double time = 0;
  double duration = 0;
  const TimelineClip* clip = nullptr;
  PlayableDirector* director = nullptr;

  double GetTime() const { return time; }
  double GetDuration() const { return duration; }
  /// Local time over duration; 1 for a clip of no length.
  double Progress() const { return duration > 0 ? time / duration : 1.0; }
};

/// What moved the head to this frame.
struct FrameData {
  /// Seconds the head moved since the last evaluation (negative when it went back).
  float deltaTime = 0;
  /// The head was set (SetTime, a loop's wrap) rather than run there.
  bool seeked = false;
};

/// What a clip does while the head plays it. The player calls, in order: OnGraphStart once when the
/// timeline begins playing; OnBehaviourPlay when the head enters the clip or playing resumes inside
/// it; ProcessFrame every evaluation inside it, and once at progress 1 when the head runs past its
/// end or jumps over it; OnBehaviourPause when the head leaves it or playing pauses or stops inside
/// it; OnGraphStop when the timeline stops. Any call may play, stop or destroy the timeline's player.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(const Playable& playable) { (void)playable; }
  virtual void OnGraphStop(const Playable& playable) { (void)playable; }
  virtual void OnBehaviourPlay(const Playable& playable, const FrameData& info) {
    (void)playable;
    (void)info;
  }
  virtual void OnBehaviourPause(const Playable& playable, const FrameData& info) {
    (void)playable;
    (void)info;
  }
  /// `playerData` is the object bound to the clip's track (SetGenericBinding), or null.
  virtual void ProcessFrame(const Playable& playable, const FrameData& info, Object* playerData) {
    (void)playable;
    (void)info;
    (void)playerData;
  }
};

/// A clip kind's settings. When the timeline is built for playing, each clip makes its behaviour,
/// resolving its scene references through the player's reference table (ExposedReference).
class PlayableAsset : public hull::Object {
 public:
  /// The clip's behaviour; null for a clip that does nothing.
  virtual Ref<PlayableBehaviour> CreatePlayable(PlayableDirector& owner) = 0;
};

/// A scene object that a clip names through the player's reference table, for clips are assets and
/// can't point into a scene. A clip that is read from JSON keeps the name in a text field and
/// makes the reference from it.
template <class T>
struct ExposedReference {
  std::string exposedName;
  /// The object the player's table holds under the name, when it is a T; else null.
  Ref<T> Resolve(const PlayableDirector& director) const;
};

/// A placed clip: its settings asset, where it starts and how long it lasts (seconds).
struct TimelineClip {
  double start = 0;
  double duration = 0;
  Ref<PlayableAsset> asset;
  std::string displayName;

  double End() const { return start + duration; }
};

/// A track: a row of clips of one kind. A track kind derives from TrackOf<Clip>; reading or adding
/// a clip of another kind fails.
class TrackAsset : public hull::Object {
 public:
  /// The clip kind this track holds.
  virtual const Type& ClipType() const = 0;

  const std::vector<TimelineClip>& Clips() const { return clips_; }
  /// Throws ArgumentError for a clip of another kind, a negative or non-finite start or duration,
  /// NullError for a missing asset.
  TimelineClip& AddClip(TimelineClip clip);
  bool Muted() const { return muted_; }
  void SetMuted(bool muted) { muted_ = muted; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  friend struct hull::JsonCodec<Ref<TrackAsset>, void>;
  std::vector<TimelineClip> clips_;
  bool muted_ = false;
  std::string name_;
};

template <class Clip>
class TrackOf : public TrackAsset {
 public:
  const Type& ClipType() const override { return Type::Of<Clip>(); }
};

/// A timeline: tracks of clips. A settings asset; in JSON (docs/formats/timeline.md)
/// {"Tracks": [{"type": track type, "name": .., "muted": .., "clips": [{"type": clip type, "start": ..,
/// "duration": .., "name": .., "fields": {...}}]}], "Duration": fixed length or absent}.
class TimelineAsset : public ScriptableObject {
 public:
  /// The fixed length when set (above 0), otherwise where the last clip ends.
  double Duration() const;
  void SetFixedDuration(double seconds) { fixedDuration_ = seconds; }

  const std::vector<Ref<TrackAsset>>& Tracks() const { return tracks_; }
  /// Throws NullError for a missing track.
  template <class T>
  Ref<T> CreateTrack(std::string name = {}) {
    auto track = MakeRef<T>();
    track->SetName(std::move(name));
    AddTrack(track);
    return track;
  }
  void AddTrack(Ref<TrackAsset> track);

  // Registered fields.
  std::vector<Ref<TrackAsset>> tracks_;
  double fixedDuration_ = 0;
};

}  // namespace hull::engine

namespace hull {
/// A track inline, with its clips; see TimelineAsset.
template <>
struct JsonCodec<Ref<engine::TrackAsset>, void> {
  static void Read(const Json& json, Ref<engine::TrackAsset>& value, JsonBindContext& context);
  static void Write(const Ref<engine::TrackAsset>& value, Json& json);
};
}  // namespace hull
