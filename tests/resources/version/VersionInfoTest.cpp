/*
 * Fills a VersionInfo with a different value in each field, compares the written JSON with the
 * expected text, then reads that text back and writes it once more.
 */
#include <gtest/gtest.h>

#include <string>

#include "hull/resources/version/VersionInfo.h"

namespace hull::test {
namespace {

TEST(VersionInfoTest, WritesEveryFieldInOrderAndReadsBack) {
  VersionInfo info;
  info.ForceUpdateGame = true;
  info.GameVersion = "1.2.0";
  info.InternalGameVersion = 12;
  info.TestAccountList = {"tester"};
  info.SourceVersionData.InternalResourceVersion = 7;
  info.SourceVersionData.UpdatePrefixUri = "res/";
  info.SourceVersionData.VersionListLength = 300;
  // A negative hash here and 2147483647, the largest signed 32-bit value, below check that sign
  // and full range survive the trip.
  info.SourceVersionData.VersionListHashCode = -5;
  info.SourceVersionData.VersionListMd5Code = "0a1b";
  info.SourceVersionData.VersionListCompressedLength = 200;
  info.SourceVersionData.VersionListCompressedHashCode = 2147483647;

  const std::string text = WriteVersionInfo(info);
  // Comparing the whole text pins the field order, the two-space indent and the final newline, so
  // reordering the writer's fields fails here.
  EXPECT_EQ(text,
            "{\n"
            "  \"ForceUpdateGame\": true,\n"
            "  \"GameVersion\": \"1.2.0\",\n"
            "  \"InternalGameVersion\": 12,\n"
            "  \"TestAccountList\": [\n"
            "    \"tester\"\n"
            "  ],\n"
            "  \"SourceVersionData\": {\n"
            "    \"InternalResourceVersion\": 7,\n"
            "    \"UpdatePrefixUri\": \"res/\",\n"
            "    \"VersionListLength\": 300,\n"
            "    \"VersionListHashCode\": -5,\n"
            "    \"VersionListMd5Code\": \"0a1b\",\n"
            "    \"VersionListCompressedLength\": 200,\n"
            "    \"VersionListCompressedHashCode\": 2147483647\n"
            "  }\n"
            "}\n");
  const VersionInfo back = ReadVersionInfo(text);
  EXPECT_EQ(back.TestAccountList, info.TestAccountList);
  EXPECT_EQ(back.SourceVersionData.VersionListHashCode, -5);
  // Writing the copy again covers the fields not compared above: one that came back different
  // would change the text.
  EXPECT_EQ(WriteVersionInfo(back), text);
}

}  // namespace
}  // namespace hull::test
