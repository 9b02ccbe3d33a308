/*
 * Runs web requests and local file reads on one worker thread and reports them to listeners.
 * Start, Abort and Resume queue commands and wake the worker; its loop takes the queue, lets
 * libcurl move bytes, ends finished and silent transfers, advances the unpaused files, then sleeps
 * until something is due. libcurl's callbacks run inside that loop, so the state they share with
 * it needs no lock. The command queue and the aborted flag do cross threads, each under its own
 * mutex.
 */
#include "hull/engine/web/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "hull/base/error/Error.h"
#include "hull/base/io/FileStream.h"
#include "hull/base/text/Text.h"
#include "hull/engine/files/OsFileSystem.h"
#include "hull/engine/web/ByteBlock.h"
#include "hull/engine/web/HeaderNames.h"

namespace hull::engine {
namespace {
using Clock = std::chrono::steady_clock;

// A file moves in chunks that stay in the processor's cache between the read and the listener's
// copy. Their buffer is a ByteBlock, which starts on a page, so that the system copies from its
// cache into it at full speed.
constexpr std::size_t kFileChunk = 256 * 1024;

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

std::string Milliseconds(double seconds) {
  return std::to_string(static_cast<std::int64_t>(seconds * 1000));
}

// "bytes=a-b" or "bytes=a-" of a file of `length` bytes, as [begin, end); false when absent or unusable.
bool ParseRange(const WebHeaders& headers, std::int64_t length, std::int64_t& begin, std::int64_t& end) {
  for (const auto& [name, value] : headers) {
    if (!SameHeaderName(name, "Range")) continue;
    std::string text = Trim(value);
    if (!hull::text::StartsWith(text, "bytes=")) return false;
    text = text.substr(6);
    auto dash = text.find('-');
    // A leading dash asks for the last bytes of a file and a comma for several ranges; neither
    // form is taken.
    if (dash == std::string::npos || dash == 0 || text.find(',') != std::string::npos) return false;
    try {
      std::size_t used = 0;
      begin = std::stoll(text.substr(0, dash), &used);
      // `used` is how far stoll got: in "1x-5" it reads one character while the dash stands at 2,
      // so the text is refused.
      if (used != dash || begin < 0) return false;
      std::string last = text.substr(dash + 1);
      end = length;
      if (!last.empty()) {
        std::int64_t to = std::stoll(last, &used);
        if (used != last.size() || to < begin) return false;
        // The header's last byte is included, `end` is not: "bytes=0-99" gives [0, 100), cut to
        // [0, 40) for a 40-byte file.
        end = std::min(length, to + 1);
      }
    } catch (const std::exception&) {
      return false;
    }
    // A start past the end is pulled back: "bytes=500-" of a 400-byte file gives the empty range
    // [400, 400).
    begin = std::min(begin, length);
    return true;
  }
  return false;
}

// State of one request. The handle, the queued commands and the active map share ownership, so the
// addresses given to libcurl hold while the transfer is active.
struct Transfer {
  WebRequestSpec spec;
  Ref<IWebTransferListener> listener;

  // Held while the listener is called, so that Abort can promise silence once it returns.
  std::mutex callbackMutex;
  bool aborted = false;  // guarded by callbackMutex

  // Worker thread only from here on.
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  bool responseDelivered = false;
  // Set when the listener refuses bytes, cleared by a Resume command; meanwhile the silence
  // time-out rests and a file is not read.
  bool paused = false;
  std::string statusLine;
  WebHeaders headers;
  Clock::time_point lastActivity = Clock::now();
  curl_off_t lastDown = 0, lastUp = 0;

