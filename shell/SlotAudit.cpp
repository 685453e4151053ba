/*
 * Lists the hooks, component types and keyed handlers that one part of the game leaves for another
 * to fill, and tells which are still empty. Each row holds a name, the owner expected to fill it,
 * whether that owner's filler is in the build, and a closure that looks at the slot. The add
 * functions append the rows, buildTable() runs them in order, and slots() keeps the result for
 * later calls. unfilled() and report() run the closures anew at each call, so they show the state
 * at that moment and mean most once the start-up installs are done.
 */
#include "shell/SlotAudit.h"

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
#include "title/GameServer.h"
#include "title/TitleMain.h"

namespace {

using Slot = SlotAudit::Slot;

// Whether an owner's filler is in this build.
constexpr bool kBuilt = true;
// Changes how an empty row is judged: unfilled() passes it over and report() prints "waits for its
// owner" instead of "EMPTY". When the filler lands, its row must turn to kBuilt, or a slot that is
// left empty by mistake stays out of unfilled().
constexpr bool kWaits = false;

// Takes the slot by reference and keeps only that reference in the row, so a hook assigned after
// the table is built still counts as filled. The slot must therefore outlive the table: pass a
// member of a static or singleton object, never a temporary or a local copy, which would leave the
// closure reading a dead object. F is deduced from the std::function itself, so one helper serves
// hooks of any signature.
template <class F>
Slot fn(std::string name, std::string owner, bool built, const std::function<F>& slot) {
  // The cast is required because std::function converts to bool only explicitly. It tests whether
  // a target is set and does not call it, so checking a slot has no effect on the game. The braces
  // fill the row in order: name, owner, ownerBuilt, filled.
  return { std::move(name), std::move(owner), built, [&slot] { return static_cast<bool>(slot); } };
}

// A slot its owner fills by registering a component type.
Slot type(std::string name, std::string owner, bool built, std::string typeName) {
  // The closure owns its copy of the type name, since the parameter is gone when the check runs,
  // and looks it up in the registry at each call. A hit shows that the type is registered, not
  // that an object of it exists in a scene.
  return { std::move(name), std::move(owner), built, [typeName = std::move(typeName)] {
            return engine::ComponentRegistry::find(typeName) != nullptr;
          } };
}

// Hook structs: one row per member.
void addStartupHooks(std::vector<Slot>& t) {
  // Must stay a reference: fn() keeps references to the members, so a copy held in this function
  // would leave the closures below pointing at a local that ends with it. The same holds for the
  // other hook structs bound in these functions.
  StartupHooks& h = StartupHooks::get();
  // The quoted name is plain text that nothing ties to the member passed beside it. When a hook is
  // renamed or a row copied, both have to change together, or the report will name one slot while
  // testing another.
  t.push_back(fn("StartupHooks.commInit", "protocol", kBuilt, h.commInit));
  t.push_back(fn("StartupHooks.modelLoaderInit", "protocol", kBuilt, h.modelLoaderInit));
  // The owner column names who fills the hook, not who declares it: this struct's rows are spread
  // over protocol, title, shell and shop.
  t.push_back(fn("StartupHooks.imageLoaderInit", "title", kBuilt, h.imageLoaderInit));
  t.push_back(fn("StartupHooks.sceneControlInit", "shell", kBuilt, h.sceneControlInit));
  t.push_back(fn("StartupHooks.textureLoaderInit", "title", kBuilt, h.textureLoaderInit));
  t.push_back(fn("StartupHooks.gameViewInit", "shell", kBuilt, h.gameViewInit));
  t.push_back(fn("StartupHooks.gameDataInit", "protocol", kBuilt, h.gameDataInit));
  t.push_back(fn("StartupHooks.soundManagerInit", "shell", kBuilt, h.soundManagerInit));
  t.push_back(fn("StartupHooks.prefabLoaderInit", "title", kBuilt, h.prefabLoaderInit));
  t.push_back(fn("StartupHooks.atlasMgrInit", "title", kBuilt, h.atlasMgrInit));
  t.push_back(fn("StartupHooks.tickerBandSetup", "shell", kBuilt, h.tickerBandSetup));
  t.push_back(fn("StartupHooks.localeInit", "shell", kBuilt, h.localeInit));
  t.push_back(fn("StartupHooks.gameViewStart", "shell", kBuilt, h.gameViewStart));
  t.push_back(fn("StartupHooks.loadTitle", "shell", kBuilt, h.loadTitle));
  t.push_back(fn("StartupHooks.clickBackBtn", "shell", kBuilt, h.clickBackBtn));
  t.push_back(fn("StartupHooks.clickEnterBtn", "shell", kBuilt, h.clickEnterBtn));
  t.push_back(fn("StartupHooks.showBasePopup", "shell", kBuilt, h.showBasePopup));
  t.push_back(fn("StartupHooks.constLocale", "shell", kBuilt, h.constLocale));
  t.push_back(
      fn("StartupHooks.registerPushWithLoading", "shell", kBuilt, h.registerPushWithLoading));
  t.push_back(fn("StartupHooks.shopTimer", "shop", kWaits, h.shopTimer));
  t.push_back(fn("StartupHooks.reqShopList", "shop", kWaits, h.reqShopList));
  t.push_back(fn("StartupHooks.requestInFlightUri", "protocol", kBuilt, h.requestInFlightUri));
}

void addProtocolHooks(std::vector<Slot>& t) {
  // Reaches the slots through get(), while other structs here, such as GameView::backKeyHooks, are
  // static members used directly. Either way the object has to last beyond this call, which the
  // stored references need.
  ProtocolHooks& h = ProtocolHooks::get();
  t.push_back(fn("ProtocolHooks.loadPopupSimple", "shell", kBuilt, h.loadPopupSimple));
  t.push_back(fn("ProtocolHooks.showDecisionPopup", "shell", kBuilt, h.showDecisionPopup));
  t.push_back(fn("ProtocolHooks.addLoading", "shell", kBuilt, h.addLoading));
  t.push_back(fn("ProtocolHooks.removeLoading", "shell", kBuilt, h.removeLoading));
  t.push_back(fn("ProtocolHooks.resetLoading", "shell", kBuilt, h.resetLoading));
  t.push_back(fn("ProtocolHooks.registerRetryPopup", "shell", kBuilt, h.registerRetryPopup));
  t.push_back(fn("ProtocolHooks.showRetryPopup", "shell", kBuilt, h.showRetryPopup));
  t.push_back(fn("ProtocolHooks.closeCurLoadTitle", "shell", kBuilt, h.closeCurLoadTitle));
  t.push_back(fn("ProtocolHooks.isPlayerLoaded", "protocol", kBuilt, h.isPlayerLoaded));
  t.push_back(fn("ProtocolHooks.chkEvent", "lobby", kBuilt, h.chkEvent));
  // This row and the next share the owner purchase but not the flag: openPayPopupTab is due now
  // and openWebShop is not. The flag belongs to the row, so an owner that arrives piece by piece
  // can be tracked hook by hook.
  t.push_back(fn("ProtocolHooks.openPayPopupTab", "purchase", kBuilt, h.openPayPopupTab));
  t.push_back(fn("ProtocolHooks.openWebShop", "purchase", kWaits, h.openWebShop));
  t.push_back(fn("ProtocolHooks.goStageBack", "battle", kBuilt, h.goStageBack));
}

void addShellHooks(std::vector<Slot>& t) {
  // Of these ten back-key rows four are marked built; the six others wait, among them
  // relationClickBack, whose owner growth has built rows elsewhere in the table. Switching an
  // owner to built therefore means going through its rows one at a time, not replacing the flag
  // for the whole owner.
  GameView::BackKeyHooks& b = GameView::backKeyHooks;
  t.push_back(fn("GameView::backKeyHooks.gameExit", "shell", kBuilt, b.gameExit));
  t.push_back(fn("GameView::backKeyHooks.infiniteStopPopupOpen", "battle", kBuilt,
                 b.infiniteStopPopupOpen));
  t.push_back(
      fn("GameView::backKeyHooks.infiniteMainPageShown", "modes", kWaits, b.infiniteMainPageShown));
  t.push_back(fn("GameView::backKeyHooks.clearInfiniteBufCallback", "modes", kWaits,
                 b.clearInfiniteBufCallback));
  t.push_back(
      fn("GameView::backKeyHooks.battleRoomClickBack", "social", kWaits, b.battleRoomClickBack));
  t.push_back(fn("GameView::backKeyHooks.towerClickBack", "modes", kWaits, b.towerClickBack));
  t.push_back(
      fn("GameView::backKeyHooks.relationClickBack", "growth", kWaits, b.relationClickBack));
  t.push_back(fn("GameView::backKeyHooks.searchClickBack", "modes", kWaits, b.searchClickBack));
  t.push_back(fn("GameView::backKeyHooks.relationTutorialStep", "campaign", kBuilt,
                 b.relationTutorialStep));
  t.push_back(fn("GameView::backKeyHooks.synthesisTutorialStep", "campaign", kBuilt,
                 b.synthesisTutorialStep));

  // The overlays and the home page's battle menu: their owners' components
  // register with GameView from the scenes (the scene audit checks that).
  t.push_back(
      type("GameView::registerItemEffect (ItemGetEffect)", "rewards", kBuilt, "ItemGetEffect"));
  t.push_back(
      type("GameView::registerTutorialScript (TutorialScript)", "story", kBuilt, "TutorialScript"));
  // One row stands for two slots here: both are expected from the Page_Main component, so the
  // single type lookup answers for the pair. It can't tell if just one of them has been set.
  t.push_back(type("GameView::IS_MAIN_BATTLE_MENU_OPEN, onCloseBattleMain (Page_Main)", "lobby",
                   kBuilt, "Page_Main"));

  // All six rows are built, so leaving even one of them empty puts it on the unfilled() list.
  SceneControl::Hooks& s = SceneControl::hooks;
  t.push_back(fn("SceneControl::hooks.battleTeardown", "battle", kBuilt, s.battleTeardown));
  t.push_back(fn("SceneControl::hooks.storyTextName", "campaign", kBuilt, s.storyTextName));
  t.push_back(fn("SceneControl::hooks.storyTextName2", "campaign", kBuilt, s.storyTextName2));
  t.push_back(fn("SceneControl::hooks.setStoryTextNames", "campaign", kBuilt, s.setStoryTextNames));
  t.push_back(fn("SceneControl::hooks.isEpisodeBack", "campaign", kBuilt, s.isEpisodeBack));
  t.push_back(fn("SceneControl::hooks.onSceneUnloaded", "shell", kBuilt, s.onSceneUnloaded));

  GameMain::Hooks& m = GameMain::hooks;
  t.push_back(fn("GameMain::hooks.clearDefenceProcNow", "battle", kBuilt, m.clearDefenceProcNow));
  t.push_back(fn("GameMain::hooks.clearGachaProcNow", "shop", kWaits, m.clearGachaProcNow));
  t.push_back(fn("GameMain::hooks.setDefenceStateNone", "battle", kBuilt, m.setDefenceStateNone));
  t.push_back(fn("GameMain::hooks.prevPageKey", "campaign", kBuilt, m.prevPageKey));
  t.push_back(fn("GameMain::hooks.tutorialSectionId", "campaign", kBuilt, m.tutorialSectionId));
  t.push_back(fn("GameMain::hooks.setInterDialogue", "campaign", kBuilt, m.setInterDialogue));
  t.push_back(fn("GameMain::hooks.startTutorialBattle", "battle", kBuilt, m.startTutorialBattle));

  // Eight of the ten rows wait: six for modes and two for equipment. The two at the end are due
  // now, each from a different owner, battle and battle_ui.
  GameFocus::Hooks& f = GameFocus::hooks;
  t.push_back(fn("GameFocus::hooks.hasPlayerSearch", "modes", kWaits, f.hasPlayerSearch));
  t.push_back(fn("GameFocus::hooks.searchMakeRemainTime", "modes", kWaits, f.searchMakeRemainTime));
  t.push_back(fn("GameFocus::hooks.searchMaxMapCount", "modes", kWaits, f.searchMaxMapCount));
  t.push_back(fn("GameFocus::hooks.searchMapStatus", "modes", kWaits, f.searchMapStatus));
  t.push_back(fn("GameFocus::hooks.searchMapRemainTime", "modes", kWaits, f.searchMapRemainTime));
  t.push_back(fn("GameFocus::hooks.hasPlayerTower", "modes", kWaits, f.hasPlayerTower));
  t.push_back(fn("GameFocus::hooks.produceTabShown", "equipment", kWaits, f.produceTabShown));
  t.push_back(fn("GameFocus::hooks.buildProduce", "equipment", kWaits, f.buildProduce));
  t.push_back(fn("GameFocus::hooks.battleIsPlaying", "battle", kBuilt, f.battleIsPlaying));
  t.push_back(fn("GameFocus::hooks.toggleBattlePause", "battle_ui", kBuilt, f.toggleBattlePause));

  // From here to the end of the function each row names its static hooks object in full, without a
  // local alias. The reference that fn() stores is the same as it would be through an alias.
  t.push_back(fn("OptionPopup::hooks.getPlayerAttendance", "lobby", kBuilt,
                 OptionPopup::hooks.getPlayerAttendance));
  t.push_back(fn("OptionPopup::hooks.doAttendancePopup", "lobby", kBuilt,
                 OptionPopup::hooks.doAttendancePopup));
  t.push_back(fn("TopPanel::hooks.GetPlayerItemCount", "rewards", kBuilt,
                 TopPanel::hooks.GetPlayerItemCount));
  t.push_back(fn("TopPanel::hooks.setRewardImageNew", "rewards", kBuilt,
                 TopPanel::hooks.setRewardImageNew));
  t.push_back(fn("LevelupEffectNew::hooks.autoRepeatHasMore", "battle", kBuilt,
                 LevelupEffectNew::hooks.autoRepeatHasMore));
  t.push_back(fn("LevelupEffectNew::hooks.rewardName", "rewards", kBuilt,
                 LevelupEffectNew::hooks.rewardName));
}

void addProtocolStoreHooks(std::vector<Slot>& t) {
  PlayerData::Hooks& p = PlayerData::hooks;
  t.push_back(fn("PlayerData::hooks.setMailUnread", "lobby", kBuilt, p.setMailUnread));
  t.push_back(
      fn("PlayerData::hooks.eventStageRemainTime", "campaign", kBuilt, p.eventStageRemainTime));
  t.push_back(fn("PlayerData::hooks.stageRowsInSection", "campaign", kBuilt, p.stageRowsInSection));
  t.push_back(fn("PlayerData::hooks.playerGacha", "shop", kWaits, p.playerGacha));

  PlayerLogic::Hooks& l = PlayerLogic::hooks;
  // PlayerLogic's setPlayerTower and the hook of the same name in BattleHooks are separate
  // std::function objects. Filling one leaves the other empty, which is why each has a row and why
  // the struct name is part of the row's name.
  t.push_back(fn("PlayerLogic::hooks.setPlayerTower", "modes", kWaits, l.setPlayerTower));
  t.push_back(fn("PlayerLogic::hooks.setPlayerSearchNew", "modes", kWaits, l.setPlayerSearchNew));
  t.push_back(
      fn("PlayerLogic::hooks.setStoryPlayerName", "campaign", kBuilt, l.setStoryPlayerName));

  Player::IapHooks& i = Player::iapHooks;
  t.push_back(fn("Player::iapHooks.packageList", "purchase", kBuilt, i.packageList));
  t.push_back(fn("Player::iapHooks.isBought", "purchase", kBuilt, i.isBought));
  t.push_back(fn("Player::iapHooks.levelRewardList", "purchase", kBuilt, i.levelRewardList));
  t.push_back(fn("Player::iapHooks.isLevelRewardTaken", "purchase", kBuilt, i.isLevelRewardTaken));
}

void addTitleHooks(std::vector<Slot>& t) {
  TitleMain::Hooks& m = TitleMain::hooks;
  t.push_back(fn("TitleMain::hooks.showLoginButtons", "title", kBuilt, m.showLoginButtons));
  t.push_back(
      fn("TitleMain::hooks.preLoadTroopInfoTexture", "cards", kBuilt, m.preLoadTroopInfoTexture));
  t.push_back(fn("TitleMain::hooks.pauseMiniGame", "title", kBuilt, m.pauseMiniGame));
  t.push_back(fn("TitleMain::hooks.masterDataReady", "title", kBuilt, m.masterDataReady));

  // GameServer gathers hooks from seven owners. Three of the fourteen rows wait, all for modes:
  // towerProcMonster, infiniteProcMonster and towerRecord. mapProcMonster sits between the first
  // two yet is built, as it comes from campaign.
  GameServer::Hooks& g = GameServer::hooks;
  t.push_back(fn("GameServer::hooks.loadModelList", "title", kBuilt, g.loadModelList));
  t.push_back(fn("GameServer::hooks.setIapPublicKey", "purchase", kBuilt, g.setIapPublicKey));
  t.push_back(fn("GameServer::hooks.iapInit", "purchase", kBuilt, g.iapInit));
  t.push_back(fn("GameServer::hooks.iapInitEventPack", "purchase", kBuilt, g.iapInitEventPack));
  t.push_back(fn("GameServer::hooks.procRelation", "growth", kBuilt, g.procRelation));
  t.push_back(fn("GameServer::hooks.procScript", "growth", kBuilt, g.procScript));
  t.push_back(fn("GameServer::hooks.towerProcMonster", "modes", kWaits, g.towerProcMonster));
  t.push_back(fn("GameServer::hooks.mapProcMonster", "campaign", kBuilt, g.mapProcMonster));
  t.push_back(fn("GameServer::hooks.infiniteProcMonster", "modes", kWaits, g.infiniteProcMonster));
  t.push_back(fn("GameServer::hooks.chkCollectionCard", "cards", kBuilt, g.chkCollectionCard));
  t.push_back(fn("GameServer::hooks.saveMainCurCardMap", "cards", kBuilt, g.saveMainCurCardMap));
  t.push_back(
      fn("GameServer::hooks.saveRelationCurCardMap", "cards", kBuilt, g.saveRelationCurCardMap));
  t.push_back(fn("GameServer::hooks.reqEventConnChk", "lobby", kBuilt, g.reqEventConnChk));
  t.push_back(fn("GameServer::hooks.towerRecord", "modes", kWaits, g.towerRecord));
}

void addCampaignHooks(std::vector<Slot>& t) {
  Puzzle::Hooks& p = Puzzle::hooks;
  t.push_back(fn("Puzzle::hooks.puzzleModel", "cards", kBuilt, p.puzzleModel));
  t.push_back(fn("Puzzle::hooks.playerPuzzle", "cards", kBuilt, p.playerPuzzle));
  t.push_back(fn("Puzzle::hooks.doChkCompletePuzzle", "cards", kBuilt, p.doChkCompletePuzzle));

  QuestLogic2::Hooks& l = QuestLogic2::hooks;
  t.push_back(fn("QuestLogic2::hooks.setFunevent", "lobby", kBuilt, l.setFunevent));
  QuestRewardItem::Hooks& a = QuestRewardItem::hooks;
  t.push_back(fn("QuestRewardItem::hooks.attendanceItems", "lobby", kBuilt, a.attendanceItems));
  t.push_back(fn("QuestRewardItem::hooks.playerAttendance", "lobby", kBuilt, a.playerAttendance));
  t.push_back(fn("QuestRewardItem::hooks.dayClaimed", "lobby", kBuilt, a.dayClaimed));
  t.push_back(
      fn("QuestRewardItem::hooks.doAttendanceGetReward", "lobby", kBuilt, a.doAttendanceGetReward));

  Quest2Data::Hooks& q = Quest2Data::hooks;
  t.push_back(fn("Quest2Data::hooks.doChkReachQuest2", "campaign", kBuilt, q.doChkReachQuest2));
  t.push_back(fn("Quest2Data::hooks.scriptId", "story", kBuilt, q.scriptId));
  t.push_back(fn("Quest2Data::hooks.prepareScript", "story", kBuilt, q.prepareScript));

  // A second static object of Quest2Data, apart from hooks, with its own type QuestReachSources.
  // Seven of its twelve rows are built. The other five depend on modes, social and shop, so while
  // those wait, code that reads a source must be ready to find it empty: calling an empty
  // std::function throws std::bad_function_call.
  QuestReachSources& r = Quest2Data::reachSources;
  t.push_back(fn("Quest2Data::reachSources.towerRecord", "modes", kWaits, r.towerRecord));
  t.push_back(fn("Quest2Data::reachSources.infiniteRecord", "modes", kWaits, r.infiniteRecord));
  t.push_back(fn("Quest2Data::reachSources.warBestGrade", "social", kWaits, r.warBestGrade));
  t.push_back(fn("Quest2Data::reachSources.guildLevel", "social", kWaits, r.guildLevel));
  t.push_back(fn("Quest2Data::reachSources.shopLevel", "shop", kWaits, r.shopLevel));
  t.push_back(fn("Quest2Data::reachSources.smithLevel", "equipment", kBuilt, r.smithLevel));
  t.push_back(fn("Quest2Data::reachSources.researches", "growth", kBuilt, r.researches));
  t.push_back(fn("Quest2Data::reachSources.puzzleNewCount", "cards", kBuilt, r.puzzleNewCount));
  t.push_back(fn("Quest2Data::reachSources.puzzleNewChk", "cards", kBuilt, r.puzzleNewChk));
  t.push_back(fn("Quest2Data::reachSources.puzzleComplete", "cards", kBuilt, r.puzzleComplete));
  t.push_back(fn("Quest2Data::reachSources.collectionRewardCount", "cards", kBuilt,
                 r.collectionRewardCount));
  t.push_back(fn("Quest2Data::reachSources.largestDeckSize", "cards", kBuilt, r.largestDeckSize));

  // CardHooks is listed in this function though it belongs to cards. Which add function holds a
  // row matters just for the order of slots(), unfilled() and report(); the checks do not depend
  // on it.
  CardHooks& c = CardHooks::get();
  t.push_back(fn("CardHooks.infiniteBufModelList", "battle", kBuilt, c.infiniteBufModelList));
  t.push_back(fn("CardHooks.infBufCharList", "modes", kWaits, c.infBufCharList));
  t.push_back(fn("CardHooks.oppoCardGrade", "battle", kBuilt, c.oppoCardGrade));
  t.push_back(fn("CardHooks.playerResearchRows", "growth", kBuilt, c.playerResearchRows));
  t.push_back(fn("CardHooks.findEquip", "equipment", kBuilt, c.findEquip));
  t.push_back(fn("CardHooks.getCostumeModel", "shop", kWaits, c.getCostumeModel));
  t.push_back(fn("CardHooks.getMaxRelationLevel", "growth", kBuilt, c.getMaxRelationLevel));
  t.push_back(fn("CardHooks.searchArmyData", "modes", kWaits, c.searchArmyData));
  t.push_back(fn("CardHooks.searchingCardIds", "modes", kWaits, c.searchingCardIds));
  // setFunevent turns up in several structs: QuestLogic2, CardHooks, EquipHooks, ResearchData,
  // PurchaseHooks and BattleHooks. Each is its own slot, so lobby has to fill all six; a handler
  // placed in one of them does not reach the others.
  t.push_back(fn("CardHooks.setFunevent", "lobby", kBuilt, c.setFunevent));
  t.push_back(fn("CardHooks.setFunevent2", "lobby", kBuilt, c.setFunevent2));
  t.push_back(fn("CardHooks.setGiftList", "growth", kBuilt, c.setGiftList));
  t.push_back(fn("CardHooks.setGiftOne", "growth", kBuilt, c.setGiftOne));
  t.push_back(fn("CardHooks.setBufCardOne", "growth", kBuilt, c.setBufCardOne));
  // Every row owned by synthesis waits: these three, the "synthesis_list" taker and the
  // "synthesisModel_list" setter. All five need kBuilt once that owner is installed, and they are
  // spread over three places in this table.
  t.push_back(fn("CardHooks.setSynthesisOne", "synthesis", kWaits, c.setSynthesisOne));
  t.push_back(fn("CardHooks.callCompleteSynthesis", "synthesis", kWaits, c.callCompleteSynthesis));
  t.push_back(fn("CardHooks.callSynthesisResultCallbackToPage", "synthesis", kWaits,
                 c.callSynthesisResultCallbackToPage));
}

void addRewardHooks(std::vector<Slot>& t) {
  // Four rows of RewardHooks are not due yet: warBattlePoint for social, and takePlayerGacha,
  // takePlayerCostumeList and shopItemReward for shop. An empty equipName is thus something to
  // chase, while an empty shopItemReward is expected.
  RewardHooks& r = RewardHooks::get();
  t.push_back(fn("RewardHooks.equipName", "equipment", kBuilt, r.equipName));
  t.push_back(fn("RewardHooks.equipCount", "equipment", kBuilt, r.equipCount));
  t.push_back(fn("RewardHooks.equipMaterialName", "equipment", kBuilt, r.equipMaterialName));
  t.push_back(fn("RewardHooks.equipMaterialDesc", "equipment", kBuilt, r.equipMaterialDesc));
  t.push_back(fn("RewardHooks.equipMaterialCount", "equipment", kBuilt, r.equipMaterialCount));
  t.push_back(fn("RewardHooks.randomTableName", "equipment", kBuilt, r.randomTableName));
  t.push_back(fn("RewardHooks.randomTableDesc", "equipment", kBuilt, r.randomTableDesc));
  t.push_back(fn("RewardHooks.giftName", "growth", kBuilt, r.giftName));
  t.push_back(fn("RewardHooks.giftCount", "growth", kBuilt, r.giftCount));
  t.push_back(fn("RewardHooks.warBattlePoint", "social", kWaits, r.warBattlePoint));
  t.push_back(fn("RewardHooks.defenceStateNone", "battle", kBuilt, r.defenceStateNone));
  t.push_back(fn("RewardHooks.takeEquipList", "equipment", kBuilt, r.takeEquipList));
  t.push_back(fn("RewardHooks.takeEquipOne", "equipment", kBuilt, r.takeEquipOne));
  t.push_back(
      fn("RewardHooks.takeEquipMaterialList", "equipment", kBuilt, r.takeEquipMaterialList));
  t.push_back(fn("RewardHooks.takeGiftList", "growth", kBuilt, r.takeGiftList));
  t.push_back(fn("RewardHooks.takePlayerGacha", "shop", kWaits, r.takePlayerGacha));
  t.push_back(fn("RewardHooks.takePlayerCostumeList", "shop", kWaits, r.takePlayerCostumeList));
  t.push_back(fn("RewardHooks.equipModel", "equipment", kBuilt, r.equipModel));
  t.push_back(fn("RewardHooks.equipMaterialModel", "equipment", kBuilt, r.equipMaterialModel));
  t.push_back(fn("RewardHooks.giftModel", "growth", kBuilt, r.giftModel));
  t.push_back(fn("RewardHooks.randomTableExists", "equipment", kBuilt, r.randomTableExists));
  t.push_back(fn("RewardHooks.shopItemReward", "shop", kWaits, r.shopItemReward));
  t.push_back(fn("RewardHooks.onDefence", "battle", kBuilt, r.onDefence));
  // A lone hook from another struct, added here without a function of its own. It has to be a row
  // somewhere, as slots that no add function lists are not checked by unfilled() or shown by
  // report().
  t.push_back(fn("CharListMain::hooks.initCard", "card_ui", kWaits, CharListMain::hooks.initCard));
}

// What the equipment store and actions read of the lobby.
void addEquipHooks(std::vector<Slot>& t) {
  EquipHooks& e = EquipHooks::get();
  t.push_back(fn("EquipHooks.getTempMailReward", "lobby", kBuilt, e.getTempMailReward));
  t.push_back(fn("EquipHooks.setTempMailReward", "lobby", kBuilt, e.setTempMailReward));
  t.push_back(fn("EquipHooks.setFunevent", "lobby", kBuilt, e.setFunevent));
}

// The takers of the "auth/UserData" hand-out, by element.
struct Taken {
  // Name of the element as GameServer keys its takers: the check looks up this text, so a misspelt
  // name reports a slot that nobody fills.
  std::string_view element;
  // Plain label printed in the report; it is not checked against a list of known owners, so a
  // misspelling makes a new owner without notice.
  std::string_view owner;
  bool built;
};
// One row per element. The string_views point at literals, which live for the whole run. campaign
// takes "section_list" and "stage_list" now while its "player_eventStage" waits, so look at the
// single row before relying on an owner's data. To list a new element, add a line here; the loop
// in addUserDataTakers() picks it up without further change.
constexpr Taken kUserDataTakers[] = {
  { "card_list", "cards", kBuilt },
  { "deploy_list", "cards", kBuilt },
  { "player_gacha", "shop", kWaits },
  { "section_list", "campaign", kBuilt },
  { "puzzle_list", "cards", kBuilt },
  { "research_list", "growth", kBuilt },
  { "collection_list", "cards", kBuilt },
  { "present_list", "lobby", kBuilt },
  { "funevent", "lobby", kBuilt },
  { "player_quest2", "campaign", kBuilt },
  { "player_tower", "modes", kWaits },
  { "player_tower_boss_list", "modes", kWaits },
  { "player_search_new", "modes", kWaits },
  { "gift_list", "growth", kBuilt },
  { "guild", "social", kWaits },
  { "player_guild", "social", kWaits },
  { "banq_list", "social", kWaits },
  { "buf_list", "growth", kBuilt },
  { "buf_card_list", "growth", kBuilt },
  { "premium_list", "purchase", kBuilt },
  { "attendance_list", "lobby", kBuilt },
  { "synthesis_list", "synthesis", kWaits },
  { "player_level_list", "purchase", kBuilt },
  { "player_buy_list", "purchase", kBuilt },
  { "player_infinite", "modes", kWaits },
  { "infinite_list", "modes", kWaits },
  { "equip_list", "equipment", kBuilt },
  { "episode_list", "cards", kBuilt },
  { "player_gacha_mileage_list", "shop", kWaits },
  { "player_costume_list", "shop", kWaits },
  { "player_equip_material_list", "equipment", kBuilt },
  { "player_eventStage", "campaign", kWaits },
  { "player_smith_list", "equipment", kBuilt },
  { "player_produce_count", "equipment", kBuilt },
  { "produce_list", "equipment", kBuilt },
  { "funevent2", "lobby", kBuilt },
  { "funevent3", "lobby", kBuilt },
  { "stage_list", "campaign", kBuilt },
  { "player_tutorial_list", "story", kBuilt },
  { "player_lord_list", "growth", kBuilt },
};

// What the lord, research and relation stores ask of later subsystems.
void addRewardScreenHooks(std::vector<Slot>& t) {
  RewardScreenHooks& r = RewardScreenHooks::get();
  t.push_back(fn("RewardScreenHooks.towerBoss", "modes", kWaits, r.towerBoss));
  t.push_back(
      fn("RewardScreenHooks.playerTowerBossPuzzle", "modes", kWaits, r.playerTowerBossPuzzle));
  t.push_back(fn("RewardScreenHooks.setPlayerTowerBossPuzzle", "modes", kWaits,
                 r.setPlayerTowerBossPuzzle));
  t.push_back(fn("RewardScreenHooks.warGradeName", "social", kWaits, r.warGradeName));
  t.push_back(fn("RewardScreenHooks.onAfterQuestUpdate", "campaign", kBuilt, r.onAfterQuestUpdate));
}

void addCollectionScreenHooks(std::vector<Slot>& t) {
  // silverPanelBuild and cashPanelBuild also exist in StageScreenHooks, and purchase has to fill
  // both pairs. The two card_ui rows and CharListMain::hooks.initCard are the whole share of
  // card_ui in the table, all of them waiting.
  CollectionScreenHooks& c = CollectionScreenHooks::get();
  t.push_back(fn("CollectionScreenHooks.initMemberSlot", "card_ui", kWaits, c.initMemberSlot));
  t.push_back(fn("CollectionScreenHooks.buildMemberSlot", "card_ui", kWaits, c.buildMemberSlot));
  t.push_back(fn("CollectionScreenHooks.silverPanelBuild", "purchase", kBuilt, c.silverPanelBuild));
  t.push_back(fn("CollectionScreenHooks.cashPanelBuild", "purchase", kBuilt, c.cashPanelBuild));
}

void addStageScreenHooks(std::vector<Slot>& t) {
  // Of the five purchase rows in this struct three are due and two, apPanelBuild and openPay,
  // wait. Page_Main::hooks has an apPanelBuild of its own, waiting too, which needs a separate
  // change of flag.
  StageScreenHooks& h = StageScreenHooks::get();
  t.push_back(fn("StageScreenHooks.apPanelBuild", "purchase", kWaits, h.apPanelBuild));
  t.push_back(fn("StageScreenHooks.silverPanelBuild", "purchase", kBuilt, h.silverPanelBuild));
  t.push_back(fn("StageScreenHooks.cashPanelBuild", "purchase", kBuilt, h.cashPanelBuild));
  t.push_back(fn("StageScreenHooks.panelEnd", "purchase", kBuilt, h.panelEnd));
  t.push_back(fn("StageScreenHooks.openPay", "purchase", kWaits, h.openPay));
  t.push_back(fn("StageScreenHooks.isEndEventStage", "lobby", kBuilt, h.isEndEventStage));
  t.push_back(fn("StageScreenHooks.bonusEvents", "lobby", kBuilt, h.bonusEvents));
  t.push_back(
      fn("StageScreenHooks.setShopFromEventStage", "shop", kWaits, h.setShopFromEventStage));
  t.push_back(fn("StageScreenHooks.equipMaterialImage", "equipment", kBuilt, h.equipMaterialImage));
  t.push_back(fn("AutoRepeatPopup::hooks.startInfiniteFirst", "modes", kWaits,
                 AutoRepeatPopup::hooks.startInfiniteFirst));
  // get() is called inside the argument, so what fn() keeps is a reference into the object that
  // get() returns. That works only while get() hands back a lasting object by reference; a
  // returned copy would be gone at the end of this statement.
  t.push_back(fn("LobbyShopHooks.getCardChoiceTicketModelList", "shop", kWaits,
                 LobbyShopHooks::get().getCardChoiceTicketModelList));
}

// What the home page asks of the subsystems built after it.
void addHomePageHooks(std::vector<Slot>& t) {
  // All fourteen rows wait, so with these flags nothing in this function can reach unfilled();
  // report() shows them either as waiting or, if a hook has been set already, as filled.
  Page_Main::Hooks& h = Page_Main::hooks;
  t.push_back(fn("Page_Main::hooks.gachaFree2", "shop", kWaits, h.gachaFree2));
  t.push_back(fn("Page_Main::hooks.gachaNextHero", "shop", kWaits, h.gachaNextHero));
  t.push_back(fn("Page_Main::hooks.heroMileageGet", "shop", kWaits, h.heroMileageGet));
  t.push_back(fn("Page_Main::hooks.clearCurGachaModel", "shop", kWaits, h.clearCurGachaModel));
  t.push_back(
      fn("Page_Main::hooks.setEquipFromCardInfo", "equipment", kWaits, h.setEquipFromCardInfo));
  t.push_back(fn("Page_Main::hooks.reqGuildPreload", "social", kWaits, h.reqGuildPreload));
  t.push_back(fn("Page_Main::hooks.cardGetNews", "social", kWaits, h.cardGetNews));
  t.push_back(fn("Page_Main::hooks.requestWarRankOpen", "social", kWaits, h.requestWarRankOpen));
  t.push_back(fn("Page_Main::hooks.bufMainBuild", "growth", kWaits, h.bufMainBuild));
  t.push_back(fn("Page_Main::hooks.bufMainClear", "growth", kWaits, h.bufMainClear));
  t.push_back(fn("Page_Main::hooks.apPanelBuild", "purchase", kWaits, h.apPanelBuild));
  t.push_back(fn("Page_Main::hooks.apPanelEnd", "purchase", kWaits, h.apPanelEnd));
  // "lobby-present" is a label of its own, apart from "lobby". The owner text is just carried into
  // the report, so sorting or searching by owner treats the two as different.
  t.push_back(fn("Page_Main::hooks.presentSlotClear", "lobby-present", kWaits, h.presentSlotClear));
  t.push_back(fn("Page_Main::hooks.presentSlotBuild", "lobby-present", kWaits, h.presentSlotBuild));
}

void addGrowthHooks(std::vector<Slot>& t) {
  t.push_back(fn("LordData::hooks.oppoPlayerLordList", "battle", kBuilt,
                 LordData::hooks.oppoPlayerLordList));
  t.push_back(
      fn("ResearchData::hooks.setPlayerGacha", "shop", kWaits, ResearchData::hooks.setPlayerGacha));
  t.push_back(
      fn("ResearchData::hooks.setFunevent", "lobby", kBuilt, ResearchData::hooks.setFunevent));
  t.push_back(fn("RelationData::hooks.addScript", "story", kBuilt, RelationData::hooks.addScript));
}

// What the battle asks of subsystems built after it.
void addPurchaseHooks(std::vector<Slot>& t) {
  // Here the slot is itself a static std::function of ConstMsg, not a member of a hooks struct.
  // fn() takes it alike, as it needs only a std::function that outlives the table.
  t.push_back(fn("ConstMsg::findTierPrice", "purchase", kBuilt, ConstMsg::findTierPrice));
  PurchaseHooks& p = PurchaseHooks::get();
  t.push_back(fn("PurchaseHooks.setPlayerWar", "social", kWaits, p.setPlayerWar));
  t.push_back(fn("PurchaseHooks.setFunevent", "lobby", kBuilt, p.setFunevent));
}

void addBattleHooks(std::vector<Slot>& t) {
  // The rows that wait are those owed by modes, social, shop and tools, and one row of purchase,
  // vipDeployPenalty. Those owed by lobby, story, equipment, campaign and battle are due. The two
  // kinds are interleaved, so read the flag on the row itself and not that of its neighbours.
  BattleHooks& b = BattleHooks::get();
  t.push_back(fn("BattleHooks.towerEnhanceRate", "modes", kWaits, b.towerEnhanceRate));
  t.push_back(fn("BattleHooks.towerSeqNum", "modes", kWaits, b.towerSeqNum));
  t.push_back(fn("BattleHooks.towerFloor", "modes", kWaits, b.towerFloor));
  t.push_back(fn("BattleHooks.metTowerBossScript", "modes", kWaits, b.metTowerBossScript));
  t.push_back(fn("BattleHooks.setPlayerTower", "modes", kWaits, b.setPlayerTower));
  t.push_back(fn("BattleHooks.setPlayerTowerBossOne", "modes", kWaits, b.setPlayerTowerBossOne));
  t.push_back(fn("BattleHooks.towerOnUpdate", "modes", kWaits, b.towerOnUpdate));
  t.push_back(fn("BattleHooks.towerProgress", "modes", kWaits, b.towerProgress));
  t.push_back(fn("BattleHooks.towerWinAnalytics", "modes", kWaits, b.towerWinAnalytics));
  t.push_back(fn("BattleHooks.towerPageUnlock", "modes", kWaits, b.towerPageUnlock));
  t.push_back(fn("BattleHooks.infiniteEnd", "modes", kWaits, b.infiniteEnd));
  t.push_back(fn("BattleHooks.infiniteGenScript", "modes", kWaits, b.infiniteGenScript));
  t.push_back(fn("BattleHooks.infiniteMonsterCardId", "modes", kWaits, b.infiniteMonsterCardId));
  t.push_back(fn("BattleHooks.infiniteBossModel", "modes", kWaits, b.infiniteBossModel));
  t.push_back(fn("BattleHooks.infiniteExitLose", "modes", kWaits, b.infiniteExitLose));
  t.push_back(fn("BattleHooks.infiniteGoNextFloor", "modes", kWaits, b.infiniteGoNextFloor));
  t.push_back(fn("BattleHooks.reqInfiniteStart", "modes", kWaits, b.reqInfiniteStart));
  t.push_back(fn("BattleHooks.initInfiniteRewardSlot", "modes", kWaits, b.initInfiniteRewardSlot));
  t.push_back(fn("BattleHooks.warHonor", "social", kWaits, b.warHonor));
  t.push_back(fn("BattleHooks.warStanding", "social", kWaits, b.warStanding));
  t.push_back(fn("BattleHooks.warPrevExp", "social", kWaits, b.warPrevExp));
  t.push_back(fn("BattleHooks.warNextExp", "social", kWaits, b.warNextExp));
  t.push_back(fn("BattleHooks.setPlayerWar", "social", kWaits, b.setPlayerWar));
  t.push_back(fn("BattleHooks.setPlayerWarStatList", "social", kWaits, b.setPlayerWarStatList));
  t.push_back(fn("BattleHooks.clearWarStatList", "social", kWaits, b.clearWarStatList));
  t.push_back(fn("BattleHooks.setOppoRankPlayerList", "social", kWaits, b.setOppoRankPlayerList));
  t.push_back(fn("BattleHooks.updateWarMain", "social", kWaits, b.updateWarMain));
  t.push_back(fn("BattleHooks.setGuild", "social", kWaits, b.setGuild));
  t.push_back(fn("BattleHooks.setPlayerGuild", "social", kWaits, b.setPlayerGuild));
  t.push_back(fn("BattleHooks.battlePageUnlock", "social", kWaits, b.battlePageUnlock));
  t.push_back(fn("BattleHooks.setFunevent", "lobby", kBuilt, b.setFunevent));
  t.push_back(fn("BattleHooks.setFunevent2", "lobby", kBuilt, b.setFunevent2));
  t.push_back(fn("BattleHooks.setPlayerTutorialList", "story", kBuilt, b.setPlayerTutorialList));
  t.push_back(fn("BattleHooks.isEventActive", "lobby", kBuilt, b.isEventActive));
  t.push_back(fn("BattleHooks.isEndEventStage", "lobby", kBuilt, b.isEndEventStage));
  t.push_back(fn("BattleHooks.dungeonExpList", "lobby", kBuilt, b.dungeonExpList));
  t.push_back(fn("BattleHooks.dungeonPointList", "lobby", kBuilt, b.dungeonPointList));
  t.push_back(fn("BattleHooks.readyTutorial", "story", kBuilt, b.readyTutorial));
  t.push_back(fn("BattleHooks.vipDeployPenalty", "purchase", kWaits, b.vipDeployPenalty));
  t.push_back(fn("BattleHooks.playerEquip", "equipment", kBuilt, b.playerEquip));
  t.push_back(fn("BattleHooks.stagePageUnlock", "campaign", kBuilt, b.stagePageUnlock));
  // The next five hooks are filled by battle for its own struct. An empty one means that battle
  // did not set its own hook, not that another part is late.
  t.push_back(fn("BattleHooks.castSkillCard", "battle", kBuilt, b.castSkillCard));
  t.push_back(fn("BattleHooks.checkAllTrait", "battle", kBuilt, b.checkAllTrait));
  t.push_back(fn("BattleHooks.castCombinationSkill", "battle", kBuilt, b.castCombinationSkill));
  t.push_back(fn("BattleHooks.playBuffEffect", "battle", kBuilt, b.playBuffEffect));
  t.push_back(fn("BattleHooks.playAttackParticle", "battle", kBuilt, b.playAttackParticle));
  t.push_back(fn("BattleHooks.toolAttackLog", "tools", kWaits, b.toolAttackLog));
  t.push_back(fn("BattleHooks.toolTraitLog", "tools", kWaits, b.toolTraitLog));
  t.push_back(fn("BattleHooks.castleArrow", "battle", kBuilt, b.castleArrow));
  t.push_back(fn("BattleHooks.setPlayerGacha", "shop", kWaits, b.setPlayerGacha));
  t.push_back(fn("BattleHooks.towerBossCardId", "modes", kWaits, b.towerBossCardId));
  t.push_back(fn("BattleHooks.pvpMedalEventEnds", "lobby", kBuilt, b.pvpMedalEventEnds));
  t.push_back(fn("BattleHooks.doInfiniteExit", "modes", kWaits, b.doInfiniteExit));
  t.push_back(
      fn("BattleHooks.combinationBuffDictClear", "battle", kBuilt, b.combinationBuffDictClear));
}

// The result screen and the wave texts of the battle interface.
void addBattleUiHooks(std::vector<Slot>& t) {
  // All rows of this struct are owed by battle_ui and are due, so one forgotten assignment is
  // enough to bring its name into unfilled(). A hook added to the struct needs a row here too;
  // nothing compares the struct's members with the table, so an unlisted one goes unnoticed.
  BattleUiHooks& u = BattleUiHooks::get();
  t.push_back(fn("BattleUiHooks.initGameOver", "battle_ui", kBuilt, u.initGameOver));
  t.push_back(fn("BattleUiHooks.showBossCutScene", "battle_ui", kBuilt, u.showBossCutScene));
  t.push_back(fn("BattleUiHooks.cameraToEnemyBase", "battle_ui", kBuilt, u.cameraToEnemyBase));
  t.push_back(fn("BattleUiHooks.isCardLocked", "battle_ui", kBuilt, u.isCardLocked));
  t.push_back(fn("BattleUiHooks.fadePlayedCard", "battle_ui", kBuilt, u.fadePlayedCard));
  t.push_back(fn("BattleUiHooks.refreshCardCooltime", "battle_ui", kBuilt, u.refreshCardCooltime));
  t.push_back(fn("BattleUiHooks.fillHand", "battle_ui", kBuilt, u.fillHand));
  t.push_back(fn("BattleUiHooks.tutorialForbidsCard", "battle_ui", kBuilt, u.tutorialForbidsCard));
  t.push_back(fn("BattleUiHooks.tutorialCardUsed", "battle_ui", kBuilt, u.tutorialCardUsed));
  t.push_back(fn("BattleUiHooks.setCardRewards", "battle_ui", kBuilt, u.setCardRewards));
  t.push_back(fn("BattleUiHooks.setReward", "battle_ui", kBuilt, u.setReward));
  t.push_back(fn("BattleUiHooks.setWarReward", "battle_ui", kBuilt, u.setWarReward));
  t.push_back(fn("BattleUiHooks.setTowerReward", "battle_ui", kBuilt, u.setTowerReward));
  t.push_back(fn("BattleUiHooks.showGameOver", "battle_ui", kBuilt, u.showGameOver));
  t.push_back(fn("BattleUiHooks.setStageText", "battle_ui", kBuilt, u.setStageText));
  t.push_back(fn("BattleUiHooks.showSubmissionText", "battle_ui", kBuilt, u.showSubmissionText));
  t.push_back(fn("BattleUiHooks.setTextWave", "battle_ui", kBuilt, u.setTextWave));
  t.push_back(fn("BattleUiHooks.maxCameraX", "battle_ui", kBuilt, u.maxCameraX));
  t.push_back(fn("BattleUiHooks.updateCastleHp", "battle_ui", kBuilt, u.updateCastleHp));
  t.push_back(fn("BattleUiHooks.updatePvpHp", "battle_ui", kBuilt, u.updatePvpHp));
  t.push_back(fn("BattleUiHooks.cameraShake", "battle_ui", kBuilt, u.cameraShake));
  t.push_back(fn("BattleUiHooks.castleAttackReady", "battle_ui", kBuilt, u.castleAttackReady));
  t.push_back(fn("BattleUiHooks.prepareInterface", "battle_ui", kBuilt, u.prepareInterface));
  t.push_back(fn("BattleUiHooks.initBars", "battle_ui", kBuilt, u.initBars));
  t.push_back(fn("BattleUiHooks.initTowerEnemySlots", "battle_ui", kBuilt, u.initTowerEnemySlots));
  t.push_back(fn("BattleUiHooks.updateEnemyCount", "battle_ui", kBuilt, u.updateEnemyCount));
  t.push_back(fn("BattleUiHooks.setTextUnitCount", "battle_ui", kBuilt, u.setTextUnitCount));
  t.push_back(fn("BattleUiHooks.refreshUpgradeTexts", "battle_ui", kBuilt, u.refreshUpgradeTexts));
  t.push_back(fn("BattleUiHooks.updateTime", "battle_ui", kBuilt, u.updateTime));
  t.push_back(fn("BattleUiHooks.updateMoney", "battle_ui", kBuilt, u.updateMoney));
  t.push_back(fn("BattleUiHooks.checkCastleButtons", "battle_ui", kBuilt, u.checkCastleButtons));
  t.push_back(fn("BattleUiHooks.keyBoost", "battle_ui", kBuilt, u.keyBoost));
  t.push_back(fn("BattleUiHooks.showUnitCutScene", "battle_ui", kBuilt, u.showUnitCutScene));
  t.push_back(fn("BattleUiHooks.startCameraMove", "battle_ui", kBuilt, u.startCameraMove));
  t.push_back(fn("BattleUiHooks.cameraToBase", "battle_ui", kBuilt, u.cameraToBase));
  t.push_back(
      fn("BattleUiHooks.autoCameraZoomOutMid", "battle_ui", kBuilt, u.autoCameraZoomOutMid));
  t.push_back(fn("BattleUiHooks.isCameraLocked", "battle_ui", kBuilt, u.isCameraLocked));
  t.push_back(fn("BattleUiHooks.initNumObject", "battle_ui", kBuilt, u.initNumObject));
  t.push_back(fn("BattleUiHooks.replayUpgradeEffect", "battle_ui", kBuilt, u.replayUpgradeEffect));
  t.push_back(
      fn("BattleUiHooks.showCastleUpgradeMax", "battle_ui", kBuilt, u.showCastleUpgradeMax));
  t.push_back(
      fn("BattleUiHooks.isCastleUpgradeMaxShown", "battle_ui", kBuilt, u.isCastleUpgradeMaxShown));
  t.push_back(fn("BattleUiHooks.shakeUpgradeButton", "battle_ui", kBuilt, u.shakeUpgradeButton));
  t.push_back(fn("BattleUiHooks.prepareBackground", "battle_ui", kBuilt, u.prepareBackground));
  t.push_back(fn("BattleUiHooks.cameraLimits", "battle_ui", kBuilt, u.cameraLimits));
  t.push_back(fn("BattleUiHooks.getBgColor", "battle_ui", kBuilt, u.getBgColor));
  t.push_back(fn("BattleUiHooks.bgAdjust", "battle_ui", kBuilt, u.bgAdjust));
  t.push_back(fn("BattleUiHooks.coverShow", "battle_ui", kBuilt, u.coverShow));
  t.push_back(fn("BattleUiHooks.coverHide", "battle_ui", kBuilt, u.coverHide));
  t.push_back(fn("BattleUiHooks.tutorialUpgrade", "battle_ui", kBuilt, u.tutorialUpgrade));
  t.push_back(fn("BattleUiHooks.initTutorial", "battle_ui", kBuilt, u.initTutorial));
  t.push_back(fn("BattleUiHooks.updateTutorial", "battle_ui", kBuilt, u.updateTutorial));
  t.push_back(fn("BattleUiHooks.tutorialArrowRain", "battle_ui", kBuilt, u.tutorialArrowRain));
  t.push_back(fn("BattleUiHooks.showDefenceStart", "battle_ui", kBuilt, u.showDefenceStart));
  t.push_back(fn("BattleUiHooks.clearUI", "battle_ui", kBuilt, u.clearUI));
  t.push_back(
      fn("BattleUiHooks.castleAttackDisabled", "battle_ui", kBuilt, u.castleAttackDisabled));
  t.push_back(
      fn("BattleUiHooks.castleUpgradeDisabled", "battle_ui", kBuilt, u.castleUpgradeDisabled));
  t.push_back(
      fn("BattleUiHooks.hideCastleAttackEffect", "battle_ui", kBuilt, u.hideCastleAttackEffect));
  t.push_back(fn("BattleUiHooks.registerCard", "battle_ui", kBuilt, u.registerCard));
  t.push_back(fn("BattleUiHooks.initCard", "battle_ui", kBuilt, u.initCard));
  t.push_back(fn("BattleUiHooks.initPause", "battle_ui", kBuilt, u.initPause));
  t.push_back(fn("BattleUiHooks.togglePause", "battle_ui", kBuilt, u.togglePause));
  t.push_back(fn("BattleUiHooks.duplicateCardRewardAmount", "battle_ui", kBuilt,
                 u.duplicateCardRewardAmount));
  t.push_back(fn("BattleUiHooks.buildCombinationBuffList", "battle_ui", kBuilt,
                 u.buildCombinationBuffList));
  // Three of the five rows are owed by battle, the others by battle_ui and equipment.
  // buildCombinationBuffList is also a member of BattleUiHooks, and both are due from battle_ui,
  // so filling the one listed above leaves this one empty.
  BattleScreenHooks& b = BattleScreenHooks::get();
  t.push_back(fn("BattleScreenHooks.castSkill", "battle", kBuilt, b.castSkill));
  t.push_back(fn("BattleScreenHooks.tutoFadeOut", "battle", kBuilt, b.tutoFadeOut));
  t.push_back(fn("BattleScreenHooks.showCastleRange", "battle", kBuilt, b.showCastleRange));
  t.push_back(fn("BattleScreenHooks.buildCombinationBuffList", "battle_ui", kBuilt,
                 b.buildCombinationBuffList));
  t.push_back(
      fn("BattleScreenHooks.equipMaterialImage", "equipment", kBuilt, b.equipMaterialImage));
  // field is owed by battle_ui and the three rows below it by battle, so this struct is complete
  // only after both have set their hooks. As hooks is a static member of DCameraControl, no camera
  // object needs to exist when the table is built or read.
  DCameraControl::Hooks& c = DCameraControl::hooks;
  t.push_back(fn("DCameraControl::hooks.field", "battle_ui", kBuilt, c.field));
  t.push_back(fn("DCameraControl::hooks.adjustCamera", "battle", kBuilt, c.adjustCamera));
  t.push_back(
      fn("DCameraControl::hooks.calibrateCameraSize", "battle", kBuilt, c.calibrateCameraSize));
  t.push_back(
      fn("DCameraControl::hooks.playerCastlePosition", "battle", kBuilt, c.playerCastlePosition));
}

// These slots are not reached as std::function members, so the rows ask GameServer by element name
// instead of using fn(). Each pass of the loop makes one row out of one line of kUserDataTakers,
// keeping the array's order.
void addUserDataTakers(std::vector<Slot>& t) {
  for (const Taken& k : kUserDataTakers) {
    // Turned into a std::string for two uses: joining it into the row's name, since a literal and
    // a string_view cannot be joined with +, and giving the closure a copy of its own. The closure
    // must hold it by value, because this local ends with each pass of the loop.
    std::string element(k.element);
    // For { "card_list", "cards", kBuilt } this gives the name
    // GameServer::setUserDataTaker("card_list"), the owner cards and ownerBuilt true; the check
    // then returns GameServer::hasUserDataTaker("card_list"). The owner is converted by hand, as a
    // string_view does not turn into a std::string implicitly.
    t.push_back({ "GameServer::setUserDataTaker(\"" + element + "\")", std::string(k.owner),
                  k.built, [element] { return GameServer::hasUserDataTaker(element); } });
  }
}

// The master-data table setters, by key and list.
struct Set {
  // First half of the lookup. It repeats, as in the four "card" rows, so it does not identify a
  // row by itself.
  std::string_view key;
  // Second half of the lookup. Both halves go to hasSetter() as written here, so they have to be
  // spelt as the setter was added.
  std::string_view list;
  // Who adds the setter. It is given per list, since lists under one key can have different
  // owners: "tip" holds "tipModel_list" from shell and "levelRewardModel_list" from purchase.
  std::string_view owner;
  bool built;
};
// Rows with the same key stand together, but no check depends on that; the order just carries over
// to the output. "gacha" needs care when the shop lands: five of its lists wait for shop, but the
// sixth, "packageModel_list", waits for lobby, so the whole block must not be switched at once.
constexpr Set kTableSetters[] = {
  { "player", "playerLevelNum_list", "protocol", kBuilt },
  { "card", "cardModel_list", "cards", kBuilt },
  { "card", "cardLevel_list", "cards", kBuilt },
  { "card", "gradeModel_list", "cards", kBuilt },
  { "card", "tutorialCardModel_list", "cards", kBuilt },
  { "gacha", "gachaModel_list", "shop", kWaits },
  { "gacha", "gachaMileageModel_list", "shop", kWaits },
  { "gacha", "heroMileageModel_list", "shop", kWaits },
  { "gacha", "heroMileagePointModel_list", "shop", kWaits },
  { "gacha", "poolCardModel_list", "shop", kWaits },
  { "gacha", "packageModel_list", "lobby", kWaits },
  { "section", "sectionModel_list", "campaign", kBuilt },
  { "stage", "stageModel_list", "campaign", kBuilt },
  { "story", "storyModel_list", "campaign", kBuilt },
  { "puzzle", "puzzleModel_list", "cards", kBuilt },
  { "research", "researchModel_list", "growth", kBuilt },
  { "army", "armyModel_list", "cards", kBuilt },
  { "army", "armyGradeModel_list", "cards", kBuilt },
  { "skill", "skillModel_list", "cards", kBuilt },
  { "skill", "skillCondModel_list", "cards", kBuilt },
  { "collection", "collectionModel_list", "cards", kBuilt },
  { "guild", "guildModel_list", "social", kWaits },
  { "buf", "bufModel_list", "growth", kBuilt },
  { "defenceBase", "defenceBaseModel_list", "battle", kBuilt },
  { "script", "scriptModel_list", "growth", kBuilt },
  { "script", "episodeModel_list", "growth", kBuilt },
  { "script", "funeventCharModel_list", "growth", kBuilt },
  { "gift", "giftModel_list", "growth", kBuilt },
  { "gift", "giftGroupModel_list", "growth", kBuilt },
  { "relation", "relationModel_list", "growth", kBuilt },
  { "relation", "relationLevelNumModelNew_list", "growth", kBuilt },
  { "war", "war_grade_list", "social", kWaits },
  { "war", "war_reward_list", "social", kWaits },
  { "weight", "weightModel_list", "cards", kBuilt },
  { "map", "mapModel_list", "campaign", kBuilt },
  { "trait", "traitModel_list", "cards", kBuilt },
  { "trait", "traitMainModel_list", "cards", kBuilt },
  { "trait", "traitEnhanceModel_list", "cards", kBuilt },
  { "tower", "towerModel_list", "modes", kWaits },
  { "tower", "towerNpcModel_list", "modes", kWaits },
  { "tower", "towerInfoModel_list", "modes", kWaits },
  { "tower", "tower_boss_list", "modes", kWaits },
  { "tower", "towerEnhanceNum_list", "modes", kWaits },
  { "newSearch", "newSearchModel_list", "modes", kWaits },
  { "newSearch", "searchNewRewardArmyModel_list", "modes", kWaits },
  { "newSearch", "searchNewRewardMapModel_list", "modes", kWaits },
  { "notice", "noticeModel_list", "shell", kBuilt },
  { "quest2", "quest2Model_list", "campaign", kBuilt },
  { "quest2", "scriptQuestModel_list", "campaign", kBuilt },
  { "quest2", "achievementModel_list", "campaign", kBuilt },
  { "shop", "shopCostModel_list", "shop", kWaits },
  { "synthesis", "synthesisModel_list", "synthesis", kWaits },
  { "tip", "tipModel_list", "shell", kBuilt },
  { "tip", "levelRewardModel_list", "purchase", kBuilt },
  { "infinite", "infiniteInfoModel_list", "modes", kWaits },
  { "infinite", "infiniteBufModel_list", "modes", kWaits },
  { "infinite", "infiniteRewardModel_list", "modes", kWaits },
  { "infinite", "infinitePointRewardModel_list", "modes", kWaits },
  { "infinite", "infiniteBufGroupModel_list", "modes", kWaits },
  { "infinite", "infiniteGenScriptModel_list", "modes", kWaits },
  { "infinite", "infiniteMonsterModel_list", "modes", kWaits },
  { "infinite", "infiniteBufCharModel_list", "modes", kWaits },
  { "infinite", "infiniteBossModel_list", "modes", kWaits },
  { "equip", "equipModel_list", "equipment", kBuilt },
  { "equip", "enhanceModel_list", "equipment", kBuilt },
  { "equip", "equipMaterialModel_list", "equipment", kBuilt },
  { "equip", "smithModel_list", "equipment", kBuilt },
  { "equip", "smithLevelModel_list", "equipment", kBuilt },
  { "equip", "produceSlotCost_list", "equipment", kBuilt },
  { "equip", "equipRandomTable_list", "equipment", kBuilt },
  { "equip", "equipGradeNum_list", "equipment", kBuilt },
  { "vip", "vipModel_list", "purchase", kWaits },
  { "present", "presentModel_list", "lobby", kBuilt },
  { "costume", "costumeModel_list", "shop", kWaits },
  { "costume", "costumeShopModel_list", "shop", kWaits },
  { "funevent2", "funevent2RewardModel_list", "lobby", kBuilt },
  { "combination", "combinationModel_list", "cards", kBuilt },
  { "lord", "lordMainModel_list", "growth", kBuilt },
  { "lord", "lordLevelModel_list", "growth", kBuilt },
  { "iap", "iapMoney_list", "purchase", kBuilt },
};

// Works like addUserDataTakers(), but the question needs two texts, a key and a list. It asks only
// whether a setter is present, so a filled row says nothing about whether the list itself has been
// loaded.
void addTableSetters(std::vector<Slot>& t) {
  for (const Set& s : kTableSetters) {
    std::string key(s.key), list(s.list);
    // The row { "iap", "iapMoney_list", "purchase", kBuilt } becomes
    // TableDispatch::addSetter("iap", "iapMoney_list"), with the quotes and comma put in, so the
    // name reads like the call that fills the slot. The closure captures both strings by value,
    // since they end with this pass.
    t.push_back({ "TableDispatch::addSetter(\"" + key + "\", \"" + list + "\")",
                  std::string(s.owner), s.built,
                  [key, list] { return TableDispatch::hasSetter(key, list); } });
  }
}

// An add function not called here leaves its rows out without any message. Rows may be relocated
// as the vector grows, which does not disturb them: the closures refer to hook objects outside the
// vector or own their strings. Building only stores names, flags and closures; no slot is tested
// yet.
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

// Hands out the one shared table by const reference. Callers see a slot's current state by calling
// its filled(), as the table itself stores no results.
const std::vector<SlotAudit::Slot>& SlotAudit::slots() {
  // A local static is built once, at the first call, even if two threads arrive together. The set
  // of rows is fixed from then on, but the closures look at live hooks, so a slot filled after the
  // first call is still seen. That guarantee covers the building alone, not a hook being assigned
  // on one thread while another checks it.
  static const std::vector<Slot> table = buildTable();
  return table;
}

// Returns pointers to rows in the static table, so they stay valid after the returned vector is
// gone and must not be deleted. The order is that of the table. An empty result means that every
// row marked kBuilt is filled; it says nothing about the waiting rows.
std::vector<const SlotAudit::Slot*> SlotAudit::unfilled() {
  std::vector<const Slot*> out;
  // ownerBuilt is tested first, so the closure of a waiting row is not run. Worked through: built
  // and empty is listed; built and filled is not; waiting is not, whatever its slot holds.
  for (const Slot& s : slots())
    if (s.ownerBuilt && !s.filled()) out.push_back(&s);
  return out;
}

// Writes one line for each row, including those that are in order, so the text is a full inventory
// and unfilled() the short list. The lines keep the table's order each time, which lets two
// reports from one run be compared line by line.
std::string SlotAudit::report() {
  std::ostringstream out;
  for (const Slot& s : slots()) {
    // filled() comes first, so a slot that has been set prints "filled" even when its row still
    // says kWaits, a hint that the flag is out of date. Only an empty slot goes on to ownerBuilt:
    // StartupHooks.shopTimer, empty with kWaits, prints "waits for its owner";
    // StartupHooks.commInit, if empty, prints "EMPTY".
    const char* state = s.filled() ? "filled" : s.ownerBuilt ? "EMPTY" : "waits for its owner";
    // Tabs part the three columns because names can hold spaces, commas and quotes, as in
    // TableDispatch::addSetter("card", "cardModel_list"). A reader of the report should split on
    // tabs.
    out << s.name << '\t' << s.owner << '\t' << state << '\n';
  }
  return out.str();
}
