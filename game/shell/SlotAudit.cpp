/*
 * Builds one table of the callback slots, component types, user-data takers and table setters that
 * parts of the program fill for each other, and tells which are still empty. buildTable runs the
 * add functions in turn; they append rows made of a label, an owner and a check. The checks hold
 * references or names, not results, so they show the state at the moment they are called. Owners
 * are announced through markInstalled, and unfilled() and report() combine that mark with the
 * check. An owner must be spelled alike in row and mark, since whole strings are compared.
 */
#include "shell/SlotAudit.h"

#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "battle/BattleHooks.h"
#include "battle_ui/BattleScreenHooks.h"
#include "battle_ui/DCameraControl.h"
#include "campaign/AutoRepeatPopup.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2Data.h"
#include "campaign/QuestLogic2.h"
#include "campaign/QuestRewardItem.h"
#include "campaign/StageScreenHooks.h"
#include "cards/CardHooks.h"
#include "cards/CharListMain.h"
#include "cards/CollectionScreenHooks.h"
#include "engine/core/ComponentRegistry.h"
#include "equipment/EquipHooks.h"
#include "growth/LordData.h"
#include "growth/RelationData.h"
#include "growth/ResearchData.h"
#include "lobby/LobbyShopHooks.h"
#include "lobby/Page_Main.h"
#include "modes/expedition/PlayerSearch.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/PlayerLogic.h"
#include "protocol/ProtocolHooks.h"
#include "protocol/TableDispatch.h"
#include "purchase/PurchaseHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardScreenHooks.h"
#include "shell/ConstMsg.h"
#include "shell/GameFocus.h"
#include "shell/GameMain.h"
#include "shell/GameView.h"
#include "shell/LevelupEffectNew.h"
#include "shell/OptionPopup.h"
#include "shell/SceneControl.h"
#include "shell/StartupHooks.h"
#include "shell/TopPanel.h"
#include "social/RankSlot.h"
#include "title/GameServer.h"
#include "title/TitleMain.h"

