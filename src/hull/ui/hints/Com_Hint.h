#pragma once

#include <cstdint>

#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/ui/hints/HintServices.h"

namespace hull::engine {
class Text;
}

namespace hull {

class ComStateGroup;
class ComStateGroupController;
template <class T>
class TypeBuilder;

/// A hint marker: shows RedDot while its hint counts above zero, writes the count into RPValueTxt
/// and switches the state group "HintType" of its object (0 free, 1 up, 2 red). It registers with
/// the hint service while enabled (ids set in its settings) or from SetRedDotID (ids set by code),
/// once, and leaves when disabled, destroyed or given an id of 0 or less. Main thread only.
class Com_Hint : public engine::Behaviour {
 public:
  Ref<engine::GameObject> RedDot;
  /// The id comes from SetRedDotID rather than from the settings.
  bool ScriptSet = false;
  /// 0 or less: none.
  std::int32_t RedDotId = 0;
  Ref<engine::Text> RPValueTxt;
  /// The object's "HintType" group, or null.
  ComStateGroup* stateGroup = nullptr;

  /// Registers under `id` (leaving the old id); 0 or less hides the dot and unregisters.
  void SetRedDotID(std::int32_t id);
  void Sync(bool isShow);
  void Sync(HintShowType hintType);
  void Sync(std::int32_t count, HintShowType hintType);

  static void Register(TypeBuilder<Com_Hint>& type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<Com_Hint> Self();
  WeakRef<ComStateGroupController> controller_;
};

}  // namespace hull
