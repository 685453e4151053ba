/*
 * Sends the requests that start, end and instantly clear battles, and turns their answers into
 * shared state. A start picks its request from InterDefence::type; the handler of the answer fills
 * InterDefence with map, name, sides and cards and then changes the scene. An end reads the
 * counters of DefenceMain and the two sides, and its handler stores the returned records, passes
 * rewards to the interface hooks and shows the result. Handlers begin by removing the loading
 * cover that send put up. Other parts of the program are reached through hook slots that may be
 * empty, so they are tested before use.
 */
#include "battle/requests/DefenceLogic.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleHooks.h"
#include "battle/DefenceMain.h"
#include "battle/requests/DefenceCrypt.h"
#include "battle/requests/InterDefence.h"
#include "battle/sides/DMBase.h"
#include "campaign/InterDialogue.h"
#include "campaign/MapData.h"
#include "campaign/Puzzle.h"
#include "campaign/Quest2.h"
#include "campaign/Quest2Data.h"
#include "campaign/SectionModel.h"
#include "campaign/StageModel.h"
#include "cards/Card.h"
#include "engine/io/KeyValueStore.h"
#include "equipment/Equip.h"
#include "growth/Buf.h"
#include "growth/LordLogic.h"
#include "growth/PlayerLord.h"
#include "growth/Research.h"
#include "protocol/Comm.h"
#include "protocol/GameData.h"
#include "protocol/Player.h"
#include "protocol/PlayerData.h"
#include "protocol/Response.h"
#include "rewards/RewardManager.h"
#include "shell/FirebaseAnalytics.h"
#include "shell/Game.h"
#include "shell/GameView.h"
#include "shell/L.h"
#include "shell/Log.h"
#include "shell/PlayerText.h"
#include "shell/SceneControl.h"
#include "social/WarOppo.h"

namespace {

using Type = InterDefence::DefenceType;
using Result = DefenceMain::DefenceResult;
constexpr int kForeground = 1;

// Adds one loading cover per request; the handler has to remove it as its first step, before any
// early return, or the cover stays up.
void send(const char* action, std::string param, Response::Callback handler) {
  Comm::request(action, std::move(param), std::move(handler), kForeground);
  GameView::addLoading();
}

// A key without a text comes back as itself, so a label shows the key instead of nothing.
std::string text(std::string_view key) {
  return L::get(key).value_or(std::string(key));
}

// The pointer is borrowed from the response, so it must not be kept after the handler returns.
// Null means the answer carries no data.
const ResponseData* dataOf(const Response& res) {
  return res.data ? &*res.data : nullptr;
}

// Null covers both an answer without data and a name the data does not give. With the default T
// the record stays a plain Bean, which is what the hook slots take.
template <class T = Bean>
std::shared_ptr<T> record(const Response& res, std::string_view name) {
  const ResponseData* d = dataOf(res);
  return d ? d->get<T>(name) : nullptr;
}

// An absent list stays distinct from an empty one: stage and quest stores are then left as they
// are, while card lists fall back to empty through value_or.
template <class T = Bean>
std::optional<std::vector<std::shared_ptr<T>>> list(const Response& res, std::string_view name) {
  const ResponseData* d = dataOf(res);
  return d ? d->getList<T>(name) : std::nullopt;
}

// Returns a copy, so callers can loop over it or keep it without checking for null.
BeanList rawList(const Response& res, std::string_view name) {
  const ResponseData* d = dataOf(res);
  const BeanList* l = d ? d->list(name) : nullptr;
  return l ? *l : BeanList {};
}

// Hands a record, when the answer holds it, to its store's slot.
void take(const Response& res, std::string_view name,
          const std::function<void(const BeanPtr&)>& slot) {
  // Without the record the store is not called at all and keeps its old value. Handlers that want
  // the store to see a null record call the hook directly instead.
  if (auto r = record(res, name); r && slot) slot(r);
}

void takePlayer(const Response& res) {
  if (auto p = record<Player>(res, "player")) PlayerData::set(p, false);
}

void takeQuests(const Response& res) {
  if (auto q = list<Quest2>(res, "quest2_list")) Quest2Data::setQuest2List(q, false);
}

// The key has to last until the end request, which sends it back through InterDefence::lastKey().
void takeDefenceCrypt(const Response& res) {
  if (auto c = record<DefenceCrypt>(res, "defenceCrypt")) InterDefence::defenceCrypt = c;
}

// base1 is the player's side and base2 the enemy's. The end requests rely on this: money is read
// from base1, the kill counters from base2. Replacing both objects at every start keeps an earlier
// battle's counts out of the next report.
void newSides() {
  InterDefence::base1 = std::make_shared<DMBase>(true);
  InterDefence::base2 = std::make_shared<DMBase>(false);
}

// Assigns rather than appends, so an answer without cards empties the deck of the previous battle.
void takeCardList(const Response& res) {
  InterDefence::playerCardList =
      list<Card>(res, "card_list").value_or(std::vector<std::shared_ptr<Card>> {});
}

// Fields not set here keep the DMMap defaults, such as timeout -1. The tile number becomes the
// image key as text: map_tile 3 gives "3".
std::shared_ptr<DMMap> stageMap(const StageModel& stage) {
  auto map = std::make_shared<DMMap>();
  map->isTest = false;
  map->length = stage.map_length;
  map->mapImageKey = std::to_string(stage.map_tile);
  map->genScript = stage.gen_script;
  return map;
}

// Called by the PvP and tower starts just before their scene change; the stage starts leave the
// names alone.
void clearStoryNames() {
  InterDialogue::textName.reset();
  InterDialogue::textName2.reset();
}

// isRetry is only read here, not cleared, so it also decides the next start unless it is changed
// in between.
void stageSceneChange() {
  if (DefenceLogic::isRetry)
    SceneControl::reloadDefence();
  else
    SceneControl::mainToDefence();
}

// 0 stands for both an empty slot and a player without the record. defenceEndLoaded calls this
// twice, around the storing of the new record, to get the points before and after.
int playPoints() {
  const auto& slot = PlayerData::hooks.playerGacha;
  auto g = slot ? slot() : std::nullopt;
  return g ? g->point1 : 0;
}

int honor() {
  const auto& slot = BattleHooks::get().warHonor;
  return slot ? slot() : 0;
}

// Read afresh on each call: for the start request, again when its answer arrives, and for the end
// request.
int towerSeq() {
  const auto& slot = BattleHooks::get().towerSeqNum;
  return slot ? slot() : 0;
}

// Invoking an empty std::function throws std::bad_function_call, so hooks without arguments go
// through this check.
void call(const std::function<void()>& slot) {
  if (slot) slot();
}

BattleUiHooks::Rewards rewardsOf(const Response& res, std::string_view name) {
  return rawList(res, name);
}

void lordCheck() {
  LordLogic::DoCheckOpenLord({});
}

}  // namespace

