/*
 * Edits a text as a row of code points and shows it through a text component, a placeholder and a
 * caret image. chars_ is what editing works on, text_ is its UTF-8 form for the label and the
 * listeners, and caret_ is an index from 0 to the size of chars_. Whole-text changes go through
 * Assign and keystrokes end in OnEdited; both re-encode, refresh the label and notify. An edit
 * begins in ActivateInputField and ends in EndEdit, whether by submit, Escape, deselection or
 * disabling.
 */
#include "hull/engine/ui/controls/InputField.h"

#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/base/text/Text.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/graphics/Image.h"

namespace hull::engine {

HULL_REGISTER_ENUM(InputField::ContentType, Standard, IntegerNumber, DecimalNumber);
HULL_REGISTER_TYPE(InputField) {
  InputField::Register(type);
}

void InputField::Register(TypeBuilder<InputField>& type) {
  type.Base<Selectable>()
      .Field("Text", &InputField::text_)
      .Field("TextComponent", &InputField::textComponent_)
      .Field("Placeholder", &InputField::placeholder_)
      .Field("CharacterLimit", &InputField::characterLimit_)
      .Field("ContentType", &InputField::contentType_)
      .Field("ReadOnly", &InputField::readOnly_)
      .Field("CaretBlinkRate", &InputField::caretBlinkRate_)
      .Field("CaretWidth", &InputField::caretWidth_)
      .Field("CaretColor", &InputField::caretColor_);
}

namespace {

std::u32string Decode(std::string_view utf8) {
  // Repaired first so that the decoder below meets well-formed UTF-8; it moves position forward
  // itself.
  std::string repaired = text::RepairUtf8(utf8);
  std::u32string out;
  std::size_t position = 0;
  while (position < repaired.size()) out.push_back(text::DecodeUtf8(repaired, position));
  return out;
}

std::string Encode(const std::u32string& chars) {
  std::string out;
  for (char32_t c : chars) text::AppendUtf8(out, c);
  return out;
}

}  // namespace

// Text.

bool InputField::Accepts(char32_t character, std::int32_t position, const std::u32string& text) const {
  // Control characters are refused for every content type, line breaks and tabs included.
  if (character < 0x20 || character == 0x7f) return false;
  if (contentType_ == ContentType::Standard) return true;
  bool leadingMinus = !text.empty() && text[0] == U'-';
  // No digit may go in front of a leading minus: at position 0 of "-5" a 7 is refused, as it would
  // give "7-5".
  if (character >= U'0' && character <= U'9') return !(position == 0 && leadingMinus);
  if (character == U'-') return position == 0 && !leadingMinus;
  if (character == U'.' && contentType_ == ContentType::DecimalNumber) return text.find(U'.') == std::u32string::npos;
  return false;
}

// Rebuilds the text from empty, testing each character against what was accepted so far. As a
// DecimalNumber, "a-1.2.3" becomes "-1.23": the letter and the second point drop out.
void InputField::Assign(std::u32string text, bool notify) {
  std::u32string accepted;
  for (char32_t c : text) {
    // The limit counts code points, not bytes, and 0 means no limit.
    if (characterLimit_ > 0 && static_cast<std::int32_t>(accepted.size()) >= characterLimit_) break;
    if (Accepts(c, static_cast<std::int32_t>(accepted.size()), accepted)) accepted.push_back(c);
  }
  bool changed = accepted != chars_;
  chars_ = std::move(accepted);
  text_ = Encode(chars_);
  if (caret_ > static_cast<std::int32_t>(chars_.size())) caret_ = static_cast<std::int32_t>(chars_.size());
  UpdateLabel();
  // Listeners run last, when chars_, text_ and the label agree, so they may read the text or set
  // it again.
  if (changed && notify) {
    auto listeners = onValueChanged_;
    listeners.InvokeIfAny(text_);
  }
}

void InputField::OnEdited() {
  text_ = Encode(chars_);
  // Restarts the blink so that the caret is visible right after a keystroke.
  blinkTime_ = 0;
  UpdateLabel();
  auto listeners = onValueChanged_;
  listeners.InvokeIfAny(text_);
}

void InputField::SetText(std::string text) {
  Assign(Decode(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  Assign(Decode(text), false);
}

void InputField::SetTextComponent(Ref<engine::Text> text) {
  // The caret image is a child of the old text component, so it goes; PlaceCaret makes a new one
  // under the new component when needed.
  if (engine::IsAlive(caretImage_)) engine::Destroy(caretImage_->GameObject());
  caretImage_ = nullptr;
  textComponent_ = std::move(text);
  UpdateLabel();
}

void InputField::SetPlaceholder(Ref<Graphic> placeholder) {
  placeholder_ = std::move(placeholder);
  UpdateLabel();
}

void InputField::SetCharacterLimit(std::int32_t limit) {
  characterLimit_ = limit < 0 ? 0 : limit;
  // Passes the present text through the filter again: a limit of 3 cuts "12345" to "123". Assign
  // takes its argument by value, so handing it chars_ is fine.
  Assign(chars_, true);
}

void InputField::SetContentType(engine::InputField::ContentType type) {
  contentType_ = type;
  Assign(chars_, true);
}

void InputField::SetCaretPosition(std::int32_t position) {
  auto count = static_cast<std::int32_t>(chars_.size());
  caret_ = position < 0 ? 0 : (position > count ? count : position);
  blinkTime_ = 0;
  PlaceCaret();
}

void InputField::UpdateLabel() {
  if (engine::IsAlive(textComponent_)) {
    // Markup that a user types has to appear as typed.
    textComponent_->SetSupportRichText(false);
    textComponent_->SetText(text_);
  }
  if (engine::IsAlive(placeholder_)) placeholder_->SetEnabled(chars_.empty());
  PlaceCaret();
}

// Editing.

void InputField::ActivateInputField() {
  if (focused_ || !IsAlive() || !IsActiveAndEnabled() || !IsInteractable()) return;
  // Set before Select below, which leads back here through OnSelect; the second call then returns
  // at once.
  focused_ = true;
  // Kept for Escape, which puts this text back.
  original_ = chars_;
  caret_ = static_cast<std::int32_t>(chars_.size());
  blinkTime_ = 0;
  if (EventSystem::Current().CurrentSelectedGameObject() != GameObject()) Select();
  PlaceCaret();
}

void InputField::DeactivateInputField() {
  EndEdit(false);
}

void InputField::EndEdit(bool submit) {
  if (!focused_) return;
  // Cleared before the listeners and the deselection below, both of which can call EndEdit again;
  // that call then does nothing.
  focused_ = false;
  PlaceCaret();
  if (submit) {
    auto listeners = onSubmit_;
    listeners.InvokeIfAny(text_);
  }
  auto listeners = onEndEdit_;
  listeners.InvokeIfAny(text_);
  // A listener may have destroyed this field or moved the selection elsewhere, so both are checked
  // before clearing it.
  if (IsAlive() && EventSystem::Current().CurrentSelectedGameObject() == GameObject())
    EventSystem::Current().SetSelectedGameObject(nullptr);
}

void InputField::OnSelect(BaseEventData& eventData) {
  Selectable::OnSelect(eventData);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
  EndEdit(false);
  Selectable::OnDeselect(eventData);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);  // selects, which starts editing
  if (eventData.button != InputButton::Left) return;
  ActivateInputField();
  // Activation can be refused, for example when the field isn't interactable, so the caret moves
  // only if editing began.
  if (focused_) SetCaretPosition(CaretAt(eventData.position, eventData.PressEventCamera().get()));
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly_) return;
  bool changed = false;
  // One event may bring several characters. A refused one is skipped while the rest go in, so
  // "1a2" into an integer field inserts 1 and 2, with a single notification at the end.
  for (char32_t c : Decode(utf8)) {
    if (characterLimit_ > 0 && static_cast<std::int32_t>(chars_.size()) >= characterLimit_) break;
    if (!Accepts(c, caret_, chars_)) continue;
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    changed = true;
  }
  if (changed) OnEdited();
}

void InputField::OnKeyDown(KeyCode key) {
  if (!focused_) return;
  auto count = static_cast<std::int32_t>(chars_.size());
  bool changed = false;
  switch (key) {
    case KeyCode::Backspace:
      if (!readOnly_ && caret_ > 0) {
        chars_.erase(chars_.begin() + caret_ - 1);
        --caret_;
        changed = true;
      }
      break;
    case KeyCode::Delete:
      if (!readOnly_ && caret_ < count) {
        chars_.erase(chars_.begin() + caret_);
        changed = true;
      }
      break;
    case KeyCode::Left:
      // Moves past either end are clamped in SetCaretPosition. Moving the caret is allowed in a
      // read-only field too.
      SetCaretPosition(caret_ - 1);
      return;
    case KeyCode::Right:
      SetCaretPosition(caret_ + 1);
      return;
    case KeyCode::Home:
    case KeyCode::Up:
      SetCaretPosition(0);
      return;
    case KeyCode::End:
    case KeyCode::Down:
      SetCaretPosition(count);
      return;
    case KeyCode::Return:
      EndEdit(true);
      return;
    case KeyCode::Escape:
      // Restores the text before the edit ends, so the end-edit listeners receive the original.
      Assign(original_, true);
      EndEdit(false);
      return;
    case KeyCode::Tab:
      return;
  }
  if (changed) OnEdited();
}

// Caret.

std::int32_t InputField::CaretAt(const Vector2& screenPoint, const Camera* camera) const {
  // Without a usable text component or hit point, the caret goes to the end of the text.
  if (!engine::IsAlive(textComponent_)) return static_cast<std::int32_t>(chars_.size());
  auto rect = textComponent_->RectTransform();
  Vector2 local;
  if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local))
    return static_cast<std::int32_t>(chars_.size());
  const auto& layout = textComponent_->Layout();
  if (layout.chars.empty()) return 0;
  // The line nearest the point, then the nearest boundary on it.
  std::int32_t line = layout.chars.front().line;
  float best = 1e30f;
  for (const auto& placed : layout.chars) {
    float distance = std::fabs(placed.box.Center().y - local.y);
    if (distance < best) {
      best = distance;
      line = placed.line;
    }
  }
  std::int32_t caret = -1;
  for (const auto& placed : layout.chars) {
    if (placed.line != line) continue;
    // A point left of a character's centre puts the caret before it, otherwise the search goes on.
    // For character 3 with a box from 10 to 20, x = 14 gives 3; x = 16 gives 4 if it is the last
    // on its line.
    if (local.x < placed.box.Center().x) return placed.source;
    caret = placed.source + 1;
  }
  return caret < 0 ? static_cast<std::int32_t>(chars_.size()) : caret;
}

