#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hull::engine {

/// Percent-encodes every byte of `text` except the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string EscapeUrl(std::string_view text);

/// "name=value&..." with names and values escaped by EscapeUrl, in the given order.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);

/// A multipart form: text fields and files, sent in the order added.
class WebForm {
 public:
  void AddField(const std::string& name, const std::string& value);
  void AddBinaryData(const std::string& name, std::span<const std::byte> data, const std::string& fileName = "file.dat",
                     const std::string& mimeType = "application/octet-stream");

  bool Empty() const { return parts_.empty(); }
  /// The encoded body; `contentType` receives "multipart/form-data; boundary=...". The boundary is
  /// random and never occurs inside a part.
  std::vector<std::byte> Encode(std::string& contentType) const;

 private:
  struct Part {
    std::string name;
    std::vector<std::byte> data;
    std::string fileName;  // empty for a text field
    std::string mimeType;
  };
  std::vector<Part> parts_;
};

}  // namespace hull::engine
