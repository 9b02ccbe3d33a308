/*
 * Collects engine log lines as they are written and shows them in a Text on the main loop's late
 * update. While the viewer is enabled, a listener feeds OnLog, which may run on any thread and so
 * only edits the line queue and the dirty flag under the mutex. LateUpdate takes that queue over
 * into one string and is the one place here that touches the UI.
 */
#include "hull/engine/ui/debug/LogViewer.h"

#include <algorithm>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/text/Text.h"

namespace hull::engine {

HULL_REGISTER_TYPE(LogViewer) {
  type.Base<Behaviour>().Field("MaxLines", &LogViewer::MaxLines).Field("ShowInfo", &LogViewer::ShowInfo);
}

LogViewer::~LogViewer() {
  if (listener_) Log::RemoveListener(listener_);
}

std::vector<std::string> LogViewer::Lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void LogViewer::OnEnable() {
  listener_ = Log::Listener::Bind(this, &LogViewer::OnLog);
  Log::AddListener(listener_);
}

void LogViewer::OnDisable() {
  if (listener_) Log::RemoveListener(listener_);
  // Cleared so that the destructor doesn't remove the same listener a second time.
  listener_ = nullptr;
}

void LogViewer::OnLog(LogSeverity severity, std::string_view message) {
  if (severity == LogSeverity::Info && !ShowInfo) return;
  std::string line;
  if (severity != LogSeverity::Info) line = std::string(ToString(severity)) + ": ";
  line += message;
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
  // A MaxLines of 0 or below counts as 1; clamping before the cast also keeps a negative number
  // from becoming a huge size.
  const auto keep = static_cast<std::size_t>(std::max<std::int32_t>(MaxLines, 1));
  while (lines_.size() > keep) lines_.pop_front();
  dirty_ = true;
}

void LogViewer::LateUpdate() {
  std::string shown;
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    dirty_ = false;
    for (const auto& line : lines_) {
      if (!shown.empty()) shown += '\n';
      shown += line;
    }
  }
  // The lock is released by now: should anything called from here log a line on this thread, OnLog
  // would lock the non-recursive mutex again and hang.
  auto text = GameObject()->GetComponentInChildren<Text>(true);
  if (!text) return;
  text->SetSupportRichText(false);
  text->SetText(std::move(shown));
}

}  // namespace hull::engine
