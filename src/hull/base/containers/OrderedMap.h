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
/// of products.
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

/// The open-addressed index under both ordered tables: slots of (hash word, reference to an entry),
/// searched by linear probing. Its one invariant: every entry's slot is reached from its home slot
/// (its hash masked to the slot count) through occupied slots only. The index is kept at most
/// seven-eighths full, so that every search meets an empty slot soon. `Ref{}` marks an empty slot.
template <class Word, class Ref>
class ProbingIndex {
 public:
  /// What Find gives while the index has no slots.
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  ProbingIndex() noexcept = default;
  ProbingIndex(const ProbingIndex&) = delete;
  ProbingIndex& operator=(const ProbingIndex&) = delete;
  ~ProbingIndex() { FreeLargeBlock(memory_); }

  void swap(ProbingIndex& other) noexcept {
    std::swap(memory_, other.memory_);
    std::swap(mask_, other.mask_);
  }

  /// The word under which a key of the caller's `hash` is filed. The hash is spread over all bits
  /// first, so that hashes that differ only in high bits, or identity hashes of patterned integers,
  /// don't crowd into a few slots.
  static Word Mix(std::size_t hash) noexcept {
    const std::uint64_t mixed = static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull;
    return static_cast<Word>(mixed ^ (mixed >> 32));
  }

  /// The slot of the entry filed under `hash` for which `matches(ref)` holds, else the empty slot
  /// where the search ended, or kNoSlot.
  template <class Matches>
  std::size_t Find(Word hash, Matches&& matches) const {
    const Slot* slots = Slots();
    if (slots == nullptr) return kNoSlot;
    std::size_t at = hash & mask_;
    while (slots[at].ref != Ref{}) {
      if (slots[at].hash == hash && matches(slots[at].ref)) return at;
      at = (at + 1) & mask_;
    }
    return at;
  }
  /// The entry of a slot that Find gave; Ref{} for none.
  Ref At(std::size_t at) const noexcept { return at == kNoSlot ? Ref{} : Slots()[at].ref; }

  /// Fetches the home slot of `hash` into the cache.
  void Prefetch(Word hash) const noexcept {
    if (Slots() != nullptr) __builtin_prefetch(&Slots()[hash & mask_]);
  }

  /// Makes room for `count` entries. True when the slots were made anew: a slot from Find is then
  /// out of date.
  bool Reserve(std::size_t count) {
    std::size_t wanted = Slots() != nullptr ? mask_ + 1 : 0;
    if (count * 8 <= wanted * 7) return false;
    if (wanted == 0) wanted = 8;
    while (count * 8 > wanted * 7) wanted *= 2;
    const LargeBlock memory = AllocateLargeBlock(wanted * sizeof(Slot), alignof(Slot), BlockUse::Partial);
    auto* slots = static_cast<Slot*>(memory.data);
    PrepareForWriting(slots, wanted * sizeof(Slot));
    std::uninitialized_fill_n(slots, wanted, Slot{});
    const std::size_t mask = wanted - 1;
    if (const Slot* old = Slots(); old != nullptr) {
      for (std::size_t i = 0; i <= mask_; ++i) {
        if (old[i].ref == Ref{}) continue;
        std::size_t at = old[i].hash & mask;
        while (slots[at].ref != Ref{}) at = (at + 1) & mask;
        slots[at] = old[i];
      }
    }
    FreeLargeBlock(memory_);
    memory_ = memory;
    mask_ = mask;
    return true;
  }

  /// Files `ref`, not yet in the index, under `hash`. `at` is the empty slot where Find ended for
  /// its key, if still current. The index must have room for it (Reserve).
  void Insert(Word hash, Ref ref, std::size_t at = kNoSlot) noexcept {
    Slot* slots = Slots();
    if (at == kNoSlot) {
      at = hash & mask_;
      while (slots[at].ref != Ref{}) at = (at + 1) & mask_;
    }
    slots[at] = Slot{hash, ref};
  }

  /// Empties the occupied slot `at`. Later slots of its run move back into the hole wherever that
  /// keeps them reachable, so that no search stops short at it.
  void Erase(std::size_t at) noexcept {
    Slot* slots = Slots();
    std::size_t hole = at;
    for (std::size_t next = (at + 1) & mask_; slots[next].ref != Ref{}; next = (next + 1) & mask_) {
      const std::size_t home = slots[next].hash & mask_;
      if (((next - home) & mask_) >= ((next - hole) & mask_)) {
        slots[hole] = slots[next];
        hole = next;
      }
    }
    slots[hole] = Slot{};
  }

