/*
 * Parses the application's JSON settings from text and checks both the values read and the errors
 * for bad input. App builds a complete document around two given keys, so a case can spoil one key
 * and leave the rest valid.
 */
#include "hull/engine/app/AppConfig.h"

#include <gtest/gtest.h>

#include "hull/base/error/Error.h"

namespace hull::engine {
namespace {
// The lengths are the required digit counts, and the two letters cover lower and upper case
// hexadecimal.
const std::string kKey32(32, 'a');
const std::string kKey64(64, 'B');

std::string App(const std::string& saveKey, const std::string& codeKey) {
  return R"({"Identifier": "com.example.hull", "Version": "1.2.0", "SaveKey": ")" + saveKey +
         R"(", "CodePublicKey": ")" + codeKey + R"("})";
}
}  // namespace

TEST(AppConfigTest, ReadsTheFourKeys) {
  AppConfig config = AppConfig::Parse(App(kKey32, kKey64), "app.json");
  EXPECT_EQ(config.Identifier, "com.example.hull");
  EXPECT_EQ(config.Version, "1.2.0");
  EXPECT_EQ(config.SaveKey, kKey32);
  EXPECT_EQ(config.CodePublicKey, kKey64);
}

TEST(AppConfigTest, NamesTheFileAndTheKeyOfWhatIsWrong) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"{", "app.json: not valid JSON"},
      {"[]", "app.json: must hold one JSON object."},
      {R"({"Version": "1"})", "app.json: key 'Identifier' is missing."},
      {App("abc", kKey64), "app.json: key 'SaveKey' must be 32 hexadecimal digits."},
      {App(std::string(32, 'g'), kKey64), "app.json: key 'SaveKey' must be 32 hexadecimal digits."},
      {App(kKey32, kKey32), "app.json: key 'CodePublicKey' must be 64 hexadecimal digits."},
  };
  for (const auto& c : cases) {
    try {
      AppConfig::Parse(c.text, "app.json");
      // Reached only when Parse accepts the text; without it, a case that throws nothing would
      // pass.
      ADD_FAILURE() << c.text;
    } catch (const FormatError& error) {
      // Only the start is compared, so a message may go on with details, such as those of the JSON
      // parser.
      EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message) << c.text;
      // This bites in the last case, whose text holds kKey32 both as a valid SaveKey and as a
      // CodePublicKey that is too short.
      EXPECT_EQ(std::string(error.what()).find(kKey32), std::string::npos) << "a key must not be shown";
    }
  }
  EXPECT_THROW(AppConfig::Load("/nonexistent/app.json"), IoError);
}

}  // namespace hull::engine
