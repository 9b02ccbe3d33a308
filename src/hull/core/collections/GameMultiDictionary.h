#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "hull/core/collections/GameLinkedListRange.h"

namespace hull {

/// A dictionary of many values per key. All values live in one shared GameLinkedList: each key
/// owns a run of consecutive nodes, in the order its values were added, closed by a sentinel node
/// holding TValue's default; the key's range runs from its first value to that sentinel. A key is
/// present exactly while it has a value. Main thread only.
template <class TKey, class TValue, class Hash = std::hash<TKey>>
class GameMultiDictionary final {
 public:
  using Range = GameLinkedListRange<TValue>;
  using Map = std::unordered_map<TKey, Range, Hash>;

  /// A walk over (key, range) pairs in the map's order.
  class Enumerator {
   public:
    /// Throws NullError "Dictionary is invalid." for null.
    explicit Enumerator(const Map* map) : map_(map) {
      if (!map) throw NullError("Dictionary is invalid.");
      Reset();
    }
    bool MoveNext() {
      if (started_ && next_ != map_->end()) ++next_;
      started_ = true;
      return next_ != map_->end();
    }
    const std::pair<const TKey, Range>& Current() const {
      if (!started_ || next_ == map_->end())
        throw InvalidOperationError("The enumeration has not started or has ended.");
      return *next_;
    }
    void Reset() {
      next_ = map_->begin();
      started_ = false;
    }
    void Dispose() {}

   private:
    const Map* map_;
    typename Map::const_iterator next_;
    bool started_ = false;
  };

  GameMultiDictionary() = default;

  /// Number of keys.
  std::int32_t Count() const { return static_cast<std::int32_t>(map_.size()); }
  /// The key's range, or an invalid range when the key is absent.
  Range operator[](const TKey& key) const {
    auto found = map_.find(key);
    return found == map_.end() ? Range() : found->second;
  }
  bool Contains(const TKey& key) const { return map_.contains(key); }
  bool Contains(const TKey& key, const TValue& value) const {
    auto found = map_.find(key);
    return found != map_.end() && found->second.Contains(value);
  }
  bool TryGetValue(const TKey& key, Range& range) const {
    auto found = map_.find(key);
    if (found == map_.end()) {
      range = Range();
      return false;
    }
    range = found->second;
    return true;
  }

  /// Adds `value` after the key's other values.
  void Add(const TKey& key, TValue value) {
    auto found = map_.find(key);
    if (found != map_.end()) {
      list_.AddBefore(found->second.Terminal(), std::move(value));
      return;
    }
    auto* first = list_.AddLast(std::move(value));
    auto* terminal = list_.AddLast(TValue());
    map_.emplace(key, Range(first, terminal));
  }
  /// Removes the first value of the key equal to `value`; false when there is none.
  bool Remove(const TKey& key, const TValue& value) {
    auto found = map_.find(key);
    if (found == map_.end()) return false;
    Range range = found->second;
    for (auto* node = range.First(); node && node != range.Terminal(); node = node->Next()) {
      if (!(node->Value() == value)) continue;
      if (node == range.First()) DropFirst(found);
      list_.Remove(node);
      return true;
    }
    return false;
  }
  /// Removes the first value of the key; false when the key is absent.
  bool RemoveFirst(const TKey& key) {
    auto found = map_.find(key);
    if (found == map_.end()) return false;
    auto* first = found->second.First();
    DropFirst(found);
    list_.Remove(first);
    return true;
  }
  /// Removes the key with all its values; false when the key is absent.
  bool RemoveAll(const TKey& key) {
    auto found = map_.find(key);
    if (found == map_.end()) return false;
    Range range = found->second;
    map_.erase(found);
    for (auto* node = range.First(); node;) {
      auto* next = node->Next();
      list_.Remove(node);
      if (node == range.Terminal()) break;
      node = next;
    }
    return true;
  }
  void Clear() {
    map_.clear();
    list_.Clear();
  }

  Enumerator GetEnumerator() const { return Enumerator(&map_); }
  typename Map::const_iterator begin() const { return map_.begin(); }
  typename Map::const_iterator end() const { return map_.end(); }

 private:
  // Moves the key's range past its first value, or removes the key and its sentinel when that was
  // its only value. The first value's node stays for the caller to remove.
  void DropFirst(typename Map::iterator found) {
    Range range = found->second;
    auto* next = range.First()->Next();
    if (next == range.Terminal()) {
      map_.erase(found);
      list_.Remove(range.Terminal());
    } else {
      found->second = Range(next, range.Terminal());
    }
  }

  Map map_;
  GameLinkedList<TValue> list_;
};

}  // namespace hull
