/*
 * Draws one battle record into a list row. Clear hides the picture and the outcome marks and
 * empties the name texts, and Build then fills the row from the record, handing the grade emblem
 * to BattleGradeIcon. BattleLogPopup reuses rows, so it calls Clear before each Build.
 */
#include "social/BattleLogSlot.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "shell/L.h"
#include "shell/PlayerText.h"
#include "social/GuildMasterFlag.h"
#include "social/WarData.h"
#include "social/WarRecord.h"
#include "title/ImageLoader.h"
#include "title/LoadTarget.h"
#include "title/TextureLoader.h"

namespace {

// A missing key gives an empty string here, not the key itself.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void BattleLogSlot::registerType() {
  engine::ComponentRegistry::add<BattleLogSlot>("BattleLogSlot")
      .child("imgCard", &BattleLogSlot::imgCard, "imgCard")
      .child("icon1", &BattleLogSlot::icon1, "icon1")
      .child("textName", &BattleLogSlot::textName, "textName")
      .child("textGuild", &BattleLogSlot::textGuild, "textGuild")
      .child("textMaxGrade", &BattleLogSlot::textMaxGrade, "textMaxGrade")
      .child("textResult", &BattleLogSlot::textResult, "textResult")
      .child("imgAtkWin", &BattleLogSlot::imgAtkWin, "imgAtkWin")
      .child("imgAtkLose", &BattleLogSlot::imgAtkLose, "imgAtkLose")
      .child("imgDefWin", &BattleLogSlot::imgDefWin, "imgDefWin")
      .child("imgDefLose", &BattleLogSlot::imgDefLose, "imgDefLose")
      .field("imgGuildMasterLocale", &BattleLogSlot::imgGuildMasterLocale);
}

// Result text, emblem and guild flag are left alone; Build writes them for a record that is not
// null.
void BattleLogSlot::Clear() {
  engine::setActive(imgCard, false);
  engine::setActive(imgAtkWin, false);
  engine::setActive(imgAtkLose, false);
  engine::setActive(imgDefWin, false);
  engine::setActive(imgDefLose, false);
  engine::setText(textName, "");
  engine::setText(textGuild, "");
  engine::setText(textMaxGrade, "");
}

void BattleLogSlot::Build(const std::shared_ptr<WarRecord>& record) {
  // With a null record the row stays as Clear left it.
  if (!record) return;
  if (engine::RawImage* card = imgCard.get()) {
    // Clear switched the whole object off, so it must be active again to show the picture.
    card->object()->setActive(true);
    TextureLoader::reqCount += 1;
    TextureLoader::request(
        "CardBase", record->oppo_player_image.empty() ? "tian_feng" : record->oppo_player_image,
        ImageLoader::procImgMain, LoadTarget(card), "png");
  }
  // The emblem wants points within the grade, so the total of the grades before is taken off: 1250
  // points with 1000 before this grade show as 250. A negative result leaves the emblem's figure
  // unchanged.
  if (BattleGradeIcon* icon = icon1.get())
    icon->Build(record->oppo_grade, record->oppo_exp - WarData::getPrevExp(record->oppo_grade));
  PlayerText::show(textName.get(), record->oppo_player_name, PlayerText::kNameChars);
  PlayerText::show(textGuild.get(), record->getGuildName(), PlayerText::kNameChars);
  GuildMasterFlag::show(imgGuildMasterLocale.get(), record->getGuildMasterLocale());
  engine::setText(textMaxGrade, L::get("ID_POPUP_RECORDWAR_MSG_SLOT_DETAIL",
                                       { std::to_string(record->oppo_best_grade) })
                                    .value_or(std::string()));
  // Only 1 is an attack; any other value is counted as a defence.
  const bool attack = record->is_attack == 1;
  const std::string side =
      text(attack ? "ID_COMMON_CONST_MSG_BATTLE_LOG_ATK" : "ID_COMMON_CONST_MSG_BATTLE_LOG_DEF");
  const bool won = record->is_win == 1;
  // Exactly one of the four marks is on. With is_attack 1 and is_win 0, only imgAtkLose shows.
  engine::setActive(imgAtkWin, won && attack);
  engine::setActive(imgDefWin, won && !attack);
  engine::setActive(imgAtkLose, !won && attack);
  engine::setActive(imgDefLose, !won && !attack);
  // A win keeps the label's own colour; a loss is wrapped in a colour tag, which needs rich text
  // on the label.
  if (won)
    engine::setText(textResult, side + " " + text("ID_COMMON_CONST_MSG_BATTLE_LOG_WIN"));
  else
    engine::setText(textResult, "<color=#ea4124>" + side + " " +
                                    text("ID_COMMON_CONST_MSG_BATTLE_LOG_LOSE") + " </color>");
}
