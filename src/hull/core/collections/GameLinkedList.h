#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "hull/base/error/Error.h"

namespace hull {

template <class T>
class GameLinkedList;

/// A node of a GameLinkedList: a value and its neighbours. A node belongs to at most one list,
/// which owns it; callers hold plain pointers, valid while the node is in that list or its cache.
template <class T>
class LinkedListNode {
 public:
  explicit LinkedListNode(T value = T()) : value_(std::move(value)) {}
  LinkedListNode(const LinkedListNode&) = delete;
  LinkedListNode& operator=(const LinkedListNode&) = delete;

  const T& Value() const { return value_; }
  T& Value() { return value_; }
  void SetValue(T value) { value_ = std::move(value); }
  /// The neighbours in the list; null at the ends and while the node is free.
  LinkedListNode* Next() const { return list_ ? next_ : nullptr; }
  LinkedListNode* Previous() const { return list_ ? previous_ : nullptr; }
  /// The list the node is linked in; null while it is free or cached.
  GameLinkedList<T>* List() const { return list_; }

 private:
  friend class GameLinkedList<T>;
  T value_;
  LinkedListNode* next_ = nullptr;
  LinkedListNode* previous_ = nullptr;
  GameLinkedList<T>* list_ = nullptr;
};

/// A doubly linked list that keeps the nodes it unlinks in a cache and reuses them, oldest first,
/// so that adding allocates only when the cache is empty and removing never frees. Main thread
/// only. Values compare with `==` (an empty value equals only an empty value).
template <class T>
class GameLinkedList final {
 public:
  using Node = LinkedListNode<T>;

  /// A forward walk over the values. It stays usable when the node it would visit next is kept.
  class Enumerator {
   public:
    /// Throws NullError "Linked list is invalid." for null.
    explicit Enumerator(const GameLinkedList* list) : list_(list) {
      if (!list) throw NullError("Linked list is invalid.");
      Reset();
    }
    bool MoveNext() {
      if (!next_) return false;
      current_ = &next_->value_;
      next_ = next_->Next();
      return true;
    }
    /// The value reached by the last successful MoveNext.
    const T& Current() const {
      if (!current_) throw InvalidOperationError("The enumeration has not started or has ended.");
      return *current_;
    }
    std::any CurrentObject() const { return std::any(Current()); }
    void Reset() {
      next_ = list_->head_;
      current_ = nullptr;
    }
    void Dispose() {}

   private:
    const GameLinkedList* list_;
    const Node* next_ = nullptr;
    const T* current_ = nullptr;
  };

  template <bool Const>
  class Iterator {
   public:
    using NodePtr = std::conditional_t<Const, const Node*, Node*>;
    using value_type = T;
    using reference = std::conditional_t<Const, const T&, T&>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(NodePtr node) : node_(node) {}
    reference operator*() const { return node_->value_; }
    Iterator& operator++() {
      node_ = node_->Next();
      return *this;
    }
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    bool operator==(const Iterator&) const = default;

   private:
    NodePtr node_ = nullptr;
  };

  GameLinkedList() = default;
  GameLinkedList(const GameLinkedList&) = delete;
  GameLinkedList& operator=(const GameLinkedList&) = delete;
  ~GameLinkedList() {
    FreeChain(head_);
    FreeChain(cacheHead_);
  }

  std::int32_t Count() const { return count_; }
  std::int32_t CachedNodeCount() const { return cachedCount_; }
  Node* First() const { return head_; }
  Node* Last() const { return tail_; }
  bool IsReadOnly() const { return false; }
  bool IsSynchronized() const { return false; }
  /// An identity to lock on; the list itself takes no lock.
  const void* SyncRoot() const { return this; }

  Node* AddFirst(T value) {
    Node* node = AcquireNode(std::move(value));
    LinkBefore(head_, node);
    return node;
  }
  Node* AddLast(T value) {
    Node* node = AcquireNode(std::move(value));
    LinkBefore(nullptr, node);
    return node;
  }
  /// Throws NullError for a null node and InvalidOperationError for one of another list.
  Node* AddBefore(Node* node, T value) {
    CheckMember(node);
    Node* added = AcquireNode(std::move(value));
    LinkBefore(node, added);
    return added;
  }
  Node* AddAfter(Node* node, T value) {
    CheckMember(node);
    Node* added = AcquireNode(std::move(value));
    LinkBefore(node->next_, added);
    return added;
  }
  /// Links a free node made by the caller and takes it over; the cache is not touched.
  void AddFirst(std::unique_ptr<Node> newNode) { LinkBefore(head_, CheckFree(std::move(newNode))); }
  void AddLast(std::unique_ptr<Node> newNode) { LinkBefore(nullptr, CheckFree(std::move(newNode))); }
  void AddBefore(Node* node, std::unique_ptr<Node> newNode) {
    CheckMember(node);
    LinkBefore(node, CheckFree(std::move(newNode)));
  }
  void AddAfter(Node* node, std::unique_ptr<Node> newNode) {
    CheckMember(node);
    LinkBefore(node->next_, CheckFree(std::move(newNode)));
  }
  /// The generic collection's add: the same as AddLast.
  void Add(T value) { AddLast(std::move(value)); }

