#include <algorithm>
#include <array>
#include <exception>
#include <limits>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/resources/check/DescribeError.h"
#include "hull/resources/download/DownloadEventArgs.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/update/StreamCloser.h"

namespace hull {
namespace {

// The shared inflation stream: during a check it refuses to grow past the length the list
// promises; between checks it is an ordinary growable stream.
class BoundedCachedStream final : public MemoryStream {
 public:
  void Begin(std::int64_t limit) {
    SetLength(0);
    SetPosition(0);
    limit_ = limit;
    overflowed_ = -1;
  }
  void Write(std::span<const std::byte> bytes) override {
    const std::int64_t end = Position() + static_cast<std::int64_t>(bytes.size());
    if (end > limit_) {
      overflowed_ = end;
      throw IoError("The inflated package is longer than expected.");
    }
    MemoryStream::Write(bytes);
  }
  void End() {
    SetLength(0);
    SetPosition(0);
    limit_ = kUnbounded;
  }
  std::int64_t Overflowed() const { return overflowed_; }

 private:
  static constexpr std::int64_t kUnbounded = std::numeric_limits<std::int64_t>::max();
  std::int64_t limit_ = kUnbounded;
  std::int64_t overflowed_ = -1;
};

struct CachedStreamSlot {
  BoundedCachedStream stream;
};

BoundedCachedStream& CachedStream() {
  return Globals::Get<CachedStreamSlot>().stream;
}

struct StreamEmptier {
  ~StreamEmptier() { CachedStream().End(); }
};

// The failure message, or "" for a good file.
std::string Check(const std::string& path, std::int32_t length, std::int32_t hashCode, std::int32_t zipLength,
                  std::int32_t zipHashCode, LoadType loadType) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  Ref<ByteStream> stream;
  StreamCloser closer{stream};
  const bool plain = length == zipLength && hashCode == zipHashCode;
  try {
    stream = files.OpenRead(path);
    const std::int64_t fileLength = stream->Length();
    if (fileLength != std::int64_t{zipLength}) {
      return Format("Resource zip length error, need '{0}', downloaded '{1}'.", zipLength, fileLength);
    }
    stream->SetPosition(0);
    if (plain) {
      std::array<std::byte, 4> key{};
      const auto code = static_cast<std::uint32_t>(hashCode);
      for (std::size_t i = 0; i < key.size(); ++i) key[i] = std::byte((code >> (8 * i)) & 0xFF);
      std::int32_t value = 0;
      if (loadType == LoadType::LoadFromMemoryAndQuickDecrypt) {
        value = VerifierHelper::GetCrc32(*stream, key, EncryptionHelper::QuickEncryptLength);
      } else if (loadType == LoadType::LoadFromMemoryAndDecrypt) {
        value = VerifierHelper::GetCrc32(*stream, key, zipLength);
      } else {
        value = VerifierHelper::GetCrc32(*stream);
      }
      if (value != hashCode) return Format("Zip hash code error, need '{0}', downloaded '{1}'.", zipHashCode, value);
      return std::string();
    }
    const std::int32_t value = VerifierHelper::GetCrc32(*stream);
    if (value != zipHashCode) {
      return Format("Resource zip hash code error, need '{0}', downloaded '{1}'.", zipHashCode, value);
    }
  } catch (const std::exception& error) {
    return Format("Unable to check resource '{0}' with error message '{1}'.", path, DescribeError(error));
  }

  BoundedCachedStream& inflated = CachedStream();
  StreamEmptier emptier;
  try {
    inflated.Begin(length);
    stream->SetPosition(0);
    const bool done = ZipHelper::Decompress(*stream, inflated);
    if (inflated.Overflowed() >= 0) {
      return Format("Resource length error, need '{0}', downloaded '{1}'.", length, inflated.Overflowed());
    }
    if (!done) return Format("Unable to decompress resource '{0}'.", path);
    if (inflated.Length() != std::int64_t{length}) {
      return Format("Resource length error, need '{0}', downloaded '{1}'.", length, inflated.Length());
    }
    Ref<ByteStream> read = std::move(stream);
    read->Close();
    // Atomic and synced: a crash leaves the download or the inflated package, never a mix.
    engine::WriteFileAtomically(files, path, inflated.Data());
  } catch (const std::exception& error) {
    if (inflated.Overflowed() >= 0) {
      return Format("Resource length error, need '{0}', downloaded '{1}'.", length, inflated.Overflowed());
    }
    return Format("Unable to decompress resource '{0}' with error message '{1}'.", path, DescribeError(error));
  }
  return std::string();
}

}  // namespace

MemoryStream& DownloadHelper::DecompressCachedStream() {
  return CachedStream();
}

Ref<DownloadFailureEventArgs> DownloadHelper::CheckDownloadFile(const DownloadSuccessEventArgs& e, std::int32_t Length,
                                                                std::int32_t HashCode, std::int32_t ZipLength,
                                                                std::int32_t ZipHashCode, hull::LoadType LoadType) {
  std::string error = Check(e.DownloadPath(), Length, HashCode, ZipLength, ZipHashCode, LoadType);
  if (error.empty()) return nullptr;
  return DownloadFailureEventArgs::Create(e.SerialId(), e.DownloadPath(), e.DownloadUri(), std::move(error),
                                          e.UserData());
}

}  // namespace hull
