#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "hull/base/error/Error.h"

namespace hull {

namespace detail {

/// Hash table whose entries sit in a list, in the order they were first inserted. The table holds
/// references to the keys inside the list nodes, so a key is stored once and nodes never move.
template <class K, class Entry, class KeyOf, class Hash, class Eq>
class OrderedTable {
 public:
  using key_type = K;
  using value_type = Entry;
  using size_type = std::size_t;
  using iterator = typename std::list<Entry>::iterator;
  using const_iterator = typename std::list<Entry>::const_iterator;

  OrderedTable() = default;
  OrderedTable(const OrderedTable& other) : entries_(other.entries_) { Reindex(); }
  OrderedTable(OrderedTable&& other) noexcept : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.entries_.clear();
    other.index_.clear();
  }
  OrderedTable& operator=(const OrderedTable& other) {
    if (this != &other) {
      OrderedTable copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedTable& operator=(OrderedTable&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      index_ = std::move(other.index_);
      other.entries_.clear();
      other.index_.clear();
    }
    return *this;
  }
  ~OrderedTable() = default;

  void swap(OrderedTable& other) noexcept {
    entries_.swap(other.entries_);
    index_.swap(other.index_);
  }

  iterator begin() noexcept { return entries_.begin(); }
  iterator end() noexcept { return entries_.end(); }
  const_iterator begin() const noexcept { return entries_.begin(); }
  const_iterator end() const noexcept { return entries_.end(); }
  const_iterator cbegin() const noexcept { return entries_.begin(); }
  const_iterator cend() const noexcept { return entries_.end(); }

  size_type size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  /// Makes room in the index for `count` entries, so that adding them doesn't rehash.
  void reserve(size_type count) { index_.reserve(count); }

  iterator find(const K& key) {
    auto found = index_.find(RefOf(key));
    return found == index_.end() ? entries_.end() : found->second;
  }
  const_iterator find(const K& key) const {
    auto found = index_.find(RefOf(key));
    return found == index_.end() ? entries_.end() : const_iterator(found->second);
  }
  bool contains(const K& key) const { return index_.find(RefOf(key)) != index_.end(); }

  /// Removes the entry of `key`, if any; returns how many were removed (0 or 1).
  size_type erase(const K& key) {
    auto found = index_.find(RefOf(key));
    if (found == index_.end()) return 0;
    iterator entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return 1;
  }
  /// Removes the entry at `position`, which must be valid and not end(); returns the next one.
  iterator erase(const_iterator position) {
    index_.erase(RefOf(KeyOf{}(*position)));
    return entries_.erase(position);
  }
  void clear() noexcept {
    index_.clear();
    entries_.clear();
  }

  friend bool operator==(const OrderedTable& a, const OrderedTable& b) { return a.entries_ == b.entries_; }

 protected:
  template <class... Args>
  std::pair<iterator, bool> EmplaceNew(const K& key, Args&&... args) {
    auto found = index_.find(RefOf(key));
    if (found != index_.end()) return {found->second, false};
    entries_.emplace_back(std::forward<Args>(args)...);
    iterator entry = std::prev(entries_.end());
    try {
      index_.emplace(RefOf(KeyOf{}(*entry)), entry);
    } catch (...) {
      entries_.pop_back();
      throw;
    }
    return {entry, true};
  }

 private:
  // The index holds each key's hash beside a pointer to the key in its entry, so that neither a
  // lookup nor a rehash hashes a stored key again.
  struct KeyRef {
    const K* key;
    std::size_t hash;
  };
  struct RefHash {
    std::size_t operator()(const KeyRef& ref) const noexcept { return ref.hash; }
  };
  struct RefEq {
    bool operator()(const KeyRef& a, const KeyRef& b) const { return a.hash == b.hash && Eq{}(*a.key, *b.key); }
  };
  static KeyRef RefOf(const K& key) { return KeyRef{&key, Hash{}(key)}; }

  void Reindex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
      index_.emplace(RefOf(KeyOf{}(*entry)), entry);
    }
  }

