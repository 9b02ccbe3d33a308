#pragma once

#include <string>

#include "hull/base/io/ByteStream.h"

namespace hull {

/// How a file is opened.
enum class FileMode {
  CreateNew,     ///< a new file; fails when one exists
  Create,        ///< a new file, or an existing one cut to length 0
  Open,          ///< an existing file; fails when there is none
  OpenOrCreate,  ///< an existing file, or a new one
  Truncate,      ///< an existing file cut to length 0
  Append,        ///< an existing or new file, positioned at its end; bytes before that end stay untouched
};

enum class FileAccess { Read, Write, ReadWrite };

/// A file on the operating system, unbuffered: every Write reaches the system before it returns,
/// loops over interruptions and short writes, and throws IoError (with the path and the system's
/// reason, such as a full disk) when the system refuses. Regular files can seek; pipes and
/// devices read and write in sequence. Not thread-safe.
class FileStream : public ByteStream {
 public:
  /// Opens with read and write access (write only for Append).
  FileStream(const std::string& path, FileMode mode);
  /// Throws ArgumentError for a mode that needs write access with `access` Read, or Append with
  /// anything but Write; IoError when the system refuses.
  FileStream(const std::string& path, FileMode mode, FileAccess access);
  /// Closes without reporting a failure; call Close to see it.
  ~FileStream() override;

  bool CanRead() const override { return fd_ >= 0 && canRead_; }
  bool CanWrite() const override { return fd_ >= 0 && canWrite_; }
  bool CanSeek() const override { return fd_ >= 0 && canSeek_; }
  bool IsClosed() const override { return fd_ < 0; }

  std::size_t Read(std::span<std::byte> buffer) override;
  void Write(std::span<const std::byte> bytes) override;
  std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
  std::int64_t Position() const override;
  std::int64_t Length() const override;
  void SetLength(std::int64_t length) override;
  /// Nothing is buffered here, so this only checks that the stream is open.
  void Flush() override;
  /// Waits until the file's bytes are on the device (fsync).
  void Sync() override;
  void Close() override;

  const std::string& Path() const { return path_; }

 private:
  void CheckOpen() const;
  [[noreturn]] void Fail(const char* action, int error) const;

  std::string path_;
  int fd_ = -1;
  bool canRead_ = false;
  bool canWrite_ = false;
  bool canSeek_ = false;
  std::int64_t position_ = 0;
  std::int64_t appendFloor_ = 0;
};

}  // namespace hull