namespace {

using Slot = SlotAudit::Slot;

// Makes a row for a std::function slot. The lambda keeps a reference, so a slot filled after the
// table was built is still seen, and one emptied again reads as empty. The slot must therefore
// outlive the table: pass a static or a member of a lasting hook object, never a local copy. F is
// deduced, so a member that is not itself a std::function does not compile here.
template <class F>
Slot fn(std::string name, std::string owner, const std::function<F>& slot) {
  return { std::move(name), std::move(owner), [&slot] { return static_cast<bool>(slot); } };
}

// A slot its owner fills by registering a component type.
Slot type(std::string name, std::string owner, std::string typeName) {
  // Looks the name up at each check, so registration may happen after the table is built. The name
  // is moved into the lambda because the parameter is gone once this returns. It must equal the
  // string used for registration: a row for "ScrollKeyBoard", for instance, would match what
  // ScrollKeyBoard::registerType passes to ComponentRegistry::add.
  return { std::move(name), std::move(owner), [typeName = std::move(typeName)] {
            return engine::ComponentRegistry::find(typeName) != nullptr;
          } };
}

// Hook structs: one row per member.
void addStartupHooks(std::vector<Slot>& t) {
  // Take the hook struct by reference, here and in the functions below. With a plain copy, fn
  // would bind to members of a local that dies at the end of the function, and the later checks
  // would read dead objects.
  StartupHooks& h = StartupHooks::get();
  // The label is free text used only for display; the member passed as third argument is what gets
  // checked. Copying a row therefore means changing the name in both places, or the report would
  // show one slot's state under another's label.
  t.push_back(fn("StartupHooks.commInit", "protocol", h.commInit));
  t.push_back(fn("StartupHooks.modelLoaderInit", "protocol", h.modelLoaderInit));
  t.push_back(fn("StartupHooks.imageLoaderInit", "title", h.imageLoaderInit));
  // SceneControl::installStartupHooks fills this slot and loadTitle further down, so both read as
  // filled once it has run.
  t.push_back(fn("StartupHooks.sceneControlInit", "shell", h.sceneControlInit));
  t.push_back(fn("StartupHooks.textureLoaderInit", "title", h.textureLoaderInit));
  t.push_back(fn("StartupHooks.gameViewInit", "shell", h.gameViewInit));
  t.push_back(fn("StartupHooks.gameDataInit", "protocol", h.gameDataInit));
  t.push_back(fn("StartupHooks.soundManagerInit", "shell", h.soundManagerInit));
  t.push_back(fn("StartupHooks.prefabLoaderInit", "title", h.prefabLoaderInit));
  t.push_back(fn("StartupHooks.atlasMgrInit", "title", h.atlasMgrInit));
  t.push_back(fn("StartupHooks.tickerBandSetup", "shell", h.tickerBandSetup));
  t.push_back(fn("StartupHooks.localeInit", "shell", h.localeInit));
  t.push_back(fn("StartupHooks.gameViewStart", "shell", h.gameViewStart));
  t.push_back(fn("StartupHooks.loadTitle", "shell", h.loadTitle));
  t.push_back(fn("StartupHooks.clickBackBtn", "shell", h.clickBackBtn));
  t.push_back(fn("StartupHooks.clickEnterBtn", "shell", h.clickEnterBtn));
  t.push_back(fn("StartupHooks.showBasePopup", "shell", h.showBasePopup));
  t.push_back(fn("StartupHooks.constLocale", "shell", h.constLocale));
  t.push_back(
      fn("StartupHooks.registerPushWithLoading", "shell", h.registerPushWithLoading));
  // The owner carries its sub-folder. Marking "shop" does not cover "shop/item-shop": this row and
  // the next wait until exactly that name is marked.
  t.push_back(fn("StartupHooks.shopTimer", "shop/item-shop", h.shopTimer));
  t.push_back(fn("StartupHooks.reqShopList", "shop/item-shop", h.reqShopList));
  t.push_back(fn("StartupHooks.requestInFlightUri", "protocol", h.requestInFlightUri));
}

void addProtocolHooks(std::vector<Slot>& t) {
  // The owner is the part that fills the slot, not the one that holds it: of the thirteen rows
  // here, eight belong to shell and only one, isPlayerLoaded, to protocol itself.
  ProtocolHooks& h = ProtocolHooks::get();
  t.push_back(fn("ProtocolHooks.loadPopupSimple", "shell", h.loadPopupSimple));
  t.push_back(fn("ProtocolHooks.showDecisionPopup", "shell", h.showDecisionPopup));
  t.push_back(fn("ProtocolHooks.addLoading", "shell", h.addLoading));
  t.push_back(fn("ProtocolHooks.removeLoading", "shell", h.removeLoading));
  t.push_back(fn("ProtocolHooks.resetLoading", "shell", h.resetLoading));
  t.push_back(fn("ProtocolHooks.registerRetryPopup", "shell", h.registerRetryPopup));
  t.push_back(fn("ProtocolHooks.showRetryPopup", "shell", h.showRetryPopup));
  // Also filled by SceneControl::installStartupHooks, in the same call as the two start-up slots.
  t.push_back(fn("ProtocolHooks.closeCurLoadTitle", "shell", h.closeCurLoadTitle));
  t.push_back(fn("ProtocolHooks.isPlayerLoaded", "protocol", h.isPlayerLoaded));
  t.push_back(fn("ProtocolHooks.chkEvent", "lobby", h.chkEvent));
  t.push_back(fn("ProtocolHooks.openPayPopupTab", "purchase", h.openPayPopupTab));
  t.push_back(fn("ProtocolHooks.openWebShop", "purchase/cash-shop", h.openWebShop));
  t.push_back(fn("ProtocolHooks.goStageBack", "battle", h.goStageBack));
}

void addShellHooks(std::vector<Slot>& t) {
  // The back-key slots belong to many parts, and each row becomes due on its own: after
  // markInstalled("modes") only towerClickBack of this group can turn up in unfilled(), while the
  // modes/infinite and modes/expedition rows still wait.
  GameView::BackKeyHooks& b = GameView::backKeyHooks;
  t.push_back(fn("GameView::backKeyHooks.gameExit", "shell", b.gameExit));
  t.push_back(fn("GameView::backKeyHooks.infiniteStopPopupOpen", "battle",
                 b.infiniteStopPopupOpen));
  t.push_back(fn("GameView::backKeyHooks.infiniteMainPageShown", "modes/infinite",
                 b.infiniteMainPageShown));
  t.push_back(fn("GameView::backKeyHooks.clearInfiniteBufCallback", "modes/infinite",
                 b.clearInfiniteBufCallback));
  t.push_back(
      fn("GameView::backKeyHooks.battleRoomClickBack", "social/screens", b.battleRoomClickBack));
  t.push_back(fn("GameView::backKeyHooks.towerClickBack", "modes", b.towerClickBack));
  t.push_back(
      fn("GameView::backKeyHooks.relationClickBack", "growth/screens", b.relationClickBack));
  t.push_back(fn("GameView::backKeyHooks.searchClickBack", "modes/expedition", b.searchClickBack));
  t.push_back(fn("GameView::backKeyHooks.relationTutorialStep", "campaign",
                 b.relationTutorialStep));
  t.push_back(fn("GameView::backKeyHooks.synthesisTutorialStep", "campaign",
                 b.synthesisTutorialStep));

  // The overlays and the home page's battle menu: their owners' components
  // register with GameView from the scenes (the scene audit checks that).
  t.push_back(
      type("GameView::registerItemEffect (ItemGetEffect)", "rewards", "ItemGetEffect"));
  t.push_back(
      type("GameView::registerTutorialScript (TutorialScript)", "story", "TutorialScript"));
  // One row stands for the two GameView members in its label. The check only proves that the type
  // Page_Main is registered, not that a scene has created one and set them.
  t.push_back(type("GameView::IS_MAIN_BATTLE_MENU_OPEN, onCloseBattleMain (Page_Main)", "lobby", "Page_Main"));
  // The package list the home page's package button opens.
  t.push_back(type("IapLogic::reqPlayerBuy (PackagePopup)", "purchase/cash-shop", "PackagePopup"));

  // SceneControl tests each of these before calling and goes on without it when it is empty, with
  // no message: no teardown, no story, no episode return. These rows make such a gap visible.
  // SceneControl::reset() assigns an empty struct to the same object, so the references stay valid
  // and the rows read as empty until the hooks are set again.
  SceneControl::Hooks& s = SceneControl::hooks;
  t.push_back(fn("SceneControl::hooks.battleTeardown", "battle", s.battleTeardown));
  // While this is empty, intoBattle goes straight to the battle and a return to the main scene
  // plays no story, since storyName then gives no name.
  t.push_back(fn("SceneControl::hooks.storyTextName", "campaign", s.storyTextName));
  t.push_back(fn("SceneControl::hooks.storyTextName2", "campaign", s.storyTextName2));
  // Called when storyTextName2 gives a non-empty name, so the second slot has an effect only if
  // this one is filled as well.
  t.push_back(fn("SceneControl::hooks.setStoryTextNames", "campaign", s.setStoryTextNames));
  t.push_back(fn("SceneControl::hooks.isEpisodeBack", "campaign", s.isEpisodeBack));
  t.push_back(fn("SceneControl::hooks.onSceneUnloaded", "shell", s.onSceneUnloaded));

  // Slots of three owners share this struct: battle, shop and campaign. With battle and campaign
  // marked but shop not, an empty clearGachaProcNow is reported as waiting, while any other empty
  // slot of the group is EMPTY.
  GameMain::Hooks& m = GameMain::hooks;
  t.push_back(fn("GameMain::hooks.clearDefenceProcNow", "battle", m.clearDefenceProcNow));
  t.push_back(fn("GameMain::hooks.clearGachaProcNow", "shop", m.clearGachaProcNow));
  t.push_back(fn("GameMain::hooks.setDefenceStateNone", "battle", m.setDefenceStateNone));
  t.push_back(fn("GameMain::hooks.prevPageKey", "campaign", m.prevPageKey));
  t.push_back(fn("GameMain::hooks.tutorialSectionId", "campaign", m.tutorialSectionId));
  t.push_back(fn("GameMain::hooks.setInterDialogue", "campaign", m.setInterDialogue));
  t.push_back(fn("GameMain::hooks.startTutorialBattle", "battle", m.startTutorialBattle));

  // The search rows, from hasPlayerSearch to searchMapRemainTime, share the owner
  // modes/expedition, so they become due together; hasPlayerTower belongs to modes and is judged
  // apart from them.
  GameFocus::Hooks& f = GameFocus::hooks;
  t.push_back(fn("GameFocus::hooks.hasPlayerSearch", "modes/expedition", f.hasPlayerSearch));
  t.push_back(
      fn("GameFocus::hooks.searchMakeRemainTime", "modes/expedition", f.searchMakeRemainTime));
  t.push_back(fn("GameFocus::hooks.searchMaxMapCount", "modes/expedition", f.searchMaxMapCount));
  t.push_back(fn("GameFocus::hooks.searchMapStatus", "modes/expedition", f.searchMapStatus));
  t.push_back(
      fn("GameFocus::hooks.searchMapRemainTime", "modes/expedition", f.searchMapRemainTime));
  t.push_back(fn("GameFocus::hooks.hasPlayerTower", "modes", f.hasPlayerTower));
  t.push_back(fn("GameFocus::hooks.produceTabShown", "equipment/forge", f.produceTabShown));
  t.push_back(fn("GameFocus::hooks.buildProduce", "equipment/forge", f.buildProduce));
  t.push_back(fn("GameFocus::hooks.battleIsPlaying", "battle", f.battleIsPlaying));
  t.push_back(fn("GameFocus::hooks.toggleBattlePause", "battle_ui", f.toggleBattlePause));

  // No local reference is needed for one or two rows; naming the static member in full gives fn
  // the same lasting object.
  t.push_back(fn("OptionPopup::hooks.getPlayerAttendance", "lobby",
                 OptionPopup::hooks.getPlayerAttendance));
  t.push_back(fn("OptionPopup::hooks.doAttendancePopup", "lobby",
                 OptionPopup::hooks.doAttendancePopup));
  t.push_back(fn("TopPanel::hooks.GetPlayerItemCount", "rewards",
                 TopPanel::hooks.GetPlayerItemCount));
  t.push_back(fn("TopPanel::hooks.setRewardImageNew", "rewards",
                 TopPanel::hooks.setRewardImageNew));
  t.push_back(fn("LevelupEffectNew::hooks.autoRepeatHasMore", "battle",
                 LevelupEffectNew::hooks.autoRepeatHasMore));
  t.push_back(fn("LevelupEffectNew::hooks.rewardName", "rewards",
                 LevelupEffectNew::hooks.rewardName));
}

void addProtocolStoreHooks(std::vector<Slot>& t) {
  PlayerData::Hooks& p = PlayerData::hooks;
  t.push_back(fn("PlayerData::hooks.setMailUnread", "lobby", p.setMailUnread));
  t.push_back(
      fn("PlayerData::hooks.eventStageRemainTime", "campaign", p.eventStageRemainTime));
  t.push_back(fn("PlayerData::hooks.stageRowsInSection", "campaign", p.stageRowsInSection));
  t.push_back(fn("PlayerData::hooks.playerGacha", "shop", p.playerGacha));

  PlayerLogic::Hooks& l = PlayerLogic::hooks;
  t.push_back(fn("PlayerLogic::hooks.setPlayerTower", "modes", l.setPlayerTower));
  t.push_back(
      fn("PlayerLogic::hooks.setPlayerSearchNew", "modes/expedition", l.setPlayerSearchNew));
  t.push_back(
      fn("PlayerLogic::hooks.setStoryPlayerName", "campaign", l.setStoryPlayerName));
  // Although it sits among the PlayerLogic rows, this slot lives in PlayerSearch::hooks, and its
  // label says so. The grouping in these functions only sets the order of the rows; no check
  // depends on it.
  t.push_back(
      fn("PlayerSearch::hooks.searchModel", "modes/expedition", PlayerSearch::hooks.searchModel));

  // These four share the owner purchase. A mark covers the whole part, so purchase has to fill
  // every one of its rows, in this struct and elsewhere in the table, before unfilled() stops
  // naming them.
  Player::IapHooks& i = Player::iapHooks;
  t.push_back(fn("Player::iapHooks.packageList", "purchase", i.packageList));
  t.push_back(fn("Player::iapHooks.isBought", "purchase", i.isBought));
  t.push_back(fn("Player::iapHooks.levelRewardList", "purchase", i.levelRewardList));
  t.push_back(fn("Player::iapHooks.isLevelRewardTaken", "purchase", i.isLevelRewardTaken));
}

void addTitleHooks(std::vector<Slot>& t) {
  // The title folder fills some of its own hooks. An owner may be the part that declares the slot;
  // the rule is the same, and once the owner is marked the row stays due until the slot is set.
  TitleMain::Hooks& m = TitleMain::hooks;
  t.push_back(fn("TitleMain::hooks.showLoginButtons", "title", m.showLoginButtons));
  t.push_back(
      fn("TitleMain::hooks.preLoadTroopInfoTexture", "cards", m.preLoadTroopInfoTexture));
  t.push_back(fn("TitleMain::hooks.pauseMiniGame", "title", m.pauseMiniGame));
  t.push_back(fn("TitleMain::hooks.masterDataReady", "title", m.masterDataReady));

  // These rows have owners from purchase to modes/infinite. The struct is shared, so assigning a
  // whole new Hooks value on behalf of one owner would empty the slots of the others, and their
  // rows would turn to EMPTY once marked. Set the members one by one.
  GameServer::Hooks& g = GameServer::hooks;
  t.push_back(fn("GameServer::hooks.loadModelList", "title", g.loadModelList));
  t.push_back(fn("GameServer::hooks.setIapPublicKey", "purchase", g.setIapPublicKey));
  t.push_back(fn("GameServer::hooks.iapInit", "purchase", g.iapInit));
  t.push_back(fn("GameServer::hooks.iapInitEventPack", "purchase", g.iapInitEventPack));
  t.push_back(fn("GameServer::hooks.procRelation", "growth", g.procRelation));
  t.push_back(fn("GameServer::hooks.procScript", "growth", g.procScript));
  t.push_back(fn("GameServer::hooks.towerProcMonster", "modes", g.towerProcMonster));
  t.push_back(fn("GameServer::hooks.mapProcMonster", "campaign", g.mapProcMonster));
  t.push_back(fn("GameServer::hooks.infiniteProcMonster", "modes/infinite", g.infiniteProcMonster));
  t.push_back(fn("GameServer::hooks.chkCollectionCard", "cards", g.chkCollectionCard));
  t.push_back(fn("GameServer::hooks.saveMainCurCardMap", "cards", g.saveMainCurCardMap));
  t.push_back(
      fn("GameServer::hooks.saveRelationCurCardMap", "cards", g.saveRelationCurCardMap));
  t.push_back(fn("GameServer::hooks.reqEventConnChk", "lobby", g.reqEventConnChk));
  t.push_back(fn("GameServer::hooks.towerRecord", "modes", g.towerRecord));
}

void addCampaignHooks(std::vector<Slot>& t) {
  Puzzle::Hooks& p = Puzzle::hooks;
  t.push_back(fn("Puzzle::hooks.puzzleModel", "cards", p.puzzleModel));
  t.push_back(fn("Puzzle::hooks.playerPuzzle", "cards", p.playerPuzzle));
  t.push_back(fn("Puzzle::hooks.doChkCompletePuzzle", "cards", p.doChkCompletePuzzle));

  QuestLogic2::Hooks& l = QuestLogic2::hooks;
  t.push_back(fn("QuestLogic2::hooks.setFunevent", "lobby", l.setFunevent));
  QuestRewardItem::Hooks& a = QuestRewardItem::hooks;
  t.push_back(fn("QuestRewardItem::hooks.attendanceItems", "lobby", a.attendanceItems));
  t.push_back(fn("QuestRewardItem::hooks.playerAttendance", "lobby", a.playerAttendance));
  t.push_back(fn("QuestRewardItem::hooks.dayClaimed", "lobby", a.dayClaimed));
  t.push_back(
      fn("QuestRewardItem::hooks.doAttendanceGetReward", "lobby", a.doAttendanceGetReward));

  // Quest2Data has two static objects with slots: hooks here and reachSources just below. Both are
  // bound by reference, and the labels keep them apart.
  Quest2Data::Hooks& q = Quest2Data::hooks;
  t.push_back(fn("Quest2Data::hooks.doChkReachQuest2", "campaign", q.doChkReachQuest2));
  t.push_back(fn("Quest2Data::hooks.scriptId", "story", q.scriptId));
  t.push_back(fn("Quest2Data::hooks.prepareScript", "story", q.prepareScript));

  // As with the other slots, a source is only looked at for being set and is not called. One that
  // returns a wrong or zero count still reads as filled.
  QuestReachSources& r = Quest2Data::reachSources;
  t.push_back(fn("Quest2Data::reachSources.towerRecord", "modes", r.towerRecord));
  t.push_back(fn("Quest2Data::reachSources.infiniteRecord", "modes/infinite", r.infiniteRecord));
  t.push_back(fn("Quest2Data::reachSources.warBestGrade", "social", r.warBestGrade));
  t.push_back(fn("Quest2Data::reachSources.guildLevel", "social/guild", r.guildLevel));
  t.push_back(fn("Quest2Data::reachSources.shopLevel", "shop/item-shop", r.shopLevel));
  t.push_back(fn("Quest2Data::reachSources.smithLevel", "equipment", r.smithLevel));
  t.push_back(fn("Quest2Data::reachSources.researches", "growth", r.researches));
  t.push_back(fn("Quest2Data::reachSources.puzzleNewCount", "cards", r.puzzleNewCount));
  t.push_back(fn("Quest2Data::reachSources.puzzleNewChk", "cards", r.puzzleNewChk));
  t.push_back(fn("Quest2Data::reachSources.puzzleComplete", "cards", r.puzzleComplete));
  t.push_back(fn("Quest2Data::reachSources.collectionRewardCount", "cards",
                 r.collectionRewardCount));
  t.push_back(fn("Quest2Data::reachSources.largestDeckSize", "cards", r.largestDeckSize));

  CardHooks& c = CardHooks::get();
  t.push_back(fn("CardHooks.infiniteBufModelList", "battle", c.infiniteBufModelList));
  t.push_back(fn("CardHooks.infBufCharList", "modes/infinite", c.infBufCharList));
  t.push_back(fn("CardHooks.oppoCardGrade", "battle", c.oppoCardGrade));
  t.push_back(fn("CardHooks.playerResearchRows", "growth", c.playerResearchRows));
  t.push_back(fn("CardHooks.findEquip", "equipment", c.findEquip));
  t.push_back(fn("CardHooks.getCostumeModel", "shop/boutique", c.getCostumeModel));
  t.push_back(fn("CardHooks.getMaxRelationLevel", "growth", c.getMaxRelationLevel));
  t.push_back(fn("CardHooks.searchArmyData", "modes/expedition", c.searchArmyData));
  t.push_back(fn("CardHooks.searchingCardIds", "modes/expedition", c.searchingCardIds));
  // setFunevent also exists in QuestLogic2::hooks, EquipHooks, ResearchData::hooks, PurchaseHooks
  // and BattleHooks. These are separate slots, each checked on its own, so lobby has to fill every
  // copy.
  t.push_back(fn("CardHooks.setFunevent", "lobby", c.setFunevent));
  t.push_back(fn("CardHooks.setFunevent2", "lobby", c.setFunevent2));
  t.push_back(fn("CardHooks.setGiftList", "growth", c.setGiftList));
  t.push_back(fn("CardHooks.setGiftOne", "growth", c.setGiftOne));
  t.push_back(fn("CardHooks.setBufCardOne", "growth", c.setBufCardOne));
  t.push_back(fn("CardHooks.setSynthesisOne", "synthesis", c.setSynthesisOne));
  t.push_back(fn("CardHooks.callCompleteSynthesis", "synthesis", c.callCompleteSynthesis));
  t.push_back(fn("CardHooks.callSynthesisResultCallbackToPage", "synthesis",
                 c.callSynthesisResultCallbackToPage));
  t.push_back(fn("CardHooks.synthesisFailed", "synthesis", c.synthesisFailed));
}

void addRewardHooks(std::vector<Slot>& t) {
  // A part can own rows scattered through one struct. Here those of equipment appear in several
  // places, from equipName to randomTableExists; the order has no effect on the checks, and the
  // unfilled ones come out in this order.
  RewardHooks& r = RewardHooks::get();
  t.push_back(fn("RewardHooks.equipName", "equipment", r.equipName));
  t.push_back(fn("RewardHooks.equipCount", "equipment", r.equipCount));
  t.push_back(fn("RewardHooks.equipMaterialName", "equipment", r.equipMaterialName));
  t.push_back(fn("RewardHooks.equipMaterialDesc", "equipment", r.equipMaterialDesc));
  t.push_back(fn("RewardHooks.equipMaterialCount", "equipment", r.equipMaterialCount));
  t.push_back(fn("RewardHooks.randomTableName", "equipment", r.randomTableName));
  t.push_back(fn("RewardHooks.randomTableDesc", "equipment", r.randomTableDesc));
  t.push_back(fn("RewardHooks.giftName", "growth", r.giftName));
  t.push_back(fn("RewardHooks.giftCount", "growth", r.giftCount));
  t.push_back(fn("RewardHooks.warBattlePoint", "social", r.warBattlePoint));
  t.push_back(fn("RewardHooks.defenceStateNone", "battle", r.defenceStateNone));
  t.push_back(fn("RewardHooks.takeEquipList", "equipment", r.takeEquipList));
  t.push_back(fn("RewardHooks.takeEquipOne", "equipment", r.takeEquipOne));
  t.push_back(
      fn("RewardHooks.takeEquipMaterialList", "equipment", r.takeEquipMaterialList));
  t.push_back(fn("RewardHooks.takeGiftList", "growth", r.takeGiftList));
  t.push_back(fn("RewardHooks.takePlayerGacha", "shop", r.takePlayerGacha));
  t.push_back(fn("RewardHooks.takePlayerCostumeList", "shop/boutique", r.takePlayerCostumeList));
  t.push_back(fn("RewardHooks.equipModel", "equipment", r.equipModel));
  t.push_back(fn("RewardHooks.equipMaterialModel", "equipment", r.equipMaterialModel));
  t.push_back(fn("RewardHooks.giftModel", "growth", r.giftModel));
  t.push_back(fn("RewardHooks.randomTableExists", "equipment", r.randomTableExists));
  t.push_back(fn("RewardHooks.shopItemReward", "shop/item-shop", r.shopItemReward));
  t.push_back(fn("RewardHooks.onDefence", "battle", r.onDefence));
  // This one is not part of RewardHooks. Its owner, card_ui/card-tile, is a mark of its own;
  // neither cards nor card_ui makes it due.
  t.push_back(fn("CharListMain::hooks.initCard", "card_ui/card-tile", CharListMain::hooks.initCard));
}

// What the equipment store and actions read of the lobby.
void addEquipHooks(std::vector<Slot>& t) {
  EquipHooks& e = EquipHooks::get();
  t.push_back(fn("EquipHooks.getTempMailReward", "lobby", e.getTempMailReward));
  t.push_back(fn("EquipHooks.setTempMailReward", "lobby", e.setTempMailReward));
  t.push_back(fn("EquipHooks.setFunevent", "lobby", e.setFunevent));
  // card_ui here and card_ui/deck-slot further down are separate owners. Marking one says nothing
  // about the other.
  t.push_back(fn("EquipHooks.clearTroopSelected", "card_ui", e.clearTroopSelected));
}

// The takers of the "auth/UserData" hand-out, by element.
struct Taken {
  // Views into string literals, which live as long as the program, so the table can be constexpr
  // and nothing needs to own the text.
  std::string_view element;
  std::string_view owner;
};
// Add a row here when an element of the hand-out gets a taker. The element must be spelled as in
// the call to GameServer::setUserDataTaker, because addUserDataTakers asks for it by that name; a
// misspelt one would stay EMPTY once its owner is marked, even with the real taker in place. Keep
// elements unique: a repeated one would appear as two rows with the same answer.
constexpr Taken kUserDataTakers[] = {
  { "card_list", "cards" },
  { "deploy_list", "cards" },
  { "player_gacha", "shop" },
  { "section_list", "campaign" },
  { "puzzle_list", "cards" },
  { "research_list", "growth" },
  { "collection_list", "cards" },
  { "present_list", "lobby" },
  { "funevent", "lobby" },
  { "player_quest2", "campaign" },
  { "player_tower", "modes" },
  { "player_tower_boss_list", "modes" },
  { "player_search_new", "modes/expedition" },
  { "gift_list", "growth" },
  { "guild", "social/guild" },
  { "player_guild", "social/guild" },
  { "banq_list", "social/guild" },
  { "buf_list", "growth" },
  { "buf_card_list", "growth" },
  { "premium_list", "purchase" },
  { "attendance_list", "lobby" },
  { "synthesis_list", "synthesis" },
  { "player_level_list", "purchase" },
  { "player_buy_list", "purchase" },
  { "player_infinite", "modes/infinite" },
  { "infinite_list", "modes/infinite" },
  { "equip_list", "equipment" },
  { "episode_list", "cards" },
  { "player_gacha_mileage_list", "shop" },
  { "player_costume_list", "shop/boutique" },
  { "player_equip_material_list", "equipment" },
  { "player_eventStage", "campaign" },
  { "player_smith_list", "equipment" },
  { "player_produce_count", "equipment" },
  { "produce_list", "equipment" },
  { "funevent2", "lobby" },
  { "funevent3", "lobby" },
  { "stage_list", "campaign" },
  { "player_tutorial_list", "story" },
  { "player_lord_list", "growth" },
};

// What the lord, research and relation stores ask of later subsystems.
void addRewardScreenHooks(std::vector<Slot>& t) {
  RewardScreenHooks& r = RewardScreenHooks::get();
  t.push_back(fn("RewardScreenHooks.towerBoss", "modes", r.towerBoss));
  // Getting and setting the tower boss puzzle are two slots, playerTowerBossPuzzle and
  // setPlayerTowerBossPuzzle. Filling one leaves the other's row empty, so a half-connected pair
  // still shows.
  t.push_back(
      fn("RewardScreenHooks.playerTowerBossPuzzle", "modes", r.playerTowerBossPuzzle));
  t.push_back(fn("RewardScreenHooks.setPlayerTowerBossPuzzle", "modes",
                 r.setPlayerTowerBossPuzzle));
  t.push_back(fn("RewardScreenHooks.warGradeName", "social", r.warGradeName));
  t.push_back(fn("RewardScreenHooks.onAfterQuestUpdate", "campaign", r.onAfterQuestUpdate));
}

void addCollectionScreenHooks(std::vector<Slot>& t) {
  CollectionScreenHooks& c = CollectionScreenHooks::get();
  t.push_back(fn("CollectionScreenHooks.initMemberSlot", "card_ui/deck-slot", c.initMemberSlot));
  t.push_back(fn("CollectionScreenHooks.buildMemberSlot", "card_ui/deck-slot", c.buildMemberSlot));
  // silverPanelBuild and cashPanelBuild occur again in StageScreenHooks. They are different
  // objects with the same member names, so the struct prefix in the label is what tells their rows
  // apart.
  t.push_back(fn("CollectionScreenHooks.silverPanelBuild", "purchase", c.silverPanelBuild));
  t.push_back(fn("CollectionScreenHooks.cashPanelBuild", "purchase", c.cashPanelBuild));
}

void addStageScreenHooks(std::vector<Slot>& t) {
  StageScreenHooks& h = StageScreenHooks::get();
  // apPanelBuild waits for purchase/offers while the silver and cash panels wait for purchase, so
  // one screen's panels can become due at different times.
  t.push_back(fn("StageScreenHooks.apPanelBuild", "purchase/offers", h.apPanelBuild));
  t.push_back(fn("StageScreenHooks.silverPanelBuild", "purchase", h.silverPanelBuild));
  t.push_back(fn("StageScreenHooks.cashPanelBuild", "purchase", h.cashPanelBuild));
  t.push_back(fn("StageScreenHooks.panelEnd", "purchase", h.panelEnd));
  t.push_back(fn("StageScreenHooks.openPay", "purchase/cash-shop", h.openPay));
  t.push_back(fn("StageScreenHooks.isEndEventStage", "lobby", h.isEndEventStage));
  t.push_back(fn("StageScreenHooks.bonusEvents", "lobby", h.bonusEvents));
  t.push_back(
      fn("StageScreenHooks.setShopFromEventStage", "shop/item-shop", h.setShopFromEventStage));
  t.push_back(fn("StageScreenHooks.equipMaterialImage", "equipment", h.equipMaterialImage));
  t.push_back(fn("AutoRepeatPopup::hooks.startInfiniteFirst", "modes/infinite",
                 AutoRepeatPopup::hooks.startInfiniteFirst));
  // get() is called once, while the row is made, and only a reference to the member is kept. That
  // works as long as get() returns a reference to one lasting object; returned by value, the
  // reference in the row would dangle.
  t.push_back(fn("LobbyShopHooks.getCardChoiceTicketModelList", "shop",
                 LobbyShopHooks::get().getCardChoiceTicketModelList));
  t.push_back(
      fn("LobbyShopHooks.setPackageModel", "shop", LobbyShopHooks::get().setPackageModel));
  t.push_back(
      fn("LobbyShopHooks.getPackageModel", "shop", LobbyShopHooks::get().getPackageModel));
}

// What the home page asks of the subsystems built after it.
void addHomePageHooks(std::vector<Slot>& t) {
  // A hook that builds something and one that ends it are listed separately, for example
  // apPanelBuild and apPanelEnd or bufMainBuild and bufMainClear, so an installed owner that fills
  // only one of the two still shows up in unfilled().
  Page_Main::Hooks& h = Page_Main::hooks;
  t.push_back(fn("Page_Main::hooks.gachaFree2", "shop", h.gachaFree2));
  t.push_back(fn("Page_Main::hooks.gachaNextHero", "shop", h.gachaNextHero));
  t.push_back(fn("Page_Main::hooks.heroMileageGet", "shop", h.heroMileageGet));
  t.push_back(fn("Page_Main::hooks.clearCurGachaModel", "shop", h.clearCurGachaModel));
  t.push_back(
      fn("Page_Main::hooks.setEquipFromCardInfo", "equipment/forge", h.setEquipFromCardInfo));
  t.push_back(fn("Page_Main::hooks.reqGuildPreload", "social/guild", h.reqGuildPreload));
  t.push_back(fn("Page_Main::hooks.cardGetNews", "social/guild", h.cardGetNews));
  t.push_back(fn("Page_Main::hooks.requestWarRankOpen", "social", h.requestWarRankOpen));
  t.push_back(fn("RankSlot::hooks.infiniteStanding", "modes/infinite",
                 RankSlot::hooks.infiniteStanding));
  t.push_back(fn("RankSlot::hooks.infiniteFloor", "modes/infinite", RankSlot::hooks.infiniteFloor));
  t.push_back(fn("Page_Main::hooks.bufMainBuild", "growth/screens", h.bufMainBuild));
  t.push_back(fn("Page_Main::hooks.bufMainClear", "growth/screens", h.bufMainClear));
  t.push_back(fn("Page_Main::hooks.apPanelBuild", "purchase/offers", h.apPanelBuild));
  t.push_back(fn("Page_Main::hooks.apPanelEnd", "purchase/offers", h.apPanelEnd));
  t.push_back(fn("Page_Main::hooks.presentSlotClear", "lobby", h.presentSlotClear));
  t.push_back(fn("Page_Main::hooks.presentSlotBuild", "lobby", h.presentSlotBuild));
}

void addGrowthHooks(std::vector<Slot>& t) {
  // Slots of three stores, LordData, ResearchData and RelationData, are joined here. Their owners
  // differ (battle, shop, lobby, story), so no single mark makes the whole group due.
  t.push_back(fn("LordData::hooks.oppoPlayerLordList", "battle",
                 LordData::hooks.oppoPlayerLordList));
  t.push_back(
      fn("ResearchData::hooks.setPlayerGacha", "shop", ResearchData::hooks.setPlayerGacha));
  t.push_back(
      fn("ResearchData::hooks.setFunevent", "lobby", ResearchData::hooks.setFunevent));
  t.push_back(fn("RelationData::hooks.addScript", "story", RelationData::hooks.addScript));
}

// What the battle asks of subsystems built after it.
void addPurchaseHooks(std::vector<Slot>& t) {
  // These two stand directly in ConstMsg, not in a Hooks struct. fn takes them all the same, since
  // it asks only for a std::function that outlives the table.
  t.push_back(fn("ConstMsg::findTierPrice", "purchase", ConstMsg::findTierPrice));
  t.push_back(fn("ConstMsg::findShopCost", "shop/item-shop", ConstMsg::findShopCost));
  PurchaseHooks& p = PurchaseHooks::get();
  t.push_back(fn("PurchaseHooks.setPlayerWar", "social", p.setPlayerWar));
  t.push_back(fn("PurchaseHooks.setFunevent", "lobby", p.setFunevent));
}

void addBattleHooks(std::vector<Slot>& t) {
  // battle itself owns some of these rows, such as castSkillCard and castleArrow; the others name
  // parts that hand something to the battle. With only battle marked, unfilled() can return
  // battle's own rows of this struct, while empty tower, war and lobby rows are reported as
  // waiting.
  BattleHooks& b = BattleHooks::get();
  t.push_back(fn("BattleHooks.towerEnhanceRate", "modes", b.towerEnhanceRate));
  t.push_back(fn("BattleHooks.towerSeqNum", "modes", b.towerSeqNum));
  t.push_back(fn("BattleHooks.towerFloor", "modes", b.towerFloor));
  t.push_back(fn("BattleHooks.metTowerBossScript", "modes", b.metTowerBossScript));
  t.push_back(fn("BattleHooks.setPlayerTower", "modes", b.setPlayerTower));
  t.push_back(fn("BattleHooks.setPlayerTowerBossOne", "modes", b.setPlayerTowerBossOne));
  t.push_back(fn("BattleHooks.towerOnUpdate", "modes", b.towerOnUpdate));
  t.push_back(fn("BattleHooks.towerProgress", "modes", b.towerProgress));
  t.push_back(fn("BattleHooks.towerWinAnalytics", "modes", b.towerWinAnalytics));
  t.push_back(fn("BattleHooks.towerPageUnlock", "modes", b.towerPageUnlock));
  t.push_back(fn("BattleHooks.infiniteEnd", "modes/infinite", b.infiniteEnd));
  t.push_back(fn("BattleHooks.infiniteGenScript", "modes/infinite", b.infiniteGenScript));
  t.push_back(fn("BattleHooks.infiniteMonsterCardId", "modes/infinite", b.infiniteMonsterCardId));
  t.push_back(fn("BattleHooks.infiniteBossModel", "modes/infinite", b.infiniteBossModel));
  t.push_back(fn("BattleHooks.infiniteExitLose", "modes/infinite", b.infiniteExitLose));
  t.push_back(fn("BattleHooks.infiniteGoNextFloor", "modes/infinite", b.infiniteGoNextFloor));
  t.push_back(fn("BattleHooks.reqInfiniteStart", "modes/infinite", b.reqInfiniteStart));
  t.push_back(
      fn("BattleHooks.initInfiniteRewardSlot", "modes/infinite", b.initInfiniteRewardSlot));
  t.push_back(fn("BattleHooks.warHonor", "social", b.warHonor));
  t.push_back(fn("BattleHooks.warStanding", "social", b.warStanding));
  t.push_back(fn("BattleHooks.warPrevExp", "social", b.warPrevExp));
  t.push_back(fn("BattleHooks.warNextExp", "social", b.warNextExp));
  t.push_back(fn("BattleHooks.setPlayerWar", "social", b.setPlayerWar));
  t.push_back(fn("BattleHooks.setPlayerWarStatList", "social", b.setPlayerWarStatList));
  t.push_back(fn("BattleHooks.clearWarStatList", "social", b.clearWarStatList));
  t.push_back(fn("BattleHooks.setOppoRankPlayerList", "social", b.setOppoRankPlayerList));
  t.push_back(fn("BattleHooks.updateWarMain", "social", b.updateWarMain));
  t.push_back(fn("BattleHooks.setGuild", "social/guild", b.setGuild));
  t.push_back(fn("BattleHooks.setPlayerGuild", "social/guild", b.setPlayerGuild));
  t.push_back(fn("BattleHooks.battlePageUnlock", "social/screens", b.battlePageUnlock));
  t.push_back(fn("BattleHooks.setFunevent", "lobby", b.setFunevent));
  t.push_back(fn("BattleHooks.setFunevent2", "lobby", b.setFunevent2));
  t.push_back(fn("BattleHooks.setPlayerTutorialList", "story", b.setPlayerTutorialList));
  t.push_back(fn("BattleHooks.isEventActive", "lobby", b.isEventActive));
  t.push_back(fn("BattleHooks.isEndEventStage", "lobby", b.isEndEventStage));
  t.push_back(fn("BattleHooks.dungeonExpList", "lobby", b.dungeonExpList));
  t.push_back(fn("BattleHooks.dungeonPointList", "lobby", b.dungeonPointList));
  t.push_back(fn("BattleHooks.readyTutorial", "story", b.readyTutorial));
  t.push_back(fn("BattleHooks.vipDeployPenalty", "purchase/offers", b.vipDeployPenalty));
  t.push_back(fn("BattleHooks.playerEquip", "equipment", b.playerEquip));
  t.push_back(fn("BattleHooks.stagePageUnlock", "campaign", b.stagePageUnlock));
  t.push_back(fn("BattleHooks.castSkillCard", "battle", b.castSkillCard));
  t.push_back(fn("BattleHooks.checkAllTrait", "battle", b.checkAllTrait));
  t.push_back(fn("BattleHooks.castCombinationSkill", "battle", b.castCombinationSkill));
  t.push_back(fn("BattleHooks.playBuffEffect", "battle", b.playBuffEffect));
  t.push_back(fn("BattleHooks.playAttackParticle", "battle", b.playAttackParticle));
  // The three tool rows become due only if something marks tools as installed. A run without that
  // mark shows them as waiting when empty, and unfilled() stays quiet about them.
  t.push_back(fn("BattleHooks.toolAttackLog", "tools", b.toolAttackLog));
  t.push_back(fn("BattleHooks.toolTraitLog", "tools", b.toolTraitLog));
  t.push_back(fn("BattleHooks.toolWaveCount", "tools", b.toolWaveCount));
  t.push_back(fn("BattleHooks.castleArrow", "battle", b.castleArrow));
  t.push_back(fn("BattleHooks.setPlayerGacha", "shop", b.setPlayerGacha));
  t.push_back(fn("BattleHooks.towerBossCardId", "modes", b.towerBossCardId));
  t.push_back(fn("BattleHooks.pvpMedalEventEnds", "lobby", b.pvpMedalEventEnds));
  t.push_back(fn("BattleHooks.doInfiniteExit", "modes/infinite", b.doInfiniteExit));
  t.push_back(
      fn("BattleHooks.combinationBuffDictClear", "battle", b.combinationBuffDictClear));
}

// The result screen and the wave texts of the battle interface.
void addBattleUiHooks(std::vector<Slot>& t) {
  // The owner of each BattleUiHooks row is battle_ui, so a single markInstalled("battle_ui") makes
  // the whole struct due at once. Before that mark an empty slot here waits; after it, the same
  // slot is listed in unfilled().
  BattleUiHooks& u = BattleUiHooks::get();
  t.push_back(fn("BattleUiHooks.initGameOver", "battle_ui", u.initGameOver));
  t.push_back(fn("BattleUiHooks.showBossCutScene", "battle_ui", u.showBossCutScene));
  t.push_back(fn("BattleUiHooks.cameraToEnemyBase", "battle_ui", u.cameraToEnemyBase));
  t.push_back(fn("BattleUiHooks.isCardLocked", "battle_ui", u.isCardLocked));
  t.push_back(fn("BattleUiHooks.fadePlayedCard", "battle_ui", u.fadePlayedCard));
  t.push_back(fn("BattleUiHooks.refreshCardCooltime", "battle_ui", u.refreshCardCooltime));
  t.push_back(fn("BattleUiHooks.fillHand", "battle_ui", u.fillHand));
  t.push_back(fn("BattleUiHooks.tutorialForbidsCard", "battle_ui", u.tutorialForbidsCard));
  t.push_back(fn("BattleUiHooks.tutorialCardUsed", "battle_ui", u.tutorialCardUsed));
  t.push_back(fn("BattleUiHooks.setCardRewards", "battle_ui", u.setCardRewards));
  t.push_back(fn("BattleUiHooks.setReward", "battle_ui", u.setReward));
  t.push_back(fn("BattleUiHooks.setWarReward", "battle_ui", u.setWarReward));
  t.push_back(fn("BattleUiHooks.setTowerReward", "battle_ui", u.setTowerReward));
  t.push_back(fn("BattleUiHooks.showGameOver", "battle_ui", u.showGameOver));
  t.push_back(fn("BattleUiHooks.setStageText", "battle_ui", u.setStageText));
  t.push_back(fn("BattleUiHooks.showSubmissionText", "battle_ui", u.showSubmissionText));
  t.push_back(fn("BattleUiHooks.setTextWave", "battle_ui", u.setTextWave));
  t.push_back(fn("BattleUiHooks.maxCameraX", "battle_ui", u.maxCameraX));
  t.push_back(fn("BattleUiHooks.updateCastleHp", "battle_ui", u.updateCastleHp));
  t.push_back(fn("BattleUiHooks.updatePvpHp", "battle_ui", u.updatePvpHp));
  t.push_back(fn("BattleUiHooks.cameraShake", "battle_ui", u.cameraShake));
  t.push_back(fn("BattleUiHooks.castleAttackReady", "battle_ui", u.castleAttackReady));
  t.push_back(fn("BattleUiHooks.prepareInterface", "battle_ui", u.prepareInterface));
  t.push_back(fn("BattleUiHooks.initBars", "battle_ui", u.initBars));
  t.push_back(fn("BattleUiHooks.initTowerEnemySlots", "battle_ui", u.initTowerEnemySlots));
  t.push_back(fn("BattleUiHooks.updateEnemyCount", "battle_ui", u.updateEnemyCount));
  t.push_back(fn("BattleUiHooks.setTextUnitCount", "battle_ui", u.setTextUnitCount));
  t.push_back(fn("BattleUiHooks.refreshUpgradeTexts", "battle_ui", u.refreshUpgradeTexts));
  t.push_back(fn("BattleUiHooks.updateTime", "battle_ui", u.updateTime));
  t.push_back(fn("BattleUiHooks.updateMoney", "battle_ui", u.updateMoney));
  t.push_back(fn("BattleUiHooks.checkCastleButtons", "battle_ui", u.checkCastleButtons));
  t.push_back(fn("BattleUiHooks.keyBoost", "battle_ui", u.keyBoost));
  t.push_back(fn("BattleUiHooks.showUnitCutScene", "battle_ui", u.showUnitCutScene));
  t.push_back(fn("BattleUiHooks.startCameraMove", "battle_ui", u.startCameraMove));
  t.push_back(fn("BattleUiHooks.cameraToBase", "battle_ui", u.cameraToBase));
  t.push_back(
      fn("BattleUiHooks.autoCameraZoomOutMid", "battle_ui", u.autoCameraZoomOutMid));
  t.push_back(fn("BattleUiHooks.isCameraLocked", "battle_ui", u.isCameraLocked));
  t.push_back(fn("BattleUiHooks.initNumObject", "battle_ui", u.initNumObject));
  t.push_back(fn("BattleUiHooks.replayUpgradeEffect", "battle_ui", u.replayUpgradeEffect));
  t.push_back(
      fn("BattleUiHooks.showCastleUpgradeMax", "battle_ui", u.showCastleUpgradeMax));
  t.push_back(
      fn("BattleUiHooks.isCastleUpgradeMaxShown", "battle_ui", u.isCastleUpgradeMaxShown));
  t.push_back(fn("BattleUiHooks.shakeUpgradeButton", "battle_ui", u.shakeUpgradeButton));
  t.push_back(fn("BattleUiHooks.prepareBackground", "battle_ui", u.prepareBackground));
  t.push_back(fn("BattleUiHooks.cameraLimits", "battle_ui", u.cameraLimits));
  t.push_back(fn("BattleUiHooks.getBgColor", "battle_ui", u.getBgColor));
  t.push_back(fn("BattleUiHooks.bgAdjust", "battle_ui", u.bgAdjust));
  t.push_back(fn("BattleUiHooks.coverShow", "battle_ui", u.coverShow));
  t.push_back(fn("BattleUiHooks.coverHide", "battle_ui", u.coverHide));
  t.push_back(fn("BattleUiHooks.tutorialUpgrade", "battle_ui", u.tutorialUpgrade));
  t.push_back(fn("BattleUiHooks.initTutorial", "battle_ui", u.initTutorial));
  t.push_back(fn("BattleUiHooks.updateTutorial", "battle_ui", u.updateTutorial));
  t.push_back(fn("BattleUiHooks.tutorialArrowRain", "battle_ui", u.tutorialArrowRain));
  t.push_back(fn("BattleUiHooks.showDefenceStart", "battle_ui", u.showDefenceStart));
  t.push_back(fn("BattleUiHooks.clearUI", "battle_ui", u.clearUI));
  t.push_back(
      fn("BattleUiHooks.castleAttackDisabled", "battle_ui", u.castleAttackDisabled));
  t.push_back(
      fn("BattleUiHooks.castleUpgradeDisabled", "battle_ui", u.castleUpgradeDisabled));
  t.push_back(
      fn("BattleUiHooks.hideCastleAttackEffect", "battle_ui", u.hideCastleAttackEffect));
  t.push_back(fn("BattleUiHooks.registerCard", "battle_ui", u.registerCard));
  t.push_back(fn("BattleUiHooks.initCard", "battle_ui", u.initCard));
  t.push_back(fn("BattleUiHooks.initPause", "battle_ui", u.initPause));
  t.push_back(fn("BattleUiHooks.togglePause", "battle_ui", u.togglePause));
  t.push_back(fn("BattleUiHooks.duplicateCardRewardAmount", "battle_ui",
                 u.duplicateCardRewardAmount));
  t.push_back(fn("BattleUiHooks.buildCombinationBuffList", "battle_ui",
                 u.buildCombinationBuffList));
  BattleScreenHooks& b = BattleScreenHooks::get();
  t.push_back(fn("BattleScreenHooks.castSkill", "battle", b.castSkill));
  t.push_back(fn("BattleScreenHooks.tutoFadeOut", "battle", b.tutoFadeOut));
  t.push_back(fn("BattleScreenHooks.showCastleRange", "battle", b.showCastleRange));
  // buildCombinationBuffList exists here and in BattleUiHooks just above. Setting one does not set
  // the other, so battle_ui must fill both.
  t.push_back(fn("BattleScreenHooks.buildCombinationBuffList", "battle_ui",
                 b.buildCombinationBuffList));
  t.push_back(
      fn("BattleScreenHooks.equipMaterialImage", "equipment", b.equipMaterialImage));
  // field comes from battle_ui and the other three from battle, so the camera is fully connected
  // only when both owners have filled their part.
  DCameraControl::Hooks& c = DCameraControl::hooks;
  t.push_back(fn("DCameraControl::hooks.field", "battle_ui", c.field));
  t.push_back(fn("DCameraControl::hooks.adjustCamera", "battle", c.adjustCamera));
  t.push_back(
      fn("DCameraControl::hooks.calibrateCameraSize", "battle", c.calibrateCameraSize));
  t.push_back(
      fn("DCameraControl::hooks.playerCastlePosition", "battle", c.playerCastlePosition));
}

void addUserDataTakers(std::vector<Slot>& t) {
  for (const Taken& k : kUserDataTakers) {
    // The view is turned into a string because the label is joined with + and because the lambda
    // keeps its own copy, independent of the loop. For the first entry the label is
    // GameServer::setUserDataTaker("card_list") and the owner is cards. The question goes to
    // GameServer at each check, so takers set after the table was built are seen.
    std::string element(k.element);
    t.push_back({ "GameServer::setUserDataTaker(\"" + element + "\")", std::string(k.owner),
                  [element] { return GameServer::hasUserDataTaker(element); } });
  }
}

// The master-data table setters, by key and list.
struct Set {
  // A setter is identified by key and list together. The key alone is not unique, nor does it
  // settle the owner: under gacha most lists belong to shop but packageModel_list to lobby, and
  // under tip one list is shell's and the other purchase's.
  std::string_view key;
  std::string_view list;
  std::string_view owner;
};
// Both strings have to match the addSetter call letter for letter, including odd forms such as
// war_grade_list or towerEnhanceNum_list, because hasSetter is asked with them unchanged. The
// owner is chosen per list, so a new list under a known key still needs a row and an owner of its
// own.
constexpr Set kTableSetters[] = {
  { "player", "playerLevelNum_list", "protocol" },
  { "card", "cardModel_list", "cards" },
  { "card", "cardLevel_list", "cards" },
  { "card", "gradeModel_list", "cards" },
  { "card", "tutorialCardModel_list", "cards" },
  { "gacha", "gachaModel_list", "shop" },
  { "gacha", "gachaMileageModel_list", "shop" },
  { "gacha", "heroMileageModel_list", "shop" },
  { "gacha", "heroMileagePointModel_list", "shop" },
  { "gacha", "poolCardModel_list", "shop" },
  { "gacha", "packageModel_list", "lobby" },
  { "section", "sectionModel_list", "campaign" },
  { "stage", "stageModel_list", "campaign" },
  { "story", "storyModel_list", "campaign" },
  { "puzzle", "puzzleModel_list", "cards" },
  { "research", "researchModel_list", "growth" },
  { "army", "armyModel_list", "cards" },
  { "army", "armyGradeModel_list", "cards" },
  { "skill", "skillModel_list", "cards" },
  { "skill", "skillCondModel_list", "cards" },
  { "collection", "collectionModel_list", "cards" },
  { "guild", "guildModel_list", "social/guild" },
  { "buf", "bufModel_list", "growth" },
  { "defenceBase", "defenceBaseModel_list", "battle" },
  { "script", "scriptModel_list", "growth" },
  { "script", "episodeModel_list", "growth" },
  { "script", "funeventCharModel_list", "growth" },
  { "gift", "giftModel_list", "growth" },
  { "gift", "giftGroupModel_list", "growth" },
  { "relation", "relationModel_list", "growth" },
  { "relation", "relationLevelNumModelNew_list", "growth" },
  { "war", "war_grade_list", "social" },
  { "war", "war_reward_list", "social" },
  { "weight", "weightModel_list", "cards" },
  { "map", "mapModel_list", "campaign" },
  { "trait", "traitModel_list", "cards" },
  { "trait", "traitMainModel_list", "cards" },
  { "trait", "traitEnhanceModel_list", "cards" },
  { "tower", "towerModel_list", "modes" },
  { "tower", "towerNpcModel_list", "modes" },
  { "tower", "towerInfoModel_list", "modes" },
  { "tower", "tower_boss_list", "modes" },
  { "tower", "towerEnhanceNum_list", "modes" },
  { "newSearch", "newSearchModel_list", "modes/expedition" },
  { "newSearch", "searchNewRewardArmyModel_list", "modes/expedition" },
  { "newSearch", "searchNewRewardMapModel_list", "modes/expedition" },
  { "notice", "noticeModel_list", "shell" },
  { "quest2", "quest2Model_list", "campaign" },
  { "quest2", "scriptQuestModel_list", "campaign" },
  { "quest2", "achievementModel_list", "campaign" },
  { "shop", "shopCostModel_list", "shop/item-shop" },
  { "synthesis", "synthesisModel_list", "synthesis" },
  { "mix", "mixModel_list", "synthesis" },
  { "tip", "tipModel_list", "shell" },
  { "tip", "levelRewardModel_list", "purchase" },
  { "infinite", "infiniteInfoModel_list", "modes/infinite" },
  { "infinite", "infiniteBufModel_list", "modes/infinite" },
  { "infinite", "infiniteRewardModel_list", "modes/infinite" },
  { "infinite", "infinitePointRewardModel_list", "modes/infinite" },
  { "infinite", "infiniteBufGroupModel_list", "modes/infinite" },
  { "infinite", "infiniteGenScriptModel_list", "modes/infinite" },
  { "infinite", "infiniteMonsterModel_list", "modes/infinite" },
  { "infinite", "infiniteBufCharModel_list", "modes/infinite" },
  { "infinite", "infiniteBossModel_list", "modes/infinite" },
  { "equip", "equipModel_list", "equipment" },
  { "equip", "enhanceModel_list", "equipment" },
  { "equip", "equipMaterialModel_list", "equipment" },
  { "equip", "smithModel_list", "equipment" },
  { "equip", "smithLevelModel_list", "equipment" },
  { "equip", "produceSlotCost_list", "equipment" },
  { "equip", "equipRandomTable_list", "equipment" },
  { "equip", "equipGradeNum_list", "equipment" },
  { "vip", "vipModel_list", "purchase/offers" },
  { "present", "presentModel_list", "lobby" },
  { "costume", "costumeModel_list", "shop/boutique" },
  { "costume", "costumeShopModel_list", "shop/boutique" },
  { "funevent2", "funevent2RewardModel_list", "lobby" },
  { "combination", "combinationModel_list", "cards" },
  { "lord", "lordMainModel_list", "growth" },
  { "lord", "lordLevelModel_list", "growth" },
  { "iap", "iapMoney_list", "purchase" },
};

void addTableSetters(std::vector<Slot>& t) {
  for (const Set& s : kTableSetters) {
    // Both strings are copied into the lambda; a reference capture would dangle after this pass of
    // the loop. The second entry of the array gives the label TableDispatch::addSetter("card",
    // "cardModel_list") and asks hasSetter("card", "cardModel_list").
    std::string key(s.key), list(s.list);
    t.push_back({ "TableDispatch::addSetter(\"" + key + "\", \"" + list + "\")",
                  std::string(s.owner),
                  [key, list] { return TableDispatch::hasSetter(key, list); } });
  }
}

// An add function counts only if it is called here; a new one left out still compiles, but its
// rows never appear. The call order is the order of slots(), unfilled() and report(). Nothing
// removes duplicates, so a function called twice would list its rows twice.
std::vector<Slot> buildTable() {
  std::vector<Slot> t;
  addStartupHooks(t);
  addProtocolHooks(t);
  addShellHooks(t);
  addProtocolStoreHooks(t);
  addTitleHooks(t);
  addCampaignHooks(t);
  addRewardHooks(t);
  addEquipHooks(t);
  addRewardScreenHooks(t);
  addCollectionScreenHooks(t);
  addStageScreenHooks(t);
  addHomePageHooks(t);
  addGrowthHooks(t);
  addPurchaseHooks(t);
  addBattleHooks(t);
  addBattleUiHooks(t);
  addUserDataTakers(t);
  addTableSetters(t);
  return t;
}

}  // namespace

