/*
 * Works out which pages, popups and scenes a player can get to, and which have no way in. Two
 * sources feed one graph: the bound calls of buttons in loaded scenes and row templates, matched
 * through the openers table, and the roads entered by hand in the code table. listing() normalises
 * the names, searches from the empty start key and gives each registered key a state, with the
 * help of the exception tables. missing(), staleNoOpener() and report() are views of that result,
 * while tableProblems() checks the tables against the loaded scenes.
 */
#include "shell/NavigationAudit.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/requests/DefenceLogic.h"
#include "campaign/Page_EventStage.h"
#include "campaign/Page_Stage.h"
#include "campaign/QuestGoTo.h"
#include "campaign/QuestLogic2.h"
#include "card_ui/Page_Troop.h"
#include "card_ui/TroopDeployItem.h"
#include "card_ui/TroopDeploySlot.h"
#include "card_ui/TroopInfoSlot.h"
#include "cards/CardLogic.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTest.h"
#include "equipment/AttachmentPopup.h"
#include "equipment/EquipLevelupPopups.h"
#include "equipment/EquipSlot.h"
#include "equipment/SynEquipPopup.h"
#include "growth/lord/LordPopups.h"
#include "growth/relation/Page_Relation_New.h"
#include "lobby/AttendanceLogic.h"
#include "lobby/AttendancePopup.h"
#include "lobby/MailLogic.h"
#include "lobby/Page_Main.h"
#include "lobby/PostPopup.h"
#include "lobby/PresentSlot.h"
#include "purchase/IapLogic.h"
#include "purchase/PayPopupNew.h"
#include "shell/GameMain.h"
#include "shell/GameView.h"
#include "shell/OptionPopup.h"
#include "shell/Page.h"
#include "shell/Popup.h"
#include "shop/ShopPopups.h"
#include "social/Page_Battle.h"
#include "social/WarLogic.h"
#include "social/WarRewardPopup.h"
#include "synthesis/NewSynthesisPage.h"

