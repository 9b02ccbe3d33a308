#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull {

template <class Signature>
class Delegate;

/// One callable: a free function, a lambda or a method of an object. Delegates compare equal when
/// they call the same method of the same object, the same function, or are copies of one lambda.
/// Calling an empty delegate throws NullError. A delegate bound to a Ref holds it weakly and does
/// nothing (returning a default value) once the object is gone.
template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  Delegate(R (*function)(A...)) {
    if (!function) return;
    impl_ = std::make_shared<FunctionImpl<R (*)(A...)>>(function);
    SetMethod(function);
  }

  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::remove_cvref_t<F>> &&
           std::is_invocable_r_v<R, F&, A...>) Delegate(F&& function)
      : impl_(std::make_shared<FunctionImpl<std::decay_t<F>>>(std::forward<F>(function))) {}

  /// Calls `method` on `object`, which must outlive the delegate.
  template <class T, class M>
  static Delegate Bind(T* object, M method) {
    if (!object) throw NullError("Delegate target is null.");
    Delegate result;
    result.impl_ = std::make_shared<FunctionImpl<std::function<R(A...)>>>(
        [object, method](A... args) -> R { return std::invoke(method, object, std::forward<A>(args)...); });
    result.object_ = object;
    result.SetMethod(method);
    return result;
  }

  /// Calls `method` on `object` while it lives; holds it weakly.
  template <class T, class M>
  static Delegate Bind(const std::shared_ptr<T>& object, M method) {
    if (!object) throw NullError("Delegate target is null.");
    Delegate result;
    std::weak_ptr<T> weak = object;
    result.impl_ = std::make_shared<FunctionImpl<std::function<R(A...)>>>([weak, method](A... args) -> R {
      if (auto strong = weak.lock()) return std::invoke(method, strong.get(), std::forward<A>(args)...);
      if constexpr (!std::is_void_v<R>) return R{};
    });
    result.object_ = object.get();
    result.SetMethod(method);
    return result;
  }

  explicit operator bool() const { return static_cast<bool>(impl_); }

  R operator()(A... args) const {
    if (!impl_) throw NullError("Callback is empty.");
    return impl_->Call(std::forward<A>(args)...);
  }
  R Invoke(A... args) const { return (*this)(std::forward<A>(args)...); }

  /// The bound object, or null for functions and lambdas.
  const void* Target() const { return object_; }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (!a.impl_ || !b.impl_) return !a.impl_ && !b.impl_;
    if (a.hasMethod_ || b.hasMethod_) {
      return a.hasMethod_ && b.hasMethod_ && a.object_ == b.object_ && a.method_ == b.method_;
    }
    return a.impl_ == b.impl_;
  }

 private:
  struct Impl {
    virtual ~Impl() = default;
    virtual R Call(A... args) const = 0;
  };
  template <class F>
  struct FunctionImpl final : Impl {
    template <class G>
    explicit FunctionImpl(G&& function) : function(std::forward<G>(function)) {}
    R Call(A... args) const override { return std::invoke(function, std::forward<A>(args)...); }
    mutable F function;
  };

  template <class M>
  void SetMethod(M method) {
    static_assert(sizeof(M) <= sizeof(method_), "method pointer too large");
    method_.fill(0);
    std::memcpy(method_.data(), &method, sizeof(M));
    hasMethod_ = true;
  }

  std::shared_ptr<const Impl> impl_;
  const void* object_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  bool hasMethod_ = false;
};

/// An ordered list of delegates called as one. Copies share the list; changing one copy never
/// changes another, and a call walks the list as it was when the call began, without allocating.
template <class Signature>
class Multicast;

template <class R, class... A>
class Multicast<R(A...)> {
 public:
  using DelegateType = Delegate<R(A...)>;

  Multicast() = default;
  Multicast(std::nullptr_t) {}
  Multicast(DelegateType delegate) { Add(std::move(delegate)); }
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Multicast> &&
           !std::is_same_v<std::remove_cvref_t<F>, DelegateType> && std::is_constructible_v<DelegateType, F>)
      Multicast(F&& function) {
    Add(DelegateType(std::forward<F>(function)));
  }

  /// Appends `delegate`; an empty one is ignored.
  void Add(DelegateType delegate) {
    if (!delegate) return;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(delegate));
    list_ = std::move(next);
  }
  void Add(const Multicast& other) {
    if (!other.list_) return;
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->insert(next->end(), other.list_->begin(), other.list_->end());
    list_ = std::move(next);
  }
  /// Removes the last entry equal to `delegate`; returns whether one was found.
  bool Remove(const DelegateType& delegate) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == delegate) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  /// Removes the last run of entries equal to those of `other`.
  bool Remove(const Multicast& other) {
    if (!list_ || !other.list_) return false;
    const List& needle = *other.list_;
    if (needle.size() > list_->size()) return false;
    for (size_t start = list_->size() - needle.size() + 1; start-- > 0;) {
      bool same = true;
      for (size_t j = 0; j < needle.size() && same; ++j) same = (*list_)[start + j] == needle[j];
      if (same) {
        auto next = std::make_shared<List>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(start),
                    next->begin() + static_cast<std::ptrdiff_t>(start + needle.size()));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  void Clear() { list_.reset(); }

  Multicast& operator+=(DelegateType delegate) {
    Add(std::move(delegate));
    return *this;
  }
  Multicast& operator+=(const Multicast& other) {
    Add(other);
    return *this;
  }
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Multicast> &&
           !std::is_same_v<std::remove_cvref_t<F>, DelegateType> && std::is_constructible_v<DelegateType, F>) Multicast&
  operator+=(F&& function) {
    Add(DelegateType(std::forward<F>(function)));
    return *this;
  }
  Multicast& operator-=(const DelegateType& delegate) {
    Remove(delegate);
    return *this;
  }
  Multicast& operator-=(const Multicast& other) {
    Remove(other);
    return *this;
  }

  size_t Count() const { return list_ ? list_->size() : 0; }
  bool Empty() const { return !list_; }
  explicit operator bool() const { return static_cast<bool>(list_); }
  bool Contains(const DelegateType& delegate) const {
    if (!list_) return false;
    for (const auto& entry : *list_) {
      if (entry == delegate) return true;
    }
    return false;
  }

  /// Calls every entry in order and returns the last result. Throws NullError when empty.
  R operator()(A... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) throw NullError("Callback is empty.");
    const size_t last = snapshot->size() - 1;
    for (size_t i = 0; i < last; ++i) (*snapshot)[i](args...);
    return (*snapshot)[last](std::forward<A>(args)...);
  }
  R Invoke(A... args) const { return (*this)(std::forward<A>(args)...); }
  /// Calls every entry when there is any.
  void InvokeIfAny(A... args) const {
    if (list_) (*this)(std::forward<A>(args)...);
  }
  /// Calls every entry of the snapshot in order, as a call does, but hands what an entry throws
  /// to `onError` (inside the catch block, so it may rethrow) and goes on with the next entry.
  /// Nothing happens when empty.
  template <class OnError>
  void InvokeEach(OnError&& onError, A... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const auto& entry : *snapshot) {
      try {
        entry(args...);
      } catch (...) {
        onError();
      }
    }
  }

  friend bool operator==(const Multicast& a, const Multicast& b) {
    if (a.Count() != b.Count()) return false;
    for (size_t i = 0; i < a.Count(); ++i) {
      if (!((*a.list_)[i] == (*b.list_)[i])) return false;
    }
    return true;
  }

 private:
  using List = std::vector<DelegateType>;
  std::shared_ptr<const List> list_;
};

}  // namespace hull
