#include "shell/GameModules.h"

#include "battle/BattleHooks.h"
#include "battle/BattleModule.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/BattleUiModule.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/StageScreenHooks.h"
#include "card_ui/CardUiModule.h"
#include "cards/CardData.h"
#include "cards/CardHooks.h"
#include "cards/CharListMain.h"
#include "cards/CollectionData.h"
#include "cards/CollectionScreenHooks.h"
#include "cards/CombinationData.h"
#include "equipment/EquipModule.h"
#include "growth/GrowthModule.h"
#include "growth/GrowthScreens.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "lobby/LobbyModule.h"
#include "modes/ModesModule.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/ModelLoader.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/Setting.h"
#include "protocol/TableDispatch.h"
#include "protocol/Value.h"
#include "purchase/CashShopModule.h"
#include "purchase/OffersModule.h"
#include "purchase/PurchaseModule.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardItem.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/ClientTime.h"
#include "shell/ConstMsg.h"
#include "shell/CountAdder.h"
#include "shell/Game.h"
#include "shell/GameExit.h"
#include "shell/GameFocus.h"
#include "shell/GameMain.h"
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
#include "shell/OptionPopup.h"
#include "shell/PeripheryModule.h"
#include "shell/PushNotificator.h"
#include "shell/RemainCount.h"
#include "shell/SceneControl.h"
#include "shell/SlotAudit.h"
#include "shell/SoundManager.h"
#include "shell/StartupHooks.h"
#include "shell/TickerBand.h"
#include "shell/TickerMsg.h"
#include "shell/TopPanel.h"
#include "shell/imgNameBg.h"
#include "shop/ItemShopModule.h"
#include "shop/ShopModule.h"
#include "social/SocialModule.h"
#include "social/SocialScreens.h"
#include "tools/ToolsModule.h"
#include "story/StoryModule.h"
#include "synthesis/SynthesisModule.h"
#include "title/GameServer.h"
#include "title/LoaderStartup.h"
#include "title/LoginScreens.h"
#include "title/TextureLoader.h"
#include "title/TitleMain.h"
#include "tools/ToolsModule.h"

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
  SlotAudit::markInstalled("shell");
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
  // The lord, research and adjutant pages, the lord popups, the home page's
  // buff bar and the buff list, the relation scene's page and popups.
  GrowthScreens::install();
  // Events and switches, attendance, fun events, mail and presents: records,
  // table setters, login parts and the slots that read them.
  LobbyModule::install();
  // Story scenes, card lines, feature tutorial flags, the tutorial popup and
  // the speech overlay.
  StoryModule::install();
  // Battle inputs and records, the castle table, the battle's slots.
  BattleModule::install();
  // Rankings and the PvP war: records, the war tables' setters, the store
  // and requests, and the war slots of the battle, rewards and purchases.
  SocialModule::install();
  // The PvP war screens: the grade popups, the panels and the battle room.
  SocialScreens::install();
  // The tower and expedition records, the tower tables, the tower store and
  // its requests, and the tower slots of the login, battle and rewards.
  ModesModule::install();
  // Equipment and forge: table setters, login parts, the lookups and takers
  // the cards, battle, rewards and quests read, the equipment screens.
  EquipModule::install();
  // The battle interface: HUD, bars, cut-ins, camera moves, numbers; the
  // new-card popup.
  BattleUiModule::install();
  // Offers, purchase records, the store road, currency panels and the
  // package screens.
  PurchaseModule::install();
  // Offer rows' road, the restriction question, AP read-outs and passes, VIP.
  OffersModule::install();
  // The cash shop popup with its tabs and banner strip.
  CashShopModule::install();
  // The gacha: catalogue and player records, draws and their show input.
  ShopModule::install();
  // The troop page, the card comparison and the army type help.
  CardUiModule::install();
  // The battle test tool: its scene, test starts and the balance log.
  ToolsModule::install();
  // The item shop and the costume boutique: records, stores, requests,
  // the shop and boutique pages and their popups.
  ItemShopModule::install();
  // Synthesis and mix: records, the recipe tables, the login's points, the
  // card actions' synthesis events.
  SynthesisModule::install();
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

void resetGameModules() {
  // Stores and caches, the battle's first: its objects point into the others.
  BattleUiModule::reset();
  BattleModule::reset();
  SocialModule::reset();
  SocialScreens::reset();
  ModesModule::reset();
  EquipModule::reset();
  OffersModule::reset();
  PurchaseModule::reset();
  ItemShopModule::reset();
  ShopModule::reset();
  CardUiModule::reset();
  ToolsModule::reset();
  SynthesisModule::reset();
  LobbyModule::reset();
  StoryModule::reset();
  GrowthScreens::reset();
  GrowthModule::reset();
  CombinationData::reset();
  CollectionData::reset();
  CardData::reset();
  MapData::reset();
  InterDialogue::reset();
  Quest2Data::reset();
  QuestLogic2::reset();
  NoticeData::reset();
  TickerMsgData::reset();
  TickerMsgLogic::reset();
  PushNotificator::reset();
  SoundManager::reset();
  GameView::reset();
  SceneControl::reset();
  TextureLoader::reset();
  L::reset();
  ConstMsg::reset();
  ModelLoader::reset();
  TableDispatch::reset();
  GameServer::reset();
  PlayerLogic::reset();
  PlayerData::reset();
  Value::reset();
  GameData::reset();
  Comm::reset();
  ClientTime::reset();
  Setting::reset();
  // Hook tables without a store of their own.
  StartupHooks::reset();
  ProtocolHooks::reset();
  StageScreenHooks::reset();
  GameFocus::reset();
  GameMain::reset();
  TitleMain::reset();
  LevelupEffectNew::hooks = LevelupEffectNew::Hooks {};
  BattleHooks::get() = BattleHooks {};
  BattleUiHooks::get() = BattleUiHooks {};
  BattleScreenHooks::get() = BattleScreenHooks {};
  CardHooks::get() = CardHooks {};
  CollectionScreenHooks::get() = CollectionScreenHooks {};
  RewardHooks::get() = RewardHooks {};
  RewardScreenHooks::get() = RewardScreenHooks {};
  CharListMain::hooks = CharListMain::Hooks {};
  Puzzle::hooks = Puzzle::Hooks {};
  AutoRepeatPopup::hooks = AutoRepeatPopup::Hooks {};
  Quest2Data::reachSources = QuestReachSources {};
  ResearchData::hooks = ResearchData::Hooks {};
  RelationData::hooks = RelationData::Hooks {};
  LordData::hooks = LordData::Hooks {};
  PlayerData::hooks = PlayerData::Hooks {};
  Player::iapHooks = Player::IapHooks {};
  OptionPopup::hooks = OptionPopup::Hooks {};
  TopPanel::hooks = TopPanel::Hooks {};
  GameView::backKeyHooks = GameView::BackKeyHooks {};
  SlotAudit::reset();
}