namespace {

using Way = NavigationAudit::Way;
using Road = NavigationAudit::Road;
using State = NavigationAudit::State;

// Names an opening function and, by taking its address, makes the build
// fail when it is renamed or gone.
#define OPENER(f) (static_cast<void>(&f), std::string(#f))

// A method a button's bound call may name, and what the call opens.
struct Opener {
  std::string_view component;
  std::string_view method;
  // The keys it opens; "*" stands for the call's text argument.
  std::vector<std::string> opens;
  // What stands between the tap and the opening (an answer, a choice).
  std::string_view then;
};

// Built on first use and kept. A bound call with no row here adds no road and raises no problem,
// so a button that opens something new needs a row, or its screen may come out as missing. Several
// keys in one row become separate roads: CharMain's onClickInfo yields one to "CardInfo" and one
// to "artifice_info".
const std::vector<Opener>& openers() {
  static const std::vector<Opener> table {
    // The home page: its menu opens the page its button names.
    { "Page_Main", "clickMenu", { "page:*" }, "" },
    { "Page_Main", "clickOption", { "option" }, "" },
    { "Page_Main", "onViewBattle", { "page:battleroad" }, "" },
    { "Page_Main", "clickPost", { "post_main" }, "the answer to mail/MailList" },
    { "Page_Main", "clickPackage", { "package" }, "the buy records' answer" },
    { "Page_Main", "clickMainQuest", { "main_quest" }, "" },
    { "Page_Main", "clickDailyQuest", { "daily_quest" }, "" },
    { "Page_Main", "clickWeeklyQuest", { "weekly_quest" }, "the answer to quest2/Quest2List" },
    { "Page_Main", "clickQuest", { "quest_main" }, "" },
    { "Page_Main", "clickAchievement", { "achievement" }, "" },
    { "Page_Main", "clickPackagePopup", { "pay_package" }, "" },
    { "Page_Main", "clickPackageNew", { "pay_package" }, "" },
    { "Page_Main", "clickApPremium", { "pay_package" }, "" },
    { "Page_Main", "clickPremiumNew", { "pay_package" }, "" },
    { "Page_Main", "clickMainBanner", { "main_banner" }, "" },
    { "Page_Main", "onClickAttendance", { "attendance" }, "the answer to player/doAttendance" },
    { "Page_Main",
      "onClickEventAttendance",
      { "event_attend" },
      "the answer to player/doAttendance" },
    { "Page_Main", "onClickBlackFriday", { "blackfriday" }, "" },
    { "Page_Main", "onClickFunevent", { "funevent" }, "" },
    { "Page_Main", "onClickFunevent2", { "funevent2" }, "" },
    { "Page_Main", "onClickFunevent3", { "funevent3" }, "" },
    { "Page_Main", "onClickNotice", { "notice" }, "" },
    { "Page_Main", "onClickEventBtn", { "event" }, "" },
    { "Page_Main", "onClickTutorial", { "tutorial" }, "" },
    { "Page_Main", "onClickTutorialBtn", { "new_tuto" }, "the character's slide-out" },
    { "Page_Main", "openEtc", { "resource" }, "" },
    // The currency read-outs of every page.
    { "CashPanel", "clickCash", { "pay_new" }, "" },
    // The stage pages.
    { "Page_Stage", "onClickAutoRepeat", { "autorepeat" }, "" },
    { "Page_Stage", "onClickCard", { "card_troop" }, "" },
    { "Page_Stage", "onClickEventStage", { "event_stage" }, "" },
    { "Page_Stage", "onClickAttack", { "scDefence" }, "the answer to the battle's start" },
    { "Page_Stage", "onClickAttackByInstant", { "useinstant" }, "the instant clear's answer" },
    { "Page_Stage", "onClickAttackByInstant5", { "useinstant" }, "the instant clear's answer" },
    { "Page_EventStage", "onClickScenario", { "event_scenario" }, "" },
    { "Page_EventStage", "onClickEventQuest", { "event_defence_quest" }, "" },
    { "Page_EventStage", "onClickShop", { "shop" }, "" },
    { "Page_EventStage", "onClickDeploy", { "card_troop" }, "" },
    { "Page_EventStage", "onClickBack", { "stage" }, "" },
    { "Page_EventStage", "onClickRewardInfo", { "item_info" }, "" },
    { "Page_EventStage", "onClickDefence", { "scDefence" }, "the answer to the battle's start" },
    { "EventStageSlot", "onClickDefence", { "scDefence" }, "the answer to the battle's start" },
    // The card screens.
    { "Page_Troop", "ClickInfoButton", { "armyTypeInfo" }, "" },
    { "Page_Troop", "ClickCombinationList", { "combination" }, "" },
    { "Page_Troop", "onClickReleaseOne", { "Release" }, "a tap on a placed card" },
    { "Page_Troop", "onClickReleaseAll", { "Decision" }, "" },
    { "CombinationListItem", "ClickButtonInfo", { "combination_info" }, "" },
    { "CharMain", "onClickAwake", { "awake" }, "" },
    { "CharMain", "onClickInfo", { "CardInfo", "artifice_info" }, "" },
    { "CharMain", "onClickLevel", { "CardInfo", "artifice_info" }, "" },
    { "Page_CardDeploy", "onClickInfo", { "card_info" }, "" },
    { "Page_CardInfo", "onClickDeployl", { "card_deploy" }, "" },
    { "CardCollectionListItem", "onClick", { "CardInfo", "artifice_info" }, "" },
    { "CardInfoPopup", "onClickAttach", { "attachment" }, "" },
    { "CardInfoPopup", "onClickEquipChange", { "attachment" }, "" },
    { "CardInfoPopup", "onClickEquipManage", { "equip" }, "" },
    { "CardInfoPopup", "onClickSynEquip", { "equipLevelup" }, "" },
    { "CardInfoPopup", "onClickUpgradeEquip", { "upgradeequip" }, "" },
    { "CardInfoPopup", "onClickEquipTraitInfo", { "equip_trait_info" }, "" },
    { "CardInfoPopup", "OnGradeUp", { "grade_up" }, "" },
    { "CardSkillInfo", "onClickSellSkill", { "sellskill" }, "" },
    { "GradeUpPopup", "ClickGradeUp", { "Decision" }, "" },
    // The forge.
    { "Page_Equip", "onClickSmithLevelup", { "smithlevelup" }, "" },
    { "ProduceSlot", "onClickProduce", { "equipproduce" }, "" },
    { "ProduceSlot", "onClickComplete", { "Base" }, "" },
    { "Page_Equip_decompoTab", "onClickSelectCondition", { "EquipSelectCondition" }, "" },
    { "Page_Equip_SynTab", "onClickSynEquip", { "equipLevelup" }, "" },
    { "Page_Equip_SynTab", "onClickUpgradeEquip", { "upgradeequip" }, "" },
    { "EnhancePopup", "onClickExchange", { "equip_change" }, "" },
    { "UpgradeEquipPopup", "onClickEquipTraitInfo", { "equip_trait_info" }, "" },
    { "EquipLevelupPopup", "onClickEquipTraitInfo", { "equip_trait_info" }, "" },
    { "EquipLevelupPopup", "onOK", { "syn_equip_result" }, "the level-up's answer" },
    { "SynEquipResultPopup", "onClickEquipTraitInfo", { "equip_trait_info" }, "" },
    { "EquipProducePopup", "onClickGoShop", { "shop" }, "" },
    { "SmithLevelupPopup", "onClickGoShop", { "shop" }, "" },
    { "WarningEquipLevelupPopup", "onClickShop", { "shop" }, "" },
    { "WarningEquipLevelupPopup", "onClickGacha", { "gacha" }, "" },
    { "WarningEquipLevelupPopup", "onClickForge", { "equip" }, "" },
    // The gacha and the shops.
    { "Page_Gacha_New", "onClickGacha", { "gacha_in" }, "the draw's answer" },
    { "Page_Gacha_New", "onClickDetail", { "gacha_detail" }, "" },
    { "Page_Gacha_New", "onClickRefundInfo", { "refund_info" }, "" },
    { "Page_GachaIn", "onClickBtnCashView", { "cash_view" }, "" },
    { "Page_Shop", "onClickOnDetail", { "gacha_detail" }, "" },
    { "Page_Shop", "onClickPay", { "boutique" }, "" },
    { "ShopListItem", "onClickBuy", { "shop_buy" }, "" },
    { "ShopBuyPopup", "onClickBuy", { "cardget" }, "the purchase's answer" },
    { "Funevent3Popup", "onClickGuide", { "gacha_detail" }, "" },
    { "Funevent3Popup", "onClickImgDailyReward", { "item_info" }, "" },
    { "Funevent3Popup", "onClickImgLastReward", { "item_info" }, "" },
    { "FuneventPopup", "onClickLastRewardInfo", { "funlastrewardinfo" }, "" },
    // The purchase popups.
    { "PayPopupNew", "onClickRefundInfo", { "refund_info" }, "" },
    { "PayPopupPackage", "onClickRefundInfo", { "refund_info" }, "" },
    { "EventPackPopup", "onClickRefundInfo", { "refund_info" }, "" },
    { "EventCardPackView", "onClickPay", { "eventpack" }, "" },
    { "MainBannerPopup", "onClickInfo", { "levelupPack_detail" }, "" },
    { "SSRPackView", "onClickInfo", { "levelupPack_detail" }, "" },
    { "LevelPackView", "onClickInfo", { "levelupPack_detail" }, "" },
    // The lobby's popups.
    { "PostListItem",
      "onClickReward",
      { "pieceselect", "card_choice_ticket", "package_item" },
      "" },
    { "OptionPopup", "onClickAgree", { "agree" }, "" },
    { "OptionPopup", "onClickAttendance", { "attendance" }, "the answer to player/doAttendance" },
    { "OptionPopup", "onClickGameExit", { "exit" }, "" },
    { "Page_Post", "onCLickBtnG", { "mail_write" }, "" },
    { "MailReadPopup", "writeMail", { "mail_write" }, "" },
    // The mode hub: each mode's button, past the tutorial and progress gates.
    { "Page_BattleRoad", "onClickTower", { "scTower" }, "" },
    { "Page_BattleRoad", "onClickSearch", { "scSearch" }, "" },
    { "Page_BattleRoad", "onClickInfinite", { "scInfinite" }, "" },
    { "Page_BattleRoad", "onClickBattleNew", { "scBattleRoom" }, "" },
    // The battle room.
    { "BattlePage", "onClickBattleStart", { "scDefence" }, "the war battle's start answer" },
    { "BattlePage", "onClickSearch", { "Decision" }, "" },
    { "BattlePage", "onClickBP", { "pay_new" }, "" },
    { "BattlePage", "onClickBattleReward", { "rank_war" }, "" },
    { "BattlePage", "onClickTop5", { "top5" }, "" },
    { "BattlePage", "onClickBattleLog", { "battle_log" }, "the answer to war/WarRecordList" },
    { "BattlePage", "onClickBattleRanking", { "ranking" }, "" },
    { "BattleUserInfoTop5", "onClickView", { "top5info" }, "" },
    { "BattleUserInfoTop5", "onClickChallenge", { "scDefence" }, "the war battle's start answer" },
    // The tower page and its floor rows.
    { "Page_Tower", "onClickTowerBoss", { "towerboss" }, "" },
    { "Page_Tower", "onClickRank", { "ranking" }, "" },
    { "Page_Tower", "onClickJoin", { "Decision" }, "at another difficulty than the run's" },
    { "Page_Tower", "onClickDis", { "Decision" }, "" },
    { "TowerSlot", "ClickTowerFirstReward", { "firstRewardTower" }, "the top floor's reward" },
    // The infinite scene's hub and floor popup; the equipment page's
    // material button.
    { "InfiPage",
      "onClickDungeon",
      { "enterinfinite" },
      "the material dungeon, or after the tutorial" },
    { "InfiPage", "onClickMaterial", { "iteminfinite" }, "" },
    { "Page_Equip", "onClickMaterial", { "iteminfinite" }, "" },
    { "EnterInfinitePopup", "onClick", { "item_info_infinite" }, "a floor's reward cell" },
    { "EnterInfinitePopup", "onClickAutoRepeat", { "autorepeat" }, "" },
    { "EnterInfinitePopup", "onClickRefreshBuf", { "Decision" }, "" },
    { "EnterInfinitePopup", "onClickInstant", { "use_inf_instant_select" }, "on a cleared floor" },
    { "UseInfInstantSelectPopup",
      "onClickAttackByInstant",
      { "use_inf_instant_result" },
      "the instant clear's answer, after its question" },
    { "UseInfInstantSelectPopup",
      "onClickAttackByInstant5",
      { "use_inf_instant_result" },
      "the instant clear's answer, after its question" },
    // The PvP season page.
    { "Page_Battle", "onClickLog", { "battle_log" }, "the answer to war/WarRecordList" },
    // The guild page, its rows and popups.
    { "Page_Guild", "onClickGuildMake", { "guild_make" }, "a player without a guild" },
    { "Page_Guild", "onClickGuildInfo", { "guild_info" }, "" },
    { "Page_Guild", "onClickGuildManage", { "guild_manage", "guild_auth" }, "by the grade" },
    { "Page_Guild", "onClickOpenBanq", { "banq" }, "" },
    { "GuildListItem", "onClickGuild", { "guild_info" }, "" },
    { "GuildMemberListItem", "onClickThis", { "guild_member" }, "" },
    { "GuildReqListItem", "onClickInfo", { "guild_member" }, "" },
    { "Page_Battle", "onClickRank", { "ranking" }, "" },
    // The home page's ranking button (refused before the first tutorial step).
    { "Page_Main", "onClickRank", { "ranking" }, "" },
    // The mix page's rows.
    { "MixMatSlot", "onClick", { "mix_select" }, "" },
    { "MixListItem", "onClickMix", { "mix_card", "mix_info" }, "" },
    { "MixListItem", "onClickMixScroll", { "mix_info" }, "" },
    // The lord page's slots and the home page's buff bar.
    { "SlotLord", "onClickBuffList", { "lord_buff" }, "" },
    { "SlotLord", "onClickCondCardList", { "lord_cond_card_list" }, "" },
    { "SlotLord", "onClickReset", { "lord_reset" }, "a lord above level 1" },
    { "BufMain", "onClickBuf", { "buf_info" }, "" },
    // The classic relation page and the card episodes.
    { "Page_Relation", "onClickEpisode", { "episode" }, "" },
    { "Page_Relation", "onClickStrip", { "strip" }, "from relation level 3" },
    { "GiftSlot", "onClickThis", { "item_info" }, "" },
    { "VigorPanel", "clickVigor", { "pay" }, "" },
    { "EpisodeSlot", "onClick", { "Decision" }, "" },
  };
  return table;
}

// List rows and tiles made from templates: their buttons' bound calls are
// read from the template, on the screen that shows them.
struct Hosted {
  std::string_view templateName;
  std::string_view host;
};
// sceneRoads() passes over a template that does not load, and tableProblems() names one that does
// not exist. The host becomes the origin of the template's roads, and several templates may share
// one.
constexpr Hosted kTemplates[] = {
  { "UI/ListItem/CharCard", "card" },
  { "UI/ListItem/MixSlot", "mix" },
  { "UI/ListItem/PostListItem", "post_main" },
  { "UI/ListItem/CardCollectionListItem", "collection" },
  { "UI/ListItem/ShopListItem", "shop" },
  { "UI/Slot/EpisodeSlot", "episode" },
  { "UI/ListItem/GuildListItem", "guild" },
  { "UI/ListItem/GuildMemberListItem", "guild" },
  { "UI/ListItem/GuildRequestListItem", "guild" },
  { "UI/Tower/TowerSlot", "scTower" },
};

// Screens not built yet: a road from them waits.
struct Unbuilt {
  std::string_view key;
  std::string_view what;
};
// Keys are compared with names already normalised by node(), so each must be written in that form.
// "relation" is also in kNoOpener: this table makes the screens behind it wait, while that one
// explains the page itself, since listing() does not let a screen wait for itself.
constexpr Unbuilt kUnbuilt[] = {
  { "relation",
    "the classic relation page (page \"relation\") has no road from the shipped "
    "screens" },
};

// Keys no screen opens, and why ("page:" or "popup:" before a key a page
// and a popup share).
struct NoOpener {
  // Keys take the form node() returns: prefixed only where a page and a popup share the key, as
  // with "page:synthesis". A bare shared key would never match, because node() adds the prefix
  // there.
  std::string_view key;
  std::string_view why;
};
// These rows are consulted only after the reachability tests, so a row cannot hide a screen that
// has a working road. Once such a road appears, staleNoOpener() returns the key, and its row is
// due for removal.
constexpr NoOpener kNoOpener[] = {
  { "relation",
    "no opener: the home page's relation menu loads the relation scene (scRelation); only the end "
    "of a card episode's story, opened from this page, comes back to it" },
  { "hero_mileage", "no opener: the home page keeps its hero mileage button hidden on every show" },
  { "main_banner2",
    "no opener: the scene answers the main banner with the starter pack popup; nothing opens the "
    "AP pass one" },
  { "post", "no opener: nothing opens the post page; the post box popup serves the mail" },
  { "mail_read", "no opener: nothing opens the mail reading popup" },
  { "mail_write", "no opener: only the post page and the mail reading popup open it" },
  { "gacha_list",
    "no opener: the older layout of the gacha page; the menu's gacha key opens the tab page" },
  { "page:synthesis",
    "no opener: nothing opens the older synthesis page; the quests' go buttons open the newer "
    "one" },
  { "new_card_show",
    "no opener: nothing opens the new card reveal; a mix reveals in its own popup" },
  { "synequip",
    "no opener: no screen opens the equipment feeding popup; its button is left to the layouts" },
  { "GrowthPotion", "no opener: only the equipment feeding popup opens it" },
  { "mileagereward", "no opener: no screen lists the mileage cells that open it" },
  { "vip", "no opener: no screen hosts the VIP button" },
  { "battle_start", "no opener: nothing opens the grade comparison popup of the battle room" },
  { "search_reward", "no opener: only the older expedition page opens it, which nothing opens" },
  { "search",
    "no opener: nothing opens the older expedition page; the mode hub leads to the expedition "
    "scene" },
  { "rank_reward",
    "no opener: only the previous-period answer of the infinite rankings opens it, when asked with "
    "its popup flag, and no screen asks so" },
  { "tower_clear_reward",
    "no opener: nothing opens the tower's clear reward popup; the won panel collects the reward" },
};

// Keys whose opening handler the home page has, with no button of the
// shipped scene calling it yet.
constexpr NoOpener kNoButtonYet[] = {
  { "achievement", "Page_Main::clickAchievement" },
  { "tutorial", "Page_Main::onClickTutorial" },
};

// A road of the code table, with what checks it against the loaded scenes.
struct CodeRoad {
  Road road;
  // A button the code binds: its path in the scene "scMain" (or the scene
  // named before a colon) must be there.
  std::string button;
};

// Roads entered by hand, among them answers, timers and battle ends, which leave no bound call to
// read. The way is only a label for the report; reached() treats all ways alike. No refusal is set
// on these roads, so whether one counts depends on its origin alone, even when tableProblems()
// finds its button gone.
std::vector<CodeRoad> buildCodeRoads() {
  auto road = [](std::string to, Way way, std::string from, std::string by,
                 std::string button = "") {
    return CodeRoad { Road { std::move(to), way, std::move(from), std::move(by) },
                      std::move(button) };
  };
  std::vector<CodeRoad> t;
  // The start: the title, then the main scene's first page.
  t.push_back(road("scLoading", Way::Start, "", "the client's start"));
  // An empty origin is the key reached() starts from. From there the chain runs over "scTitle" to
  // "main", and the home page's roads follow; without the road to "scTitle" the search would end
  // almost at once.
  t.push_back(road("scTitle", Way::Start, "", "the client's start"));
  // Buttons outside every page and popup have the scene's name as their origin, so this road is
  // what lets the roads leaving "scMain" count.
  t.push_back(road("scMain", Way::Start, "main", "the main scene's overlays over every page"));
  t.push_back(
      road("agree", Way::Start, "scTitle", "the title's sign-in before the terms are accepted"));
  t.push_back(road("main", Way::Start, "scTitle",
                   "the login's end: " + OPENER(GameMain::start) + " shows the home page"));
  t.push_back(road("create", Way::Start, "scTitle",
                   "the login's end for a player without a name: " + OPENER(GameMain::start)));
  t.push_back(road("scDialogue", Way::Start, "main", "a story step of the tutorial"));
  t.push_back(road("new_tuto", Way::Timer, "main",
                   "the new player's home page, once its character slid out"));
  // The origin is listed in kNoOpener, so the road adds nothing to the search while that holds.
  // "scGacha" is absent from places() and gets no entry of its own.
  t.push_back(road("scGacha", Way::Answer, "gacha_list", "the older gacha layout's draw answer"));
  // Popups and pages the code opens after answers.
  t.push_back(
      road("attendance", Way::Answer, "main",
           "the first login's attendance answer: " + OPENER(AttendanceLogic::doAttendance)));
  t.push_back(road("event_attend", Way::PopupButton, "attendance",
                   "the attendance popup's close: " + OPENER(AttendancePopup::onClose)));
  t.push_back(road("rewardget", Way::Answer, "daily_quest",
                   "a quest reward's answer: " + OPENER(QuestLogic2::procRewardManager)));
  t.push_back(road("rewardget", Way::Answer, "post_main",
                   "a mail's summon answer: " + OPENER(PostPopup::onSummonAfter)));
  t.push_back(
      road("reward", Way::Answer, "daily_quest",
           "a quest reward of two or more items: " + OPENER(QuestLogic2::procRewardManager)));
  t.push_back(road("card_get_in_defence", Way::Answer, "daily_quest",
                   "a quest reward that grants a card: " + OPENER(QuestLogic2::procRewardManager)));
  t.push_back(
      road("card_get_in_defence", Way::BattleEnd, "scDefence", "a won battle that grants a card"));
  t.push_back(road("present_card_get", Way::Answer, "main",
                   "a present's card claim: " + OPENER(PresentSlot::getCardCallback)));
  t.push_back(road("pieceselect", Way::CodeButton, "main",
                   "a present slot's claim button: " + OPENER(PresentSlot::onClickReward)));
  t.push_back(road("shop_level", Way::Answer, "shop_buy",
                   "a purchase that raises the shop level: " + OPENER(ShopBuyPopup::closeSe)));
  t.push_back(road("pay", Way::Answer, "stage",
                   "a battle start short of stamina: " + OPENER(DefenceLogic::showApBuyPopup)));
  t.push_back(
      road("playerIapRestrictCheck", Way::Answer, "pay_new",
           "the purchase check's answer \"popup\": " + OPENER(IapLogic::doCheckPlayerRestrict)));
  t.push_back(road("pay_package", Way::PopupButton, "pay_new",
                   "the dia shop's close towards the packages: " + OPENER(PayPopupNew::onClose)));
  t.push_back(road("syn_equip_result", Way::Answer, "synequip",
                   "the feeding's answer: " + OPENER(SynEquipPopup::Rebuild)));
  t.push_back(road("upgradeequip", Way::PopupButton, "equipLevelup",
                   "the level-up popup's close: " + OPENER(EquipLevelupPopup::callbackClose)));
  t.push_back(
      road("warningEquipLevelup", Way::PopupButton, "equipLevelup",
           "the level-up popup's OK over an equipped piece: " + OPENER(EquipLevelupPopup::onOK)));
  // A road that exists but does not count: its origin "synequip" is listed in kNoOpener, so
  // "GrowthPotion" needs a row there too. The road still appears under the popup's entry in the
  // report.
  t.push_back(
      road("GrowthPotion", Way::CodeButton, "synequip",
           "a fodder cell of the feeding list: " + OPENER(SynEquipPopup::callbackClickSlot)));
  // One reachable origin is enough for the search, so the notice popup is entered from "main"
  // alone although other screens can raise it.
  t.push_back(road("Base", Way::Answer, "main", "every notice, for one a refused menu key"));
  t.push_back(road("lord_reset_complete", Way::Answer, "lord_reset",
                   "the reset's answer: " + OPENER(LordResetPopup::completeReset)));
  t.push_back(
      road("event_scenario", Way::Timer, "event_stage", "the event stage page's first show"));
  // Buttons the code binds.
  t.push_back(road("coupon", Way::CodeButton, "option",
                   "the coupon button: " + OPENER(OptionPopup::onClickCoupon),
                   "캔버스/popup/option/btnCoupon"));
  t.push_back(road("connect", Way::CodeButton, "option",
                   "the account button: " + OPENER(OptionPopup::onClickAccountConnectOrLogout),
                   "캔버스/popup/option/btnAccountGoogle"));
  t.push_back(road("keyboardguide", Way::CodeButton, "option",
                   "the keyboard guide button: " + OPENER(OptionPopup::onClickKeyboardGuide),
                   "캔버스/popup/option/btnKeyBoard"));
  t.push_back(road("CardInfo", Way::CodeButton, "card_troop",
                   "an army card of the card list: " + OPENER(TroopInfoSlot::onClick),
                   "캔버스/page/card_troop/templates/infoSlot"));
  t.push_back(road("artifice_info", Way::CodeButton, "card_troop",
                   "a skill card of the card list: " + OPENER(TroopInfoSlot::onClick),
                   "캔버스/page/card_troop/templates/infoSlot"));
  t.push_back(road("comparechar", Way::CodeButton, "card_troop",
                   "a deck card tapped over another: " + OPENER(TroopDeploySlot::onClick)));
  t.push_back(road("comparechar", Way::CodeButton, "card_troop",
                   "a strip card tapped: " + OPENER(TroopDeployItem::onClick)));
  t.push_back(
      road("pvp_skill_cond", Way::CodeButton, "card_troop",
           "a PvP deck skill card's condition: " + OPENER(TroopDeploySlot::onClickSkillCond)));
  t.push_back(road("puzzle_full", Way::CodeButton, "collection", "a puzzle row of the collection"));
  t.push_back(road("enhance", Way::CodeButton, "equip",
                   "an equipment cell of the forge: " + OPENER(EquipSlot::onClick)));
  t.push_back(road("equip_change", Way::CodeButton, "equip",
                   "an equipment cell of the forge: " + OPENER(EquipSlot::onClick)));
  t.push_back(
      road("compareequip", Way::CodeButton, "attachment",
           "an equipment cell of the attach list: " + OPENER(AttachmentEquipSlot::onClick)));
  t.push_back(road("popup:synthesis", Way::CodeButton, "newsynthesis",
                   "a recipe tile: " + OPENER(NewSynthesisSlot::onClick)));
  t.push_back(
      road("newsynthesis", Way::CodeButton, "daily_quest", "a synthesis quest's go button"));
  t.push_back(road("item_info", Way::CodeButton, "daily_quest", "a quest's reward cell"));
  t.push_back(road("Decision", Way::CodeButton, "gacha", "a draw's confirmation"));
  // The relation scene: the home page's relation key loads it in place of
  // the main scene; a gift that raises a relation level opens its popup.
  t.push_back(road("scRelation", Way::SceneButton, "main",
                   "the relation button: " + OPENER(Page_Main::clickMenu) +
                       " with \"relation\" loads the relation scene",
                   "캔버스/page/main/menu/btnGift"));
  t.push_back(road("relationLevelup", Way::Answer, "scRelation",
                   "a gift's answer that raises the relation level, once the room's reaction "
                   "ends: " +
                       OPENER(Page_Relation_New::showLevelupPopup)));
  // The PvP season page's deck and reward buttons.
  t.push_back(road("card_deploy", Way::SceneButton, "battle",
                   "the PvP season page's card button: " + OPENER(Page_Battle::onClickCard),
                   "캔버스/page/battle/btnCard"));
  t.push_back(road("scBattleRoom", Way::CodeButton, "daily_quest",
                   "the battle quest's go-to button: " + OPENER(QuestGoTo::go)));
  t.push_back(road("scTower", Way::CodeButton, "daily_quest",
                   "the tower quest's go-to button: " + OPENER(QuestGoTo::go)));
  t.push_back(road("scInfinite", Way::CodeButton, "daily_quest",
                   "the infinite quest's go-to button: " + OPENER(QuestGoTo::go)));
  t.push_back(road(
      "battle_result", Way::Answer, "battle",
      "the war state's answer flagging a new season result: " + OPENER(WarLogic::warInfoLoaded)));
  t.push_back(road("battle_reward", Way::SceneButton, "battle",
                   "the PvP season page's reward button: " + OPENER(Page_Battle::onClickReward),
                   "캔버스/page/battle/btnReward"));
  t.push_back(
      road("grade_info", Way::PopupButton, "rank_war",
           "the season-reward popup's grade button: " + OPENER(WarRewardPopup::onClickGradeInfo),
           "scBattleRoom:캔버스/popup/rank_war/btnGrade"));
  // The handler is named in plain text, without OPENER, so the build does not tie this row to it.
  // As "relation" is in kUnbuilt, the road counts only in the search of listing() that assumes the
  // page is there.
  t.push_back(road("strip", Way::SceneButton, "relation",
                   "the relation page's picture button (Page_Relation::onClickStrip)"));
  t.push_back(road("scDialogue", Way::Answer, "episode",
                   "an episode's opening answer: " + OPENER(CardLogic::loadEpisode)));
  // Together with the relation page's episode button this makes a cycle. Since reached() grows
  // only from the start key, a cycle on its own does not make its members reached.
  t.push_back(road("page:relation", Way::Answer, "episode",
                   "the episode story's end, back to the page it was opened from"));
  t.push_back(road(
      "card_log", Way::SceneButton, "main",
      "the card-get ticker: " + OPENER(Page_Main::onClickCardGetPopup) + " once the ticker shows",
      "캔버스/page/main/side/cardGet"));
  // The same target is also opened by Page_Main::clickPost in openers(). This road is not put to
  // the finger test, so "post_main" stays reached even when that button is refused.
  t.push_back(road("post_main", Way::CodeButton, "main",
                   "the post box: " + OPENER(MailLogic::reqMailPopup)));
  t.push_back(road("package", Way::Answer, "main",
                   "the buy records' answer: " + OPENER(IapLogic::reqPlayerBuy)));
  return t;
}

const std::vector<CodeRoad>& codeTable() {
  static const std::vector<CodeRoad> table = buildCodeRoads();
  return table;
}

// The nearest page or popup object above a screen object, else its scene
// root: what shows when the player stands on its screen.
const engine::Object& screenRootOf(const engine::Object& o) {
  // Climbs from the object itself, so a page or popup object is its own root. `top` trails the
  // climb by one step and ends as the scene root when no screen is found.
  const engine::Object* top = &o;
  for (const engine::Object* at = &o; at; at = at->parent()) {
    if (at->getComponent<Page>()) return *at;
    // Popups with an empty key or one starting with '#' are passed over, and their buttons then
    // belong to the next screen above.
    if (const auto* popup = at->getComponent<Popup>())
      if (!popup->key.empty() && popup->key.front() != '#') return *at;
    top = at;
  }
  return *top;
}

// The key a screen object answers: the nearest page or popup above it.
std::string screenOf(const engine::Object& o, const std::string& scene) {
  // A button inside the "option" popup gives "popup:option", which node() later shortens to
  // "option" unless a page has that key too. The prefix is added here because this is where the
  // kind of screen is known.
  const engine::Object& root = screenRootOf(o);
  if (const auto* page = root.getComponent<Page>()) return "page:" + page->key;
  if (const auto* popup = root.getComponent<Popup>()) return "popup:" + popup->key;
  return scene;
}

// Buttons the shipped scene keeps hidden that their screen's own code shows
// once its state asks for them (a path ending in "/" stands for every
// button below it), and when.
struct ShownByCode {
  // Compared with engine::Object::path(), hence the leading slash that the code table's paths
  // lack. `when` completes the phrase "shown by its screen while ..." in the report.
  std::string_view button;
  std::string_view when;
};
// An entry lifts the refusal for being inactive or not interactable and skips the cover test, but
// a transparent or tap-blocking canvas group still refuses the button. tableProblems() reports an
// entry that matches no button.
constexpr ShownByCode kShownByCode[] = {
  { "/캔버스/page/main/events/btn_funevent", "the event switch \"fun\" is on" },
  { "/캔버스/page/main/events/btn_funevent2", "the event switch \"fun2\" is on" },
  { "/캔버스/page/main/events/btn_funevent3", "the event switch \"fun3\" is on" },
  { "/캔버스/page/main/events/btn_quiz", "the event switch \"quiz\" is on" },
  { "/캔버스/page/main/events/btn_blackFriday", "the event switch \"black\" is on" },
  { "/캔버스/page/main/events/btnPackageKo", "the Korean store's package offer runs" },
  { "/캔버스/page/main/events/btnPackageJp", "the Japanese store's package offer runs" },
  { "/캔버스/page/main/drawer/mid/btn_event_attendance", "an event attendance runs" },
  { "/캔버스/page/card_troop/deckContents/", "the deck view shows" },
  { "/캔버스/page/equip/synTab/upgradeButton", "a piece at its top level is chosen" },
  { "/캔버스/page/equip/produceTab/slotTemplate/", "each production slot, made from it" },
  { "/캔버스/page/guild/right/", "the player's guild shows" },
  { "/캔버스/page/guild/타임라인/", "the guild's timeline shows" },
  { "/캔버스/page/lord/templates/", "each lord's slot, made from them" },
  { "/캔버스/page/tower/none/", "no tower run is joined" },
  { "/캔버스/page/battle_room/opposide/", "an opponent is chosen" },
  { "/캔버스/popup/CardInfo/objEquipInfo/", "the equipment tab shows a piece" },
  { "/캔버스/popup/combination/scroll/content/row/", "each combination row, made from it" },
  { "/캔버스/popup/pay_package/views/", "its tab is chosen" },
  { "/캔버스/popup/top5/scrollItem/", "each of the five rows, made from it" },
};

// With a trailing slash the entry is a prefix: ".../guild/right/" covers ".../guild/right/a" but
// neither ".../guild/right" nor ".../guild/rightmost". Without one the whole path must match, so
// "btn_funevent" does not take in "btn_funevent2".
bool underEntry(const ShownByCode& s, const std::string& path) {
  return s.button.back() == '/' ? path.rfind(s.button, 0) == 0 : path == s.button;
}

// Gives the first matching entry, or null when the table says nothing about the path. The entry
// lives in a constexpr table, so the pointer stays valid.
const ShownByCode* shownByCode(const std::string& path) {
  for (const ShownByCode& s : kShownByCode)
    if (underEntry(s, path)) return &s;
  return nullptr;
}

// The topmost object of the screen with a graphic that takes taps at the
// screen position, as the screen draws (later siblings and children over
// earlier ones); objects the screen keeps hidden, and those under a canvas
// group that stops taps, take none.
void topmostAt(const engine::Object& o, engine::Vec2 at, bool isRoot, const engine::Object*& top) {
  // The root is exempt because the test asks what happens with its screen shown. An inactive
  // object below it ends the walk for its whole subtree.
  if (!isRoot && !o.activeSelf()) return;
  if (const auto* group = o.getComponent<engine::CanvasGroup>();
      group && group->enabled() && !group->blocksRaycasts())
    return;
  // Each hit overwrites the one before. A parent is visited before its children and siblings go in
  // order, so the last hit is the one drawn on top. For a panel with a labelled button over it,
  // `top` goes from panel to button to label, if each takes taps.
  for (const engine::Graphic* g : o.getComponents<engine::Graphic>())
    if (g->enabled() && g->raycastTarget() && engine::HitTest::contains(o, at)) top = &o;
  for (const engine::Object* child : o.children()) topmostAt(*child, at, false, top);
}

// Why a finger could not take the button with its screen shown; empty when
// it could.
std::string fingerRefusal(const engine::Button& button) {
  // The checks run from plain state to geometry, and the first reason found is returned. The text
  // ends up in Road::refused, where a non-empty value takes the road out of the search but leaves
  // it in the report.
  const engine::Object& target = *button.object();
  const engine::Object& root = screenRootOf(target);
  const ShownByCode* byCode = shownByCode(target.path());
  // Stops below the root, whose own state does not matter because the screen is judged as if it
  // were open. Canvas groups are tested at each level because a transparent or tap-blocking group
  // affects all it contains; a disabled group is ignored.
  for (const engine::Object* at = &target; at && at != &root; at = at->parent()) {
    if (!at->activeSelf() && !byCode) return "hidden (" + at->path() + " is inactive)";
    if (const auto* group = at->getComponent<engine::CanvasGroup>(); group && group->enabled()) {
      if (group->alpha() <= 0) return "invisible (" + at->path() + " is transparent)";
      if (!group->interactable() || !group->blocksRaycasts())
        return "not interactable (" + at->path() + " takes no taps)";
    }
  }
  if (!byCode && (!button.enabled() || !button.interactable())) return "not interactable";
  // What covers a button is the state of its screen as shown: a screen the
  // audit does not stand on keeps the covers of its scene file.
  if (byCode || !root.activeInHierarchy()) return {};
  if (!target.hasRect() || target.width() <= 0 || target.height() <= 0)
    return "no place on the screen";
  // One point stands for the whole button: a button covered only at its edge passes, and one
  // covered at its centre is refused even if its edges are free.
  const std::optional<engine::Vec2> centre = engine::HitTest::screenCenter(target);
  if (!centre) return "no place on a canvas";
  const engine::Object* top = nullptr;
  topmostAt(root, *centre, true, top);
  if (!top) return "nothing to tap at its centre";
  // The topmost object need not be the button itself, as a label on it may take the tap first.
  // Climbing from the hit to the target accepts any descendant of the button, while a hit outside
  // its subtree is named as the cover.
  for (const engine::Object* at = top; at; at = at->parent())
    if (at == &target) return {};
  return "covered by " + top->path();
}

// An argument of another type reads as empty text, which addRoads() treats as no argument at all.
std::string textOf(const engine::PersistentCall::Argument& argument) {
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;
  return "";
}

// Turns one bound call into roads through the openers table. For Page_Main::clickMenu with the
// text "shop", the key "page:*" loses its star and becomes "page:shop". A component and method
// pair without a row adds nothing. `refused` keeps a blocked button in the list with its reason
// instead of dropping it.
void addRoads(std::vector<Road>& out, std::string_view component, std::string_view method,
              const std::string& argument, const std::string& from, const std::string& by,
              const std::string& refused = {}) {
  for (const Opener& o : openers()) {
    if (o.component != component || o.method != method) continue;
    for (const std::string& key : o.opens) {
      // "*" (after "page:" for the menu) stands for the call's text.
      const bool byArgument = !key.empty() && key.back() == '*';
      // A menu call without its text names no page; going on would give a bare "page:".
      if (byArgument && argument.empty()) continue;
      std::string to = byArgument ? key.substr(0, key.size() - 1) + argument : key;
      // The home menu's relation key loads the relation scene, not the page.
      if (component == "Page_Main" && method == "clickMenu" && argument == "relation")
        to = "scRelation";
      // The extra condition goes into the description only: a road that needs an answer or a
      // choice counts like a direct one.
      std::string how = by;
      if (!o.then.empty()) how += ", then " + std::string(o.then);
      out.push_back({ to, Way::SceneButton, from, std::move(how), refused });
    }
  }
}

// The bound calls of a template's buttons.
void templateRoads(std::vector<Road>& out, const nlohmann::json& node, const std::string& path,
                   const Hosted& hosted) {
  // Walks the template's JSON depth first and adds the roads of each Button component. Nodes that
  // are not objects, buttons without fields and an onClick that is not a list are passed over.
  if (!node.is_object()) return;
  // Names joined by slashes from the template's root, without a leading slash, for use in the
  // description. A root "Row" with a child "btn" gives "Row/btn".
  const std::string here =
      path.empty() ? node.value("name", std::string()) : path + "/" + node.value("name", "");
  if (auto components = node.find("components"); components != node.end() && components->is_array())
    for (const auto& c : *components) {
      if (!c.is_object() || c.value("type", "") != "Button") continue;
      const auto fields = c.find("fields");
      if (fields == c.end() || !fields->is_object()) continue;
      const auto calls = fields->find("onClick");
      if (calls == fields->end() || !calls->is_array()) continue;
      // These roads carry no refusal, since the finger test needs a button placed in a scene. They
      // count whenever the host screen does. A text argument that is absent or not a string is
      // passed as empty, as textOf() does for scene buttons.
      for (const auto& call : *calls)
        if (call.is_object())
          addRoads(out, call.value("component", ""), call.value("method", ""),
                   call.contains("text") && call["text"].is_string()
                       ? call["text"].get<std::string>()
                       : std::string(),
                   std::string(hosted.host),
                   "button " + here + " of each row (" + std::string(hosted.templateName) + ")");
    }
  if (auto children = node.find("children"); children != node.end() && children->is_array())
    for (const auto& child : *children) templateRoads(out, child, here, hosted);
}

// Taking the array by reference keeps its length, so one function serves kNoOpener and
// kNoButtonYet. Null means the key has no row.
template <std::size_t N>
const NoOpener* find(const NoOpener (&table)[N], const std::string& key) {
  for (const NoOpener& n : table)
    if (n.key == key) return &n;
  return nullptr;
}

bool isUnbuilt(const std::string& key) {
  return std::any_of(std::begin(kUnbuilt), std::end(kUnbuilt),
                     [&](const Unbuilt& u) { return u.key == key; });
}

// A screen's name in the graph: its key, with "page:" or "popup:" kept only
// where a page and a popup share the key (a bare shared key is the popup).
std::string node(const std::string& name) {
  // With the key in both maps, "page:synthesis" and "popup:synthesis" stay as they are and a bare
  // "synthesis" becomes "popup:synthesis". With it in one map only, all three become "synthesis".
  // A name in neither map just loses its prefix, if it has one, and a second pass changes nothing.
  std::string kind, key = name;
  for (const char* prefix : { "page:", "popup:" })
    if (name.rfind(prefix, 0) == 0) {
      kind = std::string(prefix, std::string_view(prefix).size() - 1);
      key = name.substr(kind.size() + 1);
    }
  // The answer depends on the GameView maps, so names should be normalised only once the pages and
  // popups are registered.
  const bool shared = GameView::pageMap.count(key) && GameView::popupTypeMap.count(key);
  if (!shared) return key;
  return (kind.empty() ? "popup" : kind) + ":" + key;
}

// Every screen reached from the client's start, following `roads`; roads
// from a screen not built yet count only from those in `built`.
std::set<std::string> reached(const std::vector<Road>& roads,
                              const std::set<std::string>& built = {}) {
  // The empty key leads to the roads without an origin. Screens in `built` are put in at once, as
  // if the player already stood on them.
  std::set<std::string> at { "" };
  at.insert(built.begin(), built.end());
  // Repeats full passes until one adds nothing, because a road may stand in the list before the
  // one that reaches its origin. The set only grows and its members come from a finite list of
  // targets, so the loop ends even when roads form cycles.
  for (bool grew = true; grew;) {
    grew = false;
    // The insert stands last in the condition, so it runs only for a road that is not refused and
    // whose origin is both reached and built, or assumed so. Its result says whether the target
    // was new, which calls for another pass.
    for (const Road& r : roads)
      if (r.refused.empty() && at.count(r.from) && (built.count(r.from) || !isUnbuilt(r.from)) &&
          at.insert(r.to).second)
        grew = true;
  }
  return at;
}

}  // namespace

