/*
 * Gathers the running bonuses into bufDict and keeps the strip's objects and time texts in step
 * with them. Build starts a new dict and adds the stored buffs, the main card, then the experience
 * and play point events; silver, medal and dungeon point entries arrive on the ticks of their
 * EventMain timers. Everything goes in through bufentry::addBufDict, so the order of adding
 * decides which entry holds a name. onEnable ties the buff callback and four timers to this
 * object, and onDisable must undo the same set.
 */
#include "growth/buff/BufMain.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Numbers.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "growth/Buf.h"
#include "growth/GrowthText.h"
#include "lobby/EventMain.h"
#include "protocol/GameEvent.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/ClientTime.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"

// --- Entries ---

namespace bufentry {

void addBufDict(BufDict& dict, const std::shared_ptr<Buf>& buf) {
  // Callers pass stored lists unfiltered; dropping null here lets a reader of the dict dereference
  // its entries unchecked.
  if (!buf) return;
  std::string name = buf->buf_name;
  if (buf->buf_id >= 1) {
    const auto row = PlayerData::getBufModel<BufModel>(buf->buf_id);
    if (!row) {
      Log::e("buff ", buf->buf_id, " has no master row; not listed");
      return;
    }
    name = row->GetName();
  }
  // The test uses the resolved name, so two banquet buffs whose master rows share a name give one
  // entry, and repeated calls from timer ticks add nothing new.
  if (dict.contains(name)) return;
  dict.set(name, buf);
}

std::shared_ptr<Buf> made(std::string name, std::int32_t code, float value) {
  auto buf = std::make_shared<Buf>();
  // Id 0 makes addBufDict skip the master row and BufPopup::lineOf choose its text by buf_type.
  // end_at is not set here, so end times have to come from the events themselves.
  buf->buf_id = 0;
  buf->buf_name = std::move(name);
  buf->buf_type = code;
  buf->value = value;
  return buf;
}

float eventValue(const GameEvent& event) {
  // The number is kept unscaled: "0.5" stays 0.5 here and becomes 50 only when BufPopup writes it.
  if (event.value1.empty()) return 0;
  if (const auto v = engine::numbers::parseFloat(event.value1)) return *v;
  Log::e("event ", event.id, ": value1 \"", event.value1, "\" is no number; read as 0");
  return 0;
}

std::int64_t latestEnd(const std::vector<std::shared_ptr<GameEvent>>& events) {
  // Starting from 0 makes a list holding only null events count like an empty one.
  std::int64_t latest = 0;
  for (const auto& e : events)
    if (e) latest = std::max(latest, e->end_at);
  return latest;
}

// All events of one call share a name, so the first non-null one claims it: with values 0.5 and
// 1.0 the dict gets 0.5, and neither goes in if the name was already taken.
void addEvents(BufDict& dict, const std::vector<std::shared_ptr<GameEvent>>& events,
               const std::string& name, std::int32_t code) {
  for (const auto& e : events)
    if (e) addBufDict(dict, made(name, code, eventValue(*e)));
}

}  // namespace bufentry

// --- The strip ---

void BufMain::registerType() {
  using B = BufMain;
  engine::ComponentRegistry::add<B>("BufMain")
      .child("objChar", &B::objChar, "objChar")
      .child("textChar", &B::textChar, "objChar/textChar")
      .child("objAtk", &B::objAtk, "objAtk")
      .child("textAtk", &B::textAtk, "objAtk/textAtk")
      .child("objExp", &B::objExp, "objExp")
      .child("textExp", &B::textExp, "objExp/textExp")
      .child("objSilver", &B::objSilver, "objSilver")
      .child("textSilver", &B::textSilver, "objSilver/textSilver")
      .child("objPlay", &B::objPlay, "objPlay")
      .child("textPlayPoint", &B::textPlayPoint, "objPlay/textPlayPoint")
      .child("objPvp", &B::objPvp, "objPvp")
      .child("textPvp", &B::textPvp, "objPvp/textPvp")
      .child("objPoint", &B::objPoint, "objPoint")
      .child("textPoint", &B::textPoint, "objPoint/textPoint");
  engine::UiActions::add<B>("onClickBuf", &B::onClickBuf);
}

namespace {

using Tick = TickGenerator::callback;

// An end already past reads 00:00, never a negative time.
std::string timeLeft(std::int64_t end) {
  return ClientTime::getBufTimeToStr(std::max(ClientTime::getRemainTime(end), 0));
}

const std::string& pvpMedalName() {
  static std::string name;
  // Assigned on every call, not just at the first, so a changed value is picked up; the reference
  // returned shows the newest text.
  name = Value::getValueString("ValueMedalName");
  return name;
}

}  // namespace

void BufMain::onEnable() {
  PlayerData::onBufCallback.add(
      engine::CallbackList<>::Callback::bind(this, &BufMain::buildCallback));
  // These four stay hidden until Build or a timer tick finds events for them.
  for (const auto* o : { &objSilver, &objPlay, &objPvp, &objPoint }) engine::setActive(*o, false);
  // The experience timer runs the whole build, because its text merges banquet buffs with events;
  // the other three timers refresh one object each.
  EventMain::dungeonExpRemainTimer.setTickCallback(Tick::bind(this, &BufMain::buildCallback));
  EventMain::dungeonSilverRemainTimer.setTickCallback(Tick::bind(this, &BufMain::checkSilverBuf));
  EventMain::pvpMedalRemainTimer.setTickCallback(Tick::bind(this, &BufMain::checkPvpMedalBuf));
  EventMain::dungeonPointRemainTimer.setTickCallback(
      Tick::bind(this, &BufMain::checkDungeonPointBuf));
}

