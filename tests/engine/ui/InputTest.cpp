/*
 * Drives the event system by hand with pointer moves, presses, releases and scrolls, and checks
 * which objects hear of them and in what order. Draw runs first so that the images are laid out
 * before the pointer meets them. A raycast finds the topmost image, and from there a press climbs
 * to the nearest ancestor that handles it, while enter and exit also reach ancestors. Recorder and
 * StateButton write down what they receive, so the tests compare whole sequences and catch surplus
 * events as well as absent ones.
 */
#include "UiFixture.h"

#include "hull/engine/ui/controls/Selectable.h"

namespace hull::test {
namespace {

using engine::EventSystem;
using engine::PointerEventData;

// Records the events that reach its object.
class Recorder final : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IScrollHandler {
 public:
  std::vector<std::string> events;
  void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  // Only the horizontal part of the movement since the last event is kept, cut to a whole number,
  // so that sequences compare as plain strings.
  void OnDrag(PointerEventData& data) override { events.push_back("drag " + std::to_string(int(data.delta.x))); }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
  void OnScroll(PointerEventData& data) override {
    events.push_back("scroll " + std::to_string(int(data.scrollDelta.y)));
  }
};

class InputTest : public UiFixture {
 protected:
  EventSystem& Events() { return EventSystem::Current(); }
};

TEST_F(InputTest, RaycastsListWhatIsUnderThePointerTopmostFirst) {
  auto back = Add<engine::Image>("Back", {0, 0}, {200, 200});
  auto front = Add<engine::Image>("Front", {0, 0}, {50, 50});
  auto off = Add<engine::Image>("Off", {0, 0}, {50, 50});
  // Off is the last sibling and so lies on top, but as it is no raycast target it is passed over
  // instead of hiding the images below.
  off->SetRaycastTarget(false);
  Draw();
  PointerEventData data;
  data.position = Screen({0, 0});
  std::vector<engine::RaycastResult> results;
  Events().RaycastAll(data, results);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].gameObject, front->GameObject());
  EXPECT_EQ(results[1].gameObject, back->GameObject());

  auto group = back->GameObject()->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  // At (80, 80) the pointer is outside Front, which reaches 25 from the centre, but inside Back,
  // which reaches 100. Back is therefore the only candidate, and its group now lets rays through.
  data.position = Screen({80, 80});
  // The same vector is passed again with two old entries in it; the empty result shows that
  // RaycastAll replaces the contents and doesn't append.
  Events().RaycastAll(data, results);
  EXPECT_TRUE(results.empty());
}

TEST_F(InputTest, EventsGoUpToTheFirstHandlerAndADragFollowsThePress) {
  auto panel = Add<engine::Image>("Panel", {0, 0}, {300, 300});
  auto recorder = panel->GameObject()->AddComponent<Recorder>();
  // Icon lies on top and takes the hits but has no handlers, so the events climb to the recorder
  // on its parent.
  Add<engine::Image>("Icon", {0, 0}, {50, 50}, panel->GameObject());
  Draw();

  Events().PointerMove(0, Screen({0, 0}));
  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerUp(0, Screen({0, 0}));
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click"}));

  recorder->events.clear();
  Events().PointerDown(0, Screen({0, 0}));
  // Movement below the threshold sends nothing, but it still updates the last position. The drag
  // that begins at 30 therefore reports 30 - 4 = 26, and the next one 40 - 30 = 10.
  Events().PointerMove(0, Screen({4, 0}));   // below the threshold
  Events().PointerMove(0, Screen({30, 0}));  // begins
  Events().PointerMove(0, Screen({40, 0}));
  Events().PointerUp(0, Screen({40, 0}));
  // Begin and the first drag come from the same move. At x = 40 the pointer has left Icon, which
  // ends at 25, but is still over the panel, so there is no exit, and the release still counts as
  // a click. The end of the drag comes last.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "begin", "drag 26", "drag 10", "up", "click", "end"}));

  recorder->events.clear();
  Events().Scroll(Screen({0, 0}), {0, 3});
  Events().PointerLeave(0);
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"scroll 3", "exit"}));
}

