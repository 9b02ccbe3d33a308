#include "hull/base/globals/Globals.h"

#include <unordered_map>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull {
namespace {
struct Entry {
  std::type_index type;
  void* value;
  void (*destroy)(void*);
};
struct Store {
  std::vector<Entry> entries;
  std::unordered_map<std::type_index, void*> index;
  std::uint64_t generation = 1;
  bool resetting = false;
};
Store& TheStore() {
  static Store* store = new Store();  // outlives static destructors of loaded code
  return *store;
}
}  // namespace

void* Globals::Find(std::type_index type) {
  auto& store = TheStore();
  auto found = store.index.find(type);
  return found == store.index.end() ? nullptr : found->second;
}

void Globals::Store(std::type_index type, void* value, void (*destroy)(void*)) {
  auto& store = TheStore();
  if (store.index.count(type)) {
    destroy(value);
    throw InvalidOperationError("A global was created twice.");
  }
  store.entries.push_back({type, value, destroy});
  store.index.emplace(type, value);
}

void Globals::Reset() {
  auto& store = TheStore();
  if (store.resetting) return;
  store.resetting = true;
  ++store.generation;
  while (!store.entries.empty()) {
    Entry entry = store.entries.back();
    entry.destroy(entry.value);
    // The destructor may have created or found other globals; only now forget this one.
    for (auto it = store.entries.begin(); it != store.entries.end(); ++it) {
      if (it->value == entry.value) {
        store.entries.erase(it);
        break;
      }
    }
    store.index.erase(entry.type);
    ++store.generation;
  }
  store.resetting = false;
}

std::uint64_t Globals::Generation() {
  return TheStore().generation;
}

}  // namespace hull
