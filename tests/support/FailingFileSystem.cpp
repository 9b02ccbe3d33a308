#include "support/FailingFileSystem.h"

#include "hull/base/error/Error.h"

namespace hull::test {

class FailingStream : public ForwardingByteStream {
 public:
  FailingStream(Ref<ByteStream> inner, Ref<FailingFileSystem::State> owner, std::string path)
      : ForwardingByteStream(std::move(inner)), owner_(std::move(owner)), path_(std::move(path)) {}

  std::size_t Read(std::span<std::byte> buffer) override {
    owner_->Step("Read " + path_);
    return ForwardingByteStream::Read(buffer);
  }
  void Write(std::span<const std::byte> bytes) override {
    owner_->Step("Write " + path_, [&] { ForwardingByteStream::Write(bytes.first(bytes.size() / 2)); });
    ForwardingByteStream::Write(bytes);
  }
  void SetLength(std::int64_t length) override {
    owner_->Step("SetLength " + path_);
    ForwardingByteStream::SetLength(length);
  }
  void Flush() override {
    owner_->Step("Flush " + path_);
    ForwardingByteStream::Flush();
  }
  void Sync() override {
    owner_->Step("Sync " + path_);
    ForwardingByteStream::Sync();
  }
  void Close() override {
    if (IsClosed()) return;
    owner_->Step("Close " + path_);
    ForwardingByteStream::Close();
  }

 private:
  Ref<FailingFileSystem::State> owner_;
  std::string path_;
};

FailingFileSystem::FailingFileSystem(Ref<engine::IFileSystem> inner) : ForwardingFileSystem(std::move(inner)) {}

void FailingFileSystem::FailAt(int operation) {
  std::lock_guard lock(state_->mutex);
  state_->fault = State::Fault::Fail;
  state_->target = operation;
  state_->targetLine.clear();
}

void FailingFileSystem::StopAt(int operation) {
  std::lock_guard lock(state_->mutex);
  state_->fault = State::Fault::Stop;
  state_->target = operation;
  state_->targetLine.clear();
}

void FailingFileSystem::FaultAtLine(std::string line, bool stop) {
  std::lock_guard lock(state_->mutex);
  state_->fault = stop ? State::Fault::Stop : State::Fault::Fail;
  state_->target = 0;
  state_->targetLine = std::move(line);
}

void FailingFileSystem::Heal() {
  std::lock_guard lock(state_->mutex);
  state_->fault = State::Fault::None;
}

void FailingFileSystem::State::Step(const std::string& what, const std::function<void()>& beforeFault) {
  std::lock_guard lock(mutex);
  ++count;
  trace.push_back(what);
  if (stopped) throw ProcessStopped{count};
  if (fault == Fault::None) return;
  if (targetLine.empty() ? count != target : what != targetLine) return;
  faultThread = std::this_thread::get_id();
  if (beforeFault) beforeFault();
  if (fault == Fault::Stop) {
    stopped = true;
    throw ProcessStopped{count};
  }
  fault = Fault::None;
  targetLine.clear();
  throw IoError("Injected failure at operation " + std::to_string(count) + ": " + what + ".");
}

bool FailingFileSystem::FileExists(const std::string& path) {
  state_->Step("FileExists " + path);
  return ForwardingFileSystem::FileExists(path);
}
bool FailingFileSystem::DirectoryExists(const std::string& path) {
  state_->Step("DirectoryExists " + path);
  return ForwardingFileSystem::DirectoryExists(path);
}
void FailingFileSystem::CreateDirectories(const std::string& path) {
  state_->Step("CreateDirectories " + path);
  ForwardingFileSystem::CreateDirectories(path);
}
void FailingFileSystem::DeleteFile(const std::string& path) {
  state_->Step("DeleteFile " + path);
  ForwardingFileSystem::DeleteFile(path);
}
void FailingFileSystem::DeleteDirectory(const std::string& path) {
  state_->Step("DeleteDirectory " + path);
  ForwardingFileSystem::DeleteDirectory(path);
}
void FailingFileSystem::Move(const std::string& from, const std::string& to) {
  state_->Step("Move " + from + " " + to);
  ForwardingFileSystem::Move(from, to);
}
Ref<ByteStream> FailingFileSystem::Open(const std::string& path, FileMode mode, FileAccess access) {
  state_->Step("Open " + path);
  return MakeRef<FailingStream>(ForwardingFileSystem::Open(path, mode, access), state_, path);
}
std::int64_t FailingFileSystem::FileLength(const std::string& path) {
  state_->Step("FileLength " + path);
  return ForwardingFileSystem::FileLength(path);
}
std::vector<std::string> FailingFileSystem::ListFiles(const std::string& directory, bool recursive) {
  state_->Step("ListFiles " + directory);
  return ForwardingFileSystem::ListFiles(directory, recursive);
}
std::vector<std::string> FailingFileSystem::ListDirectories(const std::string& directory, bool recursive) {
  state_->Step("ListDirectories " + directory);
  return ForwardingFileSystem::ListDirectories(directory, recursive);
}
void FailingFileSystem::SyncDirectory(const std::string& path) {
  state_->Step("SyncDirectory " + path);
  ForwardingFileSystem::SyncDirectory(path);
}

}  // namespace hull::test
