#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/io/MemoryStream.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/resources/download/IDownloadAgentHelper.h"

namespace hull {

/// The download helper over engine web requests. A request has a 10-second bound on connecting and
/// on silence (not on the whole transfer) and streams its body into one reused scratch store,
/// drained to the handlers at each frame update. Bodies of statuses other than 200, 206 (and 0 of
/// local files) are dropped; a successful body shorter than its Content-Length is an error. Main
/// thread only.
class DownLoadAgentHelper final : public IDownloadAgentHelper {
 public:
  static constexpr std::int32_t CachedBytesLength = 4096;
  /// Seconds for connecting, and of silence, before a request fails.
  static constexpr double RequestTimeout = 10;

  DownLoadAgentHelper();
  ~DownLoadAgentHelper() override;
  DownLoadAgentHelper(const DownLoadAgentHelper&) = delete;
  DownLoadAgentHelper& operator=(const DownLoadAgentHelper&) = delete;

  void AddDownloadAgentHelperUpdateBytes(const UpdateBytesHandler& handler) override { m_UpdateBytes += handler; }
  void RemoveDownloadAgentHelperUpdateBytes(const UpdateBytesHandler& handler) override { m_UpdateBytes -= handler; }
  void AddDownloadAgentHelperUpdateLength(const UpdateLengthHandler& handler) override { m_UpdateLength += handler; }
  void RemoveDownloadAgentHelperUpdateLength(const UpdateLengthHandler& handler) override { m_UpdateLength -= handler; }
  void AddDownloadAgentHelperComplete(const CompleteHandler& handler) override { m_Complete += handler; }
  void RemoveDownloadAgentHelperComplete(const CompleteHandler& handler) override { m_Complete -= handler; }
  void AddDownloadAgentHelperError(const ErrorHandler& handler) override { m_Error += handler; }
  void RemoveDownloadAgentHelperError(const ErrorHandler& handler) override { m_Error -= handler; }
  void AddDownloadAgentHelperResponse(const ResponseHandler& handler) override { m_Response += handler; }
  void RemoveDownloadAgentHelperResponse(const ResponseHandler& handler) override { m_Response -= handler; }

  /// Without a subscriber on any of the four main events, logs the warning "Download agent helper
  /// handler is invalid." and does nothing. A request already held is reset first.
  void Download(const std::string& downloadUri, const Ref<Object>& userData) override;
  /// Sends "RANGE: bytes={from}-".
  void Download(const std::string& downloadUri, std::int32_t fromPosition, const Ref<Object>& userData) override;
  /// Sends "RANGE: bytes={from}-{to}".
  void Download(const std::string& downloadUri, std::int32_t fromPosition, std::int32_t toPosition,
                const Ref<Object>& userData) override;
  /// Raises, in this order and while a request is held: the response, the bytes and their count,
  /// then the end (complete or error). A handler that resets the helper stops the rest.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Reset() override;
  /// Ends the request and releases the scratch store, once.
  void Dispose();

  /// The streaming receiver of one request: appends what arrives to its owner's scratch store.
  class DownLoaderHander {
   public:
    explicit DownLoaderHander(DownLoadAgentHelper* owner) : m_Owner(owner) {}
    bool ReceiveData(std::span<const std::byte> data);

   private:
    DownLoadAgentHelper* m_Owner;
  };

 private:
  void Send(const std::string& downloadUri, const std::string& range);
  bool HasAllHandlers() const;
  void ReportResponse();

  MemoryStream m_CachedStream;
  bool m_Disposed = false;
  Multicast<void(Object&, const DownloadAgentHelperUpdateBytesEventArgs&)> m_UpdateBytes;
  Multicast<void(Object&, const DownloadAgentHelperUpdateLengthEventArgs&)> m_UpdateLength;
  Multicast<void(Object&, const DownloadAgentHelperCompleteEventArgs&)> m_Complete;
  Multicast<void(Object&, const DownloadAgentHelperErrorEventArgs&)> m_Error;
  Multicast<void(Object&, const DownloadAgentHelperResponseEventArgs&)> m_Response;
  Ref<engine::WebRequest> m_VessaWebRequest;
  Ref<DownLoaderHander> m_Hander;
  // Of the request held: whether its answer and its end were reported, whether its body is handed
  // on, and the body bytes handed on.
  bool m_ResponseReported = false;
  bool m_EndReported = false;
  bool m_AcceptBody = false;
  std::int64_t m_Received = 0;
};

}  // namespace hull
