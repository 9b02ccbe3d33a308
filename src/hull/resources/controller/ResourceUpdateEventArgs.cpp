/*
 * Fills and resets the four event objects that report a package update: start, change, success and
 * failure. Each Create acquires an object from ReferencePool and overwrites its fields from the
 * arguments, and Clear returns those fields to their empty or zero state. The two must stay in
 * step: a field that is added to one and forgotten in the other could carry a value from one event
 * into the next.
 */
#include "hull/resources/controller/ResourceUpdateEventArgs.h"

#include <utility>

#include "hull/core/reference/ReferencePool.h"

namespace hull {

Ref<ResourceUpdateStartEventArgs> ResourceUpdateStartEventArgs::Create(std::string name, std::string downloadPath,
                                                                       std::string downloadUri,
                                                                       std::int32_t currentLength,
                                                                       std::int32_t zipLength,
                                                                       std::int32_t retryCount) {
  // The object comes from the pool and may not be new, so every field the class declares is
  // assigned below.
  auto args = ReferencePool::Acquire<ResourceUpdateStartEventArgs>();
  // The strings arrive by value and are moved, so the args own their text and do not depend on the
  // caller's strings after the call.
  args->m_Name = std::move(name);
  args->m_DownloadPath = std::move(downloadPath);
  args->m_DownloadUri = std::move(downloadUri);
  args->m_CurrentLength = currentLength;
  args->m_ZipLength = zipLength;
  args->m_RetryCount = retryCount;
  return args;
}

void ResourceUpdateStartEventArgs::Clear() {
  m_Name.clear();
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  // Zero matches the default member initialisers, so a cleared object equals a freshly built one
  // in its own fields.
  m_CurrentLength = m_ZipLength = m_RetryCount = 0;
}

Ref<ResourceUpdateChangedEventArgs> ResourceUpdateChangedEventArgs::Create(std::string name, std::string downloadPath,
                                                                           std::string downloadUri,
                                                                           std::int32_t currentLength,
                                                                           std::int32_t zipLength) {
  auto args = ReferencePool::Acquire<ResourceUpdateChangedEventArgs>();
  args->m_Name = std::move(name);
  args->m_DownloadPath = std::move(downloadPath);
  args->m_DownloadUri = std::move(downloadUri);
  args->m_CurrentLength = currentLength;
  args->m_ZipLength = zipLength;
  return args;
}

// There is no retry count to reset here, since progress events do not carry one.
void ResourceUpdateChangedEventArgs::Clear() {
  m_Name.clear();
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  m_CurrentLength = m_ZipLength = 0;
}

Ref<ResourceUpdateSuccessEventArgs> ResourceUpdateSuccessEventArgs::Create(std::string name, std::string downloadPath,
                                                                           std::string downloadUri, std::int32_t length,
                                                                           std::int32_t zipLength) {
  auto args = ReferencePool::Acquire<ResourceUpdateSuccessEventArgs>();
  args->m_Name = std::move(name);
  args->m_DownloadPath = std::move(downloadPath);
  args->m_DownloadUri = std::move(downloadUri);
  // Length and zip length are neighbouring parameters of the same type, so swapped arguments would
  // compile without complaint.
  args->m_Length = length;
  args->m_ZipLength = zipLength;
  return args;
}

void ResourceUpdateSuccessEventArgs::Clear() {
  m_Name.clear();
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  m_Length = m_ZipLength = 0;
}

// Takes no download path, unlike the other three, and carries an error text instead.
Ref<ResourceUpdateFailureEventArgs> ResourceUpdateFailureEventArgs::Create(std::string name, std::string downloadUri,
                                                                           std::int32_t retryCount,
                                                                           std::int32_t totalRetryCount,
                                                                           std::string errorMessage) {
  auto args = ReferencePool::Acquire<ResourceUpdateFailureEventArgs>();
  args->m_Name = std::move(name);
  args->m_DownloadUri = std::move(downloadUri);
  args->m_RetryCount = retryCount;
  args->m_TotalRetryCount = totalRetryCount;
  args->m_ErrorMessage = std::move(errorMessage);
  return args;
}

void ResourceUpdateFailureEventArgs::Clear() {
  m_Name.clear();
  m_DownloadUri.clear();
  m_RetryCount = m_TotalRetryCount = 0;
  // The message is emptied too, so that an old error text cannot show up in a later failure.
  m_ErrorMessage.clear();
}

}  // namespace hull
