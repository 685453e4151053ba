/*
 * Registers the row's three fields with Bean under the record name "defenceBaseModel".
 */
#include "battle/requests/DefenceBaseModel.h"

void DefenceBaseModel::init() {
  Bean::setBeanFieldData<DefenceBaseModel>(
      "defenceBaseModel",
      { Bean::field("id", &DefenceBaseModel::id), Bean::field("level", &DefenceBaseModel::level),
        Bean::field("value", &DefenceBaseModel::value) });
}