  bool isFile = false;
  Ref<ByteStream> file;
  std::int64_t fileLeft = 0;
  ByteBlock fileChunk;       // the read buffer: its room, reserved once
  std::size_t fileHeld = 0;  // bytes read into fileChunk and not yet taken
};

// Calls the listener unless the transfer was aborted.
template <class F>
void Notify(Transfer& t, F&& call) {
  std::lock_guard lock(t.callbackMutex);
  // After an abort the caller's `accepted` stays true, so bytes still arriving are dropped instead
  // of pausing the transfer.
  if (!t.aborted) call(*t.listener);
}

std::int64_t StatusCode(const std::string& statusLine) {
  // "HTTP/1.1 200 OK" or "HTTP/2 200"
  auto space = statusLine.find(' ');
  if (space == std::string::npos) return 0;
  try {
    // In "HTTP/1.1 404 Not Found" the space is at 8, so the three characters from 9 on give 404.
    return std::stoll(statusLine.substr(space + 1, 3));
  } catch (const std::exception&) {
    return 0;
  }
}

// Called with body bytes, and from Run at the end for answers without a body; the flag lets only
// the first call through. By then the headers of a redirect have been replaced by those of the
// final answer.
void DeliverResponse(Transfer& t) {
  if (t.responseDelivered) return;
  t.responseDelivered = true;
  long code = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  if (code == 0) code = static_cast<long>(StatusCode(t.statusLine));
  Notify(t, [&](IWebTransferListener& l) { l.OnResponse(code, t.headers); });
}

// libcurl hands over one header line at a time, without a closing zero byte, hence the view with a
// length. Returning another count than was given would fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  t.lastActivity = Clock::now();
  std::string_view line(data, bytes);
  if (text::StartsWith(line, "HTTP/")) {  // a new response (after a redirect or a 1xx): start over
    t.statusLine = Trim(line);
    t.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
    t.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return bytes;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  t.lastActivity = Clock::now();
  DeliverResponse(t);
  bool accepted = true;
  Notify(t, [&](IWebTransferListener& l) {
    accepted = l.OnData(std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), bytes));
  });
  if (!accepted) {
    t.paused = true;
    // Tells libcurl that nothing was taken: it keeps these bytes and brings them again once the
    // transfer is unpaused.
    return CURL_WRITEFUNC_PAUSE;
  }
  return bytes;
}

// libcurl also calls this while nothing moves, so only a change in the byte counts restarts the
// silence time-out. Returning 0 lets the transfer go on.
int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto& t = *static_cast<Transfer*>(user);
  if (down != t.lastDown || up != t.lastUp) {
    t.lastDown = down;
    t.lastUp = up;
    t.lastActivity = Clock::now();
  }
  return 0;
}
}  // namespace

// Owned by the client and held weakly by its handles. Other threads reach the worker through Post;
// `mutex` guards `commands` and `stopping`.
struct CurlWebClient::Core {
  enum class Kind { Add, Abort, Resume };
  struct Command {
    Kind kind;
    std::shared_ptr<Transfer> transfer;
  };

  Ref<IFileSystem> files;
  CURLM* multi = nullptr;
  std::thread worker;
  std::mutex mutex;
  std::deque<Command> commands;
  bool stopping = false;
  std::unordered_map<Transfer*, std::shared_ptr<Transfer>> active;  // worker only

  void Post(Command command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    // This multi call may come from any thread. If the worker is not polling yet, its next poll
    // returns at once, so the command is not left waiting.
    curl_multi_wakeup(multi);
  }

  void Run();
  void Begin(const std::shared_ptr<Transfer>& t);
  void BeginFile(const std::shared_ptr<Transfer>& t);
  void StepFile(Transfer& t);
  void Finish(Transfer& t, WebResult result, std::int64_t code, const std::string& error);
  void Release(Transfer& t);
};

namespace {
class TransferHandle : public IWebTransfer {
 public:
  TransferHandle(std::weak_ptr<CurlWebClient::Core> core, std::shared_ptr<Transfer> transfer)
      : core_(std::move(core)), transfer_(std::move(transfer)) {}

