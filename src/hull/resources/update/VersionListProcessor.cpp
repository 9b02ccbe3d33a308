/*
 * Decides whether the local version list is the latest one, and downloads, verifies and unpacks a
 * new one when asked. CheckVersionList only reads the local file. UpdateVersionList stores the
 * expected lengths and hash codes and queues a download with the processor itself as user data, by
 * which the download events are recognised later. Those events check the size while data arrives,
 * verify and inflate the finished file, and end in the success or the failure event.
 * SetDownloadManager has to come first, and the processor must be held by a Ref.
 */
#include "hull/resources/update/VersionListProcessor.h"

#include <algorithm>
#include <array>
#include <exception>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/io/MemoryStream.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/update/StreamCloser.h"

namespace hull {
namespace {

// A growable memory stream that refuses to hold more than a limit: inflating into it stops as
// soon as the output passes the length it should have.
class BoundedStream final : public MemoryStream {
 public:
  explicit BoundedStream(std::int64_t limit) : limit_(limit) {
    // Reserves the expected size at once, but at most 64 MiB, so a huge length in the list can not
    // claim memory before any data is inflated. A negative length reserves nothing.
    SetCapacity(std::clamp<std::int64_t>(limit, 0, std::int64_t{64} << 20));
  }
  void Write(std::span<const std::byte> bytes) override {
    // Reaching the limit exactly is allowed. With a limit of 1000 and the position at 900, 100
    // bytes fit, while 101 are refused and 1001 is kept as the overflow.
    if (Position() + static_cast<std::int64_t>(bytes.size()) > limit_) {
      overflowed_ = Position() + static_cast<std::int64_t>(bytes.size());
      throw IoError("The inflated version list is longer than expected.");
    }
    MemoryStream::Write(bytes);
  }
  /// The length that was refused, or -1.
  std::int64_t Overflowed() const { return overflowed_; }

 private:
  std::int64_t limit_;
  std::int64_t overflowed_ = -1;
};

}  // namespace

// Without a failure callback a failed update has nobody to tell; only the success callback is
// required.
UpdateVersionListCallbacks::UpdateVersionListCallbacks(hull::UpdateVersionListSuccessCallback success)
    : UpdateVersionListCallbacks(std::move(success), nullptr) {}

UpdateVersionListCallbacks::UpdateVersionListCallbacks(hull::UpdateVersionListSuccessCallback success,
                                                       hull::UpdateVersionListFailureCallback failure)
    : m_Success(std::move(success)), m_Failure(std::move(failure)) {
  // Tests the member, since the parameter has already been moved from.
  if (!m_Success) throw NullError("Update version list success callback is invalid.");
}

// The manager is kept as a plain pointer and not owned. It supplies the paths and the address
// prefix, so it must stay valid as long as lists are checked or updated.
VersionListProcessor::VersionListProcessor(IVersionListProcessorManager* versionListProcessor)
    : _versionListProcessor(versionListProcessor) {
  if (!_versionListProcessor) throw NullError("Version list processor manager is invalid.");
}

// The handlers are bound to this object, so they have to leave the download service before it
// goes.
VersionListProcessor::~VersionListProcessor() {
  Unsubscribe();
}

// Check, download and unpacking all use this one path, so the list that is compared later is the
// one an update has put there.
std::string VersionListProcessor::LocalVersionListPath(const std::string& readWritePath) {
  return PathHelper::GetRegularPath(JoinResourcePath(
      readWritePath, PathHelper::GetResourceNameWithSuffix(std::string(Constant::VersionListFileName))));
}

// The MD5 code is part of the remote name, so each published list has its own address, while the
// local name stays fixed.
std::string VersionListProcessor::RemoteVersionListUri(const std::string& updatePrefixUri, const std::string& md5Code) {
  return PathHelper::GetRemotePath(JoinResourcePath(
      updatePrefixUri,
      PathHelper::GetResourceNameWithMd5AndSuffix(std::string(Constant::VersionListFileName), md5Code)));
}

void VersionListProcessor::SetDownloadManager(Ref<IDownloadService> downloadManager) {
  if (!downloadManager) throw NullError("Download manager is invalid.");
  // Leaves the former service first. Without this, setting the same service twice would deliver
  // each event twice, and a replaced one would go on calling.
  Unsubscribe();
  m_DownloadManager = downloadManager;
  downloadManager->AddDownloadStart(
      IDownloadService::DownloadStartHandler::Bind(this, &VersionListProcessor::OnDownloadStart));
  downloadManager->AddDownloadUpdate(
      IDownloadService::DownloadUpdateHandler::Bind(this, &VersionListProcessor::OnDownloadUpdate));
  downloadManager->AddDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &VersionListProcessor::OnDownloadSuccess));
  downloadManager->AddDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &VersionListProcessor::OnDownloadFailure));
}