// --- Starts ---

void DefenceLogic::defenceStart(int type, int instantUse, int repeatCount) {
  // Only one start request may be open at a time. The start handlers clear the flag before they
  // look at errors, so a refused start can be repeated.
  if (isProcNow) return;
  // The range is checked before the cast and before the guard is set, so a bad number is logged
  // and does not block later starts. It relies on TUTORIAL and INFINITE being the lowest and
  // highest modes.
  if (type < static_cast<int>(Type::TUTORIAL) || type > static_cast<int>(Type::INFINITE)) {
    Log::e("DefenceLogic: no battle mode", type);
    return;
  }
  isProcNow = true;
  InterDefence::type = static_cast<Type>(type);
  switch (InterDefence::type) {
    case Type::PVP:
      doWar();
      break;
    case Type::DEFENCE:
      // The tutorial section is started with the tutorial request, and instantUse and repeatCount
      // are dropped. The type stays DEFENCE, though, so defenceEnd still reports such a battle
      // through doDefenceEnd, whereas one of type TUTORIAL reports nothing.
      if (InterDefence::sectionId == MapData::tutorialSectionId)
        doTutorialDefence();
      else
        doDefence(instantUse, repeatCount);
      break;
    case Type::TOWER:
      doTowerStart();
      break;
    case Type::TUTORIAL:
      doTutorialDefence();
      break;
    case Type::RAID:
    case Type::INFINITE:
      // No start request exists for these; later starts stay possible.
      isProcNow = false;
      break;
  }
}

void DefenceLogic::doTutorialDefence() {
  send("defence/doTutorialDefence",
       Comm::makeParam({ "section_id", InterDefence::sectionId, "type", InterDefence::stageType,
                         "idx", InterDefence::stageIdx }),
       &DefenceLogic::tutorialDefenceStartLoaded);
}

