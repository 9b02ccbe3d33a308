/*
 * Registers the UI's timeline clips and tracks for reflection and builds the behaviours that carry
 * them out. A clip's CreatePlayable makes a fresh behaviour, copies the settings it needs and
 * resolves target names through the director, so editing the clip later does not change a
 * behaviour already built. The behaviours then work from the playable callbacks: some write a
 * starting state in OnGraphStart, some act on entering or leaving the clip, and the tweens write
 * their target in ProcessFrame. Targets are tested again at each use, since an object can be
 * destroyed while a behaviour still holds it.
 */
#include "hull/ui/motion/UIMotion.h"

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/motion/UIAniController.h"

namespace hull::UIMotion {

HULL_REGISTER_TYPE(Activation) {
  type.Base<engine::PlayableAsset>().Field("ActctiveGo", &Activation::ActctiveGo);
}
HULL_REGISTER_TYPE(Deactivation) {
  type.Base<engine::PlayableAsset>().Field("deActctiveGo", &Deactivation::deActctiveGo);
}
HULL_REGISTER_TYPE(PaySource) {
  type.Base<engine::PlayableAsset>()
      .Field("SourceId", &PaySource::SourceId)
      .Field("AudioSource", &PaySource::AudioSource);
}
HULL_REGISTER_TYPE(ChangeShaderValueBase) {
  type.Base<engine::PlayableAsset>()
      .Field("Key", &ChangeShaderValueBase::Key)
      .Field("Material", &ChangeShaderValueBase::Material)
      .Field("Image", &ChangeShaderValueBase::Image);
}
// Adds no fields; it links ChangeShaderValueFloat to ChangeShaderValueBase, the clip type that
// ChangeShaderTrack names.
HULL_REGISTER_TYPE(ChangeShaderValueBaseOf<float>) {
  type.Base<ChangeShaderValueBase>();
}
HULL_REGISTER_TYPE(ChangeShaderValueFloat) {
  type.Base<ChangeShaderValueBaseOf<float>>()
      .Field("BeginValue", &ChangeShaderValueFloat::BeginValue)
      .Field("EndValue", &ChangeShaderValueFloat::EndValue);
}
HULL_REGISTER_TYPE(ChangeAph) {
  type.Base<engine::PlayableAsset>().Field("Graphic", &ChangeAph::Graphic).Field("Curve", &ChangeAph::Curve);
}
HULL_REGISTER_TYPE(ChangeColor) {
  type.Base<engine::PlayableAsset>()
      .Field("Graphic", &ChangeColor::Graphic)
      .Field("Curve", &ChangeColor::Curve)
      .Field("From", &ChangeColor::From)
      .Field("To", &ChangeColor::To);
}
HULL_REGISTER_TYPE(Dialogue) {
  type.Base<engine::PlayableAsset>().Field("LanId", &Dialogue::LanId).Field("TargetText", &Dialogue::TargetText);
}
HULL_REGISTER_TYPE(UIEvent) {
  type.Base<engine::PlayableAsset>().Field("Ani", &UIEvent::Ani).Field("EventName", &UIEvent::EventName);
}
HULL_REGISTER_TYPE(Move) {
  type.Base<engine::PlayableAsset>()
      .Field("Rect", &Move::Rect)
      .Field("Curve", &Move::Curve)
      .Field("From", &Move::From)
      .Field("To", &Move::To);
}
HULL_REGISTER_TYPE(Scale) {
  type.Base<engine::PlayableAsset>()
      .Field("Rect", &Scale::Rect)
      .Field("Curve", &Scale::Curve)
      .Field("From", &Scale::From)
      .Field("To", &Scale::To);
}
HULL_REGISTER_TYPE(UI_Particle) {
  type.Base<engine::PlayableAsset>().Field("Target", &UI_Particle::Target).Field("EndStop", &UI_Particle::EndStop);
}
HULL_REGISTER_TYPE(ActivationTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(DeactivationTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(PaySourceTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(ChangeShaderTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(ChangeAphTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(ChangeColorTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(DialogueTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(UIEventTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(MoveTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(ScaleTrack) {
  type.Base<engine::TrackAsset>();
}
HULL_REGISTER_TYPE(UI_ParticleTrack) {
  type.Base<engine::TrackAsset>();
}

namespace {

// Runs only while behaviours are being built, so a name bound to another object later is not
// noticed until the next build.
template <class T>
Ref<T> Find(const engine::PlayableDirector& owner, const std::string& name) {
  return engine::ExposedReference<T>{name}.Resolve(owner);
}

// An empty curve would make CurveProgress read time 0 for the whole clip and the target would
// stand still, so a straight line from (0, 0) to (1, 1) takes its place.
engine::AnimationCurve OrLinear(const engine::AnimationCurve& curve) {
  return curve.Length() > 0 ? curve : engine::AnimationCurve::Linear(0, 0, 1, 1);
}

float Progress(const engine::Playable& playable) {
  return static_cast<float>(playable.Progress());
}

}  // namespace

// Stretches the curve over the clip, whatever time its keys span: with the last key at 2, a
// progress of 0.25 reads the curve at 0.5. The clamp means a curve that overshoots to 1.2 still
// gives 1, so tweens stay between From and To.
float CurveProgress(const engine::AnimationCurve& curve, double progress) {
  // back() on an empty key list is undefined, hence the length test.
  const float last = curve.Length() > 0 ? curve.Keys().back().time : 0.0f;
  return std::clamp(curve.Evaluate(static_cast<float>(progress) * last), 0.0f, 1.0f);
}

// Switching.

void ActivationBhr::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
  // Before the head first enters, this behaviour leaves the object in whatever state it finds it.
  if (engine::IsAlive(ActctiveGo)) ActctiveGo->SetActive(true);
}
void ActivationBhr::OnBehaviourPause(const engine::Playable&, const engine::FrameData&) {
  if (engine::IsAlive(ActctiveGo)) ActctiveGo->SetActive(false);
}
Ref<engine::PlayableBehaviour> Activation::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<ActivationBhr>();
  behaviour->ActctiveGo = Find<engine::GameObject>(owner, ActctiveGo);
  return behaviour;
}

// Acts when the graph starts, so the clip's place and length on the track do not matter, and this
// behaviour never switches the object back on.
void DeactivationBhr::OnGraphStart(const engine::Playable&) {
  if (engine::IsAlive(deActctiveGo)) {
    deActctiveGo->SetActive(false);
  } else {
    engine::Log::Error("deActctiveGo = null");
  }
}
Ref<engine::PlayableBehaviour> Deactivation::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<DeactivationBhr>();
  behaviour->deActctiveGo = Find<engine::GameObject>(owner, deActctiveGo);
  return behaviour;
}

// Sound.

void PaySourceBhr::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
  if (SourceId <= 0) return;
  const auto hook = BridgeHotFix::Play2DSound();
  hook.InvokeIfAny(SourceId);
}
void PaySourceBhr::OnBehaviourPause(const engine::Playable&, const engine::FrameData&) {
  // The same test as on entering, so an id that was never sent to be played is not sent to be
  // stopped.
  if (SourceId <= 0) return;
  const auto hook = BridgeHotFix::StopSound();
  hook.InvokeIfAny(SourceId);
}
Ref<engine::PlayableBehaviour> PaySource::CreatePlayable(engine::PlayableDirector&) {
  auto behaviour = MakeRef<PaySourceBhr>();
  behaviour->SourceId = SourceId;
  return behaviour;
}

// Shader values.

void ChangeShaderValueBhr::SetData(const std::string& key, const Ref<engine::Material>& material,
                                   const Ref<engine::Image>& image) {
  Key = key;
  _image = image;
  // Chosen once, while the behaviour is built: if the image gets another material later, this clip
  // keeps writing to the one it took here.
  _material = material ? material : (engine::IsAlive(image) ? image->Material() : nullptr);
}
void ChangeShaderValueBhr::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
  // FloatValue is filled in by the clip's OnCreate, after SetData, so it is tested as well as the
  // material.
  if (engine::IsAlive(_material) && FloatValue) _material->SetFloat(Key, FloatValue(0));
}
void ChangeShaderValueBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  if (engine::IsAlive(_material) && FloatValue) _material->SetFloat(Key, FloatValue(Progress(playable)));
}

template <class T>
Ref<engine::PlayableBehaviour> ChangeShaderValueBaseOf<T>::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<ChangeShaderValueBhr>();
  behaviour->SetData(Key, Material, Find<engine::Image>(owner, Image));
  // Comes after SetData, so an OnCreate override finds the key and material in place and only has
  // to supply FloatValue.
  OnCreate(*behaviour);
  return behaviour;
}
// The template's body is in this source file, so other files can link only to the types
// instantiated here; a new T needs its own line.
template class ChangeShaderValueBaseOf<float>;

void ChangeShaderValueFloat::OnCreate(ChangeShaderValueBhr& valueBhr) {
  // The clip outlives nothing it is given to: copy the values, not the clip.
  const float begin = BeginValue;
  const float end = EndValue;
  // With 2 and 6 as the ends, 0.25 gives 2 + 0.25 × 4 = 3, and 1.5 is clamped to 1 and gives 6.
  valueBhr.FloatValue = [begin, end](float pro) { return begin + std::clamp(pro, 0.0f, 1.0f) * (end - begin); };
}
// Repeats the lambda's formula on the clip's current fields; change both together or the two will
// disagree.
float ChangeShaderValueFloat::OnGetValue(float pro) {
  return BeginValue + std::clamp(pro, 0.0f, 1.0f) * (EndValue - BeginValue);
}

// Alpha, colour, place and size.

void ChangeAphBhr::OnGraphStart(const engine::Playable&) {
  if (engine::IsAlive(Graphic)) Graphic->SetAlpha(Curve.Evaluate(0));
}
// The curve's value is the alpha itself, read at the plain progress. Unlike CurveProgress, this
// neither scales the time to the last key nor clamps the result, so keys from 0 to 1 span the
// whole clip.
void ChangeAphBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  if (engine::IsAlive(Graphic)) Graphic->SetAlpha(Curve.Evaluate(Progress(playable)));
}
Ref<engine::PlayableBehaviour> ChangeAph::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<ChangeAphBhr>();
  behaviour->Graphic = Find<engine::CanvasGroup>(owner, Graphic);
  behaviour->Curve = Curve;
  return behaviour;
}

// Shows the starting colour from the first moment, even when the clip begins later on the track.
void ChangeColorBhr::OnGraphStart(const engine::Playable&) {
  if (engine::IsAlive(Graphic)) Graphic->SetColor(From);
}
void ChangeColorBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  if (!engine::IsAlive(Graphic)) return;
  const float k = CurveProgress(Curve, playable.Progress());
  // Alpha is blended along with the colour. A channel going from 0.2 to 0.6 is 0.4 at k = 0.5.
  Graphic->SetColor(Color(From.r + (To.r - From.r) * k, From.g + (To.g - From.g) * k, From.b + (To.b - From.b) * k,
                          From.a + (To.a - From.a) * k));
}
Ref<engine::PlayableBehaviour> ChangeColor::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<ChangeColorBhr>();
  behaviour->Graphic = Find<engine::Graphic>(owner, Graphic);
  behaviour->Curve = OrLinear(Curve);
  behaviour->From = From;
  behaviour->To = To;
  return behaviour;
}

