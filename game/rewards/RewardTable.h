#pragma once
// The facts of every reward type word in one place: its letter in the text
// form, its large picture, the server constants that name and describe it
// and the caption the result and reward slots write beside its amount.
// Every cell, popup and slot that draws or names a reward reads them here;
// what a screen does differently stays in that screen.

#include <optional>
#include <span>
#include <string>
#include <string_view>

class RewardItem;

struct RewardType {
  std::string_view word;
  // The text form's letter; '\0' for a word that has none.
  char letter { '\0' };
  // The type's own large picture (for lottery points the plain one, which
  // some screens show whatever the id); an empty name when the id, the
  // amount or a master row picks it.
  std::string_view folder;
  std::string_view picture;
  std::string_view ext;
  // Server constants; empty when the type is named another way.
  std::string_view nameKey;
  std::string_view descKey;
  // The localised caption beside the amount; empty when there is none.
  std::string_view captionKey;
  // Which of the two constants the reward's own name and description
  // (RewardItem::getName, getDetail) give; the item information popup
  // shows both whatever this says.
  enum class Own { none, name, nameAndDesc };
  Own own { Own::none };
};

// A picture to ask for: folder, name and extension.
struct RewardPicture {
  std::string folder;
  std::string name;
  std::string ext;
};

class RewardTable {
public:
  static std::span<const RewardType> all();
  // The row of a type word; null for a word outside the table.
  static const RewardType* find(std::string_view word);

  // The type's own large picture; none when it has none.
  static std::optional<RewardPicture> picture(std::string_view word);
  // The large picture of a reward that needs no master row: the type's own,
  // or the one its id (scrolls, lottery points, level-up pieces, packages)
  // or amount (summon tickets) picks; none otherwise.
  static std::optional<RewardPicture> pictureOf(const RewardItem& reward);

  // The server constant's text of the name or description; empty without.
  static std::string name(std::string_view word);
  static std::string desc(std::string_view word);
  // The localised caption; empty without.
  static std::string caption(std::string_view word);
};