void VersionListProcessor::Shutdown() {
  Unsubscribe();
}

// Builds delegates equal to the ones that were added, since removal goes by target and method. The
// service is held weakly: when it is already gone there is nothing to remove. After a Shutdown the
// destructor comes through here again.
void VersionListProcessor::Unsubscribe() {
  const Ref<IDownloadService> downloadManager = m_DownloadManager.lock();
  if (!downloadManager) return;
  downloadManager->RemoveDownloadStart(
      IDownloadService::DownloadStartHandler::Bind(this, &VersionListProcessor::OnDownloadStart));
  downloadManager->RemoveDownloadUpdate(
      IDownloadService::DownloadUpdateHandler::Bind(this, &VersionListProcessor::OnDownloadUpdate));
  downloadManager->RemoveDownloadSuccess(
      IDownloadService::DownloadSuccessHandler::Bind(this, &VersionListProcessor::OnDownloadSuccess));
  downloadManager->RemoveDownloadFailure(
      IDownloadService::DownloadFailureHandler::Bind(this, &VersionListProcessor::OnDownloadFailure));
}

// Reads just the start of the file: a 3-byte header, a version byte that must be 0, 4 bytes that
// are skipped, a length byte n, n bytes that are skipped, and the resource version in 4 bytes.
// With n = 5 that number stands at offsets 14 to 17. A missing, short or malformed file means
// NeedUpdate; an empty read-write path throws instead.
CheckVersionListResult VersionListProcessor::CheckVersionList(std::int32_t latestInternalResourceVersion) {
  const std::string readWritePath = _versionListProcessor->ReadWritePath();
  if (readWritePath.empty()) throw ArgumentError("Read-write path is invalid.");
  const std::string path = LocalVersionListPath(readWritePath);
  engine::IFileSystem& files = engine::FileSystem::Current();
  Ref<ByteStream> stream;
  try {
    if (!files.FileExists(path)) return CheckVersionListResult::NeedUpdate;
    stream = files.OpenRead(path);
    StreamCloser closer{stream};
    std::array<std::byte, 4> head{};
    std::size_t got = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the three are there or
    // the file ends.
    while (got < 3) {
      const std::size_t count = stream->Read(std::span<std::byte>(head).subspan(got, 3 - got));
      if (count == 0) break;
      got += count;
    }
    for (std::size_t i = 0; i < 3; ++i) {
      // A file shorter than the header fails here through the count, before its unread bytes are
      // compared.
      if (i >= got || static_cast<char>(head[i]) != Constant::VersionListHeader[i]) {
        return CheckVersionListResult::NeedUpdate;
      }
    }
    const std::int32_t version = stream->ReadByte();
    if (version < 0) throw EndOfStreamError("The version list ends in its header.");
    if (version != 0) throw FormatError("Version list version is invalid.");
    std::array<std::byte, 4> mask{};
    stream->ReadExactly(mask);
    const std::int32_t skip = stream->ReadByte();
    if (skip < 0) throw EndOfStreamError("The version list ends in its header.");
    // A length byte can not exceed 255, so the buffer holds the longest possible text. It is read
    // only to get past it.
    std::array<std::byte, 255> text{};
    stream->ReadExactly(std::span<std::byte>(text).first(static_cast<std::size_t>(skip)));
    std::array<std::byte, 4> number{};
    stream->ReadExactly(number);
    // Little-endian: the bytes 2C 01 00 00 give 300. Widening to unsigned first keeps the top byte
    // from shifting into a sign bit.
    const std::int32_t internalResourceVersion =
        static_cast<std::int32_t>(std::uint32_t(number[0]) | std::uint32_t(number[1]) << 8 |
                                  std::uint32_t(number[2]) << 16 | std::uint32_t(number[3]) << 24);
    engine::Log::Info(Format("CheckVersionList internalResourceVersion:{0} latestInternalResourceVersion:{1}",
                             internalResourceVersion, latestInternalResourceVersion));
    // Any difference counts, so a local list newer than the requested version is replaced as well.
    return internalResourceVersion != latestInternalResourceVersion ? CheckVersionListResult::NeedUpdate
                                                                    : CheckVersionListResult::Updated;
  } catch (const std::exception& error) {
    engine::Log::Info(error.what());
    return CheckVersionListResult::NeedUpdate;
  }
}

