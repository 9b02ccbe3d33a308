#pragma once

// General operations for game code: random sampling, shuffling, finding and sorting lists by a key.
// A list is anything indexable with size() (std::vector, std::deque, ...); a key function maps an
// element to a key compared by < and > (keys that are neither are equal). Main thread only: the
// shared generator is not guarded.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull::Helper::Algorithm {

/// In [minValue, maxValue), from a generator of its own seeded afresh from the system's entropy.
/// Throws NullError "RandomRange : minValue is greater than or equal to maxValue" otherwise.
std::int32_t RandomRange(std::int32_t minValue, std::int32_t maxValue);
/// On a grid of 0.0001 in [minValue, maxValue), from the shared generator; each bound times 10000
/// is truncated to a whole number first (equal ones give that number). Throws ArgumentError when
/// the truncated minimum lies above the maximum, or a bound is not finite or beyond 2^53 steps.
double AverageRandom(double minValue, double maxValue);
/// The log-normal density at x.
double NormalDistributionProbability(double x, double miu, double sigma);
/// A sample of that density in [min, max), by rejection against the density at miu.
double RandomNormalDistribution(double miu, double sigma, double min, double max);
/// A normal sample (Box-Muller) from the shared generator.
double NextGauss(double mean, double stdDev);

namespace detail {
template <class K>
int Compare(const K& a, const K& b) {
  if (a < b) return -1;
  if (b < a) return 1;
  return 0;
}
template <class List>
void CheckIndex(const List& list, std::int64_t index) {
  if (index < 0 || index >= static_cast<std::int64_t>(list.size())) throw IndexError("The index is outside the list.");
}
template <class F>
bool IsMissing(const F& function) {
  if constexpr (std::is_pointer_v<F>) {
    return function == nullptr;
  } else if constexpr (requires { function.operator bool(); }) {
    return !function.operator bool();
  } else {
    return false;
  }
}
template <class List>
using Element = std::remove_cvref_t<decltype(std::declval<List&>()[0])>;
}  // namespace detail

template <class T>
void Swap(T& lhs, T& rhs) {
  T t = std::move(lhs);
  lhs = std::move(rhs);
  rhs = std::move(t);
}

/// Throws IndexError for an index outside the list.
template <class List>
void SwapListElement(List& array, std::int32_t lhs, std::int32_t rhs) {
  detail::CheckIndex(array, lhs);
  detail::CheckIndex(array, rhs);
  auto t = array[static_cast<std::size_t>(lhs)];
  array[static_cast<std::size_t>(lhs)] = array[static_cast<std::size_t>(rhs)];
  array[static_cast<std::size_t>(rhs)] = std::move(t);
}

/// Exchanges each position of [startIndex, startIndex + count) in turn with a uniformly drawn one of
/// the range. A count of 0 or less changes nothing; a range outside the list throws IndexError.
template <class List>
void Disrupt(List& array, std::int32_t startIndex, std::int32_t count) {
  if (count <= 0) return;
  const std::int64_t end = static_cast<std::int64_t>(startIndex) + count;
  if (startIndex < 0 || end > static_cast<std::int64_t>(array.size()))
    throw IndexError("The range is outside the list.");
  for (std::int32_t i = startIndex; i < end; ++i) {
    const std::int32_t j = RandomRange(startIndex, static_cast<std::int32_t>(end));
    if (j != i) SwapListElement(array, i, j);
  }
}
template <class List>
void Disrupt(List& array) {
  Disrupt(array, 0, static_cast<std::int32_t>(array.size()));
}

/// The first occurrence of each value, in order.
template <class List>
std::vector<detail::Element<List>> Distinct(const List& list) {
  std::vector<detail::Element<List>> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    bool seen = false;
    for (std::size_t j = 0; j < i && !seen; ++j) seen = detail::Compare(list[i], list[j]) == 0;
    if (!seen) out.push_back(list[i]);
  }
  return out;
}

/// The first element for which `handler` is true, or the element type's default value.
template <class List, class F>
detail::Element<List> Find(const List& array, F&& handler) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (handler(array[i])) return array[i];
  }
  return detail::Element<List>{};
}

/// The matching elements, in order.
template <class List, class F>
std::vector<detail::Element<List>> FindAll(const List& array, F&& handler) {
  std::vector<detail::Element<List>> out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (handler(array[i])) out.push_back(array[i]);
  }
  return out;
}

