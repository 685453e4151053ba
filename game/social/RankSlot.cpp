/*
 * Fills one leaderboard row for whichever tab is open. Build clears the row, sets the parts shared
 * by the tabs (rank, flags, name, guild, positions), then switches on the tab to decode the
 * player's ladder value through Ladder and choose the picture and detail. Rows can be rebuilt for
 * another player or tab, so the clearing must come first, and the tab cases may overwrite what the
 * shared part wrote. The static text helpers turn ladder values into times, stages, floors and
 * grouped numbers, and the hooks supply floor data from outside.
 */
#include "social/RankSlot.h"

#include <string>

#include "battle/DefenceMain.h"
#include "campaign/MapData.h"
#include "campaign/StageModel.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "shell/Number.h"
#include "shell/PlayerText.h"
#include "social/GuildMasterFlag.h"
#include "social/Ladder.h"
#include "social/RankPlayer.h"
#include "social/WarData.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

// Both functions start empty. Calling an empty std::function throws, so floorText tests its hook
// before using it.
RankSlot::Hooks RankSlot::hooks;

namespace {

// Picture key used when the player has no main card or the card is not in the tables.
constexpr const char* kNoPicture = "s4_jwajwa";
constexpr const char* kNoTime = "--:--";

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

std::string rankNumber(const std::string& value) {
  return L::get("ID_COMMON_RANK_MSG_RANK_NUM_NOTICE", { value }).value_or(std::string());
}

// Moves the object that owns a component, and does nothing when the handle holds none.
template <class C>
void place(const engine::Handle<C>& c, float x, float y) {
  if (C* p = c.get()) p->object()->setAnchoredPosition({ x, y });
}

}  // namespace

void RankSlot::registerType() {
  engine::ComponentRegistry::add<RankSlot>("RankSlot")
      .child("textRank", &RankSlot::textRank, "textRank")
      .child("textName", &RankSlot::textName, "textName")
      .child("textGuild", &RankSlot::textGuild, "textGuild")
      .child("textDetail", &RankSlot::textDetail, "textDetail")
      .child("texthonor", &RankSlot::texthonor, "objwarweek/texthonor")
      .child("textGuildName", &RankSlot::textGuildName, "objInf/textGuildName")
      .child("textMember", &RankSlot::textMember, "objInf/textMember")
      .child("textPoint", &RankSlot::textPoint, "objInf/textPoint")
      .child("imgChar", &RankSlot::imgChar, "imgBGChar/imgChar")
      .child("objInf", &RankSlot::objInf, "objInf")
      .child("objLock", &RankSlot::objLock, "objInf/objLock")
      .child("objwarweek", &RankSlot::objwarweek, "objwarweek")
      .child("objwar", &RankSlot::objwar, "objwar")
      .child("gIcon", &RankSlot::gIcon, "objwar/gIcon")
      .child("flagTop", &RankSlot::flagTop, "flagTop")
      .child("flag", &RankSlot::flag, "flag")
      .child("imgBGArrow", &RankSlot::imgBGArrow, "imgBGArrow")
      .child("imgBGChar", &RankSlot::imgBGChar, "imgBGChar")
      .child("imgGuildMasterLocale", &RankSlot::imgGuildMasterLocale, "imgGuildMasterLocale");
}

// A ladder stores the time left over, so the clear time is the map time minus t. With a map of 180
// and t of 65 the result is 115 seconds, minutes 1 and seconds 55. The double modulo keeps the
// value within 0 to 3599: t of 200 on the same map gives -20, which wraps to 3580, or 59 minutes
// 40.
std::string RankSlot::clearTime(std::int64_t mapTime, std::int64_t t) {
  const std::int64_t map =
      mapTime > 0 ? mapTime : static_cast<std::int64_t>(DefenceMain::DEFAULT_TIME);
  // A time value above the map time would give a negative remainder.
  const std::int64_t seconds = ((map - t) % 3600 + 3600) % 3600;
  return Number::TwoDigitInt(static_cast<int>(seconds / 60)) + ":" +
         Number::TwoDigitInt(static_cast<int>(seconds % 60));
}

