/*
 * Consumes one literal of a custom format for the date and time span formatters, which call it at
 * each position that is still inside the format, since format[i] is read unchecked.
 */
#include "hull/base/time/FormatLiteral.h"

namespace hull::detail {

LiteralResult TakeFormatLiteral(std::string_view format, std::size_t& i, std::string& out) {
  const char ch = format[i];
  switch (ch) {
    case '\'':
    case '"': {
      // Only the same quote character closes the run, so the other kind can appear inside it.
      std::size_t end = format.find(ch, i + 1);
      if (end == std::string_view::npos) return LiteralResult::Malformed;
      out.append(format.substr(i + 1, end - i - 1));
      i = end + 1;
      return LiteralResult::Taken;
    }
    case '\\':
      if (i + 1 >= format.size()) return LiteralResult::Malformed;
      out.push_back(format[i + 1]);
      i += 2;
      return LiteralResult::Taken;
    case '%':
      // Marks a single specifier as custom: "%d".
      if (i + 1 >= format.size() || format[i + 1] == '%') return LiteralResult::Malformed;
      i += 1;
      return LiteralResult::Taken;
    default:
      return LiteralResult::NotLiteral;
  }
}

}  // namespace hull::detail
