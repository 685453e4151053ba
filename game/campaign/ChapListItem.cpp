/*
 * Shows one chapter entry with its picture, texts, progress, locks and an opening effect. Build()
 * hides the object and works out its state, and showType() later shows it when its type is the one
 * asked for. The effect starts from GameView::loadingCallBack; if the item is hidden at that
 * moment, chkEffect hands the effect over to showType(). A click goes through onClickInfo(), which
 * passes the section id to callback only while chkEnable holds.
 */
#include "campaign/ChapListItem.h"

#include <string>

#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2Data.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/HandleOps.h"
#include "protocol/PlayerData.h"
#include "protocol/Setting.h"
#include "protocol/Value.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

// A chapter without a section record counts as nothing cleared.
int clearTotal(const std::shared_ptr<Section>& s) {
  return s ? s->getClearTotal() : 0;
}

}  // namespace

void ChapListItem::registerType() {
  engine::ComponentRegistry::add<ChapListItem>("ChapListItem")
      .child("imgBg", &ChapListItem::imgBg, "imgBg")
      .child("textChapName", &ChapListItem::textChapName, "textChapName")
      .child("textChapDesc", &ChapListItem::textChapDesc, "textChapDesc")
      .child("textProgress", &ChapListItem::textProgress, "textProgress")
      .child("btnChap", &ChapListItem::btnChap, "btnChap")
      .child("arrowSection", &ChapListItem::arrowSection, "arrowSection")
      .child("imgLock", &ChapListItem::imgLock, "imgLock")
      .child("imgLockHard", &ChapListItem::imgLockHard, "imgLockHard")
      .child("imgWeekRestrict", &ChapListItem::imgWeekRestrict, "imgWeekRestrict")
      .child("objEffectOpen", &ChapListItem::objEffectOpen, "objEffectOpen")
      .child("objEffectOpenHard", &ChapListItem::objEffectOpenHard, "objEffectOpenHard")
      .child("imgFrame", &ChapListItem::imgFrame, "imgFrame")
      .child("imgFrameHard", &ChapListItem::imgFrameHard, "imgFrameHard")
      .child("imgFrameWeek", &ChapListItem::imgFrameWeek, "imgFrameWeek");
}

std::string ChapListItem::openKey(int sectionId) {
  return "chap_open_" + std::to_string(sectionId);
}

bool ChapListItem::openPending(int sectionId) {
  return engine::KeyValueStore::current().getInt(openKey(sectionId)) < 1;
}

void ChapListItem::awake() {
  Clear();
  if (engine::Button* b = btnChap.get()) b->onClick.addListener([this] { onClickInfo(); });
}

// The delegate is bound to this object, so it has to leave the list before the object goes.
void ChapListItem::onDestroy() {
  unsubscribeEffect();
}

// Leaves callback and the loadingCallBack subscription alone, so Build() can run it on an item
// that is already wired up; OnEnd() removes those two as well.
void ChapListItem::Clear() {
  model.reset();
  section.reset();
  engine::setText(textChapName, "");
  engine::setText(textChapDesc, "");
  engine::setText(textProgress, "");
  engine::setEnabled(imgBg, false);
  engine::setActive(arrowSection, false);
  engine::setActive(imgLock, false);
  engine::setActive(imgLockHard, false);
  engine::setActive(objEffectOpen, false);
  engine::setActive(objEffectOpenHard, false);
  engine::setEnabled(imgFrame, false);
  engine::setEnabled(imgFrameHard, false);
  engine::setEnabled(imgFrameWeek, false);
  engine::setActive(imgWeekRestrict, false);
  isComplete = false;
}

// Gives the section and stage reached. A player without progress gets section 1, or 1001 for type
// 2, so that this section passes the lock test in Build(). Without a player, or for another type,
// the result is 0, which lies below any positive id and so keeps the chapter locked.
std::pair<int, int> ChapListItem::reached(int type) {
  auto p = PlayerData::get();
  if (!p) return { 0, 0 };
  if (type == 2)
    return { p->last_hard_section < 1 ? 1001 : p->last_hard_section, p->last_hard_stage };
  if (type == 1) return { p->last_section < 1 ? 1 : p->last_section, p->last_stage };
  return { 0, 0 };
}

// The contains() test keeps a repeated Build() from registering the effect twice.
void ChapListItem::subscribeEffect() {
  auto d = engine::Delegate<void()>::bind(this, &ChapListItem::showEffect);
  if (!GameView::loadingCallBack.contains(d)) GameView::loadingCallBack.add(d);
}

