#include "hull/base/format/Format.h"

#include <fmt/format.h>

#include <cstdint>

#include "hull/base/error/Error.h"

namespace hull::detail {

namespace {

constexpr std::uint32_t kMaxIndex = 1'000'000;
constexpr std::uint32_t kMaxAlignment = 1'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// UTF-16 units of a UTF-8 text: every lead byte counts one, a four-byte sequence two.
std::size_t Utf16Units(std::string_view text) {
  std::size_t units = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

[[noreturn]] void ThrowItem(std::size_t position, std::string_view what) {
  throw FormatError(fmt::format("The format item at position {} {}.", position, what));
}

}  // namespace

void FormatComposite(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  const std::size_t n = format.size();
  std::size_t i = 0;
  while (true) {
    std::size_t start = i;
    while (i < n && format[i] != '{' && format[i] != '}') ++i;
    out.append(format.data() + start, i - start);
    if (i == n) return;

    if (format[i] == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      throw FormatError(fmt::format("The format text has a lone '}}' at position {}; write '}}}}' for a brace.", i));
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }

    const std::size_t item = i++;
    auto unclosed = [&] {
      throw FormatError(fmt::format("The format text has a '{{' at position {} that is never closed.", item));
    };
    if (i == n) unclosed();
    if (!IsDigit(format[i])) ThrowItem(item, "has no valid argument index");
    std::uint32_t index = 0;
    while (i < n && IsDigit(format[i])) {
      index = index * 10 + static_cast<std::uint32_t>(format[i] - '0');
      if (index >= kMaxIndex) ThrowItem(item, "has an argument index that is too large");
      ++i;
    }
    while (i < n && format[i] == ' ') ++i;

    std::int64_t alignment = 0;
    const bool hasAlignment = i < n && format[i] == ',';
    if (hasAlignment) {
      ++i;
      while (i < n && format[i] == ' ') ++i;
      bool left = false;
      if (i < n && format[i] == '-') {
        left = true;
        ++i;
      }
      if (i == n) unclosed();
      if (!IsDigit(format[i])) ThrowItem(item, "has an invalid alignment");
      std::uint32_t width = 0;
      while (i < n && IsDigit(format[i])) {
        width = width * 10 + static_cast<std::uint32_t>(format[i] - '0');
        if (width >= kMaxAlignment) ThrowItem(item, "has an alignment that is too large");
        ++i;
      }
      while (i < n && format[i] == ' ') ++i;
      alignment = left ? -static_cast<std::int64_t>(width) : static_cast<std::int64_t>(width);
    }

    std::string_view spec;
    if (i < n && format[i] == ':') {
      std::size_t specStart = ++i;
      while (i < n && format[i] != '}') {
        if (format[i] == '{') ThrowItem(item, "has a '{' inside its format specifier");
        ++i;
      }
      spec = format.substr(specStart, i - specStart);
    }
    if (i == n) unclosed();
    if (format[i] != '}') {
      ThrowItem(item, hasAlignment ? "has an invalid alignment" : "has an invalid argument index");
    }
    ++i;

    if (index >= args.size()) {
      throw FormatError(fmt::format("The format item at position {} refers to argument {}, but {} {} given.", item,
                                    index, args.size(), args.size() == 1 ? "was" : "were"));
    }
    const std::size_t before = out.size();
    args[index].append(out, args[index].value, spec);
    if (alignment != 0) {
      const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
      const std::size_t units = Utf16Units(std::string_view(out).substr(before));
      if (units < width) {
        if (alignment > 0) {
          out.insert(before, width - units, ' ');
        } else {
          out.append(width - units, ' ');
        }
      }
    }
  }
}

void AppendBool(std::string& out, bool value) {
  out.append(value ? "True" : "False");
}

void AppendCodePoint(std::string& out, char32_t value) {
  auto c = static_cast<std::uint32_t>(value);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendEnum(std::string& out, const Type& type, std::int64_t value, std::uint64_t raw, bool isSigned, int bytes,
                std::string_view spec) {
  const char letter = spec.size() == 1 ? spec[0] : '\0';
  if (spec.empty() || letter == 'G' || letter == 'g' || letter == 'F' || letter == 'f') {
    if (auto name = type.EnumName(value)) {
      out.append(*name);
      return;
    }
    spec = {};
  } else if (letter == 'X' || letter == 'x') {
    // Hexadecimal shows every digit of the underlying type.
    std::uint64_t masked = bytes >= 8 ? raw : raw & ((std::uint64_t{1} << (8 * bytes)) - 1);
    if (letter == 'X') {
      fmt::format_to(std::back_inserter(out), "{:0{}X}", masked, bytes * 2);
    } else {
      fmt::format_to(std::back_inserter(out), "{:0{}x}", masked, bytes * 2);
    }
    return;
  } else if (letter != 'D' && letter != 'd') {
    throw FormatError(
        fmt::format("The format specifier '{}' is not valid for the enumeration '{}'.", spec, type.FullName()));
  }
  if (isSigned) {
    AppendSigned(out, value, bytes, {});
  } else {
    AppendUnsigned(out, raw, bytes, {});
  }
}

void AppendAddress(std::string& out, const void* pointer) {
  fmt::format_to(std::back_inserter(out), "0x{:x}", reinterpret_cast<std::uintptr_t>(pointer));
}

void AppendTypeName(std::string& out, const Type& type) {
  out.append(type.FullName());
}

}  // namespace hull::detail
