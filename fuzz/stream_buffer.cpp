// The stream buffer read as a peer's or a file's bytes: the first bytes choose a sequence of
// reads, the rest is the stream.
#include "FuzzSupport.h"
#include "hull/data/stream/StreamBuffer.h"

using namespace hull;

namespace {
// Length of the script at the front of the input. An input of exactly 8 bytes leaves an empty
// stream, and the loop below never runs.
constexpr std::size_t kScript = 8;

// Maps a script byte to one read: 47 leaves 5 and reads a short array, while 20 takes the default.
// Adding a case means raising the divisor, which also changes what existing inputs do.
void ReadOne(StreamBuffer& stream, std::uint8_t op) {
  switch (op % 21) {
    case 0:
      (void)stream.DeserializeBoolean();
      break;
    case 1:
      (void)stream.DeserializeBooleanArray();
      break;
    case 2:
      (void)stream.DeserializeByte();
      break;
    case 3:
      (void)stream.DeserializeByteArray();
      break;
    case 4:
      (void)stream.DeserializeShort();
      break;
    case 5:
      (void)stream.DeserializeShortArray();
      break;
    case 6:
      (void)stream.DeserializeFloat();
      break;
    case 7:
      (void)stream.DeserializeFloatArray();
      break;
    case 8:
      (void)stream.DeserializeFloatArrays();
      break;
    case 9:
      (void)stream.DeserializeDouble();
      break;
    case 10:
      (void)stream.DeserializeDoubleArray();
      break;
    case 11:
      (void)stream.DeserializeInteger();
      break;
    case 12:
      (void)stream.DeserializeIntArray();
      break;
    case 13:
      (void)stream.DeserializeIntArrays();
      break;
    case 14:
      (void)stream.DeserializeLong();
      break;
    case 15:
      (void)stream.DeserializeLongArray();
      break;
    case 16:
      (void)stream.DeserializeString();
      break;
    case 17:
      (void)stream.DeserializeStringArray();
      break;
    case 18:
      (void)stream.DeserializeStringArrays();
      break;
    case 19:
      (void)stream.DeserializeVector3();
      break;
    default:
      (void)stream.DeserializeVector3Int();
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kScript) return 0;
  // The two temporary spans view the same memory, so their iterators form one valid range.
  auto storage = MakeRef<StreamBuffer::Storage>(fuzz::Bytes(data + kScript, size - kScript).begin(),
                                                fuzz::Bytes(data + kScript, size - kScript).end());
  StreamBuffer stream(storage);
  // Each read either moves forward or, refusing, leaves the position; the script repeats until
  // the stream ends or stops moving.
  for (int round = 0; round < 64 && stream.Position() < stream.Length(); ++round) {
    // Kept to compare a whole round, not a single read. With 64 rounds of 8 reads, one input costs
    // at most 512 reads.
    const std::int32_t before = stream.Position();
    for (std::size_t i = 0; i < kScript; ++i) {
      // Each read is guarded on its own, so a refused one doesn't stop the rest of the script, and
      // the position is checked after it as well. A position equal to the length is valid: it is
      // the end.
      fuzz::Expect<FormatError, EndOfStreamError>([&] { ReadOne(stream, data[i]); });
      if (stream.Position() < 0 || stream.Position() > stream.Length()) fuzz::Finding("position", "out of range");
    }
    // A round without progress would only repeat the same reads from the same place.
    if (stream.Position() == before) break;
  }
  return 0;
}
