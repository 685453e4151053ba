#pragma once
// A timeline row of the other kind: a chat line or notice as one coloured
// text (beside the writer's grade icon for sub-masters and masters), or a
// banquet line with the banquet's buff, opener, members, countdown and a
// join button. The guild page draws its timeline with TimeSlot rows; this
// row is for a timeline that offers joining from the line itself.
//
// Children: "objMsg" with "textMsg", "textIconMsg", "imgIcon11" (master),
// "imgIcon22" (sub-master); "objBanq" with "textBufCount", "textBufType",
// "textName", "textGrade", "imgIcon1" (master), "imgIcon2" (sub-master),
// "textCount", "textRemain", "btnJoin"; "objDisMsg" (an empty row).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/CopiedTimer.h"
#include "social/guild/GuildRecords.h"

class LineSlot : public engine::Component {
public:
  static void registerType();

  void Clear() {}
  void Build(std::shared_ptr<Chat> record);
  // Minutes and seconds left within the hour, while the banquet part shows.
  void updateCounter();
  void onClickJoin();

  std::shared_ptr<Chat> chat;
  int chatType { 0 };
  std::shared_ptr<Banq> curBanq;
  CopiedTimer timer;
  engine::ObjectHandle objMsg, objBanq, objDisMsg, btnJoin;
  engine::Handle<engine::Text> textMsg, textIconMsg;
  engine::Handle<engine::Image> imgIcon11, imgIcon22, imgIcon1, imgIcon2;
  engine::Handle<engine::Text> textBufCount, textBufType, textName, textGrade, textCount,
      textRemain;

private:
  void showBanquet(const Chat& c);
};
