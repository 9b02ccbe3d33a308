#include "hull/base/containers/OrderedMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull {
namespace {

template <class Map>
std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& entry : map) {
    if constexpr (requires { entry.first; }) {
      keys.push_back(entry.first);
    } else {
      keys.push_back(entry);
    }
  }
  return keys;
}

using Strings = std::vector<std::string>;

TEST(OrderedMapTest, IteratesInInsertionOrderAndKeepsThePlaceOfReplacedValues) {
  OrderedMap<std::string, int> map;
  for (const char* key : {"zeta", "alpha", "mid", "beta"}) map[key] = 1;
  EXPECT_EQ(Keys(map), (Strings{"zeta", "alpha", "mid", "beta"}));

  EXPECT_FALSE(map.insert_or_assign("alpha", 5).second);
  EXPECT_FALSE(map.try_emplace("mid", 9).second);
  EXPECT_EQ(map.at("alpha"), 5);
  EXPECT_EQ(map.at("mid"), 1);
  EXPECT_EQ(Keys(map), (Strings{"zeta", "alpha", "mid", "beta"}));

  EXPECT_EQ(map.erase("alpha"), 1u);
  EXPECT_EQ(map.erase("alpha"), 0u);
  map["alpha"] = 2;
  EXPECT_EQ(Keys(map), (Strings{"zeta", "mid", "beta", "alpha"}));
  EXPECT_EQ(map.size(), 4u);
  EXPECT_TRUE(map.contains("beta"));
  EXPECT_EQ(map.find("gone"), map.end());
  EXPECT_THROW(map.at("gone"), KeyNotFoundError);

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.begin(), map.end());
}

TEST(OrderedMapTest, IteratorsSurviveInsertionAndErasureOfOthers) {
  OrderedMap<int, std::string> map;
  map[1] = "one";
  auto one = map.find(1);
  std::string* text = &one->second;
  for (int i = 2; i < 2000; ++i) map[i] = std::to_string(i);  // forces the index to grow
  for (int i = 2; i < 2000; i += 2) map.erase(i);
  EXPECT_EQ(one->first, 1);
  EXPECT_EQ(text, &map.at(1));

  // Erasing while walking: erase(iterator) hands back the next entry.
  for (auto it = map.begin(); it != map.end();) {
    it = it->first % 3 == 0 ? map.erase(it) : std::next(it);
  }
  std::vector<int> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  EXPECT_EQ(keys.front(), 1);
  EXPECT_EQ(keys[1], 5);
  for (int key : keys) {
    EXPECT_NE(key % 3, 0);
    EXPECT_EQ(key % 2, 1);
    EXPECT_EQ(map.at(key), key == 1 ? "one" : std::to_string(key));
  }
}

TEST(OrderedMapTest, CopiesAreIndependentAndMovesKeepEntries) {
  OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}};
  auto copy = map;
  copy["c"] = 3;
  copy.erase("a");
  map["a"] = 10;
  EXPECT_EQ(Keys(map), (Strings{"a", "b"}));
  EXPECT_EQ(Keys(copy), (Strings{"b", "c"}));
  EXPECT_EQ(copy.at("b"), 2);
  EXPECT_EQ(map.at("a"), 10);

  auto* b = &map.at("b");
  auto moved = std::move(map);
  EXPECT_EQ(&moved.at("b"), b);
  EXPECT_TRUE(map.empty());  // a moved-from map is empty and usable
  map["x"] = 1;
  EXPECT_EQ(Keys(map), (Strings{"x"}));

  copy = moved;
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(copy.at("a"), 10);
}

TEST(OrderedMapTest, HoldsMoveOnlyValuesAndMovesKeys) {
  OrderedMap<std::string, std::unique_ptr<int>> map;
  std::string key = "a fairly long key that does not fit a small string";
  auto [entry, added] = map.try_emplace(std::move(key), std::make_unique<int>(4));
  EXPECT_TRUE(added);
  EXPECT_EQ(*entry->second, 4);
  map.insert_or_assign("a fairly long key that does not fit a small string", std::make_unique<int>(5));
  EXPECT_EQ(*map.begin()->second, 5);
}

TEST(OrderedSetTest, KeepsInsertionOrderAndRefusesDuplicates) {
  OrderedSet<std::string> set{"b", "a"};
  EXPECT_TRUE(set.insert("c").second);
  EXPECT_FALSE(set.insert("a").second);
  EXPECT_EQ(Keys(set), (Strings{"b", "a", "c"}));
  set.erase(set.find("b"));
  set.insert("b");
  EXPECT_EQ(Keys(set), (Strings{"a", "c", "b"}));
  EXPECT_TRUE(set.contains("c"));
  EXPECT_EQ(set.erase("zz"), 0u);
}

// Every key in one bucket: lookups must still tell keys apart by equality, and a rehash must keep them.
struct OneBucket {
  std::size_t operator()(const std::string&) const { return 7; }
};

