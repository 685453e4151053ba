/*
 * Binds the "packageModel" fields "id" and "reward" to their members.
 */
#include "protocol/PackageModel.h"

void PackageModel::init() {
  Bean::setBeanFieldData<PackageModel>(
      "packageModel",
      { Bean::field("id", &PackageModel::id), Bean::field("reward", &PackageModel::reward) });
}