// Section, type and index must be chosen before this call and stay unchanged until the answer:
// defenceStartLoaded finds the stage row with the same three fields, and doDefenceEnd sends them
// again.
void DefenceLogic::doDefence(int instantUse, int repeatCount) {
  send("defence/doDefence",
       Comm::makeParam({ "section_id", InterDefence::sectionId, "type", InterDefence::stageType,
                         "idx", InterDefence::stageIdx, "instant", instantUse, "repeatCount",
                         repeatCount }),
       &DefenceLogic::defenceStartLoaded);
}

// targetId is sent again by doWarEnd, so it must keep its value for the whole battle.
void DefenceLogic::doWar() {
  send("war/doWar", Comm::makeParam({ "target_id", InterDefence::targetId }),
       &DefenceLogic::warStartLoaded);
}

void DefenceLogic::doTowerStart() {
  send("tower/doTowerStart", Comm::makeParam({ "tower_seq", towerSeq() }),
       &DefenceLogic::towerStartLoaded);
}

void DefenceLogic::tutorialDefenceStartLoaded(Response& res) {
  GameView::removeLoading();
  isProcNow = false;
  if (GameData::chkErrorMsg(res)) return;
  // Comes before anything of the answer is put into InterDefence, so the initialisation cannot
  // overwrite it. The stage selection is read afterwards, so this call has to leave those three
  // fields alone.
  InterDefence::initInterDefence();
  takeDefenceCrypt(res);
  InterDefence::stageModel = MapData::getStageModel(
      InterDefence::stageType, InterDefence::sectionId, InterDefence::stageIdx);
  // Without a stage row there is no map to build, so the handler stops before making sides or
  // changing the scene.
  if (!InterDefence::stageModel) {
    Log::e("DefenceLogic: no stage row for the tutorial battle", InterDefence::sectionId,
           InterDefence::stageIdx);
    return;
  }
  InterDefence::map = stageMap(*InterDefence::stageModel);
  InterDefence::stageName = text("ID_SCENE_DEFENCE_MSG_TUTORIAL_STAGE_NAME");
  newSides();
  takeCardList(res);
  stageSceneChange();
}

void DefenceLogic::defenceStartLoaded(Response& res) {
  GameView::removeLoading();
  isProcNow = false;
  // The scene does not change on an error, so the stage page is released through its hook.
  if (GameData::chkErrorMsg(res)) {
    SceneControl::unloadChk = false;
    call(BattleHooks::get().stagePageUnlock);
    return;
  }
  takePlayer(res);
  InterDefence::initInterDefence();
  takeDefenceCrypt(res);
  // The section, event and stage records are stored before the stage row is looked up, so the
  // player's progress is kept even when the battle itself cannot be set up.
  if (auto section = record<Section>(res, "section")) {
    MapData::setSectionOne(section);
    MapData::onMapUpdate();
  }
  take(res, "funevent", BattleHooks::get().setFunevent);
  if (auto es = record(res, "player_eventStage")) PlayerData::setPlayerEventStage(es);
  if (auto stages = list<Stage>(res, "stage_list")) PlayerData::setStage(*stages);
  InterDefence::stageModel = MapData::getStageModel(
      InterDefence::stageType, InterDefence::sectionId, InterDefence::stageIdx);
  if (!InterDefence::stageModel) {
    Log::e("DefenceLogic: no stage row for the battle", InterDefence::sectionId,
           InterDefence::stageIdx);
    call(BattleHooks::get().stagePageUnlock);
    return;
  }
  const StageModel& stage = *InterDefence::stageModel;
  auto section = MapData::getSectionModel(stage.section_id);
  InterDefence::map = stageMap(stage);
  // Section index 3 and stage index 5 give "3-5 " and the stage's name; without a section row the
  // first number is 0.
  InterDefence::stageName = std::to_string(section ? section->idx : 0) + "-" +
                            std::to_string(stage.idx) + " " + stage.GetName();
  newSides();
  takeCardList(res);
  FirebaseAnalytics::defenceStart(InterDefence::sectionId, InterDefence::stageIdx);
  stageSceneChange();
}

