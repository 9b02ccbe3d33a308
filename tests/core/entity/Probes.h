/*
 * Gives the entity tests objects that record each notice as a line of text, so that a test can
 * compare the order of calls with an expected list. The probes append to one shared journal that
 * nothing here empties, so a test has to clear it before comparing it whole. The factories return
 * objects held by Ref; a probe gets its name before the caller adds it to anything.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hull/base/format/Format.h"
#include "hull/core/entity/Entity.h"
#include "hull/core/entity/EntityWithChildren.h"
#include "hull/core/entity/World.h"

namespace hull::test {

/// What the probes were told, in order, as "name.Notice(args)".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

/// An entity that writes every notice it receives to the journal and can run a hook during any.
class Probe : public EntityWithChildren,
              public IUpdateEntity,
              public IFixupdateEntity,
              public IActiveEntity<>,
              public IActiveEntity<std::int32_t>,
              public IActiveEntity<std::string, std::int32_t>,
              public IDestoryEntity {
 public:
  std::string name = "probe";
  std::int32_t inits = 0;
  std::function<void(const std::string& notice)> hook;

  void Update(float delayTime, float realElapseSeconds) override {
    Note(Format("Update({0},{1})", delayTime, realElapseSeconds));
  }
  void FixUpdate(float fixDelayTime) override { Note(Format("FixUpdate({0})", fixDelayTime)); }
  void Active() override { Note("Active()"); }
  void Active(std::int32_t value) override { Note(Format("Active({0})", value)); }
  void Active(std::string text, std::int32_t value) override { Note(Format("Active({0},{1})", text, value)); }
  void Destory() override { Note("Destory()"); }
  // Resets the name but leaves the hook and the init count as they are.
  void Clear() override { name = "probe"; }

 protected:
  void OnInit() override {
    ++inits;
    Note("OnInit()");
  }
  void Note(const std::string& notice) {
    Journal().push_back(name + "." + notice);
    if (hook) {
      // Run a copy, because the hook may replace or clear itself, which would destroy the function
      // object during its own call.
      auto call = hook;
      call(notice);
    }
  }
};

/// A bare entity with no notices.
class Plain : public Entity {
 protected:
  void OnInit() override {}
};

class IMarker {
 public:
  virtual ~IMarker() = default;
};
class BasePart : public Entity {
 protected:
  void OnInit() override {}
};
class PartA final : public BasePart, public IMarker {};
class PartB final : public BasePart, public IMarker {};

inline Ref<World> MakeWorld() {
  auto world = MakeRef<World>();
  world->Init();
  return world;
}

// T needs an assignable name member, so Plain does not fit here.
template <class T = Probe>
Ref<T> MakeProbe(std::string name) {
  auto probe = MakeRef<T>();
  probe->name = std::move(name);
  return probe;
}

}  // namespace hull::test
