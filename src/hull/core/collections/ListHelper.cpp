/*
 * Joins list elements into one text and orders file paths by a number in their names. Both joins
 * run through one template and differ only in how an element becomes text, while the sort turns
 * every path into an integer key before it moves the paths into that order.
 */
#include "hull/core/collections/ListHelper.h"

#include <algorithm>
#include <utility>

#include "hull/base/format/Parse.h"

namespace hull {

namespace {
template <class T, class Text>
std::string Join(const std::vector<T>& list, std::string_view single, Text text) {
  std::string joined;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) joined += single;
    joined += text(list[i]);
  }
  return joined;
}

// For "ui/icon_12_big.png" the name shrinks to "icon_12_big", then "12_big", then "12", so the key
// is 12.
std::int32_t NameId(const std::string& path) {
  std::string_view name = path;
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // The folder is already gone here, so a dot in a folder name is not taken for the start of the
  // extension.
  if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  const auto first = name.find('_');
  if (first == std::string_view::npos) throw FormatError("File name '" + path + "' has no number after '_'.");
  std::string_view part = name.substr(first + 1);
  if (auto second = part.find('_'); second != std::string_view::npos) part = part.substr(0, second);
  std::int32_t id = 0;
  if (!TryParse(part, id)) throw FormatError("File name '" + path + "' has no number after '_'.");
  return id;
}
}  // namespace

std::string ListHelper::ArrToString(const std::vector<std::string>& list, std::string_view single) {
  return Join(list, single, [](const std::string& text) -> const std::string& { return text; });
}

std::string ListHelper::ArrToString(const std::vector<std::int32_t>& list, std::string_view single) {
  return Join(list, single, [](std::int32_t value) { return std::to_string(value); });
}

void ListHelper::SortByNameId(std::vector<std::string>& files) {
  // Every key is read before anything moves, so a bad name leaves the list as it was.
  std::vector<std::int32_t> ids;
  ids.reserve(files.size());
  for (const auto& file : files) ids.push_back(NameId(file));
  std::vector<std::pair<std::int32_t, std::string>> keyed;
  keyed.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) keyed.emplace_back(ids[i], std::move(files[i]));
  // Only the numbers are compared, and the stable sort keeps paths with equal numbers in their
  // incoming order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < files.size(); ++i) files[i] = std::move(keyed[i].second);
}

}  // namespace hull
