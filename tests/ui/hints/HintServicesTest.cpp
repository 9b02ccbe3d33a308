/*
 * Runs a hint service over a small graph of hints whose conditions answer what the test tells
 * them, with markers that display the outcome. An evaluation combines a hint's own condition with
 * its children into a count and a state, and a pass, run directly or requested for the next frame,
 * brings these to the registered markers. Clicks on daily hints are kept in the save document of
 * the current account, those on login hints outlive no process. SetUp therefore has to prepare
 * files, configuration and account before the service is initialised.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/files/OsFileSystem.h"
#include "hull/ui/hints/Com_Hint.h"
#include "hull/ui/state/ComStateGroupController.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

using S = HintShowType;

class Info final : public IHintInfo {
 public:
  Info(std::int32_t id, bool condition, std::vector<std::int32_t> childs, std::int32_t functionId = 0,
       std::int32_t state = 0)
      : id_(id), condition_(condition), childs_(std::move(childs)), functionId_(functionId), state_(state) {}
  std::int32_t Id() const override { return id_; }
  // Reduced to a flag: a hint built with false returns an empty text and depends on its children
  // alone.
  std::string Condition() const override { return condition_ ? "cond" : ""; }
  std::vector<std::int32_t> Childs() const override { return childs_; }
  std::int32_t FunctionId() const override { return functionId_; }
  std::int32_t HintType() const override { return 0; }
  // The click type: 1 for hints clicked away by the day, 2 for those clicked away by login, 0 for
  // hints that take no clicks.
  std::int32_t State() const override { return state_; }

 private:
  std::int32_t id_;
  bool condition_;
  std::vector<std::int32_t> childs_;
  std::int32_t functionId_, state_;
};

// Returns whatever state the test has put in, and remembers the force flag of the latest call so
// that a forced evaluation can be told from a normal one.
class Condition final : public IHintConditon {
 public:
  HintShowType UpdateState(bool isForce) override {
    lastForce = isForce;
    ++calls;
    return state;
  }
  HintShowType state = HintShowType::None;
  bool lastForce = false;
  int calls = 0;
};

/// The hint service over the service world, with save data in a temporary folder and the player
/// "alice" loaded. Hints: 1 has children 2 and 3 and no condition; 2, 3, 5, 6 have conditions; 4
/// (function 7) has child 2; 5 is daily, 6 per login; 10 and 11 are each other's child, 11 also
/// has 2.
class HintServicesTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    // The file system and the configuration must both be current before Account loads the player
    // document, so that the save data lands in the temporary folder.
    auto files = MakeRef<engine::OsFileSystem>();
    files->SetPersistentDataPath(dir.Path());
    engine::FileSystem::SetCurrent(files);
    engine::AppConfig config;
    config.SaveKey = "000102030405060708090a0b0c0d0e0f";
    engine::AppConfig::SetCurrent(config);
    Account("alice");
    hints = HintServices::Instance();
    // Every function but 7 counts as open, including the 0 of hints without one. 7 follows
    // functionOpen and so starts closed.
    hints->IsFunctionOpenAct = [this](std::int32_t id) { return id != 7 || functionOpen; };
    hints->Init(Infos(), [this](const Ref<IHintInfo>& info) {
      auto condition = MakeRef<Condition>();
      // A second reference to the condition given to the service, so a test can change its answer
      // after Init.
      conditions[info->Id()] = condition;
      return Ref<IHintConditon>(condition);
    });
    Frame();  // the new service joins the frame's updates
  }

  // Builds new objects on each call, so a test may alter its list before another Init. The 99
  // among the children of 11 belongs to no hint.
  static std::vector<Ref<IHintInfo>> Infos() {
    return {MakeRef<Info>(1, false, std::vector<std::int32_t>{2, 3}),
            MakeRef<Info>(2, true, std::vector<std::int32_t>{}),
            MakeRef<Info>(3, true, std::vector<std::int32_t>{}),
            MakeRef<Info>(4, false, std::vector<std::int32_t>{2}, 7),
            MakeRef<Info>(5, true, std::vector<std::int32_t>{}, 0, 1),
            MakeRef<Info>(6, true, std::vector<std::int32_t>{}, 0, 2),
            MakeRef<Info>(10, false, std::vector<std::int32_t>{11}),
            MakeRef<Info>(11, false, std::vector<std::int32_t>{10, 2, 99})};
  }
  // Naming an account loads nothing by itself, so the document has to be loaded after it.
  static void Account(const std::string& name) {
    DataSaveHelper::OnGetPlayerAccount(name);
    DataSaveHelper::LoadData(LocalDataType::Player);
  }
  // Runs an engine frame and then one round of the entity event system, update before late update,
  // from which the service gets its requested passes.
  void Frame() {
    Step();
    auto events = EntityEventSystem::Instance();
    events->Update(1.0f / 60, 1.0f / 60);
    events->LateUpdate();
  }
  std::pair<std::int32_t, S> Evaluate(std::int32_t id) {
    // -1 is not a possible count, so an evaluation that leaves the number unwritten is noticed.
    std::int32_t number = -1;
    S state = S::None;
    hints->GetHint(id)->UpdateHintState(false, number, state);
    return {number, state};
  }

  /// A marker with a dot, a count label and a "HintType" group of three states, inactive until
  /// `enable`.
  struct View {
    Ref<Com_Hint> hint;
    Ref<engine::GameObject> dot;
    Ref<engine::Text> count;
    ComStateGroup* group = nullptr;
  };
  // With an id the marker behaves as one configured in the settings; with 0 it is marked as driven
  // by code through ScriptSet. The object stays inactive until its fields are filled, since waking
  // and registering depend on them.
  View MakeView(std::int32_t settingsId = 0, bool enable = true) {
    View view;
    auto object = Rect("Marker", {0, 0}, {20, 20})->GameObject();
    object->SetActive(false);
    auto controller = object->AddComponent<ComStateGroupController>();
    ComStateGroup group;
    group.GroupName = "HintType";
    group.StateName = {"free", "up", "red"};
    group.DefaultIndex = 0;
    controller->ComStateGroups.push_back(group);
    view.dot = Rect("Dot", {0, 0}, {5, 5}, object)->GameObject();
    view.count = Add<engine::Text>("Count", {0, 0}, {20, 20}, object);
    view.hint = object->AddComponent<Com_Hint>();
    view.hint->RedDot = view.dot;
    view.hint->RPValueTxt = view.count;
    view.hint->RedDotId = settingsId;
    view.hint->ScriptSet = settingsId == 0;
    if (enable) object->SetActive(true);
    // push_back copied the local group, so the pointer has to come from the component and not from
    // the variable above. It is read after the marker has had its chance to wake.
    view.group = view.hint->stateGroup;
    return view;
  }

  TempDir dir;
  Ref<HintServices> hints;
  std::map<std::int32_t, Ref<Condition>> conditions;
  bool functionOpen = false;
};

TEST_F(HintServicesTest, AHintCombinesItsConditionWithItsChildrenByPriority) {
  struct Case {
    S two, three;
    std::int32_t count;
    S state;
  };
  // The count is the number of children that show something, and the state is the strongest among
  // them: UpPoint goes before FreePoint, and FreePoint before RedPoint. RedPoint with FreePoint
  // therefore gives 2 and FreePoint.
  for (const Case& c : {Case{S::RedPoint, S::None, 1, S::RedPoint}, Case{S::RedPoint, S::UpPoint, 2, S::UpPoint},
                        Case{S::RedPoint, S::FreePoint, 2, S::FreePoint}, Case{S::None, S::None, 0, S::None},
                        Case{S::FreePoint, S::UpPoint, 2, S::UpPoint}}) {
    conditions[2]->state = c.two;
    conditions[3]->state = c.three;
    EXPECT_EQ(Evaluate(1), std::make_pair(c.count, c.state));
  }
  // Evaluating stores nothing; an unevaluated hint's state is 0.
  EXPECT_EQ(static_cast<int>(hints->GetHint(1)->State()), 0);

  // A closed function hides its whole subtree.
  conditions[2]->state = S::RedPoint;
  conditions[3]->state = S::None;
  EXPECT_EQ(Evaluate(4), std::make_pair(0, S::None));
  // The function is asked about on each evaluation, so opening it takes effect without another
  // Init.
  functionOpen = true;
  EXPECT_EQ(Evaluate(4), std::make_pair(1, S::RedPoint));
  // A cycle is skipped, an unknown child too; the rest still counts.
  EXPECT_EQ(Evaluate(10), std::make_pair(1, S::RedPoint));
  // From 11, child 10 leads back to 11 and adds nothing, 2 adds one and 99 is unknown, so the
  // count is 1. From 10 the way leads through 11 to the same hint 2.
  EXPECT_EQ(Evaluate(11), std::make_pair(1, S::RedPoint));

  // Unlike Evaluate, this call keeps its result in the hint, where HintCount can be read
  // afterwards. Unknown ids give None, and 0 for the type.
  EXPECT_EQ(hints->GetHintStatus(1, true), S::RedPoint);
  EXPECT_EQ(hints->GetHint(1)->HintCount, 1);
  EXPECT_EQ(hints->GetHintStatus(42, true), S::None);
  // The type reported is the info's State(), as HintType() returns 0 for all of these hints.
  EXPECT_EQ(hints->GetHintType(5), 1);
  EXPECT_EQ(hints->GetHintType(42), 0);
}

TEST_F(HintServicesTest, ViewsShowTheStateAndOnePassRunsPerFrame) {
  conditions[2]->state = S::RedPoint;
  auto view = MakeView();
  ASSERT_NE(view.group, nullptr);
  view.hint->SetRedDotID(1);
  view.hint->SetRedDotID(1);  // registered once
  EXPECT_EQ(hints->GetHint(1)->RegisterCount(), 1);
  // No frame has run since the id was set: registering brings the marker up to date at once.
  EXPECT_TRUE(view.dot->ActiveSelf());
  EXPECT_EQ(view.count->GetText(), "1");
  // Indices follow the order of the state names: 0 is free, 1 is up and 2 is red.
  EXPECT_EQ(view.group->CurIndex(), 2);

  conditions[3]->state = S::UpPoint;
  hints->StartUpdateHint();
  hints->StartUpdateHint();
  hints->StartUpdateHint();
  const std::int32_t flag = hints->CheckHintFlag;
  Frame();
  // CheckHintFlag counts the passes. Three requests before one frame end in a single pass, and the
  // next frame, with nothing requested, adds none.
  EXPECT_EQ(hints->CheckHintFlag, flag + 1);
  EXPECT_TRUE(hints->IsCheckHint(flag));
  EXPECT_EQ(view.count->GetText(), "2");
  EXPECT_EQ(view.group->CurIndex(), 1);
  Frame();
  EXPECT_EQ(hints->CheckHintFlag, flag + 1);

  // Nothing below: the dot goes, the look stays.
  conditions[2]->state = S::None;
  conditions[3]->state = S::None;
  hints->UpdateHint();
  EXPECT_FALSE(view.dot->ActiveSelf());
  EXPECT_EQ(view.group->CurIndex(), 1);

  // An id of 0 hides the dot for good: the hint lets the view go.
  conditions[2]->state = S::RedPoint;
  hints->UpdateHint();
  EXPECT_TRUE(view.dot->ActiveSelf());
  view.hint->SetRedDotID(0);
  EXPECT_FALSE(view.dot->ActiveSelf());
  hints->UpdateHint();
  EXPECT_FALSE(view.dot->ActiveSelf());
  EXPECT_EQ(hints->GetHint(1)->RegisterCount(), 0);
  EXPECT_TRUE(hints->RegisteredHints().empty());
}

TEST_F(HintServicesTest, ViewsRegisterWhileEnabledAndLeaveWhenDisabledOrDestroyed) {
  conditions[2]->state = S::RedPoint;
  auto settings = MakeView(2);
  EXPECT_EQ(hints->GetHint(2)->RegisterCount(), 1);
  settings.hint->GameObject()->SetActive(false);
  EXPECT_EQ(hints->GetHint(2)->RegisterCount(), 0);
  EXPECT_EQ(settings.hint->RedDotId, 2);  // set in the settings: kept
  settings.hint->GameObject()->SetActive(true);
  EXPECT_EQ(hints->GetHint(2)->RegisterCount(), 1);

  auto scripted = MakeView();
  scripted.hint->SetRedDotID(2);
  scripted.hint->GameObject()->SetActive(false);
  EXPECT_EQ(scripted.hint->RedDotId, 0);  // set by code: forgotten
  // Registered while inactive, then destroyed: it leaves anyway.
  auto never = MakeView(0, false);
  // The marker registers although its object has not been active, so its leaving cannot rely on
  // being disabled.
  never.hint->SetRedDotID(2);
  // The two are the settings marker and this one. The scripted marker left when it was disabled.
  EXPECT_EQ(hints->GetHint(2)->RegisterCount(), 2);
  engine::Destroy(never.hint->GameObject());
  engine::Destroy(settings.hint->GameObject());
  // Destroy takes effect with the frame. The pass after it then walks a list from which both
  // markers must be gone.
  Frame();
  hints->UpdateHint();
  EXPECT_EQ(hints->GetHint(2)->RegisterCount(), 0);
  EXPECT_TRUE(hints->RegisteredHints().empty());
}

TEST_F(HintServicesTest, ASyncThatDisablesViewsBeingWalkedLeavesTheOthersUpdated) {
  conditions[2]->state = S::RedPoint;
  auto first = MakeView();
  auto second = MakeView();
  auto third = MakeView();
  // All three show RedPoint and a count of 1 from here on, in the order of registration.
  for (auto* view : {&first, &second, &third}) view->hint->SetRedDotID(1);
  // When the first view's look changes, the game code hides the first and second markers.
  first.group->OnChanged() += [&](std::int32_t) {
    first.hint->GameObject()->SetActive(false);
    second.hint->GameObject()->SetActive(false);
  };
  // UpPoint outranks RedPoint, so the pass changes the first marker's group from red to up and
  // fires the handler in the middle of the walk. Two views leave the list being walked: the second
  // must be skipped and keeps its 1, while the third still has to be reached and gets 2.
  conditions[3]->state = S::UpPoint;
  hints->UpdateHint();
  EXPECT_EQ(hints->GetHint(1)->RegisterCount(), 1);
  EXPECT_EQ(second.count->GetText(), "1");  // not reached after it left
  EXPECT_EQ(third.count->GetText(), "2");
  EXPECT_EQ(third.group->CurIndex(), 1);
}

TEST_F(HintServicesTest, DailyClicksBelongToTheAccountWhoseDocumentIsLoaded) {
  // True means the hint has not been clicked away yet; the click turns it to false.
  EXPECT_TRUE(hints->GetClickHintState(5));
  hints->SetClickHintState(5);
  EXPECT_FALSE(hints->GetClickHintState(5));
  // Written to the file so that the click can be found again when this account returns below.
  DataSaveHelper::SaveAllData();

  // Another account starts with its own list, and its clicks stay its own.
  Account("bob");
  EXPECT_TRUE(hints->GetClickHintState(5));
  hints->SetClickHintState(5);
  // Clears the current account's clicks. The saved click of the other account must survive this,
  // which the last part of the test confirms.
  hints->ClearDayRefreshData();
  EXPECT_TRUE(hints->GetClickHintState(5));
  DataSaveHelper::SaveAllData();

  // Read before the player document is there: the default, then the real list once loaded.
  DataSaveHelper::OutPlayerData();
  DataSaveHelper::OnGetPlayerAccount("alice");
  ExpectLog(engine::LogSeverity::Error, "数据类型未加载 Player");
  // Asking too early logs an error and gives an empty list. That list must not be kept as the
  // answer, or the saved click would stay hidden after the load.
  EXPECT_FALSE(hints->ContainsDailyHint(5));
  DataSaveHelper::LoadData(LocalDataType::Player);
  EXPECT_TRUE(hints->ContainsDailyHint(5));
  EXPECT_FALSE(hints->GetClickHintState(5));

  // A click already made changes nothing and asks for no pass.
  hints->Reset();
  // Reset comes first so that a pass still requested by the earlier clicks cannot be mistaken for
  // one caused by this call.
  hints->SetClickHintState(5);
  EXPECT_FALSE(hints->IsUpdateHintRequested());
}

TEST_F(HintServicesTest, LoginClicksLastTheProcessAndRefreshTheClickedHint) {
  auto view = MakeView();
  view.hint->SetRedDotID(6);
  conditions[6]->state = S::RedPoint;
  EXPECT_TRUE(hints->GetClickHintState(6));
  hints->SetClickHintState(6);
  EXPECT_FALSE(hints->GetClickHintState(6));
  EXPECT_TRUE(conditions[6]->lastForce);  // re-evaluated at once, forced
  // The dot follows the condition, which still answers RedPoint, and not the record of the click.
  EXPECT_TRUE(view.dot->ActiveSelf());
  EXPECT_TRUE(hints->IsUpdateHintRequested());
  EXPECT_FALSE(hints->GetClickHintState(2));  // no click type
  EXPECT_FALSE(hints->GetClickHintState(42));

  // Closed functions take no clicks.
  EXPECT_FALSE(hints->GetClickHintState(4));
  hints->SetClickHintState(4);
  // Hint 4 belongs to the closed function 7, so the click leaves no record.
  EXPECT_FALSE(hints->ContainsLoginHint(4));
}

TEST_F(HintServicesTest, ShutDownClearsTheHintsAndARepeatedIdStopsInit) {
  auto view = MakeView();
  view.hint->SetRedDotID(1);
  // The marker is still registered at this point, so shutting down has to drop the registrations
  // together with the hints.
  hints->ShutDown();
  EXPECT_EQ(hints->CheckHintFlag, 0);
  EXPECT_EQ(hints->GetHint(1), nullptr);
  EXPECT_TRUE(hints->RegisteredHints().empty());

  auto infos = Infos();
  // Puts a second hint 1 behind hints 1 and 2. Init adds them in order and throws at the repeated
  // id, so 2 is already there and 3 is not reached. Hint 2 has a condition, so adding it also
  // shows that Init accepts a null factory.
  infos.insert(infos.begin() + 2, MakeRef<Info>(1, false, std::vector<std::int32_t>{}));
  EXPECT_THROW(hints->Init(infos, nullptr), DuplicateKeyError);
  EXPECT_NE(hints->GetHint(2), nullptr);
  EXPECT_EQ(hints->GetHint(3), nullptr);
}

}  // namespace
}  // namespace hull::test
