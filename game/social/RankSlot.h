#pragma once
// One row of the rankings popup: a player (or, on the two guild tabs, a
// guild) with the picture, rank mark, name, guild and the detail line of
// its leaderboard. The tab decides the layout: wide for the PvP and guild
// tabs, narrow for tower, infinite and campaign.
//
// Children: "textRank", "textName", "textGuild", "textDetail", "texthonor",
// "textGuildName", "textMember", "textPoint" (Text), "imgChar" (RawImage),
// "objInf" with "objLock", "objwarweek", "objwar" with "gIcon"
// (BattleGradeIcon), "flagTop", "flag", "imgBGArrow", "imgBGChar",
// "imgGuildMasterLocale" (Image).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "social/BattleGradeIcon.h"

class RankPlayer;

class RankSlot : public engine::Component {
public:
  // What the rankings read of the infinite dungeons, filled by their
  // store: the player's personal standing and a floor's name and battle
  // time. Unfilled (or answering none), the standing reads unranked and a
  // floor's time "--:--".
  struct Standing {
    std::int32_t rank { 0 };
    std::int64_t ladder { 0 };
  };
  struct Floor {
    std::string name;
    std::int32_t map_time { 0 };
  };
  struct Hooks {
    std::function<std::optional<Standing>()> infiniteStanding;
    std::function<std::optional<Floor>(std::int32_t seq)> infiniteFloor;
  };
  static Hooks hooks;

  static void registerType();

  void Build(const std::shared_ptr<RankPlayer>& player, int type);
  void Clear();

  // The clear time of a ladder's time value t on a map of `mapTime`
  // seconds: two-digit minutes and seconds of (mapTime - t) mod 3600. A
  // map time of 0 or less is the battle's default clock.
  static std::string clearTime(std::int64_t mapTime, std::int64_t t);
  // The campaign's "section - stage(time)" of a ladder (type 1 normal, 2
  // hard); "--:--" for a stage the tables lack.
  static std::string stageText(int type, std::int64_t ladder);
  // "floor name(time)" of a personal infinite ladder; "--:--" for a floor
  // the tables lack.
  static std::string floorText(std::int64_t ladder);
  // Digits with thousands commas.
  static std::string commas(std::int64_t value);

  std::shared_ptr<RankPlayer> rankPlayer;
  int type { 0 };

  engine::Handle<engine::Text> textRank;
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textGuild;
  engine::Handle<engine::Text> textDetail;
  engine::Handle<engine::Text> texthonor;
  engine::Handle<engine::Text> textGuildName;
  engine::Handle<engine::Text> textMember;
  engine::Handle<engine::Text> textPoint;
  engine::Handle<engine::RawImage> imgChar;
  engine::ObjectHandle objInf;
  engine::ObjectHandle objLock;
  engine::ObjectHandle objwarweek;
  engine::ObjectHandle objwar;
  engine::Handle<BattleGradeIcon> gIcon;
  engine::ObjectHandle flagTop;
  engine::ObjectHandle flag;
  engine::ObjectHandle imgBGArrow;
  engine::ObjectHandle imgBGChar;
  engine::Handle<engine::Image> imgGuildMasterLocale;

private:
  void layout(bool wide, bool inGuild);
  void picture(const std::string& group, const std::string& key);
};
