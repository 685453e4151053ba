/*
 * Shows one stage as a list row and reports a click through callback with the stage's idx. Build
 * clears the row, looks up the chapter and the player's progress in MapData, lets enabledFor
 * decide whether the stage is open, and then fills badges, slots and texts by chapter type. The
 * decision is kept in chkEnable, which onClickInfo reads, so the lock shown and the click's effect
 * agree. OnEnd drops the callback, so a row used again needs a new one.
 */
#include "campaign/StageListItem.h"

#include <string>

#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2Data.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "protocol/PlayerData.h"
#include "shell/L.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

void StageListItem::registerType() {
  engine::ComponentRegistry::add<StageListItem>("StageListItem")
      .child("imgBg", &StageListItem::imgBg, "imgBg")
      .child("textUseAp", &StageListItem::textUseAp, "useAP/textUseAp")
      .child("textStageName", &StageListItem::textStageName, "textStageName")
      .child("textStageDesc", &StageListItem::textStageDesc, "textStageDesc")
      .child("textWeekStageName", &StageListItem::textWeekStageName, "textWeekStageName")
      .child("textWeekStageDesc", &StageListItem::textWeekStageDesc, "textWeekStageDesc")
      .child("btnStage", &StageListItem::btnStage, "btnStage")
      .child("firstItemSlot", &StageListItem::firstItemSlot, "firstItemSlot")
      .child("objPuzzle", &StageListItem::objPuzzle, "objPuzzle")
      .child("puzzleItemSlot", &StageListItem::puzzleItemSlot, "objPuzzle/puzzleItemSlot")
      .child("imgNew", &StageListItem::imgNew, "imgNew")
      .child("imgLock", &StageListItem::imgLock, "imgLock")
      .child("useAP", &StageListItem::useAP, "useAP");
}

// Maps the main quest's idx to the highest stage idx it opens: 4 gives 3, 8 gives 5 and 9 gives 6.
// From 10 on it gives 0, which closes stages numbered from 1.
int StageListItem::mainQuestCap(int i) {
  return i <= 1 ? 1 : i <= 3 ? 2 : i <= 5 ? 3 : i <= 8 ? 5 : i == 9 ? 6 : 0;
}

void StageListItem::awake() {
  if (engine::Button* b = btnStage.get()) b->onClick.addListener([this] { onClickInfo(); });
}

// firstItemSlot is bound as a plain object, so the slot is null both when the object is missing
// and when it lacks the component.
ItemSlot* StageListItem::firstSlot() const {
  engine::Object* o = firstItemSlot.get();
  return o ? o->getComponent<ItemSlot>() : nullptr;
}

// Leaves useAP and the background material alone; those are set in Build.
void StageListItem::Clear() {
  model.reset();
  engine::setText(textUseAp, "");
  engine::setText(textStageName, "");
  engine::setText(textStageDesc, "");
  engine::setText(textWeekStageName, "");
  engine::setText(textWeekStageDesc, "");
  engine::setActive(objPuzzle, false);
  if (ItemSlot* s = firstSlot()) s->Clear();
  if (ItemSlot* s = puzzleItemSlot.get()) s->Clear();
  engine::setEnabled(imgNew, false);
  engine::setEnabled(imgLock, false);
  chkEnable = false;
}

// Needs model to be set, which Build ensures before calling. Here a is the section reached and b
// the stage reached in it; without a player every stage counts as closed.
bool StageListItem::enabledFor(int mode2, int chapterType) const {
  auto player = PlayerData::get();
  if (!player) return false;
  int a = 0;
  int b = 0;
  if (chapterType == 4) {
    a = 50001;
    b = player->event_idx;
  } else if (mode2 == 1) {
    a = player->last_section < 1 ? 1 : player->last_section;
    b = player->last_stage;
  } else if (mode2 == 2) {
    a = player->last_hard_section < 1 ? 0 : player->last_hard_section;
    b = player->last_hard_stage;
  }
  // With last_section 3 and last_stage 5 in mode 1, each stage of section 2 is open, and in
  // section 3 the stages up to 5 are. b counts as at least 1, so a fresh player can enter the
  // first stage.
  if (model->section_id < a) return true;
  if (model->idx > (b < 1 ? 1 : b)) return false;
  // The quest cap applies only while tutorial is below 1 and a main quest is set and found. With
  // quest idx 6 the stages up to 5 stay open, even if b is higher.
  if (player->tutorial >= 1 || Quest2Data::mainQuestQcode <= 0) return true;
  auto quest = Quest2Data::getQuest2(Quest2Data::mainQuestQcode);
  if (!quest) return true;
  return model->idx <= mainQuestCap(quest->idx);
}

