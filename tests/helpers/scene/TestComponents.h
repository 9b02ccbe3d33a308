/*
 * Declares small components whose counters, inheritance and interfaces let scene tests observe
 * activation, hits and searches by type.
 */
#pragma once

// Components for the helper library's scene tests.

#include <string>

#include "hull/engine/scene/Behaviour.h"

namespace hull::helpertest {

struct IHittable {
  virtual ~IHittable() = default;
  virtual void Hit() = 0;
};

struct IHealable {
  virtual ~IHealable() = default;
};

/// Counts its activations.
class Counter : public engine::Behaviour {
 public:
  int enables = 0;
  int disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class Target : public engine::Behaviour, public IHittable {
 public:
  int hits = 0;
  void Hit() override { ++hits; }
};

// Matches searches for Target and IHittable as well as its own type, and is the one component here
// that carries IHealable.
class Armour final : public Target, public IHealable {};

class Plain : public engine::Behaviour {};

}  // namespace hull::helpertest
