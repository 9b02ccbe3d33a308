// The player in a real window on a virtual X server: the pointer is moved by the X server's test
// extension, so the input goes the whole way through X, SDL and the toolkit.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "XvfbSupport.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {

TEST(XvfbTest, ARealClickAndARealDragReachAButtonAndAScrollView) {
  if (!OnPath("xvfb-run") || !OnPath("Xvfb") || !OnPath("xauth"))
    GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb xauth)";
  test::TempDir folder;
  test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.probe", "Version": "1.0.0",
    "SaveKey": "00112233445566778899aabbccddeeff",
    "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json",
                      R"([{"name": "Probe", "components": [{"type": "playertest.PointerProbe"}]}])");
  const std::string log = folder / "player.log";
  const std::string driverCode = folder / "driver.rc";
  // Button centre at 20 % of the height; the scroll view spans 49 % to 91 %: drag its content up.
  const std::string script =
      std::string(HULL_PROBE_PLAYER) + " --app '" + (folder / "app") + "' --data '" + (folder / "data") +
      "' --size 270x480 --until 'probe scrolled' --timeout 30 > '" + log + "' 2>&1 & " + HULL_XDRIVER + " '" + log +
      "' 'probe ready' click 0.5 0.2 drag 0.5 0.85 0.5 0.55; echo $? > '" + driverCode + "'; wait $!";
  const std::string command =
      "xvfb-run -a -s '-screen 0 600x800x24' sh -c \"" + script + "\" > '" + (folder / "xvfb.log") + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string driver = ReadAll(driverCode);
  if (driver.rfind("77", 0) == 0)
    GTEST_SKIP() << "the X client libraries are missing: " << ReadAll(folder / "xvfb.log");

  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "player: " << output << "\nxvfb: " << ReadAll(folder / "xvfb.log") << "\ndriver: " << driver;
  EXPECT_EQ(driver.rfind("0", 0), 0u);
  EXPECT_NE(output.find("probe clicked"), std::string::npos) << output;
  EXPECT_NE(output.find("probe scrolled by"), std::string::npos) << output;
}

}  // namespace
}  // namespace hull::player