// Compares the version first, which takes only a few bytes, and reads the whole file only when it
// matches. Length and hash code are those of the inflated list, because that is what Verify leaves
// on disk. A list with the right version but other content is thus still replaced.
CheckVersionListResult VersionListProcessor::CheckVersionList(std::int32_t latestInternalResourceVersion,
                                                              std::int32_t versionListLength,
                                                              std::int32_t versionListHashCode) {
  if (CheckVersionList(latestInternalResourceVersion) == CheckVersionListResult::NeedUpdate) {
    return CheckVersionListResult::NeedUpdate;
  }
  const std::string path = LocalVersionListPath(_versionListProcessor->ReadWritePath());
  try {
    const std::vector<std::byte> bytes = engine::FileSystem::Current().ReadAllBytes(path);
    const auto length = static_cast<std::int64_t>(bytes.size());
    const std::int32_t hashCode = VerifierHelper::GetCrc32(bytes);
    if (length == versionListLength && hashCode == versionListHashCode) return CheckVersionListResult::Updated;
    engine::Log::Info(
        Format("The local version list is not the latest one: length {0} and hash code {1}, need {2} "
               "and {3}.",
               length, hashCode, versionListLength, versionListHashCode));
  } catch (const std::exception& error) {
    engine::Log::Info(error.what());
  }
  return CheckVersionListResult::NeedUpdate;
}

// Checks its conditions before it changes any field. The expected values exist once per processor,
// so a second call replaces those that a download still under way will be checked against.
void VersionListProcessor::UpdateVersionList(std::int32_t versionListLength, std::int32_t versionListHashCode,
                                             const std::string& versionListMd5Code, std::int32_t versionListZipLength,
                                             std::int32_t versionListZipHashCode) {
  const Ref<IDownloadService> downloadManager = m_DownloadManager.lock();
  if (!downloadManager) throw InvalidOperationError("You must set download manager first.");
  // Tests the weak pointer so that a processor not held by a Ref gets a clear error. The later
  // handlers rely on this when they call shared_from_this.
  Ref<VersionListProcessor> self = weak_from_this().lock();
  if (!self) throw InvalidOperationError("A version list processor must be held by a Ref.");
  m_VersionListLength = versionListLength;
  m_VersionListHashCode = versionListHashCode;
  m_VersionListMd5Code = versionListMd5Code;
  m_VersionListZipLength = versionListZipLength;
  m_VersionListZipHashCode = versionListZipHashCode;
  const std::string downloadPath = LocalVersionListPath(_versionListProcessor->ReadWritePath());
  const std::string updatePrefixUri = _versionListProcessor->UpdatePrefixUri();
  const std::string downloadUri = RemoteVersionListUri(updatePrefixUri, versionListMd5Code);
  engine::Log::Error(updatePrefixUri);
  // The user data marks the download as this processor's own, and as a Ref it keeps the processor
  // alive for as long as the service holds it.
  downloadManager->AddDownload(downloadPath, downloadUri, Ref<Object>(self));
}

void VersionListProcessor::OnDownloadStart(Object& sender, const DownloadStartEventArgs& e) {
  // The service reports other downloads through the same events, so those that are not this
  // processor's are dropped here.
  if (!IsMine(e.UserData())) return;
  CheckLength(sender, e.SerialId(), e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), e.UserData(), "start");
}

void VersionListProcessor::OnDownloadUpdate(Object& sender, const DownloadUpdateEventArgs& e) {
  if (!IsMine(e.UserData())) return;
  CheckLength(sender, e.SerialId(), e.DownloadPath(), e.DownloadUri(), e.CurrentLength(), e.UserData(), "update");
}

// Stops a download as soon as it has grown past the expected zip length, instead of letting it
// finish first. With 1000 expected, 1000 passes and 1001 fails.
void VersionListProcessor::CheckLength(Object& sender, std::int32_t serialId, const std::string& downloadPath,
                                       const std::string& downloadUri, std::int32_t currentLength,
                                       const Ref<Object>& userData, const char* when) {
  if (currentLength <= m_VersionListZipLength) return;
  // Removing the download can release the user data, perhaps the last Ref to this processor. The
  // local one keeps it alive until the failure is reported.
  const Ref<VersionListProcessor> keep = shared_from_this();
  // The download is removed before its partial file is deleted, so that it is not still being
  // written.
  if (const Ref<IDownloadService> downloadManager = m_DownloadManager.lock()) downloadManager->RemoveDownload(serialId);
  try {
    engine::FileSystem::Current().DeleteFile(
        DownloadGameService::DownloadTask::PartialFilePath(downloadPath, downloadUri));
  } catch (const std::exception& error) {
    // A leftover partial file is only worth a warning; the failure itself is still reported below.
    engine::Log::Warning(Format("Deleting a partial download failed: {0}", error.what()));
  }
  Fail(sender, serialId, downloadPath, downloadUri,
       Format("When download {0}, downloaded length is larger than zip length, need '{1}', current '{2}'.", when,
              m_VersionListZipLength, currentLength),
       userData);
}

