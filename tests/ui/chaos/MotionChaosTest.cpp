// Tweens, routines and timelines whose targets are destroyed, deactivated and moved while they run,
// in random order: no exception may leave a frame, no warning or error line may appear, and what
// waits for a routine that ended with its object goes on. Seeded like the pointer run
// (HULL_CHAOS_SEED=<seed> replays one run, HULL_CHAOS_EVENTS=<count> sets its length).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../../engine/ui/UiFixture.h"
#include "ChaosRun.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/routine/Routine.h"
#include "hull/ui/controls/ButtonEx.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/controls/TextEx.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/motion/UIMotion.h"

namespace hull::test {
namespace {

using engine::GameObject;

/// Moves its object in a loop of every kind of wait, and waits for other objects' routines.
class Wanderer final : public engine::Behaviour {
 public:
  // Loops without an end of its own, so it lasts until it is stopped from outside. `kind` picks
  // the first wait: 7 starts at 7 % 5 = 2, the end of the frame, then goes on to 3, 4, 0 and 1.
  engine::Routine Wander(std::uint32_t kind) {
    for (std::uint32_t i = kind;; ++i) {
      // Looked up again on every turn, because the object may have changed during the wait before
      // it.
      auto rect = GetComponent<engine::RectTransform>();
      if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + Vector2(1, -1));
      switch (i % 5) {
        case 0:
          co_await engine::WaitForNextFrame{};
          break;
        case 1:
          co_await engine::WaitForSeconds{0.05f};
          break;
        case 2:
          co_await engine::WaitForEndOfFrame{};
          break;
        case 3:
          co_await engine::WaitUntil([] { return true; });
          break;
        default:
          // Waits for a nested routine, so that an object can also go while one routine is inside
          // another.
          co_await Step();
          break;
      }
    }
  }
  engine::Routine Step() {
    co_await engine::WaitForNextFrame{};
    if (auto rect = GetComponent<engine::RectTransform>()) rect->SetSizeDelta(rect->SizeDelta() + Vector2(1));
  }
  /// Waits for `other` to end, then notes it.
  engine::Routine Await(Ref<engine::Coroutine> other) {
    co_await other;
    // Reached only if this routine itself is resumed after the wait, so the count tells a wait
    // that went on from one that was dropped.
    ++awaited;
  }
  int awaited = 0;
};

class MotionChaosTest : public UiFixture {
 protected:
  // `objects_` keeps references to destroyed objects as well, so they are filtered out here. The
  // result is a new list in order of creation, which callers can go through while they destroy or
  // add objects.
  std::vector<Ref<GameObject>> Live() {
    std::vector<Ref<GameObject>> live;
    for (const auto& object : objects_) {
      if (engine::IsAlive(object)) live.push_back(object);
    }
    return live;
  }

  /// An object under the canvas or a live one, with an image, a button that scales when pressed, a
  /// slider and a counting label, each of which runs tweens of its own.
  Ref<GameObject> Make() {
    auto live = Live();
    // With live objects to choose from, about three in ten go directly under the canvas and the
    // others below a random object. This builds trees in which one destroyed parent takes running
    // children with it.
    auto parent = live.empty() || random_.Chance(0.3) ? canvasObject : random_.Pick(live);
    auto rect =
        Rect("Object" + std::to_string(objects_.size()), {random_.Uniform(-300, 300), random_.Uniform(-300, 300)},
             {random_.Uniform(10, 200), random_.Uniform(10, 200)}, parent);
    auto object = rect->GameObject();
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::CanvasGroup>();
    objects_.push_back(object);
    return object;
  }

