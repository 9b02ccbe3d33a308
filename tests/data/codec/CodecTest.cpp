/*
 * Tests the byte-level helpers: number conversion, XOR masking, RC4, checksums and gzip. Results
 * are compared with published vectors, with a second path through the same helper, or with the
 * gzip command, so that an error made alike in both directions still shows up. Array and stream
 * forms are fed the same content and must agree. The converter's screen density and the zip back
 * end are set through static calls, so they outlast the statement that sets them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hull/base/io/MemoryStream.h"
#include "hull/data/codec/ConverterHelper.h"
#include "hull/data/codec/DefaultZipHelper.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "support/TempDir.h"

namespace hull::test {
namespace {

std::vector<std::byte> Bytes(std::string_view text) {
  const auto* begin = reinterpret_cast<const std::byte*>(text.data());
  return {begin, begin + text.size()};
}

// Takes ints so that tests can write plain numbers; each is cut down to its low eight bits.
std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> out;
  for (int v : values) out.push_back(static_cast<std::byte>(v));
  return out;
}

std::string Hex(std::span<const std::byte> bytes) {
  std::string out;
  // Two hex digits and the terminator that snprintf adds.
  char digits[3];
  for (auto b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(b));
    out += digits;
  }
  return out;
}

// Compressible but not trivial: a pseudo-random walk over a small alphabet.
std::vector<std::byte> Sample(std::size_t size) {
  // The fixed seed makes the content the same on every run. Unsigned arithmetic wraps by
  // definition, and the letter is taken from bits 16 to 19, because the low bits of such a
  // generator repeat quickly. The result lies between 'a' and 'p'.
  std::vector<std::byte> out(size);
  std::uint32_t x = 12345;
  for (auto& b : out) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::byte>('a' + (x >> 16) % 16);
  }
  return out;
}

// Asks the shell whether the command exists, by exit status alone; all output is thrown away.
bool HaveCommand(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ConverterHelperTest, IsLittleEndianWithCheckedBuffers) {
  EXPECT_EQ(ConverterHelper::GetBytes(std::int32_t{1}), Bytes({1, 0, 0, 0}));
  EXPECT_EQ(ConverterHelper::GetInt32(Bytes({1, 0, 0, 0})), 1);
  EXPECT_EQ(ConverterHelper::GetBytes(std::uint16_t{0x0102}), Bytes({2, 1}));
  EXPECT_EQ(ConverterHelper::GetDouble(ConverterHelper::GetBytes(-2.5)), -2.5);
  // Reading from index 1 skips the leading 0. The byte 1 is then the lowest and 0x80 the highest,
  // which gives 0x8000000000000001.
  EXPECT_EQ(ConverterHelper::GetUInt64(Bytes({0, 1, 0, 0, 0, 0, 0, 0, 0x80}), 1), 0x8000000000000001u);
  // Any byte other than zero counts as true, here 7.
  EXPECT_TRUE(ConverterHelper::GetBoolean(Bytes({0, 7}), 1));
  EXPECT_EQ(ConverterHelper::GetString(ConverterHelper::GetBytes("中x")), "中x");

  std::vector<std::byte> buffer(6);
  ConverterHelper::GetBytes(std::int32_t{-1}, buffer, 2);
  EXPECT_EQ(buffer, Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  // Four bytes have to fit into six: -1 is before the buffer, 3 would end at 7, and 7 is already
  // outside.
  for (std::int32_t start : {-1, 3, 7}) {
    try {
      ConverterHelper::GetBytes(std::int32_t{5}, buffer, start);
      FAIL() << start;
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), "Start index is invalid.");
    }
  }
  // The range is checked before anything is written, so the refused calls left the buffer as it
  // was.
  EXPECT_EQ(buffer, Bytes({0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(ConverterHelper::GetInt64(buffer), IndexError);
}

TEST(ConverterHelperTest, ConvertsByScreenDensityOnceItIsSet) {
  // Expects an error, so nothing in the same process may have set the density before this point.
  try {
    ConverterHelper::GetInchesFromPixels(10);
    FAIL();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "You must set screen DPI first.");
  }
  ConverterHelper::SetScreenDpi(160);
  EXPECT_FLOAT_EQ(ConverterHelper::GetCentimetersFromPixels(160), 2.54f);
  // 0.3937008 is the number of inches in a centimetre. The expected value repeats the
  // multiplication so that it rounds the same way.
  EXPECT_FLOAT_EQ(ConverterHelper::GetPixelsFromCentimeters(2.54f), 160 * 2.54f * 0.3937008f);
  EXPECT_EQ(ConverterHelper::GetInchesFromPixels(80), 0.5f);
  EXPECT_EQ(ConverterHelper::GetPixelsFromInches(2), 320);
}

TEST(EncryptionHelperTest, MasksWithARepeatingCode) {
  const auto code = Bytes({1, 2, 3, 4});
  auto bytes = std::vector<std::byte>(100, std::byte{0xF0});
  EncryptionHelper::GetQuickSelfXorBytes(bytes, code);  // 220 covers all of a shorter array
  EXPECT_EQ(bytes[0], std::byte{0xF1});
  // 99 % 4 is 3, so the last byte meets code byte 4: 0xF0 ^ 0x04 is 0xF4.
  EXPECT_EQ(bytes[99], std::byte{0xF4});
  // A length of -1 covers the whole array. Applying the same mask again cancels it, which brings
  // back 0xF0 everywhere; the length of 0 below changes nothing.
  EncryptionHelper::GetSelfXorBytes(bytes, code, -1);
  EXPECT_EQ(bytes, std::vector<std::byte>(100, std::byte{0xF0}));
  EncryptionHelper::GetSelfXorBytes(bytes, code, 0);
  EXPECT_EQ(bytes, std::vector<std::byte>(100, std::byte{0xF0}));

  const auto odd = Bytes({0xFF, 0x0F, 0x00});
  // The three-byte code starts over at the fourth byte, giving 0xFE again. Length 4 leaves the
  // fifth byte at 1.
  EXPECT_EQ(EncryptionHelper::GetXorBytes(Bytes({1, 1, 1, 1, 1}), odd, 4), Bytes({0xFE, 0x0E, 0x01, 0xFE, 0x01}));
  const auto source = Sample(500);
  const auto quick = EncryptionHelper::GetQuickXorBytes(source, code);
  // The quick form masks the first 220 bytes and copies the rest unchanged.
  EXPECT_TRUE(std::equal(source.begin() + 220, source.end(), quick.begin() + 220));
  EXPECT_NE(std::vector<std::byte>(source.begin(), source.begin() + 220),
            std::vector<std::byte>(quick.begin(), quick.begin() + 220));
  try {
    EncryptionHelper::GetSelfXorBytes(bytes, {});
    FAIL();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Code length is invalid.");
  }
}

TEST(EncryptionHelperTest, Rc4MatchesPublishedVectors) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  for (const Case& c : {Case{"Key", "Plaintext", "bbf316e8d940af0ad3"}, Case{"Wiki", "pedia", "1021bf0420"},
                        Case{"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"}}) {
    const auto sealed = EncryptionHelper::RC4Encrypt(c.key, Bytes(c.plain));
    EXPECT_EQ(Hex(sealed), c.cipher);
    // RC4 XORs the data with a key stream, so decrypting has to start that stream again from the
    // key.
    EXPECT_EQ(EncryptionHelper::RC4Decrypt(c.key, sealed), Bytes(c.plain));
  }
  EXPECT_THROW(EncryptionHelper::RC4Encrypt("", Bytes("x")), ArgumentError);
}

TEST(VerifierHelperTest, ChecksumsMatchPublishedVectors) {
  // The checksum is returned signed, and this one has its top bit set, so it is cast before being
  // compared with the unsigned constant.
  EXPECT_EQ(static_cast<std::uint32_t>(VerifierHelper::GetCrc32(Bytes("123456789"))), 0xCBF43926u);
  EXPECT_EQ(VerifierHelper::GetCrc32(Bytes("x123456789y"), 1, 9), VerifierHelper::GetCrc32(Bytes("123456789")));
  EXPECT_EQ(VerifierHelper::GetCrc32(Bytes("abc"), 0, 0), 0);
  // The last pair starts inside the text but ends at 4, past its three bytes.
  for (auto [offset, length] : {std::pair{-1, 1}, {0, -1}, {2, 2}}) {
    EXPECT_THROW(VerifierHelper::GetCrc32(Bytes("abc"), offset, length), ArgumentError);
  }
  // Each call starts fresh, also after a refused one.
  EXPECT_EQ(static_cast<std::uint32_t>(VerifierHelper::GetCrc32(Bytes("123456789"))), 0xCBF43926u);

  EXPECT_EQ(VerifierHelper::ComputeHash({}), "");
  EXPECT_EQ(VerifierHelper::ComputeHash(Bytes("a")), "0cc175b9c0f1b6a831c399e269772661");
  EXPECT_EQ(VerifierHelper::ComputeHash(Bytes("message digest")), "f96b697d7cb7938d525a2f31aaf161d0");

  // 258 is 0x0102, written with the highest byte first, the opposite of ConverterHelper's order.
  EXPECT_EQ(VerifierHelper::GetCrc32Bytes(258), Bytes({0, 0, 1, 2}));
  std::vector<std::byte> out(5);
  VerifierHelper::GetCrc32Bytes(-1, out, 1);
  EXPECT_EQ(out, Bytes({0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_THROW(VerifierHelper::GetCrc32Bytes(1, out, 2), ArgumentError);
}

TEST(VerifierHelperTest, StreamCrcsMatchTheArrayForms) {
  const auto content = Sample(10000);
  MemoryStream plain(content);
  EXPECT_EQ(VerifierHelper::GetCrc32(plain), VerifierHelper::GetCrc32(content));

  // The masked form unmasks across block boundaries, with codes of every shape.
  for (const auto& code : {Bytes({1, 2, 3, 4}), Bytes({9, 8, 7}), Bytes({0x55})}) {
    // Covers the whole array, a short prefix, a length that is no multiple of 3 or 4, nothing at
    // all, and more than the 10000 bytes there are.
    for (std::int32_t length : {-1, 220, 4097, 0, 20000}) {
      auto masked = content;
      EncryptionHelper::GetSelfXorBytes(masked, code, length);
      MemoryStream stream(masked);
      // Unmasking has to use the same code and length as the masking, and keep its place in the
      // code from one block to the next.
      EXPECT_EQ(VerifierHelper::GetCrc32(stream, code, length), VerifierHelper::GetCrc32(content))
          << code.size() << " " << length;
    }
  }
  MemoryStream stream(content);
  EXPECT_THROW(VerifierHelper::GetCrc32(stream, {}, -1), ArgumentError);
}

TEST(ZipHelperTest, RoundTripsArraysAndStreamsWithTheFixedTimeBytes) {
  const auto content = Sample(100000);
  const auto packed = ZipHelper::Compress(content);
  ASSERT_TRUE(packed);
  // The gzip header: two signature bytes, method 8 for deflate, no flags, then the four-byte time
  // field. With the time fixed, it does not depend on when the data was packed.
  EXPECT_EQ(std::vector<std::byte>(packed->begin(), packed->begin() + 8),
            Bytes({0x1F, 0x8B, 8, 0, 0x19, 0x86, 0x02, 0x20}));
  EXPECT_EQ(ZipHelper::Decompress(*packed), content);

  // Stream to stream, appended after other bytes: the time goes into this member's header.
  MemoryStream source(content);
  MemoryStream target(Bytes("PREFIX-------"));
  // Moves past the 13 prefix bytes, so that the gzip member begins at offset 13 and its time field
  // at 17.
  target.Seek(0, SeekOrigin::End);
  ASSERT_TRUE(ZipHelper::Compress(source, target));
  const auto all = target.ToVector();
  EXPECT_EQ(std::vector<std::byte>(all.begin(), all.begin() + 13), Bytes("PREFIX-------"));
  EXPECT_EQ(std::vector<std::byte>(all.begin() + 13 + 4, all.begin() + 13 + 8), Bytes({0x19, 0x86, 0x02, 0x20}));
  MemoryStream member(std::vector<std::byte>(all.begin() + 13, all.end()));
  MemoryStream unpacked;
  ASSERT_TRUE(ZipHelper::Decompress(member, unpacked));
  EXPECT_EQ(unpacked.ToVector(), content);

  // Two members one after the other hold both texts, through either path.
  auto twice = *ZipHelper::Compress(Bytes("one "));
  const auto second = *ZipHelper::Compress(Bytes("two"));
  twice.insert(twice.end(), second.begin(), second.end());
  // The gzip format allows members to be joined, so decoding must go on after the first trailer
  // instead of stopping there.
  EXPECT_EQ(ZipHelper::Decompress(twice), Bytes("one two"));
  MemoryStream twiceStream(twice);
  EXPECT_EQ(ZipHelper::Decompress(twiceStream), Bytes("one two"));
}

TEST(ZipHelperTest, RefusesDamagedInputWithoutThrowing) {
  const auto packed = *ZipHelper::Compress(Sample(5000));
  // A gzip trailer is a checksum followed by the size, four bytes each. All the compressed data is
  // still there, so only a check of the trailer can notice this cut.
  const std::vector<std::byte> cut(packed.begin(), packed.end() - 4);  // the trailer's size is missing
  auto flipped = packed;
  flipped[flipped.size() / 2] ^= std::byte{0xFF};
  auto trailing = packed;
  // One stray byte after a complete member is neither a second member nor acceptable padding, so
  // the whole input is refused.
  trailing.push_back(std::byte{'x'});
  for (const auto& bad : {Bytes("not gzip at all, really"), cut, flipped, trailing}) {
    EXPECT_FALSE(ZipHelper::Decompress(bad));
    MemoryStream in(bad);
    MemoryStream out;
    EXPECT_FALSE(ZipHelper::Decompress(in, out));
  }
  MemoryStream empty;
  MemoryStream out;
  EXPECT_FALSE(ZipHelper::Decompress(empty, out));
}

TEST(ZipHelperTest, ChecksArgumentsAndTheBackEnd) {
  const auto bytes = Bytes("abc");
  MemoryStream out;
  // An empty range, a negative offset, and a range that would end at 4 in three bytes.
  for (auto [offset, length] : {std::pair{0, 0}, {-1, 2}, {2, 2}}) {
    try {
      ZipHelper::Compress(bytes, offset, length, out);
      FAIL();
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), "Offset or length is invalid.");
    }
    EXPECT_THROW(ZipHelper::Decompress(bytes, offset, length), ArgumentError);
  }
  EXPECT_THROW(ZipHelper::Compress(std::vector<std::byte>{}), ArgumentError);
  // None of the refused calls wrote anything to the target.
  EXPECT_EQ(out.Length(), 0);

  // Called directly, the back end answers a bad range with false; the exceptions above come from
  // ZipHelper.
  DefaultZipHelper direct;
  EXPECT_FALSE(direct.Compress(bytes, 0, 0, out));
  EXPECT_FALSE(direct.Decompress(bytes, 2, 5, out));

  ZipHelper::SetZipHelper(nullptr);
  try {
    ZipHelper::Compress(bytes);
    FAIL();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "Zip helper is invalid.");
  }
}

TEST(ZipHelperTest, InteroperatesWithTheGzipCommand) {
  if (!HaveCommand("gzip")) GTEST_SKIP() << "no gzip command";
  TempDir dir;
  const auto content = Sample(70000);
  const std::string text(reinterpret_cast<const char*>(content.data()), content.size());
  const auto arrayForm = *ZipHelper::Compress(content);
  MemoryStream source(content);
  MemoryStream streamForm;
  ASSERT_TRUE(ZipHelper::Compress(source, streamForm));
  for (const auto& packed : {arrayForm, streamForm.ToVector()}) {
    WriteTestFile(dir / "ours.gz", std::string(reinterpret_cast<const char*>(packed.data()), packed.size()));
    // The / binds tighter than +, so each path is built first and then placed between the quotes.
    ASSERT_EQ(std::system(("gzip -d -c '" + dir / "ours.gz" + "' > '" + dir / "ours.txt" + "'").c_str()), 0);
    EXPECT_EQ(ReadTestFile(dir / "ours.txt"), text);
  }
  WriteTestFile(dir / "theirs.txt", text);
  // When gzip packs a file it also stores the file's name in the header, so Decompress has to skip
  // a field that our own output, with its flags at 0, never contains.
  ASSERT_EQ(std::system(("gzip -9 -c '" + dir / "theirs.txt" + "' > '" + dir / "theirs.gz" + "'").c_str()), 0);
  EXPECT_EQ(ZipHelper::Decompress(Bytes(ReadTestFile(dir / "theirs.gz"))), content);
}

}  // namespace
}  // namespace hull::test