// Binding the same object and method again gives a delegate equal to the added one, so none has to
// be stored.
void ChapListItem::unsubscribeEffect() {
  GameView::loadingCallBack.remove(engine::Delegate<void()>::bind(this, &ChapListItem::showEffect));
}

void ChapListItem::requestPicture(const char* ext) {
  if (!model) return;
  TextureLoader::reqCount += 1;
  TextureLoader::request(Setting::locale_image, model->image, ImageLoader::procImgMain,
                         LoadTarget(imgBg.get()), ext);
}

std::string ChapListItem::weekLine() const {
  return text("ID_PAGE_STAGE_MSG_CHAP_WEEKCLEAR") + " <color=#6fe059>" +
         std::to_string(clearTotal(section)) + "/" +
         std::to_string(MapData::getStageCount(model->id)) + "</color>";
}

// Also updates isComplete, so section must be assigned before the call: 12 of 15 is not complete,
// 15 of 15 is. Without a section record the flag keeps its value.
std::string ChapListItem::clearLine() {
  const int count = MapData::getStageCount(model->id);
  const int total = clearTotal(section);
  if (section) isComplete = total >= count;
  return text("ID_PAGE_STAGE_MSG_CHAP_CLEAR") + " <color=#6fe059>" + std::to_string(total) + "/" +
         std::to_string(count) + "</color>";
}

// Empty when the chapter has no puzzle or the puzzle has no row. Otherwise it opens with a space,
// because it is appended to the clear line, and a puzzle the player holds no record of shows 0.
std::string ChapListItem::puzzleLine() const {
  if (model->puzzle_id <= 0) return {};
  auto puzzle = CollectionData::getPuzzle(model->puzzle_id);
  if (!puzzle) return {};
  auto held = CollectionData::getPlayerPuzzle(model->puzzle_id);
  return " " + text("ID_PAGE_STAGE_MSG_CHAP_PUZZLE") + " <color=#bbd8ff>" +
         std::to_string(held ? held->getTotal() : 0) + "/" + std::to_string(puzzle->count2) +
         "</color>";
}

void ChapListItem::Build(std::shared_ptr<SectionModel> sectionModel, int type) {
  // The item stays hidden from here until showType() picks it.
  object()->setActive(false);
  Clear();
  model = std::move(sectionModel);
  effectType = type;
  if (!model) return;
  auto player = PlayerData::get();

  // For type 3, availability comes from the player's week count and not from the section reached,
  // so this branch returns before the lock test.
  if (model->type == 3) {
    engine::setEnabled(imgFrameWeek, true);
    engine::setText(textChapName, model->GetName());
    engine::setText(textChapDesc, model->GetDesc());
    section = MapData::getSection(model->id);
    engine::setText(textProgress, weekLine());
    requestPicture("png");
    const bool spent = !player || player->getWeekCount(model->idx) < 1;
    engine::setActive(imgWeekRestrict, spent);
    chkEnable = !spent;
    return;
  }
  // Type 4 is enabled whatever the progress; its level requirement is tested on the click.
  if (model->type == 4) {
    engine::setEnabled(imgFrameWeek, true);
    requestPicture("jpg");
    chkEnable = true;
    return;
  }

  engine::setActive(arrowSection, false);
  chkEnable = true;
  isComplete = false;
  requestPicture("png");
  engine::setText(textChapName, model->GetName());
  engine::setText(textChapDesc, model->GetDesc());
  section = MapData::getSection(model->id);
  std::string line = clearLine();

  const auto [r, t] = reached(type);
  // With {4, 1} reached, chapter 4 waits for the effect and chapter 3 does not, and only if its
  // opening has not been recorded yet.
  if (t == 1 && r == model->id && openPending(model->id)) subscribeEffect();
  const int tutorial = player ? player->tutorial : 0;
  // With section 4 reached, chapter 5 is locked. While tutorial is 0 or less, chapters above 1 are
  // locked whatever has been reached.
  if (r < model->id || (tutorial <= 0 && model->id > 1)) chkEnable = false;

  const bool hard = type == 2;
  engine::setActive(imgLock, !hard && !chkEnable);
  engine::setActive(imgLockHard, hard && !chkEnable);
  if (engine::RawImage* bg = imgBg.get())
    bg->setMaterial(chkEnable ? nullptr : ImageLoader::grayMaterial);

  // The arrow marks chapter 1 only while tutorial is 0 or less and the main quest is in state 1
  // with one of these two conditions.
  if (tutorial <= 0 && Quest2Data::mainQuestQcode > 0 && model->id == 1)
    if (auto quest = Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
        quest && quest->state == 1 &&
        (quest->cond == "do_dungeon_fix" || quest->cond == "reach_player_level"))
      onArrowView();

  engine::setEnabled(imgFrameHard, hard);
  engine::setEnabled(imgFrame, !hard);

  const int allowed = MapData::GetTotalTryCountInSection(model->id);
  // A total of 0 means there is no daily count to show, so the line goes without it.
  if (allowed > 0)
    line +=
        text("ID_PAGE_STAGE_MSG_CHAP_DAILY_CLEAR") + " " +
        MapData::GetDailyClearText(PlayerData::GetTotalStageTryCountInSection(model->id), allowed);
  line += puzzleLine();
  engine::setText(textProgress, line);
}

