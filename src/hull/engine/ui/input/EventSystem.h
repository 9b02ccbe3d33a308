#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/input/EventData.h"
#include "hull/engine/ui/input/ExecuteEvents.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

class Canvas;

/// Finds the graphics of its canvas under a screen point, topmost first.
class GraphicRaycaster final : public Behaviour {
 public:
  /// Appends the hits at `eventData.position`: graphics drawn in the last frame with
  /// RaycastTarget on whose rectangle (less its raycast padding) holds the point and whose masks
  /// and transparency groups let it through.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  Ref<Camera> EventCamera() const;
  Ref<engine::Canvas> Canvas() const;
  static void Register(TypeBuilder<GraphicRaycaster>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// Keys the text field needs beyond typed text.
enum class KeyCode : std::int32_t { Backspace, Delete, Return, Escape, Tab, Left, Right, Up, Down, Home, End };

/// Turns pointer input into events on the objects under the pointer. The back end feeds it, on the
/// main thread, with positions in screen pixels from the lower-left corner: PointerMove when a
/// pointer moves, PointerDown and PointerUp for buttons and touches (one pointer id per finger; the
/// mouse is 0), PointerLeave when a pointer leaves the screen or a finger lifts, Scroll for wheel
/// steps, TextInput for typed text and KeyDown for editing keys. Each call sends its events at
/// once: enter and exit up to the common parent; down, up and click to the first handler up the
/// parents; a drag begins once the pointer has moved DragThreshold pixels from the press.
class EventSystem {
 public:
  static EventSystem& Current();

  void PointerMove(std::int32_t pointerId, const Vector2& position);
  void PointerDown(std::int32_t pointerId, const Vector2& position, InputButton button = InputButton::Left);
  void PointerUp(std::int32_t pointerId, const Vector2& position, InputButton button = InputButton::Left);
  void PointerLeave(std::int32_t pointerId);
  void Scroll(const Vector2& position, const Vector2& delta);
  void TextInput(const std::string& utf8);
  void KeyDown(KeyCode key);

  /// Every object under `eventData.position`, topmost first: higher sorting order, then later
  /// drawn.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  /// Whether a pointer is over an object that takes raycasts.
  bool IsPointerOverGameObject(std::int32_t pointerId = 0) const;
  /// The pointer's state, or null when it never moved.
  PointerEventData* Pointer(std::int32_t pointerId);

  Ref<GameObject> CurrentSelectedGameObject() const;
  /// Deselects the old object and selects the new one (null: none).
  void SetSelectedGameObject(const Ref<GameObject>& selected);

  /// Whether more than one finger is followed at a time (on by default). While off, the fingers
  /// that touch down while another is down are ignored until they lift; the mouse is unaffected.
  bool MultiTouchEnabled() const { return multiTouchEnabled_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
  /// Whether `button` was released since the last frame began (input that arrives between frames
  /// belongs to the frame that follows it).
  bool PointerReleasedThisFrame(InputButton button = InputButton::Left) const;
  /// Where the pointer that last released a button was then.
  Vector2 LastReleasePosition() const { return lastReleasePosition_; }

  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  /// Receives typed text and editing keys while its object is selected.
  class ITextReceiver {
   public:
    virtual ~ITextReceiver() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKeyDown(KeyCode key) = 0;
  };

  // For the raycasters.
  void AddRaycaster(const Ref<GraphicRaycaster>& raycaster);
  void RemoveRaycaster(const GraphicRaycaster* raycaster);

 private:
  PointerEventData& State(std::int32_t pointerId);
  bool IgnoredFinger(std::int32_t pointerId, bool down);
  void Hover(PointerEventData& data);
  void EnterAndExit(PointerEventData& data, const Ref<GameObject>& newEnter);
  void Drag(PointerEventData& data);
  Ref<GameObject> Topmost(PointerEventData& data);

  std::map<std::int32_t, PointerEventData> pointers_;
  std::vector<WeakRef<GraphicRaycaster>> raycasters_;
  WeakRef<GameObject> selected_;
  float dragThreshold_ = 10;
  bool multiTouchEnabled_ = true;
  // The finger followed while multi-touch is off, or 0 for none.
  std::int32_t primaryFinger_ = 0;
  std::int64_t releasedFrame_[3] = {-1, -1, -1};  // the frame that sees each button's last release
  Vector2 lastReleasePosition_{0};
};

}  // namespace hull::engine
