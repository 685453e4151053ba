/*
 * Draws one lord's slot and turns its buttons into requests or popups. Build stores the model and
 * the page's callbacks, fetches the player's record afresh, then lets applyOpenState pick what
 * shows and showCost fill in the buff and price. The click handlers work from the record of that
 * last Build, so after a successful request the page's callback has to build the slot again.
 * LordLogic carries out selecting, opening and levelling; openings and level-ups return through
 * completeOpen and completeLevelUp before reaching the page.
 */
#include "growth/lord/SlotLord.h"

#include <string>

#include "cards/CardData.h"
#include "cards/CardModel.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/HandleOps.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiActions.h"
#include "growth/GrowthText.h"
#include "growth/LordData.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLordData.h"
#include "rewards/ItemPicture.h"
#include "shell/GameView.h"
#include "shell/Log.h"
#include "shell/SoundManager.h"
#include "title/ImageLoader.h"

void SlotLord::registerType() {
  using S = SlotLord;
  engine::ComponentRegistry::add<S>("SlotLord")
      .child("imgChar", &S::imgChar, "imgChar")
      .child("txtName", &S::txtName, "txtName")
      .child("txtOpenCond", &S::txtOpenCond, "bgOpenCond/txtOpenCond")
      .child("txtLevel", &S::txtLevel, "txtLevel")
      .child("txtBuff", &S::txtBuff, "txtBuff")
      .child("txtCost", &S::txtCost, "buttonLevelup/txtCost")
      .child("bgOn", &S::bgOn, "bgOn")
      .child("bgSelected", &S::bgSelected, "bgSelected")
      .child("imgLock", &S::imgLock, "imgLock")
      .child("bgOpenCond", &S::bgOpenCond, "bgOpenCond")
      .child("iconAlarm", &S::iconAlarm, "iconAlarm")
      .child("buttonOpen", &S::buttonOpen, "buttonOpen")
      .child("buttonLevelup", &S::buttonLevelup, "buttonLevelup")
      .child("buttonReset", &S::buttonReset, "buttonReset")
      .child("imgCost", &S::imgCost, "buttonLevelup/imgCost")
      .child("uifxTacticianLvup", &S::uifxTacticianLvup, "uifxTacticianLvup");
  engine::UiActions::add<S>("onClickSlot", &S::onClickSlot);
  engine::UiActions::add<S>("onClickOpen", &S::onClickOpen);
  engine::UiActions::add<S>("onClickLevelup", &S::onClickLevelup);
  engine::UiActions::add<S>("onClickReset", &S::onClickReset);
  engine::UiActions::add<S>("onClickBuffList", &S::onClickBuffList);
  engine::UiActions::add<S>("onClickCondCardList", &S::onClickCondCardList);
}

namespace {

// Greyed: the shared grey material; normal: none of its own.
template <class W>
void grey(W* widget, bool on) {
  if (widget) widget->setMaterial(on ? ImageLoader::grayMaterial : nullptr);
}

// This changes the look alone and leaves the button tappable; blocking taps takes setInteractable,
// as showCost does.
void greyButton(const engine::Handle<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) grey(b->object()->getComponent<engine::Image>(), on);
}

std::string colored(const std::string& colour, const std::string& text) {
  return "<color=" + colour + ">" + text + "</color>";
}

}  // namespace

void SlotLord::awake() {
  engine::setActive(uifxTacticianLvup, false);
}

void SlotLord::onDisable() {
  // A stopped routine does not reach its last line, so the effect it would have hidden is hidden
  // here.
  stopAllRoutines();
  engine::setActive(uifxTacticianLvup, false);
}

