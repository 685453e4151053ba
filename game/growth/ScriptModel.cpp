/*
 * Binds each column of the "scriptModel" table to its ScriptModel member by name, so a renamed or
 * added field must be matched in this list.
 */
#include "growth/ScriptModel.h"

void ScriptModel::init() {
  Bean::setBeanFieldData<ScriptModel>(
      "scriptModel",
      { Bean::field("card_id", &ScriptModel::card_id), Bean::field("type", &ScriptModel::type),
        Bean::field("idx", &ScriptModel::idx), Bean::field("req_level", &ScriptModel::req_level),
        Bean::field("dialog", &ScriptModel::dialog), Bean::field("state", &ScriptModel::state),
        Bean::field("pos", &ScriptModel::pos), Bean::field("imo", &ScriptModel::imo) });
}
