/*
 * Passes compression and decompression to a replaceable back end in global state, a
 * DefaultZipHelper until another is set. Ranges are checked here first. The forms that return an
 * array collect the output in a MemoryStream, or go without one for a range when the back end is
 * the default. A bad range or a missing back end throws, while a conversion the back end reports
 * as failed comes back as false or nullopt.
 */
#include "hull/data/codec/ZipHelper.h"

#include <typeinfo>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/io/MemoryStream.h"
#include "hull/data/codec/DefaultZipHelper.h"

namespace hull {
namespace {
struct ZipState {
  Ref<ZipHelper::IZipHelper> helper = MakeRef<DefaultZipHelper>();
};

// The back end, held for the length of the call.
Ref<ZipHelper::IZipHelper> Helper() {
  // A copy of the Ref and not a reference to it, so that replacing the back end during a call
  // doesn't release the one in use.
  Ref<ZipHelper::IZipHelper> helper = Globals::Get<ZipState>().helper;
  if (!helper) throw InvalidOperationError("Zip helper is invalid.");
  return helper;
}

void CheckRange(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length) {
  // A length of 0 is refused, so the whole-array forms throw for an empty array.
  if (offset < 0 || length < 1 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size()) {
    throw ArgumentError("Offset or length is invalid.");
  }
}

// True when the back end is exactly the default one, whose array forms need no stream.
bool IsDefault(const ZipHelper::IZipHelper& helper) {
  // On a polymorphic object typeid gives the dynamic type, so a class derived from
  // DefaultZipHelper doesn't match and its overrides are still called.
  return typeid(helper) == typeid(DefaultZipHelper);
}

std::optional<std::vector<std::byte>> Collect(bool succeeded, const MemoryStream& stream) {
  // Whatever was written before a failure is dropped with the stream.
  if (!succeeded) return std::nullopt;
  return stream.ToVector();
}

std::int32_t Size(std::span<const std::byte> bytes) {
  // Checked before narrowing: 2^31 bytes would turn into a negative length.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw ArgumentError("Offset or length is invalid.");
  return static_cast<std::int32_t>(bytes.size());
}
}  // namespace

// Null is accepted here; conversions then throw in Helper() until a back end is set again.
void ZipHelper::SetZipHelper(Ref<IZipHelper> zipHelper) {
  Globals::Get<ZipState>().helper = std::move(zipHelper);
}

std::optional<std::vector<std::byte>> ZipHelper::Compress(std::span<const std::byte> bytes) {
  return Compress(bytes, 0, Size(bytes));
}

std::optional<std::vector<std::byte>> ZipHelper::Compress(std::span<const std::byte> bytes, std::int32_t offset,
                                                          std::int32_t length) {
  // Comes before the range check, so a missing back end is reported first.
  auto helper = Helper();
  CheckRange(bytes, offset, length);
  // The static form needs neither the instance nor a stream, which saves copying the result out of
  // one.
  if (IsDefault(*helper)) return DefaultZipHelper::CompressArray(bytes.subspan(offset, length));
  MemoryStream out;
  // Collect takes `out` by reference and reads it in its body, after the back end has filled it,
  // whatever the order in which the arguments are evaluated.
  return Collect(helper->Compress(bytes, offset, length, out), out);
}

std::optional<std::vector<std::byte>> ZipHelper::Compress(ByteStream& stream) {
  auto helper = Helper();
  MemoryStream out;
  return Collect(helper->Compress(stream, out), out);
}

bool ZipHelper::Compress(std::span<const std::byte> bytes, ByteStream& compressedStream) {
  return Compress(bytes, 0, Size(bytes), compressedStream);
}

bool ZipHelper::Compress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                         ByteStream& compressedStream) {
  auto helper = Helper();
  CheckRange(bytes, offset, length);
  // Output goes straight to the caller's stream, so part of it may already be there when this
  // returns false.
  return helper->Compress(bytes, offset, length, compressedStream);
}

bool ZipHelper::Compress(ByteStream& stream, ByteStream& compressedStream) {
  // The temporary Ref lives to the end of the full expression and so holds the back end through
  // the call.
  return Helper()->Compress(stream, compressedStream);
}

std::optional<std::vector<std::byte>> ZipHelper::Decompress(std::span<const std::byte> bytes) {
  return Decompress(bytes, 0, Size(bytes));
}

std::optional<std::vector<std::byte>> ZipHelper::Decompress(std::span<const std::byte> bytes, std::int32_t offset,
                                                            std::int32_t length) {
  auto helper = Helper();
  CheckRange(bytes, offset, length);
  // Damaged data gives nullopt here, not an exception, because DecompressArray catches standard
  // errors.
  if (IsDefault(*helper)) return DefaultZipHelper::DecompressArray(bytes.subspan(offset, length));
  MemoryStream out;
  return Collect(helper->Decompress(bytes, offset, length, out), out);
}

std::optional<std::vector<std::byte>> ZipHelper::Decompress(ByteStream& stream) {
  auto helper = Helper();
  MemoryStream out;
  return Collect(helper->Decompress(stream, out), out);
}

bool ZipHelper::Decompress(std::span<const std::byte> bytes, ByteStream& decompressedStream) {
  return Decompress(bytes, 0, Size(bytes), decompressedStream);
}

bool ZipHelper::Decompress(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length,
                           ByteStream& decompressedStream) {
  auto helper = Helper();
  CheckRange(bytes, offset, length);
  return helper->Decompress(bytes, offset, length, decompressedStream);
}

bool ZipHelper::Decompress(ByteStream& stream, ByteStream& decompressedStream) {
  return Helper()->Decompress(stream, decompressedStream);
}

bool detail::ZipHelperIsDefault() {
  // Reads the state directly because Helper() would throw for a null back end, which here simply
  // gives false.
  const Ref<ZipHelper::IZipHelper>& helper = Globals::Get<ZipState>().helper;
  return helper && IsDefault(*helper);
}

}  // namespace hull
