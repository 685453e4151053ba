/*
 * Shows what an instant clear gave and lets the player start another. onEnable takes the rewards
 * from the popup's data and hands them to Build, which fills the read-outs and sets up the ticket
 * counter. A clear button takes the isOpenPopup lock, checks deck and tickets, and asks through a
 * "Decision" popup; agreeing sends the request and closes this popup, declining releases the lock.
 * The stage is read from Page_Stage's statics both when asking and when sending. Callbacks of the
 * popups opened here hold a handle, since this component may be gone when they run.
 */
#include "campaign/UseInstantPopup.h"

#include <algorithm>
#include <any>
#include <string>

#include "battle/requests/DefenceLogic.h"
#include "campaign/Page_Stage.h"
#include "campaign/Puzzle.h"
#include "campaign/StageBonus.h"
#include "cards/CardData.h"
#include "cards/CollectionData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/UiActions.h"
#include "protocol/PlayerData.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/Number.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"
#include "title/TextureLoader.h"

namespace {

// A key without text gives an empty string, so the results can be joined without a check.
std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void UseInstantPopup::registerType() {
  using U = UseInstantPopup;
  engine::ComponentRegistry::add<U>("UseInstantPopup")
      .child("textSilver", &U::textSilver, "textSilver")
      .child("textExp", &U::textExp, "textExp")
      .child("textPP", &U::textPP, "textPP")
      .child("imgPuzzleItem", &U::imgPuzzleItem, "imgPuzzleItem")
      .child("imgGetPuzzle", &U::imgGetPuzzle, "imgGetPuzzle")
      .child("imgNoPuzzle", &U::imgNoPuzzle, "imgNoPuzzle")
      .child("textPuzzle", &U::textPuzzle, "textPuzzle")
      .child("textPlayerLevel", &U::textPlayerLevel, "textPlayerLevel")
      .child("textPlayerExp", &U::textPlayerExp, "textPlayerExp")
      .child("gaugePlayerExp", &U::gaugePlayerExp, "gaugePlayerExp")
      .child("textPlayerInstant", &U::textPlayerInstant, "textPlayerInstant")
      .child("textInstantUse", &U::textInstantUse, "textInstantUse")
      .child("textInstantUse5", &U::textInstantUse5, "textInstantUse5")
      .child("rewardScroll", &U::rewardScroll, "rewardScroll")
      .child("instantCountAdder", &U::instantCountAdder, "instantCountAdder")
      .child("text_use_btn", &U::text_use_btn, "text_use_btn")
      .child("iconX2Silver", &U::iconX2Silver, "iconX2Silver")
      .child("iconX2Exp", &U::iconX2Exp, "iconX2Exp")
      .child("iconX2Point", &U::iconX2Point, "iconX2Point")
      .child("textInstantTicketCount", &U::textInstantTicketCount, "textInstantTicketCount")
      .child("textCurUseInstantTicket", &U::textCurUseInstantTicket, "textCurUseInstantTicket");
  // These names are what the scene's buttons call, so renaming one here breaks its button.
  engine::UiActions::add<U>("onClickAttackByInstant", &U::onClickAttackByInstant);
  engine::UiActions::add<U>("onClickAttackByInstant5", &U::onClickAttackByInstant5);
  engine::UiActions::add<U>("onClose", &U::onClose);
  engine::UiActions::add<U>("instantPlus", &U::instantPlus);
  engine::UiActions::add<U>("instantMinus", &U::instantMinus);
  engine::UiActions::add<U>("instantRelease", &U::instantRelease);
}

void UseInstantPopup::onStart() {
  // Runs on each enable, but looks the popup up only while the handle is empty.
  if (!basePopup) basePopup = object()->getComponent<Popup>();
  // doInstant and doInstant5 close the popup with the lock still set; without this a reused object
  // would ignore its clear buttons.
  isOpenPopup = false;
}

void UseInstantPopup::onEnable() {
  onStart();
  std::vector<std::shared_ptr<RewardItem>> list;
  // If the popup, its data or its arguments are absent, the list stays empty and Build still runs.
  if (const Popup* popup = basePopup.get(); popup && popup->getData() && popup->getData()->data) {
    const GameView::Args& args = *popup->getData()->data;
    // The pointer form of any_cast gives null for another type instead of throwing. The type has
    // to match exactly: a vector of plain RewardItem would count as no rewards.
    if (!args.empty())
      if (auto* given = std::any_cast<std::vector<std::shared_ptr<RewardItem>>>(&args[0]))
        list = *given;
  }
  Build(list);
  // Has to follow Build, which may add the puzzle picture to the counted requests.
  TextureLoader::loadComplete();
}

void UseInstantPopup::refreshInstantTicket() {
  auto player = PlayerData::get();
  // The counter starts from the shared tryInstantCount and gets the player's tickets as its last
  // number, 0 without a player. Its callback redraws the texts that depend on the count.
  if (CountAdder* counter = instantCountAdder.get())
    counter->Build(PlayerData::tryInstantCount, 1, player ? player->instant_ticket : 0,
                   [this] { setInstantTicketText(); });
  // Fills the texts at once, whether or not the counter calls back while it is being built.
  setInstantTicketText();
}

void UseInstantPopup::setInstantTicketText() {
  const CountAdder* counter = instantCountAdder.get();
  if (!counter) return;
  const int count = counter->GetCurCount();
  // A count of 3 with a maximum of 12 shows "3/12"; the same count goes into the button's text.
  engine::setText(textInstantTicketCount,
                  Number::commaInt(count) + "/" + Number::commaInt(counter->GetMaxCount()));
  engine::setText(textCurUseInstantTicket, Number::commaInt(count));
  engine::setText(text_use_btn,
                  L::get("ID_USE_INSTANT_POPUP_MSG_BUTTON_TEXT", { std::to_string(count) })
                      .value_or(std::string()));
}

void UseInstantPopup::setStageBaseReward() {
  // The double marks follow StageBonus, not the rewards granted.
  engine::setActive(iconX2Exp, StageBonus::doubled(StageScreenHooks::Bonus::Exp));
  engine::setActive(iconX2Silver, StageBonus::doubled(StageScreenHooks::Bonus::Silver));
  engine::setActive(iconX2Point, StageBonus::doubled(StageScreenHooks::Bonus::Point));
}

void UseInstantPopup::Build(const std::vector<std::shared_ptr<RewardItem>>& list) {
  refreshInstantTicket();
  // The zeros come first because the list may lack a type, whose text would otherwise keep the
  // amount of an earlier showing.
  engine::setText(textSilver, "0");
  engine::setText(textExp, "0");
  engine::setText(textPP, "0");
  for (const auto& reward : list) {
    // An item without a type cannot be matched to a text, but it is still in the list passed to
    // the scroll.
    if (!reward || !reward->type) continue;
    const std::string amount = Number::commaInt(reward->amount);
    if (*reward->type == "Silver") engine::setText(textSilver, amount);
    if (*reward->type == "Exp") engine::setText(textExp, amount);
    if (*reward->type == "Point") engine::setText(textPP, amount);
  }
  setStageBaseReward();
  if (RewardScroll* scroll = rewardScroll.get()) scroll->Build(list);

  // Stays false without a stage, without a puzzle in its row, or when the puzzle or the player's
  // record of it is not found; the "not got" mark and text then show.
  bool owned = false;
  const StageModel* stage = Page_Stage::curStageModel.get();
  if (stage && !stage->puzzle.empty()) {
    // The puzzle column is read like a reward entry: its id finds the puzzle and its amount is the
    // piece number. Image "p" with amount 3 requests "p_3".
    const RewardItem piece { std::string_view(stage->puzzle) };
    if (auto puzzle = CollectionData::getPuzzle(piece.id)) {
      if (engine::RawImage* picture = imgPuzzleItem.get()) {
        TextureLoader::reqCount += 1;
        TextureLoader::request("Puzzle", puzzle->image + "_" + std::to_string(piece.amount),
                               ImageLoader::procImgMain, LoadTarget(picture), "jpg");
      }
      auto held = CollectionData::getPlayerPuzzle(puzzle->id);
      // Pieces are looked up from 0 while the stage index is reduced by one, so stage 1 asks for
      // piece 0.
      owned = held && held->getPuzzleInfo(Page_Stage::curStageIdx - 1) >= 1;
    }
  }
  engine::setActive(imgGetPuzzle, owned);
  engine::setActive(imgNoPuzzle, !owned);
  engine::setText(
      textPuzzle,
      owned ? "<color=#ffc742>" + text("ID_POPUP_USEINSTANT_MSG_PUZZLE_GET") + "</color>"
            : "<color=#ea4124>" + text("ID_POPUP_USEINSTANT_MSG_PUZZLE_NOTGET") + "</color>");

  auto player = PlayerData::get();
  if (player) {
    engine::setText(textPlayerLevel, "LV " + std::to_string(player->level));
    // exp is a running total, and the bar shows only the part within the level. With exp 1250,
    // prev_exp 1000 and next_exp 1500 the text is "250/500" and the bar is 252 of 504 wide.
    const int gained = player->exp - player->prev_exp;
    const int needed = player->next_exp - player->prev_exp;
    float width = kGaugeWidth;
    // A negative next_exp means there is no further level: the text is "MAX" and the width keeps
    // its full starting value.
    if (player->next_exp < 0) {
      engine::setText(textPlayerExp, "MAX");
    } else {
      engine::setText(textPlayerExp, std::to_string(gained) + "/" + std::to_string(needed));
      // A level whose span is empty draws an empty bar rather than a
      // division by zero.
      width =
          needed > 0
              ? std::clamp(static_cast<float>(gained) * kGaugeWidth / static_cast<float>(needed),
                           0.0f, kGaugeWidth)
              : 0.0f;
    }
    // The clamp above keeps the bar within 0 to kGaugeWidth even if exp lies outside the level's
    // span.
    if (engine::Object* bar = gaugePlayerExp.get()) bar->setWidth(width);
    engine::setText(textPlayerInstant, Number::commaInt(player->instant_ticket));
  }
  // Without a stage both costs show 0.
  const int use = stage ? stage->use_instant : 0;
  engine::setText(textInstantUse, std::to_string(use));
  engine::setText(textInstantUse5, std::to_string(use * 5));
}

// Called with isOpenPopup already set; closing the message releases it.
void UseInstantPopup::refuse(const char* title, const char* message) {
  engine::Handle<UseInstantPopup> self(this);
  GameView::loadBasePopupSimple(text(title), text(message), [self] {
    if (UseInstantPopup* popup = self.get()) popup->isOpenPopup = false;
  });
}

// True means that a message has been opened and the caller must stop. The deck is tested only for
// a player whose tutorial value is at least 1; otherwise the click goes on.
bool UseInstantPopup::deckRefused() {
  auto player = PlayerData::get();
  if (!player || player->tutorial < 1 || CardData::isAbleStory(4)) return false;
  refuse("ID_COMMON_CONST_MSG_POST_NORMAL_EXIST",
         "ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR");
  return true;
}

void UseInstantPopup::onClickAttackByInstant() {
  if (isOpenPopup) return;
  // Taken before the checks, so a second press is ignored while a message or question is open.
  // Each way out that keeps this popup open has to release it, as refuse and noAct do.
  isOpenPopup = true;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (deckRefused()) return;
  const CountAdder* counter = instantCountAdder.get();
  const int n = counter ? counter->GetCurCount() : 0;
  const StageModel* stage = Page_Stage::curStageModel.get();
  // n is also 0 when the counter is missing, so that case ends in the same message as having no
  // tickets.
  if (n < 1 || !stage) {
    refuse("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV",
           "ID_PAGE_STAGE_MSG_NOT_ENOUGH_INSTANT_TICKET_MSG");
    return;
  }
  engine::Handle<UseInstantPopup> self(this);
  // The question names the total stamina first, then the count: 3 clears at 6 stamina each give
  // "18" and "3".
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                                   L::get("ID_PAGE_STAGE_MSG_ALERT_ISNTANT_RUN_ALERT_NOTICE",
                                          { std::to_string(n * stage->use_ap), std::to_string(n) })
                                       .value_or(std::string()),
                                   GameView::Action([self] {
                                     if (UseInstantPopup* p = self.get()) p->doInstant();
                                   }),
                                   GameView::Action([self] {
                                     if (UseInstantPopup* p = self.get()) p->noAct();
                                   }) });
}