  /// Empties every slot; the slots stay for the entries that come next.
  void Clear() noexcept {
    if (Slot* slots = Slots(); slots != nullptr) std::fill(slots, slots + mask_ + 1, Slot{});
  }

 private:
  struct Slot {
    Word hash = 0;
    Ref ref{};
  };
  Slot* Slots() const noexcept { return static_cast<Slot*>(memory_.data); }

  LargeBlock memory_;
  std::size_t mask_ = 0;
};

/// Entries in nodes carved from a few large blocks, never moved, and chained in order. Erased nodes
/// are reused; the blocks are freed only with the store, in as many steps as there are blocks.
template <class Entry>
class NodeStore {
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
    friend class NodeStore;
    friend class Iterator<!Const>;
    explicit Iterator(Link* link) : link_(link) {}
    Link* link_ = nullptr;
  };

 public:
  using value_type = Entry;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  using Ref = Node*;
  using Word = std::size_t;

  NodeStore() noexcept { head_.prev = head_.next = &head_; }
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;
  ~NodeStore() {
    DestroyEntries();
    FreeBlocks(blocks_);
  }

  void swap(NodeStore& other) noexcept {
    auto mine = Members();
    auto theirs = other.Members();
    mine.swap(theirs);
    Rehome();
    other.Rehome();
  }

  iterator begin() noexcept { return iterator(head_.next); }
  iterator end() noexcept { return iterator(&head_); }
  const_iterator begin() const noexcept { return const_iterator(head_.next); }
  const_iterator end() const noexcept { return const_iterator(const_cast<Link*>(&head_)); }
  std::size_t size() const noexcept { return size_; }

  Entry& Value(Ref ref) const noexcept { return ref->entry; }
  iterator IteratorOf(Ref ref) noexcept { return iterator(ref != nullptr ? ref : &head_); }
  const_iterator IteratorOf(Ref ref) const noexcept {
    return const_iterator(ref != nullptr ? ref : const_cast<Link*>(&head_));
  }
  static Ref RefOf(const_iterator position) noexcept { return static_cast<Node*>(position.link_); }

  /// Room for `count` entries in all, in at most one more block.
  void Reserve(std::size_t count) {
    if (count > capacity_) AddBlock(count - capacity_);
  }

  /// Makes an entry from `args` at the end.
  template <class... Args>
  Ref Add(Args&&... args) {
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
    ++size_;
    return node;
  }

  /// Takes the entry of `node` out of the order and frees its node for reuse.
  void Remove(Ref node) noexcept {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    node->entry.~Entry();
    node->next = free_;
    free_ = node;
    --size_;
  }

  /// Destroys every entry; the newest block, the largest, stays for the entries that come next.
  void Clear() noexcept {
    DestroyEntries();
    free_ = nullptr;
    if (blocks_ == nullptr) return;
    FreeBlocks(blocks_->next);
    blocks_->next = nullptr;
    blocks_->used = 0;
    capacity_ = blocks_->count();
  }

 private:
  // A block fills whatever capacity its memory came with: nodes up to its last byte.
  struct Block {
    Block* next;
    LargeBlock memory;
    std::size_t used;
    Node* nodes() { return reinterpret_cast<Node*>(reinterpret_cast<std::byte*>(this) + Offset()); }
    std::size_t count() const { return (memory.capacity - Offset()) / sizeof(Node); }
    static constexpr std::size_t Offset() {
      return (sizeof(Block) + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    }
  };
  static constexpr std::size_t kBlockAlign = alignof(Node) > alignof(Block) ? alignof(Node) : alignof(Block);
  static constexpr std::size_t kLargestBlock = 1 << 14;

  // Every member, for swap.
  auto Members() noexcept { return std::tie(head_, size_, blocks_, free_, capacity_); }

  // After a swap of heads, points the first and last nodes at this head.
  void Rehome() noexcept {
    if (size_ == 0) {
      head_.prev = head_.next = &head_;
    } else {
      head_.next->prev = &head_;
      head_.prev->next = &head_;
    }
  }

  void AddBlock(std::size_t count) {
    const LargeBlock memory = AllocateLargeBlock(Block::Offset() + count * sizeof(Node), kBlockAlign, BlockUse::Filled);
    // The unused nodes of the block before are given up: nodes are taken from the newest only,
    // which goes first.
    if (blocks_ != nullptr) capacity_ -= blocks_->count() - blocks_->used;
    blocks_ = ::new (memory.data) Block{blocks_, memory, 0};
    capacity_ += blocks_->count();
  }

  // Memory for one node: an erased one, else the next unused one of the newest block.
  Node* TakeNode() {
    if (free_ != nullptr) return free_;
    if (blocks_ == nullptr || blocks_->used == blocks_->count()) {
      AddBlock(std::min<std::size_t>(kLargestBlock, std::max<std::size_t>(4, capacity_)));
    }
    return blocks_->nodes() + blocks_->used;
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
      const LargeBlock memory = block->memory;
      FreeLargeBlock(memory);
      block = next;
    }
  }

  Link head_;
  std::size_t size_ = 0;
  Block* blocks_ = nullptr;
  Node* free_ = nullptr;
  std::size_t capacity_ = 0;
};