void MoveBhr::OnGraphStart(const engine::Playable&) {
  if (engine::IsAlive(Rect)) Rect->SetAnchoredPosition(From);
}
void MoveBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  if (!engine::IsAlive(Rect)) return;
  const float k = CurveProgress(Curve, playable.Progress());
  // From (0, 100) to (0, -100) at k = 0.75 gives a y of 100 - 200 × 0.75 = -50.
  Rect->SetAnchoredPosition(From + (To - From) * k);
}
Ref<engine::PlayableBehaviour> Move::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<MoveBhr>();
  behaviour->Rect = Find<engine::RectTransform>(owner, Rect);
  behaviour->Curve = OrLinear(Curve);
  behaviour->From = From;
  behaviour->To = To;
  return behaviour;
}

// From and To both default to 0, so a clip whose ends are left unset scales its target down to
// nothing.
void ScaleBhr::OnGraphStart(const engine::Playable&) {
  if (engine::IsAlive(Rect)) Rect->Transform()->SetLocalScale(From);
}
void ScaleBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  if (!engine::IsAlive(Rect)) return;
  const float k = CurveProgress(Curve, playable.Progress());
  Rect->Transform()->SetLocalScale(From + (To - From) * k);
}
Ref<engine::PlayableBehaviour> Scale::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<ScaleBhr>();
  behaviour->Rect = Find<engine::RectTransform>(owner, Rect);
  behaviour->Curve = OrLinear(Curve);
  behaviour->From = From;
  behaviour->To = To;
  return behaviour;
}

