#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/motion/AnimationCurve.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/motion/Timeline.h"

namespace hull::engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Material;
class RectTransform;
class Text;
}  // namespace hull::engine

namespace hull {
class UIAniController;
}

/// The clip kinds of UI timelines. Each clip keeps its settings and, for scene objects, the name it
/// looks up in the player's reference table; building the timeline gives each clip a behaviour with
/// the settings copied and the references resolved. A target that is missing makes its clip do
/// nothing, except where noted. Main thread only.
namespace hull::UIMotion {

/// An emitter of UI particles that a timeline can stop (implemented by the art effects).
class IUIParticleEmitter {
 public:
  virtual ~IUIParticleEmitter() = default;
  virtual void Stop() = 0;
};

/// Switches its object on while the head is inside the clip and off when it leaves.
class ActivationBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::GameObject> ActctiveGo;
  void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
  void OnBehaviourPause(const engine::Playable& playable, const engine::FrameData& info) override;
};
class Activation final : public engine::PlayableAsset {
 public:
  std::string ActctiveGo;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// Switches its object off when the timeline starts; logs an error when the object is missing.
class DeactivationBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::GameObject> deActctiveGo;
  void OnGraphStart(const engine::Playable& playable) override;
};
class Deactivation final : public engine::PlayableAsset {
 public:
  std::string deActctiveGo;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// Plays a game sound (BridgeHotFix::Play2DSound) when the head enters and stops it
/// (BridgeHotFix::StopSound) when it leaves; ids of 0 or less and unset hooks do nothing.
class PaySourceBhr final : public engine::PlayableBehaviour {
 public:
  std::int32_t SourceId = 0;
  void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
  void OnBehaviourPause(const engine::Playable& playable, const engine::FrameData& info) override;
};
class PaySource final : public engine::PlayableAsset {
 public:
  std::int32_t SourceId = 0;
  /// The editor's sound; not used when playing.
  std::string AudioSource;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// The value of a shader float at a progress.
using GetShaderFloatValue = Delegate<float(float pro)>;

/// Sets the material float `Key` to FloatValue(0) when the head enters and FloatValue(progress)
/// every frame inside.
class ChangeShaderValueBhr final : public engine::PlayableBehaviour {
 public:
  std::string Key;
  Ref<engine::Material> _material;
  Ref<engine::Image> _image;
  GetShaderFloatValue FloatValue;