/// Values only ever added, one after another in a few blocks, each twice the one before, never
/// moved: the value of number n is found by shifts. At most 2^32 - 2 values.
template <class V>
class ArrayStore {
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
    Iterator(const Iterator<false>& other) : store_(other.store_), number_(other.number_) {}

    reference operator*() const { return store_->At(number_); }
    pointer operator->() const { return &store_->At(number_); }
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
      return a.store_ == b.store_ && a.number_ == b.number_;
    }

   private:
    friend class ArrayStore;
    friend class Iterator<!Const>;
    Iterator(const ArrayStore* store, std::size_t number) : store_(store), number_(number) {}
    const ArrayStore* store_ = nullptr;
    std::size_t number_ = 0;
  };

 public:
  using value_type = V;
  using iterator = Iterator<false>;
  using const_iterator = Iterator<true>;
  /// A value's number + 1.
  using Ref = std::uint32_t;
  /// 32 bits of hash keep a slot at 8 bytes.
  using Word = std::uint32_t;

  ArrayStore() noexcept = default;
  ArrayStore(const ArrayStore&) = delete;
  ArrayStore& operator=(const ArrayStore&) = delete;
  ~ArrayStore() {
    DestroyValues();
    for (std::size_t block = 0; block < blockCount_; ++block) FreeLargeBlock(blocks_[block]);
  }

  void swap(ArrayStore& other) noexcept {
    auto mine = Members();
    auto theirs = other.Members();
    mine.swap(theirs);
  }

  iterator begin() noexcept { return iterator(this, 0); }
  iterator end() noexcept { return iterator(this, size_); }
  const_iterator begin() const noexcept { return const_iterator(this, 0); }
  const_iterator end() const noexcept { return const_iterator(this, size_); }
  std::size_t size() const noexcept { return size_; }

  V& Value(Ref ref) const noexcept { return At(ref - 1); }
  iterator IteratorOf(Ref ref) noexcept { return iterator(this, ref != 0 ? ref - 1 : size_); }
  const_iterator IteratorOf(Ref ref) const noexcept { return const_iterator(this, ref != 0 ? ref - 1 : size_); }

  /// Room for `count` values in all; on an empty store, in one block.
  void Reserve(std::size_t count) {
    if (count > kMostValues) ThrowFull();
    if (blockCount_ == 0) firstShift_ = ShiftFor(count);
    while (capacity_ < count) AddBlock();
  }

  template <class Arg>
  Ref Add(Arg&& value) {
    if (size_ == kMostValues) ThrowFull();
    if (size_ == capacity_) AddBlock();
    ::new (static_cast<void*>(&At(size_))) V(std::forward<Arg>(value));
    return static_cast<Ref>(++size_);
  }

  /// Destroys every value; the blocks stay for the values that come next.
  void Clear() noexcept { DestroyValues(); }

 private:
  static constexpr std::size_t kMostValues = 0xFFFFFFFEu;
  static constexpr std::size_t kMostBlocks = 40;
  static constexpr unsigned kLeastShift = 3;

  [[noreturn]] static void ThrowFull() { throw OverflowError("An ordered index holds at most 2^32 - 2 values."); }

  // Block k holds (1 << firstShift_) << k values.
  V& At(std::size_t number) const {
    const std::size_t run = (number >> firstShift_) + 1;
    const auto block = static_cast<unsigned>(std::bit_width(run) - 1);
    return static_cast<V*>(blocks_[block].data)[number - (((std::size_t{1} << block) - 1) << firstShift_)];
  }
  static unsigned ShiftFor(std::size_t count) {
    return std::max(kLeastShift, static_cast<unsigned>(std::bit_width(count > 1 ? count - 1 : 1)));
  }
  std::size_t BlockCount(std::size_t block) const { return (std::size_t{1} << firstShift_) << block; }

  void AddBlock() {
    if (blockCount_ == kMostBlocks) ThrowFull();
    const std::size_t count = BlockCount(blockCount_);
    blocks_[blockCount_] = AllocateLargeBlock(count * sizeof(V), alignof(V), BlockUse::Filled);
    ++blockCount_;
    capacity_ += count;
  }

  // Every member, for swap.
  auto Members() noexcept { return std::tie(blocks_, blockCount_, firstShift_, size_, capacity_); }

  void DestroyValues() noexcept {
    if constexpr (!std::is_trivially_destructible_v<V>) {
      std::size_t left = size_;
      for (std::size_t block = 0; left > 0; ++block) {
        const std::size_t count = std::min(left, BlockCount(block));
        for (V *value = static_cast<V*>(blocks_[block].data), *last = value + count; value != last; ++value) {
          value->~V();
        }
        left -= count;
      }
    }
    size_ = 0;
  }

  LargeBlock blocks_[kMostBlocks] = {};
  std::size_t blockCount_ = 0;
  unsigned firstShift_ = kLeastShift;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

