#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/collections/GameMultiDictionary.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

/// How an event pool treats ids without handlers and repeated subscriptions; flags.
enum class EventPoolMode : std::int32_t {
  Default = 0,
  /// Raising an id that has no handler and no default handler does nothing instead of failing.
  AllowNoHandler = 1,
  /// An id may have more than one handler.
  AllowMultiHandler = 2,
  /// With AllowMultiHandler, one handler may be subscribed more than once for an id.
  AllowDuplicateHandler = 4,
};

constexpr EventPoolMode operator|(EventPoolMode a, EventPoolMode b) {
  return static_cast<EventPoolMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EventPoolMode operator&(EventPoolMode a, EventPoolMode b) {
  return static_cast<EventPoolMode>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(EventPoolMode mode, EventPoolMode flag) {
  return (mode & flag) == flag;
}

/// Keeps handlers per event id (K) and delivers events with arguments of type T, either at once
/// (`FireNow`) or queued until the owner's next `Update` (`Fire`). A handler receives the id as
/// sender. The pool never releases the arguments: whoever fires an event owns them.
///
/// `Fire` may be called from any thread; everything else belongs to the owner's thread. Handlers may
/// subscribe, unsubscribe (themselves included) and fire during a dispatch. A raise allocates
/// nothing once the queue and the dispatch stack have grown to their working size.
template <class K, class T>
class EventPool final {
 public:
  using EventHandler = Delegate<void(const K& sender, const Ref<T>& e)>;

  /// Made on the owner's thread, which must be the main thread.
  explicit EventPool(EventPoolMode mode) : m_EventPoolMode(mode) {
    // Makes the reference pool's collection of records here, so that `Fire` on another thread
    // finds it made.
    ReferencePool::Add<Event>(0);
  }
  EventPool(const EventPool&) = delete;
  EventPool& operator=(const EventPool&) = delete;

  /// Number of ids that have at least one handler.
  std::int32_t EventHandlerCount() const { return m_EventHandlers.Count(); }
  /// Number of queued events.
  std::int32_t EventCount() const {
    std::lock_guard lock(m_EventsLock);
    return static_cast<std::int32_t>(m_Events.Count());
  }

  /// Dispatches every queued event, events fired meanwhile included, oldest first. The frame times
  /// are not read. What a handler throws ends the pass and propagates; later events stay queued.
  void Update(float elapseSeconds, float realElapseSeconds);
  /// Drops the queue, every handler and the default handler; a dispatch in progress stops.
  void Shutdown();
  /// Drops the queued events without dispatching them.
  void Clear() {
    std::lock_guard lock(m_EventsLock);
    m_Events.Clear();
  }

  /// Handlers of the id; 0 when none.
  std::int32_t Count(const K& id) const { return m_EventHandlers[id].Count(); }
  /// Throws NullError "Event handler is invalid." for an empty handler.
  bool Check(const K& id, const EventHandler& handler) const {
    CheckHandler(handler);
    return m_EventHandlers.Contains(id, handler);
  }
  /// Adds `handler` after the id's other handlers. Throws NullError for an empty handler and
  /// InvalidOperationError when the mode refuses a second or a repeated handler; a refused
  /// subscription changes nothing.
  void Subscribe(const K& id, const EventHandler& handler);
  /// Removes the first subscription of `handler` for the id. A dispatch in progress that would call
  /// that subscription next goes on with the one after it. Throws NullError for an empty handler and
  /// KeyNotFoundError when the handler is not subscribed for the id.
  void Unsubscribe(const K& id, const EventHandler& handler);
  /// Called for an id without handlers; an empty one removes it.
  void SetDefaultHandler(EventHandler handler) { m_DefaultHandler = std::move(handler); }

  /// Queues the event for the next `Update`. Any thread.
  void Fire(const K& id, Ref<T> e) {
    Ref<Event> record = Event::Create(id, std::move(e));
    std::lock_guard lock(m_EventsLock);
    m_Events.Push(std::move(record));
  }
  /// Dispatches the event now, on the caller's thread. Throws InvalidOperationError when nothing
  /// handles the id and the mode does not allow that.
  void FireNow(const K& id, const Ref<T>& e) { HandleEvent(id, e); }

 private:
  using Range = typename GameMultiDictionary<K, EventHandler>::Range;
  using Node = typename Range::Node;

 public:
  /// A queued event: its id and arguments, kept in the reference pool between uses.
  class Event final : public IReference {
   public:
    static Ref<Event> Create(const K& sender, Ref<T> eventArgs) {
      Ref<Event> record = ReferencePool::Acquire<Event>();
      record->m_Sender = sender;
      record->m_EventArgs = std::move(eventArgs);
      return record;
    }
    const K& Sender() const { return m_Sender; }
    const Ref<T>& EventArgs() const { return m_EventArgs; }
    void Clear() override {
      m_Sender = K();
      m_EventArgs = nullptr;
    }

   private:
    K m_Sender{};
    Ref<T> m_EventArgs;
  };

 private:
  // A first-in-first-out ring of records; grows by doubling and never shrinks.
  class Queue {
   public:
    std::size_t Count() const { return count_; }
    void Push(Ref<Event> record) {
      if (count_ == slots_.size()) Grow();
      slots_[(head_ + count_) & (slots_.size() - 1)] = std::move(record);
      ++count_;
    }
    Ref<Event> Pop() {
      Ref<Event> record = std::move(slots_[head_]);
      head_ = (head_ + 1) & (slots_.size() - 1);
      --count_;
      return record;
    }
    void Clear() {
      while (count_ > 0) Pop();
      head_ = 0;
    }

   private:
    void Grow() {
      std::vector<Ref<Event>> grown(slots_.empty() ? 16 : slots_.size() * 2);
      for (std::size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[(head_ + i) & (slots_.size() - 1)]);
      slots_ = std::move(grown);
      head_ = 0;
    }
    std::vector<Ref<Event>> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
  };

  // Pops the dispatch's cursor however the dispatch ends.
  struct CursorScope {
    std::vector<Node*>& cursors;
    ~CursorScope() { cursors.pop_back(); }
  };

  static void CheckHandler(const EventHandler& handler) {
    if (!handler) throw NullError("Event handler is invalid.");
  }
  void HandleEvent(const K& id, const Ref<T>& e);

  GameMultiDictionary<K, EventHandler> m_EventHandlers;
  Queue m_Events;
  mutable std::recursive_mutex m_EventsLock;
  // One entry per dispatch in progress, innermost last: the node it calls next, or null at the end.
  std::vector<Node*> m_Cursors;
  EventPoolMode m_EventPoolMode;
  EventHandler m_DefaultHandler;
};

template <class K, class T>
void EventPool<K, T>::Update(float, float) {
  for (;;) {
    Ref<Event> record;
    struct ReleaseScope {
      Ref<Event>& record;
      ~ReleaseScope() {
        if (record) ReferencePool::Release(std::move(record));
      }
    } release{record};
    std::lock_guard lock(m_EventsLock);
    if (m_Events.Count() == 0) return;
    record = m_Events.Pop();
    HandleEvent(record->Sender(), record->EventArgs());
  }
}

template <class K, class T>
void EventPool<K, T>::Shutdown() {
  Clear();
  m_EventHandlers.Clear();
  for (Node*& cursor : m_Cursors) cursor = nullptr;
  m_DefaultHandler = nullptr;
}

template <class K, class T>
void EventPool<K, T>::Subscribe(const K& id, const EventHandler& handler) {
  CheckHandler(handler);
  if (m_EventHandlers.Contains(id)) {
    if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowMultiHandler))
      throw InvalidOperationError(Format("Event '{0}' not allow multi handler.", id));
    if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowDuplicateHandler) && m_EventHandlers.Contains(id, handler))
      throw InvalidOperationError(Format("Event '{0}' not allow duplicate handler.", id));
  }
  m_EventHandlers.Add(id, handler);
}

