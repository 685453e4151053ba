#include "shell/GameModules.h"

#include "battle/BattleModule.h"
#include "battle_ui/BattleUiModule.h"
#include "campaign/MapData.h"
#include "cards/CardData.h"
#include "growth/GrowthModule.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/ModelLoader.h"
#include "protocol/PlayerData.h"
#include "purchase/PurchaseModule.h"
#include "rewards/RewardItem.h"
#include "shell/ConstMsg.h"
#include "shell/CountAdder.h"
#include "shell/Game.h"
#include "shell/GameExit.h"
#include "shell/GameView.h"
#include "shell/ImgNum.h"
#include "shell/ImgTwo.h"
#include "shell/L.h"
#include "shell/LevelupEffectNew.h"
#include "shell/LocaleImage.h"
#include "shell/LocaleText.h"
#include "shell/LocaleTextObject.h"
#include "shell/NoticeData.h"
#include "shell/NoticePopup.h"
#include "shell/NoticeSlot.h"
#include "shell/NumberEffect.h"
#include "shell/PeripheryModule.h"
#include "shell/PushNotificator.h"
#include "shell/RemainCount.h"
#include "shell/SceneControl.h"
#include "shell/SoundManager.h"
#include "shell/TickerBand.h"
#include "shell/imgNameBg.h"
#include "title/LoaderStartup.h"
#include "title/LoginScreens.h"
#include "title/TitleMain.h"

namespace {

void registerShellComponents() {
  Game::registerType();
  RemainCount::registerType();
  LocaleText::registerType();
  LocaleTextObject::registerType();
  LocaleImage::registerType();
  CountAdder::registerType();
  NumberEffect::registerType();
  ImgNum::registerType();
  ImgTwo::registerType();
  imgNameBg::registerType();
  NoticePopup::registerType();
  NoticeSlot::registerType();
}

}  // namespace

void installGameModules() {
  registerShellComponents();
  // Each fills its own start-up slots and registers its own components.
  Comm::installStartupHooks();
  GameData::installStartupHooks();
  PlayerData::installStartupHooks();
  ConstMsg::installStartupHooks();
  L::installStartupHooks();
  SoundManager::installStartupHooks();
  GameView::installStartupHooks();
  SceneControl::installStartupHooks();
  LoaderStartup::install();
  PeripheryModule::install();
  ModelLoader::installStartupHooks();
  // Reward records and the reward names and counts the shell's panels show.
  RewardItem::install();
  // Card, deck, collection and combination records, their tables' setters,
  // the login's card parts, the troop preload.
  CardData::install();
  // Campaign and quest records and stores, their table setters and login parts.
  MapData::install();
  // Lords, research, timed buffs and relations: records, table setters,
  // login parts and the lookups the card rules and quests read.
  GrowthModule::install();
  // Battle inputs and records, the castle table, the battle's slots.
  BattleModule::install();
  // The battle interface: HUD, bars, cut-ins, camera moves, numbers; the
  // new-card popup.
  BattleUiModule::install();
  // Offers, purchase records, the store road, currency panels and the
  // package screens.
  PurchaseModule::install();
  NoticeData::installStartupHooks();
  // Exit, push registration, the ticker band and the level-up panel.
  GameExit::install();
  PushNotificator::installStartupHooks();
  TickerBand::installStartupHooks();
  LevelupEffectNew::registerType();
  // The title page, agreement, sign-in, name page and main-scene entry.
  LoginScreens::install();
  // The title sequence, server list, bundle downloads and login answers.
  TitleMain::install();
}