TEST(OrderedMapTest, KeepsKeysApartWhenTheirHashesCollide) {
  OrderedMap<std::string, int, OneBucket> map;
  for (int i = 0; i < 100; ++i) map.try_emplace("key " + std::to_string(i), i);
  map.erase("key 50");
  for (int i = 0; i < 100; ++i) {
    const auto found = map.find("key " + std::to_string(i));
    if (i == 50) {
      EXPECT_EQ(found, map.end());
    } else {
      ASSERT_NE(found, map.end());
      EXPECT_EQ(found->second, i);
    }
  }
  EXPECT_EQ(map.size(), 99u);
}

// Hashes that crowd keys into runs of neighbouring slots.
struct FewBuckets {
  std::size_t operator()(int key) const { return static_cast<std::size_t>(key % 5); }
};

// Random additions and removals, checked against a plain model of the order after every step:
// what erasure moves inside the index must never lose or duplicate a key, nor change the order.
template <class Hash>
void ChurnAgainstModel() {
  OrderedMap<int, int, Hash> map;
  std::vector<int> model;
  std::uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int step = 0; step < 4000; ++step) {
    const int key = static_cast<int>(next() % 300);
    const auto at = std::find(model.begin(), model.end(), key);
    if (next() % 3 == 0) {
      EXPECT_EQ(map.erase(key), at != model.end() ? 1u : 0u);
      if (at != model.end()) model.erase(at);
    } else {
      EXPECT_EQ(map.try_emplace(key, key * 2).second, at == model.end());
      if (at == model.end()) model.push_back(key);
    }
    if (step == 2000) {
      map.clear();  // keeps its room and starts again
      model.clear();
    }
  }
  std::vector<int> keys;
  for (const auto& [key, value] : map) {
    keys.push_back(key);
    EXPECT_EQ(value, key * 2);
  }
  EXPECT_EQ(keys, model);
  for (int key = 0; key < 300; ++key) {
    EXPECT_EQ(map.contains(key), std::find(model.begin(), model.end(), key) != model.end()) << key;
  }
  std::vector<int> backwards;
  for (auto it = map.end(); it != map.begin();) backwards.push_back((--it)->first);
  EXPECT_EQ(std::vector<int>(backwards.rbegin(), backwards.rend()), model);
  const auto copy = map;
  EXPECT_EQ(copy, map);
}

TEST(OrderedMapTest, ChurnKeepsOrderAndLookupsWithSpreadAndCrowdedHashes) {
  ChurnAgainstModel<std::hash<int>>();
  ChurnAgainstModel<FewBuckets>();
}

TEST(OrderedMapTest, TextKeysAreFoundByAView) {
  OrderedMap<std::string, int> map{{"Assets/a.prefab", 1}};
  const std::string_view view = "Assets/a.prefab";
  EXPECT_EQ(map.find(view)->second, 1);
  EXPECT_TRUE(map.contains(std::string_view("Assets/a.prefab")));
  EXPECT_FALSE(map.contains(view.substr(1)));
}

// Names alike but for a few characters, as a game's asset paths are, and every prefix of one text
// (each length takes its own way through the hash): no two hashes are the same, and both the low
// bits (where the index places a key) and the high bits fill their buckets evenly.
TEST(OrderedMapTest, TextHashesOfSimilarNamesDifferAndSpreadEvenly) {
  std::vector<std::string> names;
  for (int p = 0; p < 10000; ++p) {
    for (int a = 0; a < 10; ++a) names.push_back("Assets/Game/package" + std::to_string(p) + "/a" + std::to_string(a));
  }
  const std::string text = "Assets/BundleRes/Lobby/Prefabs/Panel_Main.prefab";
  for (std::size_t length = 0; length <= text.size(); ++length) names.push_back(text.substr(0, length));
  for (int c = 0; c < 256; ++c) names.push_back(std::string(1, static_cast<char>(c)));
  names.push_back(std::string(3, '\0'));
  names.push_back(std::string(17, '\0'));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());

  std::vector<std::uint64_t> hashes;
  for (const std::string& name : names) hashes.push_back(detail::HashText(name));
  std::sort(hashes.begin(), hashes.end());
  EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());

  constexpr std::size_t kBuckets = 1024;
  std::vector<int> low(kBuckets), high(kBuckets);
  for (const std::uint64_t hash : hashes) {
    ++low[hash % kBuckets];
    ++high[hash >> 54];
  }
  const double mean = static_cast<double>(hashes.size()) / kBuckets;
  EXPECT_LT(*std::max_element(low.begin(), low.end()), 1.5 * mean);
  EXPECT_GT(*std::min_element(low.begin(), low.end()), 0.5 * mean);
  EXPECT_LT(*std::max_element(high.begin(), high.end()), 1.5 * mean);
  EXPECT_GT(*std::min_element(high.begin(), high.end()), 0.5 * mean);
}

struct Named {
  std::string name;
  std::unique_ptr<int> value;
};
struct NameOf {
  const std::string& operator()(const Named& named) const { return named.name; }
};

