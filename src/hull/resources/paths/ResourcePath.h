#pragma once

#include <string>

namespace hull {

/// Joins a folder (or address prefix) and a file name with one "/": none is added after a folder
/// that already ends in "/" or "\", and an empty folder gives the name alone.
inline std::string JoinResourcePath(const std::string& folder, const std::string& fileName) {
  if (folder.empty()) return fileName;
  if (folder.back() == '/' || folder.back() == '\\') return folder + fileName;
  return folder + "/" + fileName;
}

}  // namespace hull