void DefenceLogic::warStartLoaded(Response& res) {
  GameView::removeLoading();
  isProcNow = false;
  if (GameData::chkErrorMsg(res)) {
    call(BattleHooks::get().battlePageUnlock);
    return;
  }
  InterDefence::initInterDefence();
  takeDefenceCrypt(res);
  // May be null when the answer has no opponent; the name below and doWarEnd both allow for that.
  InterDefence::oppoInfo = record<WarOppo>(res, "warOppo");
  auto map = std::make_shared<DMMap>();
  // PvP has no stage row to take a length from, so the width is fixed, and genScript stays empty.
  map->length = 4000;
  map->mapImageKey = "PVP";
  InterDefence::map = map;
  const auto player = PlayerData::get();
  // Both names are players' own text, shown among the labels' colour tags.
  InterDefence::stageName =
      PlayerText::defuse(player ? player->name : std::string(), PlayerText::kNameChars) + " VS " +
      PlayerText::defuse(InterDefence::oppoInfo ? InterDefence::oppoInfo->name : std::string(),
                         PlayerText::kNameChars);
  // Set for PvP and tower battles only; the stage starts leave the value that initInterDefence
  // gave.
  InterDefence::defenceType = 1;
  newSides();
  // The card loop appends and the equipment and puzzle loops insert by key, so leftovers of an
  // earlier opponent would mix with the new ones without this clearing.
  InterDefence::playerCardList.clear();
  InterDefence::oppoCardList.clear();
  InterDefence::oppoResearchList.clear();
  InterDefence::oppoEquipDict.clear();
  InterDefence::oppoPuzzledict.clear();
  InterDefence::oppoBufList.clear();
  InterDefence::oppoPlayerLordList.clear();
  // Both decks arrive in one list, and only the position tells them apart: indexes 0 to 11 are the
  // player's, 12 and up the opponent's. With 24 cards each side gets 12; with 10 the opponent gets
  // none.
  const auto cards = list<Card>(res, "card_list").value_or(std::vector<std::shared_ptr<Card>> {});
  for (std::size_t i = 0; i < cards.size(); ++i)
    (i < 12 ? InterDefence::playerCardList : InterDefence::oppoCardList).push_back(cards[i]);
  InterDefence::oppoResearchList =
      list<Research>(res, "research_list").value_or(std::vector<std::shared_ptr<Research>> {});
  // value_or returns the vector by value, which keeps it alive for the loop; looping over a
  // dereferenced temporary optional would dangle before C++23. Entries are keyed by id, so a
  // repeated id keeps the last one.
  for (const auto& e :
       list<Equip>(res, "equip_list").value_or(std::vector<std::shared_ptr<Equip>> {}))
    InterDefence::oppoEquipDict[e->id] = e;
  // Keyed by puzzle_id, the puzzle's number, so a repeated puzzle keeps its last record.
  for (const auto& p :
       list<Puzzle>(res, "puzzle_list").value_or(std::vector<std::shared_ptr<Puzzle>> {}))
    InterDefence::oppoPuzzledict[p->puzzle_id] = p;
  InterDefence::oppoBufList =
      list<Buf>(res, "buf_list").value_or(std::vector<std::shared_ptr<Buf>> {});
  InterDefence::oppoPlayerLordList = list<PlayerLord>(res, "player_lord_list")
                                         .value_or(std::vector<std::shared_ptr<PlayerLord>> {});
  clearStoryNames();
  SceneControl::warToDefence();
}

void DefenceLogic::towerStartLoaded(Response& res) {
  GameView::removeLoading();
  isProcNow = false;
  BattleHooks& hooks = BattleHooks::get();
  if (GameData::chkErrorMsg(res)) {
    call(hooks.towerPageUnlock);
    return;
  }
  // Read once, before the answer's player_tower is stored, so the floor row and the boss script
  // belong to the same floor.
  const int floorNum = towerSeq();
  auto floor = hooks.towerFloor ? hooks.towerFloor(floorNum) : std::nullopt;
  if (!floor) {
    // Without its floor row the battle cannot be set up: the page may try
    // again, and the scene stays.
    Log::e("DefenceLogic: no tower floor row", floorNum);
    GameView::loadNotice(text("ID_COMMON_CONST_MSG_ERROR"));
    call(hooks.towerPageUnlock);
    return;
  }
  InterDefence::initInterDefence();
  takeDefenceCrypt(res);
  take(res, "player_tower", hooks.setPlayerTower);
  auto map = std::make_shared<DMMap>();
  map->length = floor->map_length;
  map->mapImageKey = "TOWER";
  map->genScript = floor->gen_script;
  // On a boss floor the script of the boss already met replaces the floor's own. The floor's
  // script was set first, so the map keeps it when the hook is empty or gives nothing.
  if (floor->name == "boss") {
    auto boss = hooks.metTowerBossScript ? hooks.metTowerBossScript(floorNum) : std::nullopt;
    if (boss)
      map->genScript = *boss;
    else
      Log::w("DefenceLogic: no met boss on tower floor; its own script is used", floorNum);
  }
  InterDefence::map = map;
  InterDefence::stageName =
      L::get("ID_DEFENCE_TOWER_MSG_TOWER_START", { std::to_string(floor->seq) })
          .value_or("ID_DEFENCE_TOWER_MSG_TOWER_START");
  InterDefence::defenceType = 1;
  newSides();
  takeCardList(res);
  // Reports the floor after the progress value: cur_seq 4 is sent as 5. towerEndLoaded counts the
  // same way for a loss.
  if (auto t = hooks.towerProgress ? hooks.towerProgress() : std::nullopt)
    FirebaseAnalytics::towerStart(t->last_enhance, t->cur_seq + 1);
  clearStoryNames();
  SceneControl::TowerToDefence();
}

