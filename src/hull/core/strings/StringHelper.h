#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/ext/vector_int3.hpp>

#include "hull/base/format/Format.h"

namespace hull {

/// A text that may be missing, which is not the same as empty: a null `const char*` or `nullptr`
/// is missing; every std::string and std::string_view is present. It only views its text.
class NullableText {
 public:
  NullableText() = default;
  NullableText(std::nullptr_t) {}
  NullableText(const char* text) : text_(text ? std::string_view(text) : std::string_view()), missing_(!text) {}
  NullableText(std::string_view text) : text_(text), missing_(false) {}
  NullableText(const std::string& text) : text_(text), missing_(false) {}

  bool IsMissing() const { return missing_; }
  bool IsMissingOrEmpty() const { return missing_ || text_.empty(); }
  std::string_view View() const { return text_; }

 private:
  std::string_view text_;
  bool missing_ = true;
};

/// One argument of the array forms of FormatS and Combine: a view of a value and how to write it.
/// It refers to the value without owning it; build the list with StringHelper::Args inside the call.
using FormatArgument = detail::FormatArg;

namespace detail {
template <class T>
concept FormatArgumentList =
    std::is_convertible_v<const T&, std::span<const FormatArgument>> || std::is_null_pointer_v<T>;

/// An arbitrary-precision integer as Boost.Multiprecision gives it.
template <class T>
concept BigIntegerLike = requires(const T& value) {
  { value.str() } -> std::convertible_to<std::string>;
  { value.sign() } -> std::convertible_to<int>;
};

/// A reusable text buffer taken from a per-thread stack for the life of the object, so that
/// formatting inside formatting (an argument whose text is itself formatted) takes another one.
class ScratchText {
 public:
  ScratchText();
  ~ScratchText();
  ScratchText(const ScratchText&) = delete;
  ScratchText& operator=(const ScratchText&) = delete;
  /// Empty when taken; keeps its capacity from use to use.
  std::string& Text() { return *text_; }

 private:
  std::string* text_;
};
}  // namespace detail

/// The framework's text toolbox: formatting, parsing of configuration texts, number texts with
/// unit suffixes, name widths and validation, byte conversions and the stored-text cipher.
/// Main thread; formatting is also safe on other threads and inside other formatting.
class StringHelper {
 public:
  StringHelper() = delete;

  enum class SplitType : std::int32_t { ASCII = 1, GB = 2, Unicode = 3, UTF8 = 4 };

  /// A split kind for callers to keep; nothing here reads it.
  static inline SplitType m_SplitType = SplitType::ASCII;

  // --- Formatting. Each result is a new text; the working buffer is reused.

  /// `format` with its items ("{0}", "{0,-5:F2}", "{{") replaced by `arg0`. A missing format throws
  /// NullError "Format is invalid.". A format that fails (malformed, an index past the argument, a
  /// spec the value refuses, an argument whose text throws) gives `format` unchanged and writes an
  /// error line to the engine log instead of throwing.
  template <class A0>
  requires(!detail::FormatArgumentList<A0>) static std::string FormatS(NullableText format, const A0& arg0) {
    CheckFormat(format);
    return FormatOneOrFallback(format.View(), detail::MakeArg(arg0));
  }
  /// The same with two or three arguments, without the fallback: a bad format throws FormatError.
  template <class A0, class A1>
  static std::string FormatS(NullableText format, const A0& arg0, const A1& arg1) {
    CheckFormat(format);
    const std::array<FormatArgument, 2> args{detail::MakeArg(arg0), detail::MakeArg(arg1)};
    return FormatList(format.View(), args);
  }
  template <class A0, class A1, class A2>
  static std::string FormatS(NullableText format, const A0& arg0, const A1& arg1, const A2& arg2) {
    CheckFormat(format);
    const std::array<FormatArgument, 3> args{detail::MakeArg(arg0), detail::MakeArg(arg1), detail::MakeArg(arg2)};
    return FormatList(format.View(), args);
  }
  /// `format` with its items replaced by the listed arguments; a bad format throws FormatError and
  /// a missing one NullError "Format is invalid.".
  static std::string FormatS(NullableText format, std::span<const FormatArgument> args);
  /// Without an argument list: `format` unchanged (empty when missing).
  static std::string FormatS(NullableText format, std::nullptr_t);

  /// The argument list of the array forms. It views `args`, which must outlive its use: build it
  /// inside the call, as in FormatS(text, StringHelper::Args(a, b, c, d)).
  template <class... A>
  static std::array<FormatArgument, sizeof...(A)> Args(const A&... args) {
    return {detail::MakeArg(args)...};
  }

  /// The texts of all arguments one after the other; a null argument adds nothing.
  static std::string Combine(std::span<const FormatArgument> args);

  /// The decimal text of `value`, kept in IntToStringDict for the next call.
  static std::string IntToString(std::int32_t value);
  /// The cache of IntToString; it only grows.
  static std::unordered_map<std::int32_t, std::string>& IntToStringDict();

  // --- Number texts with unit suffixes: 999, 1.0k, 123.4k, 1.2M, 1.0B, 1.0a ... 1.0z, 1.0aa.
  // The first one to three digits, a point, the next digit (cut, not rounded) and the unit of the
  // number of thousands groups after the first. A negative value is "-" and the text of its magnitude.

