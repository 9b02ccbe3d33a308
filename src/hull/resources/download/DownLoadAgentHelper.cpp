/*
 * Downloads one address at a time and reports it through events raised from Update. The request's
 * receiver collects accepted bytes in a cached stream; each Update announces the response once,
 * hands out what has gathered, rewinds the stream, and after the last bytes raises either
 * completion or an error. Any handler may reset the helper or start another download, so after the
 * response, bytes and length events Update checks that its request is still the current one and
 * stops if not. Four of the five events need a handler before a download starts; the response
 * event is optional.
 */
#include "hull/resources/download/DownLoadAgentHelper.h"

#include <limits>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/format/Parse.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/engine/log/Log.h"

namespace hull {
namespace {

// Returns true or throws. For 10 bytes and offset 4, length 6 passes and 7 is refused. An offset
// equal to the size is refused too, so an empty range does not pass. The sum is made in size_t,
// where two large int32 values can't overflow a signed int.
bool CheckRange(std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length) {
  if (bytes.data() == nullptr) throw ArgumentError("Bytes is invalid.");
  if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size()) throw ArgumentError("Offset is invalid.");
  if (length < 1 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > bytes.size()) {
    throw ArgumentError("Length is invalid.");
  }
  return true;
}

// The first number of "bytes a-b/c", or -1.
std::int64_t RangeStart(const std::string& contentRange) {
  std::string_view text = contentRange;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.substr(0, 6) != "bytes ") return -1;
  text.remove_prefix(6);
  const auto dash = text.find('-');
  if (dash == std::string_view::npos) return -1;
  std::int64_t start = -1;
  if (!TryParse(text.substr(0, dash), start) || start < 0) return -1;
  return start;
}

// 0 means that no status code was reported, 200 is a whole body and 206 a part of one. Other
// success codes, such as 204, are refused.
bool AcceptedStatus(std::int64_t code) {
  return code == 0 || code == 200 || code == 206;
}

}  // namespace

Ref<DownloadAgentHelperUpdateBytesEventArgs> DownloadAgentHelperUpdateBytesEventArgs::Create(
    std::span<const std::byte> bytes, std::int32_t offset, std::int32_t length) {
  // Checked before anything is taken from the pool, so a refused range leaves the pool untouched.
  CheckRange(bytes, offset, length);
  auto args = ReferencePool::Acquire<DownloadAgentHelperUpdateBytesEventArgs>();
  // Only a view is stored, not a copy. The bytes lie in the cached stream, which is overwritten by
  // later data, so a handler must copy what it wants to keep.
  args->m_Bytes = bytes;
  args->m_Offset = offset;
  args->m_Length = length;
  return args;
}

void DownloadAgentHelperUpdateBytesEventArgs::Clear() {
  m_Bytes = {};
  m_Offset = 0;
  m_Length = 0;
}

Ref<DownloadAgentHelperUpdateLengthEventArgs> DownloadAgentHelperUpdateLengthEventArgs::Create(
    std::int32_t deltaLength) {
  // Zero is refused here, while the completion event accepts it: an empty body can complete
  // without any length event.
  if (deltaLength <= 0) throw ArgumentError("Delta length is invalid.");
  auto args = ReferencePool::Acquire<DownloadAgentHelperUpdateLengthEventArgs>();
  args->m_DeltaLength = deltaLength;
  return args;
}

Ref<DownloadAgentHelperCompleteEventArgs> DownloadAgentHelperCompleteEventArgs::Create(std::int32_t length) {
  if (length < 0) throw ArgumentError("Length is invalid.");
  auto args = ReferencePool::Acquire<DownloadAgentHelperCompleteEventArgs>();
  args->m_Length = length;
  return args;
}

Ref<DownloadAgentHelperErrorEventArgs> DownloadAgentHelperErrorEventArgs::Create(std::string errorMessage) {
  auto args = ReferencePool::Acquire<DownloadAgentHelperErrorEventArgs>();
  args->m_ErrorMessage = std::move(errorMessage);
  return args;
}

Ref<DownloadAgentHelperResponseEventArgs> DownloadAgentHelperResponseEventArgs::Create(std::int64_t statusCode,
                                                                                       std::int64_t bodyPosition) {
  auto args = ReferencePool::Acquire<DownloadAgentHelperResponseEventArgs>();
  args->m_StatusCode = statusCode;
  args->m_BodyPosition = bodyPosition;
  return args;
}

DownLoadAgentHelper::DownLoadAgentHelper() : m_Hander(MakeRef<DownLoaderHander>(this)) {}

DownLoadAgentHelper::~DownLoadAgentHelper() {
  Dispose();
}