void DefenceLogic::showApBuyPopup() {
  GameView::loadPopupSimple("pay", GameView::Args { 3 });
}

// --- Ends ---

void DefenceLogic::defenceEnd(int result) {
  // The mode chosen at the start selects the report, so InterDefence::type must not change during
  // the battle. Tutorial and raid battles send nothing here.
  switch (InterDefence::type) {
    case Type::DEFENCE:
      doDefenceEnd(result);
      break;
    case Type::PVP:
      doWarEnd(result);
      break;
    case Type::TOWER:
      doTowerEnd(result);
      break;
    case Type::INFINITE:
      // Takes the outcome from DefenceMain::result instead of the argument: 1 for a win, 0 for
      // anything else.
      if (auto& end = BattleHooks::get().infiniteEnd)
        end(DefenceMain::result == Result::Win ? 1 : 0);
      break;
    case Type::TUTORIAL:
    case Type::RAID:
      break;
  }
}

void DefenceLogic::doDefenceEnd(int result) {
  const std::string quest = Quest2Data::makeReqQuest2New(
      { "do_dungeon_story", "do_dungeon_dow", "do_dungeon_normal", "do_dungeon_elite",
        "do_dungeon_fix", "do_dungeon_kill_unit", "do_dungeon_kill_boss",
        "do_dungeon_castle_attack", "do_use_defence_money", "do_dungeon_use_skill",
        "do_kill_event_unit" });
  // The kill counts reported for the player are the ones kept on the enemy's side; without that
  // side they are sent as 0.
  const DMBase* enemy = InterDefence::base2.get();
  // Whole seconds left, cut toward zero: maxTime 180 and curTime 42.7 leave 137.3, sent as 137. An
  // overrun of 0.4 seconds gives 0, not -1.
  const int remain = static_cast<int>(std::trunc(DefenceMain::maxTime - DefenceMain::curTime));
  send("defence/doDefenceEnd",
       Comm::makeParam({ "section_id",
                         InterDefence::sectionId,
                         "type",
                         InterDefence::stageType,
                         "idx",
                         InterDefence::stageIdx,
                         "result",
                         result,
                         "last_key",
                         InterDefence::lastKey(),
                         "kill_unit",
                         enemy ? enemy->cnt_kill_unit : 0,
                         "kill_boss",
                         enemy ? enemy->cnt_kill_boss : 0,
                         "cnt_castle_attack",
                         DefenceMain::cnt_castle_attack,
                         "cnt_defence_money",
                         DefenceMain::cnt_defence_money,
                         "cnt_use_skill",
                         DefenceMain::cnt_use_skill,
                         "cnt_event_unit",
                         enemy ? enemy->cnt_event_unit : 0,
                         "remainTime",
                         remain,
                         "quest",
                         quest }),
       &DefenceLogic::defenceEndLoaded);
}

// Without an opponent record the report still goes out, with an empty war key and type 0. The
// quest call takes five names, so "none4" and "none5" fill the places PvP does not use.
void DefenceLogic::doWarEnd(int result) {
  const WarOppo* oppo = InterDefence::oppoInfo.get();
  send("war/doWarEnd",
       Comm::makeParam({ "target_id", InterDefence::targetId, "war_key",
                         oppo ? oppo->war_key : std::string(), "type", oppo ? oppo->type : 0,
                         "result", result, "last_key", InterDefence::lastKey(), "cnt_use_skill",
                         DefenceMain::cnt_use_skill, "quest",
                         Quest2Data::makeReqQuest2("do_battle", "do_battle_win",
                                                   "do_dungeon_use_skill", "none4", "none5") }),
       &DefenceLogic::warEndLoaded);
}

