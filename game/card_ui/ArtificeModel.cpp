/*
 * Registers the record's three fields with Bean under the names used for decoding.
 */
#include "card_ui/ArtificeModel.h"

void ArtificeModel::init() {
  Bean::setBeanFieldData<ArtificeModel>(
      "artificeModel",
      { Bean::field("card_id", &ArtificeModel::card_id), Bean::field("detail", &ArtificeModel::detail),
        Bean::field("image", &ArtificeModel::image) });
}
