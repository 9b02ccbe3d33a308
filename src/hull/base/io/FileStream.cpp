#include "hull/base/io/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <limits>
#include <system_error>

#include "hull/base/error/Error.h"

namespace hull {
namespace {
FileAccess DefaultAccess(FileMode mode) {
  return mode == FileMode::Append ? FileAccess::Write : FileAccess::ReadWrite;
}
}  // namespace

FileStream::FileStream(const std::string& path, FileMode mode) : FileStream(path, mode, DefaultAccess(mode)) {}

FileStream::FileStream(const std::string& path, FileMode mode, FileAccess access) : path_(path) {
  if (path.empty()) throw ArgumentError("File path is empty.");
  if (path.find('\0') != std::string::npos) throw ArgumentError("File path contains a NUL character.");
  bool writes = access != FileAccess::Read;
  if (!writes && (mode == FileMode::CreateNew || mode == FileMode::Create || mode == FileMode::Truncate ||
                  mode == FileMode::Append)) {
    throw ArgumentError("This file mode needs write access: '" + path + "'.");
  }
  if (mode == FileMode::Append && access != FileAccess::Write) {
    throw ArgumentError("Append mode allows write access only: '" + path + "'.");
  }
  int flags = O_CLOEXEC | (access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR);
  switch (mode) {
    case FileMode::CreateNew:
      flags |= O_CREAT | O_EXCL;
      break;
    case FileMode::Create:
      flags |= O_CREAT | O_TRUNC;
      break;
    case FileMode::Open:
      break;
    case FileMode::OpenOrCreate:
      flags |= O_CREAT;
      break;
    case FileMode::Truncate:
      flags |= O_TRUNC;
      break;
    case FileMode::Append:
      flags |= O_CREAT;
      break;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) Fail("open", errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd);
    Fail("open", error);
  }
  fd_ = fd;
  canRead_ = access != FileAccess::Write;
  canWrite_ = writes;
  canSeek_ = S_ISREG(info.st_mode);
  if (mode == FileMode::Append && canSeek_) {
    position_ = appendFloor_ = static_cast<std::int64_t>(info.st_size);
  }
}

FileStream::~FileStream() {
  if (fd_ >= 0) ::close(fd_);
}

void FileStream::CheckOpen() const {
  if (fd_ < 0) throw DisposedError("File is closed: '" + path_ + "'.");
}

void FileStream::Fail(const char* action, int error) const {
  throw IoError(std::string("Could not ") + action + " file '" + path_ +
                "': " + std::generic_category().message(error) + ".");
}

std::size_t FileStream::Read(std::span<std::byte> buffer) {
  CheckOpen();
  if (!canRead_) throw NotSupportedError("File is not open for reading: '" + path_ + "'.");
  if (buffer.empty()) return 0;
  std::size_t want = std::min<std::size_t>(buffer.size(), SSIZE_MAX);
  for (;;) {
    ssize_t count = canSeek_ ? ::pread(fd_, buffer.data(), want, position_) : ::read(fd_, buffer.data(), want);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("read", errno);
    }
    position_ += count;
    return static_cast<std::size_t>(count);
  }
}

void FileStream::Write(std::span<const std::byte> bytes) {
  CheckOpen();
  if (!canWrite_) throw NotSupportedError("File is not open for writing: '" + path_ + "'.");
  if (canSeek_ && bytes.size() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - position_)) {
    throw OverflowError("File would grow too long: '" + path_ + "'.");
  }
  while (!bytes.empty()) {
    std::size_t want = std::min<std::size_t>(bytes.size(), SSIZE_MAX);
    ssize_t count = canSeek_ ? ::pwrite(fd_, bytes.data(), want, position_) : ::write(fd_, bytes.data(), want);
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("write to", errno);
    }
    // A system that takes nothing and reports no error would loop for ever; treat it as full.
    if (count == 0) Fail("write to", ENOSPC);
    position_ += count;
    bytes = bytes.subspan(static_cast<std::size_t>(count));
  }
}

std::int64_t FileStream::Seek(std::int64_t offset, SeekOrigin origin) {
  CheckOpen();
  if (!canSeek_) throw NotSupportedError("File does not support seeking: '" + path_ + "'.");
  std::int64_t start = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::Current ? position_ : Length();
  if ((offset < 0 && start + offset < 0) || (offset > 0 && start > std::numeric_limits<std::int64_t>::max() - offset)) {
    throw ArgumentError("Seek position is out of range.");
  }
  std::int64_t target = start + offset;
  if (target < appendFloor_) {
    throw IoError("Cannot move before the end of a file opened for appending: '" + path_ + "'.");
  }
  position_ = target;
  return position_;
}

std::int64_t FileStream::Position() const {
  CheckOpen();
  return position_;
}

std::int64_t FileStream::Length() const {
  CheckOpen();
  if (!canSeek_) throw NotSupportedError("File has no length: '" + path_ + "'.");
  struct stat info {};
  if (::fstat(fd_, &info) != 0) Fail("measure", errno);
  return static_cast<std::int64_t>(info.st_size);
}

void FileStream::SetLength(std::int64_t length) {
  CheckOpen();
  if (!canWrite_) throw NotSupportedError("File is not open for writing: '" + path_ + "'.");
  if (!canSeek_) throw NotSupportedError("File has no length: '" + path_ + "'.");
  if (length < 0) throw ArgumentError("Length must not be negative.");
  if (length < appendFloor_) throw IoError("Cannot cut a file opened for appending: '" + path_ + "'.");
  int result;
  do {
    result = ::ftruncate(fd_, length);
  } while (result != 0 && errno == EINTR);
  if (result != 0) Fail("resize", errno);
  if (position_ > length) position_ = length;
}

void FileStream::Flush() {
  CheckOpen();
}

void FileStream::Sync() {
  CheckOpen();
  int result;
  do {
    result = ::fsync(fd_);
  } while (result != 0 && errno == EINTR);
  // Pipes and devices cannot be synced; there is nothing durable to wait for.
  if (result != 0 && !(!canSeek_ && (errno == EINVAL || errno == EROFS))) Fail("sync", errno);
}

void FileStream::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  fd_ = -1;
  // The descriptor is released even when close reports an error; EINTR leaves it closed on Linux.
  if (::close(fd) != 0 && errno != EINTR) Fail("close", errno);
}

}  // namespace hull