  /// Keeps the key and the image; the material is `material`, or the image's when that is null.
  void SetData(const std::string& key, const Ref<engine::Material>& material, const Ref<engine::Image>& image);
  void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};

/// Base of the shader clips: the material (or the image's), the key and the value's kind.
class ChangeShaderValueBase : public engine::PlayableAsset {
 public:
  std::string Key;
  Ref<engine::Material> Material;
  std::string Image;
};
/// A shader clip of values of type T: it builds the behaviour, then lets OnCreate give it the
/// value function. Made for float.
template <class T>
class ChangeShaderValueBaseOf : public ChangeShaderValueBase {
 public:
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
  virtual void OnCreate(ChangeShaderValueBhr& valueBhr) = 0;
  virtual T OnGetValue(float pro) = 0;
};
/// A float from BeginValue to EndValue, linear in the clamped progress.
class ChangeShaderValueFloat final : public ChangeShaderValueBaseOf<float> {
 public:
  float BeginValue = 0;
  float EndValue = 0;
  void OnCreate(ChangeShaderValueBhr& valueBhr) override;
  float OnGetValue(float pro) override;
};

/// A transparency group's alpha: Curve(0) from the timeline's start, Curve(progress) inside.
class ChangeAphBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::CanvasGroup> Graphic;
  engine::AnimationCurve Curve;
  void OnGraphStart(const engine::Playable& playable) override;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};
class ChangeAph final : public engine::PlayableAsset {
 public:
  std::string Graphic;
  engine::AnimationCurve Curve;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// A graphic's colour: From from the timeline's start, then From to To by the curve's progress.
class ChangeColorBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::Graphic> Graphic;
  engine::AnimationCurve Curve;
  Color From;
  Color To;
  void OnGraphStart(const engine::Playable& playable) override;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};
class ChangeColor final : public engine::PlayableAsset {
 public:
  std::string Graphic;
  engine::AnimationCurve Curve;
  Color From;
  Color To;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// Sets a label to the game's text of LanId (BridgeHotFix::GetLanguage; empty while that is unset)
/// when the head enters.
class DialogueBhr final : public engine::PlayableBehaviour {
 public:
  std::int32_t LanId = 0;
  Ref<engine::Text> TargetText;
  void OnBehaviourPlay(const engine::Playable& playable, const engine::FrameData& info) override;
};
class Dialogue final : public engine::PlayableAsset {
 public:
  std::int32_t LanId = 0;
  std::string TargetText;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// Raises EventName on a controller once, in the first frame at 99.99 % of the clip or later.
class UIEventBhr final : public engine::PlayableBehaviour {
 public:
  bool m_IsUse = false;
  /// Weak: the controller holds the player that holds this behaviour.
  WeakRef<UIAniController> Ani;
  std::string EventName;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};
class UIEvent final : public engine::PlayableAsset {
 public:
  std::string Ani;
  std::string EventName;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// An anchored position: From from the timeline's start, then From to To by the curve's progress.
class MoveBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::RectTransform> Rect;
  engine::AnimationCurve Curve;
  Vector2 From{0};
  Vector2 To{0};
  void OnGraphStart(const engine::Playable& playable) override;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};
class Move final : public engine::PlayableAsset {
 public:
  std::string Rect;
  engine::AnimationCurve Curve;
  Vector2 From{0};
  Vector2 To{0};
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// A local scale: From from the timeline's start, then From to To by the curve's progress.
class ScaleBhr final : public engine::PlayableBehaviour {
 public:
  Ref<engine::RectTransform> Rect;
  engine::AnimationCurve Curve;
  Vector3 From{0};
  Vector3 To{0};
  void OnGraphStart(const engine::Playable& playable) override;
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData& info, Object* playerData) override;
};
class Scale final : public engine::PlayableAsset {
 public:
  std::string Rect;
  engine::AnimationCurve Curve;
  Vector3 From{0};
  Vector3 To{0};
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

/// Stops its emitter when the head leaves the clip, if EndStop.
class UI_ParticleBhr final : public engine::PlayableBehaviour {
 public:
  Ref<IUIParticleEmitter> Target;
  bool EndStop = true;
  void OnBehaviourPause(const engine::Playable& playable, const engine::FrameData& info) override;
};
class UI_Particle final : public engine::PlayableAsset {
 public:
  std::string Target;
  bool EndStop = true;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override;
};

class ActivationTrack final : public engine::TrackOf<Activation> {};
class DeactivationTrack final : public engine::TrackOf<Deactivation> {};
class PaySourceTrack final : public engine::TrackOf<PaySource> {};
class ChangeShaderTrack final : public engine::TrackAsset {
 public:
  const Type& ClipType() const override { return Type::Of<ChangeShaderValueBase>(); }
};
class ChangeAphTrack final : public engine::TrackOf<ChangeAph> {};
class ChangeColorTrack final : public engine::TrackOf<ChangeColor> {};
class DialogueTrack final : public engine::TrackOf<Dialogue> {};
class UIEventTrack final : public engine::TrackOf<UIEvent> {};
class MoveTrack final : public engine::TrackOf<Move> {};
class ScaleTrack final : public engine::TrackOf<Scale> {};
class UI_ParticleTrack final : public engine::TrackOf<UI_Particle> {};

/// The curve progress of a clip: Curve(p × the last key's time), clamped to [0, 1].
float CurveProgress(const engine::AnimationCurve& curve, double progress);

}  // namespace hull::UIMotion
