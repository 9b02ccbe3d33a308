/*
 * Fills and empties the event objects that report the start, progress, success and failure of a
 * download. Create acquires an instance from the reference pool and writes its fields, and Clear
 * puts them back to zero, empty and null. The start, update and success kinds go through one
 * shared Set, while a failure writes its fields itself because it carries a message in place of a
 * length.
 */
#include "hull/resources/download/DownloadEventArgs.h"

#include <utility>

#include "hull/core/reference/ReferencePool.h"

namespace hull {
// Writes all five fields, so nothing of an earlier use shows through in a reused instance. The
// strings and the reference are taken by value and moved on, which lets Create pass them along
// without a second copy.
void DownloadProgressEventArgs::Set(std::int32_t serialId, std::string downloadPath, std::string downloadUri,
                                    std::int32_t currentLength, Ref<Object> userData) {
  m_SerialId = serialId;
  m_DownloadPath = std::move(downloadPath);
  m_DownloadUri = std::move(downloadUri);
  m_CurrentLength = currentLength;
  m_UserData = std::move(userData);
}

// Dropping the user data reference matters as much as the values: an idle instance would otherwise
// keep the caller's object alive.
void DownloadProgressEventArgs::Clear() {
  m_SerialId = 0;
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  m_CurrentLength = 0;
  m_UserData.reset();
}

Ref<DownloadStartEventArgs> DownloadStartEventArgs::Create(std::int32_t serialId, std::string downloadPath,
                                                           std::string downloadUri, std::int32_t currentLength,
                                                           Ref<Object> userData) {
  auto args = ReferencePool::Acquire<DownloadStartEventArgs>();
  args->Set(serialId, std::move(downloadPath), std::move(downloadUri), currentLength, std::move(userData));
  return args;
}

Ref<DownloadUpdateEventArgs> DownloadUpdateEventArgs::Create(std::int32_t serialId, std::string downloadPath,
                                                             std::string downloadUri, std::int32_t currentLength,
                                                             Ref<Object> userData) {
  auto args = ReferencePool::Acquire<DownloadUpdateEventArgs>();
  args->Set(serialId, std::move(downloadPath), std::move(downloadUri), currentLength, std::move(userData));
  return args;
}

Ref<DownloadSuccessEventArgs> DownloadSuccessEventArgs::Create(std::int32_t serialId, std::string downloadPath,
                                                               std::string downloadUri, std::int32_t currentLength,
                                                               Ref<Object> userData) {
  auto args = ReferencePool::Acquire<DownloadSuccessEventArgs>();
  args->Set(serialId, std::move(downloadPath), std::move(downloadUri), currentLength, std::move(userData));
  return args;
}

Ref<DownloadFailureEventArgs> DownloadFailureEventArgs::Create(std::int32_t serialId, std::string downloadPath,
                                                               std::string downloadUri, std::string errorMessage,
                                                               Ref<Object> userData) {
  // The failure type does not derive from the progress base, so Set is not available and a field
  // added to the class must be written here and emptied in Clear.
  auto args = ReferencePool::Acquire<DownloadFailureEventArgs>();
  args->m_SerialId = serialId;
  args->m_DownloadPath = std::move(downloadPath);
  args->m_DownloadUri = std::move(downloadUri);
  args->m_ErrorMessage = std::move(errorMessage);
  args->m_UserData = std::move(userData);
  return args;
}

void DownloadFailureEventArgs::Clear() {
  m_SerialId = 0;
  m_DownloadPath.clear();
  m_DownloadUri.clear();
  m_ErrorMessage.clear();
  m_UserData.reset();
}

}  // namespace hull