void UseInstantPopup::onClickAttackByInstant5() {
  if (isOpenPopup) return;
  isOpenPopup = true;
  SoundManager::playSound(SoundManager::kEffect, "click");
  if (deckRefused()) return;
  auto player = PlayerData::get();
  const StageModel* stage = Page_Stage::curStageModel.get();
  // Five clears need five times the stage's ticket cost: at a cost of 2, a player with 9 tickets
  // is refused and one with 10 is asked.
  if (!player || !stage || player->instant_ticket < stage->use_instant * 5) {
    refuse("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV",
           "ID_PAGE_STAGE_MSG_NOT_ENOUGH_INSTANT_TICKET_MSG");
    return;
  }
  engine::Handle<UseInstantPopup> self(this);
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                                   L::get("ID_PAGE_STAGE_MSG_ALERT_ISNTANT_RUN_ALERT_NOTICE",
                                          { std::to_string(stage->use_ap * 5),
                                            std::to_string(stage->use_instant * 5) })
                                       .value_or(std::string()),
                                   GameView::Action([self] {
                                     if (UseInstantPopup* p = self.get()) p->doInstant5();
                                   }),
                                   GameView::Action([self] {
                                     if (UseInstantPopup* p = self.get()) p->noAct();
                                   }) });
}

// Declining leaves this popup open, so the lock has to be released here.
void UseInstantPopup::noAct() {
  Log::d("noaaa");
  isOpenPopup = false;
}