// DefenceMain::result picks the request, so it must be set before this call: a win sends
// doTowerEnd, a loss doTowerInit, and None sends nothing. The argument is only passed on in the
// win report.
void DefenceLogic::doTowerEnd(int result) {
  if (DefenceMain::result == Result::Win) {
    const DMBase* self = InterDefence::base1.get();
    const DMBase* enemy = InterDefence::base2.get();
    send("tower/doTowerEnd",
         Comm::makeParam(
             { "tower_seq", towerSeq(), "result", result, "money", self ? self->money : 0.0f,
               "last_key", InterDefence::lastKey(), "kill_unit", enemy ? enemy->cnt_kill_unit : 0,
               "kill_boss", enemy ? enemy->cnt_kill_boss : 0, "cnt_use_skill",
               DefenceMain::cnt_use_skill, "quest",
               Quest2Data::makeReqQuest2("do_tower", "do_tower_clear", "do_dungeon_kill_unit",
                                         "do_dungeon_kill_boss", "do_dungeon_use_skill") }),
         &DefenceLogic::towerClearLoaded);
  } else if (DefenceMain::result == Result::Lose) {
    send("tower/doTowerInit",
         Comm::makeParam({ "quest", Quest2Data::makeReqQuest2("do_tower", "none2", "none3", "none4",
                                                              "none5") }),
         &DefenceLogic::towerEndLoaded);
  }
}

void DefenceLogic::doTutorialDefenceEnd(int) {
  GameView::addLoading();
}

void DefenceLogic::tutorialDefenceEndLoaded(Response&) {
  GameView::removeLoading();
}

void DefenceLogic::defenceEndLoaded(Response& res) {
  GameView::removeLoading();
  // Has to be read before "player_gacha" is stored further down; afterwards it would equal
  // cur_playpoint and the points gained would be lost.
  InterDefence::prev_playpoint = playPoints();
  // On an error nothing is stored and the result page is not opened from here.
  if (GameData::chkErrorMsgDefence(res)) return;
  BattleHooks& hooks = BattleHooks::get();
  BattleUiHooks& ui = BattleUiHooks::get();
  take(res, "guild", hooks.setGuild);
  take(res, "player_guild", hooks.setPlayerGuild);
  take(res, "funevent2", hooks.setFunevent2);
  // The local result, not the answer, decides which records are read, so DefenceMain::result must
  // still hold this battle's outcome when the answer arrives.
  if (DefenceMain::result == Result::Win) {
    if (auto sections = list<Section>(res, "section_list")) {
      MapData::setSectionList(*sections, false);
      MapData::onMapUpdate();
    }
    if (auto es = record(res, "player_eventStage")) PlayerData::setPlayerEventStage(es);
    if (const ResponseData* d = dataOf(res);
        d && d->list("player_tutorial_list") && hooks.setPlayerTutorialList)
      hooks.setPlayerTutorialList(*d->list("player_tutorial_list"));
    const BattleUiHooks::Rewards rewards = rewardsOf(res, "reward_item_list");
    // The new player record is held back until the comparison below is done, because PlayerData
    // must still give the old progress.
    auto fresh = record<Player>(res, "player");
    auto old = PlayerData::get();
    if (!Game::webMBGA && old && fresh) {
      engine::KeyValueStore& store = engine::KeyValueStore::current();
      // True only for the battle that moves progress from stage 10 to 11 of section 4. Replaying
      // an older stage leaves both records equal, so the entry is not written again.
      if (old->last_section == 4 && old->last_stage == 10 && fresh->last_section == 4 &&
          fresh->last_stage == 11) {
        store.setString("synthesisSR", "SR");
        store.save();
      }
      // The same one-time step for section 7, from stage 5 to 6.
      if (old->last_section == 7 && old->last_stage == 5 && fresh->last_section == 7 &&
          fresh->last_stage == 6) {
        store.setString("synthesisSSR", "SSR");
        store.save();
      }
    }
    // In this answer "card_list" holds the cards won; in the start answers the same name carries
    // the decks.
    const BattleUiHooks::Rewards won = rewardsOf(res, "card_list");
    if (fresh) PlayerData::set(fresh, false);
    // The result page is initialised before the rewards are handed to it; keep this order when
    // adding another reward.
    call(ui.initGameOver);
    if (ui.setCardRewards) ui.setCardRewards(won);
    if (ui.setReward) ui.setReward(rewards);
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
    Quest2Data::checkReachQuest2List();
    lordCheck();
    // The last argument marks an instant clear, which doInstantLoaded reports with true.
    FirebaseAnalytics::defenceWin(InterDefence::sectionId, InterDefence::stageIdx, false);
  } else {
    // A loss stores the player but hands over no rewards and skips initGameOver; only showGameOver
    // below is shared with the win path.
    takePlayer(res);
    FirebaseAnalytics::defenceLose(InterDefence::sectionId, InterDefence::stageIdx);
  }
  take(res, "player_gacha", hooks.setPlayerGacha);
  InterDefence::cur_playpoint = playPoints();
  // Opened after the rewards and both point values are in place, so the page can read them.
  if (ui.showGameOver) ui.showGameOver(static_cast<int>(DefenceMain::result));
  takeQuests(res);
}