void BufMain::onDisable() {
  // The bind must name the same object and method as in onEnable, or the entry is not found and
  // stays in the list.
  PlayerData::onBufCallback.remove(
      engine::CallbackList<>::Callback::bind(this, &BufMain::buildCallback));
  // The timers belong to EventMain, not to this component, so they must not keep a callback into
  // it after it is disabled.
  for (RemainTimer* timer :
       { &EventMain::dungeonExpRemainTimer, &EventMain::dungeonSilverRemainTimer,
         &EventMain::pvpMedalRemainTimer, &EventMain::dungeonPointRemainTimer })
    timer->setTickCallback({});
}

// Hides only what Build turns on again from its own data; silver, medal and dungeon point belong
// to their timer checks and would flicker if hidden here.
void BufMain::Clear() {
  for (const auto* o : { &objChar, &objAtk, &objExp }) engine::setActive(*o, false);
}

void BufMain::buildCallback() {
  Build(cur_card);
}

void BufMain::Build(std::shared_ptr<Card> card) {
  Clear();
  // A new dict, not a cleared one: a popup given the earlier pointer keeps its list unchanged.
  bufDict = std::make_shared<BufDict>();
  bool hasAtk = false;
  bool hasExp = false;
  std::int64_t atkEnd = 0;
  std::int64_t expEnd = 0;
  for (const auto& buf : PlayerData::getBufList<Buf>()) {
    if (!buf) continue;
    // A buff whose end has passed, still stored until its reload, is not shown.
    const bool ended = ClientTime::getRemainTime(buf->end_at) <= 0;
    if (const auto row = PlayerData::getBufModel<BufModel>(buf->buf_id); row && !ended) {
      if (row->type == 2) {
        // Several buffs of one type share one text, which shows the latest end: ends of 1000 and
        // 1600 give 1600.
        expEnd = std::max(expEnd, buf->end_at);
        hasExp = true;
      } else if (row->type == 1) {
        atkEnd = std::max(atkEnd, buf->end_at);
        hasAtk = true;
      }
    }
    bufentry::addBufDict(*bufDict, buf);
  }
  engine::setText(textAtk, timeLeft(atkEnd));
  engine::setText(textExp, timeLeft(expEnd));
  // A null card leaves cur_card as it was and the character object hidden by Clear.
  if (card) {
    cur_card = card;
    engine::setActive(objChar, true);
    const auto model = CardData::getModel(card->card_id);
    const std::string name = model ? model->GetName2() : std::string();
    engine::setText(textChar, name);
    bufentry::addBufDict(*bufDict, bufentry::made(name, model ? model->buf_type : 0, 0));
  }
  // Must follow the setting of textExp above, as it overwrites that text only when an event lasts
  // at least as long as the buffs.
  checkExpBuf(hasExp, expEnd);
  const auto& play = EventMain::dungeonPlayPointList;
  if (!play.empty()) {
    bufentry::addEvents(*bufDict, play, Value::getValueString("ValuePointName"), 201);
    engine::setText(textPlayPoint, timeLeft(bufentry::latestEnd(play)));
  }
  engine::setActive(objPlay, !play.empty());
  engine::setActive(objAtk, hasAtk);
}

void BufMain::checkExpBuf(bool& hasExp, std::int64_t expEnd) {
  const auto& events = EventMain::dungeonExpList;
  if (!events.empty()) {
    bufentry::addEvents(*bufDict, events, growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_EXP_NAME"), 2);
    const std::int64_t latest = bufentry::latestEnd(events);
    hasExp = true;
    // With a buff ending at 1000, events ending at 1600 replace the text, while events ending at
    // 400 leave the buff's time standing.
    if (latest >= expEnd) engine::setText(textExp, timeLeft(latest));
  }
  engine::setActive(objExp, hasExp);
}

void BufMain::checkEvents(const std::vector<std::shared_ptr<GameEvent>>& events,
                          const std::string& name, std::int32_t code,
                          const engine::ObjectHandle& shown,
                          const engine::Handle<engine::Text>& text) {
  if (events.empty()) {
    engine::setActive(shown, false);
    return;
  }
  // A timer may tick before the first Build, when there is no dict yet.
  if (!bufDict) bufDict = std::make_shared<BufDict>();
  bufentry::addEvents(*bufDict, events, name, code);
  const std::int64_t latest = bufentry::latestEnd(events);
  if (ClientTime::getRemainTime(latest) < 1) {
    engine::setActive(shown, false);
    return;
  }
  engine::setText(text, timeLeft(latest));
  engine::setActive(shown, true);
}

void BufMain::checkSilverBuf() {
  checkEvents(EventMain::dungeonSilverList,
              growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_SILVER_NAME"), 113, objSilver, textSilver);
}

void BufMain::checkPvpMedalBuf() {
  // The code passed by each check has to match a row of the table in BufPopup's bonusDetail, which
  // picks the detail text; 0 is the medal's row there.
  checkEvents(EventMain::pvpMedalList, pvpMedalName(), 0, objPvp, textPvp);
}

void BufMain::checkDungeonPointBuf() {
  checkEvents(EventMain::dungeonPointList, growthtext::get("ID_COMMON_BUF_MSG_DUNGEON_POINT_NAME"),
              1001, objPoint, textPoint);
}

// Lasts only until the next silver tick, which shows the object again while its events have time
// left.
void BufMain::offBufSilver() {
  engine::setActive(objSilver, false);
}

void BufMain::onClickBuf() {
  SoundManager::playSound(SoundManager::kEffect, "click");
  // Before the first build or event tick there is no list, so the press only plays its sound.
  if (bufDict) GameView::loadPopupSimple("buf_info", GameView::Args { bufDict });
}