// Covers the scenes loaded at the moment of the call, then the row templates from the resources. A
// scene that is not loaded adds no roads, so screens opened only from there may come out as
// missing. The names are still raw here: listing() normalises them, and tableProblems() strips the
// prefixes itself.
std::vector<Road> NavigationAudit::sceneRoads() {
  std::vector<Road> out;
  for (const engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots())
      for (const engine::Button* button : root->getComponentsInChildren<engine::Button>(true)) {
        const ShownByCode* byCode = shownByCode(button->object()->path());
        // Worked out once for the button, as it does not depend on the call; all its calls share
        // the reason.
        const std::string refused = fingerRefusal(*button);
        for (const engine::PersistentCall& call : button->onClick.persistentCalls())
          addRoads(out, call.component, call.method, textOf(call.argument),
                   screenOf(*button->object(), scene->name()),
                   "button " + button->object()->path() +
                       (byCode ? ", shown by its screen while " + std::string(byCode->when)
                               : std::string()),
                   refused);
      }
  for (const Hosted& hosted : kTemplates) {
    auto asset = std::dynamic_pointer_cast<engine::Template>(
        engine::Resources::load(hosted.templateName, engine::AssetKind::Template));
    if (asset) templateRoads(out, asset->root(), "", hosted);
  }
  return out;
}