void DefenceLogic::warEndLoaded(Response& res) {
  GameView::removeLoading();
  // Taken before setPlayerWar stores the new record; cur_honor is read after it, and the pair
  // gives the change made by this battle.
  InterDefence::prev_honor = honor();
  if (GameData::chkErrorMsgDefence(res)) return;
  BattleHooks& hooks = BattleHooks::get();
  BattleUiHooks& ui = BattleUiHooks::get();
  take(res, "guild", hooks.setGuild);
  takePlayer(res);
  // Called directly, not through take, so the store also gets a null when the answer has no
  // record.
  if (hooks.setPlayerWar) hooks.setPlayerWar(record(res, "player_war"));
  const BeanPtr reward = record(res, "reward_item");
  InterDefence::cur_honor = honor();
  const int result = static_cast<int>(DefenceMain::result);
  // Unlike the stage and tower pages, this one gets its reward before initGameOver runs. A missing
  // reward is passed on as null.
  if (ui.setWarReward) ui.setWarReward(reward, result);
  call(ui.initGameOver);
  if (ui.showGameOver) ui.showGameOver(result);
  const ResponseData* d = dataOf(res);
  // No list in the answer means the stored statistics are cleared, whereas a missing rank list
  // below leaves the old ranking in place.
  if (const BeanList* stats = d ? d->list("player_war_stat_list") : nullptr) {
    if (hooks.setPlayerWarStatList) hooks.setPlayerWarStatList(*stats);
  } else {
    call(hooks.clearWarStatList);
  }
  if (const BeanList* rank = d ? d->list("rank_player_list") : nullptr)
    if (hooks.setOppoRankPlayerList) hooks.setOppoRankPlayerList(*rank);
  // Runs after all the war data above is stored, so the page is redrawn from the new values.
  call(hooks.updateWarMain);
  takeQuests(res);
}

void DefenceLogic::towerClearLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsgDefence(res)) return;
  BattleHooks& hooks = BattleHooks::get();
  BattleUiHooks& ui = BattleUiHooks::get();
  if (hooks.setPlayerTower) hooks.setPlayerTower(record(res, "player_tower"));
  take(res, "funevent2", hooks.setFunevent2);
  take(res, "guild", hooks.setGuild);
  take(res, "player_guild", hooks.setPlayerGuild);
  // The hook takes one boss at a time; an absent list gives an empty loop and keeps the stored
  // bosses.
  if (hooks.setPlayerTowerBossOne)
    for (const BeanPtr& boss : rawList(res, "player_tower_boss_list"))
      hooks.setPlayerTowerBossOne(boss);
  // The request is sent only for a win, so the other branch applies only if the result has changed
  // before the answer came.
  if (DefenceMain::result == Result::Win) {
    const BattleUiHooks::Rewards rewards = rewardsOf(res, "reward_item_list");
    takePlayer(res);
    call(ui.initGameOver);
    if (ui.setTowerReward) ui.setTowerReward(rewards);
    RewardManager::procRewardManager(res.data, RewardManager::kNormal);
    // Follows takePlayer and the tower record, so listeners see the floor already cleared.
    call(hooks.towerOnUpdate);
    call(hooks.towerWinAnalytics);
  } else {
    takePlayer(res);
  }
  take(res, "player_gacha", hooks.setPlayerGacha);
  if (ui.showGameOver) ui.showGameOver(static_cast<int>(DefenceMain::result));
  takeQuests(res);
  Quest2Data::checkReachQuest2List();
}

