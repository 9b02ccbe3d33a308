/*
 * Declares the arguments handed to subscribers at each stage of a download. The start, update and
 * success kinds add no data to their common base and differ by type alone; the failure kind stands
 * apart, with an error message instead of a length. Instances are filled through the static Create
 * methods and then read through const accessors. The string accessors return references into the
 * object, which Clear empties, so a handler that needs a value later has to copy it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/event/GameEventArgs.h"

namespace hull {

/// The fields shared by the start, update and success events of a download. `CurrentLength` counts
/// bytes of the partial file: its length when the transfer started plus the bytes received.
class DownloadProgressEventArgs : public GameEventArgs {
 public:
  std::int32_t SerialId() const { return m_SerialId; }
  const std::string& DownloadPath() const { return m_DownloadPath; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  std::int32_t CurrentLength() const { return m_CurrentLength; }
  const Ref<Object>& UserData() const { return m_UserData; }

  void Clear() override;

 protected:
  DownloadProgressEventArgs() = default;
  // Protected, so that outside code cannot change the values between two handlers of one event.
  void Set(std::int32_t serialId, std::string downloadPath, std::string downloadUri, std::int32_t currentLength,
           Ref<Object> userData);

 private:
  std::int32_t m_SerialId = 0;
  std::string m_DownloadPath;
  std::string m_DownloadUri;
  std::int32_t m_CurrentLength = 0;
  Ref<Object> m_UserData;
};

// Raised before the request is sent. CurrentLength is then the resume offset: 0 for a new file, or
// 999 when a partial file of 1000 bytes was found, since the agent cuts its last byte.
class DownloadStartEventArgs final : public DownloadProgressEventArgs {
 public:
  DownloadStartEventArgs() = default;
  static Ref<DownloadStartEventArgs> Create(std::int32_t serialId, std::string downloadPath, std::string downloadUri,
                                            std::int32_t currentLength, Ref<Object> userData);
};

class DownloadUpdateEventArgs final : public DownloadProgressEventArgs {
 public:
  DownloadUpdateEventArgs() = default;
  static Ref<DownloadUpdateEventArgs> Create(std::int32_t serialId, std::string downloadPath, std::string downloadUri,
                                             std::int32_t currentLength, Ref<Object> userData);
};

// Raised after the partial file was moved to its final place, so a handler finds the finished file
// at DownloadPath.
class DownloadSuccessEventArgs final : public DownloadProgressEventArgs {
 public:
  DownloadSuccessEventArgs() = default;
  static Ref<DownloadSuccessEventArgs> Create(std::int32_t serialId, std::string downloadPath, std::string downloadUri,
                                              std::int32_t currentLength, Ref<Object> userData);
};

// Has no length. The partial file may still be on disk when this arrives, and a later download of
// the same path and uri then resumes from it.
class DownloadFailureEventArgs final : public GameEventArgs {
 public:
  DownloadFailureEventArgs() = default;
  static Ref<DownloadFailureEventArgs> Create(std::int32_t serialId, std::string downloadPath, std::string downloadUri,
                                              std::string errorMessage, Ref<Object> userData);

  std::int32_t SerialId() const { return m_SerialId; }
  const std::string& DownloadPath() const { return m_DownloadPath; }
  const std::string& DownloadUri() const { return m_DownloadUri; }
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  const Ref<Object>& UserData() const { return m_UserData; }

  void Clear() override;

 private:
  std::int32_t m_SerialId = 0;
  std::string m_DownloadPath;
  std::string m_DownloadUri;
  std::string m_ErrorMessage;
  Ref<Object> m_UserData;
};

}  // namespace hull
