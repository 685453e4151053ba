#pragma once
// "guild_info" (one argument: a Guild): the guild's picture, name, master's
// flag, members, master, level, rank, contribution, introduction, open or
// closed, the experience bar, and one action by the player's relation to
// it: join an open guild, ask a closed one, leave the own guild, or
// dissolve it as its master. A player of another guild is told so.
//
// Children: "imgChar" (RawImage), "textName", "textMember", "textMaster",
// "textlevel", "textRank", "textPoint", "textIntro", "textPublic",
// "textGauge" (Text), "trGauge" (the bar), "imageGuildMasterLocale"
// (Image), "btnAction" with "textBtn". Actions "onClickBtn", "onClose".

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "shell/Popup.h"
#include "social/guild/GuildRecords.h"

class GuildInfo : public engine::Component {
public:
  static constexpr float kGaugeWidth = 326;

  static void registerType();

  void onEnable() override;

  void Clear();
  void Build();
  void onClickBtn();
  void onJoinCall();
  void onReqCall();
  void onExitCall();
  void onBreakCall();
  void onClose();

  std::shared_ptr<Guild> guild;
  engine::Handle<Popup> basePopup;
  engine::Handle<engine::RawImage> imgChar;
  engine::Handle<engine::Text> textName, textMember, textMaster, textlevel, textRank, textPoint,
      textIntro, textPublic, textGauge, textBtn;
  engine::ObjectHandle trGauge;
  engine::Handle<engine::Image> imageGuildMasterLocale;
};
