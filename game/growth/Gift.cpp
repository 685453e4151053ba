/*
 * Maps the gift records to their keys and turns the name and description of master rows into shown
 * text. The row fields hold text keys, which are looked up on each call and not stored, so the
 * record keeps its key.
 */
#include "growth/Gift.h"

#include "shell/L.h"

void Gift::init() {
  Bean::setBeanFieldData<Gift>(
      "gift", { Bean::field("gift_id", &Gift::gift_id), Bean::field("count", &Gift::count),
                Bean::field("org_count", &Gift::org_count) });
}

void GiftModel::init() {
  Bean::setBeanFieldData<GiftModel>(
      "giftModel",
      { Bean::field("id", &GiftModel::id), Bean::field("grade", &GiftModel::grade),
        Bean::field("name", &GiftModel::name), Bean::field("desc", &GiftModel::desc),
        Bean::field("image", &GiftModel::image), Bean::field("group_id", &GiftModel::group_id),
        Bean::field("exp", &GiftModel::exp) });
}

std::string GiftModel::GetName() const {
  return L::get(name).value_or(name);
}

std::string GiftModel::GetDesc() const {
  return L::get(desc).value_or(desc);
}

void GiftGroupModel::init() {
  Bean::setBeanFieldData<GiftGroupModel>(
      "giftGroupModel",
      { Bean::field("id", &GiftGroupModel::id), Bean::field("name", &GiftGroupModel::name),
        Bean::field("image", &GiftGroupModel::image) });
}

std::string GiftGroupModel::GetName() const {
  return L::get(name).value_or(name);
}
