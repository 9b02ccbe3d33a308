#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "hull/base/error/Error.h"
#include "hull/base/memory/LargeBlock.h"

namespace hull {

namespace detail {

// Folds the 128-bit product of `a` and `b` into 64 bits.
inline std::uint64_t MultiplyFold(std::uint64_t a, std::uint64_t b) noexcept {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t LoadWord(const char* at) noexcept {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

/// A hash of text for the tables, 16 bytes a step: each step folds the product of two words mixed
/// with the state into the state. Texts of a few dozen bytes, such as asset paths, take a handful
/// of products, where std::hash takes about three times as long.
inline std::uint64_t HashText(std::string_view text) noexcept {
  constexpr std::uint64_t kOdd1 = 0x9E3779B97F4A7C15ull, kOdd2 = 0xD6E8FEB86659FD93ull, kOdd3 = 0xC2B2AE3D27D4EB4Full;
  const char* at = text.data();
  std::size_t left = text.size();
  std::uint64_t state = kOdd1 ^ (left * kOdd2);
  std::uint64_t a = 0, b = 0;
  if (left > 16) {
    do {
      state ^= MultiplyFold(LoadWord(at) ^ kOdd2, LoadWord(at + 8) ^ state);
      at += 16;
      left -= 16;
    } while (left > 16);
    // The last 16 bytes, overlapping those before.
    a = LoadWord(at + left - 16);
    b = LoadWord(at + left - 8);
  } else if (left >= 8) {
    a = LoadWord(at);
    b = LoadWord(at + left - 8);
  } else if (left >= 4) {
    std::uint32_t low, high;
    std::memcpy(&low, at, 4);
    std::memcpy(&high, at + left - 4, 4);
    a = low;
    b = high;
  } else if (left > 0) {
    a = (std::uint64_t{static_cast<unsigned char>(at[0])} << 16) |
        (std::uint64_t{static_cast<unsigned char>(at[left / 2])} << 8) | static_cast<unsigned char>(at[left - 1]);
  }
  state ^= MultiplyFold(a ^ kOdd3, b ^ state);
  return MultiplyFold(state ^ kOdd1, text.size() ^ kOdd3);
}

/// The hash of the ordered tables when none is given: std::hash, except that text keys have a
/// faster hash of their own, and can also be looked up by a view without making a string.
template <class K>
struct DefaultHash : std::hash<K> {};
template <>
struct DefaultHash<std::string> {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return static_cast<std::size_t>(HashText(text)); }
};
template <>
struct DefaultHash<std::string_view> : DefaultHash<std::string> {};
template <class K>
struct DefaultEq : std::equal_to<K> {};
template <>
struct DefaultEq<std::string> {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};

// The key a lookup searches with: a key of another type becomes a K once, unless the hash and the
// equality both take it as it is.
template <class K, class Hash, class Eq, class Q>
decltype(auto) LookupKey(const Q& key) {
  constexpr bool transparent = requires {
    typename Hash::is_transparent;
    typename Eq::is_transparent;
  };
  if constexpr (transparent || std::is_same_v<Q, K>) {
    return (key);
  } else {
    return K(key);
  }
}

/// Hash table whose entries keep the order they were first inserted in.
///
/// Entries live in nodes carved from a few large blocks, never moved, and are chained in order; an
/// open-addressed index of (hash, node) pairs beside them finds a key with one hash and, mostly,
/// one key comparison. A key is stored once, in its entry, and each key's hash is kept in its index
/// slot so that neither a lookup nor a growth of the index hashes a stored key again. Erased nodes
/// are reused; the blocks are freed only with the table, in as many steps as there are blocks.
template <class K, class Entry, class KeyOf, class Hash, class Eq>
class OrderedTable {
  struct Link {
    Link* prev;
    Link* next;
  };
  struct Node : Link {
    Entry entry;
  };

  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Entry*, Entry*>;
    using reference = std::conditional_t<Const, const Entry&, Entry&>;

    Iterator() = default;
    template <bool C = Const, class = std::enable_if_t<C>>
    Iterator(const Iterator<false>& other) : link_(other.link_) {}

    reference operator*() const { return static_cast<Node*>(link_)->entry; }
    pointer operator->() const { return &static_cast<Node*>(link_)->entry; }
    Iterator& operator++() {
      link_ = link_->next;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      link_ = link_->next;
      return old;
    }
    Iterator& operator--() {
      link_ = link_->prev;
      return *this;
    }
    Iterator operator--(int) {
      Iterator old = *this;
      link_ = link_->prev;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.link_ == b.link_; }

   private:
    friend class OrderedTable;
    friend class Iterator<!Const>;
    explicit Iterator(Link* link) : link_(link) {}
    Link* link_ = nullptr;
  };

 public:
  using key_type = K;
  using value_type = Entry;
  using size_type = std::size_t;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  OrderedTable() noexcept { head_.prev = head_.next = &head_; }
  OrderedTable(const OrderedTable& other) : OrderedTable() {
    reserve(other.size_);
    for (const Entry& entry : other) Append(Hashed(KeyOf{}(entry)), entry);
  }
  OrderedTable(OrderedTable&& other) noexcept : OrderedTable() { Steal(other); }
  OrderedTable& operator=(const OrderedTable& other) {
    if (this != &other) {
      OrderedTable copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedTable& operator=(OrderedTable&& other) noexcept {
    if (this != &other) {
      Release();
      Steal(other);
    }
    return *this;
  }
  ~OrderedTable() { Release(); }

  void swap(OrderedTable& other) noexcept {
    OrderedTable held(std::move(other));
    other.Steal(*this);
    Steal(held);
  }

  iterator begin() noexcept { return iterator(head_.next); }
  iterator end() noexcept { return iterator(&head_); }
  const_iterator begin() const noexcept { return const_iterator(head_.next); }
  const_iterator end() const noexcept { return const_iterator(const_cast<Link*>(&head_)); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  /// Makes room for `count` entries, so that adding them neither grows the index nor takes more
  /// than one more block.
  void reserve(size_type count) {
    GrowIndexFor(count);
    if (count > capacity_) AddBlock(count - capacity_);
  }

  /// Also takes any key that `Hash` and `Eq` accept when both are transparent.
  template <class Q = K>
  iterator find(const Q& key) {
    return iterator(FindLink(AsKey(key)));
  }
  template <class Q = K>
  const_iterator find(const Q& key) const {
    return const_iterator(FindLink(AsKey(key)));
  }
  template <class Q = K>
  bool contains(const Q& key) const {
    return FindLink(AsKey(key)) != &head_;
  }

  /// The hash under which `key` is filed. The index slot where its search starts is fetched into
  /// the cache meanwhile, so that a caller with other work to do before it inserts `key` (passing
  /// this hash) doesn't wait for the memory then.
  template <class Q = K>
  std::size_t HashFor(const Q& key) const {
    const std::size_t hash = Hashed(AsKey(key));
    if (slots_ != nullptr) __builtin_prefetch(&slots_[hash & mask_]);
    return hash;
  }

  /// Removes the entry of `key`, if any; returns how many were removed (0 or 1).
  size_type erase(const K& key) {
    if (slots_ == nullptr) return 0;
    const std::size_t hash = Hashed(key);
    const std::size_t at = FindSlot(key, hash);
    if (slots_[at].node == nullptr) return 0;
    Unlink(at);
    return 1;
  }
  /// Removes the entry at `position`, which must be valid and not end(); returns the next one.
  iterator erase(const_iterator position) {
    Node* node = static_cast<Node*>(position.link_);
    Link* next = node->next;
    const K& key = KeyOf{}(node->entry);
    Unlink(FindSlot(key, Hashed(key)));
    return iterator(next);
  }
  /// Empties the table; it keeps its blocks and index for the entries that come next.
  void clear() noexcept {
    DestroyEntries();
    if (slots_ != nullptr) std::fill(slots_, slots_ + mask_ + 1, Slot{});
    free_ = nullptr;
    if (blocks_ == nullptr) return;
    // Keeps the newest block, the largest, whose nodes are taken first.
    FreeBlocks(blocks_->next);
    blocks_->next = nullptr;
    blocks_->used = 0;
    capacity_ = blocks_->count;
  }

  friend bool operator==(const OrderedTable& a, const OrderedTable& b) {
    return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
  }

 protected:
  /// Adds an entry made from `args` at the end unless `key` is present, when nothing is made.
  template <class... Args>
  std::pair<iterator, bool> EmplaceNew(const K& key, Args&&... args) {
    return EmplaceHashed(key, Hashed(key), std::forward<Args>(args)...);
  }
  /// EmplaceNew with the hash that HashFor gave for `key`.
  template <class... Args>
  std::pair<iterator, bool> EmplaceHashed(const K& key, std::size_t hash, Args&&... args) {
    if (slots_ != nullptr) {
      const std::size_t at = FindSlot(key, hash);
      if (slots_[at].node != nullptr) return {iterator(slots_[at].node), false};
    }
    return {iterator(Append(hash, std::forward<Args>(args)...)), true};
  }

 private:
  struct Slot {
    std::size_t hash = 0;
    Node* node = nullptr;
  };
  struct Block {
    Block* next;
    std::size_t count;
    std::size_t used;
    Node* nodes() { return reinterpret_cast<Node*>(reinterpret_cast<std::byte*>(this) + Offset()); }
    static constexpr std::size_t Offset() {
      return (sizeof(Block) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    }
  };
  static constexpr std::size_t kBlockAlign = alignof(Node) > alignof(Block) ? alignof(Node) : alignof(Block);
  static constexpr std::size_t kLargestBlock = 1 << 14;

  template <class Q>
  static decltype(auto) AsKey(const Q& key) {
    return LookupKey<K, Hash, Eq>(key);
  }

  // Spreads the caller's hash over all bits, so that keys whose hashes differ only in high bits, or
  // identity hashes of patterned integers, don't crowd into a few slots.
  template <class Q>
  static std::size_t Hashed(const Q& key) {
    const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed ^ (mixed >> 32));
  }

  template <class Q>
  std::size_t FindSlot(const Q& key, std::size_t hash) const {
    std::size_t at = hash & mask_;
    while (slots_[at].node != nullptr) {
      if (slots_[at].hash == hash && Eq{}(KeyOf{}(slots_[at].node->entry), key)) return at;
      at = (at + 1) & mask_;
    }
    return at;
  }
  template <class Q>
  Link* FindLink(const Q& key) const {
    Link* none = const_cast<Link*>(&head_);
    if (slots_ == nullptr) return none;
    Node* node = slots_[FindSlot(key, Hashed(key))].node;
    return node != nullptr ? node : none;
  }

  // The index stays at most seven-eighths full.
  void GrowIndexFor(std::size_t count) {
    std::size_t wanted = slots_ != nullptr ? mask_ + 1 : 0;
    if (count * 8 < wanted * 7) return;
    if (wanted == 0) wanted = 8;
    while (count * 8 >= wanted * 7) wanted *= 2;
    Slot* slots = static_cast<Slot*>(AllocateLargeBlock(wanted * sizeof(Slot), alignof(Slot)));
    PrepareForWriting(slots, wanted * sizeof(Slot));
    std::uninitialized_fill_n(slots, wanted, Slot{});
    const std::size_t mask = wanted - 1;
    for (std::size_t i = 0; slots_ != nullptr && i <= mask_; ++i) {
      if (slots_[i].node == nullptr) continue;
      std::size_t at = slots_[i].hash & mask;
      while (slots[at].node != nullptr) at = (at + 1) & mask;
      slots[at] = slots_[i];
    }
    FreeSlots();
    slots_ = slots;
    mask_ = mask;
  }

  // A block asked for as whole large pages fills them with nodes; it is allocated, and freed, at
  // the size of those pages, which its node count alone may fall a node short of.
  static std::size_t BlockBytes(std::size_t count) { return FilledBlockSize(Block::Offset() + count * sizeof(Node)); }

  void AddBlock(std::size_t count) {
    const std::size_t bytes = BlockBytes(count);
    count = (bytes - Block::Offset()) / sizeof(Node);
    void* memory = AllocateLargeBlock(bytes, kBlockAlign);
    Block* block = static_cast<Block*>(memory);
    block->count = count;
    block->used = 0;
    // The unused nodes of the block before are given up: nodes are taken from the newest only.
    if (blocks_ != nullptr) capacity_ -= blocks_->count - blocks_->used;
    // The newest block goes first, where the next nodes are taken from.
    block->next = blocks_;
    blocks_ = block;
    capacity_ += count;
  }

  // Memory for one node: an erased one, else the next unused one of the newest block.
  Node* TakeNode() {
    if (free_ != nullptr) return free_;
    if (blocks_ == nullptr || blocks_->used == blocks_->count) {
      AddBlock(std::min<std::size_t>(kLargestBlock, std::max<std::size_t>(4, capacity_)));
    }
    return blocks_->nodes() + blocks_->used;
  }

  template <class... Args>
  Node* Append(std::size_t hash, Args&&... args) {
    GrowIndexFor(size_ + 1);
    Node* node = TakeNode();
    ::new (static_cast<void*>(&node->entry)) Entry(std::forward<Args>(args)...);
    if (node == free_) {
      free_ = static_cast<Node*>(free_->next);
    } else {
      ++blocks_->used;
    }
    node->prev = head_.prev;
    node->next = &head_;
    head_.prev->next = node;
    head_.prev = node;
    std::size_t at = hash & mask_;
    while (slots_[at].node != nullptr) at = (at + 1) & mask_;
    slots_[at] = Slot{hash, node};
    ++size_;
    return node;
  }

  // Takes the entry of the slot `at` out of the index, the order and its node.
  void Unlink(std::size_t at) {
    Node* node = slots_[at].node;
    // Moves later slots of the same run back, so that no lookup stops short at the hole.
    std::size_t hole = at;
    for (std::size_t next = (at + 1) & mask_; slots_[next].node != nullptr; next = (next + 1) & mask_) {
      const std::size_t home = slots_[next].hash & mask_;
      if (((next - home) & mask_) >= ((next - hole) & mask_)) {
        slots_[hole] = slots_[next];
        hole = next;
      }
    }
    slots_[hole] = Slot{};
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->entry.~Entry();
    node->next = free_;
    free_ = node;
    --size_;
  }

  void DestroyEntries() noexcept {
    if constexpr (!std::is_trivially_destructible_v<Entry>) {
      for (Link* link = head_.next; link != &head_;) {
        Link* next = link->next;
        static_cast<Node*>(link)->entry.~Entry();
        link = next;
      }
    }
    head_.prev = head_.next = &head_;
    size_ = 0;
  }

  static void FreeBlocks(Block* block) noexcept {
    while (block != nullptr) {
      Block* next = block->next;
      FreeLargeBlock(block, BlockBytes(block->count), kBlockAlign);
      block = next;
    }
  }

  void FreeSlots() noexcept {
    if (slots_ != nullptr) FreeLargeBlock(slots_, (mask_ + 1) * sizeof(Slot), alignof(Slot));
  }

  void Release() noexcept {
    DestroyEntries();
    FreeBlocks(blocks_);
    FreeSlots();
    blocks_ = nullptr;
    free_ = nullptr;
    slots_ = nullptr;
    mask_ = 0;
    capacity_ = 0;
  }

  // Takes over everything of `other`, which is left empty; this table must hold nothing.
  void Steal(OrderedTable& other) noexcept {
    if (other.size_ > 0) {
      head_.next = other.head_.next;
      head_.prev = other.head_.prev;
      head_.next->prev = &head_;
      head_.prev->next = &head_;
    } else {
      head_.prev = head_.next = &head_;
    }
    size_ = std::exchange(other.size_, 0);
    slots_ = std::exchange(other.slots_, nullptr);
    mask_ = std::exchange(other.mask_, 0);
    blocks_ = std::exchange(other.blocks_, nullptr);
    free_ = std::exchange(other.free_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
    other.head_.prev = other.head_.next = &other.head_;
  }

  Link head_;
  std::size_t size_ = 0;
  Slot* slots_ = nullptr;
  std::size_t mask_ = 0;
  Block* blocks_ = nullptr;
  Node* free_ = nullptr;
  std::size_t capacity_ = 0;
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
template <class K, class V, class Hash = detail::DefaultHash<K>, class Eq = detail::DefaultEq<K>>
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
template <class K, class Hash = detail::DefaultHash<K>, class Eq = detail::DefaultEq<K>>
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
/// the key, or a view of it, from inside the value), in insertion order. It stores each key once,
/// inside its value, and values are only ever added: they lie one after another in a few blocks,
/// each twice the one before, and never move, so references, pointers and iterators stay valid
/// until clear or the table goes, and iterating walks the blocks in order. An open-addressed index
/// of 8-byte slots (32 bits of the key's hash and the value's number), at most seven-eighths
/// full, finds a key with one hash and mostly one comparison. At most 2^32 - 2 values.
template <class K, class V, class KeyOf, class Hash = detail::DefaultHash<K>, class Eq = detail::DefaultEq<K>>
class OrderedIndex {
  template <bool Const>
  class Iterator {
   public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = V;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const V*, V*>;
    using reference = std::conditional_t<Const, const V&, V&>;

    Iterator() = default;
    template <bool C = Const, class = std::enable_if_t<C>>
    Iterator(const Iterator<false>& other) : table_(other.table_), number_(other.number_) {}

    reference operator*() const { return table_->At(number_); }
    pointer operator->() const { return &table_->At(number_); }
    Iterator& operator++() {
      ++number_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++number_;
      return old;
    }
    Iterator& operator--() {
      --number_;
      return *this;
    }
    Iterator operator--(int) {
      Iterator old = *this;
      --number_;
      return old;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) {
      return a.table_ == b.table_ && a.number_ == b.number_;
    }

   private:
    friend class OrderedIndex;
    friend class Iterator<!Const>;
    Iterator(const OrderedIndex* table, std::size_t number) : table_(table), number_(number) {}
    const OrderedIndex* table_ = nullptr;
    std::size_t number_ = 0;
  };

 public:
  using key_type = K;
  using value_type = V;
  using size_type = std::size_t;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;

  OrderedIndex() noexcept = default;
  OrderedIndex(const OrderedIndex& other) {
    reserve(other.size_);
    for (const V& value : other) Append(Hashed(KeyOf{}(value)), value);
  }
  OrderedIndex(OrderedIndex&& other) noexcept { Steal(other); }
  OrderedIndex& operator=(const OrderedIndex& other) {
    if (this != &other) {
      OrderedIndex copy(other);
      swap(copy);
    }
    return *this;
  }
  OrderedIndex& operator=(OrderedIndex&& other) noexcept {
    if (this != &other) {
      Release();
      Steal(other);
    }
    return *this;
  }
  ~OrderedIndex() { Release(); }

  void swap(OrderedIndex& other) noexcept {
    OrderedIndex held(std::move(other));
    other.Steal(*this);
    Steal(held);
  }

  iterator begin() noexcept { return iterator(this, 0); }
  iterator end() noexcept { return iterator(this, size_); }
  const_iterator begin() const noexcept { return const_iterator(this, 0); }
  const_iterator end() const noexcept { return const_iterator(this, size_); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  /// Makes room for `count` values, so that adding them neither grows the index nor, on an empty
  /// table, takes more than one block.
  void reserve(size_type count) {
    if (count > kMostValues) throw OverflowError("An ordered index holds at most 2^32 - 2 values.");
    GrowIndexFor(count);
    if (blockCount_ == 0) firstShift_ = ShiftFor(count);
    while (capacity_ < count) AddBlock();
  }

  /// Also takes any key that `Hash` and `Eq` accept when both are transparent.
  template <class Q = K>
  iterator find(const Q& key) {
    return iterator(this, FindNumber(AsKey(key)));
  }
  template <class Q = K>
  const_iterator find(const Q& key) const {
    return const_iterator(this, FindNumber(AsKey(key)));
  }
  template <class Q = K>
  bool contains(const Q& key) const {
    return FindNumber(AsKey(key)) != size_;
  }

  /// The hash under which `key` is filed. The index slot where its search starts is fetched into
  /// the cache meanwhile, so that a caller with other work to do before it inserts `key` (passing
  /// this hash) doesn't wait for the memory then.
  template <class Q = K>
  std::size_t HashFor(const Q& key) const {
    const std::uint32_t hash = Hashed(AsKey(key));
    if (slots_ != nullptr) __builtin_prefetch(&slots_[hash & mask_]);
    return hash;
  }

  /// Adds `value` at the end unless a value with its key is present, which is left as it is and
  /// `value` untouched; the flag tells whether it was added.
  std::pair<iterator, bool> insert(V&& value) {
    const auto& key = KeyOf{}(value);
    return Emplace(key, Hashed(key), std::move(value));
  }
  std::pair<iterator, bool> insert(const V& value) {
    const auto& key = KeyOf{}(value);
    return Emplace(key, Hashed(key), value);
  }
  /// insert with the hash that HashFor gave for the key of `value`.
  std::pair<iterator, bool> insert(V&& value, std::size_t hash) {
    return Emplace(KeyOf{}(value), static_cast<std::uint32_t>(hash), std::move(value));
  }

  /// Empties the table; it keeps its blocks and index for the values that come next.
  void clear() noexcept {
    DestroyValues();
    if (slots_ != nullptr) std::fill(slots_, slots_ + mask_ + 1, Slot{});
  }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = 0;  // the value's number + 1; 0 for an empty slot
  };
  static constexpr size_type kMostValues = 0xFFFFFFFEu;
  static constexpr std::size_t kMostBlocks = 40;
  static constexpr unsigned kLeastShift = 3;
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  template <class Q>
  static decltype(auto) AsKey(const Q& key) {
    return detail::LookupKey<K, Hash, Eq>(key);
  }

  // The high half of the caller's hash spread over 64 bits; the index places a key by its low bits.
  template <class Q>
  static std::uint32_t Hashed(const Q& key) {
    const std::uint64_t mixed = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> 32);
  }

  // Block k holds (1 << firstShift_) << k values: the value of number n is found by shifts.
  V& At(size_type number) const {
    const size_type run = (number >> firstShift_) + 1;
    const auto block = static_cast<unsigned>(std::bit_width(run) - 1);
    return blocks_[block][number - (((size_type{1} << block) - 1) << firstShift_)];
  }
  static unsigned ShiftFor(size_type count) {
    return std::max(kLeastShift, static_cast<unsigned>(std::bit_width(count > 1 ? count - 1 : 1)));
  }
  size_type BlockCount(std::size_t block) const { return (size_type{1} << firstShift_) << block; }
  static std::size_t BlockBytes(size_type count) { return FilledBlockSize(count * sizeof(V)); }

  void AddBlock() {
    if (blockCount_ == kMostBlocks) throw OverflowError("An ordered index holds at most 2^32 - 2 values.");
    const size_type count = BlockCount(blockCount_);
    blocks_[blockCount_] = static_cast<V*>(AllocateLargeBlock(BlockBytes(count), alignof(V)));
    ++blockCount_;
    capacity_ += count;
  }

  template <class Q>
  std::size_t FindSlot(const Q& key, std::uint32_t hash) const {
    std::size_t at = hash & mask_;
    while (slots_[at].number != 0) {
      if (slots_[at].hash == hash && Eq{}(KeyOf{}(At(slots_[at].number - 1)), key)) return at;
      at = (at + 1) & mask_;
    }
    return at;
  }
  template <class Q>
  size_type FindNumber(const Q& key) const {
    if (slots_ == nullptr) return size_;
    const Slot& slot = slots_[FindSlot(key, Hashed(key))];
    return slot.number != 0 ? slot.number - 1 : size_;
  }

  // Keeps the index at most seven-eighths full, as the other tables do; true when it was made anew.
  bool GrowIndexFor(size_type count) {
    std::size_t wanted = slots_ != nullptr ? mask_ + 1 : 0;
    if (count * 8 <= wanted * 7) return false;
    if (wanted == 0) wanted = 8;
    while (count * 8 > wanted * 7) wanted *= 2;
    Slot* slots = static_cast<Slot*>(AllocateLargeBlock(wanted * sizeof(Slot), alignof(Slot)));
    PrepareForWriting(slots, wanted * sizeof(Slot));
    std::uninitialized_fill_n(slots, wanted, Slot{});
    const std::size_t mask = wanted - 1;
    for (std::size_t i = 0; slots_ != nullptr && i <= mask_; ++i) {
      if (slots_[i].number == 0) continue;
      std::size_t at = slots_[i].hash & mask;
      while (slots[at].number != 0) at = (at + 1) & mask;
      slots[at] = slots_[i];
    }
    FreeSlots();
    slots_ = slots;
    mask_ = mask;
    return true;
  }

  template <class Q, class Arg>
  std::pair<iterator, bool> Emplace(const Q& key, std::uint32_t hash, Arg&& value) {
    if (slots_ == nullptr) return {iterator(this, Append(hash, std::forward<Arg>(value))), true};
    const std::size_t at = FindSlot(key, hash);
    if (slots_[at].number != 0) return {iterator(this, slots_[at].number - 1), false};
    // The key is not read again: the new value may have taken it over.
    return {iterator(this, Append(hash, std::forward<Arg>(value), at)), true};
  }

  // Adds a value whose key is absent; `at` is the empty slot where a search for the key ended, if
  // there was one. Gives the value's number.
  template <class Arg>
  size_type Append(std::uint32_t hash, Arg&& value, std::size_t at = kNoSlot) {
    if (size_ == kMostValues) throw OverflowError("An ordered index holds at most 2^32 - 2 values.");
    if (GrowIndexFor(size_ + 1)) at = kNoSlot;
    if (size_ == capacity_) AddBlock();
    ::new (static_cast<void*>(&At(size_))) V(std::forward<Arg>(value));
    if (at == kNoSlot) {
      at = hash & mask_;
      while (slots_[at].number != 0) at = (at + 1) & mask_;
    }
    slots_[at] = Slot{hash, static_cast<std::uint32_t>(size_ + 1)};
    return size_++;
  }

  void DestroyValues() noexcept {
    if constexpr (!std::is_trivially_destructible_v<V>) {
      size_type left = size_;
      for (std::size_t block = 0; left > 0; ++block) {
        const size_type count = std::min(left, BlockCount(block));
        for (V *value = blocks_[block], *last = value + count; value != last; ++value) value->~V();
        left -= count;
      }
    }
    size_ = 0;
  }

  void FreeSlots() noexcept {
    if (slots_ != nullptr) FreeLargeBlock(slots_, (mask_ + 1) * sizeof(Slot), alignof(Slot));
  }

  void Release() noexcept {
    DestroyValues();
    for (std::size_t block = 0; block < blockCount_; ++block) {
      FreeLargeBlock(blocks_[block], BlockBytes(BlockCount(block)), alignof(V));
    }
    FreeSlots();
    blockCount_ = 0;
    capacity_ = 0;
    slots_ = nullptr;
    mask_ = 0;
  }

  // Takes over everything of `other`, which is left empty; this table must hold nothing.
  void Steal(OrderedIndex& other) noexcept {
    std::copy(other.blocks_, other.blocks_ + other.blockCount_, blocks_);
    blockCount_ = std::exchange(other.blockCount_, 0);
    firstShift_ = other.firstShift_;
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    slots_ = std::exchange(other.slots_, nullptr);
    mask_ = std::exchange(other.mask_, 0);
  }

  V* blocks_[kMostBlocks] = {};
  std::size_t blockCount_ = 0;
  unsigned firstShift_ = kLeastShift;
  size_type size_ = 0;
  size_type capacity_ = 0;
  Slot* slots_ = nullptr;
  std::size_t mask_ = 0;
};

}  // namespace hull