// Hard stages are looked up under section + 1000 but shown with the plain section, while normal
// stages are looked up as they are and shown one lower. Section 3, stage 5 is fetched as 1003 and
// reads "3 - 5" on hard; on normal it is fetched as 3 and reads "2 - 5". Any type other than 1
// counts as hard.
std::string RankSlot::stageText(int type, std::int64_t ladder) {
  const std::int64_t s = Ladder::stageSection(ladder);
  const std::int64_t i = Ladder::stageIdx(ladder);
  const bool hard = type != 1;
  const auto stage =
      MapData::getStageModel(1, static_cast<int>(hard ? s + 1000 : s), static_cast<int>(i));
  const std::string time = stage ? clearTime(stage->map_time, Ladder::stageTime(ladder)) : kNoTime;
  return std::to_string(hard ? s : s - 1) + " - " + std::to_string(i) + "(" + time + ")";
}

std::string RankSlot::floorText(std::int64_t ladder) {
  const auto seq = static_cast<std::int32_t>(Ladder::infiniteFloor(ladder));
  const auto floor = hooks.infiniteFloor ? hooks.infiniteFloor(seq) : std::nullopt;
  // An unset hook and an unknown floor end the same way: no name, just the bracketed placeholder
  // time.
  if (!floor) return std::string("(") + kNoTime + ")";
  return floor->name + "(" + clearTime(floor->map_time, Ladder::infiniteTime(ladder)) + ")";
}

