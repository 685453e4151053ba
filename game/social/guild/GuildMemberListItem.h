#pragma once
// One member of the members tab: picture, level and name, grade (with its
// icon for the leaders), contribution, infinite-dungeon points and when the
// member was last seen. Pressing it opens "guild_member" for the member.
//
// Children: "imgChar" (RawImage), "textName", "textGrade", "textGradeSe",
// "textStatusDate", "textStatusCon", "textCon", "textInfPoint" (Text),
// "imgIconMaster", "imgIconSubMaster" (Image). Action "onClickThis".

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/guild/GuildRecords.h"

class GuildMemberListItem : public engine::Component {
public:
  static void registerType();

  void Clear();
  void onStart() { Clear(); }
  void onEnd() {}
  void Build(std::shared_ptr<PlayerGuild> member);
  void onClickThis();

  // The last-seen text for a member seen `seconds` ago (stamp `at`).
  static std::string lastSeenText(std::int32_t seconds, std::int64_t at);

  std::shared_ptr<PlayerGuild> member;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Text> textName, textGrade, textGradeSe, textStatusDate, textStatusCon,
      textCon, textInfPoint;
  engine::Handle<engine::Image> imgIconMaster, imgIconSubMaster;
};
