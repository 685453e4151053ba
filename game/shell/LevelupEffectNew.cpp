/*
 * Fills and shows the level-up panel and passes control back to its caller through a stored
 * callback. Creation registers the panel with GameView and hides it; a later run request fills the
 * labels, activates the object and may start a timed close. Each way of closing ends in onClose.
 * While enabled, the panel also holds GameView's shared item-effect flag and close function.
 */
#include "shell/LevelupEffectNew.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiActions.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Value.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/SoundManager.h"

engine::Handle<LevelupEffectNew> GameView::levelEffectMainNew;
LevelupEffectNew::Hooks LevelupEffectNew::hooks;

namespace {

void show(const engine::Handle<engine::Text>& label, const std::string& value) {
  if (engine::Text* t = label.get()) t->setText(value);
}

void show(const engine::Handle<engine::Text>& label, int value) {
  show(label, std::to_string(value));
}

}  // namespace

void GameView::registerLevelupEffectNew(LevelupEffectNew* effect) {
  if (!effect) return;
  levelEffectMainNew = effect;
  // Registration deactivates the object, so the panel stays hidden until a level-up is run.
  effect->Clear();
}

void GameView::runLevelupEffectNew(Action callback) {
  // Without a registered panel nothing is shown and the callback is not run.
  if (LevelupEffectNew* effect = levelEffectMainNew.get())
    effect->onLevelUpEffect(std::move(callback));
}

void LevelupEffectNew::registerType() {
  engine::ComponentRegistry::add<LevelupEffectNew>("LevelupEffectNew")
      .field("txt_level", &LevelupEffectNew::txt_level)
      .field("txt_ap_prev", &LevelupEffectNew::txt_ap_prev)
      .field("txt_ap_next", &LevelupEffectNew::txt_ap_next)
      .field("txt_pvp_cost_prev", &LevelupEffectNew::txt_pvp_cost_prev)
      .field("txt_pvp_cost_next", &LevelupEffectNew::txt_pvp_cost_next)
      .field("txtArmyMaxLevelPrev", &LevelupEffectNew::txtArmyMaxLevelPrev)
      .field("txtArmyMaxLevelNext", &LevelupEffectNew::txtArmyMaxLevelNext)
      .field("txtLordPoint", &LevelupEffectNew::txtLordPoint);
  engine::UiActions::add<LevelupEffectNew>("onClose", &LevelupEffectNew::onClose);
}

void LevelupEffectNew::awake() {
  GameView::registerLevelupEffectNew(this);
}

void LevelupEffectNew::onEnable() {
  GameView::IS_ITEM_EFFECT_OPEN = true;
  // The stored function keeps a handle and checks it when called, rather than relying on a raw
  // pointer to the panel.
  engine::Handle<LevelupEffectNew> self(this);
  GameView::onCloseItemEffect = [self] {
    if (LevelupEffectNew* effect = self.get()) effect->onClose();
  };
}

void LevelupEffectNew::onDisable() {
  GameView::IS_ITEM_EFFECT_OPEN = false;
  GameView::onCloseItemEffect = nullptr;
}

void LevelupEffectNew::Clear() {
  object()->setActive(false);
}

void LevelupEffectNew::onLevelUpEffect(std::function<void()> callback) {
  // A callback still waiting from an earlier showing is replaced and will not run.
  retCallback = std::move(callback);
  SoundManager::playSound(SoundManager::kEffect, "player_levelup");

  const auto player = PlayerData::get();
  const int level = player ? player->level : 0;
  const int baseCost = Value::getValueInt("ValueMaxCostPvp");
  // While no language table is loaded, or the key is not in it, the label is set to an empty text.
  show(txt_level, L::get("ID_POPUP_QUEST_MSG_EFF_LEVELUP_TEXT", { std::to_string(level) })
                      .value_or(std::string()));
  show(txt_ap_prev, player ? player->prev_ap : 0);
  show(txt_ap_next, player ? player->max_ap : 0);
  // The PvP deck cost limit rises by one every third level.
  show(txt_pvp_cost_prev, baseCost + (level - 1) / 3);
  show(txt_pvp_cost_next, baseCost + level / 3);
  show(txtArmyMaxLevelPrev, level - 1);
  show(txtArmyMaxLevelNext, level);
  const int lordPoint = player ? player->levelup_lord_point : 0;
  const std::string name = hooks.rewardName ? hooks.rewardName("LordPoint", 0, lordPoint) : "";
  show(txtLordPoint,
       L::get("ID_LEVELUP_EFFECT_NEW_MSG_TEXT_LORD_POINT", { name, std::to_string(lordPoint) })
           .value_or(std::string()));

  // The labels are filled before the panel appears, so it does not show values from an earlier
  // level-up.
  object()->setActive(true);
  if (hooks.autoRepeatHasMore && hooks.autoRepeatHasMore()) startRoutine("autoClose", autoClose());
  FirebaseAnalytics::playerLevelup(level);
}

// Closes through the same path as the close control, so the caller's callback runs here too.
engine::Routine LevelupEffectNew::autoClose() {
  co_await engine::wait::seconds(kAutoCloseSeconds);
  onClose();
}

void LevelupEffectNew::onClose() {
  // Cleared and hidden before the caller goes on, so a caller that starts
  // the panel again from its callback keeps the new showing.
  std::function<void()> callback = std::move(retCallback);
  // A moved-from function has an unspecified state, so it is emptied explicitly. A second close
  // then finds no callback and only hides the panel again.
  retCallback = nullptr;
  Clear();
  if (callback) callback();
}