// Takes the roads without their button paths from the code table, once, and returns the same list
// each time. The names are left as written because node() depends on what GameView has registered,
// so listing() normalises a copy.
const std::vector<Road>& NavigationAudit::codeRoads() {
  static const std::vector<Road> roads = [] {
    std::vector<Road> out;
    for (const CodeRoad& c : codeTable()) out.push_back(c.road);
    return out;
  }();
  return roads;
}

// Compares the tables with the scenes loaded now; an empty list means that no mismatch was found.
// The checks cover code-bound buttons, row templates, the entries of kShownByCode and the keys
// that buttons open. Reachability plays no part here.
std::vector<std::string> NavigationAudit::tableProblems() {
  std::vector<std::string> out;
  for (const CodeRoad& c : codeTable()) {
    if (c.button.empty()) continue;
    // The text before the first colon is the scene: "scBattleRoom:캔버스/popup/rank_war/btnGrade" is
    // looked up as "캔버스/popup/rank_war/btnGrade" in "scBattleRoom".
    const auto colon = c.button.find(':');
    const std::string sceneName = colon == std::string::npos ? "scMain" : c.button.substr(0, colon);
    const std::string path = colon == std::string::npos ? c.button : c.button.substr(colon + 1);
    // An unloaded scene leads to the same message as a missing button, so the scenes named in the
    // table have to be loaded first.
    engine::Scene* scene = engine::Engine::get().findScene(sceneName);
    engine::Object* o = scene ? scene->tryFind(path) : nullptr;
    if (!o || !o->getComponent<engine::Button>())
      out.push_back(c.road.to + ": no button at " + c.button);
  }
  for (const Hosted& hosted : kTemplates)
    if (!engine::Resources::exists(hosted.templateName, engine::AssetKind::Template))
      out.push_back("no template " + std::string(hosted.templateName));
  // A button the table says its screen shows must be there, kept hidden.
  std::set<std::string> buttons;
  // Paths of all loaded scenes go into one set, because kShownByCode does not say which scene an
  // entry belongs to.
  for (const engine::Scene* scene : engine::Engine::get().scenes())
    for (const engine::Object* root : scene->roots())
      for (const engine::Button* button : root->getComponentsInChildren<engine::Button>(true))
        buttons.insert(button->object()->path());
  // Skipped as a whole without the main scene. With it, an entry passes as soon as one button in
  // the loaded scenes matches; for a trailing slash that means one button below the path.
  if (engine::Engine::get().findScene("scMain"))
    for (const ShownByCode& s : kShownByCode)
      if (std::none_of(buttons.begin(), buttons.end(),
                       [&](const std::string& b) { return underEntry(s, b); }))
        out.push_back("no button at " + std::string(s.button) + " for its screen to show");
  // A button's key that nothing registers opens nothing.
  for (const Road& r : sceneRoads()) {
    // The raw target may still carry a prefix: "page:shop" is looked up as "shop". Either map is
    // enough for a key to pass.
    std::string key = r.to;
    for (const char* prefix : { "page:", "popup:" })
      if (key.rfind(prefix, 0) == 0) key = key.substr(std::string_view(prefix).size());
    // Names starting with "sc", such as "scTower", are taken as scenes and not looked up in the
    // maps.
    const bool place = key.rfind("sc", 0) == 0;
    if (!place && !GameView::pageMap.count(key) && !GameView::popupTypeMap.count(key))
      out.push_back(r.by + " opens \"" + key + "\", which no page or popup registers");
  }
  return out;
}