  // Only posts, because the libcurl handles belong to the worker. When called inside OnData, the
  // command is handled after the refusal has set `paused`, so it is not lost.
  void Resume() override {
    if (auto core = core_.lock()) core->Post({CurlWebClient::Core::Kind::Resume, transfer_});
  }
  void Abort() override {
    {
      // Waits for a listener call in progress on the worker; once the flag is set, Notify makes no
      // more. The command posted below only frees the resources.
      std::lock_guard lock(transfer_->callbackMutex);
      if (transfer_->aborted) return;
      transfer_->aborted = true;
    }
    if (auto core = core_.lock()) core->Post({CurlWebClient::Core::Kind::Abort, transfer_});
  }

 private:
  std::weak_ptr<CurlWebClient::Core> core_;
  std::shared_ptr<Transfer> transfer_;
};

std::once_flag curlInit;
}  // namespace

CurlWebClient::CurlWebClient(Ref<IFileSystem> files) : core_(std::make_shared<Core>()) {
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  core_->files = files ? std::move(files) : MakeRef<OsFileSystem>();
  core_->multi = curl_multi_init();
  if (!core_->multi) throw Error("Could not start the web client.");
  // Started last, since Run uses `multi` at once. A bare pointer is enough because the destructor
  // joins the thread before letting go of the core.
  core_->worker = std::thread([core = core_.get()] { core->Run(); });
}

CurlWebClient::~CurlWebClient() {
  {
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  curl_multi_wakeup(core_->multi);
  core_->worker.join();
  // Only after the join may this thread touch `active`. The easy handles must leave the multi
  // handle before its cleanup.
  for (auto& [raw, t] : core_->active) core_->Release(*t);
  core_->active.clear();
  curl_multi_cleanup(core_->multi);
}

Ref<IWebTransfer> CurlWebClient::Start(WebRequestSpec spec, Ref<IWebTransferListener> listener) {
  if (!listener) throw NullError("Web transfer listener is null.");
  auto transfer = std::make_shared<Transfer>();
  transfer->spec = std::move(spec);
  transfer->listener = std::move(listener);
  // Queued before the handle exists, so the worker sees Add ahead of any Abort or Resume for this
  // transfer.
  core_->Post({Core::Kind::Add, transfer});
  return MakeRef<TransferHandle>(core_, transfer);
}

// Clears each pointer it frees, so a second call does nothing. The header list goes after the easy
// handle, which refers to it without a copy.
void CurlWebClient::Core::Release(Transfer& t) {
  if (t.easy) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  if (t.headerList) {
    curl_slist_free_all(t.headerList);
    t.headerList = nullptr;
  }
  t.file.reset();
}

// Tells the listener first, then frees the resources. Callers must not touch `t` afterwards unless
// they hold a shared pointer to it.
void CurlWebClient::Core::Finish(Transfer& t, WebResult result, std::int64_t code, const std::string& error) {
  Notify(t, [&](IWebTransferListener& l) { l.OnComplete(result, code, error); });
  Release(t);
  active.erase(&t);  // may destroy t
}

void CurlWebClient::Core::Begin(const std::shared_ptr<Transfer>& shared) {
  Transfer& t = *shared;
  // Entered first, because the failure paths below go through Finish, which erases the entry.
  active.emplace(&t, shared);
  if (text::StartsWith(t.spec.url, "file:")) {
    BeginFile(shared);
    return;
  }
  t.easy = curl_easy_init();
  if (!t.easy) {
    Finish(t, WebResult::ConnectionError, 0, "Could not create a transfer.");
    return;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, t.spec.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default; without them the silence time-out would not notice bytes
  // being sent.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  if (t.spec.connectTimeout > 0) {
    // 0 would mean libcurl's default limit, so 0.0004 seconds, cut to 0, is raised to 1
    // millisecond.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(t.spec.connectTimeout * 1000)));
  }
  if (t.spec.totalTimeout > 0) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(t.spec.totalTimeout * 1000)));
  }
  bool hasExpect = false;
  for (const auto& [name, value] : t.spec.headers) {
    hasExpect = hasExpect || SameHeaderName(name, "Expect");
    // "Name;" is how an empty value is sent.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headerList = curl_slist_append(t.headerList, line.c_str());
  }
  // Waiting for "100 Continue" before a body only adds a round trip.
  if (!hasExpect) t.headerList = curl_slist_append(t.headerList, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  if (t.spec.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (t.spec.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The size is given because a body may hold zero bytes. libcurl does not copy the body, so
    // `spec` must stay unchanged while the easy handle lives.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.spec.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS,
                     t.spec.body.empty() ? "" : reinterpret_cast<const char*>(t.spec.body.data()));
    if (t.spec.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.spec.method.c_str());
  }
  t.lastActivity = Clock::now();
  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    Finish(t, WebResult::ConnectionError, 0, "Could not start the transfer.");
  }
}