  static std::string ToKMB(std::int32_t value);
  static std::string ToKMB(std::int64_t value);
  /// A magnitude below 1000 is `value` formatted with `format` ("" is the general format);
  /// otherwise the unit text of the magnitude written with no decimals. Not finite: formatted with
  /// `format`. A spec the value refuses throws FormatError.
  static std::string ToKMB(float value, std::string_view format = "f0");
  static std::string ToKMB(double value, std::string_view format = "f0");
  template <detail::BigIntegerLike Big>
  static std::string ToKMB(const Big& value) {
    return ToKMB(value.str());
  }

  // --- Separated texts. Every split keeps empty parts; a missing or empty text gives an empty
  // result; an empty part reads as 0 (or an empty text). A part that is not a number throws
  // FormatError.

  static std::vector<std::int32_t> ToIntArr(std::string_view str, char single = '|');
  static std::vector<std::int64_t> ToLongArr(std::string_view str, char single = '|');
  static std::vector<float> ToFloatArr(std::string_view str, char single = '|');
  static std::vector<std::string> ToStringArr(std::string_view str, char single = '|');
  /// Split at `single0`, then each part at `single1`; an empty outer part gives an empty array.
  static std::vector<std::vector<std::int32_t>> ToIntArrs(std::string_view str, char single0 = '|', char single1 = '_');
  static std::vector<std::vector<std::string>> ToStringArrs(std::string_view str, char single0 = '|',
                                                            char single1 = '_');
  static std::vector<std::string> ToStrList(std::string_view str, char single = '|');
  /// Split at each occurrence of the text `single` (an empty separator keeps the text whole).
  static std::vector<std::string> ToStrList(std::string_view str, std::string_view single);
  static std::vector<std::int32_t> ToIntList(std::string_view str, char single = '|');
  static std::vector<std::int64_t> ToLongList(std::string_view str, char single = '|');
  static std::vector<float> ToFloatList(std::string_view str, char single = '|');

  /// The first three parts as floats. Fewer than three throws IndexError; a bad part FormatError.
  static glm::vec3 ToVector3(std::string_view str, char sigle = ',');
  /// Three comma-separated integers as floats; any failure is logged as an error under the tag
  /// Default and gives the zero vector. Never throws.
  static glm::vec3 StrToVector3(std::string_view str);
  /// Two integers; fewer than two parts give (0, 0); a bad part throws FormatError.
  static glm::ivec2 StrToVector2(std::string_view str, char sp = ':');
  /// Three integers from three texts; any failure writes an error line and gives (0, 0, 0).
  static glm::ivec3 Str2Vector3Int(std::string_view strX, std::string_view strY, std::string_view strZ);

  // --- Names.

  /// `text` cut before the first character that would take its width past `checkLength`. A
  /// character counts 1, or 2 when it is wide for the kind (ASCII: not ASCII or "?"; GB, UTF8:
  /// more than one byte; Unicode: code 256 or more). A cut never splits a character. Any other kind
  /// gives "". UTF8 writes two information lines per character it looks at.
  static std::string GetSplitName(std::string_view text, SplitType checkType, std::int32_t checkLength);
  /// True when the length (UTF-16 units, with U+4E00 to U+9FA5 counting twice) is within the bounds.
  static bool CheckLength(std::string_view str, std::int32_t minLength, std::int32_t maxLength);
  /// True when `str` is one or more of U+4E00 to U+9FA5, ASCII letters, digits and "_".
  static bool CheckSingle(std::string_view str);
  /// `str` without its bracketed tags ("[b]", "[/url]"). A "[" without a closing "]" and what
  /// follows it are kept.
  static std::string RemoveUBB(std::string_view str);

  // --- Bytes.

  static std::vector<std::byte> ToBytes(std::string_view str);
  static std::vector<std::byte> ToByteArray(std::string_view str);
  static std::vector<std::byte> ToUtf8(std::string_view str);
  /// Each pair of hexadecimal digits (either case) as one byte. An odd count throws ArgumentError;
  /// a pair that is not hexadecimal throws FormatError.
  static std::vector<std::byte> HexToBytes(std::string_view hexString);
  /// Puts `data` on the device's clipboard.
  static void CopyToClipboard(const std::string& data);

  // --- Stored-text cipher, keyed by the application's save key (AppConfig::SaveKey, 32 hex digits).
  // Without a valid key both throw InvalidOperationError. The key never appears in a message.

  /// Base64 of the AES-128 (ECB, PKCS7) encryption of the UTF-8 bytes of `input`.
  static std::string Encode(std::string_view input);
  /// The reverse of Encode. Text that is not Base64, or data of another key or damaged, throws
  /// FormatError.
  static std::string Uncode(std::string_view valueDense);

 private:
  static void CheckFormat(NullableText format);
  static std::string FormatOneOrFallback(std::string_view format, const FormatArgument& arg);
  static std::string FormatList(std::string_view format, std::span<const FormatArgument> args);
  static std::string ToKMB(const std::string& str);
  static std::string SplitNameByASCII(std::string_view temp, std::int32_t checkLength);
  static std::string SplitNameByGB(std::string_view temp, std::int32_t checkLength);
  static std::string SplitNameByUnicode(std::string_view temp, std::int32_t checkLength);
  static std::string SplitNameByUTF8(std::string_view temp, std::int32_t checkLength);
};

}  // namespace hull
