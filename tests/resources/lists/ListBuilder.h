/*
 * Turns a described list into the bytes a reader parses, so a test can state names, lengths and
 * groups and leave counts and masking to the builders. Two builders walk the same spec: one writes
 * the catalogue layouts with assets and groups, the other the shorter resource records. What the
 * parser hands to a delegate is gathered in a collector, and a caught error is flattened to text
 * for comparison.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/lists/ResourceListCodec.h"
#include "hull/resources/lists/VersionListParseHelper.h"

namespace hull::test {

/// Describes a resource list for a test to write, in the layouts of docs/formats/resource-lists.md.
struct AssetSpec {
  std::string name{};
  std::vector<std::string> dependencies{};
};
struct ResourceSpec {
  std::string name{};
  std::optional<std::string> variant{};
  std::uint8_t loadType = 1;
  std::int32_t length = 100;
  // Four different bytes, used low byte first as the asset key: 01 02 03 04. A key applied at the
  // wrong offset therefore garbles the name.
  std::int32_t hashCode = 0x04030201;
  std::string md5 = "0123456789abcdef0123456789abcdef";
  std::int32_t zipLength = 60;
  std::int32_t zipHashCode = 77;
  std::vector<AssetSpec> assets{};
};
struct GroupSpec {
  std::optional<std::string> name{};
  // Positions in ListSpec::resources, counted from 0. They are written unchecked, so a test can
  // produce an index that is out of range.
  std::vector<std::uint16_t> indices{};
};
struct ListSpec {
  ListMask mask{std::byte{0x5A}, std::byte{0xA5}, std::byte{0x0F}, std::byte{0xF0}};
  std::optional<std::string> gameVersion = "1.2.0";
  std::int32_t internalResourceVersion = 9;
  std::vector<ResourceSpec> resources{};
  std::vector<GroupSpec> groups{};
};

/// A package list (without zip fields) or a version list (with them).
inline std::vector<std::byte> BuildCatalogueList(const ListSpec& spec, std::string_view header, bool withZip) {
  ResourceListWriter out;
  out.WriteHead(header, spec.mask);
  out.WriteOptionalMaskedString(spec.gameVersion, spec.mask);
  out.WriteInt32(spec.internalResourceVersion);
  // The total over all resources stands before the records in the layout, so it has to be summed
  // first.
  std::int32_t assets = 0;
  for (const auto& r : spec.resources) assets += static_cast<std::int32_t>(r.assets.size());
  out.WriteInt32(assets);
  out.WriteInt32(static_cast<std::int32_t>(spec.resources.size()));
  for (const auto& r : spec.resources) {
    out.WriteMaskedString(r.name, spec.mask);
    out.WriteOptionalMaskedString(r.variant, spec.mask);
    out.WriteByte(r.loadType);
    out.WriteInt32(r.length);
    out.WriteInt32(r.hashCode);
    out.WriteLengthPrefixedString(r.md5);
    if (withZip) {
      out.WriteInt32(r.zipLength);
      out.WriteInt32(r.zipHashCode);
    }
    // Asset and dependency names are masked with their resource's hash code, not with the file
    // mask that covers the resource's own name and variant.
    const ListMask key = HashCodeMask(r.hashCode);
    out.WriteInt32(static_cast<std::int32_t>(r.assets.size()));
    for (const auto& a : r.assets) {
      out.WriteMaskedString(a.name, key);
      out.WriteInt32(static_cast<std::int32_t>(a.dependencies.size()));
      for (const auto& d : a.dependencies) out.WriteMaskedString(d, key);
    }
  }
  out.WriteInt32(static_cast<std::int32_t>(spec.groups.size()));
  for (const auto& g : spec.groups) {
    out.WriteOptionalMaskedString(g.name, spec.mask);
    out.WriteInt32(static_cast<std::int32_t>(g.indices.size()));
    for (auto i : g.indices) out.WriteUInt16(i);
  }
  return std::move(out.Bytes());
}

/// A read-only or read-write resource list.
inline std::vector<std::byte> BuildResourceList(const ListSpec& spec, std::string_view header) {
  ResourceListWriter out;
  out.WriteHead(header, spec.mask);
  out.WriteInt32(static_cast<std::int32_t>(spec.resources.size()));
  for (const auto& r : spec.resources) {
    out.WriteMaskedString(r.name, spec.mask);
    out.WriteOptionalMaskedString(r.variant, spec.mask);
    out.WriteByte(r.loadType);
    out.WriteInt32(r.length);
    out.WriteInt32(r.hashCode);
  }
  return std::move(out.Bytes());
}

/// The records a resource delegate received.
struct Collected {
  std::vector<ParsedResourceInfo> records;
  VersionListParseHelper::OnParseResourceDele Delegate() {
    // The lambda holds this, so the collector must outlive the parse and stay where it is. Records
    // are copied, and they add up over repeated parses.
    return [this](const ParsedResourceInfo& info) { records.push_back(info); };
  }
};

/// The message of `error` followed by those of the exceptions nested in it, joined by " <- ".
inline std::string MessageChain(const std::exception& error) {
  std::string text = error.what();
  try {
    // Does nothing when no exception is nested, which ends the recursion.
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    text += " <- " + MessageChain(inner);
  }
  return text;
}

}  // namespace hull::test