bool DownLoadAgentHelper::HasAllHandlers() const {
  return !m_UpdateBytes.Empty() && !m_UpdateLength.Empty() && !m_Complete.Empty() && !m_Error.Empty();
}

void DownLoadAgentHelper::Download(const std::string& downloadUri, const Ref<Object>&) {
  Send(downloadUri, std::string());
}

void DownLoadAgentHelper::Download(const std::string& downloadUri, std::int32_t fromPosition, const Ref<Object>&) {
  if (fromPosition < 0) throw ArgumentError("From position is invalid.");
  // Position 0 still sends a range header, "bytes=0-", unlike the overload without a position.
  Send(downloadUri, Format("bytes={0}-", fromPosition));
}

void DownLoadAgentHelper::Download(const std::string& downloadUri, std::int32_t fromPosition, std::int32_t toPosition,
                                   const Ref<Object>&) {
  if (fromPosition < 0) throw ArgumentError("From position is invalid.");
  // Both ends are inclusive: 0 and 99 ask for 100 bytes, and equal ends ask for one.
  if (toPosition < fromPosition) throw ArgumentError("To position is invalid.");
  Send(downloadUri, Format("bytes={0}-{1}", fromPosition, toPosition));
}

void DownLoadAgentHelper::Send(const std::string& downloadUri, const std::string& range) {
  if (m_Disposed) throw DisposedError("Download agent helper is disposed.");
  // Comes before Reset, so a call refused for want of handlers does not disturb a download already
  // running.
  if (!HasAllHandlers()) {
    engine::Log::Warning("Download agent helper handler is invalid.");
    return;
  }
  // Disposes an earlier request and clears its counters, so that no old bytes are counted for the
  // new download.
  Reset();
  auto request = engine::WebRequest::Get(downloadUri);
  if (!range.empty()) request->SetRequestHeader("RANGE", range);
  request->SetConnectTimeout(RequestTimeout);
  request->SetSilenceTimeout(RequestTimeout);
  request->SetReceiver(engine::WebRequest::Receiver::Bind(m_Hander, &DownLoaderHander::ReceiveData));
  // Set before sending, because ReceiveData drops whatever arrives while this field is null.
  m_VessaWebRequest = request;
  request->Send();
}

bool DownLoadAgentHelper::DownLoaderHander::ReceiveData(std::span<const std::byte> data) {
  DownLoadAgentHelper& owner = *m_Owner;
  if (!owner.m_VessaWebRequest) return true;
  // The status is judged until a chunk is accepted; from then on the answer is kept for the rest
  // of this request.
  if (!owner.m_AcceptBody) {
    // The status is known before the first chunk; other bodies (error pages) are dropped.
    if (!AcceptedStatus(owner.m_VessaWebRequest->ResponseCode())) return true;
    owner.m_AcceptBody = true;
  }
  // Writing continues at the stream's position, so chunks add up until Update rewinds it.
  owner.m_CachedStream.Write(data);
  // Counts over the whole download, unlike the stream's position, and is later compared with the
  // announced length.
  owner.m_Received += static_cast<std::int64_t>(data.size());
  return true;
}

void DownLoadAgentHelper::ReportResponse() {
  m_ResponseReported = true;
  const engine::WebRequest& request = *m_VessaWebRequest;
  const std::int64_t code = request.ResponseCode();
  std::int64_t position = 0;
  const std::string contentRange = request.ResponseHeader("Content-Range");
  // Tells the handler where the body begins in the whole file. If bytes from 500 on were asked
  // for, a 206 with "bytes 500-999/1000" gives 500, while a 200 gives 0 because the server sent
  // everything. A 206 with no readable range gives -1.
  if (code == 206 || (code == 0 && !contentRange.empty())) position = RangeStart(contentRange);
  if (m_Response.Empty()) return;
  PooledReference<DownloadAgentHelperResponseEventArgs> args{
      DownloadAgentHelperResponseEventArgs::Create(code, position)};
  // The handlers are called through a copy, so one that adds or removes handlers does not change
  // the list being run.
  auto handlers = m_Response;
  handlers(*this, *args);
}