  /// Something that runs on or against `object` until it ends or its target goes.
  void Start(const Ref<GameObject>& object) {
    // Draws 0 to 6, but only 0 to 4 have cases: 5 and 6 both fall to the default, so timelines
    // come up twice as often as each other choice.
    switch (std::uniform_int_distribution<int>(0, 6)(random_)) {
      case 0: {
        auto rect = object->GetComponent<engine::RectTransform>();
        // The tween must not keep its own target alive, or destroying the object would test
        // nothing. Both lambdas use the locked reference directly, so they count on the link below
        // to end the tween with the object.
        WeakRef<engine::RectTransform> weak = rect;
        engine::Tweens::To([weak] { return weak.lock()->AnchoredPosition(); },
                           [weak](Vector2 v) { weak.lock()->SetAnchoredPosition(v); },
                           Vector2(random_.Uniform(-300, 300), random_.Uniform(-300, 300)), random_.Uniform(0, 2))
            ->SetLink(object)
            .SetDelay(random_.Uniform(0, 0.5f))
            .SetTarget(object.get());
        break;
      }
      case 1: {
        auto wanderer = object->GetComponent<Wanderer>();
        if (!wanderer) wanderer = object->AddComponent<Wanderer>();
        // Nothing is started on an inactive or disabled component; the same condition holds for
        // the waiter below.
        if (!wanderer->IsActiveAndEnabled()) break;
        auto routine = wanderer->StartCoroutine(wanderer->Wander(random_()));
        routines_.push_back(routine);
        // Another object waits for this one's routine.
        auto live = Live();
        auto waiter = random_.Pick(live)->GetComponent<Wanderer>();
        // The pick may be the object itself or one without a Wanderer; then the routine simply
        // runs with nobody waiting for it.
        if (waiter && waiter != wanderer && waiter->IsActiveAndEnabled())
          waiting_.push_back({waiter->StartCoroutine(waiter->Await(routine)), routine});
        break;
      }
      case 2: {
        auto button = object->GetComponent<ButtonEx>();
        if (!button) button = object->AddComponent<ButtonEx>();
        // The visual root may belong to another object, so what the press animates can be
        // destroyed or moved apart from the button.
        button->VisualRoot = random_.Pick(Live())->Transform();
        button->OnPointerDown(pointer_);
        break;
      }
      case 3: {
        auto slider = object->GetComponent<SliderEx>();
        if (!slider) slider = object->AddComponent<SliderEx>();
        slider->SetData_Ani(random_.Uniform(0, 1), random_.Uniform(0, 1));
        break;
      }
      case 4: {
        auto text = object->GetComponent<TextEx>();
        if (!text) text = object->AddComponent<TextEx>();
        text->Text = object->GetComponentInChildren<engine::Text>();
        text->SetNumber(random_.Uniform(0, 1000), random_.Uniform(0, 1));
        break;
      }
      default:
        Play(object);
        break;
    }
  }