void UseInstantPopup::close() {
  if (Popup* popup = basePopup.get()) popup->closePopup();
}

// Stage and count are read again here, not carried over from the question. If either is missing
// nothing is sent, but the popup still closes.
void UseInstantPopup::doInstant() {
  const StageModel* stage = Page_Stage::curStageModel.get();
  const CountAdder* counter = instantCountAdder.get();
  if (stage && counter)
    DefenceLogic::doInstant(Page_Stage::curSectionId, stage->type, Page_Stage::curStageIdx,
                            counter->GetCurCount());
  close();
}

void UseInstantPopup::doInstant5() {
  // The count passed is a fixed 5, whatever the counter shows.
  if (const StageModel* stage = Page_Stage::curStageModel.get())
    DefenceLogic::doInstant(Page_Stage::curSectionId, stage->type, Page_Stage::curStageIdx, 5);
  close();
}

// Does not test isOpenPopup, so closing works even while the clear buttons are locked.
void UseInstantPopup::onClose() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  close();
}

void UseInstantPopup::instantPlus() {
  if (CountAdder* c = instantCountAdder.get()) c->onPressPlus();
}

void UseInstantPopup::instantMinus() {
  if (CountAdder* c = instantCountAdder.get()) c->onPressMinus();
}

// Ends a press begun by either instantPlus or instantMinus; both share this one release.
void UseInstantPopup::instantRelease() {
  if (CountAdder* c = instantCountAdder.get()) c->onRelease();
}
