#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/device/Device.h"

namespace hull::engine {
class Camera;
}

namespace hull {

/// Time formats the game code's time hooks know; what each looks like is theirs to decide.
enum class UITextTimeType : std::int32_t {
  T0 = 0,
  T1,
  T2,
  T3,
  T4,
  T5,
  T6,
  T7,
  T8,
  T9,
  T10,
  T11,
  T12,
  T13,
  T14,
  T15,
  T16
};

/// A switchable game function (a locked button or tab) that the game code opens and closes.
class IGameFuncState {
 public:
  virtual ~IGameFuncState() = default;
  virtual void SyncState(bool isOpen, bool closeIsNoPay) = 0;
};

/// One line of the editor's skill description.
struct SkillFuncEditorInfo {
  std::string Key;
  std::string Value;
  std::int32_t ColorType = 0;
  std::int32_t InfoType = 0;
};

/// The game's text for an id.
using GetHotLanguage = Delegate<std::string(std::int32_t id)>;
/// The game's current language.
using GetCurLanguage = Delegate<engine::SystemLanguage()>;
/// A running time since `oldTime`, in `textType`, limited to `astrictSecond`.
using GetOldTime = Delegate<std::string(std::int64_t oldTime, UITextTimeType textType, std::int32_t astrictSecond)>;
/// Whether a running time has passed its limit (then its display stops updating).
using OldTime_OutMax = Delegate<bool(std::int64_t timeData, std::int32_t astrictSecond)>;
/// The time left until `futureTime`, in `textType`.
using GetFutureTime =
    Delegate<std::string(std::int64_t futureTime, UITextTimeType textType, std::int32_t astrictSecond)>;
/// Whether a countdown to `futureTime` should go on updating.
using FutureTime_Out = Delegate<bool(std::int64_t futureTime)>;
/// A duration of `secondTime` seconds in `textType`.
using SecondToUI = Delegate<std::string(std::int64_t secondTime, UITextTimeType textType)>;

/// The hooks through which the game code gives the shell's controls its texts, times, tips and
/// sounds. The shell never fills them; each reader calls its hook when it needs the value and keeps
/// no result, and skips the call when the hook is unset. The table lives in the global store, so it
/// starts empty with the engine. Main thread only.
class BridgeHotFix {
 public:
  static Ref<engine::Camera>& UICamera();
  static hull::GetHotLanguage& GetLanguage();
  static GetCurLanguage& CurLanguage();
  static hull::GetOldTime& GetOldTime();
  static hull::OldTime_OutMax& OldTime_OutMax();
  static hull::GetFutureTime& GetFutureTime();
  static hull::FutureTime_Out& FutureTime_Out();
  static hull::SecondToUI& SecondToUI();
  static Multicast<void(const std::string& tip)>& ShowTip();
  static Multicast<void(std::int32_t gameFuncId, IGameFuncState* state, bool add)>& ChnageGameFunc();
  static Multicast<void(std::int32_t soundId)>& Play2DSound();
  static Multicast<void(std::int32_t soundId)>& StopSound();
  static Multicast<void()>& CloseDialogue();
  static Multicast<void(std::vector<SkillFuncEditorInfo>& infos)>& EditorGetSkillFuncInfoGroup();

  /// The game's text for `id`, or the empty text when the hook is unset.
  static std::string LanguageOf(std::int32_t id);
};

}  // namespace hull
