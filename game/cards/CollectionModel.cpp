/*
 * Binds the collection master row to its field names and splits its member text into card ids.
 * prepare must run after the fields are filled and again whenever data changes.
 */
#include "cards/CollectionModel.h"

#include "cards/CardType.h"
#include "engine/core/Console.h"
#include "engine/io/Numbers.h"

void CollectionModel::init() {
  Bean::setBeanFieldData<CollectionModel>(
      "collectionModel",
      { Bean::field("type", &CollectionModel::type), Bean::field("idx", &CollectionModel::idx),
        Bean::field("name", &CollectionModel::name), Bean::field("data", &CollectionModel::data),
        Bean::field("reward", &CollectionModel::reward) });
}

std::string CollectionModel::GetName() const {
  return card_words::localised(name);
}

int CollectionModel::getMaxCount() const {
  // Starts at 1 because pieces outnumber blanks by one. "3  7" has two blanks and gives 3, while
  // prepare keeps only two ids.
  int n = 1;
  for (char c : data)
    if (c == ' ') ++n;
  return n;
}

void CollectionModel::prepare() {
  memberIds.clear();
  std::size_t start = 0;
  // An empty text gets one pass with an empty piece, which is skipped without a warning.
  while (start <= data.size()) {
    std::size_t blank = data.find(' ', start);
    if (blank == std::string::npos) blank = data.size();
    const std::string_view piece = std::string_view(data).substr(start, blank - start);
    if (auto id = engine::numbers::parseInt(piece))
      memberIds.push_back(*id);
    else if (!piece.empty())
      engine::Console::warning("collection " + type + " " + std::to_string(idx) + ": member \"" +
                               std::string(piece) + "\" is not a card id; skipped");
    start = blank + 1;
  }
}
