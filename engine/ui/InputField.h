#pragma once
// A text entry box. The text obeys the character limit (in characters,
// not bytes; 0 is no limit) and, on one line, holds no line breaks; both
// rules apply to text set from code too. The text is shown through the
// text component (by default the child "Text", made plain when the scene
// has none).
//
// Headless there is no keyboard: typeText() stands in for typing and
// submit() for the Enter key.

#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class LineType : std::uint8_t { SingleLine, MultiLineSubmit, MultiLineNewline };

class InputField : public Selectable {
public:
  static void registerType();

  // After every change of the text, with the new text.
  UiEvent<const std::string&> onValueChanged;
  // On submit (Enter, or a line break typed on one line), with the text.
  UiEvent<const std::string&> onSubmit;
  // When editing ends: after a submit.
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return m_text; }
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);
  void clear() { setText({}); }

  int characterLimit() const { return m_characterLimit; }
  // Negative is 0. Trims the current text.
  void setCharacterLimit(int limit);
  LineType lineType() const { return m_lineType; }
  void setLineType(LineType type);
  bool isMultiLine() const { return m_lineType != LineType::SingleLine; }

  Text* textComponent() const { return m_textComponent.get(); }
  void setTextComponent(Text* text);
  Graphic* placeholder() const { return m_placeholder.get(); }

  // Types at the end of the text as a player would. Characters past the
  // limit are dropped; a line break submits unless the field takes new
  // lines. False when the field does not accept input (not interactable,
  // disabled or inactive).
  bool typeText(std::string_view typed);
  // As the Enter key: false when the field does not accept input.
  bool submit();

  std::uint32_t pointerEvents() const override { return kDown | kClick | kHover; }
  void onEnable() override;

private:
  bool accepting() const { return isActiveAndEnabled() && isInteractable(); }
  std::string conform(std::string text) const;
  void apply(std::string text, bool notify);
  void show();

  std::string m_text;
  int m_characterLimit { 0 };
  LineType m_lineType { LineType::SingleLine };
  Handle<Text> m_textComponent;
  Handle<Graphic> m_placeholder;
};

}  // namespace engine