// The pointer rests on a button whose click destroys it, or on an object destroyed from outside,
// and moves on: the objects it is still over keep their enter, those it left get their exit.
TEST_F(InputTest, APointerOverAnObjectDestroyedUnderItMovesOnQuietly) {
  auto panel = Add<engine::Image>("Panel", {0, 0}, {400, 400});
  auto panelEvents = panel->GameObject()->AddComponent<Recorder>();
  auto other = Add<engine::Image>("Other", {300, 0}, {100, 100});
  auto otherEvents = other->GameObject()->AddComponent<Recorder>();
  auto image = Add<engine::Image>("Button", {0, 0}, {100, 40}, panel->GameObject());
  auto button = image->GameObject()->AddComponent<engine::Button>();
  // The object goes away inside its own click, while the event system is still handling the
  // release, so the code there must cope with a target that vanishes during the call.
  button->OnClick() += [&] { engine::DestroyImmediate(image->GameObject()); };
  Draw();

  Events().PointerMove(0, Screen({0, 0}));
  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerUp(0, Screen({0, 0}));
  Draw();
  Events().PointerMove(0, Screen({5, 0}));  // over the panel alone now
  // The panel was entered as the button's parent and stays entered when the button goes, so it
  // must not hear a second enter. Press and click are absent as well, because the button handled
  // them first.
  EXPECT_EQ(panelEvents->events, (std::vector<std::string>{"enter"}));
  // The panel ends at x = 200 and Other starts at 250, so this move leaves the one and enters the
  // other.
  Events().PointerMove(0, Screen({300, 0}));
  EXPECT_EQ(panelEvents->events, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_EQ(otherEvents->events, (std::vector<std::string>{"enter"}));

  // Destroyed at the end of a frame, with a press and a drag under way.
  Events().PointerDown(0, Screen({300, 0}));
  // Destroy waits for the end of the frame, unlike DestroyImmediate above, so Step is what removes
  // the object while pointer 0 is still pressed on it.
  engine::Destroy(other->GameObject());
  Step();
  Draw();
  Events().PointerMove(0, Screen({0, 20}));
  Events().PointerUp(0, Screen({0, 20}));
  Events().PointerLeave(0);
  // The release over the panel gives neither up nor click, because the press began on the
  // destroyed object.
  EXPECT_EQ(panelEvents->events, (std::vector<std::string>{"enter", "exit", "enter", "exit"}));
}

// A button that records its state changes.
class StateButton final : public engine::Button {
 public:
  std::vector<SelectionState> states;

 protected:
  // Runs the button's own transition first so that the tint still works, then records the state.
  void DoStateTransition(SelectionState state, bool instant) override {
    engine::Button::DoStateTransition(state, instant);
    states.push_back(state);
  }
};

TEST_F(InputTest, ButtonsClickOnlyWhenInteractableAndShowTheirStates) {
  auto image = Add<engine::Image>("Button", {0, 0}, {100, 40});
  image->SetColor(Color(0, 0.5f, 0));
  auto button = image->GameObject()->AddComponent<StateButton>();
  int clicks = 0;
  button->OnClick() += [&] { ++clicks; };
  Draw();
  using State = engine::Selectable::SelectionState;

  Events().PointerMove(0, Screen({0, 0}));
  Events().PointerDown(0, Screen({0, 0}));
  EXPECT_EQ(button->CurrentSelectionState(), State::Pressed);
  Events().PointerUp(0, Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  // Normal is recorded before the pointer arrives. After the release the button is Selected, not
  // Highlighted, although the pointer still rests on it.
  EXPECT_EQ(button->states, (std::vector<State>{State::Normal, State::Highlighted, State::Pressed, State::Selected}));

  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerUp(0, Screen({200, 200}));  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);

  button->GameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  // The group reaches the button at once, with no Draw or Step in between.
  EXPECT_EQ(button->CurrentSelectionState(), State::Disabled);
  Events().PointerDown(0, Screen({0, 0}));
  Events().PointerUp(0, Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  Step(10);  // the tint fades in 0.1 s
  EXPECT_EQ(image->TintColor(), button->Colors().disabledColor);
  EXPECT_EQ(image->GetColor(), Color(0, 0.5f, 0));  // the tint lies over the colour, which stays
  Draw();
  // Reads the vertices kept for drawing, where colour and tint are already multiplied. The image's
  // colour has full alpha, so the 128 comes from the tint alone.
  const auto& drawn = image->Cache().vertices;
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].color, Color32(0, 100, 0, 128));  // 0.5 x 0.7843 green, alpha 0.502
}

}  // namespace
}  // namespace hull::test
