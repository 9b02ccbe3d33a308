#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/random/RandomHelper.h"

namespace hull {

/// Copies, joins, random picks and counts over lists (std::vector serves for both the game code's
/// fixed arrays and its growable lists). Random picks draw from RandomHelper::RandomNumber. Main
/// thread only, like the random generator.
class ListHelper {
 public:
  ListHelper() = delete;

  template <class T>
  static std::vector<T> ArrToList(const std::vector<T>& arr) {
    return arr;
  }
  /// The elements of an untyped list read as T. Throws CastError for an element of another type.
  template <class T>
  static std::vector<T> ArrToList(const std::vector<std::any>& arr) {
    std::vector<T> list;
    list.reserve(arr.size());
    for (const auto& element : arr) {
      const T* typed = std::any_cast<T>(&element);
      if (!typed) throw CastError("The element is not a '" + Type::Of<T>().FullName() + "'.");
      list.push_back(*typed);
    }
    return list;
  }
  template <class T>
  static std::vector<T> ListToArr(const std::vector<T>& list) {
    return list;
  }
  /// A shallow copy.
  template <class T>
  static std::vector<T> CloneArr(const std::vector<T>& arr) {
    return arr;
  }
  /// A shallow copy; an empty list for a missing one.
  template <class T>
  static std::vector<T> DeepCopyList(const std::vector<T>* list) {
    return list ? *list : std::vector<T>();
  }
  template <class T>
  static std::vector<T> DeepCopyList(const std::vector<T>& list) {
    return list;
  }
  /// The keys, or values, in the map's own order.
  template <class Map>
  static std::vector<typename Map::key_type> KeysToList(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
  }
  template <class Map>
  static std::vector<typename Map::mapped_type> ValuesToList(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map) values.push_back(entry.second);
    return values;
  }
  /// A new list: `arr` followed by `add`.
  template <class T>
  static std::vector<T> ArrAdd(const std::vector<T>& arr, T add) {
    std::vector<T> list;
    list.reserve(arr.size() + 1);
    list.insert(list.end(), arr.begin(), arr.end());
    list.push_back(std::move(add));
    return list;
  }

  static std::string ArrToString(const std::vector<std::string>& list, std::string_view single = "|");
  static std::string ArrToString(const std::vector<std::int32_t>& list, std::string_view single = "|");
  /// Arbitrary-precision integers (anything with a decimal `str()`), joined.
  template <class Big>
  requires requires(const Big& value) { value.str(); }
  static std::string ArrToString(const std::vector<Big>& list, std::string_view single = "|") {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) text += single;
      text += list[i].str();
    }
    return text;
  }
  /// The elements' texts (as the formatter writes them) joined with `single`.
  template <class T>
  static std::string ListToString(const std::vector<T>& list, char single = '|') {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) text += single;
      text += Format("{0}", list[i]);
    }
    return text;
  }

  static bool IsArrHave(const std::vector<std::int32_t>& arr, std::int32_t value) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
  }
  /// Elements compare with `==`; an empty handle equals only an empty handle.
  template <class T>
  static bool IsArrHave(const std::vector<T>& arr, const T& value) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
  }
  template <class T>
  static std::int32_t ElementCount(const std::vector<T>& list, const T& value) {
    return static_cast<std::int32_t>(std::count(list.begin(), list.end(), value));
  }

  /// The first or last element; T's default for an empty list.
  template <class T>
  static T First(const std::vector<T>& arr) {
    return arr.empty() ? T() : arr.front();
  }
  template <class T>
  static T Final(const std::vector<T>& arr) {
    return arr.empty() ? T() : arr.back();
  }

  /// A random element; empty for an empty list.
  static std::any ArrRandom(const std::vector<std::any>& arr) {
    if (arr.empty()) return {};
    return arr[static_cast<std::size_t>(RandomHelper::RandomNumber(0, Count(arr)))];
  }
  template <class T>
  static T ListRandom(const std::vector<T>& list) {
    if (list.empty()) return T();
    return list[static_cast<std::size_t>(RandomHelper::RandomNumber(0, Count(list)))];
  }
  /// The random index, with `data` the element there; -1 and T's default for an empty list.
  template <class T>
  static std::int32_t ListRandom(const std::vector<T>& list, T& data) {
    const std::int32_t index = ListRandomIndex(list);
    data = index < 0 ? T() : list[static_cast<std::size_t>(index)];
    return index;
  }
  /// In [0, count); -1 for an empty list.
  template <class T>
  static std::int32_t ListRandomIndex(const std::vector<T>& list) {
    if (list.empty()) return -1;
    return RandomHelper::RandomNumber(0, Count(list));
  }
  /// A new list with the elements in random order, drawn one by one; `list` is left empty.
  template <class T>
  static std::vector<T> RandomSortList(std::vector<T>& list) {
    std::vector<T> sorted;
    sorted.reserve(list.size());
    while (!list.empty()) {
      const auto index = static_cast<std::size_t>(RandomHelper::RandomNumber(0, Count(list)));
      sorted.push_back(std::move(list[index]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return sorted;
  }
  /// When 1 <= count < the list's size, removes `count` elements from the end; returns `list`.
  template <class T>
  static std::vector<T>& RetainList(std::vector<T>& list, std::int32_t count) {
    if (count >= 1 && count < Count(list)) list.resize(list.size() - static_cast<std::size_t>(count));
    return list;
  }
  /// Sorts file paths by the integer between the first and second "_" of the file name without
  /// folder and extension, ascending. Throws FormatError for a name without such an integer.
  static void SortByNameId(std::vector<std::string>& files);

 private:
  template <class T>
  static std::int32_t Count(const std::vector<T>& list) {
    if (list.size() > 2147483647u) throw OverflowError("The list is too long.");
    return static_cast<std::int32_t>(list.size());
  }
};

}  // namespace hull
