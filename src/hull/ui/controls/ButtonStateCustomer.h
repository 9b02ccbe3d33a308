#pragma once

#include "hull/base/math/Vector.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/ui/controls/ButtonEx.h"

namespace hull {

/// Keeps its graphic's own material and ignores the states.
class CBS_Ignore : public engine::Behaviour, public IStateCustomer {
 public:
  void OnButtonStateChange(SelectionStateType) override {}
  void OnSetMaterial(const Ref<engine::Material>&, engine::Graphic&) override {}
  Ref<engine::GameObject> StateObject() const override { return GameObject(); }
};

/// Moves its rectangle to PressOffset while pressed and to NormalOffset when normal or disabled;
/// its graphic takes the state material.
class CBS_Offset : public engine::Behaviour, public IStateCustomer {
 public:
  Vector2 NormalOffset{0};
  Vector2 PressOffset{0};
  void OnButtonStateChange(SelectionStateType state) override;
  void OnSetMaterial(const Ref<engine::Material>& mater, engine::Graphic& graph) override;
  Ref<engine::GameObject> StateObject() const override { return GameObject(); }
};

/// Keeps its graphic's own (shine) material.
class CBS_Shiny : public engine::Behaviour, public IStateCustomer {
 public:
  void OnButtonStateChange(SelectionStateType) override {}
  void OnSetMaterial(const Ref<engine::Material>&, engine::Graphic&) override {}
  Ref<engine::GameObject> StateObject() const override { return GameObject(); }
};

/// Shows its object only while the button is disabled.
class CBS_ShowIfDisable : public engine::Behaviour, public IStateCustomer {
 public:
  void OnButtonStateChange(SelectionStateType state) override;
  void OnSetMaterial(const Ref<engine::Material>&, engine::Graphic&) override {}
  Ref<engine::GameObject> StateObject() const override { return GameObject(); }
};

/// Hides its object while the button is disabled.
class CBS_ShowIfEnable : public engine::Behaviour, public IStateCustomer {
 public:
  void OnButtonStateChange(SelectionStateType state) override;
  void OnSetMaterial(const Ref<engine::Material>&, engine::Graphic&) override {}
  Ref<engine::GameObject> StateObject() const override { return GameObject(); }
};

}  // namespace hull