// Calls this processor's own failure handler directly, so other listeners of the service do not
// hear of it. The arguments return to their pool when the scope ends, so handlers must not keep
// them.
void VersionListProcessor::Fail(Object& sender, std::int32_t serialId, const std::string& downloadPath,
                                const std::string& downloadUri, std::string errorMessage, const Ref<Object>& userData) {
  PooledReference<DownloadFailureEventArgs> args{
      DownloadFailureEventArgs::Create(serialId, downloadPath, downloadUri, std::move(errorMessage), userData)};
  OnDownloadFailure(sender, *args);
}

// Checks the zip length, then the zip hash code, then inflates and compares the final length, and
// returns an empty string when all of it holds. On success the inflated list has replaced the
// downloaded one at the same path.
std::string VersionListProcessor::Verify(const std::string& downloadPath) {
  engine::IFileSystem& files = engine::FileSystem::Current();
  Ref<ByteStream> stream;
  StreamCloser closer{stream};
  try {
    stream = files.OpenRead(downloadPath);
    const std::int64_t length = stream->Length();
    if (length != m_VersionListZipLength) {
      return Format("Latest version list zip length error, need '{0}', downloaded '{1}'.", m_VersionListZipLength,
                    length);
    }
    // The CRC has to cover the file from its first byte, and it leaves the stream at the end,
    // which is why the stream is set back again before inflating.
    stream->SetPosition(0);
    const std::int32_t hashCode = VerifierHelper::GetCrc32(*stream);
    if (hashCode != m_VersionListZipHashCode) {
      return Format("Latest version list zip hash code error, need '{0}', downloaded '{1}'.", m_VersionListZipHashCode,
                    hashCode);
    }
  } catch (const std::exception& error) {
    return Format("Unable to check latest version list '{0}' with error message '{1}'.", downloadPath, error.what());
  }
  try {
    // The inflated list is held whole in memory, bounded by the expected length, and nothing is
    // written until it has passed.
    BoundedStream inflated(m_VersionListLength);
    stream->SetPosition(0);
    const bool done = ZipHelper::Decompress(*stream, inflated);
    // Asked before the result of the inflater, so that output cut off at the limit is named a
    // length error and not a general decompression failure.
    if (inflated.Overflowed() >= 0) {
      return Format("Latest version list length error, need '{0}', downloaded '{1}'.", m_VersionListLength,
                    inflated.Overflowed());
    }
    if (!done) return Format("Unable to decompress latest version list '{0}'.", downloadPath);
    if (inflated.Length() != m_VersionListLength) {
      return Format("Latest version list length error, need '{0}', downloaded '{1}'.", m_VersionListLength,
                    inflated.Length());
    }
    // Moving the Ref out leaves the closer nothing to do. The file has to be closed here because
    // the next step replaces it under the same name.
    Ref<ByteStream> read = std::move(stream);
    read->Close();
    engine::WriteFileAtomically(files, downloadPath, inflated.Data());
  } catch (const std::exception& error) {
    return Format("Unable to decompress latest version list '{0}' with error message '{1}'.", downloadPath,
                  error.what());
  }
  return std::string();
}

void VersionListProcessor::OnDownloadSuccess(Object& sender, const DownloadSuccessEventArgs& e) {
  if (!IsMine(e.UserData())) return;
  // Handlers may drop the last outside Ref to the processor, so one is held until the end of the
  // call.
  const Ref<VersionListProcessor> keep = shared_from_this();
  std::string error = Verify(e.DownloadPath());
  if (!error.empty()) {
    // A download that arrived but does not verify takes the same way out as one that failed,
    // including the removal of the file.
    Fail(sender, e.SerialId(), e.DownloadPath(), e.DownloadUri(), std::move(error), e.UserData());
    return;
  }
  // Works on a copy, so a handler may add or remove handlers, or start another update, without
  // changing the list being called.
  auto success = VersionListUpdateSuccess;
  success.InvokeIfAny(e.DownloadPath(), e.DownloadUri());
}

// Ends both kinds of failure: those the service reports and those found here and passed on by
// Fail.
void VersionListProcessor::OnDownloadFailure(Object&, const DownloadFailureEventArgs& e) {
  if (!IsMine(e.UserData())) return;
  const Ref<VersionListProcessor> keep = shared_from_this();
  try {
    engine::IFileSystem& files = engine::FileSystem::Current();
    // Deletes whatever stands at the local list's path, even an earlier list, so the next
    // CheckVersionList answers NeedUpdate. The file may be absent when the download failed early.
    if (files.FileExists(e.DownloadPath())) files.DeleteFile(e.DownloadPath());
  } catch (const std::exception& error) {
    engine::Log::Warning(Format("Deleting the version list '{0}' failed: {1}", e.DownloadPath(), error.what()));
  }
  auto failure = VersionListUpdateFailure;
  // Invoked last, after the file is gone, so a handler can start a new update at once.
  failure.InvokeIfAny(e.DownloadUri(), e.ErrorMessage());
}

}  // namespace hull