// Rewrites the progress text from the section that Build() stored, without requesting the picture
// or changing the lock images.
void ChapListItem::updateProgess() {
  if (!model) return;
  if (model->type == 3) {
    engine::setText(textProgress, weekLine());
    chkEnable = true;
    return;
  }
  std::string line = clearLine();
  const int allowed = MapData::GetTotalTryCountInSection(model->id);
  if (allowed > 0)
    line +=
        MapData::GetDailyClearText(PlayerData::GetTotalStageTryCountInSection(model->id), allowed);
  line += puzzleLine();
  engine::setText(textProgress, line);
}

// The type must match the one given to Build(), and a type 2 chapter also needs a section record.
// An item without a model stays hidden.
void ChapListItem::showType(int type) {
  const bool shown =
      model && type == effectType && (type != 2 || MapData::getSection(model->id) != nullptr);
  object()->setActive(shown);
  if (!shown) return;
  // No effect was put off, so one still showing from before is switched off.
  if (!chkEffect) {
    engine::setActive(objEffectOpen, false);
    engine::setActive(objEffectOpenHard, false);
    return;
  }
  const auto [r, t] = reached(model->type);
  if (t == 1 && r == model->id && openPending(model->id)) showEffect();
}

void ChapListItem::showEffect() {
  if (!model) {
    unsubscribeEffect();
    return;
  }
  // The callback can fire while the item is hidden. The effect is then put off: chkEffect makes
  // showType() call this method again once it has activated the object.
  if (!object()->activeInHierarchy()) {
    unsubscribeEffect();
    chkEffect = true;
    return;
  }
  chkEffect = false;
  engine::KeyValueStore& store = engine::KeyValueStore::current();
  // openPending() reads this entry, chap_open_7 for section 7, and takes a value below 1 as not
  // yet shown, so kOpenMark has to be at least 1 or the effect would repeat.
  store.setInt(openKey(model->id), kOpenMark);
  store.save();
  unsubscribeEffect();
  engine::setActive(effectType == 2 ? objEffectOpenHard : objEffectOpen, true);
  startRoutine("hideEffect", hideEffect());
}

engine::Routine ChapListItem::hideEffect() {
  co_await engine::wait::seconds(kEffectSeconds);
  // Both objects are switched off, since effectType may have changed during the wait.
  engine::setActive(objEffectOpen, false);
  engine::setActive(objEffectOpenHard, false);
}

void ChapListItem::onClickInfo() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  // chkEnable does not hold type 4 back, so the level is tested here. With a need of 10, level 9
  // gets the notice and level 10 goes on; a missing player is refused as well.
  if (model->type == 4) {
    auto player = PlayerData::get();
    const int need = Value::getValueInt("ValueEventLevel");
    if (!player || player->level < need) {
      GameView::loadBasePopupSimple(
          text("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST"),
          L::get("ID_PAGE_STAGE_MSG_EVENT_DEFENCE_COND_NOTICE", { std::to_string(need) })
              .value_or(std::string()),
          nullptr);
      return;
    }
  }
  // The sound has already played, so a locked chapter still clicks but goes no further.
  if (!chkEnable) return;
  if (callback) {
    callback(model->id);
    onArrowHide();
  }
}

void ChapListItem::onArrowView() {
  engine::setActive(arrowSection, true);
}

void ChapListItem::onArrowHide() {
  engine::setActive(arrowSection, false);
}

void ChapListItem::OnEnd() {
  Clear();
  callback = nullptr;
  unsubscribeEffect();
}