/// The first element with the greatest key. Throws IndexError for an empty list.
template <class List, class F>
detail::Element<List> Max(const List& array, F&& handler) {
  detail::CheckIndex(array, 0);
  std::size_t best = 0;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (detail::Compare(handler(array[best]), handler(array[i])) < 0) best = i;
  }
  return array[best];
}
/// The first element with the smallest key. Throws IndexError for an empty list.
template <class List, class F>
detail::Element<List> Min(const List& array, F&& handler) {
  detail::CheckIndex(array, 0);
  std::size_t best = 0;
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (detail::Compare(handler(array[best]), handler(array[i])) > 0) best = i;
  }
  return array[best];
}

namespace detail {
// Lomuto partitions with the first element as pivot. The smaller side recurses and the larger one
// loops, so the depth stays logarithmic; the order is that of recursing on both.
template <class List, class F>
void QuickSort(List& array, F& handler, std::int64_t start, std::int64_t end, int sign) {
  while (start < end && start >= 0 && end >= 0) {
    CheckIndex(array, start);
    CheckIndex(array, end);
    auto at = [&](std::int64_t i) -> decltype(auto) { return array[static_cast<std::size_t>(i)]; };
    auto pivot = at(start);
    std::swap(at(end), at(start));
    std::int64_t store = start;
    for (std::int64_t i = start; i < end; ++i) {
      if (Compare(handler(at(i)), handler(pivot)) * sign < 0) {
        std::swap(at(i), at(store));
        ++store;
      }
    }
    std::swap(at(store), at(end));
    if (store - start < end - store) {
      QuickSort(array, handler, start, store - 1, sign);
      start = store + 1;
    } else {
      QuickSort(array, handler, store + 1, end, sign);
      end = store - 1;
    }
  }
}
}  // namespace detail

/// Sorts [start, end], end included, in place, by ascending key; not stable. Throws NullError
/// "QuickSortByAscend : array is null" or "... handler is null" before anything else, and IndexError
/// for an end outside the list.
template <class List, class F>
void QuickSortByAscend(List* array, F&& handler, std::int32_t start, std::int32_t end) {
  if (array == nullptr) throw NullError("QuickSortByAscend : array is null");
  if (detail::IsMissing(handler)) throw NullError("QuickSortByAscend : handler is null");
  detail::QuickSort(*array, handler, start, end, 1);
}
template <class List, class F>
void QuickSortByAscend(List& array, F&& handler, std::int32_t start, std::int32_t end) {
  QuickSortByAscend(&array, std::forward<F>(handler), start, end);
}
/// The same by descending key; its errors read "SortByDescend : array is null" and "... handler is null".
template <class List, class F>
void QuickSortByDescend(List* array, F&& handler, std::int32_t start, std::int32_t end) {
  if (array == nullptr) throw NullError("SortByDescend : array is null");
  if (detail::IsMissing(handler)) throw NullError("SortByDescend : handler is null");
  detail::QuickSort(*array, handler, start, end, -1);
}
template <class List, class F>
void QuickSortByDescend(List& array, F&& handler, std::int32_t start, std::int32_t end) {
  QuickSortByDescend(&array, std::forward<F>(handler), start, end);
}

/// The whole list in ascending key order by exchanging every pair out of order; quadratic.
template <class List, class F>
void SortByAscend(List& array, F&& handler) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    for (std::size_t j = 0; j < array.size(); ++j) {
      if (detail::Compare(handler(array[i]), handler(array[j])) < 0) std::swap(array[i], array[j]);
    }
  }
}
template <class List, class F>
void SortByDescend(List& array, F&& handler) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    for (std::size_t j = 0; j < array.size(); ++j) {
      if (detail::Compare(handler(array[i]), handler(array[j])) > 0) std::swap(array[i], array[j]);
    }
  }
}

/// An index whose key equals `target` in a list in ascending key order, or -1.
template <class List, class K, class F>
std::int32_t BinarySearch(const List& array, const K& target, F&& handler) {
  std::int64_t low = 0;
  std::int64_t high = static_cast<std::int64_t>(array.size()) - 1;
  while (low <= high) {
    const std::int64_t mid = low + (high - low) / 2;
    const int c = detail::Compare<K>(handler(array[static_cast<std::size_t>(mid)]), target);
    if (c > 0) {
      high = mid - 1;
    } else if (c == 0) {
      return static_cast<std::int32_t>(mid);
    } else {
      low = mid + 1;
    }
  }
  return -1;
}

}  // namespace hull::Helper::Algorithm
