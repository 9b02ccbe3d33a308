#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hull/core/reference/ReferencePool.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/resources/download/DownloadEventArgs.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

std::vector<std::byte> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::byte*>(text.data()),
          reinterpret_cast<const std::byte*>(text.data()) + text.size()};
}

// A compressed download checked against the lengths and hash codes of `plain`, with the inflated
// length given as `length`; "" when the check passes.
std::string Check(const std::string& path, const std::string& plain, std::int32_t length) {
  const std::vector<std::byte> zipped = *ZipHelper::Compress(Bytes(plain));
  WriteTestFile(path, std::string(reinterpret_cast<const char*>(zipped.data()), zipped.size()));
  auto success = DownloadSuccessEventArgs::Create(1, path, "http://127.0.0.1/p.dat", 0, nullptr);
  PooledReference failure{DownloadHelper::CheckDownloadFile(*success, length, VerifierHelper::GetCrc32(Bytes(plain)),
                                                            static_cast<std::int32_t>(zipped.size()),
                                                            VerifierHelper::GetCrc32(zipped), LoadType::LoadFromFile)};
  ReferencePool::Release(success);
  return failure ? failure->ErrorMessage() : std::string();
}

TEST(DownloadFileCheckTest, TheSharedStreamIsBoundedOnlyDuringACheck) {
  TempDir dir;
  const std::string plain(5000, 'x');
  MemoryStream& shared = DownloadHelper::DecompressCachedStream();
  // Between checks the stream is an ordinary growable one, empty.
  EXPECT_EQ(shared.Length(), 0);
  EXPECT_NO_THROW(shared.Write(Bytes(plain)));
  shared.SetLength(0);
  shared.SetPosition(0);

  EXPECT_EQ(Check(dir / "good.dat", plain, 5000), "");
  EXPECT_EQ(ReadTestFile(dir / "good.dat"), plain) << "replaced by the inflated bytes";
  // Inflating stops at the first 4 KiB block that passes the promised length.
  EXPECT_EQ(Check(dir / "long.dat", plain, 4000), "Resource length error, need '4000', downloaded '4096'.");
  EXPECT_EQ(shared.Length(), 0) << "emptied after a failed check too";
  EXPECT_NO_THROW(shared.Write(Bytes(plain)));
  EXPECT_EQ(shared.Length(), 5000);
  shared.SetLength(0);
  shared.SetPosition(0);
}

// A package that inflates far past its listed length (64 MiB of zeros in about 64 KiB) stops at the
// first block past that length: the download stays as it was and no temporary file is left. A
// package that inflates to less than listed fails too, and a good one of several write blocks is
// replaced whole.
TEST(DownloadFileCheckTest, InflationIsStreamedAndStopsAtTheListedLength) {
  TempDir dir;
  const std::string bomb(std::size_t{64} << 20, '\0');
  const std::vector<std::byte> zipped = *ZipHelper::Compress(Bytes(bomb));
  ASSERT_LT(zipped.size(), std::size_t{1} << 20);
  EXPECT_EQ(Check(dir / "bomb.dat", bomb, 1000000), "Resource length error, need '1000000', downloaded '1003520'.");
  EXPECT_EQ(ReadTestFile(dir / "bomb.dat").size(), zipped.size()) << "the download is untouched";
  EXPECT_FALSE(std::filesystem::exists(dir / "bomb.dat.tmp"));

  const std::string plain(3 << 20, 'y');
  EXPECT_EQ(Check(dir / "short.dat", plain, (3 << 20) + 1),
            "Resource length error, need '3145729', downloaded '3145728'.");
  EXPECT_FALSE(std::filesystem::exists(dir / "short.dat.tmp"));
  EXPECT_EQ(Check(dir / "good.dat", plain, 3 << 20), "");
  EXPECT_EQ(ReadTestFile(dir / "good.dat"), plain);
  EXPECT_FALSE(std::filesystem::exists(dir / "good.dat.tmp"));
}

}  // namespace
}  // namespace hull::test
