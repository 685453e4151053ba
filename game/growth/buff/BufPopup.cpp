/*
 * Builds the text of the bonus popup each time it is enabled. onEnable refills bufDict from the
 * stored buffs and the EventMain lists through the bufentry helpers, then joins one lineOf result
 * per entry into a single text. lineOf splits on buf_id: stored buffs take their wording from the
 * master row and their timer, client made entries from the code table in bonusDetail.
 */
#include "growth/buff/BufPopup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "growth/GrowthText.h"
#include "lobby/EventMain.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/TextureLoader.h"

void BufPopup::registerType() {
  using P = BufPopup;
  engine::ComponentRegistry::add<P>("BufPopup")
      .field("basePopup", &P::basePopup)
      .child("scrollContent", &P::scrollContent, "scroll/content")
      .child("scrollRect", &P::scrollRect, "scroll")
      .child("txtBufInfo", &P::txtBufInfo, "scroll/content/txtBufInfo");
  engine::UiActions::add<P>("onClose", &P::onClose);
}

namespace {

std::string countdown(int seconds) {
  // A negative count would give negative fields, so it is held at 0. For 3725 the fields are 1, 2
  // and 5; hours do not roll over into days, so 90000 gives 25 hours.
  seconds = std::max(seconds, 0);
  const int hours = seconds / 3600;
  const int rest = seconds % 3600;
  return Number::TwoDigitInt(hours) + ":" + Number::TwoDigitInt(rest / 60) + ":" +
         Number::TwoDigitInt(rest % 60);
}

// Turns a stored fraction into a percent figure: 0.5 goes to the formatter as 50.
std::string hundredfold(float value) {
  return engine::numbers::formatNumber(value * 100.0f, 0);
}

std::string bonusDetail(const Buf& buf) {
  struct Code {
    std::int32_t code;
    const char* key;
    bool withValue;
  };
  // The codes are those BufMain and onEnable give to bufentry::made and addEvents, and a new kind
  // of bonus needs a row here. Rows marked false have texts without a number, which suits the main
  // card's entry, made with value 0.
  static constexpr Code kCodes[] = {
    { 0, "ID_COMMON_BUF_MSG_PVP_POINT_DETAIL", true },
    { 2, "ID_COMMON_BUF_MSG_DUNGEON_EXP_DETAIL", true },
    { 11, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_MAGIC_ATK", false },
    { 12, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_ARCHER_ATK", false },
    { 13, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_SWORD_HP", false },
    { 14, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_SHIELD_HP", false },
    { 15, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_HORSE_HP", false },
    { 16, "ID_COMMON_BUF_MSG_MAIN_CHAR_BUF_SEIRAN_HP", false },
    { 113, "ID_COMMON_BUF_MSG_DUNGEON_SILVER_DETAIL", true },
    { 201, "ID_COMMON_BUF_MSG_DUNGEON_PP_DETAIL", true },
    { 1001, "ID_COMMON_BUF_MSG_DUNGEON_POINT_DETAIL", true },
  };
  for (const Code& c : kCodes)
    if (c.code == buf.buf_type)
      return c.withValue ? growthtext::get(c.key, { hundredfold(buf.value) })
                         : growthtext::get(c.key);
  // A code outside the table gives an empty detail, so its line ends after the colon.
  return {};
}

}  // namespace

std::string BufPopup::lineOf(const Buf& buf) {
  if (buf.buf_id != 0) {
    std::string line = growthtext::get("ID_POPUP_BUF_INFO_MSG_BANQ_BUF_NAME") + " : ";
    const auto row = PlayerData::getBufModel<BufModel>(buf.buf_id);
    // Without a matching row, or once the timer has run down to 0, the line keeps its heading but
    // gets no size or countdown. With a row value of 0.25 the text receives 25 and the time left.
    if (row && (row->type == 1 || row->type == 2) && buf.timer.count >= 1)
      line += growthtext::get(
          row->type == 1 ? "ID_POPUP_BUF_INFO_MSG_BANQ_BUF_SLOT_ATK_DETAIL"
                         : "ID_POPUP_BUF_INFO_MSG_BANQ_BUF_SLOT_EXP_DETAIL",
          { engine::numbers::formatFloat(row->value * 100.0f), countdown(buf.timer.count) });
    return line + "\n";
  }
  return buf.buf_name + " " + growthtext::get("ID_COMMON_BUF_MSG_NAME_NOTICE") + " : " +
         bonusDetail(buf) + "\n";
}

void BufPopup::onEnable() {
  // Falls back to the Popup on the same object when the field was not set; onClose needs it to
  // close.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  engine::setText(txtBufInfo, "");
  // The component can be enabled again, and since the first entry of a name wins, leftovers would
  // block the fresh ones.
  bufDict = BufDict();
  for (const auto& buf : PlayerData::getBufList<Buf>()) bufentry::addBufDict(bufDict, buf);
  bufentry::addEvents(bufDict, EventMain::dungeonExpList,
                      growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_EXP_NAME"), 2);
  bufentry::addEvents(bufDict, EventMain::dungeonSilverList,
                      growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_SILVER_NAME"), 113);
  bufentry::addEvents(bufDict, EventMain::pvpMedalList, Value::getValueString("ValueMedalName"), 0);
  bufentry::addEvents(bufDict, EventMain::dungeonPointList,
                      growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_POINT_NAME"), 1001);
  // With nothing running, the text stays blank and the content keeps its size.
  if (!bufDict.empty()) {
    std::string text;
    for (const auto& [name, buf] : bufDict) text += lineOf(*buf);
    engine::setText(txtBufInfo, std::move(text));
    // Only the height is set, to the fixed kTextHeight whatever the number of lines; the width is
    // kept.
    if (engine::Object* content = scrollContent.get())
      content->setSizeDelta({ content->sizeDelta().x, kTextHeight });
  }
  // Reached on every path, also when there is nothing to list.
  TextureLoader::loadComplete();
}

void BufPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  // Runs before closing, while the popup is still open.
  if (callback) callback();
  if (Popup* p = basePopup.get()) p->closePopup();
}
