#pragma once
// One record of the guild timeline: another member's line (left, with the
// writer's grade icon), the player's own line (right) or a system notice
// (a member joined, left, became master, was promoted or demoted). Chat
// bubbles are as wide as their laid-out line plus 60. Other types draw an
// empty row that still takes its place.
//
// Children: "objOther" with "imgMaster", "imgSub", "textOtherName",
// "otherBGSize" (its "textOtherSay"); "objSelf" with "imgPlayerMaster",
// "imgPlayerSub", "textSelfName", "playerBGSize" (its "textSelfSay");
// "objNotice" with "imgBgNormal", "imgBgAlert", "imgBgGradeChange",
// "textNotice".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/guild/GuildRecords.h"

class TimeSlot : public engine::Component {
public:
  static constexpr float kBubblePadding = 60;

  static void registerType();

  void Clear();
  void Build(std::shared_ptr<Chat> record);

  std::shared_ptr<Chat> chat;
  int chatType { 0 };
  engine::ObjectHandle objOther, objSelf, objNotice;
  engine::Handle<engine::Image> imgMaster, imgSub, imgPlayerMaster, imgPlayerSub;
  engine::Handle<engine::Text> textOtherName, textOtherSay, textSelfName, textSelfSay;
  engine::ObjectHandle otherBGSize, playerBGSize;
  engine::Handle<engine::Image> imgBgNormal, imgBgAlert, imgBgGradeChange;
  engine::Handle<engine::Text> textNotice;
};