// The scenes that get an entry of their own in listing(), next to the pages and popups. Other
// scene names, such as "scMain" or "scDefence", serve only as ends of roads.
const std::vector<std::string>& NavigationAudit::places() {
  static const std::vector<std::string> scenes { "scBattleRoom", "scInfinite", "scRelation",
                                                 "scSearch", "scTower" };
  return scenes;
}

// Gathers all roads, normalises them, searches the graph and then judges each registered key. The
// result is worked out anew at each call, so it follows the scenes loaded and the keys registered
// at that time.
std::vector<NavigationAudit::Entry> NavigationAudit::listing() {
  std::vector<Road> roads = sceneRoads();
  roads.insert(roads.end(), codeRoads().begin(), codeRoads().end());
  for (Road& r : roads) {
    // Both ends need the same form before the search, which compares plain strings: a button's
    // origin arrives as "popup:option" while a code road says "option".
    r.to = node(r.to);
    r.from = node(r.from);
  }
  // In this search the unbuilt screens are dead ends: they can be reached, but no road leaving
  // them counts.
  const std::set<std::string> now = reached(roads);
  std::vector<std::pair<const Unbuilt*, std::set<std::string>>> later;
  // One more search per unbuilt screen assumes that this screen alone is there. What the first
  // search missed and this one reaches is waiting for it.
  for (const Unbuilt& u : kUnbuilt) later.emplace_back(&u, reached(roads, { std::string(u.key) }));

  // The set sorts by key, then kind, so the listing has a stable order. A key shared by a page and
  // a popup gives two entries, each judged on its own.
  std::set<std::pair<std::string, std::string>> keys;
  for (const auto& [key, view] : GameView::pageMap) keys.emplace(key, "page");
  for (const auto& [key, type] : GameView::popupTypeMap) keys.emplace(key, "popup");
  // A scene that is not loaded is left out, so it cannot be reported as missing.
  for (const std::string& place : places())
    if (engine::Engine::get().findScene(place)) keys.emplace(place, "scene");
  std::vector<Entry> out;
  for (const auto& [key, kind] : keys) {
    // Missing is the starting state and stays unless one of the tests below finds an answer.
    Entry e { key, kind, State::Missing, {}, "" };
    const std::string id = kind == "scene" ? key : node(kind + ":" + key);
    // Refused roads and roads from unreached screens are kept too, so an entry can list roads and
    // still be missing.
    for (const Road& r : roads)
      if (r.to == id) e.roads.push_back(r);
    // The order matters. Being reached beats the exception tables, so a row there cannot mask a
    // working road, and staleNoOpener() can spot it. Next comes waiting for an unbuilt screen,
    // where the screen itself is excluded: "relation" is in its own search from the outset and
    // would otherwise wait for itself. It falls through to its kNoOpener row instead.
    if (now.count(id)) {
      e.state = State::Reached;
    } else if (auto w = std::find_if(
                   later.begin(), later.end(),
                   [&](const auto& l) { return l.second.count(id) > 0 && l.first->key != id; });
               w != later.end()) {
      e.state = State::Waits;
      e.note = "waits: " + std::string(w->first->what);
    } else if (const NoOpener* n = find(kNoOpener, id)) {
      e.state = State::NoOpener;
      e.note = std::string(n->why);
    } else if (const NoOpener* b = find(kNoButtonYet, id)) {
      e.state = State::NoButtonYet;
      // For this table `why` holds the handler's name, which the note wraps in a sentence; the
      // texts of kNoOpener are used as they stand.
      e.note = "no button of the shipped scene calls " + std::string(b->why) + " yet";
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The keys come without their kind, so a shared key does not say whether the page or the popup is
// meant; report() shows that. An empty list means that each listed key is reached or explained.
std::vector<std::string> NavigationAudit::missing() {
  std::vector<std::string> out;
  for (const Entry& e : listing())
    if (e.state == State::Missing) out.push_back(e.key);
  return out;
}

// Finds rows of the two exception tables that no longer apply. If a new button opens a registered
// "vip", its state becomes Reached while its kNoOpener row remains, and the key is returned. A
// screen that now waits for an unbuilt one is returned as well, since its state differs from the
// one the row stands for.
std::vector<std::string> NavigationAudit::staleNoOpener() {
  std::vector<std::string> out;
  for (const Entry& e : listing())
    if (const std::string id = e.kind == "scene" ? e.key : node(e.kind + ":" + e.key);
        (e.state != State::NoOpener && find(kNoOpener, id)) ||
        (e.state != State::NoButtonYet && find(kNoButtonYet, id)))
      out.push_back(e.key);
  return out;
}

// There is no default label, so a compiler can warn when a new Way lacks a case. The empty text
// after the switch serves values outside the enum.
const char* NavigationAudit::wayName(Way way) {
  switch (way) {
    case Way::SceneButton:
      return "button";
    case Way::CodeButton:
      return "button bound in code";
    case Way::Answer:
      return "server answer";
    case Way::BattleEnd:
      return "battle end";
    case Way::Timer:
      return "timer";
    case Way::PopupButton:
      return "popup button";
    case Way::Start:
      return "start";
  }
  return "";
}

// The capitals of "NO WAY IN" set the one unexplained state apart when the report is read or
// searched.
const char* NavigationAudit::stateName(State state) {
  switch (state) {
    case State::Reached:
      return "reached";
    case State::Waits:
      return "waits";
    case State::NoOpener:
      return "no opener";
    case State::NoButtonYet:
      return "no button yet";
    case State::Missing:
      return "NO WAY IN";
  }
  return "";
}

// Each entry is one line, with its roads below it, indented by a tab. A reached scene reads "scene
// scTower", a tab and "reached"; a timer road from the home page starts with "timer from main: ".
// A refused road ends in "(not counted: ...)" with its reason, which explains why an entry with
// roads may still have no way in.
std::string NavigationAudit::report() {
  std::ostringstream out;
  for (const Entry& e : listing()) {
    out << e.kind << ' ' << e.key << '\t' << stateName(e.state);
    if (!e.note.empty()) out << " (" << e.note << ')';
    out << '\n';
    for (const Road& r : e.roads)
      out << "\t" << wayName(r.way) << " from " << (r.from.empty() ? "the start" : r.from) << ": "
          << r.by << (r.refused.empty() ? std::string() : " (not counted: " + r.refused + ")")
          << '\n';
  }
  return out.str();
}