template <class K, class T>
void EventPool<K, T>::Unsubscribe(const K& id, const EventHandler& handler) {
  CheckHandler(handler);
  Range range = m_EventHandlers[id];
  Node* removed = nullptr;
  for (Node* node = range.First(); node && node != range.Terminal(); node = node->Next()) {
    if (node->Value() == handler) {
      removed = node;
      break;
    }
  }
  if (!removed) throw KeyNotFoundError(Format("Event '{0}' not exists specified handler.", id));
  Node* after = removed->Next() == range.Terminal() ? nullptr : removed->Next();
  for (Node*& cursor : m_Cursors) {
    if (cursor == removed) cursor = after;
  }
  m_EventHandlers.Remove(id, handler);
}

template <class K, class T>
void EventPool<K, T>::HandleEvent(const K& id, const Ref<T>& e) {
  Range range;
  if (m_EventHandlers.TryGetValue(id, range)) {
    const std::size_t slot = m_Cursors.size();
    m_Cursors.push_back(nullptr);
    CursorScope scope{m_Cursors};
    for (Node* node = range.First(); node;) {
      Node* next = node->Next();
      m_Cursors[slot] = next == range.Terminal() ? nullptr : next;
      // A copy: the handler may unsubscribe itself, which empties its node.
      const EventHandler handler = node->Value();
      handler(id, e);
      node = m_Cursors[slot];
    }
    return;
  }
  if (m_DefaultHandler) {
    const EventHandler handler = m_DefaultHandler;
    handler(id, e);
    return;
  }
  if (!HasFlag(m_EventPoolMode, EventPoolMode::AllowNoHandler))
    throw InvalidOperationError(Format("Event '{0}' not allow no handler.", id));
}

}  // namespace hull
