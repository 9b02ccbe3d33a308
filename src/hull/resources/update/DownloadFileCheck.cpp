/*
 * Checks a downloaded package against the lengths and hash codes of the list and, when it is
 * compressed, replaces it on disk with its inflated content. The work is done by one function,
 * Check, which the entry points call directly or through a worker group. It first checks the file
 * as downloaded, then either makes it durable as it is or streams it through a bounded sink into a
 * temporary file that is renamed over the download. An empty string means success; any other
 * string is the failure message.
 */
#include "hull/resources/update/DownloadFileCheck.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/GzipStream.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/resources/check/DescribeError.h"
#include "hull/resources/download/DownloadEventArgs.h"
#include "hull/resources/lists/DownloadHelper.h"
#include "hull/resources/update/StreamCloser.h"

namespace hull {
namespace {

constexpr std::size_t kReadBlock = 64 * 1024;
constexpr std::size_t kWriteBlock = 256 * 1024;

/// Where inflated bytes go: the temporary file, in large writes, refusing to grow past the length
/// the list promises. Its position counts every byte offered, so an overflow reports where the
/// inflater's block would have ended, whatever this buffers.
class BoundedFileSink final : public ByteStream {
 public:
  BoundedFileSink(Ref<ByteStream> file, std::int64_t limit) : file_(std::move(file)), limit_(limit) {
    buffer_.reserve(kWriteBlock);
  }