void DefenceLogic::towerEndLoaded(Response& res) {
  GameView::removeLoading();
  if (GameData::chkErrorMsgDefence(res)) return;
  BattleHooks& hooks = BattleHooks::get();
  if (hooks.setPlayerTower) hooks.setPlayerTower(record(res, "player_tower"));
  takePlayer(res);
  call(hooks.towerOnUpdate);
  takeQuests(res);
  // The progress is read after the new tower record has been handed to its store, so the reported
  // floor comes from the updated state.
  if (auto t = hooks.towerProgress ? hooks.towerProgress() : std::nullopt)
    FirebaseAnalytics::towerLose(t->last_enhance, t->cur_seq + 1);
  if (auto& show = BattleUiHooks::get().showGameOver) show(static_cast<int>(DefenceMain::result));
}

// --- Instant clear ---

void DefenceLogic::doInstant(int sectionId, int stageType, int stageIdx, int count) {
  // A second tap while the first is answered would clear the stage twice.
  if (instantProcNow) return;
  // Separate from isProcNow, so an instant clear and a battle start do not block each other.
  instantProcNow = true;
  // The handler gets only the answer, so the cleared stage is remembered here for the analytics
  // call; InterDefence's own selection is not touched.
  instant_section_id = sectionId;
  instant_stage_idx = stageIdx;
  send("defence/doDefenceInstant",
       Comm::makeParam(
           { "section_id", sectionId, "type", stageType, "idx", stageIdx, "count", count, "quest",
             Quest2Data::makeReqQuest2("do_dungeon_story", "do_dungeon_dow", "do_dungeon_normal",
                                       "do_dungeon_elite", "do_dungeon_fix") }),
       &DefenceLogic::doInstantLoaded);
}

void DefenceLogic::doInstantLoaded(Response& res) {
  GameView::removeLoading();
  // Released before the error check, so a refused instant clear can be tried again.
  instantProcNow = false;
  if (GameData::chkErrorMsg(res)) return;
  BattleHooks& hooks = BattleHooks::get();
  if (auto stages = list<Stage>(res, "stage_list")) PlayerData::setStage(*stages);
  take(res, "guild", hooks.setGuild);
  take(res, "player_guild", hooks.setPlayerGuild);
  // Rewards are processed while PlayerData still holds the old player; defenceEndLoaded does it
  // the other way round, storing the player first.
  RewardManager::procRewardManager(res.data, RewardManager::kInstantClear);
  takePlayer(res);
  Quest2Data::checkReachQuest2List();
  takeQuests(res);
  lordCheck();
  FirebaseAnalytics::defenceWin(instant_section_id, instant_stage_idx, true);
  // Dropped once the rewards are processed, so a level-up effect set for this clear does not run
  // with a later reward.
  RewardManager::levelupEffectCallback = nullptr;
  // Runs last, when the stores already hold the new state. The callback stays set and is used
  // again by the next instant clear.
  if (callbackInstant) callbackInstant();
}

// --- Error way back ---

void DefenceLogic::goStageBack() {
  switch (InterDefence::type) {
    case Type::DEFENCE:
    case Type::INFINITE:
      // A battle without its stage record (the infinite dungeon's) has no
      // chapter to show: the player lands on the home page.
      if (InterDefence::stageModel) {
        MapData::viewMode = 2;
        MapData::viewSection = InterDefence::stageModel->section_id;
        MapData::viewStage = 0;
        MapData::prev_page_key = "stage";
      }
      break;
    case Type::PVP:
      MapData::prev_page_key = "battle";
      break;
    case Type::TOWER:
      MapData::prev_page_key = "tower";
      break;
    // Other modes keep the page key they had and still return to the main scene.
    default:
      break;
  }
  SceneControl::defenceToMain();
}

// Reopens instant clears without an answer having reached doInstantLoaded; a start in progress
// stays guarded by isProcNow.
void DefenceLogic::releaseInstantGuard() {
  instantProcNow = false;
}

// Restores this class's own flags and callback only; the battle inputs in InterDefence are left as
// they are.
void DefenceLogic::reset() {
  isProcNow = false;
  isRetry = false;
  callbackInstant = nullptr;
  instant_section_id = 0;
  instant_stage_idx = 0;
  instantProcNow = false;
}