// Inserts from the right, so earlier insertions do not shift the positions still to come: 1234567
// becomes "1234,567", then "1,234,567". The loop stops at 0, so "123" gets no leading comma.
std::string RankSlot::commas(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

// Blanks the texts and hides the parts that belong to particular tabs. The flags, the guild master
// image and the positions are left alone, because Build sets them for each player it shows.
void RankSlot::Clear() {
  for (auto* t : { &textRank, &textName, &textGuild, &textDetail, &texthonor, &textGuildName,
                   &textMember, &textPoint })
    engine::setText(*t, "");
  engine::setActive(imgChar, false);
  for (auto* o : { &objInf, &objLock, &objwar, &objwarweek }) engine::setActive(*o, false);
}

// Shows the image that Clear hid and asks for its texture. Without an image the method returns
// before the counter moves, so reqCount rises only together with a request.
void RankSlot::picture(const std::string& group, const std::string& key) {
  engine::RawImage* img = imgChar.get();
  if (!img) return;
  img->object()->setActive(true);
  TextureLoader::reqCount += 1;
  TextureLoader::request(group, key, ImageLoader::procImgMain, LoadTarget(img), "png");
}

// The wide form shifts everything by 100: the arrow is 194 instead of 94 wide, the picture sits at
// -45 instead of -145, and the texts start at 300 instead of 200. The arrow's height and the
// picture's y keep their current values.
void RankSlot::layout(bool wide, bool inGuild) {
  const float x = wide ? 300 : 200;
  if (engine::Object* arrow = imgBGArrow.get())
    arrow->setSizeDelta({ wide ? 194.0f : 94.0f, arrow->sizeDelta().y });
  if (engine::Object* back = imgBGChar.get())
    back->setAnchoredPosition({ wide ? -45.0f : -145.0f, back->anchoredPosition().y });
  place(textName, x, 32);
  place(textDetail, x, -32);
  place(imgGuildMasterLocale, x, 0);
  // The guild name moves 35 to the right when there is a guild, since the guild master image then
  // occupies the same starting x.
  place(textGuild, inGuild ? x + 35 : x, 0);
}

void RankSlot::Build(const std::shared_ptr<RankPlayer>& player, int tab) {
  Clear();
  rankPlayer = player;
  type = tab;
  // A null player ends here with the texts cleared and rankPlayer null.
  if (!player) return;
  const RankPlayer& r = *player;
  std::string key = kNoPicture;
  // Both conditions must hold to replace the placeholder: a positive card id and a model found for
  // it.
  if (r.img_main > 0)
    if (const auto card = CardData::getModel(r.img_main)) key = card->getImage(false);
  // Ranks 1 to 3 get the top flag. Anything else, including a rank of 0, gets the plain one, so
  // exactly one of the two is asked to show.
  const bool top = r.rank >= 1 && r.rank <= 3;
  engine::setActive(flagTop, top);
  engine::setActive(flag, !top);
  engine::setActive(textRank, true);
  engine::setText(textRank, rankNumber(std::to_string(r.rank)));
  PlayerText::show(textName.get(), "LV " + std::to_string(r.level) + " " + r.name,
                   PlayerText::kNameChars + 8);
  const bool inGuild = !r.guild_name.empty();
  const bool wide = tab == 1 || tab == 2 || tab == 5 || tab == 6;
  layout(wide, inGuild);
  if (inGuild) {
    PlayerText::show(textGuild.get(), "[" + r.guild_name + "]", PlayerText::kNameChars + 2);
    GuildMasterFlag::show(imgGuildMasterLocale.get(), r.getGuildMasterLocale());
  } else {
    engine::setText(textGuild, text("ID_PAGE_COMMON_MSG_NOGUILD_NOTICE_DETAIL"));
    engine::setActive(imgGuildMasterLocale, false);
  }
  // Shared by tabs 1 and 2. It captures the player by reference, which is fine because it runs
  // only inside this call.
  const auto statLine = [&] {
    engine::setText(textDetail, text("ID_PAGE_NEWBATTLE_MSG_RANK_ATK") + " <color=#E43C2B>" +
                                    std::to_string(r.total_atk) + "</color> " +
                                    text("ID_PAGE_NEWBATTLE_MSG_RANK_DEF") + " <color=#2375F0>" +
                                    std::to_string(r.total_def) + "</color> " +
                                    text("ID_PAGE_NEWBATTLE_MSG_RANK_HP") + " <color=#4DAc3A>" +
                                    std::to_string(r.total_hp) + "</color>");
  };
  switch (tab) {
    case 1:
      picture("CardBase", key);
      engine::setText(texthonor, r.ladder >= 1 ? std::to_string(Ladder::honour(r.ladder)) : "");
      engine::setActive(objwarweek, true);
      statLine();
      break;
    case 2: {
      picture("CardBase", key);
      const auto grade = static_cast<int>(Ladder::seasonGrade(r.ladder));
      const auto points = static_cast<int>(Ladder::seasonPoints(r.ladder));
      // The icon gets points within the grade, not the total. If the grade begins at 200 and the
      // player has 250, it receives 50. For grade 1, or when the row below is not loaded,
      // getPrevExp answers 0 and the total is passed unchanged.
      if (BattleGradeIcon* icon = gIcon.get())
        icon->Build(grade, points - WarData::getPrevExp(grade));
      engine::setActive(objwar, true);
      statLine();
      break;
    }
    case 3:
      picture("CardBase", key);
      // A ladder below 1 means no tower record, and the detail stays blank from Clear. The upper
      // part is put in front of the lower one only when it is at least 1.
      if (r.ladder >= 1) {
        const std::string lower = L::get("ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL1",
                                         { std::to_string(Ladder::towerLower(r.ladder)) })
                                      .value_or(std::string());
        engine::setText(textDetail, Ladder::towerUpper(r.ladder) >= 1
                                        ? L::get("ID_COMMON_RANK_MSG_TOWER_RANK_DETAIL3",
                                                 { std::to_string(Ladder::towerUpper(r.ladder)) })
                                                  .value_or(std::string()) +
                                              " " + lower
                                        : lower);
      }
      break;
    case 4:
      picture("CardBase", key);
      if (r.ladder >= 1)
        engine::setText(textDetail, "<color=#b54000>" + floorText(r.ladder) + "</color>");
      break;
    case 5:
    case 6:
      // Guild rows show their name inside objInf, so the player name and guild line written by the
      // shared part above are blanked again.
      engine::setText(textName, "");
      engine::setText(textGuild, "");
      engine::setActive(objInf, true);
      // On guild rows guild_name is the guild's emblem key; the loader
      // refuses a key that climbs out of its folder.
      picture("CardBody", r.guild_name);
      PlayerText::show(textGuildName.get(), "[" + r.name + "]", PlayerText::kNameChars + 2);
      engine::setText(textMember, std::to_string(r.member) + "/" + std::to_string(r.max_member));
      engine::setActive(objLock, r.is_public >= 1);
      engine::setText(textPoint,
                      r.ladder >= 1 ? commas(Ladder::infiniteGuildPoints(r.ladder)) + "P" : "");
      break;
    case 7:
    case 8:
      picture("CardBase", key);
      // Tab 7 is the normal campaign and tab 8 the hard one; the tab picks both the colour and the
      // type given to stageText.
      if (r.ladder >= 1)
        engine::setText(textDetail, (tab == 7 ? "<color=#324a00>" : "<color=#810000>") +
                                        stageText(tab == 7 ? 1 : 2, r.ladder) + "</color>");
      break;
    default:
      break;
  }
}
