#pragma once
// One join request of the requests tab: the applicant's name, the request
// line and its date, with buttons to look at the applicant ("guild_member"),
// accept or refuse.
//
// Children: "textName", "textDetail", "textStatusDate" (Text). Actions
// "onClickInfo", "onClickOk", "onClickNo".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "social/guild/GuildRecords.h"

class GuildReqListItem : public engine::Component {
public:
  static void registerType();

  void Clear();
  void onStart() { Clear(); }
  void onEnd() {}
  void Build(std::shared_ptr<GuildReq> req);
  void onClickInfo();
  void onClickOk();
  void onClickNo();

  std::shared_ptr<GuildReq> myReq;
  engine::Handle<engine::Text> textName, textDetail, textStatusDate;
};