void SlotLord::Build(std::shared_ptr<LordMainModel> _lordMainModel, Action callback,
                     OpenAction openCallback, LevelupAction _completeLevelupCallback) {
  // The first select action handed in is kept for the slot's lifetime, while the other two are
  // replaced on each Build.
  if (!completeSelectCallback) completeSelectCallback = std::move(callback);
  completeOpenCallback = std::move(openCallback);
  completeLevelupCallback = std::move(_completeLevelupCallback);
  lordMainModel = std::move(_lordMainModel);
  if (!lordMainModel) return;
  engine::setText(txtName, lordMainModel->getStringLordName());
  engine::setText(txtOpenCond, lordMainModel->getStringGetCond());
  const auto card = CardData::getModel(lordMainModel->lord_card_id);
  if (!card) return;
  ItemPicture::request("LordBase", card->getImage(), &ImageLoader::procImgMain,
                       LoadTarget(imgChar.get()), "png");
  // Grey is the starting look, also for a slot drawn as open before; applyOpenState lifts it where
  // the state allows, so it has to run after these lines.
  grey(imgChar.get(), true);
  greyButton(buttonOpen, true);
  greyButton(buttonReset, true);
  curPlayerLord = PlayerLordData::getPlayerLord(lordMainModel->lord_id);
  engine::setActive(iconAlarm, false);
  applyOpenState();
  // A lord without a record previews level 1, in both the level text and the buff.
  const std::int32_t shownLevel = curPlayerLord ? curPlayerLord->lord_level : 1;
  engine::setText(txtLevel,
                  growthtext::get("ID_SLOT_LORD_MSG_TEXT_LEVEL", { std::to_string(shownLevel) }));
  showCost(shownLevel);
}

// The lock shows when there is no record at all; a record in state NOT_OPEN has no lock but keeps
// the grey look from Build.
void SlotLord::applyOpenState() {
  const auto show = [](const engine::Handle<engine::Button>& b, bool on) {
    engine::setActive(b, on);
  };
  if (!curPlayerLord) {
    engine::setActive(bgOn, false);
    engine::setActive(bgSelected, false);
    engine::setActive(imgLock, true);
    engine::setActive(bgOpenCond, true);
    show(buttonOpen, true);
    show(buttonLevelup, false);
    return;
  }
  engine::setActive(bgOn, curPlayerLord->isSelected());
  engine::setActive(bgSelected, curPlayerLord->isSelected());
  engine::setActive(imgLock, false);
  engine::setActive(bgOpenCond, false);
  switch (curPlayerLord->getOpenState()) {
    case PLAYER_LORD_OPEN_STATE::OPEN:
      show(buttonOpen, false);
      show(buttonLevelup, true);
      grey(imgChar.get(), false);
      greyButton(buttonOpen, false);
      greyButton(buttonReset, false);
      break;
    case PLAYER_LORD_OPEN_STATE::CAN_OPEN:
      show(buttonOpen, true);
      greyButton(buttonOpen, false);
      show(buttonLevelup, false);
      engine::setActive(iconAlarm, true);
      break;
    case PLAYER_LORD_OPEN_STATE::NOT_OPEN:
      show(buttonOpen, true);
      show(buttonLevelup, false);
      break;
  }
}

void SlotLord::showCost(std::int32_t shownLevel) {
  const auto row = LordData::getLordLevelModel(lordMainModel->lord_id, shownLevel);
  engine::Button* button = buttonLevelup.get();
  const auto noLevelUp = [&] {
    // Also clears a price from an earlier build, as the slot is reused: the old cost picture goes
    // and the button stops taking taps.
    engine::setActive(imgCost, false);
    greyButton(buttonLevelup, true);
    if (button) button->setInteractable(false);
    engine::setText(txtCost, "Max");
  };
  if (!row) {
    // A level the table does not hold has no cost to pay: no level-up.
    Log::w("[SlotLord] lord " + std::to_string(lordMainModel->lord_id) + " level " +
           std::to_string(shownLevel) + " has no row");
    engine::setText(txtBuff, "");
    noLevelUp();
    return;
  }
  std::string colour = "#c3c3c3";
  if (curPlayerLord && curPlayerLord->getOpenState() == PLAYER_LORD_OPEN_STATE::OPEN)
    colour = curPlayerLord->isSelected() ? "#fad400" : "#fff6c3";
  engine::setText(txtBuff, colored(colour, row->getStringBuffDesc()));
  const RewardItem cost = row->getLevelUpCost();
  // A missing, empty or "null" cost type all mean there is no further level to buy, so the price
  // reads Max.
  if (!cost.type || cost.type->empty() || *cost.type == "null") {
    noLevelUp();
    return;
  }
  engine::setActive(imgCost, true);
  cost.setRewardImageNew(imgCost.get(), true, nullptr);
  // Restores what noLevelUp may have set on an earlier build, such as after a reset from the top
  // level.
  greyButton(buttonLevelup, false);
  if (button) button->setInteractable(true);
  engine::setText(txtCost, std::to_string(cost.amount));
}

