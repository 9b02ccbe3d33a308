#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hull::detail {

enum class LiteralResult { NotLiteral, Taken, Malformed };

/// Reads the literal part of a custom date or time format that starts at `format[i]`: a quoted run
/// ('...' or "..."), a backslash escape, or the '%' that marks a lone specifier. A taken literal is
/// appended to `out` and `i` moves past it; otherwise nothing changes.
LiteralResult TakeFormatLiteral(std::string_view format, std::size_t& i, std::string& out);

}  // namespace hull::detail