// Texts, events and particles.

void DialogueBhr::OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) {
  if (LanId <= 0 || !engine::IsAlive(TargetText)) return;
  // The text is fetched when the head enters, not at build time, so it is the one current at that
  // moment.
  TargetText->SetText(BridgeHotFix::LanguageOf(LanId));
}
Ref<engine::PlayableBehaviour> Dialogue::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<DialogueBhr>();
  behaviour->LanId = LanId;
  behaviour->TargetText = Find<engine::Text>(owner, TargetText);
  return behaviour;
}

void UIEventBhr::ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object*) {
  // The locked reference keeps the controller in memory until the callback returns, even if the
  // callback drops its other owners.
  auto ani = Ani.lock();
  if (m_IsUse || !engine::IsAlive(ani) || !(Progress(playable) >= 0.9999f)) return;
  m_IsUse = true;  // before the call: the callback may play this timeline again
  ani->TriggerAniEvent(EventName);
}
Ref<engine::PlayableBehaviour> UIEvent::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<UIEventBhr>();
  behaviour->Ani = Find<UIAniController>(owner, Ani);
  behaviour->EventName = EventName;
  return behaviour;
}

void UI_ParticleBhr::OnBehaviourPause(const engine::Playable&, const engine::FrameData&) {
  if (Target && EndStop) {
    if (auto* object = dynamic_cast<engine::EngineObject*>(Target.get()); object && !object->IsAlive()) return;
    Target->Stop();
  }
}
Ref<engine::PlayableBehaviour> UI_Particle::CreatePlayable(engine::PlayableDirector& owner) {
  auto behaviour = MakeRef<UI_ParticleBhr>();
  // The target is an interface, so the raw reference is fetched and cast; an object that is not an
  // emitter becomes null and the clip does nothing.
  behaviour->Target = std::dynamic_pointer_cast<IUIParticleEmitter>(owner.GetReferenceValue(Target));
  // The emitter interface is not an engine object, so liveness is asked through a cross-cast. An
  // emitter that is no engine object has no such state and is kept. OnBehaviourPause repeats the
  // test, because the object may be destroyed after the build.
  if (auto* object = dynamic_cast<engine::EngineObject*>(behaviour->Target.get()); object && !object->IsAlive())
    behaviour->Target = nullptr;
  behaviour->EndStop = EndStop;
  return behaviour;
}

}  // namespace hull::UIMotion