void DownLoadAgentHelper::Update(float, float) {
  if (!m_VessaWebRequest) return;
  // Held locally to keep the request alive during the events and to compare with the field after
  // them.
  const Ref<engine::WebRequest> request = m_VessaWebRequest;
  if (!m_ResponseReported && (request->ResponseCode() != 0 || !request->ResponseHeaders().empty())) {
    ReportResponse();
    if (m_VessaWebRequest != request) return;
  }

  // The position is the number of bytes gathered since the last rewind.
  std::int64_t pending = m_CachedStream.Position();
  std::int64_t offset = 0;
  while (pending > 0) {
    // One event per frame in practice; a store larger than an int32 is reported in parts.
    const auto count =
        static_cast<std::int32_t>(std::min<std::int64_t>(pending, std::numeric_limits<std::int32_t>::max()));
    // With 3,000,000,000 bytes stored, the first round reports 2,147,483,647 from offset 0 and the
    // second the remaining 852,516,353 from there on.
    const std::span<const std::byte> bytes = m_CachedStream.Data().subspan(static_cast<std::size_t>(offset));
    {
      PooledReference<DownloadAgentHelperUpdateBytesEventArgs> args{
          DownloadAgentHelperUpdateBytesEventArgs::Create(bytes.first(static_cast<std::size_t>(count)), 0, count)};
      auto handlers = m_UpdateBytes;
      handlers.InvokeIfAny(*this, *args);
    }
    if (m_VessaWebRequest != request) return;
    {
      PooledReference<DownloadAgentHelperUpdateLengthEventArgs> args{
          DownloadAgentHelperUpdateLengthEventArgs::Create(count)};
      auto handlers = m_UpdateLength;
      handlers.InvokeIfAny(*this, *args);
    }
    // If a handler replaced the request, the stream and counters belong to the new one; going on
    // would rewind its data and report its end wrongly.
    if (m_VessaWebRequest != request) return;
    pending -= count;
    offset += count;
  }
  // Rewound only after everything has been handed out; the next chunks then overwrite these bytes.
  m_CachedStream.SetPosition(0);

  // Reached after the gathered bytes were delivered, so the end event comes last. The request
  // stays in its field after the end, and the flag keeps later frames from reporting it again.
  if (!request->IsDone() || m_EndReported) return;
  m_EndReported = true;
  std::string error;
  if (request->Result() != engine::WebResult::Success) {
    error = request->Error();
    // An empty text means success further down, so a failure without a message has to be given
    // one.
    if (error.empty()) error = "Download failed.";
  } else if (!AcceptedStatus(request->ResponseCode())) {
    error = Format("Unexpected response status {0}.", request->ResponseCode());
  } else {
    std::int64_t announced = -1;
    const std::string contentLength = request->ResponseHeader("Content-Length");
    // A missing, unreadable or negative length becomes -1, which skips the comparison.
    if (!contentLength.empty() && (!TryParse(contentLength, announced) || announced < 0)) announced = -1;
    // Only a shortfall is an error: 700 bytes of an announced 1000 fail, even though the transfer
    // itself reported success.
    if (announced >= 0 && m_Received < announced) {
      error = Format("The body ended after {0} of {1} bytes.", m_Received, announced);
    } else if (m_Received > std::numeric_limits<std::int32_t>::max()) {
      error = Format("The body of {0} bytes is too long.", m_Received);
    }
  }
  if (error.empty()) {
    // The cast keeps the value, because a body longer than an int32 can hold was turned into an
    // error above.
    PooledReference<DownloadAgentHelperCompleteEventArgs> args{
        DownloadAgentHelperCompleteEventArgs::Create(static_cast<std::int32_t>(m_Received))};
    auto handlers = m_Complete;
    handlers.InvokeIfAny(*this, *args);
  } else {
    PooledReference<DownloadAgentHelperErrorEventArgs> args{
        DownloadAgentHelperErrorEventArgs::Create(std::move(error))};
    auto handlers = m_Error;
    handlers.InvokeIfAny(*this, *args);
  }
}

void DownLoadAgentHelper::Reset() {
  if (m_VessaWebRequest) {
    // Moved out of the field before Dispose, so that a chunk delivered during it finds no current
    // request and is dropped.
    Ref<engine::WebRequest> request = std::move(m_VessaWebRequest);
    request->Dispose();
  }
  // The stream is kept for the next download and only rewound; after Dispose it is closed and must
  // be left alone.
  if (!m_CachedStream.IsClosed()) m_CachedStream.SetPosition(0);
  m_ResponseReported = false;
  m_AcceptBody = false;
  m_EndReported = false;
  m_Received = 0;
}

void DownLoadAgentHelper::Dispose() {
  // Makes a second call harmless, as when the destructor follows an explicit Dispose.
  if (m_Disposed) return;
  m_Disposed = true;
  if (m_VessaWebRequest) {
    Ref<engine::WebRequest> request = std::move(m_VessaWebRequest);
    request->Dispose();
  }
  // Closed after the request is gone, since the receiver writes into this stream.
  m_CachedStream.Close();
}

}  // namespace hull
