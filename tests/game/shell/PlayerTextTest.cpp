// Other players' text among the game's own colour tags: cut in characters,
// its tags shown as typed wherever the line around it is built, and the
// bounds of names, texts and chat lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextMetrics.h"
#include "shell/PlayerText.h"

namespace {

const std::string kZwsp = "\xE2\x80\x8B";

std::string withoutZwsp(std::string s) {
  for (std::size_t at = s.find(kZwsp); at != std::string::npos; at = s.find(kZwsp, at))
    s.erase(at, kZwsp.size());
  return s;
}

TEST(PlayerText, DefusedNameShowsItsTagsLiterallyCutAtItsBound) {
  // 40 characters with a colour tag inside.
  const std::string name = "Ab<color=#ff0000>Red</color>Name12345678";
  ASSERT_EQ(engine::TextMetrics::length(name), 40u);
  const std::string shown = PlayerText::defuse(name, PlayerText::kNameChars);
  const std::string line = "<color=#561E0A>" + shown + "</color> wins";
  const std::string visible = engine::TextMetrics::visibleText(line);
  EXPECT_EQ(withoutZwsp(visible), name.substr(0, 32) + " wins");
  EXPECT_EQ(shown.find("<c"), std::string::npos) << "no '<' stands before a tag name";
  // Cutting, concatenating or wrapping the defused text again keeps it text.
  EXPECT_EQ(withoutZwsp(engine::TextMetrics::visibleText(shown + shown)),
            name.substr(0, 32) + name.substr(0, 32));
}

TEST(PlayerText, CutsOnCharactersNotBytes) {
  struct Case {
    std::string text;
    std::size_t bound;
    std::string kept;
  };
  const Case cases[] = {
    { "가나다라마", 3, "가나다" },
    { "<가<나", 2, "<" + kZwsp + "가" },
    { "plain", PlayerText::kNameChars, "plain" },
    { "", 5, "" },
    { "a<", 2, "a<" + kZwsp },
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerText::defuse(c.text, c.bound), c.kept) << c.text;
  const std::string chat(250, 'x');
  EXPECT_EQ(PlayerText::defuse(chat, PlayerText::kChatChars).size(), 200u);
  EXPECT_EQ(PlayerText::kChatChars, 200u);
}

}  // namespace