void InputField::PlaceCaret() {
  if (!engine::IsAlive(textComponent_)) return;
  if (!focused_) {
    if (engine::IsAlive(caretImage_) && caretImage_->Enabled()) caretImage_->SetEnabled(false);
    return;
  }
  auto parent = textComponent_->RectTransform();
  if (!parent) return;
  // Created on first focus, as a child of the text, and no raycast target, so it takes no clicks.
  if (!engine::IsAlive(caretImage_)) {
    auto object = GameObject::Create("Caret");
    object->Transform()->SetParent(textComponent_->Transform(), false);
    object->AddComponent<engine::RectTransform>();
    caretImage_ = object->AddComponent<engine::Image>();
    caretImage_->SetRaycastTarget(false);
  }
  caretImage_->SetColor(caretColor_);
  auto r = parent->Rect();
  const auto& layout = textComponent_->Layout();
  float height = static_cast<float>(textComponent_->FontSize()) * 1.2f;
  Vector2 point;
  const PlacedChar* at = nullptr;
  const PlacedChar* before = nullptr;
  // Prefers the left edge of the character after the caret; at the end of the text it falls back
  // to the right edge of the one before.
  for (const auto& placed : layout.chars) {
    if (placed.source == caret_) at = &placed;
    if (placed.source == caret_ - 1) before = &placed;
  }
  if (at) {
    point = {at->box.XMin(), at->box.Center().y};
    height = at->box.height;
  } else if (before) {
    point = {before->box.XMax(), before->box.Center().y};
    height = before->box.height;
  } else {
    // Empty: where the first character would start.
    auto alignment = static_cast<std::int32_t>(textComponent_->Alignment());
    // Alignment values run in rows of three: 5 gives column 2 and row 1, which is right and
    // middle.
    int column = alignment % 3, row = alignment / 3;
    point.x = column == 0 ? r.XMin() : (column == 1 ? r.Center().x : r.XMax());
    point.y = row == 0 ? r.YMax() - height / 2 : (row == 1 ? r.Center().y : r.YMin() + height / 2);
  }
  auto caretRect = caretImage_->RectTransform();
  // With both anchors in the parent's middle, the position counts from its centre, hence the
  // subtraction of r.Center() below.
  caretRect->SetAnchorMin(Vector2(0.5f));
  caretRect->SetAnchorMax(Vector2(0.5f));
  caretRect->SetSizeDelta({caretWidth_, height});
  caretRect->SetAnchoredPosition(point - r.Center());
  if (!caretImage_->Enabled()) caretImage_->SetEnabled(true);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_ || !engine::IsAlive(caretImage_)) return;
  // Unscaled time keeps the caret blinking when game time is slowed or stopped.
  blinkTime_ += Time::UnscaledDeltaTime();
  bool shown = true;
  if (caretBlinkRate_ > 0) {
    // A rate of 2 gives a period of 0.5 s, with the caret shown for the first 0.25 s. A rate of 0
    // leaves it on.
    float period = 1 / caretBlinkRate_;
    shown = std::fmod(blinkTime_, period) < period / 2;
  }
  if (caretImage_->Enabled() != shown) caretImage_->SetEnabled(shown);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // text_ is a registered field and can be filled without going through Assign, so chars_ is
  // derived from it here, with limit and content type applied and no notification.
  Assign(Decode(text_), false);
}

void InputField::OnDisable() {
  EndEdit(false);
  Selectable::OnDisable();
}

}  // namespace hull::engine