/// What the ordered tables share over a store of values in order (NodeStore or ArrayStore): the
/// index that finds a key with one hash and mostly one key comparison, lookups, copies, moves and
/// swaps. A key is stored once, in its value, and each key's hash word is kept in its index slot,
/// so that neither a lookup nor a growth of the index hashes a stored key again.
template <class K, class Store, class KeyOf, class Hash, class Eq>
class OrderedStore {
  using Ref = typename Store::Ref;
  using Word = typename Store::Word;
  using Index = ProbingIndex<Word, Ref>;

 public:
  using key_type = K;
  using value_type = typename Store::value_type;
  using size_type = std::size_t;
  using iterator = typename Store::iterator;
  using const_iterator = typename Store::const_iterator;

  OrderedStore() noexcept = default;
  OrderedStore(const OrderedStore& other) {
    reserve(other.size());
    for (const value_type& value : other) {
      const auto& key = KeyOf{}(value);
      Emplace(key, Hashed(key), value);
    }
  }
  OrderedStore(OrderedStore&& other) noexcept { swap(other); }
  /// Copies and moves alike; a table moved from is left empty.
  OrderedStore& operator=(OrderedStore other) noexcept {
    swap(other);
    return *this;
  }
  ~OrderedStore() = default;

  void swap(OrderedStore& other) noexcept {
    store_.swap(other.store_);
    index_.swap(other.index_);
  }

  iterator begin() noexcept { return store_.begin(); }
  iterator end() noexcept { return store_.end(); }
  const_iterator begin() const noexcept { return store_.begin(); }
  const_iterator end() const noexcept { return store_.end(); }
  const_iterator cbegin() const noexcept { return begin(); }
  const_iterator cend() const noexcept { return end(); }

  size_type size() const noexcept { return store_.size(); }
  bool empty() const noexcept { return store_.size() == 0; }
  /// Makes room for `count` values, so that adding them neither grows the index nor takes more
  /// than one more block.
  void reserve(size_type count) {
    store_.Reserve(count);
    index_.Reserve(count);
  }

  /// Also takes any key that `Hash` and `Eq` accept when both are transparent.
  template <class Q = K>
  iterator find(const Q& key) {
    return store_.IteratorOf(FindRef(AsKey(key)));
  }
  template <class Q = K>
  const_iterator find(const Q& key) const {
    return store_.IteratorOf(FindRef(AsKey(key)));
  }
  template <class Q = K>
  bool contains(const Q& key) const {
    return FindRef(AsKey(key)) != Ref{};
  }

  /// The hash under which `key` is filed. The index slot where its search starts is fetched into
  /// the cache meanwhile, so that a caller with other work to do before it inserts `key` (passing
  /// this hash) doesn't wait for the memory then.
  template <class Q = K>
  std::size_t HashFor(const Q& key) const {
    const Word hash = Hashed(AsKey(key));
    index_.Prefetch(hash);
    return hash;
  }

  /// Removes the value of `key`, if any; returns how many were removed (0 or 1).
  size_type erase(const K& key) requires requires(Store store, Ref ref) { store.Remove(ref); }
  {
    const std::size_t at = FindSlot(key, Hashed(key));
    const Ref ref = index_.At(at);
    if (ref == Ref{}) return 0;
    index_.Erase(at);
    store_.Remove(ref);
    return 1;
  }
  /// Removes the value at `position`, which must be valid and not end(); returns the next one.
  iterator erase(const_iterator position) requires requires(Store store, Ref ref) { store.Remove(ref); }
  {
    const Ref ref = Store::RefOf(position);
    iterator next = std::next(store_.IteratorOf(ref));
    index_.Erase(index_.Find(Hashed(KeyOf{}(store_.Value(ref))), [ref](Ref other) { return other == ref; }));
    store_.Remove(ref);
    return next;
  }