void CurlWebClient::Core::BeginFile(const std::shared_ptr<Transfer>& shared) {
  Transfer& t = *shared;
  t.isFile = true;
  // The path is the text after "file://" as it stands; only an empty or "localhost" host is local.
  std::string rest = t.spec.url.substr(5);
  std::string path;
  if (text::StartsWith(rest, "///")) {
    // Dropping two characters keeps the path's own slash: "///data/a.txt" becomes "/data/a.txt".
    // The 11 dropped below are "//localhost".
    path = rest.substr(2);
  } else if (text::StartsWith(rest, "//localhost/")) {
    path = rest.substr(11);
  } else {
    Finish(t, WebResult::ConnectionError, 0, "Unsupported file address: " + t.spec.url);
    return;
  }
  try {
    t.file = files->Open(path, FileMode::Open, FileAccess::Read);
    const std::int64_t length = t.file->Length();
    std::int64_t begin = 0, end = length;
    const bool ranged = ParseRange(t.spec.headers, length, begin, end);
    if (ranged) {
      t.file->Seek(begin, SeekOrigin::Begin);
      // For "bytes=10-19" of a 100-byte file, begin is 10 and end 20, which gives "bytes
      // 10-19/100" and a Content-Length of 10.
      t.headers.emplace_back("Content-Range", "bytes " + std::to_string(begin) + "-" + std::to_string(end - 1) + "/" +
                                                  std::to_string(length));
    }
    t.fileLeft = end - begin;
    t.headers.emplace_back("Content-Length", std::to_string(t.fileLeft));
  } catch (const std::exception& error) {
    Finish(t, WebResult::ConnectionError, 0, error.what());
    return;
  }
  // Told here and not with the first bytes, so that an empty file gets a response too.
  t.responseDelivered = true;
  Notify(t, [&](IWebTransferListener& l) { l.OnResponse(0, t.headers); });
}

// Reads a chunk if none is held, offers it, and finishes when nothing is left. A refused chunk
// stays counted in `fileHeld` and is offered again after Resume without another read.
void CurlWebClient::Core::StepFile(Transfer& t) {
  try {
    if (t.fileHeld == 0 && t.fileLeft > 0) {
      if (t.fileChunk.Capacity() == 0) {
        t.fileChunk.Reserve(static_cast<std::size_t>(std::min<std::int64_t>(t.fileLeft, kFileChunk)));
      }
      const auto want = static_cast<std::size_t>(
          std::min<std::int64_t>(t.fileLeft, static_cast<std::int64_t>(t.fileChunk.Capacity())));
      const std::size_t count = t.file->Read(std::span(t.fileChunk.Data(), want));
      // Bytes are still owed here; without the error a file that ends early would be stepped again
      // and again.
      if (count == 0) throw IoError("File ended early: " + t.spec.url);
      t.fileHeld = count;
      t.fileLeft -= static_cast<std::int64_t>(count);
    }
  } catch (const std::exception& error) {
    Finish(t, WebResult::ConnectionError, 0, error.what());
    return;
  }
  if (t.fileHeld > 0) {
    bool accepted = true;
    Notify(t, [&](IWebTransferListener& l) {
      accepted = l.OnData(std::span<const std::byte>(t.fileChunk.Data(), t.fileHeld));
    });
    if (!accepted) {
      t.paused = true;
      return;
    }
    t.fileHeld = 0;
  }
  if (t.fileLeft == 0) Finish(t, WebResult::Success, 0, "");
}

