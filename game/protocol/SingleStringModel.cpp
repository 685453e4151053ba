/*
 * Ties the elements value1 and value2 of a "single_string" record to the two fields.
 */
#include "protocol/SingleStringModel.h"

void SingleStringModel::init() {
  Bean::setBeanFieldData<SingleStringModel>("single_string",
                                            { Bean::field("value1", &SingleStringModel::value1),
                                              Bean::field("value2", &SingleStringModel::value2) });
}
