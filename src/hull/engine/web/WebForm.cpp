/*
 * Builds request bodies in two formats: URL-encoded fields as a string, and multipart forms as
 * bytes. A WebForm copies each field or file into a list of parts; Encode then picks a boundary
 * that no part's data contains and writes the parts between boundary lines. Encode leaves the form
 * unchanged, so it can be called again, with a new random boundary each time.
 */
#include "hull/engine/web/WebForm.h"

#include <algorithm>
#include <random>

namespace hull::engine {
namespace {
// Quotes and line breaks in a name cannot stand inside a quoted header parameter.
std::string QuoteSafe(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '"') {
      result += "%22";
    } else if (c == '\r') {
      result += "%0D";
    } else if (c == '\n') {
      result += "%0A";
    } else {
      result += c;
    }
  }
  return result;
}

void Append(std::vector<std::byte>& out, std::string_view text) {
  auto bytes = std::as_bytes(std::span<const char>(text.data(), text.size()));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

bool Contains(const std::vector<std::byte>& data, const std::string& needle) {
  auto bytes = std::as_bytes(std::span<const char>(needle.data(), needle.size()));
  return std::search(data.begin(), data.end(), bytes.begin(), bytes.end()) != data.end();
}
}  // namespace

std::string EscapeUrl(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  // Unsigned, so that bytes from 128 up give a valid index into the digits below.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      result += static_cast<char>(c);
    } else {
      result += '%';
      // High half first: a space, 0x20, gives "%20". A UTF-8 character of several bytes becomes
      // several such groups.
      result += hex[c >> 4];
      result += hex[c & 15];
    }
  }
  return result;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string result;
  for (const auto& [name, value] : fields) {
    // Even a field with empty name and value leaves "=" behind, so the next one still gets its
    // "&".
    if (!result.empty()) result += '&';
    result += EscapeUrl(name) + "=" + EscapeUrl(value);
  }
  return result;
}

void WebForm::AddField(const std::string& name, const std::string& value) {
  auto bytes = std::as_bytes(std::span<const char>(value.data(), value.size()));
  parts_.push_back({name, {bytes.begin(), bytes.end()}, "", "text/plain; charset=utf-8"});
}

void WebForm::AddBinaryData(const std::string& name, std::span<const std::byte> data, const std::string& fileName,
                            const std::string& mimeType) {
  parts_.push_back({name, {data.begin(), data.end()}, fileName.empty() ? "file.dat" : fileName, mimeType});
}

std::vector<std::byte> WebForm::Encode(std::string& contentType) const {
  static const char* alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  std::string boundary;
  bool clash;
  do {
    boundary = "----hull";
    for (int i = 0; i < 24; ++i) boundary += alphabet[random() % 62];
    // Data holding the boundary could be taken for the end of its part, so another one is drawn on
    // a match.
    clash = std::any_of(parts_.begin(), parts_.end(), [&](const Part& p) { return Contains(p.data, boundary); });
  } while (clash);

  std::vector<std::byte> out;
  for (const Part& part : parts_) {
    Append(out, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + QuoteSafe(part.name) + "\"");
    if (!part.fileName.empty()) Append(out, "; filename=\"" + QuoteSafe(part.fileName) + "\"");
    Append(out, "\r\nContent-Type: " + QuoteSafe(part.mimeType) + "\r\n\r\n");
    out.insert(out.end(), part.data.begin(), part.data.end());
    Append(out, "\r\n");
  }
  // The two dashes after the boundary mark the end of the form; with no parts, this line is the
  // whole body.
  Append(out, "--" + boundary + "--\r\n");
  contentType = "multipart/form-data; boundary=" + boundary;
  return out;
}

}  // namespace hull::engine
