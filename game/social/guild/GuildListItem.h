#pragma once
// One guild of the guild list: level and name, master, members, rank,
// contribution, the master's flag and a lock on guilds that take requests.
// Pressing it opens "guild_info" with the guild (on the web build with the
// guild looked up afresh); a full guild's row does not react.
//
// Children: "imgSd" (RawImage), "textName", "textMaster", "textCount",
// "textRank", "textPoint" (Text), "imgGuildMasterLocale" (Image),
// "imgLock" (Image), "btnSlot" (Button, action "onClickGuild").

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/guild/GuildRecords.h"

class GuildListItem : public engine::Component {
public:
  static void registerType();

  void Clear();
  void onStart() { Clear(); }
  void onEnd() {}
  void Build(std::shared_ptr<Guild> guild);
  void onClickGuild();
  void loadPopupGuildInfo();

  std::shared_ptr<Guild> myGuild;
  static std::shared_ptr<Guild> myGuildMbga;

  engine::Handle<engine::RawImage> imgSd;
  engine::Handle<engine::Text> textName, textMaster, textCount, textRank, textPoint;
  engine::Handle<engine::Image> imgGuildMasterLocale, imgLock;
  engine::ObjectHandle btnSlot;
};