const std::vector<SlotAudit::Slot>& SlotAudit::slots() {
  // Built on the first call and then kept for the life of the program. Nothing is checked while
  // building, so the first call may come before the slots are filled. Being const, the vector
  // never reallocates, which keeps the pointers returned by unfilled() valid.
  static const std::vector<Slot> table = buildTable();
  return table;
}

namespace {

// A function-local static is created at its first use, so an owner can be marked even while
// statics of other source files are being set up. std::less<> lets contains() search with a
// string_view directly, without building a temporary string.
std::set<std::string, std::less<>>& installedOwners() {
  static std::set<std::string, std::less<>> owners;
  return owners;
}

}  // namespace

void SlotAudit::markInstalled(std::string_view owner) {
  // A set keeps one entry per name, so marking an owner twice has no further effect. The name is
  // not compared with the table: a mark that matches no row is stored and changes no result. From
  // the mark on, an empty slot of that owner counts as missing, so its slots should be filled
  // before the next audit.
  installedOwners().emplace(owner);
}

bool SlotAudit::isInstalled(std::string_view owner) {
  // Whole names are compared, with no notion of parent and child: after markInstalled("modes")
  // alone, "modes" gives true and "modes/infinite" gives false.
  return installedOwners().contains(owner);
}

void SlotAudit::reset() {
  // Forgets the marks only. Filled slots stay filled and still report as such, while empty ones go
  // back to waiting.
  installedOwners().clear();
}

// Returns pointers into the static table, in table order; the caller does not own them. An empty
// result means that no installed owner lacks a slot, which is also the case when nothing has been
// marked. For each row the mark is tested first, so the check is not run for owners that are not
// installed.
std::vector<const SlotAudit::Slot*> SlotAudit::unfilled() {
  std::vector<const Slot*> out;
  for (const Slot& s : slots())
    if (isInstalled(s.owner) && !s.filled()) out.push_back(&s);
  return out;
}

std::string SlotAudit::report() {
  std::ostringstream out;
  for (const Slot& s : slots()) {
    // Being filled is tested before the mark, so a filled slot reads as filled even if its owner
    // was never marked. Say shell is marked and shop is not: an empty StartupHooks.loadTitle row
    // is EMPTY, an empty Page_Main::hooks.gachaFree2 row waits for its owner, and either one reads
    // filled once it is set. The EMPTY rows are the ones unfilled() returns.
    const char* state = s.filled()               ? "filled"
                        : isInstalled(s.owner) ? "EMPTY"
                                               : "waits for its owner";
    // Tabs separate the three fields, so labels and owners must not contain any; every line, the
    // last included, ends in a newline.
    out << s.name << '\t' << s.owner << '\t' << state << '\n';
  }
  return out.str();
}
