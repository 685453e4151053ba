/*
 * Ties the keys of a duel opponent's row to the members they fill; the strings must match the
 * incoming data, so renaming a member leaves them alone.
 */
#include "growth/FuneventCharModel.h"

void FuneventCharModel::init() {
  Bean::setBeanFieldData<FuneventCharModel>(
      "funeventCharModel",
      { Bean::field("id", &FuneventCharModel::id),
        Bean::field("card_id", &FuneventCharModel::card_id),
        Bean::field("type", &FuneventCharModel::type),
        Bean::field("start", &FuneventCharModel::start),
        Bean::field("lose", &FuneventCharModel::lose), Bean::field("win", &FuneventCharModel::win),
        Bean::field("draw", &FuneventCharModel::draw) });
}
