#pragma once

#include <cstdint>

#include "hull/core/collections/GameLinkedList.h"

namespace hull {

/// A run of consecutive nodes of a GameLinkedList, from `First` up to but not including
/// `Terminal`. It holds no reference to the list, and describes nothing once its nodes are removed.
template <class T>
class GameLinkedListRange {
 public:
  using Node = LinkedListNode<T>;

  /// A walk over the values of the range.
  class Enumerator {
   public:
    /// Throws InvalidOperationError "Range is invalid." for an invalid range.
    explicit Enumerator(const GameLinkedListRange& range) : range_(range) {
      if (!range.IsValid()) throw InvalidOperationError("Range is invalid.");
      Reset();
    }
    bool MoveNext() {
      if (!current_ || current_ == range_.Terminal()) return false;
      currentValue_ = &current_->Value();
      current_ = current_->Next();
      return true;
    }
    const T& Current() const {
      if (!currentValue_) throw InvalidOperationError("The enumeration has not started or has ended.");
      return *currentValue_;
    }
    void Reset() {
      current_ = range_.First();
      currentValue_ = nullptr;
    }
    void Dispose() {}

   private:
    GameLinkedListRange range_;
    Node* current_ = nullptr;
    const T* currentValue_ = nullptr;
  };

  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(Node* node, Node* terminal) : node_(node == terminal ? nullptr : node), terminal_(terminal) {}
    const T& operator*() const { return node_->Value(); }
    Iterator& operator++() {
      node_ = node_->Next();
      if (node_ == terminal_) node_ = nullptr;
      return *this;
    }
    Iterator operator++(int) {
      Iterator copy = *this;
      ++*this;
      return copy;
    }
    bool operator==(const Iterator& other) const { return node_ == other.node_; }

   private:
    Node* node_ = nullptr;
    Node* terminal_ = nullptr;
  };

  /// An invalid range.
  GameLinkedListRange() = default;
  /// Throws ArgumentError "Range is invalid." when either end is null or both are one node.
  GameLinkedListRange(Node* first, Node* terminal) : first_(first), terminal_(terminal) {
    if (!first || !terminal || first == terminal) throw ArgumentError("Range is invalid.");
  }

  Node* First() const { return first_; }
  Node* Terminal() const { return terminal_; }
  bool IsValid() const { return first_ && terminal_ && first_ != terminal_; }

  /// The nodes from First up to Terminal; 0 for an invalid range.
  std::int32_t Count() const {
    if (!IsValid()) return 0;
    std::int32_t count = 0;
    for (Node* node = first_; node && node != terminal_; node = node->Next()) ++count;
    return count;
  }
  bool Contains(const T& value) const {
    for (Node* node = first_; node && node != terminal_; node = node->Next()) {
      if (node->Value() == value) return true;
    }
    return false;
  }
  /// Does nothing: a range has no nodes of its own to remove.
  void RemoveFirst() {}

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  /// Walks the values; an invalid range walks nothing.
  Iterator begin() const { return IsValid() ? Iterator(first_, terminal_) : Iterator(); }
  Iterator end() const { return Iterator(); }

  bool operator==(const GameLinkedListRange&) const = default;

 private:
  Node* first_ = nullptr;
  Node* terminal_ = nullptr;
};

}  // namespace hull
