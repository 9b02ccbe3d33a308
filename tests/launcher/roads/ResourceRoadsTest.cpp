/*
 * Runs the launcher once per resource mode and scene and compares the procedures it enters with an
 * expected list. Each Road row names the mode, the scene's controller, what ships with the app and
 * the route; the parameterised test packs a game accordingly, launches it, restarts and launches
 * again. The first start proves the route, and the second proves that kept files are reused, with
 * the web mode as the exception. Routes are read from the log, where a procedure writes its name
 * on entry.
 */
#include <gtest/gtest.h>

#include "launcher/LauncherFixture.h"

namespace hull::test {
namespace {

using Names = std::vector<std::string>;

// One row of the test table. The last name in entered is also where the launcher must come to
// rest, as the test compares it with the current procedure.
struct Road {
  const char* mode;
  const char* controller;
  /// What the app ships: "all" for the package mode, else nothing.
  const char* ship;
  Names entered;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in failure
// messages, in place of a dump of the struct's bytes.
void PrintTo(const Road& road, std::ostream* out) {
  *out << road.controller << " " << road.mode;
}

// The middle stretch shared by the roads that update packages before the game starts; Join puts a
// scene's own procedures around it.
const Names kUpdatable = {"ProcedureCheckVersion", "ProcedureUpdateVersion", "ProcedureCheckResources",
                          "ProcedureUpdateResources"};

// Takes head by value and extends that copy. Two opening names, the four of kUpdatable and one
// last name give a road of seven.
Names Join(Names head, const Names& middle, const std::string& last) {
  head.insert(head.end(), middle.begin(), middle.end());
  head.push_back(last);
  return head;
}

// Each resource mode, from the launcher's first scene or the test scene, reaches its end and the
// game entry; a second start on the same files downloads nothing.
class ResourceRoadsTest : public LauncherFixture, public ::testing::WithParamInterface<Road> {
 protected:
  // Collects the procedures logged from the given line onwards, in order. Both prefixes are tested
  // because "TestProcedure" does not begin with "Procedure", and the name is cut at the first
  // space, where the rest of the entry line follows.
  std::vector<std::string> EnteredSince(std::size_t line) const {
    std::vector<std::string> names;
    const auto lines = LogLines();
    for (std::size_t i = line; i < lines.size(); ++i) {
      if (!lines[i].starts_with("Procedure") && !lines[i].starts_with("TestProcedure")) continue;
      names.push_back(lines[i].substr(0, lines[i].find(' ')));
    }
    return names;
  }
};

TEST_P(ResourceRoadsTest, EachModeReachesTheGameAndASecondStartDownloadsNothing) {
  const Road& road = GetParam();
  SetMode(road.mode);
  UseScene(road.controller);
  PackGame(1, road.ship);
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); })) << ::testing::PrintToString(Entered());
  EXPECT_EQ(Entered(), road.entered);
  EXPECT_EQ(Current(), road.entered.back());
  EXPECT_EQ(CountLogged("Game entry running"), 1);
  const std::int32_t downloads = PackageRequests();
  // The field is a char pointer, so it is turned into a string first; comparing it directly with
  // the literal would compare addresses.
  if (std::string(road.ship) == "none") {
    EXPECT_GT(downloads, 0);
  }

  Restart();
  // Taken after Restart and before Launch, so the names gathered from here on come from the second
  // start.
  const std::size_t mark = LogLines().size();
  Launch();
  ASSERT_TRUE(RunUntil([&] { return CountLogged("Game entry running") == 2; }));
  const std::string mode = road.mode;
  if (mode == "WebAsset") {
    // The web mode keeps nothing: it fetches its packages again on every start.
    EXPECT_GT(PackageRequests(), downloads);
  } else {
    EXPECT_EQ(PackageRequests(), downloads) << "a second start downloads nothing";
  }
  auto again = EnteredSince(mark);
  // The version list from the first start is still current, so no mode may pass through the
  // version update again.
  EXPECT_EQ(std::count(again.begin(), again.end(), "ProcedureUpdateVersion"), 0);
}

// Package rows ship everything and the others ship nothing. Unspecified has the same route as
// Updatable, and the rows for the test scene swap in its own procedures while sharing the resource
// steps in between.
INSTANTIATE_TEST_SUITE_P(
    Modes, ResourceRoadsTest,
    ::testing::Values(
        Road{"Package",
             "GameController",
             "all",
             {"ProcedureLaunch", "ProcedureInit", "ProcedureInitResource", "ProcedureHotInit"}},
        Road{"Updatable", "GameController", "none",
             Join({"ProcedureLaunch", "ProcedureInit"}, kUpdatable, "ProcedureHotInit")},
        Road{"Unspecified", "GameController", "none",
             Join({"ProcedureLaunch", "ProcedureInit"}, kUpdatable, "ProcedureHotInit")},
        Road{"WebAsset",
             "GameController",
             "none",
             {"ProcedureLaunch", "ProcedureInit", "ProcedureInitWebResource", "ProcedureHotInit"}},
        Road{"HotDownload",
             "GameController",
             "none",
             {"ProcedureLaunch", "ProcedureInit", "ProcedureInitHotDownload", "ProcedureHotInit"}},
        Road{"Package",
             "TestGameController",
             "all",
             {"TestProcedureLaunch", "TestProcedureInit", "ProcedureInitResource", "TestProcedureHotInit"}},
        Road{"WebAsset",
             "TestGameController",
             "none",
             {"TestProcedureLaunch", "TestProcedureInit", "ProcedureInitWebResource", "TestProcedureHotInit"}},
        // The test chain has no on-demand road: that mode takes the updatable one.
        Road{"HotDownload", "TestGameController", "none",
             Join({"TestProcedureLaunch", "TestProcedureInit"}, kUpdatable, "TestProcedureHotInit")}),
    [](const ::testing::TestParamInfo<Road>& info) {
      // GoogleTest requires unique names made of letters, digits and underscores. The mode alone
      // would repeat across the two scenes, so the controller is put in front, as in
      // GameController_Package and TestGameController_Package.
      return std::string(info.param.controller) + "_" + info.param.mode;
    });

}  // namespace
}  // namespace hull::test
