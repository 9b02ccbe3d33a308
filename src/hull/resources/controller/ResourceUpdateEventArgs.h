/*
 * Declares four pooled event types that tell listeners how a package update proceeds. An update
 * attempt goes from start through any number of changes to success or failure, and a failed
 * attempt may be followed by another start. Objects are made through the static Create functions,
 * read through const accessors and emptied by Clear. The string accessors return references into
 * the object, so a listener that needs the text after the event has to copy it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/core/event/GameEventArgs.h"

namespace hull {

/// A package's download has started; `CurrentLength` bytes were already on disk.
class ResourceUpdateStartEventArgs final : public GameEventArgs {
 public:
  // `retryCount` is 0 on a package's first attempt and 1 on the attempt that follows one failure.
  static Ref<ResourceUpdateStartEventArgs> Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                  std::int32_t currentLength, std::int32_t zipLength,
                                                  std::int32_t retryCount);
  const std::string& Name() const { return m_Name; }
  const std::string& DownloadPath() const { return m_DownloadPath; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  std::int32_t CurrentLength() const { return m_CurrentLength; }
  std::int32_t ZipLength() const { return m_ZipLength; }
  std::int32_t RetryCount() const { return m_RetryCount; }
  void Clear() override;

 private:
  std::string m_Name, m_DownloadPath, m_DownloadUri;
  // `m_CurrentLength` counts towards `m_ZipLength`; both are byte counts of the package as it is
  // downloaded.
  std::int32_t m_CurrentLength = 0, m_ZipLength = 0, m_RetryCount = 0;
};

/// More of a package has arrived.
class ResourceUpdateChangedEventArgs final : public GameEventArgs {
 public:
  // `currentLength` is the running total, not the size of the latest piece: 300 of 1000 means 700
  // bytes are still to come.
  static Ref<ResourceUpdateChangedEventArgs> Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                    std::int32_t currentLength, std::int32_t zipLength);
  const std::string& Name() const { return m_Name; }
  const std::string& DownloadPath() const { return m_DownloadPath; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  std::int32_t CurrentLength() const { return m_CurrentLength; }
  std::int32_t ZipLength() const { return m_ZipLength; }
  void Clear() override;

 private:
  std::string m_Name, m_DownloadPath, m_DownloadUri;
  std::int32_t m_CurrentLength = 0, m_ZipLength = 0;
};

/// A package was downloaded, verified and entered in the catalogue.
class ResourceUpdateSuccessEventArgs final : public GameEventArgs {
 public:
  // `length` is the size recorded for the package in the catalogue, while `zipLength` is the size
  // of what was downloaded.
  static Ref<ResourceUpdateSuccessEventArgs> Create(std::string name, std::string downloadPath, std::string downloadUri,
                                                    std::int32_t length, std::int32_t zipLength);
  const std::string& Name() const { return m_Name; }
  const std::string& DownloadPath() const { return m_DownloadPath; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  std::int32_t Length() const { return m_Length; }
  std::int32_t ZipLength() const { return m_ZipLength; }
  void Clear() override;

 private:
  std::string m_Name, m_DownloadPath, m_DownloadUri;
  std::int32_t m_Length = 0, m_ZipLength = 0;
};

/// One attempt at a package failed; `RetryCount` attempts had failed before it.
class ResourceUpdateFailureEventArgs final : public GameEventArgs {
 public:
  // `totalRetryCount` is the number of retries allowed after the first attempt. With 3, a package
  // can fail with `retryCount` 0, 1, 2 and 3, and the last of these is final.
  static Ref<ResourceUpdateFailureEventArgs> Create(std::string name, std::string downloadUri, std::int32_t retryCount,
                                                    std::int32_t totalRetryCount, std::string errorMessage);
  const std::string& Name() const { return m_Name; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  std::int32_t RetryCount() const { return m_RetryCount; }
  std::int32_t TotalRetryCount() const { return m_TotalRetryCount; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  void Clear() override;

 private:
  std::string m_Name, m_DownloadUri;
  std::int32_t m_RetryCount = 0, m_TotalRetryCount = 0;
  std::string m_ErrorMessage;
};

}  // namespace hull
