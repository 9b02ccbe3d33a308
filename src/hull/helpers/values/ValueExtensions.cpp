/*
 * Converts and tests small values without keeping state: colours, percentages, directions, dates,
 * Chinese text, and copies of curves and gradients. The colour functions share helpers that clamp
 * a channel to a byte, shape a hue and parse hexadecimal text, and the two direction tests share
 * one sign function. SetColorByHexadecimal alone changes an object passed to it; the others return
 * new values.
 */
#include "hull/helpers/values/ValueExtensions.h"

#include <cmath>

#include "hull/base/format/Format.h"
#include "hull/base/text/Text.h"
#include "hull/engine/calendar/Calendar.h"
#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/text/TextLayout.h"

namespace hull::Helper::ExtensionMethods {
namespace {

// Truncates rather than rounds: 0.5 gives 127.5 and so 127. Both limits are handled before the
// cast, because converting an out-of-range float to an integer is undefined.
std::uint32_t ChannelByte(float channel) {
  const float scaled = channel * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // NaN too
  if (scaled >= 255.0f) return 255;
  return static_cast<std::uint32_t>(scaled);
}

// The green channel for a hue whose full circle is 1. The double fmod brings negative hues into
// range, so -0.25 becomes 0.75. Over six sectors the value rises in the first, stays 1 for two,
// falls in the fourth and is 0 in the last two.
float HueToGreen(float h) {
  float x = std::fmod(std::fmod(h, 1.0f) + 1.0f, 1.0f) * 6.0f;
  if (x < 3.0f) return std::fmin(x, 1.0f);
  if (x < 4.0f) return 4.0f - x;
  return 0.0f;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", or a name the toolkit's parser knows.
bool ParseColor(std::string_view text, Color& color) {
  if (text.empty() || text.front() != '#') return engine::ParseHtmlColor(text, color);
  const std::string_view digits = text.substr(1);
  if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return false;
  const bool shortForm = digits.size() <= 4;
  const std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
  // Alpha stays 1 when the text has three or six digits.
  float values[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < channels; ++i) {
    int value = 0;
    if (shortForm) {
      const int d = HexDigit(digits[i]);
      if (d < 0) return false;
      // Times 17 equals writing the digit twice: 8 gives 136, the same as "88".
      value = d * 17;
    } else {
      const int high = HexDigit(digits[2 * i]);
      const int low = HexDigit(digits[2 * i + 1]);
      if (high < 0 || low < 0) return false;
      value = high * 16 + low;
    }
    values[i] = static_cast<float>(value) / 255.0f;
  }
  // Written only after every digit has parsed, so a bad digit leaves the caller's colour
  // untouched.
  color = Color(values[0], values[1], values[2], values[3]);
  return true;
}

std::int32_t Sign(float value) {
  return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

}  // namespace

// The weights add up to 1, so white gives 1 and black 0; alpha plays no part.
float GetPerceivedBrightness(const Color& color) {
  return std::sqrt(color.r * color.r * 0.241f + color.g * color.g * 0.691f + color.b * color.b * 0.068f);
}

std::uint32_t ToARGB32(const Color& c) {
  return ChannelByte(c.a) << 24 | ChannelByte(c.r) << 16 | ChannelByte(c.g) << 8 | ChannelByte(c.b);
}

Color FromARGB32(std::uint32_t argb) {
  return Color(static_cast<float>((argb >> 16) & 255u) / 255.0f, static_cast<float>((argb >> 8) & 255u) / 255.0f,
               static_cast<float>(argb & 255u) / 255.0f, static_cast<float>(argb >> 24) / 255.0f);
}

// Red and blue are the green curve shifted by a third of the circle. Hue 0 reads it at 1/3, 0 and
// -1/3, which gives 1, 0 and about 0: red.
Color HueToColor(float hue) {
  constexpr float kThird = 0.33333334f;
  return Color(HueToGreen(hue + kThird), HueToGreen(hue), HueToGreen(hue - kThird), 1.0f);
}

void SetColorByHexadecimal(const Ref<engine::Graphic>& graphic, std::string_view hexadecimal,
                           std::optional<float> alpha) {
  if (!graphic) throw NullError("The graphic is missing.");
  Color parsed;
  if (!ParseColor(hexadecimal, parsed)) return;
  // Alpha digits in the text never reach the graphic: either the argument, clamped, or the
  // graphic's present alpha replaces them. Unparsable text has already returned without any
  // change.
  parsed.a = alpha ? math::Clamp01(*alpha) : graphic->GetColor().a;
  graphic->SetColor(parsed);
}

// The input counts ten-thousandths: 2500 gives "25%".
std::string PartsPerMillion(std::int32_t integer) {
  return Format("{0:G15}%", static_cast<double>(integer) / 10000.0 * 100.0);
}

std::string ToPerscent(std::int32_t integer) {
  // Fifteen significant digits hide the rounding error of the division and multiplication: 7 can
  // come out as 7.000000000000001 but prints "7%".
  return Format("{0:G15}%", static_cast<double>(integer) / 100.0 * 100.0);
}

float ToRad(float angle) {
  return angle * 0.017453292f;
}

// The sign of the cross product's y component, so height is ignored. Direction (0, 0, 1) with
// target (1, 0, 0) gives 1; parallel or opposite directions give 0.
std::int32_t JudgeTargetIsLeft(const Vector3& self, const Vector3& target) {
  return Sign(self.z * target.x - self.x * target.z);
}

// The sign of the dot product of two directions: 1 below 90 degrees, 0 at a right angle, -1
// beyond.
std::int32_t JudgeTargetIsForward(const Vector3& self, const Vector3& target) {
  return Sign(self.x * target.x + self.y * target.y + self.z * target.z);
}

Quaternion Normalized(const Quaternion& q) {
  const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (length > 0.00001f) return Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
  // Too short to divide by reliably; the result is all zeros, which is not a rotation, so callers
  // must expect it.
  return Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
}

DateTime UnixToDateTime(std::int64_t time) {
  return DateTime::FromUnixSeconds(time).ToLocalTime();
}

std::int32_t WeekOfYear(const DateTime& self, DayOfWeek week) {
  return engine::Calendar::WeekOfYear(self, engine::CalendarWeekRule::FirstDay, week);
}

std::string GetDateTime(const DateTime& self, std::int32_t relativeday) {
  return self.AddDays(relativeday).ToString("yyyy-MM-dd HH:mm:ss");
}

std::string GetDateTimeF(const DateTime& self) {
  return self.ToString("yyyy-MM-dd HH:mm:ss:fffffff");
}

// Measures the local zone's offset from UTC at that date, not the time of day: two hours ahead
// gives 120. The hour and day versions express the same offset as 2 and 1/12.
double GetTotalMinutes(const DateTime& self) {
  return engine::LocalTimeZone::GetUtcOffset(self).TotalMinutes();
}

double GetTotalHours(const DateTime& self) {
  return engine::LocalTimeZone::GetUtcOffset(self).TotalHours();
}

double GetTotalDays(const DateTime& self) {
  return engine::LocalTimeZone::GetUtcOffset(self).TotalDays();
}

// Compares UTF-16 units, so characters beyond U+FFFF, which arrive as surrogates, do not count.
bool IsContainChinese(std::string_view self) {
  for (const char16_t unit : text::Utf8ToUtf16(self)) {
    if (unit >= 0x4E00 && unit <= 0x9FBB) return true;
  }
  return false;
}

engine::AnimationCurve Clone(const engine::AnimationCurve& self) {
  engine::AnimationCurve copy(std::vector<engine::Keyframe>(self.Keys()));
  // The wrap modes are not part of the keys and have to be carried over separately.
  copy.SetPreWrapMode(self.PreWrapMode());
  copy.SetPostWrapMode(self.PostWrapMode());
  return copy;
}

engine::Gradient Clone(const engine::Gradient& self) {
  engine::Gradient copy;
  copy.SetKeys(self.ColorKeys(), self.AlphaKeys());
  copy.SetMode(self.Mode());
  return copy;
}

}  // namespace hull::Helper::ExtensionMethods