  /// Empties the table; it keeps its blocks and index for the values that come next.
  void clear() noexcept {
    store_.Clear();
    index_.Clear();
  }

  friend bool operator==(const OrderedStore& a, const OrderedStore& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 protected:
  template <class Q>
  static Word Hashed(const Q& key) {
    return Index::Mix(static_cast<std::size_t>(Hash{}(key)));
  }

  /// Adds a value made from `args` at the end unless `key`, filed under `hash` (from Hashed or
  /// HashFor), is present, when nothing is made; the flag tells whether it was added.
  template <class Q, class... Args>
  std::pair<iterator, bool> Emplace(const Q& key, std::size_t hash, Args&&... args) {
    const auto word = static_cast<Word>(hash);
    std::size_t at = FindSlot(key, word);
    if (const Ref found = index_.At(at); found != Ref{}) return {store_.IteratorOf(found), false};
    // The key is not read again: the new value may have taken it over.
    if (index_.Reserve(size() + 1)) at = Index::kNoSlot;
    const Ref ref = store_.Add(std::forward<Args>(args)...);
    index_.Insert(word, ref, at);
    return {store_.IteratorOf(ref), true};
  }

 private:
  template <class Q>
  static decltype(auto) AsKey(const Q& key) {
    return LookupKey<K, Hash, Eq>(key);
  }

  template <class Q>
  std::size_t FindSlot(const Q& key, Word hash) const {
    return index_.Find(hash, [&](Ref ref) { return Eq{}(KeyOf{}(store_.Value(ref)), key); });
  }
  template <class Q>
  Ref FindRef(const Q& key) const {
    return index_.At(FindSlot(key, Hashed(key)));
  }

  Store store_;
  Index index_;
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
class OrderedMap
    : public detail::OrderedStore<K, detail::NodeStore<std::pair<const K, V>>, detail::PairKey<K, V>, Hash, Eq> {
  using Base = detail::OrderedStore<K, detail::NodeStore<std::pair<const K, V>>, detail::PairKey<K, V>, Hash, Eq>;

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
    return this->Emplace(key, this->Hashed(key), std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple(std::forward<Args>(args)...));
  }
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K&& key, Args&&... args) {
    return this->Emplace(key, this->Hashed(key), std::piecewise_construct, std::forward_as_tuple(std::move(key)),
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
class OrderedSet : public detail::OrderedStore<K, detail::NodeStore<K>, detail::SelfKey<K>, Hash, Eq> {
  using Base = detail::OrderedStore<K, detail::NodeStore<K>, detail::SelfKey<K>, Hash, Eq>;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  OrderedSet() = default;
  OrderedSet(std::initializer_list<K> keys) {
    for (const auto& key : keys) insert(key);
  }

  /// Adds `key` at the end unless present; the flag tells whether it was added.
  std::pair<iterator, bool> insert(const K& key) { return this->Emplace(key, this->Hashed(key), key); }
  std::pair<iterator, bool> insert(K&& key) { return this->Emplace(key, this->Hashed(key), std::move(key)); }
};

/// A hash table of values that carry their own key, read by `KeyOf` (a function object returning
/// the key, or a view of it, from inside the value), in insertion order. It stores each key once,
/// inside its value, and values are only ever added: they never move, so references, pointers and
/// iterators stay valid until clear or the table goes, and iterating walks the blocks in order. Its
/// index slots take 8 bytes (32 bits of the key's hash and the value's number). At most 2^32 - 2
/// values.
template <class K, class V, class KeyOf, class Hash = detail::DefaultHash<K>, class Eq = detail::DefaultEq<K>>
class OrderedIndex : public detail::OrderedStore<K, detail::ArrayStore<V>, KeyOf, Hash, Eq> {
  using Base = detail::OrderedStore<K, detail::ArrayStore<V>, KeyOf, Hash, Eq>;

 public:
  using typename Base::const_iterator;
  using typename Base::iterator;

  /// Adds `value` at the end unless a value with its key is present, which is left as it is and
  /// `value` untouched; the flag tells whether it was added.
  std::pair<iterator, bool> insert(V&& value) {
    const auto& key = KeyOf{}(value);
    return this->Emplace(key, this->Hashed(key), std::move(value));
  }
  std::pair<iterator, bool> insert(const V& value) {
    const auto& key = KeyOf{}(value);
    return this->Emplace(key, this->Hashed(key), value);
  }
  /// insert with the hash that HashFor gave for the key of `value`.
  std::pair<iterator, bool> insert(V&& value, std::size_t hash) {
    return this->Emplace(KeyOf{}(value), hash, std::move(value));
  }
};

}  // namespace hull
