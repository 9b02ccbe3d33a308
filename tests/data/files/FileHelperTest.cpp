/*
 * Runs the folder helpers on real files inside a temporary folder, then checks the name and
 * sorting helpers on plain strings. The folder tests build a small tree with Make, call
 * FileHelper, and compare the result with the disk, a returned list or captured log lines. Lists
 * are compared in exact order, so the order of a listing is part of what is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/log/LogCapture.h"
#include "hull/base/error/Error.h"
#include "hull/data/files/FileHelper.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

using Line = LogCapture::Line;
namespace fs = std::filesystem;

class FileHelperTest : public ::testing::Test {
 protected:
  // Creates missing parent folders first, so one call can place sub/deep/y.txt. The default
  // content is one byte long, which is why a Length of 1 is expected later.
  void Make(const std::string& relative, const std::string& content = "x") {
    fs::create_directories(fs::path(dir / relative).parent_path());
    WriteTestFile(dir / relative, content);
  }
  TempDir dir;
};

TEST_F(FileHelperTest, ListsFilesFolderByFolderDepthFirst) {
  Make("b.txt");
  Make("a.log");
  Make("sub/z.txt");
  Make("sub/deep/y.txt");
  Make("other/w.log");
  // Names are sorted within a folder, and a folder's own files come before those of its
  // subfolders: sub/z.txt precedes sub/deep/y.txt, though plain text order would put it last.
  EXPECT_EQ(FileHelper::GetAllFiles(dir.Path(), nullptr),
            (std::vector<std::string>{dir / "a.log", dir / "b.txt", dir / "other/w.log", dir / "sub/z.txt",
                                      dir / "sub/deep/y.txt"}));
  // This overload appends to the caller's list, so the entry already there must stay in front.
  std::vector<std::string> texts{"kept"};
  FileHelper::GetAllFiles(texts, dir.Path(), [](const std::string& path) { return path.ends_with(".txt"); });
  EXPECT_EQ(texts, (std::vector<std::string>{"kept", dir / "b.txt", dir / "sub/z.txt", dir / "sub/deep/y.txt"}));

  // The pattern is matched against the bare file name, not the path: other/w.log fits because w is
  // the single character for the question mark.
  const auto infos = FileHelper::GetAllFiles(dir.Path(), std::string("?.l*"));
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0].Name, "a.log");
  EXPECT_EQ(infos[1].FullName, dir / "other/w.log");
  EXPECT_EQ(infos[1].DirectoryName, dir / "other");
  EXPECT_EQ(infos[1].Length, 1);
}

TEST_F(FileHelperTest, MissingFoldersLogOrAreCreated) {
  LogCapture log;
  // The overload with a filter answers a missing folder with an empty list, while the next two
  // calls throw. The three calls leave two log lines between them.
  EXPECT_TRUE(FileHelper::GetAllFiles(dir / "none", nullptr).empty());
  EXPECT_THROW(FileHelper::GetAllFiles(dir / "none", std::string("*")), IoError);
  EXPECT_THROW(FileHelper::IsDirectoryEmpty(dir / "none"), IoError);
  EXPECT_EQ(log.lines, (std::vector<Line>{{engine::LogSeverity::Error, "Do not have Path " + dir / "none" + "!!"},
                                          {engine::LogSeverity::Error, "Do not have Path " + dir / "none" + "!!"}}));

  // Creates the parent folders but not file.txt itself, so the deepest folder is still empty
  // afterwards.
  FileHelper::CheckFilePath(dir / "made/deeper/file.txt", true);
  EXPECT_TRUE(fs::is_directory(dir / "made/deeper"));
  EXPECT_TRUE(FileHelper::IsDirectoryEmpty(dir / "made/deeper"));
  EXPECT_FALSE(FileHelper::IsDirectoryEmpty(dir / "made"));
  FileHelper::CleanDirectory(dir / "fresh");
  EXPECT_TRUE(FileHelper::IsDirectoryEmpty(dir / "fresh"));
}

TEST_F(FileHelperTest, CleansWithoutFollowingLinks) {
  Make("outside/keep.txt");
  Make("clean/a.txt");
  Make("clean/sub/b.txt");
  fs::create_directory_symlink(dir / "outside", dir / "clean/sub/link");
  fs::create_directory_symlink(dir / "outside", dir / "clean/link");
  fs::create_directory(dir / "holds-link");
  fs::create_directory_symlink(dir / "outside", dir / "holds-link/link");
  // A link counts as an entry, even when nothing else is in the folder.
  EXPECT_FALSE(FileHelper::IsDirectoryEmpty(dir / "holds-link"));
  FileHelper::CleanDirectory(dir / "clean");
  EXPECT_TRUE(fs::is_directory(dir / "clean"));
  EXPECT_TRUE(fs::is_empty(dir / "clean"));
  EXPECT_EQ(ReadTestFile(dir / "outside/keep.txt"), "x");
}

TEST_F(FileHelperTest, CopiesTreesButNeverIntoThemselves) {
  Make("save/a.txt", "a");
  Make("save/sub/b.txt", "b");
  Make("save2/a.txt", "old");
  FileHelper::CopyDirectory(dir / "save", dir / "save2");  // a sibling whose name merely starts alike
  EXPECT_EQ(ReadTestFile(dir / "save2/a.txt"), "a");
  EXPECT_EQ(ReadTestFile(dir / "save2/sub/b.txt"), "b");

  fs::create_directory_symlink(dir / "save", dir / "alias");
  fs::create_directory_symlink(dir / "save", dir / "save/sub/loop");
  // Every target is the source or lies below it once a trailing slash, letter case, a link or a ..
  // step is resolved, so comparing raw path text would miss some.
  for (const std::string& target : {dir / "save", dir / "save/", dir / "save/sub/new", dir / "SAVE/x",
                                    dir / "alias/inner", dir / "save2/../save/y"}) {
    try {
      FileHelper::CopyDirectory(dir / "save", target);
      FAIL() << target;
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), "父目录不能拷贝到子目录！");
    }
  }
  // The refusal has to come before any folder is created.
  EXPECT_FALSE(fs::exists(dir / "save/sub/new"));

  // The link inside the source is not followed round in a circle.
  FileHelper::CopyDirectory(dir / "save", dir / "copy");
  EXPECT_EQ(ReadTestFile(dir / "copy/sub/b.txt"), "b");
  EXPECT_FALSE(fs::exists(dir / "copy/sub/loop"));
  // A missing source is neither an error nor a reason to create the target.
  FileHelper::CopyDirectory(dir / "missing", dir / "nothing");
  EXPECT_FALSE(fs::exists(dir / "nothing"));
}

TEST(FileHelperNamesTest, NamesAndNumberedOrder) {
  EXPECT_EQ(FileHelper::GetFileNameByPath("a/b/c.tar.gz", true), "c.tar.gz");
  // The name is cut at its first dot, so c.tar.gz gives c and not c.tar.
  EXPECT_EQ(FileHelper::GetFileNameByPath("a/b/c.tar.gz", false), "c");
  EXPECT_EQ(FileHelper::GetFileNameByPath("plain.txt", false), "plain");
  EXPECT_EQ(FileHelper::GetFileNameByPath("a\\b.txt", true), "a\\b.txt");

  // The number in the file name decides: none, 2, 2, 10. The 9 in the folder x9 does not count,
  // and the two equal numbers keep their input order.
  std::vector<std::string> files{"d/img10.png", "img2.png", "x9/img.png", "a/img002.png"};
  FileHelper::SortFiles(files);
  EXPECT_EQ(files, (std::vector<std::string>{"x9/img.png", "img2.png", "a/img002.png", "d/img10.png"}));

  // The number is past the 32-bit range. The throw must leave the list in its input order, not
  // half sorted.
  std::vector<std::string> tooBig{"b2", "a99999999999", "c1"};
  EXPECT_THROW(FileHelper::SortFiles(tooBig), OverflowError);
  EXPECT_EQ(tooBig, (std::vector<std::string>{"b2", "a99999999999", "c1"}));
}

}  // namespace
}  // namespace hull::test