  bool Contains(const T& value) const { return Find(value) != nullptr; }
  Node* Find(const T& value) const {
    for (Node* node = head_; node; node = node->next_) {
      if (node->value_ == value) return node;
    }
    return nullptr;
  }
  Node* FindLast(const T& value) const {
    for (Node* node = tail_; node; node = node->previous_) {
      if (node->value_ == value) return node;
    }
    return nullptr;
  }

  /// Removes the first node holding `value`; false when there is none.
  bool Remove(const T& value) {
    Node* node = Find(value);
    if (!node) return false;
    Unlink(node);
    ReleaseNode(node);
    return true;
  }
  /// Throws NullError for a null node and InvalidOperationError for one of another list.
  void Remove(Node* node) {
    CheckMember(node);
    Unlink(node);
    ReleaseNode(node);
  }
  /// Throws InvalidOperationError "First is invalid." when the list is empty.
  void RemoveFirst() {
    if (!head_) throw InvalidOperationError("First is invalid.");
    Remove(head_);
  }
  /// Throws InvalidOperationError "Last is invalid." when the list is empty.
  void RemoveLast() {
    if (!tail_) throw InvalidOperationError("Last is invalid.");
    Remove(tail_);
  }
  /// Moves every node, front to back, into the cache.
  void Clear() {
    Node* node = head_;
    head_ = tail_ = nullptr;
    count_ = 0;
    while (node) {
      Node* next = node->next_;
      ReleaseNode(node);
      node = next;
    }
  }
  void ClearCachedNodes() {
    FreeChain(cacheHead_);
    cacheHead_ = cacheTail_ = nullptr;
    cachedCount_ = 0;
  }

  /// Copies the values, front to back, into `array` from `index` on. Throws IndexError for an index
  /// outside the array and ArgumentError when the values don't fit.
  void CopyTo(std::span<T> array, std::int32_t index) const {
    CheckCopyRange(array.size(), index);
    std::size_t i = static_cast<std::size_t>(index);
    for (Node* node = head_; node; node = node->next_) array[i++] = node->value_;
  }
  void CopyTo(std::span<std::any> array, std::int32_t index) const {
    CheckCopyRange(array.size(), index);
    std::size_t i = static_cast<std::size_t>(index);
    for (Node* node = head_; node; node = node->next_) array[i++] = node->value_;
  }

  Enumerator GetEnumerator() const { return Enumerator(this); }
  Iterator<false> begin() { return Iterator<false>(head_); }
  Iterator<false> end() { return Iterator<false>(); }
  Iterator<true> begin() const { return Iterator<true>(head_); }
  Iterator<true> end() const { return Iterator<true>(); }

 private:
  Node* AcquireNode(T value) {
    if (Node* node = cacheHead_) {
      cacheHead_ = node->next_;
      if (!cacheHead_) cacheTail_ = nullptr;
      --cachedCount_;
      node->next_ = nullptr;
      node->value_ = std::move(value);
      return node;
    }
    return new Node(std::move(value));
  }
  void ReleaseNode(Node* node) {
    node->value_ = T();
    node->list_ = nullptr;
    node->previous_ = nullptr;
    node->next_ = nullptr;
    if (cacheTail_) {
      cacheTail_->next_ = node;
    } else {
      cacheHead_ = node;
    }
    cacheTail_ = node;
    ++cachedCount_;
  }
  void CheckMember(const Node* node) const {
    if (!node) throw NullError("Node is invalid.");
    if (node->list_ != this) throw InvalidOperationError("The node does not belong to this list.");
  }
  Node* CheckFree(std::unique_ptr<Node> node) {
    if (!node) throw NullError("Node is invalid.");
    if (node->list_) {
      node.release();  // still owned by the list it belongs to
      throw InvalidOperationError("The node already belongs to a list.");
    }
    return node.release();
  }
  // Links `node` in front of `before`, or at the end when `before` is null.
  void LinkBefore(Node* before, Node* node) {
    node->list_ = this;
    node->next_ = before;
    node->previous_ = before ? before->previous_ : tail_;
    if (node->previous_) {
      node->previous_->next_ = node;
    } else {
      head_ = node;
    }
    if (before) {
      before->previous_ = node;
    } else {
      tail_ = node;
    }
    ++count_;
  }
  void Unlink(Node* node) {
    if (node->previous_) {
      node->previous_->next_ = node->next_;
    } else {
      head_ = node->next_;
    }
    if (node->next_) {
      node->next_->previous_ = node->previous_;
    } else {
      tail_ = node->previous_;
    }
    --count_;
  }
  void CheckCopyRange(std::size_t size, std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) > size) throw IndexError("Index is out of range.");
    if (size - static_cast<std::size_t>(index) < static_cast<std::size_t>(count_))
      throw ArgumentError("The array is too small.");
  }
  static void FreeChain(Node* node) {
    while (node) {
      Node* next = node->next_;
      delete node;
      node = next;
    }
  }

  Node* head_ = nullptr;
  Node* tail_ = nullptr;
  std::int32_t count_ = 0;
  // Free nodes, oldest first, chained through `next_`.
  Node* cacheHead_ = nullptr;
  Node* cacheTail_ = nullptr;
  std::int32_t cachedCount_ = 0;
};

}  // namespace hull
