/*
 * Binds the field names of a notice record to the members that receive their values.
 */
#include "shell/NoticeModel.h"

void NoticeModel::init() {
  Bean::setBeanFieldData<NoticeModel>(
      "noticeModel",
      { Bean::field("id", &NoticeModel::id), Bean::field("order", &NoticeModel::order),
        Bean::field("title", &NoticeModel::title), Bean::field("detail", &NoticeModel::detail),
        Bean::field("write_at", &NoticeModel::write_at) });
}
