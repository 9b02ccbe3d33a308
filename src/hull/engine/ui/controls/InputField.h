#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/text/Text.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

class Image;

/// A one-line text box. Pressing it selects it and starts editing: the caret goes to the
/// character boundary nearest the pointer and blinks; typed text (EventSystem::TextInput) goes in
/// at the caret and editing keys (EventSystem::KeyDown) move it or delete. Return submits and ends
/// editing, Escape restores the text it had when editing began and ends editing; selecting
/// something else ends it too. The label (TextComponent) shows the text as plain text; the
/// placeholder shows while the text is empty.
///
/// ContentType filters what may be typed: Standard takes anything but control characters,
/// IntegerNumber digits and a leading minus, DecimalNumber also one decimal point. CharacterLimit
/// counts characters (code points); 0 means none. A read-only field can be focused and its caret
/// moved, but not changed. OnValueChanged runs after every change of the text; OnEndEdit when
/// editing ends, however, after OnSubmit when Return ends it. Every listener gets the text. Caret
/// positions count characters from the start.
class InputField : public Selectable, public EventSystem::ITextReceiver {
 public:
  enum class ContentType : std::int32_t { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

  const std::string& Text() const { return text_; }
  /// Filtered by the content type and cut to the limit (bad UTF-8 is repaired first); listeners
  /// run when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  Ref<engine::Text> TextComponent() const { return textComponent_; }
  void SetTextComponent(Ref<engine::Text> text);
  Ref<Graphic> Placeholder() const { return placeholder_; }
  void SetPlaceholder(Ref<Graphic> placeholder);
  std::int32_t CharacterLimit() const { return characterLimit_; }
  /// Negative values mean 0; a shorter limit cuts the text.
  void SetCharacterLimit(std::int32_t limit);
  engine::InputField::ContentType GetContentType() const { return contentType_; }
  /// Filters the current text too.
  void SetContentType(engine::InputField::ContentType type);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  std::int32_t CaretPosition() const { return caret_; }
  /// Clamped into [0, characters].
  void SetCaretPosition(std::int32_t position);
  /// Caret blinks per second; 0 keeps it shown.
  float CaretBlinkRate() const { return caretBlinkRate_; }
  void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate < 0 ? 0 : rate; }
  float CaretWidth() const { return caretWidth_; }
  void SetCaretWidth(float width) { caretWidth_ = width < 1 ? 1 : width; }
  Color CaretColor() const { return caretColor_; }
  void SetCaretColor(const Color& color) { caretColor_ = color; }
  bool IsFocused() const { return focused_; }

  /// Starts editing (when interactable), selecting the field.
  void ActivateInputField();
  /// Ends editing and raises OnEndEdit.
  void DeactivateInputField();

  Multicast<void(const std::string&)>& OnValueChanged() { return onValueChanged_; }
  Multicast<void(const std::string&)>& OnEndEdit() { return onEndEdit_; }
  Multicast<void(const std::string&)>& OnSubmit() { return onSubmit_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnTextInput(const std::string& utf8) override;
  void OnKeyDown(KeyCode key) override;

  static void Register(TypeBuilder<InputField>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  /// Whether `character` may go in at `position` of the current text.
  virtual bool Accepts(char32_t character, std::int32_t position, const std::u32string& text) const;
  void UpdateLabel();

 private:
  void Assign(std::u32string text, bool notify);
  // After a typed change to the characters: refreshes the text, restarts the caret blink and
  // tells the value listeners.
  void OnEdited();
  void PlaceCaret();
  std::int32_t CaretAt(const Vector2& screenPoint, const Camera* camera) const;
  void EndEdit(bool submit);

  std::string text_;
  std::u32string chars_;
  Ref<engine::Text> textComponent_;
  Ref<Graphic> placeholder_;
  std::int32_t characterLimit_ = 0;
  engine::InputField::ContentType contentType_ = ContentType::Standard;
  bool readOnly_ = false;
  float caretBlinkRate_ = 0.85f;
  float caretWidth_ = 1;
  Color caretColor_{50.0f / 255, 50.0f / 255, 50.0f / 255, 1};
  Multicast<void(const std::string&)> onValueChanged_;
  Multicast<void(const std::string&)> onEndEdit_;
  Multicast<void(const std::string&)> onSubmit_;

  bool focused_ = false;
  std::int32_t caret_ = 0;
  std::u32string original_;
  Ref<engine::Image> caretImage_;
  float blinkTime_ = 0;
  bool caretFromPointer_ = false;
};

}  // namespace hull::engine