  /// A timeline on `object` that moves, scales, fades, colours and switches random objects.
  void Play(const Ref<GameObject>& object) {
    // One director per object at a time. After Mutate has destroyed it, a later call can build a
    // new timeline here.
    if (object->GetComponent<engine::PlayableDirector>()) return;
    const bool active = object->ActiveSelf();
    object->SetActive(false);  // fields first, then Awake
    auto director = object->AddComponent<engine::PlayableDirector>();
    director->playOnAwake = false;
    auto ani = object->AddComponent<UIAniController>();
    auto timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
    ani->PdAniInfos.push_back({"Open", engine::DirectorWrapMode::Loop, timeline});
    auto live = Live();
    for (int i = 0; i < 4; ++i) {
      // Clips name their targets by key, and the director holds the objects behind the keys. For i
      // = 2 the keys are target2go, target2rect, target2graphic and target2group; a clip's key
      // must match one set here.
      const std::string key = "target" + std::to_string(i);
      // Picks may repeat and may include `object` itself, so several clips can drive one target,
      // and a timeline can switch off the object it plays on.
      auto target = random_.Pick(live);
      director->SetReferenceValue(key + "go", target);
      director->SetReferenceValue(key + "rect", target->GetComponent<engine::RectTransform>());
      director->SetReferenceValue(key + "graphic", target->GetComponent<engine::Image>());
      director->SetReferenceValue(key + "group", target->GetComponent<engine::CanvasGroup>());
      // Each target's five clips share one start and length. A start of 0.9 with a length of 0.8
      // ends at 1.7, so clips of different targets overlap in varying ways.
      const double start = random_.Uniform(0, 1);
      const double length = random_.Uniform(0.05f, 1);
      auto add = [&](auto track, auto clip) { track->AddClip(engine::TimelineClip{start, length, clip, ""}); };
      auto move = MakeRef<UIMotion::Move>();
      move->Rect = key + "rect";
      move->To = Vector2(random_.Uniform(-100, 100), random_.Uniform(-100, 100));
      add(timeline->CreateTrack<UIMotion::MoveTrack>(), move);
      auto scale = MakeRef<UIMotion::Scale>();
      scale->Rect = key + "rect";
      scale->From = Vector3(1);
      scale->To = Vector3(2);
      add(timeline->CreateTrack<UIMotion::ScaleTrack>(), scale);
      auto fade = MakeRef<UIMotion::ChangeAph>();
      fade->Graphic = key + "group";
      add(timeline->CreateTrack<UIMotion::ChangeAphTrack>(), fade);
      auto colour = MakeRef<UIMotion::ChangeColor>();
      colour->Graphic = key + "graphic";
      colour->To = Color(1, 0, 0, 1);
      add(timeline->CreateTrack<UIMotion::ChangeColorTrack>(), colour);
      auto show = MakeRef<UIMotion::Activation>();
      show->ActctiveGo = key + "go";
      add(timeline->CreateTrack<UIMotion::ActivationTrack>(), show);
    }
    director->SetReferenceValue("ani", ani);
    // Puts back the earlier state instead of forcing the object on. Even when that is active, a
    // parent may be inactive, so playing depends on the whole hierarchy.
    object->SetActive(active);
    if (object->ActiveInHierarchy()) ani->PlayAni("Open");
  }

  // Makes one random change to a live object while tweens, routines and timelines may be using it.
  void Mutate() {
    auto live = Live();
    if (live.empty()) return;
    auto object = random_.Pick(live);
    switch (std::uniform_int_distribution<int>(0, 5)(random_)) {
      case 0:
        engine::Destroy(object);
        break;
      case 1:
        engine::DestroyImmediate(object);
        break;
      case 2:
        object->SetActive(!object->ActiveSelf());
        break;
      case 3: {
        auto parent = random_.Pick(live);
        bool below = false;
        // Walks from the new parent up to the root. Meeting `object` on the way, or at the first
        // step when both picks are the same, means the move would make a loop in the tree, so it
        // is skipped.
        for (auto t = parent->Transform(); t; t = t->Parent()) below = below || t == object->Transform();
        if (!below) object->Transform()->SetParent(parent->Transform(), random_.Chance(0.5));
        break;
      }
      case 4:
        engine::Tweens::Kill(object.get(), random_.Chance(0.5));
        break;
      default:
        // Takes away only the director; the object and its UIAniController stay behind.
        if (auto director = object->GetComponent<engine::PlayableDirector>()) engine::DestroyImmediate(director);
        break;
    }
  }

