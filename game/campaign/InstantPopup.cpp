/*
 * Shows what one run and five runs of a stage cost in instant tickets and starts them once the
 * player has agreed. onEnable takes the stage row from the popup's arguments into currStageModel,
 * which the later presses depend on. Each run button goes through ask, which checks the player and
 * the tickets and then opens a "Decision" popup; its yes callback leads through doInstant or
 * doInstant5 to run, which closes this popup and calls DefenceLogic.
 */
#include "campaign/InstantPopup.h"

#include <any>
#include <string>

#include "battle/requests/DefenceLogic.h"
#include "campaign/Page_Stage.h"
#include "cards/CardData.h"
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
#include "title/TextureLoader.h"

namespace {

std::string text(const char* key) {
  return L::get(key).value_or(std::string());
}

}  // namespace

void InstantPopup::registerType() {
  engine::ComponentRegistry::add<InstantPopup>("InstantPopup")
      .child("textBtnUseInstant", &InstantPopup::textBtnUseInstant, "textBtnUseInstant")
      .child("textBtnUseInstant5", &InstantPopup::textBtnUseInstant5, "textBtnUseInstant5")
      .child("textBtnPlayerInstant", &InstantPopup::textBtnPlayerInstant, "textBtnPlayerInstant");
  engine::UiActions::add<InstantPopup>("onClickAttackByInstant",
                                       &InstantPopup::onClickAttackByInstant);
  engine::UiActions::add<InstantPopup>("onClickAttackByInstant5",
                                       &InstantPopup::onClickAttackByInstant5);
  engine::UiActions::add<InstantPopup>("onNo", &InstantPopup::onNo);
}

void InstantPopup::awake() {
  basePopup = object()->getComponent<Popup>();
}

void InstantPopup::onEnable() {
  std::optional<GameView::Args> args;
  // Both the popup and its data may be absent; args then stays empty, and the kind falls back to
  // 0.
  if (const Popup* popup = basePopup.get(); popup && popup->getData())
    args = popup->getData()->data;
  type = GameView::argInt(args, 0).value_or(0);
  auto player = PlayerData::get();
  engine::setText(textBtnPlayerInstant, Number::commaInt(player ? player->instant_ticket : 0));
  // Dropped first so that a popup enabled again without a stage row can't act on the row of its
  // last opening.
  currStageModel.reset();
  if (type == 1 && args && args->size() > 1)
    if (auto* stage = std::any_cast<std::shared_ptr<StageModel>>(&(*args)[1]))
      currStageModel = *stage;
  if (currStageModel) {
    engine::setText(textBtnUseInstant, std::to_string(currStageModel->use_instant));
    engine::setText(textBtnUseInstant5, std::to_string(currStageModel->use_instant * 5));
  }
  TextureLoader::loadComplete();
}

// The `yes` member runs only after the player agrees, so the ticket check here comes before the
// question, not after it. With use_instant 2 and five runs the player needs 10 tickets; holding 9
// gives the simple notice, and holding exactly 10 goes on to the question.
void InstantPopup::ask(int runs, void (InstantPopup::*yes)()) {
  SoundManager::playSound(SoundManager::kEffect, "click");
  auto player = PlayerData::get();
  if (!player || !currStageModel) return;
  if (player->tutorial > 0 && !CardData::isAbleStory(4)) {
    GameView::loadNotice(text("ID_PAGE_STAGE_MSG_NEW_DEFENCE_COND_DEPLOY_ERROR"));
    return;
  }
  const int tickets = currStageModel->use_instant * runs;
  if (player->instant_ticket < tickets) {
    GameView::loadBasePopupSimple(text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                                  text("ID_PAGE_STAGE_MSG_NOT_ENOUGH_INSTANT_TICKET_MSG"), nullptr);
    return;
  }
  // The answer arrives after ask has returned, when this component may be gone. The callbacks
  // therefore hold a handle and look it up again instead of capturing `this`.
  engine::Handle<InstantPopup> self(this);
  GameView::loadPopupSimple(
      "Decision", GameView::Args { text("ID_COMMON_CONST_MSG_POPUP_TITLE_IN_DEV"),
                                   L::get("ID_PAGE_STAGE_MSG_ALERT_ISNTANT_RUN_ALERT_NOTICE",
                                          { std::to_string(currStageModel->use_ap * runs),
                                            std::to_string(tickets) })
                                       .value_or(std::string()),
                                   GameView::Action([self, yes] {
                                     if (InstantPopup* p = self.get()) (p->*yes)();
                                   }),
                                   GameView::Action([self] {
                                     if (InstantPopup* p = self.get()) p->noAct();
                                   }) });
}

void InstantPopup::onClickAttackByInstant() {
  ask(1, &InstantPopup::doInstant);
}

void InstantPopup::onClickAttackByInstant5() {
  ask(5, &InstantPopup::doInstant5);
}

void InstantPopup::noAct() {
  Log::d("noaaa");
}

// Only the stage type comes from the row; section and index come from the stage page's statics.
// The row passed to the popup must therefore be the stage selected on that page.
void InstantPopup::run(int count) {
  if (Popup* popup = basePopup.get()) popup->closePopup();
  if (currStageModel)
    DefenceLogic::doInstant(Page_Stage::curSectionId, currStageModel->type, Page_Stage::curStageIdx,
                            count);
}

void InstantPopup::doInstant() {
  run(1);
}

void InstantPopup::doInstant5() {
  run(5);
}

void InstantPopup::onNo() {
  SoundManager::playSound(SoundManager::kEffect, "click_back");
  if (Popup* popup = basePopup.get()) popup->closePopup();
}
