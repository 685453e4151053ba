/*
 * Text set from code, typed, or trimmed by a new limit takes one path through apply(): conform,
 * compare, store, show, then notify. Typing appends to a copy of the text and, at a line break
 * that submits, stores and submits what it has so far. Scene text is conformed on enabling
 * instead, without a change event.
 */
#include "engine/ui/InputField.h"

#include <utility>

#include "engine/ui/TextMetrics.h"
#include "engine/ui/UiFields.h"

namespace engine {

inline constexpr std::array<std::string_view, 3> kLineTypeNames { "SingleLine", "MultiLineSubmit",
                                                                  "MultiLineNewline" };
template <>
struct FieldCodec<LineType> : NamedEnumCodec<LineType, kLineTypeNames> {};

namespace {

// The first `limit` code points of `text`.
std::string firstCharacters(std::string text, std::size_t limit) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // UTF-8 continuation bytes belong to the character before them and are not counted.
    if ((b & 0xC0) == 0x80) continue;
    // Cuts at the first byte of the character after the limit, so none is split: "aéb" with a
    // limit of 2 keeps 3 bytes.
    if (count++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

void InputField::registerType() {
  auto type = ComponentRegistry::add<InputField>("InputField");
  addSelectableFields(type.type());
  type.field("text", &InputField::m_text)
      .field("characterLimit", &InputField::m_characterLimit)
      .field("lineType", &InputField::m_lineType)
      .field("placeholder", &InputField::m_placeholder)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("onSubmit", &InputField::onSubmit)
      .field("onEndEdit", &InputField::onEndEdit)
      .child("textComponent", &InputField::m_textComponent, "Text");
}

std::string InputField::conform(std::string text) const {
  // Line breaks go before the count, so they use up none of the limit.
  if (!isMultiLine()) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
  if (m_characterLimit > 0 &&
      TextMetrics::length(text) > static_cast<std::size_t>(m_characterLimit))
    text = firstCharacters(std::move(text), static_cast<std::size_t>(m_characterLimit));
  return text;
}

void InputField::apply(std::string text, bool notify) {
  text = conform(std::move(text));
  // Compared after conforming, so typing into a full field changes nothing and sends no event.
  if (text == m_text) return;
  m_text = std::move(text);
  show();
  if (notify) onValueChanged.invoke(m_text);
}

void InputField::setText(std::string text) {
  apply(std::move(text), true);
}

void InputField::setTextWithoutNotify(std::string text) {
  apply(std::move(text), false);
}

void InputField::setCharacterLimit(int limit) {
  m_characterLimit = limit < 0 ? 0 : limit;
  apply(m_text, true);
}

void InputField::setLineType(LineType type) {
  m_lineType = type;
  apply(m_text, true);
}

void InputField::setTextComponent(Text* text) {
  m_textComponent = text;
  show();
}

bool InputField::typeText(std::string_view typed) {
  if (!accepting()) return false;
  std::string filtered(typed);
  // A Windows line ending thus counts as one break and submits once.
  std::erase(filtered, '\r');
  typed = filtered;
  std::string text = m_text;
  std::size_t start = 0;
  // Runs one step past the end so that the text after the last break is appended too. "ab\ncd" on
  // a single line adds "ab", submits, then adds "cd".
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    const bool end = i == typed.size();
    const bool lineBreak = !end && typed[i] == '\n';
    if (!end && !(lineBreak && m_lineType != LineType::MultiLineNewline)) continue;
    text.append(typed.substr(start, i - start));
    start = i + 1;
    if (lineBreak) {
      setText(std::move(text));
      submit();
      // A submit handler may have changed or cleared the field, so typing goes on from what it
      // holds now.
      text = m_text;
    }
  }
  setText(std::move(text));
  return true;
}

bool InputField::submit() {
  if (!accepting()) return false;
  onSubmit.invoke(m_text);
  onEndEdit.invoke(m_text);
  return true;
}

void InputField::show() {
  if (Text* t = m_textComponent.get()) t->setText(m_text);
  if (Graphic* p = m_placeholder.get()) p->setEnabled(m_text.empty());
}

void InputField::onEnable() {
  Selectable::onEnable();
  // A limit or line type from the scene applies to the scene's text too.
  m_text = conform(std::move(m_text));
  show();
}

}  // namespace engine
