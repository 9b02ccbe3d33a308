#pragma once

#include <cstdint>
#include <string>

// Descriptors the game code attaches to members for its node-graph view. They hold what their
// constructors store; nothing in the shell reads them.

namespace hull::CusGraphView {

struct InputAttribute {
  explicit InputAttribute(std::int32_t index = 0, std::string name = {}, bool allowMultiple = false)
      : name(std::move(name)), allowMultiple(allowMultiple), Index(index) {}
  std::string name;
  bool allowMultiple;
  std::int32_t Index;
};

struct InputDataAttribute {
  explicit InputDataAttribute(std::int32_t index, std::string name = {}) : Name(std::move(name)), Index(index) {}
  std::string Name;
  std::int32_t Index;
};

struct OutputDataAttribute {
  explicit OutputDataAttribute(std::int32_t index, std::string name = {}) : Name(std::move(name)), Index(index) {}
  std::string Name;
  std::int32_t Index;
  std::int32_t DataIndex = 0;
};

}  // namespace hull::CusGraphView

namespace hull::CusGraphView::TypeSelect {

struct ValueDropdownBtnAttribute {
  explicit ValueDropdownBtnAttribute(std::string valuesGetter) : ValuesGetter(std::move(valuesGetter)) {}
  std::string ValuesGetter;
  std::string ShowIf;
};

}  // namespace hull::CusGraphView::TypeSelect
