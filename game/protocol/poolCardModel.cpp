/*
 * Binds the record name "poolCardModel" and its field names to the row's members.
 */
#include "protocol/poolCardModel.h"

void poolCardModel::init() {
  Bean::setBeanFieldData<poolCardModel>(
      "poolCardModel",
      { Bean::field("id", &poolCardModel::id), Bean::field("card_id", &poolCardModel::card_id),
        Bean::field("amount", &poolCardModel::amount) });
}
