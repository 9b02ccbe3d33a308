#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/event/GameEventArgs.h"

namespace hull {

/// Bytes received since the helper's last frame update. The span is the helper's scratch store and
/// is valid only during the call.
class DownloadAgentHelperUpdateBytesEventArgs final : public GameEventArgs {
 public:
  DownloadAgentHelperUpdateBytesEventArgs() = default;

  /// Throws ArgumentError "Bytes is invalid." for a span without storage, "Offset is invalid." for
  /// an offset below 0 or not below the size, "Length is invalid." for a length below 1 or a range
  /// past the end, checked in that order.
  static Ref<DownloadAgentHelperUpdateBytesEventArgs> Create(std::span<const std::byte> bytes, std::int32_t offset,
                                                             std::int32_t length);

  std::span<const std::byte> GetBytes() const { return m_Bytes; }
  std::int32_t Offset() const { return m_Offset; }
  std::int32_t Length() const { return m_Length; }
  /// The bytes from Offset, Length long.
  std::span<const std::byte> Range() const {
    return m_Bytes.subspan(static_cast<std::size_t>(m_Offset), static_cast<std::size_t>(m_Length));
  }

  void Clear() override;

 private:
  std::span<const std::byte> m_Bytes;
  std::int32_t m_Offset = 0;
  std::int32_t m_Length = 0;
};

/// How many bytes the request received since the last frame update.
class DownloadAgentHelperUpdateLengthEventArgs final : public GameEventArgs {
 public:
  DownloadAgentHelperUpdateLengthEventArgs() = default;
  /// Throws ArgumentError "Delta length is invalid." unless `deltaLength` is above 0.
  static Ref<DownloadAgentHelperUpdateLengthEventArgs> Create(std::int32_t deltaLength);
  std::int32_t DeltaLength() const { return m_DeltaLength; }
  void Clear() override { m_DeltaLength = 0; }

 private:
  std::int32_t m_DeltaLength = 0;
};

/// The request ended well, having received `Length` body bytes.
class DownloadAgentHelperCompleteEventArgs final : public GameEventArgs {
 public:
  DownloadAgentHelperCompleteEventArgs() = default;
  /// Throws ArgumentError "Length is invalid." for a negative length.
  static Ref<DownloadAgentHelperCompleteEventArgs> Create(std::int32_t length);
  std::int32_t Length() const { return m_Length; }
  void Clear() override { m_Length = 0; }

 private:
  std::int32_t m_Length = 0;
};

/// The request failed.
class DownloadAgentHelperErrorEventArgs final : public GameEventArgs {
 public:
  DownloadAgentHelperErrorEventArgs() = default;
  static Ref<DownloadAgentHelperErrorEventArgs> Create(std::string errorMessage);
  const std::string& ErrorMessage() const { return m_ErrorMessage; }
  void Clear() override { m_ErrorMessage.clear(); }

 private:
  std::string m_ErrorMessage;
};

/// The server's answer arrived: its status (0 for local files) and the position in the remote
/// file at which the body begins (0 for a whole file, the start of its Content-Range for a part,
/// -1 when a part does not say). Raised once per request, before any bytes; bodies of other
/// statuses than 200, 206 and 0 are never handed on.
class DownloadAgentHelperResponseEventArgs final : public GameEventArgs {
 public:
  DownloadAgentHelperResponseEventArgs() = default;
  static Ref<DownloadAgentHelperResponseEventArgs> Create(std::int64_t statusCode, std::int64_t bodyPosition);
  std::int64_t StatusCode() const { return m_StatusCode; }
  std::int64_t BodyPosition() const { return m_BodyPosition; }
  void Clear() override {
    m_StatusCode = 0;
    m_BodyPosition = 0;
  }

 private:
  std::int64_t m_StatusCode = 0;
  std::int64_t m_BodyPosition = 0;
};

/// Runs one web request at a time for a download agent and reports it, once per frame update, as
/// events whose handlers take the helper and the arguments (valid only during the call). Main
/// thread only.
class IDownloadAgentHelper : public Object {
 public:
  template <class E>
  using Handler = Delegate<void(Object& sender, const E& e)>;
  using UpdateBytesHandler = Handler<DownloadAgentHelperUpdateBytesEventArgs>;
  using UpdateLengthHandler = Handler<DownloadAgentHelperUpdateLengthEventArgs>;
  using CompleteHandler = Handler<DownloadAgentHelperCompleteEventArgs>;
  using ErrorHandler = Handler<DownloadAgentHelperErrorEventArgs>;
  using ResponseHandler = Handler<DownloadAgentHelperResponseEventArgs>;

  virtual void AddDownloadAgentHelperUpdateBytes(const UpdateBytesHandler& handler) = 0;
  virtual void RemoveDownloadAgentHelperUpdateBytes(const UpdateBytesHandler& handler) = 0;
  virtual void AddDownloadAgentHelperUpdateLength(const UpdateLengthHandler& handler) = 0;
  virtual void RemoveDownloadAgentHelperUpdateLength(const UpdateLengthHandler& handler) = 0;
  virtual void AddDownloadAgentHelperComplete(const CompleteHandler& handler) = 0;
  virtual void RemoveDownloadAgentHelperComplete(const CompleteHandler& handler) = 0;
  virtual void AddDownloadAgentHelperError(const ErrorHandler& handler) = 0;
  virtual void RemoveDownloadAgentHelperError(const ErrorHandler& handler) = 0;

  /// Starts a GET of the whole file; the user data is not used.
  virtual void Download(const std::string& downloadUri, const Ref<Object>& userData) = 0;
  /// From `fromPosition` to the end.
  virtual void Download(const std::string& downloadUri, std::int32_t fromPosition, const Ref<Object>& userData) = 0;
  /// From `fromPosition` to `toPosition`, both included.
  virtual void Download(const std::string& downloadUri, std::int32_t fromPosition, std::int32_t toPosition,
                        const Ref<Object>& userData) = 0;
  /// Raises what arrived since the last call; seconds, scaled and unscaled.
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Aborts and forgets the request; nothing more is raised for it.
  virtual void Reset() = 0;

  /// The answer's status, before its bytes. A helper that does not report it keeps these empty;
  /// its agent then writes whatever bytes it is given.
  virtual void AddDownloadAgentHelperResponse(const ResponseHandler&) {}
  virtual void RemoveDownloadAgentHelperResponse(const ResponseHandler&) {}
};

}  // namespace hull