void SlotLord::showNotOpenNotice() const {
  if (!lordMainModel) return;
  GameView::loadBasePopupSimple(
      growthtext::get("ui_notice"),
      growthtext::get("ID_SLOT_LORD_MSG_CLICK_NOT_OPEN_LORD",
                      { lordMainModel->getStringLordName(), lordMainModel->getStringGetCond() }),
      nullptr);
}

namespace {

// A missing record counts as not open, so callers may use curPlayerLord once this returns true.
bool isOpen(const std::shared_ptr<PlayerLord>& lord) {
  return lord && lord->getOpenState() == PLAYER_LORD_OPEN_STATE::OPEN;
}

}  // namespace

void SlotLord::onClickSlot() {
  if (!isOpen(curPlayerLord)) {
    showNotOpenNotice();
    return;
  }
  if (curPlayerLord->isSelected()) return;
  LordLogic::DoSelectLord(curPlayerLord->lord_id, completeSelectCallback);
}

void SlotLord::onClickOpen() {
  // Just a missing record is turned away here; CAN_OPEN and NOT_OPEN both go on to DoOpenLord,
  // whose success runs completeOpen.
  if (!curPlayerLord) {
    showNotOpenNotice();
    return;
  }
  if (isOpen(curPlayerLord)) {
    GameView::loadBasePopupSimple(growthtext::get("ui_notice"),
                                  growthtext::get("ID_SLOT_LORD_MSG_ALREADY_OPEN_LORD"), nullptr);
    return;
  }
  // The reply may come after the slot is destroyed, hence the handle in place of this.
  engine::Handle<SlotLord> self(this);
  LordLogic::DoOpenLord(curPlayerLord->lord_id, [self] {
    if (SlotLord* slot = self.get()) slot->completeOpen();
  });
}

void SlotLord::onClickLevelup() {
  if (!isOpen(curPlayerLord)) {
    showNotOpenNotice();
    return;
  }
  engine::Handle<SlotLord> self(this);
  LordLogic::DoLevelupLord(curPlayerLord->lord_id, [self] {
    if (SlotLord* slot = self.get()) slot->completeLevelUp();
  });
}

void SlotLord::onClickReset() {
  if (!isOpen(curPlayerLord)) {
    showNotOpenNotice();
    return;
  }
  // Level 1 has no level-ups to give back, so the reset question opens from level 2 on.
  if (curPlayerLord->lord_level <= 1) {
    GameView::loadBasePopupSimple(growthtext::get("ui_notice"),
                                  growthtext::get("ID_SLOT_LORD_MSG_CAN_NOT_RESET"), nullptr);
    return;
  }
  // The popup reads its arguments by exact type, so the callback is wrapped as GameView::Action; a
  // function object of another type would read as none.
  GameView::loadPopupSimple(
      "lord_reset", GameView::Args { curPlayerLord, GameView::Action(completeSelectCallback) });
}

void SlotLord::onClickBuffList() {
  GameView::loadPopupSimple("lord_buff", GameView::Args { curPlayerLord });
}

// Passes the master-table model, so the card list can also be asked for when the player has no
// record of the lord.
void SlotLord::onClickCondCardList() {
  GameView::loadPopupSimple("lord_cond_card_list", GameView::Args { lordMainModel });
}

void SlotLord::completeOpen() {
  if (completeOpenCallback) completeOpenCallback(lordMainModel);
}

void SlotLord::completeLevelUp() {
  SoundManager::playSound(SoundManager::kEffect, "card_levelup");
  // Keeps one effect routine running when level-ups follow quickly on one another.
  stopAllRoutines();
  startRoutine(levelupEffect());
  // The page answers with updateSlot, which rebuilds this slot without hiding it, so the effect
  // just started plays on.
  if (completeLevelupCallback && lordMainModel) completeLevelupCallback(lordMainModel->lord_id);
}

engine::Routine SlotLord::levelupEffect() {
  engine::Object* fx = uifxTacticianLvup.get();
  if (!fx) co_return;
  fx->setActive(true);
  auto* particles = fx->getComponent<engine::ParticleSystem>();
  if (particles) particles->play();
  // The object can vanish during a wait, so the handle is asked before particles is touched again.
  engine::ObjectHandle handle(fx);
  // Without a particle system the effect object stays up for this one frame and is then hidden.
  co_await engine::wait::nextFrame();
  while (handle.get() && particles && particles->isPlaying()) co_await engine::wait::nextFrame();
  engine::setActive(handle, false);
}