  // Seeds first and draws everything from `random_`, so the order of draws decides the run: adding
  // or moving a draw changes what an old seed replays. Failures return early, and the caller then
  // has to stop.
  void Run(std::uint32_t seed, int count) {
    random_.seed(seed);
    objects_.clear();
    routines_.clear();
    waiting_.clear();
    for (int i = 0; i < 20; ++i) Make();
    for (int event = 0; event < count; ++event) {
      try {
        // About thirty objects live at a time, with something running on most of them.
        const double roll = random_.Uniform(0, 1);
        // Below 20 live objects the event is always a new one. From 20 to 59, one roll in ten
        // makes an object, three start something, one mutates and five run a frame. At 60 or more,
        // a roll of 0.05 falls through to Start instead.
        if (Live().size() < 20 || (roll < 0.1 && Live().size() < 60)) {
          Make();
        } else if (roll < 0.4) {
          Start(random_.Pick(Live()));
        } else if (roll < 0.5) {
          Mutate();
        } else {
          // One frame in ten lasts half a second, long enough to jump over a whole short clip or
          // past a routine's 0.05 second wait.
          Step(1, random_.Chance(0.1) ? 0.5 : 1.0 / 60);
          Draw();
        }
      } catch (const std::exception& error) {
        FAIL() << "seed " << seed << ", event " << event << ": an exception left the event: " << error.what();
      }
      // Checked after each event, so the message names the event during which the line was logged.
      if (!firstBadLine_.empty()) {
        ADD_FAILURE() << "seed " << seed << ", event " << event << ": " << firstBadLine_
                      << "\nreplay with HULL_CHAOS_SEED=" << seed;
        return;
      }
    }
    // Every object goes; what waited for their routines is over too, with them.
    for (const auto& object : Live()) engine::Destroy(object);
    // Lets frames pass before the checks, so that the destruction and the routines waiting on it
    // can finish.
    Step(2);
    for (const auto& routine : routines_) EXPECT_TRUE(routine->IsDone()) << "seed " << seed;
    for (const auto& [waiter, awaited] : waiting_) EXPECT_TRUE(waiter->IsDone()) << "seed " << seed;
    // Counts all tweens, including those that controls and timelines started, so one left behind
    // by any of them fails the run.
    EXPECT_EQ(engine::Tweens::TotalActive(), 0) << "seed " << seed;
  }

  void SetUp() override {
    UiFixture::SetUp();
    // Keeps only the first line that isn't Info, since later ones may just follow from it. The
    // listener is a member so that TearDown can hand the same one back for removal.
    listener_ = [this](engine::LogSeverity severity, std::string_view line) {
      if (severity != engine::LogSeverity::Info && firstBadLine_.empty()) firstBadLine_ = std::string(line);
    };
    engine::Log::AddListener(listener_);
  }
  void TearDown() override {
    // Removed before the base class tears down, as the listener writes to this fixture.
    engine::Log::RemoveListener(listener_);
    UiFixture::TearDown();
  }

  ChaosRandom random_;
  std::vector<Ref<GameObject>> objects_;
  // Handles are kept after their objects are gone, so that Run can still ask whether each routine
  // is done.
  std::vector<Ref<engine::Coroutine>> routines_;
  // Pairs of the waiting routine and the one it waits for.
  std::vector<std::pair<Ref<engine::Coroutine>, Ref<engine::Coroutine>>> waiting_;
  engine::PointerEventData pointer_;
  // Empty until a warning or error is logged; Run stops at the first event that leaves it filled.
  std::string firstBadLine_;
  engine::Log::Listener listener_;
};

TEST_F(MotionChaosTest, TweensRoutinesAndTimelinesOutliveTheirTargetsQuietly) {
  for (const std::uint32_t seed : ChaosSeeds()) {
    // A line left from the previous seed would end the next run at its first event.
    firstBadLine_.clear();
    Run(seed, ChaosEvents(3000));
    // A failure inside Run returns only from Run, so the loop over the seeds has to end here.
    if (HasFailure()) return;
  }
}

// A routine that waits for another object's routine goes on when that object is destroyed.
TEST_F(MotionChaosTest, AWaitForARoutineEndsWhenItsObjectIsDestroyed) {
  auto first = Rect("First", {0, 0}, {10, 10})->GameObject()->AddComponent<Wanderer>();
  auto second = Rect("Second", {0, 0}, {10, 10})->GameObject()->AddComponent<Wanderer>();
  // Wander never finishes by itself, so only the destruction below can end this routine and
  // release the waiter.
  auto routine = first->StartCoroutine(first->Wander(0));
  auto waiter = second->StartCoroutine(second->Await(routine));
  Step(3);
  // Shows that the second routine is really held up; without this, a wait that returned at once
  // would pass the checks below.
  EXPECT_EQ(second->awaited, 0);
  engine::Destroy(first->GameObject());
  Step(3);
  EXPECT_TRUE(routine->IsDone());
  // The waiter's own object still lives, so it must have resumed and run on to its end, exactly
  // once.
  EXPECT_EQ(second->awaited, 1);
  EXPECT_TRUE(waiter->IsDone());
}

}  // namespace
}  // namespace hull::test
