#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull {

/// A named timeline of a UI object and how its player wraps at the end.
struct PdAniInfo {
  std::string Name;
  engine::DirectorWrapMode Mode = engine::DirectorWrapMode::None;
  Ref<engine::TimelineAsset> Asset;
};

/// Plays the named timelines of its object ("Open", "Close", item effects) on the object's timeline
/// player `PD` (the object's own player when unset), and hands the events that the timelines'
/// event clips raise to the callbacks stored by PlayAni and to OnTriggerAniEvent. The table of names
/// is built from PdAniInfos when the component wakes; of two entries with one name the later wins.
/// Main thread only.
class UIAniController : public engine::Behaviour {
 public:
  Ref<engine::PlayableDirector> PD;
  std::vector<PdAniInfo> PdAniInfos;
  /// Receives every raised event's key, after its stored callback.
  Multicast<void(const std::string& key)> OnTriggerAniEvent;

  /// Plays the timeline of `key` (logging an error when there is none) and stores `onEnd`, which
  /// may be empty, to run when an event clip raises `key`; it replaces an earlier one of that key.
  /// Throws NullError when there is an entry but no player.
  void PlayAni(const std::string& key, Delegate<void()> onEnd = nullptr);
  /// Plays the timeline of `key` when there is one; then, either way, moves the player's head to
  /// the end of its timeline.
  void SetAniToEnd(const std::string& key);
  bool HaveAni(const std::string& key) const;
  /// Plays the timeline of `key` and pauses it at once; logs an error when there is none.
  void PauseAni(const std::string& key);
  /// Takes out and calls the callback stored under `key` (when there is one and it is not empty),
  /// then tells OnTriggerAniEvent.
  void TriggerAniEvent(const std::string& key);

  const std::unordered_map<std::string, PdAniInfo>& AniInfos() const { return pdAniInfos; }

 protected:
  void Awake() override;

 private:
  void BuildTable();
  engine::PlayableDirector& Director();

  std::unordered_map<std::string, PdAniInfo> pdAniInfos;
  std::unordered_map<std::string, Delegate<void()>> allOnEnd;
  bool built_ = false;
};

}  // namespace hull