  bool CanRead() const override { return false; }
  bool CanWrite() const override { return true; }
  bool CanSeek() const override { return false; }
  bool IsClosed() const override { return !file_ || file_->IsClosed(); }
  std::size_t Read(std::span<std::byte>) override { throw NotSupportedError("The stream can not be read."); }
  // Refuses a block that would pass the limit before any of it is stored. With a limit of 100000
  // and 65536 bytes accepted, another block of 65536 is refused and 131072 is reported as the
  // length.
  void Write(std::span<const std::byte> bytes) override {
    const std::int64_t end = position_ + static_cast<std::int64_t>(bytes.size());
    if (end > limit_) {
      overflowed_ = end;
      throw IoError("The inflated package is longer than expected.");
    }
    position_ = end;
    // Buffered bytes go out first, which keeps the file in order: a block big enough to bypass the
    // buffer always empties it here if it holds anything. With 200 KiB buffered, a 64 KiB block
    // makes 264 KiB, so the 200 are written and the 64 are buffered.
    if (buffer_.size() + bytes.size() > kWriteBlock) WriteOut();
    if (bytes.size() >= kWriteBlock) {
      file_->Write(bytes);
    } else {
      buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
  }
  std::int64_t Seek(std::int64_t, SeekOrigin) override { throw NotSupportedError("The stream can not seek."); }
  std::int64_t Position() const override { return position_; }
  std::int64_t Length() const override { return position_; }
  void SetLength(std::int64_t) override { throw NotSupportedError("The stream can not change its length."); }
  void Flush() override { WriteOut(); }
  // Neither writes the buffer nor closes the file. The owner of the file has to call Flush first
  // and close it itself, or the buffered tail is lost.
  void Close() override {}

  std::int64_t Overflowed() const { return overflowed_; }

 private:
  void WriteOut() {
    if (buffer_.empty()) return;
    file_->Write(buffer_);
    buffer_.clear();
  }

  Ref<ByteStream> file_;
  std::vector<std::byte> buffer_;
  std::int64_t limit_;
  std::int64_t position_ = 0;
  // Stays -1 until a write is refused, which tells an overflow from a failure of the file or the
  // inflater.
  std::int64_t overflowed_ = -1;
};

struct CachedStreamSlot {
  MemoryStream stream;
};

/// Removes the temporary file unless the check got as far as renaming it.
struct TemporaryRemover {
  engine::IFileSystem& files;
  const std::string& path;
  bool keep = false;
  ~TemporaryRemover() {
    if (keep) return;
    try {
      files.DeleteFile(path);
    } catch (...) {  // after a stop or on a failing disk it stays; the next write replaces it
    }
  }
};

// Inflates `source` into `sink` with the back end the caller may use on this thread.
bool Inflate(ByteStream& source, ByteStream& sink, bool defaultBackEnd) {
  // A game's own back end is reached through ZipHelper. The default one is called directly with a
  // work buffer of its own, so checks on several threads share none.
  if (!defaultBackEnd) return ZipHelper::Decompress(source, sink);
  std::vector<std::byte> work(kReadBlock);
  return detail::GzipDecompressStream(source, sink, work);
}

std::string Check(engine::IFileSystem& files, const PackageCheck& check, bool defaultBackEnd) {
  const std::string& path = check.path;
  Ref<ByteStream> stream;
  StreamCloser closer{stream};
  // Equal lengths and equal hash codes mean the list describes an uncompressed package, which
  // needs no second file.
  const bool plain = check.length == check.zipLength && check.hashCode == check.zipHashCode;
  try {
    stream = files.OpenRead(path);
    const std::int64_t fileLength = stream->Length();
    // The length is compared first because it is cheap: a truncated download is turned away
    // without reading its content.
    if (fileLength != std::int64_t{check.zipLength}) {
      return Format("Resource zip length error, need '{0}', downloaded '{1}'.", check.zipLength, fileLength);
    }
    stream->SetPosition(0);
    if (plain) {
      std::array<std::byte, 4> key{};
      const auto code = static_cast<std::uint32_t>(check.hashCode);
      // The same little-endian key that ResourceService builds to undo the mask. The CRC also gets
      // the number of bytes the mask covers: the quick length, or the whole package.
      for (std::size_t i = 0; i < key.size(); ++i) key[i] = std::byte((code >> (8 * i)) & 0xFF);
      std::int32_t value = 0;
      if (check.loadType == LoadType::LoadFromMemoryAndQuickDecrypt) {
        value = VerifierHelper::GetCrc32(*stream, key, EncryptionHelper::QuickEncryptLength);
      } else if (check.loadType == LoadType::LoadFromMemoryAndDecrypt) {
        value = VerifierHelper::GetCrc32(*stream, key, check.zipLength);
      } else {
        value = VerifierHelper::GetCrc32(*stream);
      }
      if (value != check.hashCode) {
        return Format("Zip hash code error, need '{0}', downloaded '{1}'.", check.zipHashCode, value);
      }
      // The download stays as it is: its bytes and its name are made durable before it is listed.
      stream->Sync();
      // Leaves null behind, so the closer does not close the stream again. Closing here rather
      // than in the closer also lets a failure reach the error message.
      std::exchange(stream, nullptr)->Close();
      files.SyncDirectory(engine::ParentPath(path));
      return std::string();
    }
    // For a compressed package the CRC is taken over the file as downloaded, without a key.
    const std::int32_t value = VerifierHelper::GetCrc32(*stream);
    if (value != check.zipHashCode) {
      return Format("Resource zip hash code error, need '{0}', downloaded '{1}'.", check.zipHashCode, value);
    }
  } catch (const std::exception& error) {
    return Format("Unable to check resource '{0}' with error message '{1}'.", path, DescribeError(error));
  }

  // Atomic and synced: a crash leaves the download or the inflated package, never a mix.
  const std::string temporary = path + ".tmp";
  const std::string folder = engine::ParentPath(path);
  std::int64_t overflowed = -1;
  try {
    // Declared before the output stream and its closer, so it is destroyed after them: the file is
    // closed by the time it is deleted.
    TemporaryRemover remover{files, temporary};
    Ref<ByteStream> out = files.Open(temporary, FileMode::Create, FileAccess::Write);
    StreamCloser outCloser{out};
    BoundedFileSink sink(out, check.length);
    stream->SetPosition(0);
    bool done = false;
    try {
      done = Inflate(*stream, sink, defaultBackEnd);
    } catch (const std::exception&) {
      // The sink's own refusal is handled below as a length error. Other errors go on to the outer
      // handler.
      if (sink.Overflowed() < 0) throw;
    }
    overflowed = sink.Overflowed();
    if (overflowed >= 0)
      return Format("Resource length error, need '{0}', downloaded '{1}'.", check.length, overflowed);
    if (!done) return Format("Unable to decompress resource '{0}'.", path);
    // Overflow is already ruled out, so this catches output that is too short. The sink counts
    // bytes it still buffers, which makes the length right even before the flush.
    if (sink.Length() != std::int64_t{check.length}) {
      return Format("Resource length error, need '{0}', downloaded '{1}'.", check.length, sink.Length());
    }
    // The tail has to leave the sink's buffer before the sync, and the sync has to come before the
    // rename; otherwise the final name could stand for incomplete content after a crash.
    sink.Flush();
    out->Sync();
    std::exchange(out, nullptr)->Close();
    // The download is closed before the rename replaces it.
    std::exchange(stream, nullptr)->Close();
    files.Move(temporary, path);
    remover.keep = true;
    // The new content is in place; this makes the rename itself survive a power cut.
    files.SyncDirectory(folder);
  } catch (const std::exception& error) {
    return Format("Unable to decompress resource '{0}' with error message '{1}'.", path, DescribeError(error));
  }
  return std::string();
}

}  // namespace

std::string CheckDownloadedPackage(engine::IFileSystem& files, const PackageCheck& check) {
  return Check(files, check, true);
}

bool CheckRunsOnWorkers() {
  return detail::ZipHelperIsDefault();
}

void CheckDownloadedPackageLater(engine::WorkerGroup& checks, PackageCheck check,
                                 std::function<void(std::string)> done) {
  if (!CheckRunsOnWorkers()) {
    done(Check(engine::FileSystem::Current(), check, false));
    return;
  }
  // The file system is captured as a Ref on the calling thread, so the worker keeps using it even
  // if the current one is replaced meanwhile.
  checks.Submit([files = engine::FileSystem::CurrentRef(), check = std::move(check),
                 done = std::move(done)]() mutable -> std::function<void()> {
    std::string error;
    std::exception_ptr stop;
    try {
      error = Check(*files, check, true);
    } catch (...) {
      // Check turns standard exceptions into messages, so this is for the others. The pointer
      // carries them to the returned function, which throws them again.
      stop = std::current_exception();
    }
    files = nullptr;
    return [done = std::move(done), error = std::move(error), stop = std::move(stop)] {
      if (stop) std::rethrow_exception(stop);
      done(error);
    };
  });
}

MemoryStream& DownloadHelper::DecompressCachedStream() {
  // Hands out the same stream on each call, so a caller must be done with its content before the
  // next one uses it.
  return Globals::Get<CachedStreamSlot>().stream;
}

Ref<DownloadFailureEventArgs> DownloadHelper::CheckDownloadFile(const DownloadSuccessEventArgs& e, std::int32_t Length,
                                                                std::int32_t HashCode, std::int32_t ZipLength,
                                                                std::int32_t ZipHashCode, hull::LoadType LoadType) {
  const PackageCheck check{e.DownloadPath(), Length, HashCode, ZipLength, ZipHashCode, LoadType};
  // Runs to the end on the calling thread. A null result means the package is good.
  std::string error = Check(engine::FileSystem::Current(), check, detail::ZipHelperIsDefault());
  if (error.empty()) return nullptr;
  return DownloadFailureEventArgs::Create(e.SerialId(), e.DownloadPath(), e.DownloadUri(), std::move(error),
                                          e.UserData());
}

}  // namespace hull
