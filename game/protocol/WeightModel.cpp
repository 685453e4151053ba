/*
 * Binds the record name "weightModel" and its field names to the members, so a row can be filled
 * by name.
 */
#include "protocol/WeightModel.h"

void WeightModel::init() {
  Bean::setBeanFieldData<WeightModel>("weightModel", { Bean::field("id", &WeightModel::id),
                                                       Bean::field("level", &WeightModel::level),
                                                       Bean::field("value", &WeightModel::value) });
}