void CurlWebClient::Core::Run() {
  for (;;) {
    std::deque<Command> batch;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      // Taken out in one go so that commands run without the lock: a listener called from them may
      // itself post.
      batch.swap(commands);
    }
    for (auto& command : batch) {
      Transfer& t = *command.transfer;
      switch (command.kind) {
        case Kind::Add:
          Begin(command.transfer);
          break;
        case Kind::Abort:
          // The transfer may have ended already. The command's shared pointer keeps its address
          // from being reused, so the lookup cannot hit another transfer.
          if (active.count(&t)) {
            Release(t);
            active.erase(&t);
          }
          break;
        case Kind::Resume:
          if (active.count(&t) && t.paused) {
            // Cleared before the unpausing call, since OnWrite may run inside it and refuse again.
            // Clearing afterwards would wipe out that refusal, and later Resume commands would be
            // ignored.
            t.paused = false;
            t.lastActivity = Clock::now();
            // The held-back bytes may be handed over again right inside this call.
            if (t.easy) curl_easy_pause(t.easy, CURLPAUSE_CONT);
          }
          break;
      }
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      if (!t) continue;
      // Copied now, because `message` is no longer valid once Finish has removed the easy handle.
      CURLcode code = message->data.result;
      long status = 0;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
      // An answer without a body never reached OnWrite, so its response is told here.
      if (code == CURLE_OK && status > 0) DeliverResponse(*t);
      if (code == CURLE_OK) {
        if (status >= 400) {
          Finish(*t, WebResult::ProtocolError, status, t->statusLine);
        } else {
          Finish(*t, WebResult::Success, status, "");
        }
      } else {
        std::string error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        Finish(*t, code == CURLE_WRITE_ERROR ? WebResult::DataProcessingError : WebResult::ConnectionError, status,
               error);
      }
    }

    // Local files move a chunk per turn; silent transfers run out of time.
    bool busyFiles = false;
    auto now = Clock::now();
    long waitMs = 1000;
    // Collected here and handled after the loop, because Finish erases from `active`, which must
    // not happen while it is walked.
    std::vector<Transfer*> expired;
    std::vector<Transfer*> files;
    for (auto& [raw, t] : active) {
      if (t->isFile) {
        if (!t->paused) files.push_back(raw);
        continue;
      }
      if (t->spec.silenceTimeout <= 0 || t->paused) continue;
      auto deadline = t->lastActivity + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(t->spec.silenceTimeout));
      if (now >= deadline) {
        expired.push_back(raw);
      } else {
        // The extra 1 makes up for the dropped fraction: with 0.4 milliseconds left, a wait of 0
        // would spin instead of sleep. A deadline 2500 milliseconds away gives 2501, so the cap of
        // 1000 stands.
        waitMs = std::min<long>(
            waitMs,
            1 + static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()));
      }
    }
    for (Transfer* t : expired) {
      Finish(*t, WebResult::ConnectionError, 0,
             "Operation timed out: nothing received for " + Milliseconds(t->spec.silenceTimeout) + " milliseconds");
    }
    for (Transfer* t : files) {
      if (active.count(t)) StepFile(*t);
      busyFiles = true;
    }
    // Without a sleep the next chunk follows at once, yet commands and network transfers get their
    // turn between chunks.
    if (busyFiles) waitMs = 0;
    long curlMs = -1;
    curl_multi_timeout(multi, &curlMs);
    if (curlMs >= 0) waitMs = std::min(waitMs, curlMs);
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
  }
}

}  // namespace hull::engine
