/*
 * Registers the five members of a ranking position as fields of "rank_item", each under its own
 * name.
 */
#include "social/RankItem.h"

void RankItem::init() {
  Bean::setBeanFieldData<RankItem>(
      "rank_item", { Bean::field("id", &RankItem::id), Bean::field("rank", &RankItem::rank),
                     Bean::field("name", &RankItem::name), Bean::field("value", &RankItem::value),
                     Bean::field("data", &RankItem::data) });
}