  std::list<Entry> entries_;
  std::unordered_map<KeyRef, iterator, RefHash, RefEq> index_;
};

template <class K, class V>
struct PairKey {
  const K& operator()(const std::pair<const K, V>& entry) const { return entry.first; }
};

template <class K>
struct SelfKey {
  const K& operator()(const K& entry) const { return entry; }
};

}  // namespace detail

/// A hash map that iterates in insertion order. Replacing the value of a key keeps its place.
/// Iterators and references stay valid across insertions and across erasure of other entries.
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap : public detail::OrderedTable<K, std::pair<const K, V>, detail::PairKey<K, V>, Hash, Eq> {
  using Base = detail::OrderedTable<K, std::pair<const K, V>, detail::PairKey<K, V>, Hash, Eq>;

 public:
  using mapped_type = V;
  using typename Base::const_iterator;
  using typename Base::iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<const K, V>> entries) {
    for (const auto& entry : entries) insert_or_assign(entry.first, entry.second);
  }

  /// The value of `key`. Throws KeyNotFoundError when it is absent.
  V& at(const K& key) {
    auto found = this->find(key);
    if (found == this->end()) throw KeyNotFoundError("The key is not in the map.");
    return found->second;
  }
  const V& at(const K& key) const {
    auto found = this->find(key);
    if (found == this->end()) throw KeyNotFoundError("The key is not in the map.");
    return found->second;
  }

  /// The value of `key`, added at the end with a default value when absent.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  /// Adds `key` with a value made from `args` at the end, unless it is present; the flag tells
  /// whether it was added. A present entry is left as it is.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    return this->EmplaceNew(key, std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<Args>(args)...));
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    return this->EmplaceNew(key, std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                            std::forward_as_tuple(std::forward<Args>(args)...));
  }

  /// Sets the value of `key`, in place when present, else at the end; the flag tells whether it was added.
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    if (auto found = this->find(key); found != this->end()) {
      found->second = std::forward<M>(value);
      return {found, false};
    }
    return try_emplace(key, std::forward<M>(value));
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(K&& key, M&& value) {
    if (auto found = this->find(key); found != this->end()) {
      found->second = std::forward<M>(value);
      return {found, false};
    }
    return try_emplace(std::move(key), std::forward<M>(value));
  }
};

/// A hash set that iterates in insertion order, with the iterator guarantees of OrderedMap.
template <class K, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedSet : public detail::OrderedTable<K, K, detail::SelfKey<K>, Hash, Eq> {
  using Base = detail::OrderedTable<K, K, detail::SelfKey<K>, Hash, Eq>;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> keys) {
    for (const auto& key : keys) insert(key);
  }

  /// Adds `key` at the end unless present; the flag tells whether it was added.
  std::pair<iterator, bool> insert(const K& key) { return this->EmplaceNew(key, key); }
  std::pair<iterator, bool> insert(K&& key) { return this->EmplaceNew(key, std::move(key)); }
};

/// A hash table of values that carry their own key, read by `KeyOf` (a function object returning
/// a reference to the key inside the value), iterating in insertion order with the iterator
/// guarantees of OrderedMap. It stores each key once, inside its value.
template <class K, class V, class KeyOf, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedIndex : public detail::OrderedTable<K, V, KeyOf, Hash, Eq> {
  using Base = detail::OrderedTable<K, V, KeyOf, Hash, Eq>;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  /// Adds `value` at the end unless a value with its key is present, which is left as it is and
  /// `value` untouched; the flag tells whether it was added.
  std::pair<iterator, bool> insert(V&& value) { return this->EmplaceNew(KeyOf{}(value), std::move(value)); }
  std::pair<iterator, bool> insert(const V& value) { return this->EmplaceNew(KeyOf{}(value), value); }
};

}  // namespace hull