void StageListItem::Build(std::shared_ptr<StageModel> stageModel, int mode2) {
  Clear();
  chkEnable = false;
  model = std::move(stageModel);
  if (!model) return;
  auto chapter = MapData::getSectionModel(model->section_id);
  auto record = MapData::getSection(model->section_id);
  const int chapterType = chapter ? chapter->type : 0;

  // Stage idx counts from 1 and the stored digits from 0, hence the minus 1. This is a first
  // setting: day-of-week and locked stages switch the badge off again below.
  engine::setEnabled(imgNew, record && record->getViewInfo(model->idx - 1) >= 1);
  chkEnable = enabledFor(mode2, chapterType);
  // Day-of-week stages override enabledFor: they are always open, with neither an AP cost nor a
  // new badge. Type 4 leaves useAP as it was.
  if (chapterType == 3) {
    engine::setEnabled(imgNew, false);
    chkEnable = true;
    engine::setActive(useAP, false);
  } else if (chapterType != 4) {
    engine::setActive(useAP, true);
  }

  // The null material is set explicitly because a reused row may still be gray from a locked
  // stage.
  if (engine::Image* bg = imgBg.get())
    bg->setMaterial(chkEnable ? nullptr : ImageLoader::grayMaterial);
  engine::setEnabled(imgLock, !chkEnable);
  if (!chkEnable) engine::setEnabled(imgNew, false);

  // The stage's own first reward comes first, then the display reward, then an empty slot. Only
  // the first reward is passed the lock state and can be marked complete.
  if (ItemSlot* slot = firstSlot()) {
    if (!model->first_reward.empty()) {
      slot->onBuild(RewardItem(std::string_view(model->first_reward)), !chkEnable);
      if (record && record->getSatgeInfo(model->idx - 1) >= 1) slot->onComplete();
    } else if (auto shown = model->getFirstDisplayReward()) {
      slot->onBuild(*shown, false);
    } else {
      slot->onBuild(std::nullopt, false);
    }
  }

  engine::setText(textUseAp, std::to_string(model->use_ap));
  const std::string chapterNo = std::to_string(chapter ? chapter->idx : 0);
  const std::string stageNo = std::to_string(model->idx);
  // Stage 3 of section 1, with chapter idx 1, reads "Tutorial 1-3". A stage whose chapter row is
  // missing has type 0 and keeps the blank names from Clear.
  switch (chapterType) {
    case 1:
      engine::setText(textStageName,
                      (model->section_id == 1 ? "Tutorial " : "") + chapterNo + "-" + stageNo);
      engine::setText(textStageDesc, model->GetName());
      break;
    case 2:
      engine::setText(textStageName, chapterNo + "-" + stageNo + "(" + model->GetName() + ")");
      engine::setText(textStageDesc,
                      L::get("ID_PAGE_STAGE_MSG_CHAP_DAILY_CLEAR").value_or("") + ":" +
                          MapData::GetDailyClearText(
                              PlayerData::GetStageTryCount(model->section_id, model->idx),
                              MapData::GetTryCountInStage(model->section_id, model->idx)));
      break;
    case 3:
      engine::setText(textWeekStageName, model->GetName());
      engine::setText(textWeekStageDesc, model->GetDesc());
      break;
    case 4:
      engine::setText(textStageName, model->GetDesc());
      break;
    default:
      break;
  }

  ItemSlot* puzzleSlot = puzzleItemSlot.get();
  // The amount in a puzzle reward serves as the piece number counted from 1: amount 3 checks
  // position 2 of the player's puzzle record, and a value above 0 there marks the piece as taken.
  if (!model->puzzle.empty()) {
    const RewardItem piece { std::string_view(model->puzzle) };
    engine::setActive(objPuzzle, true);
    if (puzzleSlot) {
      puzzleSlot->onBuild(piece, false);
      // A puzzle the card store does not know shows the piece not taken.
      if (auto puzzle = CollectionData::getPuzzle(piece.id))
        if (auto held = CollectionData::getPlayerPuzzle(puzzle->id);
            held && held->getPuzzleInfo(piece.amount - 1) > 0)
          puzzleSlot->onComplete();
    }
  } else if (chapterType == 1 || chapterType == 2) {
    // Without a puzzle piece, normal and hard stages use the same slot for the reward from
    // GetRewardAtFirst; if there is none, objPuzzle stays hidden as Clear left it.
    if (auto first = model->GetRewardAtFirst()) {
      engine::setActive(objPuzzle, true);
      if (puzzleSlot) puzzleSlot->onBuild(*first, false);
    }
  }
}

// A locked stage still plays the click sound but does not reach the callback.
void StageListItem::onClickInfo() {
  if (!model) return;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (chkEnable && callback) callback(model->idx);
}

void StageListItem::OnEnd() {
  Clear();
  callback = nullptr;
  if (ItemSlot* s = firstSlot()) s->onEnd();
}