// Nodes of 104 bytes, reserved for about a megabyte: their block is asked for as a whole large page
// (aligned to 2 MiB), though its node count alone takes a little less than one; all of them read
// back after a clear and a teardown of the table (the address sanitizer checks the block's bounds).
TEST(OrderedMapTest, AReservedMegabyteOfNodesTakesAWholeLargePage) {
  struct Payload {
    std::int64_t values[10];
  };
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  for (int round = 0; round < 2; ++round) {
    OrderedMap<std::int64_t, Payload> table;
    table.reserve(10000);
    for (std::int64_t i = 0; i < 20000; ++i) table.try_emplace(i, Payload{{i, i, i, i, i, i, i, i, i, i}});
    const auto first = reinterpret_cast<std::uintptr_t>(&*table.begin());
    EXPECT_LT(first % kLargePage, 64u);
    std::int64_t expected = 0;
    for (const auto& [key, payload] : table) ASSERT_EQ(payload.values[9], expected++);
    if (round == 0) table.clear();
  }
}

TEST(OrderedIndexTest, KeysValuesByTheirOwnNameAndLeavesARefusedValueUntouched) {
  OrderedIndex<std::string, Named, NameOf> index;
  const std::string longName = "a name too long for the small-string buffer of the library";
  EXPECT_TRUE(index.insert(Named{longName, std::make_unique<int>(1)}).second);
  EXPECT_TRUE(index.insert(Named{"b", std::make_unique<int>(2)}).second);
  Named again{"b", std::make_unique<int>(3)};
  EXPECT_FALSE(index.insert(std::move(again)).second);
  ASSERT_TRUE(again.value);
  EXPECT_EQ(*again.value, 3);
  EXPECT_EQ(*index.find(longName)->value, 1);
  EXPECT_EQ(*index.find("b")->value, 2);
  EXPECT_EQ(index.find("c"), index.end());

  // Cleared, it keeps nothing and takes values again.
  index.clear();
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.find("b"), index.end());
  EXPECT_TRUE(index.insert(Named{"c", std::make_unique<int>(4)}).second);
  EXPECT_TRUE(index.insert(Named{longName, std::make_unique<int>(5)}).second);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.begin()->name, "c");
  EXPECT_EQ(*index.find(longName)->value, 5);
}

struct CrowdedText {
  std::size_t operator()(const std::string& text) const { return text.size() % 3; }
};

// Values stay where they were put while blocks are added, in the order they came, and are found
// whether hashes spread or crowd into one run of the index; copies are equal and apart, and a
// table moved from is empty.
template <class Hash>
void IndexKeepsPlacesAndOrder() {
  OrderedIndex<std::string, Named, NameOf, Hash> index;
  std::vector<const Named*> places;
  for (int i = 0; i < 3000; ++i) {
    const auto [at, added] = index.insert(Named{"key" + std::to_string(i), std::make_unique<int>(i)});
    ASSERT_TRUE(added);
    places.push_back(&*at);
    EXPECT_FALSE(index.insert(Named{"key" + std::to_string(i / 2), nullptr}).second);
  }
  ASSERT_EQ(index.size(), places.size());
  int next = 0;
  for (const Named& named : index) {
    ASSERT_EQ(&named, places[next]);
    ASSERT_EQ(*named.value, next++);
  }
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(&*index.find("key" + std::to_string(i)), places[i]);
  EXPECT_FALSE(index.contains("key3000"));
  std::vector<int> backwards;
  for (auto it = index.end(); it != index.begin();) backwards.push_back(*(--it)->value);
  EXPECT_EQ(backwards.front(), 2999);
  EXPECT_EQ(backwards.back(), 0);

  OrderedIndex<std::string, Named, NameOf, Hash> moved(std::move(index));
  EXPECT_TRUE(index.empty());
  EXPECT_EQ(index.begin(), index.end());
  EXPECT_EQ(&*moved.find("key1234"), places[1234]);
  index = std::move(moved);
  EXPECT_EQ(*index.find("key2999")->value, 2999);
}

TEST(OrderedIndexTest, ValuesKeepTheirPlacesAndOrderWithSpreadAndCrowdedHashes) {
  IndexKeepsPlacesAndOrder<detail::DefaultHash<std::string>>();
  IndexKeepsPlacesAndOrder<CrowdedText>();
}

TEST(OrderedIndexTest, AReservedTableTakesOneBlockAndCopiesAreApart) {
  struct Text {
    std::string name;
  };
  struct TextOf {
    const std::string& operator()(const Text& text) const { return text.name; }
  };
  OrderedIndex<std::string, Text, TextOf> index;
  index.reserve(1000);
  for (int i = 0; i < 1000; ++i) {
    const std::string name = "Assets/" + std::to_string(i);
    const std::size_t hash = index.HashFor(name);
    index.insert(Text{name}, hash);
  }
  const Text* first = &*index.begin();
  int i = 0;
  for (const Text& text : index) ASSERT_EQ(&text, first + i++);

  auto copy = index;
  copy.insert(Text{"only in the copy"});
  EXPECT_EQ(copy.size(), 1001u);
  EXPECT_EQ(index.size(), 1000u);
  EXPECT_FALSE(index.contains("only in the copy"));
  EXPECT_EQ(copy.find("Assets/999")->name, "Assets/999");
  EXPECT_NE(&*copy.find("Assets/999"), &*index.find("Assets/999"));
}

}  // namespace
}  // namespace hull
