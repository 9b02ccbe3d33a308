/*
 * Turns values into compact JSON text and back. ToSaveText and FromSaveText are the entry points;
 * they pick a SaveCodec by type, and the container codecs call SaveCodec again for their elements,
 * so nested containers work to any depth. Everything that is not one of these containers ends at
 * JsonCodec. Map keys take a separate path through SaveKey, since a JSON member name can only be
 * text.
 */
#pragma once

// How the save documents hold containers and custom objects: as JSON text inside a string member.
// Elements go through JsonCodec; the containers themselves, and the keys of maps, are handled here.
// Include only where containers are saved: it brings in the JSON library.

#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::detail {

// The fallback for types without a specialization below. Each Read gets a fresh bind context, so
// no binding state passes from one element to the next.
template <class T>
struct SaveCodec {
  static void Write(const T& value, Json& json) { JsonCodec<T>::Write(value, json); }
  static void Read(const Json& json, T& value) {
    JsonBindContext context;
    JsonCodec<T>::Read(json, value, context);
  }
};

/// A map key as the text of a member name, and back.
template <class K>
struct SaveKey {
  static_assert(std::is_same_v<K, std::string> || std::is_integral_v<K> || std::is_enum_v<K>,
                "A saved map's keys must be texts, integers or enumerations.");
  static std::string Write(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
      return key;
    } else if constexpr (std::is_enum_v<K>) {
      // The codec decides how the enumeration looks: a string becomes the name as it is, anything
      // else its JSON text, such as the digits of a number.
      Json json;
      JsonCodec<K>::Write(key, json);
      return json.is_string() ? json.get<std::string>() : json.dump();
    } else if constexpr (std::is_same_v<K, bool>) {
      return key ? "true" : "false";
    } else {
      return std::to_string(key);
    }
  }
  static K Read(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
      return text;
    } else if constexpr (std::is_enum_v<K>) {
      // Names are tried first; text that names no value must then be a number that fits the
      // underlying type.
      if (auto named = Type::Of<K>().ParseEnum(text)) return static_cast<K>(*named);
      return static_cast<K>(Number<std::underlying_type_t<K>>(text));
    } else if constexpr (std::is_same_v<K, bool>) {
      if (text == "true") return true;
      if (text == "false") return false;
      throw FormatError("The key '" + text + "' is not true or false.");
    } else {
      return Number<K>(text);
    }
  }
  template <class N>
  static N Number(const std::string& text) {
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed and the number must fit N: "12x", "" and, for an 8-bit key,
    // "300" all throw.
    if (error != std::errc() || end != text.data() + text.size()) {
      throw FormatError("The key '" + text + "' is not an integer of the map's key type.");
    }
    return value;
  }
};

template <class E, class A>
struct SaveCodec<std::vector<E, A>> {
  static void Write(const std::vector<E, A>& value, Json& json) {
    // Assigning an array first makes an empty vector save as "[]" and not as "null".
    json = Json::array();
    for (const auto& item : value) SaveCodec<E>::Write(item, json.emplace_back());
  }
  static void Read(const Json& json, std::vector<E, A>& value) {
    // Old elements go before the checks, so a JSON null gives an empty vector.
    value.clear();
    if (json.is_null()) return;
    if (!json.is_array()) throw FormatError("The saved text is not a JSON array.");
    for (const auto& element : json) {
      E item{};
      SaveCodec<E>::Read(element, item);
      value.push_back(std::move(item));
    }
  }
};

template <class E, class H, class Q>
struct SaveCodec<OrderedSet<E, H, Q>> {
  static void Write(const OrderedSet<E, H, Q>& value, Json& json) {
    json = Json::array();
    for (const auto& item : value) SaveCodec<E>::Write(item, json.emplace_back());
  }
  static void Read(const Json& json, OrderedSet<E, H, Q>& value) {
    value.clear();
    if (json.is_null()) return;
    if (!json.is_array()) throw FormatError("The saved text is not a JSON array.");
    for (const auto& element : json) {
      E item{};
      SaveCodec<E>::Read(element, item);
      // Equal elements in the saved array collapse into one here, so the set can end up smaller
      // than the array.
      value.insert(std::move(item));
    }
  }
};

template <class K, class V, class H, class Q>
struct SaveCodec<OrderedMap<K, V, H, Q>> {
  static void Write(const OrderedMap<K, V, H, Q>& value, Json& json) {
    json = Json::object();
    for (const auto& [key, item] : value) SaveCodec<V>::Write(item, json[SaveKey<K>::Write(key)]);
  }
  static void Read(const Json& json, OrderedMap<K, V, H, Q>& value) {
    value.clear();
    if (json.is_null()) return;
    if (!json.is_object()) throw FormatError("The saved text is not a JSON object.");
    for (const auto& [name, element] : json.items()) {
      V item{};
      SaveCodec<V>::Read(element, item);
      // Different names can read as the same key, for example "7" and "07" for an integer; the one
      // visited later wins.
      value.insert_or_assign(SaveKey<K>::Read(name), std::move(item));
    }
  }
};

/// The compact JSON text of `value`.
template <class T>
std::string ToSaveText(const T& value) {
  Json json;
  SaveCodec<T>::Write(value, json);
  // The replace handler puts the Unicode replacement character in place of invalid UTF-8, where
  // the default handler would throw and the save would fail.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// `text` parsed into a T. Throws FormatError for text that is not JSON or not a T.
template <class T>
T FromSaveText(const std::string& text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& error) {
    throw FormatError(std::string("The saved text is not JSON: ") + error.what());
  }
  // Reading goes into a local value, so an error part way through never hands the caller a
  // half-filled container.
  T value{};
  SaveCodec<T>::Read(json, value);
  return value;
}

}  // namespace hull::detail
